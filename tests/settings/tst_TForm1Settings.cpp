/*
 * Exercises the main window against the real settings and history files beside the program. It
 * checks the defaults on first run, the values read at construction, the histories put into the
 * two combo boxes at show without pushing, and every file written at close. Each test starts and
 * ends with those paths cleared, since some tests put a folder where a file belongs to make a
 * write fail. Close saves the settings, then the path history, then the mask history; a failure
 * shows a message, stops the sequence and keeps the window open. ScriptedDialogs answers the
 * message boxes, and DriveSandbox supplies the drives where a test needs them.
 */
#include "support/DriveSandbox.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "app/ui/TForm1.h"
#include "commands/ExternalCommand.h"
#include "platform/DriveTable.h"
#include "settings/HistoryList.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"
#include "settings/SettingsTexts.h"
#include "settings/ui/HistoryCombo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTreeView>

using namespace quorix;
using namespace quorix::test;
using namespace quorix::settings;
using namespace Qt::StringLiterals;

namespace {

// Removes both a folder and a file at each path, because a failed-write test can leave a folder
// where the file should be.
void removeProgramFiles()
{
    QDir(settingsFilePath()).removeRecursively();
    QFile::remove(settingsFilePath());
    for (const HistoryList& h : {HistoryList::mainPath(), HistoryList::mainMask()}) {
        QDir(h.nativePath()).removeRecursively();
        QFile::remove(h.nativePath());
    }
}

} // namespace

