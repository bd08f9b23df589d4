/*
 * Checks the rename helpers that need no window: the half-width case transforms on captions and on
 * native byte names, the numbered paths for a new folder, the type text shown after a rename, and
 * turning an edited caption back into native bytes. Native names enter through captionOf, which
 * makes a caption with platform::nameFromNative, and leave through platform::nameToNative, so each
 * byte-level row checks the whole round trip. Each data function fills a QTest table whose columns
 * the matching slot fetches by name and type, so the two must stay in step.
 */
#include "support/TestMain.h"

#include "fileops/EditableName.h"
#include "fileops/RenameRules.h"
#include "platform/PathMapping.h"

#include <QSet>
#include <QTest>

using namespace quorix;
using namespace Qt::StringLiterals;

namespace {

// Every test that starts from raw bytes builds its caption here; the rows with bytes that are not
// UTF-8 rely on nameToNative giving those same bytes back from the result.
QString captionOf(const QByteArray& native)
{
    return platform::nameFromNative(native);
}

} // namespace

// The rules of the new-folder command and the renames that need no window.
class RenameRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives one name and what the three transforms make of it; only half-width a-z and
    // A-Z change case, as the full-width, accented and kana rows show. Capitalize raises the first
    // character and lowers the rest, so "Photo 01.JPG" becomes "Photo 01.jpg", while "1st.TXT" has
    // a digit first and is only lowered to "1st.txt".
    void caseTransforms_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("capitalized");
        QTest::newRow("readme.txt")
            << u"readme.txt"_s << u"README.TXT"_s << u"readme.txt"_s << u"Readme.txt"_s;
        QTest::newRow("Photo 01.JPG")
            << u"Photo 01.JPG"_s << u"PHOTO 01.JPG"_s << u"photo 01.jpg"_s << u"Photo 01.jpg"_s;
        QTest::newRow("my FILE.Doc")
            << u"my FILE.Doc"_s << u"MY FILE.DOC"_s << u"my file.doc"_s << u"My file.doc"_s;
        QTest::newRow("1st.TXT") << u"1st.TXT"_s << u"1ST.TXT"_s << u"1st.txt"_s << u"1st.txt"_s;
        // A double-byte first character stays; only half-width letters after it change.
        QTest::newRow("double-byte first")
            << u"報告Ab.TXT"_s << u"報告AB.TXT"_s << u"報告ab.txt"_s << u"報告ab.txt"_s;
        // Full-width and accented letters keep their case under every transform.
        QTest::newRow("full-width")
            << u"ａＢｃ.Tx"_s << u"ａＢｃ.TX"_s << u"ａＢｃ.tx"_s << u"ａＢｃ.tx"_s;
        QTest::newRow("accented") << u"émile É"_s << u"éMILE É"_s << u"émile É"_s << u"émile É"_s;
        QTest::newRow("half-width kana") << u"ｱa"_s << u"ｱA"_s << u"ｱa"_s << u"ｱa"_s;
        // An empty name must come back empty from every transform.
        QTest::newRow("empty") << QString() << QString() << QString() << QString();
    }

    // The direct functions and the mode-driven transformedName run on the same name, so the batch
    // path cannot drift from the single-name functions.
    void caseTransforms()
    {
        QFETCH(QString, name);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QFETCH(QString, capitalized);
        QCOMPARE(ToUpperHalfWidth(name), upper);
        QCOMPARE(ToLowerHalfWidth(name), lower);
        QCOMPARE(CapitalizeFirst(name), capitalized);
        // Names in UTF-8 get the same from the batch transform.
        QCOMPARE(transformedName(name, RenameMode::Upper), upper);
        QCOMPARE(transformedName(name, RenameMode::Lower), lower);
        QCOMPARE(transformedName(name, RenameMode::Capitalize), capitalized);
    }

    // A name that is not UTF-8: the second byte of a Shift-JIS character may be a letter
    // (ア is 83 41, "A"); it belongs to the character and keeps its byte.
    void transformKeepsShiftJisBytes_data()
    {
        QTest::addColumn<QByteArray>("native");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray a = "\x83\x41"; // ア
        QTest::newRow("lower") << a + "Bc.TXT" << int(RenameMode::Lower) << a + "bc.txt";
        QTest::newRow("upper") << a + "bc.txt" << int(RenameMode::Upper) << a + "BC.TXT";
        // With a Shift-JIS character first, Capitalize has no letter to raise and only lowers the
        // half-width letters after it; in the next row the leading x is raised, and the trail byte
        // inside the character still keeps its value.
        QTest::newRow("capitalize, kana first")
            << a + "BC.Txt" << int(RenameMode::Capitalize) << a + "bc.txt";
        QTest::newRow("capitalize, letter first")
            << "x" + a + "B.T" << int(RenameMode::Capitalize) << "X" + a + "b.t";
        // Stray bytes that are no Shift-JIS either stay as they are.
        QTest::newRow("stray bytes")
            << QByteArray("a\xff\xfe.Z") << int(RenameMode::Upper) << QByteArray("A\xff\xfe.Z");
    }

    // The mode travels through the table as an int and is cast back to RenameMode; the result is
    // compared as bytes after nameToNative, so a trail byte changed into another letter shows up
    // as a changed byte.
    void transformKeepsShiftJisBytes()
    {
        QFETCH(QByteArray, native);
        QFETCH(int, mode);
        QFETCH(QByteArray, expected);
        QCOMPARE(platform::nameToNative(transformedName(captionOf(native), RenameMode(mode))),
                 expected);
    }

    // Rows list the folder names already present; the expected path is the lowest free one among
    // the base name and its forms (2) to (99). In "gap" (3) is taken but (2) is free, so (2) wins
    // over the next number after the highest.
    void newFolderNames_data()
    {
        QTest::addColumn<QString>("currentDir");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("expected");
        const QString base = u"新規ﾌｫﾙﾀﾞ"_s;
        QTest::newRow("free") << u"C:\\DATA"_s << QStringList() << u"C:\\DATA\\新規ﾌｫﾙﾀﾞ"_s;
        QTest::newRow("next") << u"C:\\DATA"_s << QStringList{base, base + u"(2)"}
                              << u"C:\\DATA\\新規ﾌｫﾙﾀﾞ(3)"_s;
        QTest::newRow("gap") << u"C:\\DATA"_s << QStringList{base, base + u"(3)"}
                             << u"C:\\DATA\\新規ﾌｫﾙﾀﾞ(2)"_s;
        // A bare drive letter still gets a backslash before the name, giving C:\新規ﾌｫﾙﾀﾞ.
        QTest::newRow("drive root") << u"C:"_s << QStringList() << u"C:\\新規ﾌｫﾙﾀﾞ"_s;
        QStringList all{base};
        for (int n = 2; n <= 99; ++n)
            all << base + u'(' + QString::number(n) + u')';
        // With the base name and every number up to (99) present, the expected result is still the
        // (99) path, so the search ends at 99.
        QTest::newRow("all 99 taken") << u"C:"_s << all << u"C:\\新規ﾌｫﾙﾀﾞ(99)"_s;
        // Freeing only (57) shows that the search tries each number in turn and does not stop
        // early.
        all.removeAll(base + u"(57)");
        QTest::newRow("only 57 free") << u"C:"_s << all << u"C:\\新規ﾌｫﾙﾀﾞ(57)"_s;
    }

    void newFolderNames()
    {
        QFETCH(QString, currentDir);
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        // The existence callback receives full paths, so each folder is stored joined to
        // currentDir by a backslash; newFolderPath must build its candidates in that same form to
        // find them.
        QSet<QString> existing;
        for (const QString& f : folders)
            existing.insert(currentDir + u'\\' + f);
        QCOMPARE(
            newFolderPath(currentDir, [&](const QString& path) { return existing.contains(path); }),
            expected);
    }

    // The type text is the part after the last dot, upper-cased, then a space and ﾌｧｲﾙ, while .exe
    // in either case gives ｱﾌﾟﾘｹｰｼｮﾝ alone. With no dot, or a dot at the very end, the extension
    // is empty and only the leading space remains; "a.tar.gz" gives GZ and "setup.exe.txt" gives
    // TXT because only the last dot counts.
    void typeTextAfterRename_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("b.Txt") << u"b.Txt"_s << u"TXT ﾌｧｲﾙ"_s;
        QTest::newRow("setup.exe") << u"setup.exe"_s << u"ｱﾌﾟﾘｹｰｼｮﾝ"_s;
        QTest::newRow("SETUP.EXE") << u"SETUP.EXE"_s << u"ｱﾌﾟﾘｹｰｼｮﾝ"_s;
        QTest::newRow("readme") << u"readme"_s << u" ﾌｧｲﾙ"_s;
        QTest::newRow("last dot") << u"a.tar.gz"_s << u"GZ ﾌｧｲﾙ"_s;
        QTest::newRow("exe.txt") << u"setup.exe.txt"_s << u"TXT ﾌｧｲﾙ"_s;
        QTest::newRow("trailing dot") << u"name."_s << u" ﾌｧｲﾙ"_s;
    }

    void typeTextAfterRename()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QCOMPARE(renamedTypeText(name), type);
    }

    // An edited name goes back to bytes: what the user left alone keeps its bytes, what
    // was typed is UTF-8, a typed \xNN is that byte.
    void editedNameBytes_data()
    {
        QTest::addColumn<QByteArray>("native");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray so = "\x83\x5c"; // ソ in Shift-JIS: its second byte is a backslash
        QTest::newRow("plain") << QByteArray("a.txt") << u"b.txt"_s << true << QByteArray("b.txt");
        // Typing the same caption back keeps the Shift-JIS bytes, even though their trail byte is
        // a backslash that would be refused if typed.
        QTest::newRow("shift-jis unchanged") << so + ".txt" << u"ソ.txt"_s << true << so + ".txt";
        QTest::newRow("shift-jis, extension changed")
            << so + ".txt" << u"ソ.TXT"_s << true << so + ".TXT";
        // Only the typed character is new and it is written in UTF-8 before the untouched
        // Shift-JIS bytes, so one name can mix both encodings.
        QTest::newRow("shift-jis, typed in front")
            << so + ".txt" << u"新ソ.txt"_s << true << "\xe6\x96\xb0" + so + ".txt";
        // Once the original character is replaced none of its bytes are left, and the whole name
        // is UTF-8.
        QTest::newRow("shift-jis, replaced")
            << so + ".txt" << u"ア.txt"_s << true << QByteArray("\xe3\x82\xa2.txt");
        // A stray byte shows as a \xNN escape in the edit text; leaving the escape in place, even
        // upper-cased as in the next row, turns it back into that byte.
        QTest::newRow("stray byte kept")
            << QByteArray("a\x80z") << u"b\\x80z"_s << true << QByteArray("b\x80z");
        QTest::newRow("stray byte, upper case")
            << QByteArray("a\xff.z") << u"A\\XFF.Z"_s << true << QByteArray("A\xff.Z");
        // Escapes are taken even where the old name had none: \x41 gives the byte of A and \x80
        // the raw byte.
        QTest::newRow("typed escape")
            << QByteArray("a") << u"\\x41\\x80"_s << true << QByteArray("A\x80");
        QTest::newRow("colon allowed") << QByteArray("a") << u"a:b"_s << true << QByteArray("a:b");
        // Names that would leave the folder are refused whether the separator is typed or escaped,
        // as are an escaped NUL and an escape with one hex digit; these rows expect ok false and
        // their bytes are not checked.
        QTest::newRow("slash") << QByteArray("a") << u"x/y"_s << false << QByteArray();
        QTest::newRow("backslash") << QByteArray("a") << u"..\\y"_s << false << QByteArray();
        QTest::newRow("escaped slash") << QByteArray("a") << u"x\\x2fy"_s << false << QByteArray();
        QTest::newRow("escaped NUL") << QByteArray("a") << u"x\\x00"_s << false << QByteArray();
        QTest::newRow("short escape") << QByteArray("a") << u"x\\x4"_s << false << QByteArray();
        // An empty edit is reported ok and maps to an empty byte name.
        QTest::newRow("empty") << QByteArray("a") << QString() << true << QByteArray();
    }

    void editedNameBytes()
    {
        QFETCH(QByteArray, native);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QByteArray, expected);
        // captionFromEdit gets the old caption as well as the typed text, which lets it tell
        // untouched characters, whose bytes it keeps, from typed ones.
        const EditedName edited = captionFromEdit(captionOf(native), typed);
        QCOMPARE(edited.ok, ok);
        // A refused edit has no caption worth checking, so bytes are compared only when ok is
        // true.
        if (ok)
            QCOMPARE(platform::nameToNative(edited.caption), expected);
    }

    // The pieces of every kind of name join to what the list shows and to the name.
    void piecesJoinToNames_data()
    {
        // The rows cover UTF-8, Shift-JIS, stray bytes, a Shift-JIS lead byte cut off at the end
        // and a private-use character.
        QTest::addColumn<QByteArray>("native");
        QTest::newRow("utf-8") << QByteArray("報告 A.txt");
        QTest::newRow("shift-jis") << QByteArray("\x83\x5c\x83\x41.txt");
        QTest::newRow("stray bytes") << QByteArray("a\x80\xff\x01:b");
        QTest::newRow("truncated shift-jis") << QByteArray("ab\x83");
        QTest::newRow("private use") << QByteArray("\xef\x9c\x80x");
    }

    void piecesJoinToNames()
    {
        QFETCH(QByteArray, native);
        const QString caption = captionOf(native);
        QString shown;
        QString joined;
        // Each piece pairs what the list shows with the caption text behind it; joining all shown
        // parts must give displayName and joining all caption parts the caption, so no piece drops
        // or repeats characters.
        for (const NamePiece& p : namePieces(caption)) {
            shown += p.shown;
            joined += p.caption;
        }
        QCOMPARE(shown, platform::displayName(caption));
        QCOMPARE(joined, caption);
        // The shown name, confirmed unchanged, is the very same name.
        const EditedName same = captionFromEdit(caption, shown);
        QVERIFY(same.ok);
        // Confirming the shown text unchanged must rebuild the original bytes exactly, which ties
        // namePieces, displayName and captionFromEdit together.
        QCOMPARE(platform::nameToNative(same.caption), native);
    }
};

QUORIX_CORE_TEST(RenameRulesTest)
#include "tst_RenameRules.moc"
