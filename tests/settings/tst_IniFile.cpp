/*
 * Checks IniFile, which holds a settings file in memory: fromBytes parses bytes, value and the
 * read helpers look entries up, writeString edits in place, and toBytes gives the bytes back.
 * Lookups ignore case in section and key names and trim blanks, the first of duplicate sections or
 * keys wins, and quotes around a whole value are removed. A write changes only its own line, so an
 * untouched file comes back byte for byte, and anything written must read back as given.
 */
#include "support/TestMain.h"

#include "settings/IniFile.h"

#include <QTest>

using namespace quorix::settings;
using namespace Qt::StringLiterals;

class IniFileTest : public QObject
{
    Q_OBJECT

private slots:
    void readsValues_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // "<none>": key not found

        const QByteArray basic = "[Main]\r\nDirPath=D:\\WORK\r\n";
        QTest::newRow("plain") << basic << u"Main"_s << u"DirPath"_s << u"D:\\WORK"_s;
        QTest::newRow("section and key without case")
            << basic << u"mAIN"_s << u"dirpath"_s << u"D:\\WORK"_s;
        QTest::newRow("blanks around key, section and value")
            << QByteArray("  [ Main ]  \n\t DirPath \t=  D:\\WORK \t\n") << u"Main"_s
            << u"DirPath"_s << u"D:\\WORK"_s;
        QTest::newRow("key in another section")
            << basic << u"Setting"_s << u"DirPath"_s << u"<none>"_s;
        QTest::newRow("key before any section")
            << QByteArray("DirPath=X\r\n[Main]\r\n") << u"Main"_s << u"DirPath"_s << u"<none>"_s;
        QTest::newRow("comment line is no key")
            << QByteArray("[Main]\r\n;DirPath=X\r\n") << u"Main"_s << u";DirPath"_s << u"<none>"_s;
        // A semicolon after the closing bracket is ignored, so the header still opens Main.
        QTest::newRow("comment after the header")
            << QByteArray("[Main] ; the window\r\nLeft=5\r\n") << u"Main"_s << u"Left"_s << u"5"_s;
        QTest::newRow("line without = is skipped")
            << QByteArray("[Main]\r\nDirPath\r\nDirPath=Y\r\n") << u"Main"_s << u"DirPath"_s
            << u"Y"_s;
        QTest::newRow("first duplicate key wins")
            << QByteArray("[Main]\r\nDirPath=A\r\nDIRPATH=B\r\n") << u"Main"_s << u"DirPath"_s
            << u"A"_s;
        // Only the first Main section is searched, so Top under the later [main] is not found.
        QTest::newRow("first duplicate section wins")
            << QByteArray("[Main]\r\nLeft=1\r\n[Setting]\r\n[main]\r\nLeft=2\r\nTop=3\r\n")
            << u"Main"_s << u"Top"_s << u"<none>"_s;
        QTest::newRow("empty value")
            << QByteArray("[Main]\nDirPath=\n") << u"Main"_s << u"DirPath"_s << u""_s;
        QTest::newRow("= inside the value")
            << QByteArray("[A]\nOutAppA=x.exe a=b\n") << u"A"_s << u"OutAppA"_s << u"x.exe a=b"_s;
        // Quotes are removed only when the same kind opens and closes the whole value, and blanks
        // inside them stay.
        QTest::newRow("double quotes removed")
            << QByteArray("[A]\nK=\" spaced \"\n") << u"A"_s << u"K"_s << u" spaced "_s;
        QTest::newRow("single quotes removed")
            << QByteArray("[A]\nK='x'\n") << u"A"_s << u"K"_s << u"x"_s;
        QTest::newRow("unmatched quotes kept")
            << QByteArray("[A]\nK=\"x'\n") << u"A"_s << u"K"_s << u"\"x'"_s;
        // This value starts with a quote but ends with -n, so its quotes are part of it.
        QTest::newRow("inner quotes kept") << QByteArray("[A]\nK=\"C:\\A B\\x.exe\" -n\n") << u"A"_s
                                           << u"K"_s << u"\"C:\\A B\\x.exe\" -n"_s;
        QTest::newRow("missing final line break")
            << QByteArray("[Main]\r\nDirPath=E:") << u"Main"_s << u"DirPath"_s << u"E:"_s;
        QTest::newRow("LF and CR line breaks")
            << QByteArray("[Main]\rLeft=1\nDirPath=F:\r") << u"Main"_s << u"DirPath"_s << u"F:"_s;
        QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF[Main]\r\nDirPath=G:\r\n")
                                               << u"Main"_s << u"DirPath"_s << u"G:"_s;
        // A UTF-16 file with its byte-order mark is read as well; the length 18 is given because
        // the bytes hold NULs that would end a plain C string.
        QTest::newRow("UTF-16 byte-order mark")
            << QByteArray("\xFF\xFE[\0M\0]\0\n\0K\0=\0\xC7\x30\n\0", 18) << u"M"_s << u"K"_s
            << u"デ"_s;
        // A header without its closing bracket still names the section.
        QTest::newRow("header without closing bracket")
            << QByteArray("[Main\nLeft=1\n") << u"Main"_s << u"Left"_s << u"1"_s;
        QTest::newRow("empty file") << QByteArray() << u"Main"_s << u"Left"_s << u"<none>"_s;
        // Arbitrary bytes with NULs give no match rather than an error; the length 11 keeps the
        // embedded NULs.
        QTest::newRow("binary noise")
            << QByteArray("\0\xFF[\x01]=\x80\r\r\n\0", 11) << u"Main"_s << u"Left"_s << u"<none>"_s;
    }

    void readsValues()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const IniFile ini = IniFile::fromBytes(file);
        QCOMPARE(ini.value(section, key).value_or(u"<none>"_s), expected);
    }

    // readString gives at most 2047 characters: a 3000-character value comes back cut to 2047.
    void valueReadUpTo2047Characters()
    {
        const QByteArray longValue(3000, 'x');
        const IniFile ini = IniFile::fromBytes("[A]\nK=" + longValue + "\n");
        QCOMPARE(ini.readString(u"A", u"K", {}).size(), 2047);
    }

    // parseInteger takes an optional sign and decimal digits, or hexadecimal after 0x, 0X or $,
    // and fails on anything else, including full-width digits, a decimal point, trailing text or a
    // sign or prefix alone. Hex may use all 32 bits, so $FFFFFFFF is -1, while decimal must fit an
    // int, so 2147483648 fails; hex beyond 32 bits fails too.
    void parsesIntegers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // -999 stands for "not a number"
        QTest::newRow("decimal") << u"380"_s << 380;
        QTest::newRow("negative") << u"-20"_s << -20;
        QTest::newRow("plus") << u"+7"_s << 7;
        QTest::newRow("0x") << u"0x1F"_s << 31;
        QTest::newRow("0X upper") << u"0XFF"_s << 255;
        QTest::newRow("dollar") << u"$ff"_s << 255;
        QTest::newRow("negative hex") << u"-$10"_s << -16;
        QTest::newRow("hex all bits") << u"$FFFFFFFF"_s << -1;
        QTest::newRow("largest") << u"2147483647"_s << 2147483647;
        QTest::newRow("smallest") << u"-2147483648"_s << int(-2147483647 - 1);
        QTest::newRow("too large") << u"2147483648"_s << -999;
        QTest::newRow("hex too large") << u"0x100000000"_s << -999;
        QTest::newRow("letters") << u"abc"_s << -999;
        QTest::newRow("trailing text") << u"12px"_s << -999;
        QTest::newRow("empty") << u""_s << -999;
        QTest::newRow("prefix only") << u"0x"_s << -999;
        QTest::newRow("sign only") << u"-"_s << -999;
        QTest::newRow("full-width digits") << u"１２"_s << -999;
        QTest::newRow("decimal point") << u"1.5"_s << -999;
    }

    void parsesIntegers()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(IniFile::parseInteger(text).value_or(-999), expected);
    }

    void integerFallsBackToDefault()
    {
        // readInteger returns its default when the value is no number or the key is missing; "
        // 0x20 " reads as 32 and "12" in quotes as 12 because blanks and quotes go before parsing.
        const IniFile ini = IniFile::fromBytes("[Main]\nLeft=abc\nTop= 0x20 \nHeight=\"12\"\n");
        QCOMPARE(ini.readInteger(u"Main", u"Left", 10), 10);
        QCOMPARE(ini.readInteger(u"Main", u"Top", 10), 32);
        QCOMPARE(ini.readInteger(u"Main", u"Height", 380), 12);
        QCOMPARE(ini.readInteger(u"Main", u"Width", 560), 560);
    }

    // A write changes its own line only; everything else stays byte for byte.
    void writeKeepsEveryOtherLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // The sample mixes a comment, a key in other case with blanks around it, and a blank line
        // and comment before the next section, so each row shows what a write leaves alone.
        const QByteArray file = "; Quorix settings, edited by hand\r\n"
                                "[Main]\r\n"
                                "  left = 3 \r\n"
                                "MyKey=kept\r\n"
                                "\r\n"
                                "; next\r\n"
                                "[Other]\r\n"
                                "x=1\r\n";
        // The key keeps its spelling and everything up to the old value; the new value replaces
        // the rest of the line, trailing blank included.
        QTest::newRow("existing key keeps its spelling")
            << file << u"Main"_s << u"Left"_s << u"10"_s
            << QByteArray(
                   "; Quorix settings, edited by hand\r\n[Main]\r\n  left = 10\r\nMyKey=kept\r\n"
                   "\r\n; next\r\n[Other]\r\nx=1\r\n");
        // A new key goes right after its section's last key line, ahead of the blank line and
        // comment before the next section.
        QTest::newRow("new key after the section's last key")
            << file << u"Main"_s << u"Top"_s << u"7"_s
            << QByteArray(
                   "; Quorix settings, edited by hand\r\n[Main]\r\n  left = 3 \r\nMyKey=kept\r\n"
                   "Top=7\r\n\r\n; next\r\n[Other]\r\nx=1\r\n");
        QTest::newRow("new section at the end") << file << u"Setting"_s << u"FileSort"_s << u"N"_s
                                                << file + "[Setting]\r\nFileSort=N\r\n";
        // Appending after a last line without a break first adds one, in the LF style the file
        // already uses; an empty file gets CR LF.
        QTest::newRow("missing final line break is mended")
            << QByteArray("[Main]\nLeft=1") << u"Main"_s << u"Top"_s << u"2"_s
            << QByteArray("[Main]\nLeft=1\nTop=2\n");
        // An untouched last line keeps lacking its break, since only the changed line is
        // rewritten.
        QTest::newRow("last line stays without break when not touched")
            << QByteArray("[Main]\nLeft=1\n[X]\ny=2") << u"Main"_s << u"Left"_s << u"5"_s
            << QByteArray("[Main]\nLeft=5\n[X]\ny=2");
        QTest::newRow("empty section gets the key after its header")
            << QByteArray("[Main]\n\n[X]\n") << u"Main"_s << u"Left"_s << u"5"_s
            << QByteArray("[Main]\nLeft=5\n\n[X]\n");
        QTest::newRow("first of duplicate keys is written")
            << QByteArray("[A]\nK=1\nK=2\n") << u"A"_s << u"K"_s << u"3"_s
            << QByteArray("[A]\nK=3\nK=2\n");
        QTest::newRow("byte-order mark kept")
            << QByteArray("\xEF\xBB\xBF[A]\r\nK=1\r\n") << u"A"_s << u"K"_s << u"2"_s
            << QByteArray("\xEF\xBB\xBF[A]\r\nK=2\r\n");
        QTest::newRow("new file uses CR LF") << QByteArray() << u"Main"_s << u"Left"_s << u"10"_s
                                             << QByteArray("[Main]\r\nLeft=10\r\n");
        // Blanks at a value's ends are protected by quotes, because reading trims blanks and
        // strips matching quotes.
        QTest::newRow("value with blanks at its ends is quoted")
            << QByteArray() << u"A"_s << u"K"_s << u" x "_s << QByteArray("[A]\r\nK=\" x \"\r\n");
        // CR and LF each become a space, so a value cannot start a new line such as a header; a CR
        // LF [B] gives two spaces.
        QTest::newRow("line breaks in a value become spaces")
            << QByteArray() << u"A"_s << u"K"_s << u"a\r\n[B]"_s
            << QByteArray("[A]\r\nK=a  [B]\r\n");
    }

    void writeKeepsEveryOtherLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        IniFile ini = IniFile::fromBytes(before);
        ini.writeString(section, key, value);
        QCOMPARE(ini.toBytes(), after);
        // What was written reads back as it was given (line breaks aside).
        QCOMPARE(IniFile::fromBytes(after).value(section, key).value_or(u"<none>"_s),
                 QString(value).replace(u'\r', u' ').replace(u'\n', u' '));
    }

    void untouchedFileRoundTrips()
    {
        // The sample holds a key with blanks, a lone CR break, a line that is only =, a line
        // without = and a last line with no break; a parse and toBytes without writes must keep
        // all of them.
        const QByteArray file = "x\r\n[A]\nK = v \r;c\r\n\r\n[B]\n=\nno equals\n\tLast";
        QCOMPARE(IniFile::fromBytes(file).toBytes(), file);
    }

    // Each value would change if written bare: "'a'" would lose its quotes to the quote rule,
    // "\tx" its tab to trimming, and ";x" or "[Main]" could read as a comment or header, so
    // writeString must protect them.
    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("quoted") << u"\"C:\\Program Files\\x.exe\""_s;
        QTest::newRow("single quoted") << u"'a'"_s;
        QTest::newRow("leading tab") << u"\tx"_s;
        QTest::newRow("japanese") << u"C:\\ﾌｧｲﾙ\\表示"_s;
        QTest::newRow("semicolon") << u";x"_s;
        QTest::newRow("brackets") << u"[Main]"_s;
    }

    void valuesRoundTrip()
    {
        QFETCH(QString, value);
        // Starts from an empty IniFile, so the write creates both the section and the key.
        IniFile ini;
        ini.writeString(u"Application"_s, u"OutAppA"_s, value);
        QCOMPARE(IniFile::fromBytes(ini.toBytes()).readString(u"Application", u"OutAppA", {}),
                 value);
    }
};

QUORIX_CORE_TEST(IniFileTest)
#include "tst_IniFile.moc"