// The main window's settings and histories: read at creation, histories shown at show,
// everything written at close.
class TForm1SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { removeProgramFiles(); }
    void cleanup() { removeProgramFiles(); }

    // With no files present, the window takes the default position, width, folder, mask, sort,
    // commands and the five column widths 180, 60, 140, 120, 40.
    void firstRunUsesDefaultsAndCloseWritesEverything()
    {
        test::ScriptedDialogs script;
        TForm1 form;
        QCOMPARE(form.pos(), QPoint(10, 10));
        QCOMPARE(form.width(), 560);
        QCOMPARE(form.CurrentDir, u"C:\\"_s);
        QCOMPARE(form.FileMask, u"*.*"_s);
        QCOMPARE(form.FileSort, u"N"_s);
        QCOMPARE(form.SortMuki, SortDirection::Ascending);
        QCOMPARE(form.NoChgChar, u"ONGMSDHTP"_s);
        QVERIFY(form.EditApp.isEmpty());
        QVERIFY(!form.ExternalCommand[0].ArgFlag);
        QVERIFY(form.ExternalCommand[25].CommandLine.isEmpty());
        const std::array<int, 5> widths{180, 60, 140, 120, 40};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(form.ListView1->columnWidth(i), widths[i]);

        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.ComboBox1->currentText(), u"C:\\"_s);
        QCOMPARE(form.ComboBox1->count(), 0); // shown, not pushed
        QCOMPARE(form.ComboBox2->currentText(), u"*.*"_s);

        // Both changes are made after show and must reach the file at close. Command index 3 is
        // letter D, since index 0 is A.
        form.ListView1->setColumnWidth(2, 99);
        form.ExternalCommand[3] = slotFromStored(u"/usr/bin/gimp"_s, u"Y"_s, u"画像"_s);
        QVERIFY(form.close());
        QUORIX_VERIFY_SCRIPT(script);

        const IniFile ini = IniFile::load(settingsFilePath());
        // Column 2 is stored as Type_w, so the 99 set above is what was saved.
        QCOMPARE(ini.readInteger(u"Main", u"Type_w", 0), 99);
        QCOMPARE(ini.readString(u"Main", u"DirPath", {}), u"C:\\"_s);
        QCOMPARE(ini.readString(u"Application", u"OutAppD", {}), u"/usr/bin/gimp"_s);
        QCOMPARE(ini.readString(u"Application", u"OutAppD_N", {}), u"画像"_s);
        QCOMPARE(ini.readString(u"Application", u"OutAppD_F", {}), u"Y"_s);
        // Ascending is written as "U". The untouched last command still gets all three keys, with
        // its empty name present rather than absent.
        QCOMPARE(ini.readString(u"Setting", u"SortMuki", {}), u"U"_s);
        QCOMPARE(ini.value(u"Application", u"OutAppZ_F"), std::optional<QString>(u"N"_s));
        QCOMPARE(ini.value(u"Application", u"OutAppZ_N"), std::optional<QString>(u""_s));
        // Each history file holds the shown text as its only entry, ending in CR LF.
        QCOMPARE(readAll(HistoryList::mainPath().nativePath()), QByteArray("C:\\\r\n"));
        QCOMPARE(readAll(HistoryList::mainMask().nativePath()), QByteArray("*.*\r\n"));
    }

    void savedValuesComeBack()
    {
        // The left and top values are used as read, even far off-screen. Name_w in $ hexadecimal
        // gives 256, Size_w is absent and keeps 60, and OutAppB is command index 1.
        QVERIFY(writeFile(settingsFilePath(),
                          "[Main]\r\nLeft=-40\r\nTop=3000\r\nWidth=900\r\nHeight=700\r\n"
                          "Name_w=$100\r\nDirPath=D:\\WORK\r\nFileMask=*.TXT\r\n"
                          "[Setting]\r\nFileSort=T\r\nSortMuki=D\r\n"
                          "[Application]\r\nEditApp=/usr/bin/vi\r\nOutAppB=x\r\n"
                          "OutAppB_F=Y\r\nOutAppB_N=ｴｸｽ\r\n"));
        test::ScriptedDialogs script;
        TForm1 form;
        QCOMPARE(form.pos(), QPoint(-40, 3000)); // no range check
        QCOMPARE(form.size(), QSize(900, 700));
        QCOMPARE(form.ListView1->columnWidth(0), 256);
        QCOMPARE(form.ListView1->columnWidth(1), 60);
        QCOMPARE(form.CurrentDir, u"D:\\WORK"_s);
        QCOMPARE(form.FileMask, u"*.TXT"_s);
        QCOMPARE(form.FileSort, u"T"_s);
        QCOMPARE(form.SortMuki, SortDirection::Descending);
        QCOMPARE(form.EditApp, u"/usr/bin/vi"_s);
        QCOMPARE(form.ExternalCommand[1].CommandLine, u"x"_s);
        QVERIFY(form.ExternalCommand[1].ArgFlag);
        QCOMPARE(form.ExternalCommand[1].DisplayName, u"ｴｸｽ"_s);
        // Command C has no keys in the file and keeps its flag off.
        QVERIFY(!form.ExternalCommand[2].ArgFlag);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // The sort direction and the argument flags keep their texts in the file. A text other
    // than "D" reads as ascending and one other than "Y" asks for no argument; such a text
    // written by hand is written back as it was while what it stands for is unchanged.
    void storedLettersComeBackUnchanged_data()
    {
        QTest::addColumn<QByteArray>("sortMuki");
        QTest::addColumn<QByteArray>("argFlag");
        QTest::addColumn<SortDirection>("direction");
        QTest::addColumn<bool>("asks");
        QTest::newRow("U, N") << QByteArray("U") << QByteArray("N") << SortDirection::Ascending
                              << false;
        QTest::newRow("D, Y") << QByteArray("D") << QByteArray("Y") << SortDirection::Descending
                              << true;
        // Lower-case letters do not match "D" or "Y", so they read as ascending and no argument,
        // yet they are written back unchanged.
        QTest::newRow("hand-written")
            << QByteArray("d") << QByteArray("y") << SortDirection::Ascending << false;
        // Empty values read the same way and are written back empty.
        QTest::newRow("empty") << QByteArray() << QByteArray() << SortDirection::Ascending << false;
    }
    void storedLettersComeBackUnchanged()
    {
        QFETCH(QByteArray, sortMuki);
        QFETCH(QByteArray, argFlag);
        QFETCH(SortDirection, direction);
        QFETCH(bool, asks);
        // The file holds only SortMuki and the flag of command C, which is index 2.
        QVERIFY(writeFile(settingsFilePath(), "[Setting]\r\nSortMuki=" + sortMuki +
                                                  "\r\n[Application]\r\nOutAppC_F=" + argFlag +
                                                  "\r\n"));
        test::ScriptedDialogs script;
        TForm1 form;
        QCOMPARE(form.SortMuki, direction);
        QCOMPARE(form.ExternalCommand[2].ArgFlag, asks);
        // SaveSettings is called directly, without closing the window.
        QVERIFY(form.SaveSettings());
        QUORIX_VERIFY_SCRIPT(script);
        const IniFile ini = IniFile::load(settingsFilePath());
        // The "?" default would show if the save had dropped the key.
        QCOMPARE(ini.readString(u"Setting", u"SortMuki", u"?"_s), QString::fromUtf8(sortMuki));
        QCOMPARE(ini.readString(u"Application", u"OutAppC_F", u"?"_s), QString::fromUtf8(argFlag));
    }

    // A changed direction or flag is written as its letter over a hand-written text.
    void changedLettersReplaceHandWrittenOnes()
    {
        // Both values start as a hand-written x, which reads as ascending and no argument.
        QVERIFY(writeFile(settingsFilePath(),
                          "[Setting]\r\nSortMuki=x\r\n[Application]\r\nOutAppC_F=x\r\n"));
        TForm1 form;
        // Descending differs from what was read, so "D" replaces the x.
        form.SortMuki = SortDirection::Descending;
        form.ExternalCommand[2].HandWrittenFlag.reset(); // the row stored unticked
        QVERIFY(form.SaveSettings());
        const IniFile ini = IniFile::load(settingsFilePath());
        QCOMPARE(ini.readString(u"Setting", u"SortMuki", {}), u"D"_s);
        // With the hand-written text dropped, the unticked flag is written as its letter "N".
        QCOMPARE(ini.readString(u"Application", u"OutAppC_F", {}), u"N"_s);
    }

    // This is the same drive-A check as in the settings tests, now run by the window's constructor
    // on the DirPath read from the file. Its outcome becomes CurrentDir.
    void floppyQuestionAtCreation_data()
    {
        QTest::addColumn<QString>("dirPath");
        QTest::addColumn<bool>("medium");
        QTest::addColumn<int>("answer"); // 0: no question
        QTest::addColumn<QString>("currentDir");
        QTest::newRow("cancel") << u"A:"_s << false << int(IDCANCEL) << u"c:"_s;
        QTest::newRow("OK, still no medium") << u"a:"_s << false << int(IDOK) << u"c:\\"_s;
        QTest::newRow("medium present") << u"A:"_s << true << 0 << u"A:"_s;
        QTest::newRow("sub-folder of A:") << u"A:\\DATA"_s << false << 0 << u"A:\\DATA"_s;
    }

    void floppyQuestionAtCreation()
    {
        QFETCH(QString, dirPath);
        QFETCH(bool, medium);
        QFETCH(int, answer);
        QFETCH(QString, currentDir);
        // Drive A: is removable; with nothing after the colon it has no medium.
        DriveSandbox drives({u"C"_s, medium ? u"A=removable"_s : u"A=removable:"_s});
        QVERIFY(writeFile(settingsFilePath(), "[Main]\r\nDirPath=" + dirPath.toUtf8() + "\r\n"));
        test::ScriptedDialogs script;
        if (answer)
            script.expectMessage(answer);
        TForm1 form;
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(form.CurrentDir, currentDir);
        if (answer) {
            // Here the caption comes from the texts table.
            QCOMPARE(script.lastCall().caption, texts::floppyCaption());
            QCOMPARE(script.lastCall().text, texts::floppyQuestion());
            QCOMPARE(script.lastCall().flags, 0x31);
        }
    }

    void showLoadsHistoriesWithoutPushing()
    {
        // The history files mix CR LF and bare LF line ends, and one holds an empty line. Every
        // line shows as an entry, while the edit text is the current folder and mask from the
        // settings, not entry 0.
        QVERIFY(writeFile(HistoryList::mainPath().nativePath(), "D:\\B\r\nC:\\\r\n\r\nE:\r\n"));
        QVERIFY(writeFile(HistoryList::mainMask().nativePath(), "*.TXT\n*.*\n"));
        test::ScriptedDialogs script;
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(historyEntries(form.ComboBox1),
                 (QStringList{u"D:\\B"_s, u"C:\\"_s, u""_s, u"E:"_s}));
        QCOMPARE(form.ComboBox1->currentText(), u"C:\\"_s);
        QCOMPARE(historyEntries(form.ComboBox2), (QStringList{u"*.TXT"_s, u"*.*"_s}));
        QCOMPARE(form.ComboBox2->currentText(), u"*.*"_s);

        // At close the shown folder and mask become entry 0; the empty line right after
        // the removed duplicate is not looked at in that push.
        form.FileMask = u"*.TXT"_s;
        // The box's edit text, not FileMask, is what gets pushed: "*.txt" replaces "*.TXT" as a
        // duplicate that differs only in case.
        form.ComboBox2->setEditText(u"*.txt"_s);
        QVERIFY(form.close());
        QUORIX_VERIFY_SCRIPT(script);
        // "C:\\" moves from index 1 to 0, and the other entries keep their order, the empty line
        // included.
        QCOMPARE(readAll(HistoryList::mainPath().nativePath()),
                 QByteArray("C:\\\r\nD:\\B\r\n\r\nE:\r\n"));
        QCOMPARE(readAll(HistoryList::mainMask().nativePath()), QByteArray("*.txt\r\n*.*\r\n"));
    }

    // An empty edit text is still pushed as entry 0, and it is written as a bare CR LF.
    void emptyPathBoxGivesEmptyEntryZero()
    {
        TForm1 form;
        form.ComboBox1->addItems({u"C:\\A"_s});
        form.ComboBox1->setEditText({});
        QVERIFY(form.SaveHistories());
        QCOMPARE(readAll(HistoryList::mainPath().nativePath()), QByteArray("\r\nC:\\A\r\n"));
    }

    // PushPathHistory works on the combo box itself. The edit text goes to the top as typed, and
    // the entry that differs only in case is removed from its place.
    void pushPathHistoryWorksOnTheBox()
    {
        TForm1 form;
        form.ComboBox1->addItems({u"C:\\X"_s, u"C:\\DATA"_s, u"C:\\Y"_s});
        form.ComboBox1->setEditText(u"c:\\data"_s);
        form.PushPathHistory();
        QCOMPARE(historyEntries(form.ComboBox1),
                 (QStringList{u"c:\\data"_s, u"C:\\X"_s, u"C:\\Y"_s}));
        QCOMPARE(form.ComboBox1->currentText(), u"c:\\data"_s);
        form.ComboBox2->setEditText(u"*.C"_s);
        form.PushMaskHistory();
        // Pushing into an empty mask list leaves only the new entry.
        QCOMPARE(historyEntries(form.ComboBox2), (QStringList{u"*.C"_s}));
    }

    void failedSettingsWriteKeepsTheWindowOpen()
    {
        test::ScriptedDialogs script;
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // A folder where the file should go: it cannot be replaced.
        QVERIFY(QDir().mkpath(settingsFilePath()));
        script.expectMessage(IDOK);
        QVERIFY(!form.close());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(form.isVisible());
        // The one expected message is the error, and its text names the path that could not be
        // written.
        QVERIFY(script.lastCall().text.contains(settingsFilePath()));
        QCOMPARE(script.lastCall().flags, int(MB_OK | MB_ICONSTOP));
        // The sequence stopped before the histories.
        QVERIFY(!QFile::exists(HistoryList::mainPath().nativePath()));

        // Once the folder is gone, a second close succeeds and writes every file, the mask history
        // last.
        QVERIFY(QDir(settingsFilePath()).removeRecursively());
        QVERIFY(form.close());
        QVERIFY(QFile::exists(settingsFilePath()));
        QVERIFY(QFile::exists(HistoryList::mainMask().nativePath()));
    }

    void failedHistoryWriteKeepsTheWindowOpen()
    {
        test::ScriptedDialogs script;
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Blocking the path history lets the settings save succeed first, while the mask history
        // is never reached.
        QVERIFY(QDir().mkpath(HistoryList::mainPath().nativePath()));
        script.expectMessage(IDOK);
        QVERIFY(!form.close());
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(form.isVisible());
        QVERIFY(script.lastCall().text.contains(HistoryList::mainPath().nativePath()));
        QVERIFY(QFile::exists(settingsFilePath())); // written before the histories
        QVERIFY(!QFile::exists(HistoryList::mainMask().nativePath()));
    }
};

QUORIX_TEST(TForm1SettingsTest)
#include "tst_TForm1Settings.moc"
