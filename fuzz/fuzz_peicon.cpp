// Feeds arbitrary bytes to the reader of program icons, which meets every ".EXE" file in a
// listed folder; it must neither crash, hang nor read out of bounds.
//
// An input that starts with "MZ" is read as it stands, so real program files (the seeds)
// and anything shorter than the template are read as they are. Any other input is XORed
// onto a valid program file with an icon (an input of zero bytes gives that file), so the
// mutations reach the resource directory and the icon group instead of failing at the
// first header check.
#include "../tests/listing/PeBuilder.h"
#include "listing/PeIconReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!bytes.startsWith("MZ")) {
        static const QByteArray valid = quorix::test::buildPeWithIcon(0x0A141E);
        QByteArray patched = valid;
        const qsizetype overlap = qMin(bytes.size(), patched.size());
        for (qsizetype i = 0; i < overlap; ++i)
            patched[i] = char(patched[i] ^ bytes[i]);
        patched += bytes.mid(overlap);
        bytes = patched;
    }
    for (const int pixels : {16, 32}) {
        quorix::MemoryByteSource source(bytes);
        const std::optional<QByteArray> ico = quorix::firstProgramIcon(source, pixels);
        if (ico && ico->size() < 22)
            __builtin_trap(); // an icon file always has its directory and one entry
    }
    return 0;
}
