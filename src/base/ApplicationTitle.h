#pragma once

#include <QString>

namespace quorix {

// The program's title: the default caption of message boxes that name no caption of their
// own (an escaped error, a folder that cannot be listed, a file that cannot be saved),
// whatever the program file is called.
inline QString applicationTitle()
{
    return QStringLiteral("Quorix");
}

} // namespace quorix
