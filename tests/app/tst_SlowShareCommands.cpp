// The commands that ask the disk from the window, on a share that does not answer: the
// window's loop keeps turning while the call is held, and Esc gives the command up with the
// window as it was and no message.

#include "support/DriveSandbox.h"
#include "support/FileHelpers.h"
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/SlowFolder.h"
#include "support/TestMain.h"

#include "../navigation/RecordingLauncher.h"
#include "app/ui/AppWindows.h"
#include "app/ui/TForm1.h"
#include "fileinfo/ui/TFileInfoForm.h"
#include "fileops/ui/TPlusCopyForm.h"
#include "fileops/ui/TRNameForm.h"
#include "listing/FileListModel.h"
#include "platform/DiskTask.h"
#include "platform/fileops/FileOperation.h"
#include "platform/fileops/TestHooks.h"
#include "settings/ui/HistoryCombo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

constexpr SlowFolder::Call kCalls[] = {SlowFolder::List, SlowFolder::Lookup, SlowFolder::Read,
                                       SlowFolder::Write, SlowFolder::Statfs};

// A set of kinds of calls, one bit per SlowFolder::Call.
int callBit(SlowFolder::Call call)
{
    return 1 << int(call);
}
constexpr int kEveryCall = 0x1f;

// While it lives, a 50 ms timer counts its ticks; once a call of the share is held, and the
// timer has fired four more times, Esc is pressed on window. Both timers fire inside the
// command's own wait, so they prove that its loop turns.
class EscWhenHeld : public QObject
{
public:
    EscWhenHeld(const SlowFolder& slow, QWindow* window, int calls)
        : m_slow(slow), m_window(window), m_calls(calls)
    {
        connect(&m_ticker, &QTimer::timeout, this, [this] { ++ticks; });
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_ticker.start(50);
        m_poll.start(20);
    }

    int ticks = 0;
    int ticksWhenHeld = -1; // when a call was first seen held; -1: never
    bool escSent = false;

private:
    void poll()
    {
        if (escSent)
            return;
        if (ticksWhenHeld < 0) {
            for (SlowFolder::Call call : kCalls) {
                if ((m_calls & callBit(call)) && m_slow.entered(call))
                    ticksWhenHeld = ticks;
            }
            return;
        }
        if (ticks >= ticksWhenHeld + 4 && m_window) {
            escSent = true;
            QTest::keyClick(m_window.data(), Qt::Key_Escape);
        }
    }

    const SlowFolder& m_slow;
    QPointer<QWindow> m_window;
    int m_calls;
    QTimer m_ticker;
    QTimer m_poll;
};

// Lets the share go after a long time, so that a call made on the window's own thread
// makes the test fail instead of hanging it.
class Watchdog
{
public:
    explicit Watchdog(const SlowFolder& slow)
        : m_thread([this, &slow] {
              std::unique_lock lock(m_mutex);
              if (!m_stop.wait_for(lock, std::chrono::seconds(60), [this] { return m_done; }))
                  slow.releaseAll();
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_stop.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_done = false;
    std::thread m_thread;
};

// What the main window shows.
struct Shown
{
    QString folder, pathBox, mask, title;
    QStringList rows, selected;
    bool viewer = false;
};

Shown shownBy(const TForm1& form)
{
    Shown s;
    s.folder = form.CurrentDir;
    s.pathBox = form.ComboBox1->currentText();
    s.mask = form.ComboBox2->currentText();
    s.title = form.windowTitle();
    for (const ListRow& r : form.ListModel->rows())
        s.rows << r.caption;
    for (const QModelIndex& i : form.ListView1->selectionModel()->selectedRows())
        s.selected << form.ListModel->row(i.row()).caption;
    s.viewer = form.ViewerMode();
    return s;
}

void compareShown(const Shown& now, const Shown& before)
{
    QCOMPARE(now.folder, before.folder);
    QCOMPARE(now.pathBox, before.pathBox);
    QCOMPARE(now.mask, before.mask);
    QCOMPARE(now.title, before.title);
    QCOMPARE(now.rows, before.rows);
    QCOMPARE(now.selected, before.selected);
    QCOMPARE(now.viewer, before.viewer);
}

enum class Command {
    PathBoxEnter,
    PathBoxLookup,
    PathBoxMakeFolder,
    OpenRow,
    EnterFolderKey,
    FileInformation,
    ViewerCheck,
    ViewerRead,
    NewFolder,
    RenameCommand,
    ExternalCommand,
};

} // namespace

Q_DECLARE_METATYPE(Command)

class SlowShareCommandsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SlowFolder> slow;
    std::unique_ptr<DriveSandbox> drives;
    std::unique_ptr<MainWindow> window;
    TForm1* form = nullptr;

