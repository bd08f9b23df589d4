/*
 * Feeds hand-made settings and history bytes through the parsers, saves what was read, and parses
 * the saved bytes again. The second reading must equal the first, and a second settings save must
 * give identical bytes. Rows cover UTF-16 with a broken surrogate or an odd final byte, repeated
 * byte-order marks, a single UTF-8 mark and an unmarked legacy code-page file. The history rows
 * also include an empty line between entries.
 */
#include "support/TestMain.h"

#include "settings/HistoryList.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <QTest>

using namespace quorix::settings;
using namespace Qt::StringLiterals;

namespace {

// Writes each UTF-16 code unit as low byte then high byte, with no mark. A character outside the
// BMP is already two surrogate units in QString, so it comes out as four bytes.
QByteArray utf16le(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

// Marks are prepended by hand. Feff is the same mark once decoded; it is what stays in the text
// when a file starts with more than one mark.
const QByteArray Utf8Mark = "\xEF\xBB\xBF";
const QByteArray Utf16Mark = "\xFF\xFE";
const QString Feff = QString(QChar(0xFEFF));

} // namespace

// What is read from a settings or history file, saved and read again, is what was read
// the first time: nothing the files can hold changes on the way through the program.
class ReadBackTest : public QObject
{
    Q_OBJECT

private slots:
    void settingsReadBack_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("dirPath");
        QTest::addColumn<int>("left");
        // The header here lacks its closing bracket and the value ends in a lone low surrogate.
        // The expected reading is one replacement character for DirPath, with Left at its default
        // 10.
        QTest::newRow("UTF-16, lone surrogate")
            << Utf16Mark + utf16le(u"[Main\nDirPath="_s + QChar(0xDD43))
            << QString(QChar::ReplacementCharacter) << 10;
        QTest::newRow("UTF-16, surrogate pair kept")
            << Utf16Mark + utf16le(u"[Main]\r\nDirPath=C:\\\U0001F600\r\nLeft=7\r\n"_s)
            << u"C:\\\U0001F600"_s << 7;
        // The extra "B" leaves one byte past the last whole code unit, and the value is expected
        // to end in U+FFFD for it.
        QTest::newRow("UTF-16, odd last byte")
            << Utf16Mark + utf16le(u"[Main]\r\nDirPath=C:\\A"_s) + "B" << u"C:\\A\uFFFD"_s << 10;
        // One mark is the file's; the others are text, so "[Main]" is no header.
        QTest::newRow("three UTF-8 marks")
            << Utf8Mark + Utf8Mark + Utf8Mark + "[Main]\r\nLeft=5" << u"C:\\"_s << 10;
        QTest::newRow("three UTF-16 marks")
            << Utf16Mark + Utf16Mark + Utf16Mark + utf16le(u"[Main]\r\nLeft=5"_s) << u"C:\\"_s
            << 10;
        QTest::newRow("one UTF-8 mark")
            << Utf8Mark + "[Main]\r\nLeft=5\r\nDirPath=D:\\" << u"D:\\"_s << 5;
        // With no mark the bytes are read as code page 932, where the two-byte sequence is
        // expected to give one katakana. Its second byte has the value of a backslash, so it must
        // not be taken as a path separator.
        QTest::newRow("CP932") << QByteArray("[Main]\r\nDirPath=C:\\\x83\x5C\r\n") << u"C:\\ソ"_s
                               << 10;
    }

    void settingsReadBack()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, dirPath);
        QFETCH(int, left);
        IniFile ini = IniFile::fromBytes(file);
        const Settings first = readSettings(ini);
        QCOMPARE(first.dirPath, dirPath);
        QCOMPARE(first.left, left);

        // Writing into the same IniFile that was read keeps its layout. Whatever encoding the
        // source had, parsing the saved bytes must give an equal Settings.
        writeSettings(first, ini);
        const QByteArray saved = ini.toBytes();
        IniFile again = IniFile::fromBytes(saved);
        const Settings second = readSettings(again);
        QCOMPARE(second, first);
        // A second save writes the very same bytes.
        writeSettings(second, again);
        QCOMPARE(again.toBytes(), saved);
    }

    void historyReadBack_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("entries");
        // The lone surrogate inside the first entry becomes U+FFFD, and the CR LF still splits the
        // two entries.
        QTest::newRow("UTF-16, lone surrogate")
            << Utf16Mark + utf16le(u"C:\\A"_s + QChar(0xDD43) + u"\r\nD:"_s)
            << QStringList{u"C:\\A\uFFFD"_s, u"D:"_s};
        // After the file's own mark, the two further marks stay as U+FEFF characters at the front
        // of the entry, for UTF-8 and UTF-16 alike.
        QTest::newRow("three UTF-8 marks") << Utf8Mark + Utf8Mark + Utf8Mark + "*.TXT\r\n"
                                           << QStringList{Feff + Feff + u"*.TXT"_s};
        QTest::newRow("three UTF-16 marks")
            << Utf16Mark + Utf16Mark + Utf16Mark + utf16le(u"*.TXT\r\n"_s)
            << QStringList{Feff + Feff + u"*.TXT"_s};
        // An empty line between entries is kept as an empty entry, and the last entry needs no
        // line end.
        QTest::newRow("plain") << QByteArray("C:\\X\r\n\r\nE:")
                               << QStringList{u"C:\\X"_s, {}, u"E:"_s};
    }

    void historyReadBack()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, entries);
        const QStringList first = parseHistory(file);
        QCOMPARE(first, entries);
        // Only the parsed lists are compared, not the bytes, since the input need not end in a
        // line end.
        QCOMPARE(parseHistory(serializeHistory(first)), first);
    }
};

QUORIX_CORE_TEST(ReadBackTest)
#include "tst_ReadBack.moc"
