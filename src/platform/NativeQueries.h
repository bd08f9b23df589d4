#pragma once

#include <QByteArray>

namespace quorix::platform {

// The process's current folder as a native path; empty when it cannot be told (it was
// removed, or its path is too long).
QByteArray currentFolder();

// What a native path names, links followed. Inaccessible: it cannot be looked at (a
// folder on the way may not be searched, ...).
enum class NativeKind { Missing, Folder, Other, Inaccessible };
NativeKind nativeKind(const QByteArray& nativePath);

} // namespace quorix::platform
