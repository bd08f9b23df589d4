#include "fileops/DroppedFiles.h"

#include <QSysInfo>

namespace quorix::fileops {

namespace {

bool isThisMachine(const QString& host)
{
    return host.isEmpty() || host.compare(u"localhost", Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

} // namespace

QList<QByteArray> droppedNativePaths(const QList<QUrl>& urls)
{
    QList<QByteArray> paths;
    for (const QUrl& url : urls) {
        if (url.scheme().compare(u"file", Qt::CaseInsensitive) != 0 || !isThisMachine(url.host()))
            continue;
        // QUrl::toLocalFile decodes as UTF-8 and turns other bytes into U+FFFD; the encoded
        // form still holds them.
        const QByteArray path =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (path.startsWith('/'))
            paths.append(path);
    }
    return paths;
}

} // namespace quorix::fileops
