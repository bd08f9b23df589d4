#pragma once

#include <QByteArrayView>
#include <QString>

namespace quorix::viewer {

// Characters (UTF-16 units) the viewer pane holds at most.
inline constexpr qsizetype kTextLimit = 30000000;

// What the viewer shows of a file.
struct ViewerText
{
    QString text;     // lines end with '\n' whatever ended them in the file
    bool cut = false; // the file goes on past what is shown; the last line says so
};

// The text of the start of a file. complete: bytes reach the end of the file. The text
// stops before the first zero byte; it is UTF-8 when those bytes are valid UTF-8 and code
// page 932 otherwise (a byte that decodes in neither shows as U+FFFD); CR LF, LF and CR
// each end a line. It holds at most limit characters, the cut notice included.
ViewerText decodeViewerText(QByteArrayView bytes, bool complete, qsizetype limit = kTextLimit);

// How many more bytes of the file may be needed before bytes make limit characters of
// text; 0 when they do already (or reach a zero byte).
qsizetype viewerBytesWanted(QByteArrayView bytes, qsizetype limit = kTextLimit);

} // namespace quorix::viewer
