#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

namespace quorix::fileops {

// The native paths of the files of this machine among the dropped URLs, in order and byte
// for byte: the percent-encoded path is decoded to bytes, so a name that is not valid
// UTF-8 and a path of any length arrive as they are on disk. URLs of another scheme or of
// another host are left out.
QList<QByteArray> droppedNativePaths(const QList<QUrl>& urls);

} // namespace quorix::fileops
