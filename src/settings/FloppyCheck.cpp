/*
 * Runs on the saved start folder at start-up and asks only when "A:\" has no medium and the folder
 * is exactly "A:" in either case. After OK, a second volume query decides whether the folder
 * stays, and answers other than OK or Cancel leave it unchanged.
 */
#include "settings/FloppyCheck.h"

#include "base/DialogService.h"
#include "settings/SettingsTexts.h"

namespace quorix::settings {

void checkFloppyStartFolder(QString& currentDir,
                            const std::function<bool(const QString& root)>& volumePresent)
{
    const QString floppyRoot = QStringLiteral("A:\\");
    if (volumePresent(floppyRoot))
        return;
    if (currentDir != QLatin1String("A:") && currentDir != QLatin1String("a:"))
        return;
    const int answer = DialogService::instance().messageBox(
        texts::floppyQuestion(), texts::floppyCaption(), MB_OKCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDOK) {
        if (!volumePresent(floppyRoot))
            currentDir = QStringLiteral("c:\\");
    } else if (answer == IDCANCEL) {
        currentDir = QStringLiteral("c:");
    }
}

} // namespace quorix::settings
