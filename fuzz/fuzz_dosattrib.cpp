// The user.DOSATTRIB value of a file comes from whatever program wrote it last: rewriting
// it for new attributes must never crash or read out of bounds, must give a value that
// reads back with those attributes, and must be stable (a second rewrite changes nothing).
#include "platform/DosAttribValue.h"
#include "platform/DosAttributes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quorix::platform;
    if (size < 1)
        return 0;
    const quint32 attributes = data[0] & 0x27; // read-only, hidden, system, archive
    const QByteArray old(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QByteArray value = updatedDosAttrib(old, attributes);
    if (!value.isEmpty() &&
        (parseDosAttrib(value.constData(), value.size()) & 0x26) != (attributes & 0x26))
        __builtin_trap();
    if (updatedDosAttrib(value, attributes) != value)
        __builtin_trap();
    return 0;
}
