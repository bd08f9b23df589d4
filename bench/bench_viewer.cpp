// Viewer benchmark: a 30 MB UTF-8 text of Japanese and ASCII lines, shown by View1Click
// until the pane holds the text and has painted it, then a search for a word at its end.
// The last two lines are the figures:
//   viewer open seconds S
//   viewer search seconds S

#include "app/ui/AppWindows.h"
#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"
#include "platform/DriveTable.h"
#include "viewer/ViewerFile.h"
#include "viewer/ui/ViewerFindDialog.h"
#include "viewer/ui/ViewerPane.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

using namespace quorix;

namespace {

// Size in decimal bytes that the generated text must reach before its last line is added.
constexpr qint64 kFileBytes = 30 * 1000 * 1000;
constexpr int kRuns = 3;
const char kLastWord[] = "Zanzibar";

double seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// Processor time of this process so far: unlike wall time, not stretched by a loaded machine.
double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// Resident memory of this process in MiB.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // VmRSS is given in kB, so "VmRSS:   102400 kB" yields 102400 / 1024 = 100.0 MiB. A missing
    // line or an unreadable file gives 0.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Each numbered line pairs one of four Japanese lines with one of three ASCII lines, so the
// pattern repeats every 12 lines. Text is gathered in memory and written whenever it passes 1 048
// 576 bytes. The loop stops once the written total reaches kFileBytes, and the buffer is empty at
// that point, so only the line with kLastWord follows. A search for that word therefore scans
// almost the whole text.
bool makeText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray japanese[] = {
        QStringLiteral("吾輩は猫である。名前はまだ無い。").toUtf8(),
        QStringLiteral("どこで生れたかとんと見当がつかぬ。").toUtf8(),
        QStringLiteral("ﾌｧｲﾙ一覧の表示を更新しました。").toUtf8(),
        QStringLiteral("東京都千代田区丸の内一丁目").toUtf8(),
    };
    const QByteArray ascii[] = {
        "The quick brown fox jumps over the lazy dog.",
        "2026-12-12 15:00:00 INFO copy finished: 1234 files",
        "void TForm1::View1Click() { return; }",
    };
    QByteArray block;
    qint64 written = 0;
    for (int i = 0; written < kFileBytes; ++i) {
        block += QByteArray::number(i) + ": " + japanese[i % 4] + ' ' + ascii[i % 3] + "\r\n";
        if (block.size() > (1 << 20)) {
            written += f.write(block);
            block.clear();
        }
    }
    block += QByteArray("last line: ") + kLastWord + "\r\n";
    return f.write(block) == block.size();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return 1;
    const QString file = QDir(temporary.path()).filePath(QStringLiteral("BIG.TXT"));
    if (!makeText(file))
        return 1;
    const double fileMiB = double(QFile(file).size()) / (1024.0 * 1024.0);
    qputenv("QUORIX_DRIVES", (QStringLiteral("C=/;Q=") + temporary.path()).toUtf8());
    platform::DriveTable::reload();

    TForm1 form;
    createDialogs(&form);
    form.CurrentDir = QStringLiteral("Q:");
    form.resize(800, 600);
    form.show();
    while (!form.firstListingMade())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    // Finds the BIG.TXT row in the listing of Q:, which is the temporary folder. Without that row
    // the program exits with 1.
    int row = -1;
    for (int i = 0; i < form.ListModel->rowCount(); ++i) {
        if (form.ListModel->row(i).caption == QLatin1String("BIG.TXT"))
            row = i;
    }
    if (row < 0)
        return 1;

    double open = 1e9;
    double openCpu = 1e9;
    double before = 0;
    double shown = 0;
    // Each round selects the row, opens it and repaints at once, so the time includes the first
    // paint. The pane is closed between rounds but stays open after the last, whose memory and
    // text are reported below.
    for (int run = 0; run < kRuns; ++run) {
        form.SelectItemAt(row);
        QCoreApplication::processEvents();
        before = residentMiB();
        QElapsedTimer t;
        t.start();
        const double cpu = cpuSeconds();
        form.View1Click();
        form.TextView->repaint();
        open = std::min(open, seconds(t));
        openCpu = std::min(openCpu, cpuSeconds() - cpu);
        shown = residentMiB();
        if (run + 1 < kRuns)
            form.ViewCloseClick();
    }
    std::printf("file %.1f MiB, %lld characters in %d blocks\n", fileMiB,
                qlonglong(form.TextView->text().size()), form.TextView->blockCount());
    // For example, 80.0 MiB before and 140.0 MiB while shown, on a 28.7 MiB file, prints +60.0 MiB
    // and 2.09x.
    std::printf(
        "memory: %.1f MiB before viewing, %.1f MiB while shown (+%.1f MiB, %.2fx the file)\n",
        before, shown, shown - before, (shown - before) / fileMiB);

    {
        // Where the time of opening goes, for whoever tunes this.
        QElapsedTimer t;
        t.start();
        // Repeats the open as separate timed steps on the pane still showing the text: reading and
        // decoding the file, building the text blocks, then one forced paint.
        viewer::ViewerText text = viewer::readViewerText(QStringLiteral("Q:\\BIG.TXT"));
        const double read = seconds(t);
        t.restart();
        form.TextView->setPlainText(std::move(text.text));
        const double blocks = seconds(t);
        t.restart();
        form.TextView->repaint();
        std::printf("read and decode %.3f s, blocks %.3f s, first paint %.3f s\n", read, blocks,
                    seconds(t));
    }

    // Opens the find dialog. FindDialog1 is cast to ViewerFindDialog to reach its FindWhat field.
    form.Find_m2Click();
    auto* dialog = static_cast<ViewerFindDialog*>(form.FindDialog1);
    dialog->FindWhat->setText(QString::fromLatin1(kLastWord).toLower()); // match case off
    double search = 1e9;
    double searchCpu = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        // Moving the cursor to the start makes every round search the whole text down to the last
        // word.
        form.TextView->setCursorPosition(0);
        QElapsedTimer t;
        t.start();
        const double cpu = cpuSeconds();
        form.FindDialog1Find();
        form.TextView->repaint();
        search = std::min(search, seconds(t));
        searchCpu = std::min(searchCpu, cpuSeconds() - cpu);
    }
    std::printf("processor time: open %.3f s, search %.3f s\n", openCpu, searchCpu);
    // The lower-case search text must select the word as written, which only a case-insensitive
    // match does. A miss is printed, but the figures are still given.
    if (form.TextView->selectedText() != QLatin1String(kLastWord))
        std::printf("search missed the last word\n");
    std::printf("viewer open seconds %.3f\n", open);
    std::printf("viewer search seconds %.3f\n", search);
    return 0;
}
