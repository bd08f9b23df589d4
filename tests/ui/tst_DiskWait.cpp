#include "platform/FileSystem.h"
#include "support/DriveSandbox.h"
#include "support/Gate.h"
#include "support/ScriptedDialogs.h"
#include "support/SlowFolder.h"
#include "support/TestMain.h"
#include "ui/DiskWait.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <future>
#include <vector>

using namespace quorix;
using namespace quorix::ui;
using namespace Qt::StringLiterals;

namespace {

using quorix::test::Gate;

// A window with a line edit and a button, and a 50 ms timer that counts its ticks.
struct Window
{
    QWidget widget;
    QLineEdit* edit = new QLineEdit(&widget);
    QPushButton* button = new QPushButton(u"OK"_s, &widget);
    int clicks = 0;
    int ticks = 0;
    QTimer ticker;

    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(edit);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        QObject::connect(&ticker, &QTimer::timeout, [this] { ++ticks; });
        ticker.start(50);
        widget.show();
        edit->setFocus();
    }
};

} // namespace

class DiskWaitTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QTRY_COMPARE_WITH_TIMEOUT(platform::unfinishedDiskTasks(), 0, 20000); }

    // The loop turns (the window's timer fires, it repaints) while the input is eaten;
    // the result comes back in order when the worker ends.
    void loopTurnsAndInputIsEaten()
    {
        Window window;
        QVERIFY(QTest::qWaitForWindowActive(&window.widget));
        Gate gate;
        test::whenReady(
            &window.widget, [&] { return window.ticks >= 3; },
            [&] {
                // As the window system delivers them: to the window first.
                QTest::keyClick(window.widget.windowHandle(), Qt::Key_A);
                QTest::mouseClick(window.widget.windowHandle(), Qt::LeftButton, {},
                                  window.button->geometry().center());
                const int before = window.ticks;
                test::whenReady(
                    &window.widget, [&, before] { return window.ticks >= before + 3; },
                    [&] { gate.open(); });
            });
        const auto result = waitForDisk(u"D:\\A"_s, [opened = gate.opened()] {
            opened.wait();
            return 7;
        });
        QVERIFY(result);
        QCOMPARE(*result, 7);
        QVERIFY(window.ticks >= 6);
        QCOMPARE(window.edit->text(), QString());
        QCOMPARE(window.clicks, 0);
        // Input works again afterwards.
        QTest::keyClick(window.widget.windowHandle(), Qt::Key_X);
        QCOMPARE(window.edit->text(), u"x"_s);
        QTest::mouseClick(window.widget.windowHandle(), Qt::LeftButton, {},
                          window.button->geometry().center());
        QCOMPARE(window.clicks, 1);
    }

    // Esc gives the wait up at once; the worker ends later and its result is dropped.
    void escapeGivesUp()
    {
        Window window;
        Gate gate;
        auto finished = std::make_shared<std::atomic<bool>>(false);
        test::whenReady(
            &window.widget, [&] { return window.ticks >= 2; },
            [&] { QTest::keyClick(window.widget.windowHandle(), Qt::Key_Escape); });
        const auto result =
            waitForDisk(u"D:\\A"_s, [opened = gate.opened(), finished](platform::DiskTask&) {
                opened.wait();
                *finished = true;
                return QStringList{u"late"_s};
            });
        QCOMPARE(result.end, DiskWaitEnd::Cancelled);
        QVERIFY(!result.value);
        QVERIFY(!*finished);
        QCOMPARE(platform::unfinishedDiskTasks(), 1);
        gate.open();
        QTRY_VERIFY(*finished);
    }

    // After the busy delay: the busy cursor, and the worker's count at least 4 times a
    // second (counted against the window's own 50 ms timer, not the clock).
    void progressAndBusyCursor()
    {
        Window window;
        Gate gate;
        std::vector<qint64> counts;
        bool cursorShown = true;
        int ticksAtFirst = -1;
        const auto result = waitForDisk(
            u"D:\\A"_s,
            [opened = gate.opened()](platform::DiskTask& task) {
                task.addProgress(12345);
                opened.wait();
            },
            [&](qint64 count) {
                counts.push_back(count);
                cursorShown = cursorShown && QGuiApplication::overrideCursor() &&
                              QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
                if (ticksAtFirst < 0)
                    ticksAtFirst = window.ticks;
                else if (window.ticks - ticksAtFirst >= 20)
                    gate.open(); // one second of the window's timer
            });
        QVERIFY(result);
        QVERIFY(cursorShown);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(counts.size() >= 5);
        QCOMPARE(counts.back(), 12345);
        // The first call comes after the busy delay, not at once.
        QVERIFY(ticksAtFirst >= 3);
    }

    // A close box during a wait gives it up; the window closes once the waiting code has
    // returned.
    void closeBoxGivesUpThenCloses()
    {
        Window window;
        QVERIFY(QTest::qWaitForWindowExposed(&window.widget));
        Gate gate;
        test::whenReady(
            &window.widget, [&] { return window.ticks >= 2; }, [&] { window.widget.close(); });
        const auto result = waitForDisk(u"D:\\A"_s, [opened = gate.opened()] { opened.wait(); });
        QCOMPARE(result.end, DiskWaitEnd::Closed);
        QVERIFY(window.widget.isVisible());
        QTRY_VERIFY(!window.widget.isVisible());
    }

    // Past the bound of hung calls a request is refused at once with a message naming its
    // drive.
    void refusedPastTheBound()
    {
        test::ScriptedDialogs dialogs;
        dialogs.expectMessage();
        Gate gate;
        std::vector<std::shared_ptr<platform::DiskTask>> hung;
        for (int i = 0; i < platform::kMaxUnfinishedDiskTasks; ++i)
            hung.push_back(platform::startDiskTask(
                [opened = gate.opened()](platform::DiskTask&) { opened.wait(); }));
        bool ran = false;
        const auto result = waitForDisk(u"D:\\SHARE"_s, [&ran] { ran = true; });
        QCOMPARE(result.end, DiskWaitEnd::Refused);
        QVERIFY(!ran);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.lastCall().text, platform::tooManyDiskTasksText(u"D:"_s));
        QVERIFY(dialogs.problems().isEmpty());
    }

    // A share that hangs: the window's loop keeps turning, Esc gives the read up, the read
    // ends once the share answers, and the next one gets its answer.
    void hungShareGivenUp()
    {
        test::SlowFolder slow;
        QUORIX_REQUIRE_SLOW_FOLDER(slow);
        QVERIFY(test::writeFile(slow.backing() + "/a.txt", "x"));
        const test::DriveSandbox drives({u"C"_s, u"D=remote:"_s + slow.mountPoint()});
        slow.block(test::SlowFolder::List);
        Window window;
        int ticksWhenHeld = -1;
        test::whenReady(
            &window.widget, [&] { return slow.entered(test::SlowFolder::List); },
            [&] {
                ticksWhenHeld = window.ticks;
                test::whenReady(
                    &window.widget, [&] { return window.ticks >= ticksWhenHeld + 4; },
                    [&] { QTest::keyClick(window.widget.windowHandle(), Qt::Key_Escape); });
            });
        const auto list = [] { return platform::enumerate(u"D:\\*.*"_s); };
        const auto given = waitForDisk(u"D:"_s, list);
        QCOMPARE(given.end, DiskWaitEnd::Cancelled);
        QVERIFY(ticksWhenHeld >= 0);
        QCOMPARE(platform::unfinishedDiskTasks(), 1);

        slow.release(test::SlowFolder::List);
        QTRY_COMPARE(platform::unfinishedDiskTasks(), 0);
        const auto answered = waitForDisk(u"D:"_s, list);
        QVERIFY(answered);
        QCOMPARE(answered->code, int(platform::EnumOk));
        QCOMPARE(answered->entries.size(), size_t(1));
        QCOMPARE(answered->entries.front().name, u"a.txt"_s);
    }

    // A wait inside a wait: Esc gives up the inner one only; the outer one still ends with
    // its result, and the work's exception comes back on the window's thread.
    void nestedWaits()
    {
        Window window;
        Gate outerGate, innerGate;
        DiskWaitEnd innerEnd = DiskWaitEnd::Done;
        test::whenReady(
            &window.widget, [&] { return window.ticks >= 2; },
            [&] {
                test::whenReady(
                    &window.widget, [&] { return diskWaitActive() && window.ticks >= 4; },
                    [&] { QTest::keyClick(window.widget.windowHandle(), Qt::Key_Escape); });
                innerEnd =
                    waitForDisk(u"E:"_s, [opened = innerGate.opened()] { opened.wait(); }).end;
                outerGate.open();
            });
        const auto result = waitForDisk(u"D:"_s, [opened = outerGate.opened()] {
            opened.wait();
            return 1;
        });
        QCOMPARE(innerEnd, DiskWaitEnd::Cancelled);
        QVERIFY(result);
        QVERIFY(!diskWaitActive());

        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 waitForDisk(u"D:"_s, [] { throw std::runtime_error("gone"); }));
    }
};

QUORIX_TEST(DiskWaitTest)
#include "tst_DiskWait.moc"
