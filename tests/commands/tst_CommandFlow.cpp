#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "CommandFixtures.h"
#include "app/ui/AppWindows.h"
#include "app/ui/TForm1.h"
#include "commands/ExternalCommand.h"
#include "commands/ui/AboutBox.h"
#include "commands/ui/LabeledEdit.h"
#include "commands/ui/TAppopenForm.h"
#include "commands/ui/TOutAppForm.h"
#include "commands/ui/TSettingForm.h"
#include "listing/FileListModel.h"
#include "navigation/RecordingLauncher.h"
#include "platform/PathMapping.h"
#include "platform/ProgramPath.h"
#include "support/DriveSandbox.h"
#include "viewer/ui/ViewerPane.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

const QString kSelectOne = u"ﾌｧｲﾙを選択して下さい。\n(複数のﾌｧｲﾙ選択は不可です。)"_s;

// The main window, active (keys go to the window), with the external command slots.
class Window : public MainWindow
{
public:
    explicit Window(const QString& folder) : MainWindow(folder, WindowOptions().activated()) {}

    void setSlot(QChar letter, const QString& commandLine, const QString& flag,
                 const QString& name = {})
    {
        form->ExternalCommand[size_t(letter.unicode() - u'A')] =
            slotFromStored(commandLine, flag, name);
    }
    // Keys go to the window, as the window system hands them over; the focused control
    // gets them from there.
    void altKey(Qt::Key key) { QTest::keyClick(form->windowHandle(), key, Qt::AltModifier); }
    void altDown() { QTest::keyPress(form->windowHandle(), Qt::Key_Alt, Qt::AltModifier); }
    void altUp() { QTest::keyRelease(form->windowHandle(), Qt::Key_Alt); }
};

// A script that reports its arguments, one a line, into out.
QByteArray reportingScript(const QString& out)
{
    return "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(out) + "'\n";
}

} // namespace

class CommandFlowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DriveSandbox> drives;
    QByteArray conv; // native path of C:\TOOLS\CONV.EXE

    QByteArray native(const QString& relative) const
    {
        return QFile::encodeName(drives->native(u'C', relative));
    }

