/*
 * Holds a settings file as a list of lines, each keeping its own text and line break, so that a
 * save writes back unchanged every line it did not touch. fromBytes splits the decoded text into
 * lines, and makeLine classifies each through parseLine as a section header, a key or other text,
 * caching the name and the value's position in the Line. Lookups go through the header first
 * (findSection), then through the keys up to the next header (findKey), comparing names without
 * regard to case. Writes either rewrite the value part of an existing key line or insert new lines
 * ending with m_newline, and toBytes joins all lines into UTF-8.
 */
#include "settings/IniFile.h"

namespace quorix::settings {

namespace {

// Only space and tab count as blanks; other whitespace stays part of names and values.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Returns a view into s, not a copy, so the result is valid only while s's text lives.
QStringView trimBlanks(QStringView s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && isBlank(s[from]))
        ++from;
    while (to > from && isBlank(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

using LineKind = IniFile::LineKind;

// Its views point into the line given to parseLine, so they must not outlive that text.
struct ParsedLine
{
    LineKind kind = LineKind::Other;
    QStringView name;      // section name or key, without blanks around it
    // An offset in the untrimmed line: "  Top = 5" has "=" at 6, so the blank at 7 is skipped and
    // valueAt is 8.
    qsizetype valueAt = 0; // Key: where the value starts (after "=" and the blanks after it)
};

// A line whose first non-blank is ";" is a comment; a line with no "=" or with nothing but blanks
// before the first one is Other. Headers are tested before "=", so "[a=b]" is the section "a=b".
ParsedLine parseLine(QStringView line)
{
    ParsedLine parsed;
    const QStringView body = trimBlanks(line);
    if (body.isEmpty() || body.front() == QLatin1Char(';'))
        return parsed;
    if (body.front() == QLatin1Char('[')) {
        // A header without its closing bracket names the rest of the line.
        QStringView name = body.mid(1);
        const qsizetype close = name.indexOf(QLatin1Char(']'));
        if (close >= 0)
            name = name.left(close);
        parsed.kind = LineKind::Section;
        parsed.name = trimBlanks(name);
        return parsed;
    }
    // The key ends at the first "=", so later ones belong to the value: "a=b=c" is key "a" with
    // value "b=c".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return parsed;
    const QStringView key = trimBlanks(line.left(eq));
    if (key.isEmpty())
        return parsed;
    qsizetype valueAt = eq + 1;
    while (valueAt < line.size() && isBlank(line[valueAt]))
        ++valueAt;
    parsed.kind = LineKind::Key;
    parsed.name = key;
    parsed.valueAt = valueAt;
    return parsed;
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// One pair of equal quotes around the trimmed value is removed ("'x'" gives x, "'x\"" stays as it
// is), and the result is cut to MaxValueLength UTF-16 units.
QString readValue(QStringView raw)
{
    QStringView value = trimBlanks(raw);
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    qsizetype length = std::min(value.size(), IniFile::MaxValueLength);
    // Never keep half of a surrogate pair.
    if (length < value.size() && length > 0 && value[length - 1].isHighSurrogate())
        --length;
    return value.left(length).toString();
}

// The text to put after "=" so that readValue gives value back: line breaks would start
// new lines of the file and become spaces; blanks at either end or a quote pair around the
// value are protected by one more pair of quotes, which the reader removes again.
QString storedValue(const QString& value)
{
    // Example: "\"x\"" is stored as "\"\"x\"\"", and readValue strips only the outer pair, giving
    // "\"x\"" back; " a" is stored as "\" a\"".
    QString text = value;
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const bool needsQuotes =
        !text.isEmpty() &&
        (isBlank(text.front()) || isBlank(text.back()) ||
         (text.size() >= 2 && isQuote(text.front()) && text.back() == text.front()));
    if (needsQuotes)
        return QLatin1Char('"') + text + QLatin1Char('"');
    return text;
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::Line IniFile::makeLine(QString text, QString end)
{
    Line line;
    line.text = std::move(text);
    line.end = std::move(end);
    // Parsed after the move into line.text, so the views point into the stored text; the name is
    // copied out at once because those views cannot outlive it.
    const ParsedLine parsed = parseLine(line.text);
    line.kind = parsed.kind;
    line.name = parsed.name.toString();
    line.valueAt = parsed.valueAt;
    return line;
}

// Example: "a\r\nb\rc" gives "a" ending CR LF, "b" ending CR and "c" with no ending; "a\n" gives
// one line only. m_newline takes the first break found.
IniFile IniFile::fromBytes(const QByteArray& bytes)
{
    IniFile ini;
    const QString text = decodeStoredText(bytes, &ini.m_bom);
    bool newlineSeen = false;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        // CR directly followed by LF is one break; a lone CR or a lone LF each end a line.
        const bool crlf = c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n');
        Line line =
            makeLine(text.mid(start, i - start), crlf ? QStringLiteral("\r\n") : QString(c));
        if (!newlineSeen) {
            ini.m_newline = line.end;
            newlineSeen = true;
        }
        ini.m_lines.push_back(std::move(line));
        if (crlf)
            ++i;
        start = i + 1;
    }
    // The last line without a break keeps an empty end, so toBytes writes none after it.
    if (start < n)
        ini.m_lines.push_back(makeLine(text.mid(start), QString()));
    return ini;
}

// status and errorText may be null; on any result but Read the file comes back empty, and only
// status tells a missing file from an unreadable one.
IniFile IniFile::load(const QString& nativePath, FileReadResult::Status* status, QString* errorText)
{
    const FileReadResult read = readStoredFile(nativePath);
    if (status)
        *status = read.status;
    if (errorText)
        *errorText = read.errorText;
    return read.status == FileReadResult::Read ? fromBytes(read.bytes) : IniFile();
}

QByteArray IniFile::toBytes() const
{
    QString text;
    for (const Line& line : m_lines)
        text += line.text + line.end;
    // Always written as UTF-8, even for a file read as UTF-16 or CP932; with m_bom set, such a
    // UTF-16 file gets a UTF-8 mark.
    QByteArray bytes = text.toUtf8();
    // Text that starts with U+FEFF needs the file's own mark in front, or the reader would
    // take that character for the mark.
    if (m_bom || text.startsWith(QChar(0xFEFF)))
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

FileWriteResult IniFile::save(const QString& nativePath) const
{
    return writeStoredFile(nativePath, toBytes());
}

// The first matching header wins; a later header of the same name is never read or written.
qsizetype IniFile::findSection(QStringView section) const
{
    const QStringView wanted = trimBlanks(section);
    for (qsizetype i = 0; i < lineCount(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::Section && sameName(line.name, wanted))
            return i;
    }
    return -1;
}

// Gives the index of the next header, or lineCount() when none follows; lines before the first
// header belong to no section.
qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < lineCount() && m_lines[i].kind != LineKind::Section)
        ++i;
    return i;
}

// The first matching key within the section wins.
qsizetype IniFile::findKey(qsizetype header, QStringView key) const
{
    const QStringView wanted = trimBlanks(key);
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::Key && sameName(line.name, wanted))
            return i;
    }
    return -1;
}

// A key present with an empty value gives an empty string, not nullopt, so readString then returns
// "" rather than its fallback.
std::optional<QString> IniFile::value(QStringView section, QStringView key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype at = findKey(header, key);
    if (at < 0)
        return std::nullopt;
    const Line& line = m_lines[at];
    return readValue(QStringView(line.text).mid(line.valueAt));
}

QString IniFile::readString(QStringView section, QStringView key, const QString& fallback) const
{
    return value(section, key).value_or(fallback);
}

int IniFile::readInteger(QStringView section, QStringView key, int fallback) const
{
    const std::optional<QString> text = value(section, key);
    if (!text)
        return fallback;
    // Text that does not parse as a number also gives the fallback.
    return parseInteger(*text).value_or(fallback);
}

void IniFile::insertLine(qsizetype at, const QString& text)
{
    // The line before the new one may be the file's last one without a line break.
    if (at > 0 && m_lines[at - 1].end.isEmpty())
        m_lines[at - 1].end = m_newline;
    // New lines end with m_newline, so they match the file's first break.
    m_lines.insert(m_lines.begin() + at, makeLine(text, m_newline));
}

// A missing section is appended at the end of the file with the key right after it; section and
// key are written as given.
void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString stored = storedValue(value);
    qsizetype header = findSection(section);
    if (header < 0) {
        insertLine(lineCount(), QLatin1Char('[') + section + QLatin1Char(']'));
        insertLine(lineCount(), key + QLatin1Char('=') + stored);
        return;
    }
    const qsizetype at = findKey(header, key);
    if (at >= 0) {
        // Keep the key as the user spelt it, with its blanks around "=".
        Line& line = m_lines[at];
        // Rebuilt through makeLine so that kind, name and valueAt stay in step with the new text:
        // "Top = 5" becomes "Top = 12".
        line = makeLine(line.text.left(line.valueAt) + stored, line.end);
        return;
    }
    // After the section's last key, so that blank lines and comments that lead into the
    // next section stay in front of it.
    qsizetype insertAt = header + 1;
    const qsizetype end = sectionEnd(header);
    // With no keys in the section, insertAt stays just after the header.
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == LineKind::Key)
            insertAt = i + 1;
    }
    insertLine(insertAt, key + QLatin1Char('=') + stored);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

