#include "app/ui/DialogPaths.h"

#include "platform/PathMapping.h"

#include <QFile>

namespace quorix {

// Qt's file dialogs name files their own way (QFile::encodeName and decodeName: UTF-8,
// bytes that are not UTF-8 lost), not with the program's reversible mapping: a path is
// handed to them and taken from them in that form, and only where it converts back to the
// same bytes.
QString nativeFolderForDialog(const QString& logical)
{
    bool ok = false;
    QByteArray native = platform::toNative(logical, &ok);
    if (!ok)
        return {};
    // A folder Qt cannot name opens at its deepest parent that Qt can.
    while (QFile::encodeName(QFile::decodeName(native)) != native) {
        const qsizetype slash = native.lastIndexOf('/');
        native = slash <= 0 ? QByteArrayLiteral("/") : native.left(slash);
    }
    return QFile::decodeName(native);
}

QString logicalPathFromDialog(const QString& native)
{
    return platform::toLogical(QFile::encodeName(native));
}

} // namespace quorix
