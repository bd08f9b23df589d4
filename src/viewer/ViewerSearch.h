#pragma once

#include <QString>

namespace quorix::viewer {

// First occurrence of what in text at or after from; -1 when there is none. Without case
// sensitivity letters match as QString's case-insensitive comparison has them match.
qsizetype findForward(QStringView text, QStringView what, qsizetype from, Qt::CaseSensitivity cs);

} // namespace quorix::viewer
