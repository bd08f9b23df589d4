/*
 * Checks the path and counting rules behind the file commands without opening a window: how an
 * entry path is joined, how the path box text becomes a destination and target, how dropped URIs
 * become native byte paths, and how per-item outcomes are counted. Each rule is a data-driven Qt
 * test: the _data slot adds named rows, and the matching slot fetches those columns and compares
 * one function's result per row.
 */
#include "support/TestMain.h"

#include "fileops/DroppedFiles.h"
#include "fileops/EntryPaths.h"
#include "fileops/OperationCounts.h"

#include <QTest>

using namespace quorix;
using namespace Qt::StringLiterals;
using platform::ItemOutcome;

class FileOpsRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // "C:" and "C:\" both give "C:\A.TXT": a separator is added only when the folder does not
    // already end in one.
    void entryPathHasOneSeparator_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("drive") << u"C:"_s << u"A.TXT"_s << u"C:\\A.TXT"_s;
        QTest::newRow("drive root with separator") << u"C:\\"_s << u"A.TXT"_s << u"C:\\A.TXT"_s;
        QTest::newRow("folder") << u"C:\\DATA"_s << u"A.TXT"_s << u"C:\\DATA\\A.TXT"_s;
        // A double-byte character whose second byte is 0x5C is one character here.
        QTest::newRow("ends in 表") << u"C:\\表"_s << u"A"_s << u"C:\\表\\A"_s;
        QTest::newRow("ends in ソ") << u"C:\\ソ"_s << u"A"_s << u"C:\\ソ\\A"_s;
        // A name byte that is not UTF-8 is held as a private-use character, never as "\".
        QTest::newRow("escaped byte 0x5C")
            << (u"C:\\"_s + QChar(0xF75C)) << u"A"_s << (u"C:\\"_s + QChar(0xF75C) + u"\\A"_s);
    }
    void entryPathHasOneSeparator()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(fileops::entryPath(folder, name), path);
    }

    // In every row the target is the destination plus one backslash, and the destination is the
    // box text with at most one trailing backslash removed. For example, "D:\OUT\\" gives
    // "D:\OUT\" and then "D:\OUT\\".
    void destinationRules_data()
    {
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("drive");
        QTest::addColumn<bool>("shownFolder");
        QTest::addColumn<QString>("target");
        QTest::newRow("drive with separator")
            << u"D:\\"_s << u"C:\\A"_s << u"D:"_s << true << false << u"D:\\"_s;
        QTest::newRow("drive") << u"D:"_s << u"C:\\A"_s << u"D:"_s << true << false << u"D:\\"_s;
        QTest::newRow("only one separator removed")
            << u"D:\\OUT\\\\"_s << u"C:"_s << u"D:\\OUT\\"_s << false << false << u"D:\\OUT\\\\"_s;
        // Matching the shown folder ignores case, so "c:\data" matches "C:\DATA".
        QTest::newRow("shown folder, other case")
            << u"c:\\data\\"_s << u"C:\\DATA"_s << u"c:\\data"_s << false << true
            << u"c:\\data\\"_s;
        QTest::newRow("shown drive root")
            << u"c:\\"_s << u"C:"_s << u"c:"_s << true << true << u"c:\\"_s;
        // The case-insensitive match also covers full-width letters.
        QTest::newRow("full-width letters")
            << u"C:\\ｄａｔａ"_s << u"C:\\ＤＡＴＡ"_s << u"C:\\ｄａｔａ"_s << false << true
            << u"C:\\ｄａｔａ\\"_s;
        // A folder whose path starts with the shown folder's path is still not the shown folder.
        QTest::newRow("a folder below the shown one")
            << u"C:\\DATA\\SUB"_s << u"C:\\DATA"_s << u"C:\\DATA\\SUB"_s << false << false
            << u"C:\\DATA\\SUB\\"_s;
    }
    void destinationRules()
    {
        QFETCH(QString, boxText);
        QFETCH(QString, shown);
        QFETCH(QString, destination);
        QFETCH(bool, drive);
        QFETCH(bool, shownFolder);
        QFETCH(QString, target);
        // The destination is computed once and passed to the other three functions, so their
        // columns assume the trailing separator has already been removed.
        const QString d = fileops::destinationFolder(boxText);
        QCOMPARE(d, destination);
        QCOMPARE(fileops::isDriveDestination(d), drive);
        QCOMPARE(fileops::isShownFolder(d, shown), shownFolder);
        QCOMPARE(fileops::operationTarget(d), target);
    }

    // Each row pairs a raw text/uri-list with the expected native byte paths. Percent escapes
    // decode to raw bytes rather than text, so %FF stays the byte 0xFF.
    void droppedPathsAreByteExact_data()
    {
        QTest::addColumn<QByteArray>("uriList");
        QTest::addColumn<QList<QByteArray>>("paths");
        const QByteArray longName(300, 'n');
        QTest::newRow("not UTF-8") << QByteArray("file:///tmp/%82%A0%FF.txt\r\n")
                                   << QList<QByteArray>{QByteArray("/tmp/\x82\xa0\xff.txt")};
        QTest::newRow("UTF-8, space, percent, hash")
            << QByteArray("file:///tmp/%E3%81%82%20b%25c%23d\r\n")
            << QList<QByteArray>{QByteArray("/tmp/\xe3\x81\x82 b%c#d")};
        QTest::newRow("longer than 255")
            << QByteArray("file:///tmp/" + longName + "/" + longName + "\r\n")
            << QList<QByteArray>{"/tmp/" + longName + "/" + longName};
        QTest::newRow("order kept, localhost")
            << QByteArray("file:///b\r\nfile://localhost/a\r\n")
            << QList<QByteArray>{QByteArray("/b"), QByteArray("/a")};
        // A file URI whose host is not localhost is left out, as is any non-file scheme; the
        // remaining paths keep their order.
        QTest::newRow("other host and scheme left out")
            << QByteArray("file://elsewhere.example/x\r\nhttps://example.org/y\r\nfile:///z\r\n")
            << QList<QByteArray>{QByteArray("/z")};
    }
    void droppedPathsAreByteExact()
    {
        QFETCH(QByteArray, uriList);
        QFETCH(QList<QByteArray>, paths);
        QList<QUrl> urls;
        // Splitting on '\n' and trimming each piece removes the '\r' of each CRLF line and skips
        // the empty piece after the last line.
        for (const QByteArray& line : uriList.split('\n')) {
            const QByteArray l = line.trimmed();
            if (!l.isEmpty())
                urls << QUrl::fromEncoded(l);
        }
        QCOMPARE(fileops::droppedNativePaths(urls), paths);
    }

    // One item is added per outcome. Two of the five count as done and three as not, so the two
    // counts together cover every item.
    void countsEntriesDone()
    {
        platform::FileOperationResult r;
        for (ItemOutcome o : {ItemOutcome::Done, ItemOutcome::Partial, ItemOutcome::Skipped,
                              ItemOutcome::Failed, ItemOutcome::Cancelled})
            r.items.push_back({{}, {}, o, 0});
        QCOMPARE(fileops::entriesDone(r), 2);
        QCOMPARE(fileops::entriesNotDone(r), 3);
    }
};

QUORIX_CORE_TEST(FileOpsRulesTest)
#include "tst_FileOpsRules.moc"
