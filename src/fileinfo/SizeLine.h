#pragma once

#include <QLocale>
#include <QString>

namespace quorix {

// The size line of a file: "サイズ :　　" + the size in bytes up to 1024 bytes, above that
// in KB, above 1 MiB in MB, above 1 GiB in GB with three decimals, followed by the exact
// bytes in groups of three digits. The whole 64-bit size is used, so files of 4 GiB and
// more show their real size.
QString sizeLineText(quint64 bytes, const QLocale& locale = QLocale());

} // namespace quorix