    // The main window on folder, listed while the share still answers.
    void open(const QString& folder)
    {
        window = std::make_unique<MainWindow>(folder);
        form = window->form.get();
    }
    void select(const QString& caption) { window->select(caption); }
    void typeIntoPathBox(const QString& text) { typeInto(form->ComboBox1, text); }
    void holdShare(int calls = kEveryCall)
    {
        for (SlowFolder::Call call : kCalls) {
            if (calls & callBit(call))
                slow->block(call);
        }
    }
    // Lets the share answer and waits until the calls given up have ended.
    void releaseShare()
    {
        slow->releaseAll();
        QTRY_COMPARE_WITH_TIMEOUT(platform::unfinishedDiskTasks(), 0, 30000);
    }
    // Clicks a dialog's button with every call on the share held, and presses Esc in the
    // dialog once a call is seen held.
    struct GivenUp
    {
        int ticksWhenHeld = -1;
        bool escSent = false;
    };
    GivenUp clickGivenUp(QAbstractButton* button, QWindow* window)
    {
        holdShare();
        const Watchdog watchdog(*slow);
        EscWhenHeld esc(*slow, window, kEveryCall);
        button->click();
        return {esc.ticksWhenHeld, esc.escSent};
    }

private slots:
    void init()
    {
        slow = std::make_unique<SlowFolder>();
        QUORIX_REQUIRE_SLOW_FOLDER(*slow);
        QVERIFY(makeDir(slow->backing() + "/SUB"));
        QVERIFY(makeDir(slow->backing() + "/SUB/INNER"));
        QVERIFY(makeDir(slow->backing() + "/lower"));
        QVERIFY(writeFile(slow->backing() + "/a.txt", "text on the share"));
        QVERIFY(writeFile(slow->backing() + "/tool.sh", "#!/bin/sh\n"));
        drives = std::make_unique<DriveSandbox>(
            QStringList{u"C"_s, u"D=remote:"_s + slow->mountPoint()});
        drives->write(u'C', u"local.txt"_s, "local");
    }
    void cleanup()
    {
        form = nullptr;
        window.reset();
        if (slow)
            slow->releaseAll();
        QTRY_COMPARE_WITH_TIMEOUT(platform::unfinishedDiskTasks(), 0, 30000);
        drives.reset();
        slow.reset();
    }

