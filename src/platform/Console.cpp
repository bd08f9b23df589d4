/*
 * Thin stdio wrappers for terminal output and an immediate process end.
 */
#include "platform/Console.h"

#include <cstdio>
#include <cstdlib>

namespace quorix::platform {

void writeToOutput(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
}

void writeToErrors(const QByteArray& text)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
}

void quickExit(int status)
{
    // fflush(nullptr) flushes every output stream, as _Exit does not.
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace quorix::platform
