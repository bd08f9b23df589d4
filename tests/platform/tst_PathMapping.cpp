/*
 * Tests the mapping between native byte names and paths and the logical Windows-style names and
 * paths. nameFromNative must turn any byte string into a name free of characters that Windows
 * paths treat specially, and nameToNative must turn that name back into exactly the same bytes.
 * displayName and displayPath give readable text in which undecodable bytes and controls appear as
 * \xNN escapes. toNative and toLogical translate between drive paths and sandbox folders.
 * awkwardNames supplies the hard cases, used both as plain strings and as real files.
 */
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/PathMapping.h"
#include "support/DriveSandbox.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTest>

using namespace quorix::platform;
using namespace Qt::StringLiterals;
using quorix::test::DriveSandbox;

namespace {

// Native names that a Windows path cannot spell as they are.
const QList<QByteArray>& awkwardNames()
{
    // A function-local static built on first use and shared by namesRoundTrip and
    // awkwardNamesThroughRealFolder.
    static const QList<QByteArray> names = {
        "plain.txt",
        "\x83\x5C.txt",                     // Shift-JIS ソ: its trail byte is '\'
        "\x83\x74\x83\x40\x83\x43\x83\x8B", // Shift-JIS ファイル
        "\xB6\xC0\xB6\xC5",                 // Shift-JIS half-width ｶﾀｶﾅ
        "bad\xFF\xFE",                      // no encoding at all
        "a\\b",                             // a backslash inside a name
        "q?<>|\":*",                        // every other forbidden character
        "tab\there\nnl",                    // controls
        "\xEF\x9C\x80 private",             // U+F700 itself, the escape base
        "\xEF\x9F\xBF",                     // U+F7FF
        "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80", // UTF-8 text
        "\xED\xA0\x80", // an encoded surrogate is not UTF-8
        "\xC0\xAF",     // overlong '/'
        "trailing.",
    };
    return names;
}

} // namespace

class tst_PathMapping : public QObject
{
    Q_OBJECT
private slots:
    void namesRoundTrip()
    {
        for (const QByteArray& native : awkwardNames()) {
            const QString name = nameFromNative(native);
            // The round trip must restore the exact bytes, including bytes that are not valid text
            // in any encoding.
            QCOMPARE(nameToNative(name), native);
            // The reversible name never holds a character a Windows path treats specially.
            for (QChar c : name)
                QVERIFY2(!QStringView(u"\\/:*?\"<>|").contains(c) && c.unicode() >= 0x20,
                         native.toHex().constData());
        }
        // Every single byte value as a name of its own, and all of them in one name.
        QByteArray all;
        // Byte 0 is left out by starting at 1, and '/' is skipped because neither can appear
        // inside a native name.
        for (int b = 1; b < 256; ++b) {
            if (b == '/')
                continue;
            const QByteArray one(1, char(b));
            QCOMPARE(nameToNative(nameFromNative(one)), one);
            all.append(char(b));
        }
        // Joining all 254 bytes into one name checks that neighbouring escapes do not interfere
        // with each other.
        QCOMPARE(nameToNative(nameFromNative(all)), all);
    }

    void validUtf8StaysReadable()
    {
        // Valid UTF-8 without special characters comes back unchanged, so ordinary names stay
        // readable.
        QCOMPARE(nameFromNative("REPORT.CSV"), u"REPORT.CSV"_s);
        QCOMPARE(nameFromNative(u"ﾌｧｲﾙ 日本.txt"_s.toUtf8()), u"ﾌｧｲﾙ 日本.txt"_s);
    }

