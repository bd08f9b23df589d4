/*
 * Builds the size line of a file from its byte count, choosing the unit by strict thresholds.
 */
#include "fileinfo/SizeLine.h"

#include "fileinfo/FileInfoTexts.h"

namespace quorix {

namespace texts = fileinfo_texts;

QString sizeLineText(quint64 bytes, const QLocale& locale)
{
    // Exactly 1024 bytes still shows in bytes; 1025 is the first size shown in KB.
    if (bytes <= 1024)
        return texts::kSizePrefix + QString::number(bytes) + texts::kBytes;
    // The pictures "0.000" (three decimals, no grouping) and "#,###,###,###,##0" (every
    // digit, grouped by three), with the locale's separators.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale grouped = locale;
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    double unit = 1024.0;
    QString unitText = texts::kKiloOpen;
    // Example: 1536 bytes stays in KB and gives 1.500 KB followed by 1,536 in an English locale,
    // and exactly 1048576 bytes shows as 1024.000 KB.
    if (bytes > 1073741824ULL) {
        unit = 1073741824.0;
        unitText = texts::kGigaOpen;
    } else if (bytes > 1048576ULL) {
        unit = 1048576.0;
        unitText = texts::kMegaOpen;
    }
    return texts::kSizePrefix + plain.toString(double(bytes) / unit, 'f', 3) + unitText +
           grouped.toString(bytes) + texts::kBytesClose;
}

} // namespace quorix