    // Each command that asks the share from the window, with every call of the share held.
    void escapeGivesTheCommandUp_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("held"); // the kinds of calls of the share held
        const int list = callBit(SlowFolder::List);
        const int write = callBit(SlowFolder::Write);
        const int read = callBit(SlowFolder::Read);
        QTest::newRow("path box: Enter on a folder") << Command::PathBoxEnter << kEveryCall;
        // The folder is named in lower case; the box types upper case.
        QTest::newRow("path box: case-insensitive lookup") << Command::PathBoxLookup << list;
        QTest::newRow("path box: making the folder asked for")
            << Command::PathBoxMakeFolder << write;
        QTest::newRow("Enter on a folder row") << Command::OpenRow << kEveryCall;
        QTest::newRow("right arrow on a folder row") << Command::EnterFolderKey << kEveryCall;
        QTest::newRow("file information") << Command::FileInformation << kEveryCall;
        QTest::newRow("viewer: folder check") << Command::ViewerCheck << kEveryCall;
        QTest::newRow("viewer: the file's read") << Command::ViewerRead << read;
        QTest::newRow("new folder") << Command::NewFolder << kEveryCall;
        QTest::newRow("rename command") << Command::RenameCommand << kEveryCall;
        QTest::newRow("external command: program lookup") << Command::ExternalCommand << kEveryCall;
    }
    void escapeGivesTheCommandUp()
    {
        QFETCH(Command, command);
        QFETCH(int, held);
        open(u"D:"_s);
        select(u"a.txt"_s);
        RecordingLauncher launcher;
        ScriptedDialogs script;
        switch (command) {
        case Command::PathBoxEnter:
            typeIntoPathBox(u"D:\\SUB\\INNER"_s);
            break;
        case Command::PathBoxLookup:
            typeIntoPathBox(u"D:\\LOWER"_s);
            break;
        case Command::PathBoxMakeFolder:
            typeIntoPathBox(u"D:\\NEW"_s);
            script.expectWarning(IDYES);
            break;
        case Command::OpenRow:
        case Command::EnterFolderKey:
            select(u"SUB"_s);
            break;
        case Command::RenameCommand:
            script.expectModal(u"TRNameForm"_s, [](QObject* dialog) {
                auto* f = qobject_cast<TRNameForm*>(dialog);
                f->NewName = u"b.txt"_s;
                return int(IDOK);
            });
            break;
        case Command::ExternalCommand:
            form->ExternalCommand[0] = {u"D:\\tool.sh"_s, false, u"tool"_s, {}};
            break;
        default:
            break;
        }
        const Shown before = shownBy(*form);
        holdShare(held);
        const Watchdog watchdog(*slow);
        EscWhenHeld esc(*slow, form->windowHandle(), held);

        switch (command) {
        case Command::PathBoxEnter:
        case Command::PathBoxLookup:
        case Command::PathBoxMakeFolder:
            QTest::keyClick(form->ComboBox1->lineEdit(), Qt::Key_Return);
            break;
        case Command::OpenRow:
            QTest::keyClick(form->ListView1, Qt::Key_Return);
            break;
        case Command::EnterFolderKey:
            QTest::keyClick(form->ListView1, Qt::Key_Right);
            break;
        case Command::FileInformation:
            QTest::keyClick(form->ListView1, Qt::Key_I);
            break;
        case Command::ViewerCheck:
        case Command::ViewerRead:
            QTest::keyClick(form->ListView1, Qt::Key_V);
            break;
        case Command::NewFolder:
            form->tlbtnNewFdClick();
            break;
        case Command::RenameCommand:
            QTest::keyClick(form->ListView1, Qt::Key_R);
            break;
        case Command::ExternalCommand:
            form->LaunchExternalCommand(u'A');
            break;
        }
        QVERIFY2(esc.ticksWhenHeld >= 0, "no call of the share was held");
        QVERIFY(esc.escSent);
        QVERIFY(esc.ticks >= esc.ticksWhenHeld + 4);
        compareShown(shownBy(*form), before);
        if (QTest::currentTestFailed())
            return;
        QUORIX_VERIFY_SCRIPT(script);
        QVERIFY(!form->EditingName);

        // The share answers later: what was given up stays given up.
        releaseShare();
        compareShown(shownBy(*form), before);
        QVERIFY(launcher.started.isEmpty());
        if (command == Command::NewFolder)
            QVERIFY(!entries(slow->backing()).contains(u"新規ﾌｫﾙﾀﾞ"_s.toUtf8())); // not made later
    }

    // The drive menu opens at once while the share holds every call (its items come from
    // the drive table, not from the volumes), and the window goes on meanwhile. Picking the
    // share then reads it like any listing.
    void driveMenuOpensWhileTheShareHangs()
    {
        open(u"C:"_s);
        const Shown before = shownBy(*form);
        ScriptedDialogs script;
        holdShare();
        const Watchdog watchdog(*slow);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(50);

        QTest::keyClick(form->ListView1, Qt::Key_L);
        QVERIFY(form->PopupMenu1->isVisible());
        QStringList items;
        for (const QAction* a : form->PopupMenu1->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{u"&C: (固定ﾃﾞｨｽｸ)"_s, u"&D: (ﾈｯﾄﾜｰｸ)"_s}));
        const int ticksOpen = ticks;
        QTRY_VERIFY(ticks >= ticksOpen + 4);
        QVERIFY(form->PopupMenu1->isVisible());
        QTest::keyClick(form->PopupMenu1, Qt::Key_Escape);
        QTRY_VERIFY(!form->PopupMenu1->isVisible());
        compareShown(shownBy(*form), before);
        QUORIX_VERIFY_SCRIPT(script);
        for (SlowFolder::Call call : kCalls)
            QVERIFY(!slow->entered(call));

        // Picking the share reads it; Esc gives that up.
        QTest::keyClick(form->ListView1, Qt::Key_L);
        QVERIFY(form->PopupMenu1->isVisible());
        QAction* share = form->PopupMenu1->actions().at(1);
        form->PopupMenu1->hide();
        EscWhenHeld esc(*slow, form->windowHandle(), kEveryCall);
        share->trigger();
        QVERIFY2(esc.ticksWhenHeld >= 0, "the share was not read");
        QVERIFY(esc.escSent);
        compareShown(shownBy(*form), before);
        QUORIX_VERIFY_SCRIPT(script);
    }

    // The copy dialog's check of its destination on the share: OK waits, Esc gives it up
    // and the dialog stays as it was, with no question and no copy.
    void copyDialogFolderCheck()
    {
        open(u"C:"_s);
        select(u"local.txt"_s);
        const Shown before = shownBy(*form);
        ScriptedDialogs script;
        QStringList historyBefore, historyAfter;
        QString textAfter;
        bool okEnabledAfter = false, openAfter = false;
        int ticksWhenHeld = -1;
        bool escSent = false;
        script.expectModal(u"TPlusCopyForm"_s, [&](QObject* dialog) {
            auto* f = qobject_cast<TPlusCopyForm*>(dialog);
            f->setResult(0);
            f->show();
            f->ComboBox1->setFocus();
            f->ComboBox1->lineEdit()->selectAll();
            QTest::keyClicks(f->ComboBox1->lineEdit(), u"D:\\SUB"_s);
            historyBefore = settings::historyEntries(f->ComboBox1);
            const GivenUp given = clickGivenUp(f->Button1, f->windowHandle());
            ticksWhenHeld = given.ticksWhenHeld;
            escSent = given.escSent;
            textAfter = f->ComboBox1->currentText();
            historyAfter = settings::historyEntries(f->ComboBox1);
            okEnabledAfter = f->Button1->isEnabled();
            openAfter = f->isVisible();
            f->Button2->click();
            return int(IDCANCEL);
        });
        QTest::keyClick(form->ListView1, Qt::Key_C);
        QVERIFY2(ticksWhenHeld >= 0, "the destination was not looked up on the share");
        QVERIFY(escSent);
        QVERIFY(openAfter);
        QCOMPARE(textAfter, u"D:\\SUB"_s);
        QCOMPARE(historyAfter, historyBefore);
        QVERIFY(okEnabledAfter);
        QUORIX_VERIFY_SCRIPT(script); // no question, no progress, no message
        compareShown(shownBy(*form), before);
        releaseShare();
        QVERIFY(!QFile::exists(QString::fromLocal8Bit(slow->backing() + "/SUB/local.txt")));
    }

    // 更新 of the file information writes on a worker; Esc gives the write up and the
    // dialog stays open as it was, with no message and the list as it was.
    void fileInformationWriteGivenUp()
    {
        open(u"D:"_s);
        select(u"a.txt"_s);
        const Shown before = shownBy(*form);
        ScriptedDialogs script;
        bool openAfter = false, tickedAfter = false, updateEnabledAfter = false;
        int ticksWhenHeld = -1;
        bool escSent = false;
        script.expectModal(u"TFileInfoForm"_s, [&](QObject* dialog) {
            auto* f = qobject_cast<TFileInfoForm*>(dialog);
            f->setResult(0);
            f->show();
            f->CheckBox1->click(); // read-only
            const GivenUp given = clickGivenUp(f->Button1, f->windowHandle());
            ticksWhenHeld = given.ticksWhenHeld;
            escSent = given.escSent;
            openAfter = f->isVisible();
            tickedAfter = f->CheckBox1->isChecked();
            updateEnabledAfter = f->Button1->isEnabled();
            f->Button2->click();
            return int(IDCANCEL);
        });
        QTest::keyClick(form->ListView1, Qt::Key_I);
        QVERIFY2(ticksWhenHeld >= 0, "the entry was not written on the share");
        QVERIFY(escSent);
        QVERIFY(openAfter);
        QVERIFY(tickedAfter);
        QVERIFY(updateEnabledAfter);
        QUORIX_VERIFY_SCRIPT(script); // no message
        compareShown(shownBy(*form), before);
        releaseShare();
    }

    // A copy from the share whose reads hang after the first file: the progress window
    // opens, its cancel ends the copy at once (not when the share answers), with no message
    // and no refresh; the hung work finds the request cancelled later and leaves no partial
    // copy.
    void copyFromAShareThatHangsPartWay()
    {
        QVERIFY(writeFile(slow->backing() + "/b.txt", QByteArray(100000, 'b')));
        QVERIFY(writeFile(slow->backing() + "/c.txt", "c"));
        drives->mkdir(u'C', u"OUT"_s);
        open(u"D:"_s);
        select(u"a.txt"_s);
        for (int row = 0; row < form->ListModel->rowCount(); ++row) {
            const QString& caption = form->ListModel->row(row).caption;
            if (caption == u"b.txt" || caption == u"c.txt")
                form->ListView1->selectionModel()->select(form->ListModel->index(row, 0),
                                                          QItemSelectionModel::Select |
                                                              QItemSelectionModel::Rows);
        }
        const Shown before = shownBy(*form);

        platform::fileops::TestHooks hooks;
        hooks.progressDelayMs = 50;
        const SlowFolder* share = slow.get();
        hooks.fault = [share](platform::fileops::FaultPoint point, const QByteArray& name,
                              const std::atomic<bool>&) {
            if (point == platform::fileops::FaultPoint::Publish && name.endsWith("a.txt"))
                share->block(SlowFolder::Read);
            return 0;
        };
        platform::fileops::setTestHooks(&hooks);
        const Watchdog watchdog(*slow);
        ScriptedDialogs script;
        script.setCancelProgress(true);
        script.expectModal(u"TPlusCopyForm"_s, [&](QObject* dialog) {
            auto* f = qobject_cast<TPlusCopyForm*>(dialog);
            f->setResult(0);
            f->show();
            f->ComboBox1->setEditText(u"C:\\OUT"_s);
            f->Button1->click();
            if (f->isVisible())
                f->Button2->click();
            return f->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
        });
        QTest::keyClick(form->ListView1, Qt::Key_C);
        // Still held by the share: the copy ended without waiting for it.
        QVERIFY(slow->entered(SlowFolder::Read));
        QCOMPARE(platform::unfinishedFileOperations(), 1);
        QCOMPARE(script.progressCaptions().size(), 1);
        QUORIX_VERIFY_SCRIPT(script); // no "done" message, no question
        compareShown(shownBy(*form), before);

        slow->releaseAll();
        QTRY_COMPARE_WITH_TIMEOUT(platform::unfinishedFileOperations(), 0, 30000);
        platform::fileops::setTestHooks(nullptr);
        QCOMPARE(entries(drives->bytes(u'C', "OUT")), QList<QByteArray>{"a.txt"});
    }
};

QUORIX_TEST(SlowShareCommandsTest)
#include "tst_SlowShareCommands.moc"
