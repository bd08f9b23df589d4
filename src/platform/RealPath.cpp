/*
 * Wraps realpath, which mallocs its result; it is copied into a QByteArray and then freed.
 */
#include "platform/RealPath.h"

#include <cstdlib>

namespace quorix::platform {

QByteArray realNativePath(const QByteArray& nativePath)
{
    char* resolved = ::realpath(nativePath.constData(), nullptr);
    if (!resolved)
        return {};
    QByteArray path(resolved);
    std::free(resolved);
    return path;
}

} // namespace quorix::platform
