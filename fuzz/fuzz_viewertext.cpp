// Viewed files come from disk: decoding any bytes must never crash, hang or go past the
// pane's limit.
#include "viewer/ViewerSearch.h"
#include "viewer/ViewerText.h"
#include "viewer/ViewerTexts.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace quorix::viewer;
    if (size == 0)
        return 0;
    // The first byte picks a small limit (so cutting is exercised) and whether more follows.
    const qsizetype limit = 1 + data[0] % 200;
    const bool complete = data[0] & 1;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const ViewerText shown = decodeViewerText(bytes, complete, limit);
    if (shown.cut && shown.text.size() > qMax(limit, quorix::viewertexts::kCutNotice.size() + 1))
        __builtin_trap();
    if (!shown.cut && shown.text.size() > limit)
        __builtin_trap();
    (void)viewerBytesWanted(bytes, limit);
    const QString big = decodeViewerText(bytes, true).text;
    if (big.size() >= 2) {
        const QStringView what = QStringView(big).first(2);
        const qsizetype a = findForward(big, what, 1, Qt::CaseInsensitive);
        const qsizetype b = QStringView(big).indexOf(what, 1, Qt::CaseInsensitive);
        if (a != b)
            __builtin_trap();
    }
    return 0;
}
