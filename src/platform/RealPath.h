#pragma once

#include <QByteArray>

namespace quorix::platform {

// The absolute path of an existing entry with every link, "." and ".." resolved
// (realpath); empty when the entry or a folder on the way does not exist.
QByteArray realNativePath(const QByteArray& nativePath);

} // namespace quorix::platform
