// The icon taken out of a program file is decoded into a picture of the image list while a
// folder is listed: a hostile ".EXE" must not crash or hang that decoding, nor make it
// allocate without bound. An input that starts with "MZ" is a program file whose icon is
// taken out first, as the listing does; any other input is the icon file itself.
#include "listing/PeIconReader.h"
#include "listing/ui/TypeImages.h"

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Runs a loop n times. libFuzzer counts how often each edge of the code runs (in buckets
// 1, 2, 3, 4-7, 8-15, ...), so an input that gives another n here is new to it.
template <int Site> [[gnu::noinline]] void count(int n)
{
    for (int i = 0; i < n; ++i)
        __asm__ volatile("" : : "r"(i)); // keeps the loop
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Pixmaps and icons need a GUI application; no window is ever shown.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_iconimage";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    // Damaged images make the decoders warn on every input; the run would only print that.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray ico(reinterpret_cast<const char*>(data), qsizetype(size));
    if (ico.startsWith("MZ")) {
        quorix::MemoryByteSource source(ico);
        const std::optional<QByteArray> taken = quorix::firstProgramIcon(source);
        if (!taken)
            return 0;
        ico = *taken;
    }
    // Qt's decoder is not instrumented: counting what it made of the input lets the fuzzer
    // tell inputs that decode differently apart and keep them.
    const QImage decoded = QImage::fromData(ico, "ICO");
    count<0>(decoded.isNull() ? 0 : 1 + int(decoded.format()));
    count<1>(qMin(decoded.width(), 300));
    count<2>(qMin(decoded.height(), 300));
    count<3>(decoded.depth());

    QList<QIcon> images;
    quorix::ui::ImageListSink sink(images);
    const int index = sink.appendProgramIcon(ico);
    if (index != -1 &&
        (index != 0 || images.size() != 1 || images[0].pixmap(quorix::ui::kImageSize).isNull()))
        __builtin_trap(); // a decoded icon is one picture of the list, in its place
    if (index == -1 && !images.isEmpty())
        __builtin_trap();
    return 0;
}
