/*
 * Supplies the help addresses. The home page is the build-time address when one is set; otherwise
 * it is a file address of a README.md found in the program folder or one folder up. The mail
 * address is the mailto prefix plus the build-time address.
 */
#include "commands/MakerInfo.h"

#include "commands/CommandTexts.h"
#include "platform/DesktopPrograms.h"
#include "platform/PathMapping.h"
#include "platform/RealPath.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace quorix {

namespace {

// A file: address that names exactly these bytes, also where they are not UTF-8.
QString fileAddress(const QByteArray& nativePath)
{
    // Bytes that survive a UTF-8 round trip go through QUrl. Others are percent-encoded byte by
    // byte, keeping "/", so the address names those exact bytes.
    if (QString::fromUtf8(nativePath).toUtf8() == nativePath)
        return QUrl::fromLocalFile(QString::fromUtf8(nativePath)).toString(QUrl::FullyEncoded);
    return u"file://"_s + QString::fromLatin1(nativePath.toPercentEncoding("/"));
}

} // namespace

QString homePageAddress(const QString& programFolder)
{
    const QString built = QStringLiteral(QUORIX_HOME_PAGE);
    if (!built.isEmpty())
        return built;
    // The program folder's own README is tried before the one in the parent folder.
    const QStringList candidates{programFolder + QStringLiteral("/README.md"),
                                 programFolder + QStringLiteral("/../README.md")};
    for (const QString& candidate : candidates) {
        const QByteArray native = platform::nativePathBytes(candidate);
        if (!platform::isNativeFile(native))
            continue;
        const QByteArray real = platform::realNativePath(native);
        // A candidate whose real path cannot be resolved is skipped rather than returned.
        if (real.isEmpty())
            continue;
        return fileAddress(real);
    }
    return {};
}

QString mailAddress()
{
    return command_texts::kMailPrefix + QStringLiteral(QUORIX_MAIL_ADDRESS);
}

} // namespace quorix