    void displayName_data()
    {
        QTest::addColumn<QByteArray>("native");
        QTest::addColumn<QString>("shown");
        QTest::newRow("utf-8") << QByteArray("\xE6\x97\xA5.txt") << u"日.txt"_s;
        QTest::newRow("shift-jis")
            << QByteArray("\x83\x74\x83\x40\x83\x43\x83\x8B") << u"ファイル"_s;
        QTest::newRow("shift-jis with 0x5C") << QByteArray("\x83\x5C.txt") << u"ソ.txt"_s;
        QTest::newRow("half-width") << QByteArray("\xB6\xC0") << u"ｶﾀ"_s;
        // Each undecodable byte is shown as a backslash, an 'x' and two upper-case hex digits.
        // Plain characters before and after it stay as they are.
        QTest::newRow("undecodable") << QByteArray("a\x80\xFF") << u"a\\x80\\xFF"_s;
        QTest::newRow("undecodable after plain characters")
            << QByteArray("abcdef\x80\xFFghij") << u"abcdef\\x80\\xFFghij"_s;
        // A backslash inside a name is shown as is, while a control character is escaped like an
        // undecodable byte.
        QTest::newRow("backslash") << QByteArray("a\\b") << u"a\\b"_s;
        QTest::newRow("control") << QByteArray("a\tb") << u"a\\x09b"_s;
    }
    void displayName()
    {
        QFETCH(QByteArray, native);
        QFETCH(QString, shown);
        QCOMPARE(quorix::platform::displayName(nameFromNative(native)), shown);
    }

