/*
 * Runs the FUSE helper that mounts a slow view of a backing folder, and steers it through files in
 * a control folder. The constructor checks for /dev/fuse and for the helper path in QUORIX_SLOWFS.
 * It then makes the backing, mount and control folders, starts the helper, and polls
 * /proc/self/mounts until the mount appears. Any failure leaves the reason in m_whyNot, with
 * isMounted() false. block() and release() create and remove a control file named after the call
 * kind, and setSleep() writes sleep-ms. enteredCount() counts lines of the helper's entered file.
 * unmount() releases everything before unmounting, so held calls can finish and the helper can
 * exit.
 */
#include "support/SlowFolder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace quorix::test {

namespace {

const char* controlName(SlowFolder::Call call)
{
    switch (call) {
    case SlowFolder::List:
        return "list";
    case SlowFolder::Lookup:
        return "lookup";
    case SlowFolder::Read:
        return "read";
    case SlowFolder::Statfs:
        return "statfs";
    case SlowFolder::Write:
        return "write";
    }
    return "";
}

// releaseAll() walks this list, so it must hold every Call value.
constexpr SlowFolder::Call kAllCalls[] = {SlowFolder::List, SlowFolder::Lookup, SlowFolder::Read,
                                          SlowFolder::Statfs, SlowFolder::Write};

// Whether the mount table lists a FUSE file system on this folder.
bool mounted(const QByteArray& mountPoint)
{
    QFile table(QStringLiteral("/proc/self/mounts"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    // Each line has the fields device, mount point and type. A FUSE mount has a type of "fuse" or
    // one beginning "fuse.".
    const QList<QByteArray> lines = table.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 2 && fields[1] == mountPoint && fields[2].startsWith("fuse"))
            return true;
    }
    return false;
}

} // namespace

void whenReady(QObject* owner, std::function<bool()> condition, std::function<void()> step)
{
    // The timer is a child of owner, so destroying owner also ends a check that never held.
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout,
                     [timer, condition = std::move(condition), step = std::move(step)] {
                         // The timer is stopped and queued for deletion before step runs. Without
                         // that, a step that turns the event loop itself could fire the timer
                         // again and run twice.
                         if (!condition())
                             return;
                         timer->stop();
                         timer->deleteLater();
                         step();
                     });
    timer->start(20);
}

bool SlowFolder::required()
{
    // Both CI=true and /dev/fuse must hold. A missing helper is then a failure rather than a skip.
    return qEnvironmentVariable("CI") == u"true" && QFile::exists(QStringLiteral("/dev/fuse"));
}

SlowFolder::SlowFolder()
{
    const QString helper = qEnvironmentVariable("QUORIX_SLOWFS");
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
        m_whyNot = QStringLiteral("/dev/fuse is missing");
        return;
    }
    if (helper.isEmpty() || !QFile::exists(helper)) {
        m_whyNot = QStringLiteral("the quorix-slowfs helper was not built (libfuse3-dev)");
        return;
    }
    if (!makeDir(backing()) || !makeDir(m_dir / "mount") || !makeDir(m_dir / "control")) {
        m_whyNot = QStringLiteral("its folders could not be made");
        return;
    }
    m_helper = std::make_unique<QProcess>();
    // The helper's error output goes straight to the test's output.
    m_helper->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_helper->start(helper, {QString::fromLocal8Bit(backing()), mountPoint(),
                             QString::fromLocal8Bit(m_dir / "control")});
    // Started only means the process runs, not that the mount is up, hence the poll below.
    if (!m_helper->waitForStarted(10000)) {
        m_whyNot = u"quorix-slowfs did not start: " + m_helper->errorString();
        m_helper.reset();
        return;
    }
    const QDeadlineTimer deadline(10000);
    // The poll sleeps the thread in 20 ms steps for at most 10 s. It stops early if the helper
    // exits.
    while (!mounted(m_dir / "mount")) {
        if (m_helper->state() == QProcess::NotRunning || deadline.hasExpired()) {
            m_whyNot = QStringLiteral("quorix-slowfs could not mount (fusermount3, permissions)");
            // Here m_mounted is still false, so unmount() skips fusermount3 and only waits for or
            // kills the helper.
            unmount();
            return;
        }
        QThread::msleep(20);
    }
    m_mounted = true;
}

SlowFolder::~SlowFolder()
{
    unmount();
}

void SlowFolder::unmount()
{
    if (!m_helper)
        return;
    // Blocks and sleeps are lifted first, so calls held inside the helper can return before the
    // unmount.
    releaseAll();
    setSleep(0);
    if (m_mounted) {
        // Lazy: a call still under way in a worker of the program ends with the helper.
        QProcess::execute(QStringLiteral("fusermount3"),
                          {QStringLiteral("-u"), QStringLiteral("-z"), mountPoint()});
    }
    // The helper gets 5 s to exit after the unmount; after that it is killed and waited for again.
    if (!m_helper->waitForFinished(5000)) {
        m_helper->kill();
        m_helper->waitForFinished(5000);
    }
    m_helper.reset();
    m_mounted = false;
}

void SlowFolder::block(Call call) const
{
    // The presence of the empty file is what holds calls of that kind.
    QVERIFY(writeFile(m_dir / "control/" + controlName(call), ""));
}

void SlowFolder::release(Call call) const
{
    QFile::remove(QString::fromLocal8Bit(m_dir / "control/" + controlName(call)));
}

void SlowFolder::releaseAll() const
{
    for (Call call : kAllCalls)
        release(call);
}

void SlowFolder::setSleep(int ms) const
{
    const QString file = QString::fromLocal8Bit(m_dir / "control/sleep-ms");
    // A value of 0 or less removes the file, as unmount() does with setSleep(0).
    if (ms <= 0)
        QFile::remove(file);
    else
        writeFile(m_dir / "control/sleep-ms", QByteArray::number(ms));
}

int SlowFolder::enteredCount(Call call) const
{
    // Example: entered lines "list a", "read b", "list c" give 2 for List and 1 for Read.
    const QByteArray prefix = QByteArray(controlName(call)) + ' ';
    const QList<QByteArray> lines = readAll(m_dir / "control/entered").split('\n');
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const QByteArray& line) { return line.startsWith(prefix); }));
}

bool SlowFolder::waitEntered(Call call, int timeoutMs) const
{
    // qWaitFor turns the event loop while waiting, so the program's own events go on meanwhile.
    return QTest::qWaitFor([&] { return entered(call); }, timeoutMs);
}

void SlowFolder::clearEntered() const
{
    // Removing the file drops the count of every kind to zero until the helper writes new lines.
    QFile::remove(QString::fromLocal8Bit(m_dir / "control/entered"));
}

} // namespace quorix::test
