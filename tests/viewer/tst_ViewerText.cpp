/*
 * Checks the viewer's text logic apart from any window: decodeViewerText turning file bytes into
 * pane text, viewerBytesWanted telling the reader how many more bytes to fetch, and findForward's
 * search. decodeViewerText takes the bytes read so far, whether they are the whole file, and a
 * character limit; the result's text is what the pane shows, and cut says whether the notice was
 * appended. Each search row is also compared with QStringView::indexOf.
 */
#include "support/TestMain.h"

#include "platform/CodePage.h"
#include "viewer/ViewerSearch.h"
#include "viewer/ViewerText.h"
#include "viewer/ViewerTexts.h"

#include <QTest>

using namespace quorix;
using namespace quorix::viewer;
using namespace Qt::StringLiterals;

namespace {

// Encodes text as CP932 for the data rows; Q_ASSERT checks the conversion in debug builds only.
QByteArray cp932(const QString& text)
{
    bool ok = false;
    const QByteArray bytes = platform::toCp932(text, &ok);
    Q_ASSERT(ok);
    return bytes;
}

const QString kNotice = viewertexts::kCutNotice;

} // namespace

class ViewerTextTest : public QObject
{
    Q_OBJECT

private slots:
    void decodesWholeFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("utf-8") << u"日本語 ﾃｷｽﾄ\nabc"_s.toUtf8() << u"日本語 ﾃｷｽﾄ\nabc"_s;
        QTest::newRow("utf-8 outside the BMP") << u"a😀b"_s.toUtf8() << u"a😀b"_s;
        QTest::newRow("cp932") << cp932(u"日本語 ﾃｷｽﾄ\r\n表示"_s) << u"日本語 ﾃｷｽﾄ\n表示"_s;
        // 0x80 and 0xFF decode in neither: each shows as a replacement character.
        QTest::newRow("invalid bytes") << QByteArray("a\x80"
                                                     "b\xFF"
                                                     "c")
                                       << u"a\uFFFDb\uFFFDc"_s;
        // A lone 0xFF between two CP932 characters costs one U+FFFD and leaves its neighbours
        // intact.
        QTest::newRow("cp932 with an invalid byte")
            << cp932(u"表"_s) + QByteArray("\xFF") + cp932(u"示"_s) << u"表\uFFFD示"_s;
        // 0x82 starts a CP932 double-byte character; with nothing after it, it decodes as U+FFFD.
        QTest::newRow("lead byte at the end")
            << cp932(u"表"_s) + QByteArray("\x82") << u"表\uFFFD"_s;
        // Text ends at the first zero byte: a zero first gives empty text, and "ab\0cd" gives
        // "ab".
        QTest::newRow("zero byte first") << QByteArray("\0abc", 4) << QString();
        QTest::newRow("zero byte in the middle") << QByteArray("ab\0cd", 5) << u"ab"_s;
        // Invalid UTF-8 after the zero byte is not looked at.
        QTest::newRow("zero byte before invalid bytes")
            << u"表"_s.toUtf8() + QByteArray("\0\xFF", 2) << u"表"_s;
        // CR LF, lone LF and lone CR each become one LF; in "d\r\r\ne" the first CR is a line end
        // of its own and the CR LF another, giving "d\n\ne".
        QTest::newRow("line ends") << QByteArray("a\r\nb\nc\rd\r\r\ne\n") << u"a\nb\nc\nd\n\ne\n"_s;
    }
    void decodesWholeFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // true says the bytes are the whole file; none of these rows may come out cut under the
        // default limit.
        const ViewerText shown = decodeViewerText(bytes, true);
        QCOMPARE(shown.text, text);
        QVERIFY(!shown.cut);
    }

    // Past the limit the text stops at a whole character and says so on a line of its own;
    // the pane never holds more than the limit.
    void cutsAtTheLimit_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("before");
        // room is what the limit of 100 leaves for text after the notice and its newline, so a
        // filled room plus newline plus notice is exactly 100.
        const qsizetype room = 100 - kNotice.size() - 1;
        QTest::newRow("ascii") << QByteArray(150, 'x') << true << QString(room, u'x');
        // complete is false: the five characters fit, but more bytes follow, so the text is cut
        // and gets the notice anyway.
        QTest::newRow("fits but more follows") << u"short"_s.toUtf8() << false << u"short"_s;
        // A pair of surrogates is not split: the character that does not fit is left out.
        const QString pairs = QString(room - 1, u'a') + u"😀😀"_s + QString(100, u'b');
        // room - 1 a's leave one unit free; the emoji needs two UTF-16 units, so it is dropped
        // whole rather than split.
        QTest::newRow("surrogate pair") << pairs.toUtf8() << true << QString(room - 1, u'a');
        const QString kanji(150, u'漢');
        QTest::newRow("cp932 double bytes") << cp932(kanji) << true << QString(room, u'漢');
        // 0x85 0x40 looks like a pair but has no mapping: two characters, one over the limit.
        QTest::newRow("cp932 pair without mapping")
            << QByteArray(99, 'a') + QByteArray("\x85\x40") << true << QString(room, u'a');
        // Bytes read so far end in the middle of a character.
        QTest::newRow("sequence cut by the read")
            << u"ab"_s.toUtf8() + u"表"_s.toUtf8().left(2) << false << u"ab"_s;
    }
    void cutsAtTheLimit()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, complete);
        QFETCH(QString, before);
        // The size check counts UTF-16 units, the same unit room was counted in.
        const ViewerText shown = decodeViewerText(bytes, complete, 100);
        QVERIFY(shown.cut);
        QCOMPARE(shown.text, before + u'\n' + kNotice);
        QVERIFY(shown.text.size() <= 100);
    }

    void exactlyAtTheLimitIsWhole()
    {
        const QString full(100, u'x');
        // A complete 100 characters is not cut: the notice comes only past the limit or when more
        // bytes follow.
        const ViewerText shown = decodeViewerText(full.toUtf8(), true, 100);
        QVERIFY(!shown.cut);
        QCOMPARE(shown.text, full);
    }

    // The reader asks for more until the characters would reach the limit.
    void bytesWanted_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qsizetype>("wanted");
        // 40 ASCII bytes are 40 characters, 60 short of the limit: 60 × 3 + 3 = 183 bytes are
        // asked for.
        QTest::newRow("ascii short") << QByteArray(40, 'a') << qsizetype((100 - 40) * 3 + 3);
        QTest::newRow("ascii at the limit") << QByteArray(100, 'a') << qsizetype(0);
        // No more bytes are wanted once the limit is reached or a zero byte has ended the text.
        QTest::newRow("zero byte") << QByteArray("a\0b", 3) << qsizetype(0);
        // 30 kanji are 60 CP932 bytes and 30 characters: 70 × 2 + 1 = 141.
        QTest::newRow("cp932") << cp932(QString(30, u'漢')) << qsizetype((100 - 30) * 2 + 1);
    }
    void bytesWanted()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, wanted);
        QCOMPARE(viewerBytesWanted(bytes, 100), wanted);
    }

    void findsForward_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<int>("found");
        const QString t = u"abc xABC aBc 日本語 Ｂｉｇ kelvin \u212Aelvin end"_s;
        QTest::newRow("ignoring case") << t << u"abc"_s << 0 << false << 0;
        QTest::newRow("after the first") << t << u"abc"_s << 1 << false << 5;
        QTest::newRow("third") << t << u"ABC"_s << 6 << false << 9;
        QTest::newRow("matching case") << t << u"aBc"_s << 0 << true << 9;
        QTest::newRow("no more") << t << u"abc"_s << 10 << false << -1;
        QTest::newRow("japanese") << t << u"本語"_s << 0 << false << 14;
        QTest::newRow("full-width letters") << t << u"ｂＩＧ"_s << 0 << false << 17;
        // From 22 the plain "kelvin" is passed; with case ignored, U+212A at 28 matches k.
        QTest::newRow("kelvin sign") << t << u"kelvin"_s << 22 << false << 28;
        QTest::newRow("at the very end") << t << u"END"_s << 0 << false << int(t.size() - 3);
        QTest::newRow("longer than the rest") << t << u"end!"_s << 0 << false << -1;
        // From 5 the ß at 4 is passed; ẞ at 11 matches ß when case is ignored, one character for
        // one.
        QTest::newRow("sharp s") << u"Straße STRAẞE"_s << u"ße"_s << 5 << false << 11;
        // The run of e's must not hide the match "ef" at 8, the last two characters.
        QTest::newRow("first letter common") << u"eeeeeeeeef"_s << u"EF"_s << 0 << false << 8;
    }
    void findsForward()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(int, from);
        QFETCH(bool, matchCase);
        QFETCH(int, found);
        const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        QCOMPARE(findForward(text, what, from, cs), qsizetype(found));
        // The same answer as Qt's own search.
        QCOMPARE(findForward(text, what, from, cs), QStringView(text).indexOf(what, from, cs));
    }
};

QUORIX_CORE_TEST(ViewerTextTest)

#include "tst_ViewerText.moc"
