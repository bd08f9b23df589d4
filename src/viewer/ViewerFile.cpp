#include "viewer/ViewerFile.h"

#include "platform/ReadOnlyFile.h"

#include <QByteArray>

#include <cstring>

namespace quorix::viewer {

namespace {

constexpr qint64 kFirstRead = 64 * 1024;

} // namespace

ViewerText readViewerText(const QString& logicalPath, qsizetype limit)
{
    const std::unique_ptr<platform::ReadOnlyFile> file = platform::ReadOnlyFile::open(logicalPath);
    if (!file)
        return {};
    // The first read takes the whole file when it fits; the rounds after it (a file larger
    // than the pane) read only what the characters still missing can need.
    qint64 want = qMin<qint64>(limit, qMax<qint64>(kFirstRead, file->size() + 1));
    QByteArray bytes;
    bool complete = false;
    while (want > 0) {
        const qsizetype old = bytes.size();
        bytes.reserve(old + qsizetype(want));
        bytes.resize(old + qsizetype(want));
        const qint64 got = file->readInto(bytes.data() + old, old, want);
        bytes.truncate(old + qsizetype(got));
        if (got > 0 && std::memchr(bytes.constData() + old, 0, size_t(got))) {
            complete = true;
            break;
        }
        if (got < want) {
            complete = true;
            break;
        }
        want = viewerBytesWanted(bytes, limit);
    }
    return decodeViewerText(bytes, complete, limit);
}

} // namespace quorix::viewer