// Takes an optional sign, then "$" or "0x" for hex, then digits only, with no blanks anywhere.
std::optional<int> IniFile::parseInteger(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(QLatin1Char('$'))) {
        base = 16;
        text = text.mid(1);
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text = text.mid(2);
    }
    if (text.isEmpty())
        return std::nullopt;
    // Decimal allows up to 2147483647, or 2147483648 after "-"; hex allows up to FFFFFFFF, read as
    // a bit pattern, so "$FFFFFFFF" gives -1 and "$80000000" gives the lowest int.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    quint64 v = 0;
    for (const QChar c : text) {
        int d = -1;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d = c.unicode() - '0';
        else if (base == 16 && c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            d = c.unicode() - 'a' + 10;
        else if (base == 16 && c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            d = c.unicode() - 'A' + 10;
        if (d < 0)
            return std::nullopt;
        v = v * quint64(base) + quint64(d);
        if (v > limit)
            return std::nullopt;
    }
    const quint32 pattern = quint32(v);
    // The minus is applied as a 32-bit two's complement negation: "-$1" gives pattern 0xFFFFFFFF,
    // which is -1, and "-2147483648" stays 0x80000000.
    const quint32 result = negative ? quint32(0u - pattern) : pattern;
    return int(result);
}

} // namespace quorix::settings
