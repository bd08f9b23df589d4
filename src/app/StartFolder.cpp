/*
 * Decides what the show sequence does with the saved start folder: a two-character folder is kept
 * unchecked, an existing folder is kept, and otherwise the user is asked whether to create it,
 * with each answer mapped to a StartFolder value.
 */
#include "app/StartFolder.h"

#include "base/DialogService.h"
#include "navigation/PathRules.h"
#include "platform/FileSystem.h"

namespace quorix {

namespace {

const QString kMissingFolder =
    QStringLiteral("ディレクトリが見つかりません。ディレクトリを作成しますか？");

} // namespace

StartFolder checkStartFolder(const QString& folder, QPoint questionAt)
{
    if (!startFolderNeedsCheck(folder) || platform::isDirectory(folder))
        return StartFolder::Keep;
    return askForMissingStartFolder(questionAt);
}

bool startFolderNeedsCheck(const QString& folder)
{
    // Any two-character string, not only a drive such as "C:", skips the check.
    return folder.size() != 2;
}

QString startFallbackFolder()
{
    return QStringLiteral("c:");
}

StartFolder askForMissingStartFolder(QPoint questionAt)
{
    const int answer =
        DialogService::instance().warning(kMissingFolder, questionAt, WarningButtons::YesNo);
    if (answer == IDYES)
        return StartFolder::Create;
    if (answer == IDNO)
        return StartFolder::UseDriveC;
    // Any answer other than yes or no keeps the folder as it is.
    return StartFolder::Keep;
}

bool makeStartFolder(const QString& folder)
{
    return MakeFolderChain(folder);
}

} // namespace quorix
