#include "platform/DiskTask.h"
#include "support/Gate.h"
#include "support/TestMain.h"

#include <QEvent>
#include <QTest>

#include <future>
#include <stdexcept>
#include <vector>

using namespace quorix::platform;
using namespace Qt::StringLiterals;

namespace {

using quorix::test::Gate;

class EventCounter : public QObject
{
public:
    int finishedEvents = 0;
    bool event(QEvent* e) override
    {
        if (e->type() == DiskTask::finishedEventType()) {
            ++finishedEvents;
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

class DiskTaskTest : public QObject
{
    Q_OBJECT

private slots:
    void resultProgressAndErrorReachTheWaiter()
    {
        auto slot = std::make_shared<int>(0);
        auto task = startDiskTask([slot](DiskTask& t) {
            t.addProgress(5);
            t.addProgress(7);
            *slot = 42;
        });
        QVERIFY(task);
        QTRY_VERIFY(task->finished());
        QCOMPARE(*slot, 42);
        QCOMPARE(task->progress(), 12);
        QVERIFY(!task->error());

        auto failing = startDiskTask([](DiskTask&) { throw std::runtime_error("gone"); });
        QTRY_VERIFY(failing->finished());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, std::rethrow_exception(failing->error()));
    }

    // A second call is never queued behind a hung one; past the bound a call is refused at
    // once, and once the hung ones end calls start again.
    void hungCallsAreBounded()
    {
        QTRY_COMPARE(unfinishedDiskTasks(), 0);
        Gate gate;
        std::vector<std::shared_ptr<DiskTask>> hung;
        for (int i = 0; i < kMaxUnfinishedDiskTasks - 1; ++i)
            hung.push_back(startDiskTask(gate.work()));
        // Not queued: a quick call next to seven hung ones ends.
        auto quick = startDiskTask([](DiskTask&) {});
        QVERIFY(quick);
        QTRY_VERIFY(quick->finished());
        hung.push_back(startDiskTask(gate.work()));
        for (const auto& task : hung)
            QVERIFY(task && !task->finished());
        QCOMPARE(unfinishedDiskTasks(), kMaxUnfinishedDiskTasks);

        bool ran = false;
        QVERIFY(!startDiskTask([&ran](DiskTask&) { ran = true; }));
        QVERIFY(tooManyDiskTasksText(u"D:"_s).contains(u"ドライブ D: が応答しません"_s));

        gate.open();
        QTRY_COMPARE(unfinishedDiskTasks(), 0);
        auto again = startDiskTask([](DiskTask&) {});
        QVERIFY(again);
        QTRY_VERIFY(again->finished());
        QVERIFY(!ran);
    }

    // A given-up call finishes on its thread when it may; the work can see that it was
    // given up, and the last owner frees the task.
    void abandonedCallFinishesLater()
    {
        Gate gate;
        std::weak_ptr<DiskTask> left;
        auto sawAbandoned = std::make_shared<std::atomic<bool>>(false);
        {
            auto task = startDiskTask([work = gate.work(), sawAbandoned](DiskTask& t) {
                work(t);
                *sawAbandoned = t.abandoned();
            });
            left = task;
            task->abandon();
        }
        QVERIFY(!left.expired()); // the worker still holds it
        gate.open();
        QTRY_VERIFY(left.expired());
        QVERIFY(*sawAbandoned);
    }

    void wakerIsToldOnce()
    {
        Gate gate;
        EventCounter waker;
        auto task = startDiskTask(gate.work());
        task->setWaker(&waker);
        gate.open();
        QTRY_COMPARE(waker.finishedEvents, 1);
        task->setWaker(nullptr);

        // Set after the end: told at once.
        EventCounter late;
        task->setWaker(&late);
        QTRY_COMPARE(late.finishedEvents, 1);
        task->setWaker(nullptr);
    }
};

QUORIX_CORE_TEST(DiskTaskTest)
#include "tst_DiskTask.moc"
