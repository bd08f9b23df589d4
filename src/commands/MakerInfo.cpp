#include "commands/MakerInfo.h"

#include "commands/CommandTexts.h"

#include <QFileInfo>
#include <QUrl>

namespace quorix {

QString homePageAddress(const QString& programFolder)
{
    const QString built = QStringLiteral(QUORIX_HOME_PAGE);
    if (!built.isEmpty())
        return built;
    const QStringList candidates{programFolder + QStringLiteral("/README.md"),
                                 programFolder + QStringLiteral("/../README.md")};
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile())
            return QUrl::fromLocalFile(info.canonicalFilePath()).toString(QUrl::FullyEncoded);
    }
    return {};
}

QString mailAddress()
{
    return command_texts::kMailPrefix + QStringLiteral(QUORIX_MAIL_ADDRESS);
}

} // namespace quorix