private slots:
    void init()
    {
        drives = std::make_unique<DriveSandbox>();
        putFile(drives->native(u'C', u"TOOLS/CONV.EXE"_s), "#!/bin/sh\n", true);
        conv = native(u"TOOLS/CONV.EXE"_s);
        for (const QString& name : {u"REPORT.CSV"_s, u"A B.TXT"_s, u"a; touch PWNED $(id).txt"_s})
            putFile(drives->native(u'C', u"DATA/"_s + name), "x");
        drives->mkdir(u'C', u"DATA/SUB"_s);
        putFile(drives->native(u'C', u"usr/tools/conv"_s), "#!/bin/sh\n", true);
    }
    void cleanup() { drives.reset(); }

    // Alt+B with the worked example: the prompt proposes $D, OK starts the program with
    // the edited text in every placeholder; an emptied field starts the program alone.
    void workedExample_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<QByteArray>>("argv");
        QTest::newRow("unchanged")
            << u"REPORT"_s << QList<QByteArray>{"", "-o", "REPORT.TXT", "REPORT"};
        QTest::newRow("emptied") << QString() << QList<QByteArray>{""};
    }
    void workedExample()
    {
        QFETCH(QString, typed);
        QFETCH(QList<QByteArray>, argv);
        argv[0] = conv;
        ScriptedDialogs script;
        RecordingLauncher launcher;
        Window w(u"C:\\DATA"_s);
        w.setSlot(u'B', u"C:\\TOOLS\\CONV.EXE -o $D.TXT $A"_s, u"Y"_s, u"変換"_s);
        w.select(u"REPORT.CSV"_s);
        w.form->AltKeyPressed(Qt::Key_Alt); // the panel shown
        script.expectModal(u"TOutAppForm"_s, [&](QObject* d) {
            auto* prompt = static_cast<TOutAppForm*>(d);
            prompt->show();
            // Showing the prompt hides the panel and clears its flag.
            if (w.form->panelShown() || w.form->GroupBox1->isVisible())
                return -1;
            if (prompt->windowTitle() != u"引数"_s || prompt->Label1->text() != u"変換"_s ||
                prompt->Label2->text() != u"起動ｱﾌﾟﾘｹｰｼｮﾝ"_s ||
                prompt->Label3->text() != u"C:\\TOOLS\\CONV.EXE -o $D.TXT $A"_s ||
                prompt->LabeledEdit1->text() != u"REPORT"_s)
                return -2;
            prompt->LabeledEdit1->setText(typed);
            // Enter in the argument field is OK.
            QTest::keyClick(prompt->LabeledEdit1, Qt::Key_Return);
            return prompt->isVisible() ? -3 : (prompt->result() == QDialog::Accepted ? 1 : -4);
        });
        w.altKey(Qt::Key_B);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(launcher.started, QList<QList<QByteArray>>{argv});
        // After a launch nothing else happens: the selection stays.
        QCOMPARE(w.selectedCount(), 1);
    }

    // The prompt shows the entry's name as it reads (bytes that are not UTF-8 as \xNN,
    // quotes as quotes), never the escapes the listing holds; OK, with the proposal as it
    // is or with words typed around it, still passes the entry's own bytes.
    void argumentFieldShowsTheName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("not UTF-8") << QByteArray("raw\xFF\xFE.csv") << u"raw\\xFF\\xFE.csv"_s;
        QTest::newRow("quotes") << QByteArray("\"q\"<1>.csv") << u"\"q\"<1>.csv"_s;
    }
    void argumentFieldShowsTheName()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        const QByteArray file = native(u"DATA"_s) + '/' + name;
        QVERIFY(writeFile(file, "x"));
        ScriptedDialogs script;
        RecordingLauncher launcher;
        Window w(u"C:\\DATA"_s);
        w.setSlot(u'B', u"C:\\TOOLS\\CONV.EXE $A"_s, u"Y"_s, u"変換"_s);
        for (const QString& typed : {u"%1"_s, u"-v %1 -q"_s}) {
            w.select(platform::nameFromNative(name));
            script.expectModal(u"TOutAppForm"_s, [&](QObject* d) {
                auto* prompt = static_cast<TOutAppForm*>(d);
                const QString proposal = prompt->LabeledEdit1->text();
                const QString heard = QAccessible::queryAccessibleInterface(prompt->LabeledEdit1)
                                          ->text(QAccessible::Value);
                if (proposal != u"C:\\DATA\\"_s + shown || heard != proposal)
                    return -1;
                prompt->LabeledEdit1->setText(typed.arg(proposal));
                prompt->Button1Click();
                return 1;
            });
            w.altKey(Qt::Key_B);
            QUORIX_VERIFY_SCRIPT(script);
        }
        QCOMPARE(launcher.started,
                 (QList<QList<QByteArray>>{{conv, file}, {conv, "-v", file, "-q"}}));
    }

    // Selection count, unconfigured slot, lower-case flag, cancel, viewer: who starts what.
    void launchRules()
    {
        ScriptedDialogs script;
        RecordingLauncher launcher;
        Window w(u"C:\\DATA"_s);
        // No row: the message comes first, even for an unconfigured slot.
        w.form->ListView1->clearSelection();
        script.expectMessage(IDOK);
        w.altKey(Qt::Key_Q);
        QCOMPARE(script.calls().size(), 1);
        QCOMPARE(script.lastCall().text, kSelectOne);
        QCOMPARE(script.lastCall().caption, u"確認"_s);
        QCOMPARE(script.lastCall().flags, MB_OK | MB_ICONSTOP);
        // Several rows: the same.
        w.form->ListView1->selectAll();
        script.expectMessage(IDOK);
        w.altKey(Qt::Key_Q);
        // One row, unconfigured slot, missing program, a folder as program: silence.
        w.select(u"REPORT.CSV"_s);
        w.altKey(Qt::Key_Q);
        w.setSlot(u'M', u"C:\\TOOLS\\MISSING.EXE $A"_s, u"Y"_s);
        w.altKey(Qt::Key_M);
        w.setSlot(u'M', u"C:\\TOOLS $A"_s, u"Y"_s);
        w.altKey(Qt::Key_M);
        QVERIFY(launcher.started.isEmpty());
        // "y" and "N": the program alone, without the prompt and without the argument part.
        w.setSlot(u'Y', u"C:\\TOOLS\\CONV.EXE $A"_s, u"y"_s);
        w.altKey(Qt::Key_Y);
        w.setSlot(u'N', u"C:\\TOOLS\\CONV.EXE $A"_s, u"N"_s);
        w.altKey(Qt::Key_N);
        QCOMPARE(launcher.started, (QList<QList<QByteArray>>{{conv}, {conv}}));
        // Cancel in the prompt starts nothing.
        w.setSlot(u'C', u"C:\\TOOLS\\CONV.EXE $C"_s, u"Y"_s);
        script.expectModal(u"TOutAppForm"_s, [](QObject* d) {
            auto* prompt = static_cast<TOutAppForm*>(d);
            return prompt->LabeledEdit1->text() == u"REPORT.CSV"_s ? 2 : -1;
        });
        w.altKey(Qt::Key_C);
        QCOMPARE(launcher.started.size(), 2);
        // While the viewer is shown the command keys do nothing.
        w.form->ShowViewerMenu(true);
        w.form->TextView->show();
        w.altKey(Qt::Key_Y);
        QCOMPARE(launcher.started.size(), 2);
        w.form->TextView->hide();
        w.form->ShowViewerMenu(false);
        w.altKey(Qt::Key_Y);
        QCOMPARE(launcher.started.size(), 3);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // A stored program path is in upper case; the lower-case file on disk is started.
    void upperCaseProgramPath_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QList<QByteArray>>("tail");
        QTest::newRow("alone") << u"C:\\USR\\TOOLS\\CONV"_s << u"N"_s << QList<QByteArray>{};
        QTest::newRow("prompt") << u"C:\\USR\\TOOLS\\CONV $C"_s << u"Y"_s
                                << QList<QByteArray>{"REPORT.CSV"};
    }
    void upperCaseProgramPath()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, flag);
        QFETCH(QList<QByteArray>, tail);
        ScriptedDialogs script;
        RecordingLauncher launcher;
        Window w(u"C:\\DATA"_s);
        w.setSlot(u'A', commandLine, flag);
        w.select(u"REPORT.CSV"_s);
        if (flag == u"Y")
            script.expectModal(u"TOutAppForm"_s, [](QObject* d) {
                static_cast<TOutAppForm*>(d)->Button1Click();
                return 1;
            });
        w.altKey(Qt::Key_A);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(launcher.started,
                 QList<QList<QByteArray>>{QList<QByteArray>{native(u"usr/tools/conv"_s)} + tail});
    }

    // A name full of shell characters is data: quoted "$A" gives one argument with the
    // native path byte for byte; unquoted, the words go apart but nothing is run. Started
    // for real, the program receives exactly these arguments and nothing else happens.
    void shellCharactersAreData_data()
    {
        QTest::addColumn<QString>("templ");
        QTest::addColumn<QList<QByteArray>>("args");
        const QByteArray dir = QByteArray(); // filled in below
        QTest::newRow("quoted") << u"\"$A\""_s << QList<QByteArray>{"*"};
        QTest::newRow("unquoted") << u"$A"_s
                                  << QList<QByteArray>{"DATA/a;", "touch", "PWNED", "$(id).txt"};
    }
    void shellCharactersAreData()
    {
        QFETCH(QString, templ);
        QFETCH(QList<QByteArray>, args);
        QList<QByteArray> expected;
        for (const QByteArray& a : args) {
            if (a == "*")
                expected << native(u"DATA/a; touch PWNED $(id).txt"_s);
            else if (a.startsWith("DATA/"))
                expected << native(QString::fromUtf8(a));
            else
                expected << a;
        }
        QTemporaryDir out;
        const QString report = out.filePath(u"args.txt"_s);
        putFile(drives->native(u'C', u"TOOLS/REPORT.SH"_s), reportingScript(report), true);
        const QByteArray script0 = native(u"TOOLS/REPORT.SH"_s);

        ScriptedDialogs script;
        Window w(u"C:\\DATA"_s);
        w.setSlot(u'S', u"C:\\TOOLS\\REPORT.SH "_s + templ, u"Y"_s);
        w.select(u"a; touch PWNED $(id).txt"_s);
        auto ok = [](QObject* d) {
            static_cast<TOutAppForm*>(d)->Button1Click();
            return 1;
        };
        {
            RecordingLauncher launcher;
            script.expectModal(u"TOutAppForm"_s, ok);
            w.altKey(Qt::Key_S);
            QCOMPARE(launcher.started,
                     QList<QList<QByteArray>>{QList<QByteArray>{script0} + expected});
        }
        // The real launcher.
        script.expectModal(u"TOutAppForm"_s, ok);
        w.altKey(Qt::Key_S);
        QUORIX_VERIFY_SCRIPT(script);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(report).size() > 0, 30000);
        QFile f(report);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), expected.join('\n') + '\n');
        QVERIFY(QDir(drives->native(u'C', u"DATA"_s)).entryList({u"PWNED*"_s}).isEmpty());
        QVERIFY(QDir::current().entryList({u"PWNED*"_s}).isEmpty());
    }

    // E: the configured editor (a path with a space, stored in upper case) gets P as one
    // argument; a folder row gives the folder; without a configured editor the desktop's
    // text editor opens P; several rows are refused.
    void editor()
    {
        QTemporaryDir desk;
        EnvironmentScope env;
        isolateDesktop(env, desk.path());
        putFile(drives->native(u'C', u"my tools/ed"_s), "#!/bin/sh\n", true);
        ScriptedDialogs script;
        RecordingLauncher launcher;
        Window w(u"C:\\DATA"_s);
        w.form->EditApp = u"C:\\MY TOOLS\\ED"_s;
        w.select(u"A B.TXT"_s);
        QTest::keyClick(w.form->ListView1, Qt::Key_E);
        w.select(u"SUB"_s);
        w.form->Menu_outee->trigger();
        const QByteArray ed = native(u"my tools/ed"_s);
        QCOMPARE(launcher.started, (QList<QList<QByteArray>>{{ed, native(u"DATA/A B.TXT"_s)},
                                                             {ed, native(u"DATA/SUB"_s)}}));
        launcher.started.clear();
        // A stored editor that is gone, or none: the desktop's editor, else nothing.
        w.form->EditApp = u"C:\\GONE\\ED.EXE"_s;
        w.select(u"A B.TXT"_s);
        QTest::keyClick(w.form->ListView1, Qt::Key_E);
        QVERIFY(launcher.started.isEmpty());
        putFile(desk.filePath(u"bin/gedit"_s), "#!/bin/sh\n", true);
        w.form->EditApp.clear();
        QTest::keyClick(w.form->ListView1, Qt::Key_E);
        QCOMPARE(launcher.started,
                 (QList<QList<QByteArray>>{{QFile::encodeName(desk.filePath(u"bin/gedit"_s)),
                                            native(u"DATA/A B.TXT"_s)}}));
        // Several rows (through the menu: E on a selection led by ".." goes up instead).
        w.form->ListView1->selectAll();
        script.expectMessage(IDOK);
        w.form->Menu_outee->trigger();
        QCOMPARE(script.calls().size(), 1);
        QCOMPARE(script.lastCall().text, kSelectOne);
        QCOMPARE(launcher.started.size(), 1);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // The command settings dialog: rows loaded from the slots, fields following the
    // selection, the line kept as typed, browse, store into row and slot at once; Esc does
    // not close it.
    void commandSettingsDialog()
    {
        ScriptedDialogs script;
        Window w(u"C:\\DATA"_s);
        w.setSlot(u'A', u"C:\\TOOLS\\CONV.EXE $A"_s, u"N"_s, u"変換"_s);
        w.setSlot(u'B', u"C:\\X"_s, u"x"_s, u"手書き"_s);
        w.setSlot(u'D', u"C:\\X"_s, u"y"_s, u"手書き"_s);
        w.form->AltKeyPressed(Qt::Key_Alt); // the panel shown
        QString problem;
        script.expectModal(u"TAppopenForm"_s, [&](QObject* d) {
            auto* f = static_cast<TAppopenForm*>(d);
            f->CheckBox1->setChecked(true); // left over from an earlier opening
            f->show();
            auto check = [&](bool ok, const char* what) {
                if (!ok && problem.isEmpty())
                    problem = QString::fromUtf8(what);
            };
            check(!w.form->panelShown(), "panel flag cleared");
            check(f->windowTitle() == u"外部コマンド設定"_s, "caption");
            check(f->ListView1->topLevelItemCount() == 26, "26 rows");
            check(f->ListView1->headerItem()->text(3) == u"ｺﾏﾝﾄﾞｱﾌﾟﾘｹｰｼｮﾝ"_s, "header");
            check(f->ListView1->topLevelItem(25)->text(0) == u"Alt+Z"_s, "Alt+Z");
            check(f->selectedRow() == 0 && f->Label1->text() == u"Alt+A"_s, "row A selected");
            check(f->LabeledEdit1->text() == u"変換"_s, "name loaded");
            check(!f->CheckBox1->isChecked(), "flag N unticks");
            check(f->Button1->text() == u"変更\n追加"_s, "store caption");
            QTest::keyClick(f->ListView1, Qt::Key_Escape);
            check(f->isVisible(), "Esc in the table");
            // Down arrow: row B; its hand-written flag shows as it is and unticks.
            QTest::keyClick(f->ListView1, Qt::Key_Down);
            check(f->Label1->text() == u"Alt+B"_s && f->LabeledEdit2->text() == u"C:\\X"_s,
                  "row B loaded");
            check(f->ListView1->topLevelItem(1)->text(2) == u"x"_s && !f->CheckBox1->isChecked(),
                  "other flag");
            // Names and options keep their case here: shown and stored as typed. An empty
            // name stays empty.
            f->LabeledEdit1->clear();
            f->LabeledEdit2->clear();
            QTest::keyClicks(f->LabeledEdit2, u"c:\\usr\\tools\\conv -x $C"_s);
            check(f->LabeledEdit2->text() == u"c:\\usr\\tools\\conv -x $C"_s, "as typed");
            QTest::keyClick(f->LabeledEdit2, Qt::Key_Escape);
            check(f->isVisible(), "Esc in a field");
            f->Button1Click();
            const QTreeWidgetItem* b = f->ListView1->topLevelItem(1);
            check(b->text(0) == u"Alt+B"_s && b->text(1).isEmpty() && b->text(2) == u"N"_s &&
                      b->text(3) == u"c:\\usr\\tools\\conv -x $C"_s,
                  "row stored");
            // Browse: the chosen file goes into the field, the row stays selected; another
            // row without storing loses it.
            f->BitBtn1Click();
            check(f->LabeledEdit2->text() == u"C:\\usr\\tools\\conv"_s, "browsed");
            check(f->selectedRow() == 1, "row kept after browse");
            QTest::keyClick(f->ListView1, Qt::Key_Down);
            check(f->LabeledEdit2->text().isEmpty(), "browse lost");
            f->CheckBox1->setChecked(true);
            f->LabeledEdit1->setText(u"名前"_s);
            f->Button1Click();
            f->Button2Click();
            check(!f->isVisible(), "closed");
            return 2;
        });
        script.expectOpenFile(u"C:\\usr\\tools\\conv"_s);
        w.form->Menu_set->trigger();
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(script.calls()[1].text, u"ファイルを開く"_s);
        QCOMPARE(script.calls()[1].defaultText, u"C:\\"_s);
        const ExternalCommandSlot& b = w.form->ExternalCommand[1];
        QCOMPARE(b.DisplayName, QString());
        QCOMPARE(storedArgFlag(b), u"N"_s);
        QCOMPARE(b.CommandLine, u"c:\\usr\\tools\\conv -x $C"_s);
        const ExternalCommandSlot& c = w.form->ExternalCommand[2];
        QCOMPARE(c.DisplayName, u"名前"_s);
        QCOMPARE(storedArgFlag(c), u"Y"_s);
        QCOMPARE(c.CommandLine, QString());
        // A row not stored keeps its hand-written flag.
        QCOMPARE(storedArgFlag(w.form->ExternalCommand[3]), u"y"_s);
    }

    // A line typed into the settings dialog starts the program with its options in the
    // case they were typed; the program part of an upper-case line from an older settings
    // file still finds the program whatever its case (upperCaseProgramPath).
    void typedLineKeepsItsCase()
    {
        ScriptedDialogs script;
        RecordingLauncher launcher;
        Window w(u"C:\\DATA"_s);
        script.expectModal(u"TAppopenForm"_s, [](QObject* d) {
            auto* f = static_cast<TAppopenForm*>(d);
            f->show();
            QTest::keyClicks(f->LabeledEdit2, u"C:\\usr\\tools\\conv -o --New-Window $A"_s);
            f->CheckBox1->setChecked(true);
            f->Button1Click();
            f->Button2Click();
            return 2;
        });
        w.form->Menu_set->trigger();
        QCOMPARE(w.form->ExternalCommand[0].CommandLine,
                 u"C:\\usr\\tools\\conv -o --New-Window $A"_s);
        // The dialog shown outside exec() took the activation; the shortcuts need it back.
        w.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w.select(u"REPORT.CSV"_s);
        script.expectModal(u"TOutAppForm"_s, [](QObject* d) {
            static_cast<TOutAppForm*>(d)->Button1Click();
            return 1;
        });
        w.altKey(Qt::Key_A);
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(launcher.started,
                 (QList<QList<QByteArray>>{{native(u"usr/tools/conv"_s), "-o", "--New-Window",
                                            native(u"DATA/REPORT.CSV"_s)}}));
    }

    // The editor settings dialog: the field shows EditApp; "..." browses with the title;
    // "保存" stores without checking, "ｷｬﾝｾﾙ" keeps the old value; Esc does nothing.
    void editorSettingsDialog()
    {
        ScriptedDialogs script;
        Window w(u"C:\\DATA"_s);
        w.form->EditApp = u"C:\\OLD"_s;
        auto work = [](bool save) {
            return [save](QObject* d) {
                auto* f = static_cast<TSettingForm*>(d);
                f->show();
                if (f->LabeledEdit1->text() != u"C:\\OLD"_s || f->windowTitle() != u"設定画面"_s)
                    return -1;
                // Esc neither stores nor closes.
                f->LabeledEdit1->setText(u"C:\\TYPED"_s);
                QTest::keyClick(f->LabeledEdit1, Qt::Key_Escape);
                if (!f->isVisible())
                    return -4;
                f->Button1Click();
                if (f->LabeledEdit1->text() != u"C:\\usr\\tools\\conv"_s)
                    return -2;
                save ? f->Button5Click() : f->Button6Click();
                return f->isVisible() ? -3 : 1;
            };
        };
        script.expectModal(u"TSettingForm"_s, work(false));
        script.expectOpenFile(u"C:\\usr\\tools\\conv"_s);
        w.form->Menu_sete->trigger();
        QCOMPARE(w.form->EditApp, u"C:\\OLD"_s);
        QCOMPARE(script.calls()[1].text, u"ｱﾌﾟﾘｹｰｼｮﾝ設定"_s);
        script.expectModal(u"TSettingForm"_s, work(true));
        script.expectOpenFile(u"C:\\usr\\tools\\conv"_s);
        w.form->Menu_sete->trigger();
        QCOMPARE(w.form->EditApp, u"C:\\usr\\tools\\conv"_s);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Alt alone shows the panel with the current names, built once per press; a key
    // released in the list hides it; Alt in the path box shows it until then.
    void assignmentPanel()
    {
        ScriptedDialogs script;
        Window w(u"C:\\DATA"_s);
        w.form->EditApp = u"C:\\ED"_s;
        w.setSlot(u'A', u"C:\\X"_s, u"N"_s, u"一"_s);
        w.setSlot(u'Z', u"C:\\X"_s, u"N"_s, u"最後"_s);
        w.altDown();
        QVERIFY(w.form->GroupBox1->isVisible());
        QVERIFY(w.form->panelShown());
        QCOMPARE(w.form->GroupBox1->geometry(), QRect(10, 120, 415, 185));
        const QString left = w.form->Label4->text();
        QVERIFY(left.startsWith(u"ｴﾃﾞｨﾀｰ: C:\\ED\nALT+A : 一\nALT+B : \n"_s));
        QVERIFY(w.form->Label5->text().endsWith(u"ALT+Z : 最後\n"_s));
        // The texts reach the accessibility bus through the labels.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.form->Label4);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), left);
        // The key repeating while it is held does not rebuild it.
        w.setSlot(u'A', u"C:\\X"_s, u"N"_s, u"二"_s);
        w.form->AltKeyPressed(Qt::Key_Alt);
        QCOMPARE(w.form->Label4->text(), left);
        // Released alone, Alt puts the menu bar into keyboard mode (it still has its usual
        // effect there) and the menu bar takes the release.
        w.altUp();
        QCOMPARE(QApplication::focusWidget(), w.form->MainMenu1);
        QVERIFY(!w.form->GroupBox1->isVisible());
        QVERIFY(!w.form->panelShown());
        // The next press rebuilds it; in the path box it stays after the release.
        w.form->ComboBox1->setFocus();
        w.altDown();
        QVERIFY(w.form->Label4->text().contains(u"ALT+A : 二\n"_s));
        w.altUp();
        QVERIFY(w.form->GroupBox1->isVisible());
        // Launching a command hides it and keeps the flag (until a key goes up in the list).
        w.select(u"REPORT.CSV"_s);
        QTest::keyPress(w.form->windowHandle(), Qt::Key_Q, Qt::AltModifier);
        QVERIFY(!w.form->GroupBox1->isVisible());
        QVERIFY(w.form->panelShown());
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Alt+Home selects every row, from the list (which also takes Home for itself) and
    // from the path box.
    void altHomeSelectsAll()
    {
        ScriptedDialogs script;
        Window w(u"C:\\DATA"_s);
        const int rows = w.form->ListModel->rowCount();
        w.select(u"REPORT.CSV"_s);
        w.altKey(Qt::Key_Home);
        QTRY_COMPARE(w.selectedCount(), rows);
        w.select(u"REPORT.CSV"_s);
        w.form->ComboBox1->setFocus();
        w.altKey(Qt::Key_Home);
        QTRY_COMPARE(w.selectedCount(), rows);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Calculator, control panel, file browser, home page, mail and version.
    void shellUtilities()
    {
        QTemporaryDir desk;
        EnvironmentScope env;
        isolateDesktop(env, desk.path());
        ScriptedDialogs script;
        RecordingLauncher launcher;
        Window w(u"C:\\DATA"_s);
        // None installed: nothing starts, nothing is said.
        w.form->tlbcalculat->click();
        w.form->Menu_control->trigger();
        w.form->Menu_esplorer->trigger();
        QVERIFY(launcher.started.isEmpty());
        for (const char* p : {"bin/kcalc", "bin/systemsettings", "bin/dolphin"})
            putFile(desk.filePath(QString::fromLatin1(p)), "#!/bin/sh\n", true);
        w.form->tlbcalculat->click();
        w.form->Menu_control->trigger();
        w.form->Menu_esplorer->trigger();
        auto bin = [&](const char* name) {
            return QFile::encodeName(desk.filePath(u"bin/"_s + QString::fromLatin1(name)));
        };
        QCOMPARE(launcher.started, (QList<QList<QByteArray>>{{bin("kcalc")},
                                                             {bin("systemsettings")},
                                                             {bin("dolphin"), native(u"DATA"_s)}}));
        launcher.started.clear();
        // Home page: the documentation beside the program; mail: a new message.
        const QString readme = platform::programFolder() + u"/README.md"_s;
        putFile(readme, "# Quorix\n");
        w.form->Menu_hp->trigger();
        w.form->Menu_add->trigger();
        QFile::remove(readme);
        QCOMPARE(launcher.started.size(), 2);
        QCOMPARE(launcher.started[0].value(0), QByteArray("xdg-open"));
        QVERIFY(launcher.started[0].value(1).startsWith("file:///"));
        QVERIFY(launcher.started[0].value(1).endsWith("/README.md"));
        QCOMPARE(launcher.started[1], (QList<QByteArray>{"xdg-open", "mailto:"}));
        // Version.
        script.expectModal(u"AboutBox"_s, [](QObject* d) {
            auto* box = static_cast<AboutBox*>(d);
            return box->AppText->text() == u"Quorix Ver1.06"_s && !box->MakerText->text().isEmpty()
                       ? 1
                       : -1;
        });
        w.form->Menu_ver->trigger();
        QUORIX_VERIFY_SCRIPT(script);
    }
};

QUORIX_TEST(CommandFlowTest)
#include "tst_CommandFlow.moc"
