#pragma once

#include "viewer/ViewerText.h"

#include <QString>

namespace quorix::viewer {

// The text the viewer shows of a file (see decodeViewerText). Only as much of the file is
// read as limit characters can take, so a file of any size is safe to view. Empty when the
// path cannot be opened or is no plain file (a folder, FIFO, device or socket is never
// opened).
ViewerText readViewerText(const QString& logicalPath, qsizetype limit = kTextLimit);

} // namespace quorix::viewer
