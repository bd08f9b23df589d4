/*
 * Parses and writes freedesktop.org desktop entry text. readDesktopEntryGroup takes the key lines
 * of one group and unescapes their values; splitExec and joinExec convert between an Exec value
 * and an argument list; execArgumentsFor expands field codes for one file; applicationLauncherText
 * assembles a launcher with joinExec and escapeDesktopValue.
 */
#include "platform/DesktopEntry.h"

#include <QStringDecoder>

namespace quorix::platform {

namespace {

QString unescapeValue(QStringView value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash as the last character has nothing to escape and is kept as it is.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case u's':
            out += u' ';
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'\\':
            out += u'\\';
            break;
        default: // unknown escapes stay as written (";" is a list separator, kept)
            out += u'\\';
            out += next;
        }
    }
    return out;
}

// Characters that make an Exec argument need quotes.
bool isReserved(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

bool validUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    // hasError reports whether any byte sequence of the buffer was invalid.
    return !decoder.hasError();
}

} // namespace

QHash<QString, QString> readDesktopEntryGroup(const QByteArray& text, const QString& group)
{
    QHash<QString, QString> keys;
    bool inGroup = false;
    // Invalid UTF-8 in the text is decoded with replacement characters, not rejected.
    const QString all = QString::fromUtf8(text);
    for (QStringView line : QStringView(all).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Every group header resets the flag, so keys are taken only between the wanted header and
        // the next one; a second header of the same group resumes collecting.
        if (line.startsWith(u'[')) {
            inGroup = line == QString(u'[' + group + u']');
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // eq <= 0 skips lines without "=" and lines starting with "=", which have no key.
        if (eq <= 0)
            continue;
        // Key and value are trimmed before unescaping, so an escaped \s still gives a leading
        // blank.
        const QString key = line.left(eq).trimmed().toString();
        if (!keys.contains(key)) // the first occurrence counts
            keys.insert(key, unescapeValue(line.mid(eq + 1).trimmed()));
    }
    return keys;
}

QStringList splitExec(const QString& exec)
{
    QStringList args;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // Inside quotes a backslash keeps any next character; a backslash that is last is kept as
        // it is.
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size()) {
                word += exec[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == u' ' || c == u'\t') {
            if (inWord)
                args << word;
            word.clear();
            inWord = false;
        } else if (c == u'"') {
            // Setting inWord on the opening quote keeps "" as an empty argument; quotes inside a
            // word join it, so a"b c" is the single word ab c.
            quoted = true;
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    // An unclosed quote gives an empty list, the same as an empty Exec.
    if (quoted)
        return {};
    if (inWord)
        args << word;
    return args;
}

QString joinExec(const QStringList& arguments)
{
    QStringList parts;
    for (const QString& a : arguments) {
        QString s = a;
        // Doubling % first means the quoting sees the doubled form, and execArgumentsFor turns %%
        // back into %.
        s.replace(u'%', QStringLiteral("%%"));
        // An empty argument is quoted so that it survives splitting as "".
        bool needsQuotes = s.isEmpty();
        for (QChar c : std::as_const(s))
            needsQuotes = needsQuotes || isReserved(c);
        if (!needsQuotes) {
            parts << s;
            continue;
        }
        QString q = QStringLiteral("\"");
        for (QChar c : std::as_const(s)) {
            // Only these four are escaped inside the quotes; splitExec takes any escaped character
            // back as it is.
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                q += u'\\';
            q += c;
        }
        parts << q + u'"';
    }
    return parts.join(u' ');
}

QString escapeDesktopValue(const QString& value)
{
    QString out;
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    // A leading blank would be taken for the blank around "=".
    if (out.startsWith(u' '))
        out.replace(0, 1, QStringLiteral("\\s"));
    return out;
}

QList<QByteArray> execArgumentsFor(const QStringList& exec, const QByteArray& file, bool appendFile)
{
    static const QStringList fileCodes{QStringLiteral("%f"), QStringLiteral("%F"),
                                       QStringLiteral("%u"), QStringLiteral("%U")};
    QList<QByteArray> argv;
    bool fileGiven = false;
    for (const QString& arg : exec) {
        // Only an argument that is exactly one of these codes becomes the file, and only the first
        // such argument; later ones are dropped.
        if (fileCodes.contains(arg)) {
            if (!fileGiven)
                argv << file;
            fileGiven = true;
            continue;
        }
        QString out;
        bool dropped = false;
        for (qsizetype i = 0; i < arg.size(); ++i) {
            // A trailing % is kept as it is.
            if (arg[i] != u'%' || i + 1 == arg.size()) {
                out += arg[i];
                continue;
            }
            const QChar code = arg[++i];
            if (code == u'%')
                out += u'%';
            else
                dropped = true; // %i %c %k and the deprecated codes carry nothing here
        }
        // An argument is dropped only when it held nothing but removed codes: "%i" vanishes, while
        // "a%ib" becomes "ab".
        if (!(dropped && out.isEmpty()))
            argv << out.toUtf8();
    }
    // The file is appended only when the expansion left a program to run.
    if (!fileGiven && appendFile && !argv.isEmpty())
        argv << file;
    return argv;
}

QByteArray applicationLauncherText(const QString& name, const QByteArray& program,
                                   const QByteArray& workingFolder, const QString& icon,
                                   const QString& comment)
{
    // Checked first because QString::fromUtf8 below would replace bad bytes and the launcher would
    // name a different path.
    if (!validUtf8(program) || !validUtf8(workingFolder))
        return {};
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Version=1.4\n");
    text += QStringLiteral("Name=") + escapeDesktopValue(name) + u'\n';
    if (!comment.isEmpty())
        text += QStringLiteral("Comment=") + escapeDesktopValue(comment) + u'\n';
    // The program is quoted by joinExec and then escaped as a value, the two layers that
    // readDesktopEntryGroup and splitExec undo in turn; "/opt/my app" becomes "\"/opt/my app\"".
    text += QStringLiteral("Exec=") + escapeDesktopValue(joinExec({QString::fromUtf8(program)})) +
            u'\n';
    text += QStringLiteral("Path=") + escapeDesktopValue(QString::fromUtf8(workingFolder)) + u'\n';
    if (!icon.isEmpty())
        text += QStringLiteral("Icon=") + escapeDesktopValue(icon) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    return text.toUtf8();
}

} // namespace quorix::platform
