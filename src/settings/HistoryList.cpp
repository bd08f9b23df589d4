/*
 * Keeps lists of recent entries as UTF-8 text files with CRLF line ends in the settings folder.
 * pushHistory puts new text first, removes the first earlier duplicate and any blank entries
 * before it, then trims the list to MaxEntries; each factory's match mode decides whether
 * duplicates compare exactly or ignore ASCII case. load goes through readStoredFile and
 * parseHistory, while save prepares the folder and writes serializeHistory's bytes. Reading and
 * writing resolve the file through separate calls.
 */
#include "settings/HistoryList.h"

#include "settings/SettingsLocation.h"

namespace quorix::settings {

namespace {

char16_t asciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

} // namespace

// AsciiCaseless folds only a–z, so "c:\Dos" equals "C:\DOS" but "é" and "É" differ; the sizes must
// match first.
bool historyEntriesEqual(const QString& a, const QString& b, HistoryMatch match)
{
    if (match == HistoryMatch::Exact)
        return a == b;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiUpper(a[i].unicode()) != asciiUpper(b[i].unicode()))
            return false;
    }
    return true;
}

void pushHistory(QStringList& entries, const QString& text, HistoryMatch match)
{
    entries.prepend(text);
    // The scan stops at the first duplicate, so blank entries beyond it stay.
    for (qsizetype i = 1; i < entries.size(); ++i) {
        if (historyEntriesEqual(entries[i], entries[0], match)) {
            entries.removeAt(i);
            break;
        }
        if (entries[i].isEmpty())
            entries.removeAt(i); // the next entry moves here and is skipped
    }
    while (entries.size() > HistoryList::MaxEntries)
        entries.removeLast();
}

// Splits at CR, LF or CRLF: "a\r\nb\n\nc" gives "a", "b", "", "c"; a trailing line break adds no
// empty entry, and a last line without a break still becomes one.
QStringList parseHistory(const QByteArray& bytes)
{
    const QString text = decodeStoredText(bytes);
    QStringList entries;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        entries.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        entries.append(text.mid(start));
    return entries;
}

QByteArray serializeHistory(const QStringList& entries)
{
    QByteArray bytes;
    // An entry 0 that starts with U+FEFF gets a byte-order mark in front: without it the
    // reader would take the character for the mark and drop it.
    if (!entries.isEmpty() && entries.front().startsWith(QChar(0xFEFF)))
        bytes = "\xEF\xBB\xBF";
    for (const QString& entry : entries) {
        bytes += entry.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

HistoryList::HistoryList(QString fileName, HistoryMatch match)
    : m_fileName(std::move(fileName)), m_match(match)
{
}

HistoryList HistoryList::mainPath()
{
    return {QStringLiteral("MainPath.LST"), HistoryMatch::AsciiCaseless};
}

HistoryList HistoryList::mainMask()
{
    return {QStringLiteral("Mask.LST"), HistoryMatch::AsciiCaseless};
}

HistoryList HistoryList::copyDestination()
{
    return {QStringLiteral("PATH.LST"), HistoryMatch::Exact};
}

HistoryList HistoryList::findName()
{
    return {QStringLiteral("FIND.LST"), HistoryMatch::Exact};
}

QString HistoryList::nativePath() const
{
    return storedFileForWriting(m_fileName);
}

std::optional<QStringList> HistoryList::load() const
{
    const FileReadResult read = readStoredFile(storedFileForReading(m_fileName));
    if (read.status != FileReadResult::Read)
        return std::nullopt;
    return parseHistory(read.bytes);
}

FileWriteResult HistoryList::save(const QStringList& entries) const
{
    const FileWriteResult folder = prepareSettingsFolder();
    if (!folder.ok)
        return folder;
    return writeStoredFile(nativePath(), serializeHistory(entries));
}

} // namespace quorix::settings
