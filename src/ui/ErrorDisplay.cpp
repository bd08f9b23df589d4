/*
 * Turns an exception that escapes a step into a stop-icon message box, so callers get false
 * instead of the exception.
 */
#include "ui/ErrorDisplay.h"

#include "base/ApplicationTitle.h"
#include "base/DialogService.h"

#include <QString>

namespace quorix {

bool runShowingErrors(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        // Only std::exception and its subclasses are caught here; anything else still leaves step.
        showEscapedError(e);
    }
    return false;
}

void showEscapedError(const std::exception& error)
{
    DialogService::instance().messageBox(QString::fromLocal8Bit(error.what()), applicationTitle(),
                                         MB_OK | MB_ICONSTOP);
}

} // namespace quorix