    // Every name of a path is shown on its own: a name's bytes never join a separator
    // (a lone lead byte 0x83 before a separator does not make ソ), and the separators stay.
    void displayPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        // odd holds the reversible form of a name with two undecodable bytes, which displayPath
        // must show as escapes.
        const QString odd = nameFromNative("raw\xFF\xFE");
        QTest::newRow("plain") << u"C:\\A\\B.TXT"_s << u"C:\\A\\B.TXT"_s;
        QTest::newRow("root") << u"C:"_s << u"C:"_s;
        QTest::newRow("undecodable") << u"C:\\"_s + odd + u"\\x"_s << u"C:\\raw\\xFF\\xFE\\x"_s;
        QTest::newRow("quotes") << u"C:\\"_s + nameFromNative("\"quoted\"") + u"\\*.*"_s
                                << u"C:\\\"quoted\"\\*.*"_s;
        // The lone lead byte 0x83 is escaped on its own, and the separator after it stays a
        // separator.
        QTest::newRow("lead byte before separator")
            << u"C:\\"_s + nameFromNative("\x83") + u"\\B"_s << u"C:\\\\x83\\B"_s;
        // Native path text goes through displayPath too, with its '/' separators kept.
        QTest::newRow("native text")
            << nativePathText("/opt/raw\xFF\xFE/quorix") << u"/opt/raw\\xFF\\xFE/quorix"_s;
    }
    void displayPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(quorix::platform::displayPath(path), shown);
    }

    void nativePathTextRoundTrips()
    {
        // Every byte from 1 to 255, '/' included, follows a leading '/', so the whole byte range
        // must survive the conversion to text and back.
        QByteArray all("/");
        for (int b = 1; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(nativePathBytes(nativePathText(all)), all);
        QCOMPARE(nativePathText("/usr/bin/quorix"), u"/usr/bin/quorix"_s);
    }

    void logicalToNative_data()
    {
        QTest::addColumn<QString>("logical");
        QTest::addColumn<QByteArray>("relative"); // below C:'s root; "-" = not ok
        QTest::newRow("root") << u"C:"_s << QByteArray("");
        QTest::newRow("root slash") << u"C:\\"_s << QByteArray("");
        QTest::newRow("lower letter") << u"c:\\DATA\\A.TXT"_s << QByteArray("/DATA/A.TXT");
        // Doubled separators collapse, a trailing separator is dropped, "." and ".." are resolved,
        // and ".." never climbs above the drive's root.
        QTest::newRow("double separators") << u"C:\\\\DATA\\\\"_s << QByteArray("/DATA");
        QTest::newRow("dots") << u"C:\\A\\.\\B\\..\\C"_s << QByteArray("/A/C");
        QTest::newRow("no climbing out") << u"C:\\..\\..\\X"_s << QByteArray("/X");
        QTest::newRow("forward slash") << u"C:/A/B"_s << QByteArray("/A/B");
        QTest::newRow("no drive") << u"Q:\\A"_s << QByteArray("-");
        QTest::newRow("no medium") << u"D:\\A"_s << QByteArray("-");
        // A drive letter without a root, a path without a drive, an empty string, an undeclared
        // drive and the drive without a medium all leave ok false.
        QTest::newRow("drive-relative") << u"C:A"_s << QByteArray("-");
        QTest::newRow("relative") << u"A\\B"_s << QByteArray("-");
        QTest::newRow("empty") << QString() << QByteArray("-");
    }
    void logicalToNative()
    {
        QFETCH(QString, logical);
        QFETCH(QByteArray, relative);
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        bool ok = false;
        const QByteArray native = toNative(logical, &ok);
        if (relative == "-") {
            QVERIFY(!ok);
            return;
        }
        QVERIFY(ok);
        // The expected native path is C's sandbox folder followed by the relative part, for
        // example "/DATA/A.TXT".
        QCOMPARE(native, drives.bytes(u'C') + relative);
    }

    void nativeToLogical()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s, u"E=fixed:"_s});
        QCOMPARE(toLogical(drives.bytes(u'C')), u"C:"_s);
        QCOMPARE(toLogical(drives.bytes(u'C', "A/B.TXT")), u"C:\\A\\B.TXT"_s);
        // The native backslash is part of the name, not a separator, so it comes back in the
        // reversible form from nameFromNative.
        QCOMPARE(toLogical(drives.bytes(u'C', "a\\b")), u"C:\\"_s + nameFromNative("a\\b"));
        QCOMPARE(toLogical("/nowhere/at/all"), QString());
        // Appending "x" without a slash names a sibling that only shares a prefix with C's folder,
        // so it maps to no drive.
        QCOMPARE(toLogical(drives.bytes(u'C') + "x"), QString()); // a sibling, not inside
    }

    // F's root lies inside C's folder, so toLogical must choose the longest matching root for
    // paths under "inner", while other paths stay on C.
    void deepestRootWins()
    {
        DriveSandbox outer({u"C"_s, u"D=cdrom:"_s});
        const QByteArray inner = outer.bytes(u'C', "inner");
        QVERIFY(outer.folder(u'C', "inner"));
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s, u"F="_s + QFile::decodeName(inner)});
        QCOMPARE(toLogical(inner + "/x"), u"F:\\x"_s);
        QCOMPARE(toLogical(drives.bytes(u'C', "x")), u"C:\\x"_s);
    }

    // Files whose names a Windows path cannot spell are found, opened and renamed back.
    void awkwardNamesThroughRealFolder()
    {
        DriveSandbox drives({u"C"_s, u"D=cdrom:"_s});
        QVERIFY(drives.folder(u'C', "dir"));
        for (const QByteArray& native : awkwardNames())
            QVERIFY(drives.file(u'C', "dir/" + native, native));

        const EnumResult listed = enumerate(u"C:\\dir\\*.*"_s);
        QCOMPARE(listed.code, 0);
        QStringList names;
        for (const DirEntry& e : listed.entries)
            names << e.name;
        for (const QByteArray& native : awkwardNames()) {
            const QString name = nameFromNative(native);
            QVERIFY2(names.contains(name), native.toHex().constData());
            const QString logical = u"C:\\dir\\"_s + name;
            QVERIFY(exists(logical));
            // Skipping C's root plus the five bytes of "/dir/" leaves the native name that
            // toNative produced, which must reach the file holding the same bytes.
            QCOMPARE(drives.contents(u'C',
                                     "dir/" + toNative(logical).mid(drives.bytes(u'C').size() + 5)),
                     native);
            // Mapping to native and back must reproduce the logical path exactly.
            QCOMPARE(toLogical(toNative(logical)), logical);
            // Appending "~" renames each awkward file once, checked through its native name with
            // "~" added.
            const OpResult moved = renameNoReplace(logical, logical + u"~"_s);
            QVERIFY2(moved.ok, qPrintable(moved.errorText));
            QVERIFY(drives.present(u'C', "dir/" + native + "~"));
        }
    }
};

QUORIX_CORE_TEST(tst_PathMapping)
#include "tst_PathMapping.moc"
