#pragma once

class QLabel;

namespace quorix {

// The assignment panel's labels hold one line per command at a fixed pitch of 12 pixels,
// so that 14 lines fit the label and slot N stands level with slot A. A Japanese font's own
// line spacing is larger (and varies with fallback fonts for some characters), so the
// label's text is drawn line by line at that pitch. The label keeps its text: it is what
// the accessibility bus reads. Installing twice on the same label does nothing.
void drawLinesAtFixedPitch(QLabel* label, int pitch = 12);

} // namespace quorix
