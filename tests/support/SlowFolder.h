#pragma once

// A folder that hangs like a network share that does not answer: a FUSE file system
// (tests/support/slowfs, the helper program quorix-slowfs) showing the files of a backing
// folder, whose calls block while the test says so and go on when it releases them.
//
//     SlowFolder slow;
//     QUORIX_REQUIRE_SLOW_FOLDER(slow);                     // skips without FUSE
//     writeFile(slow.backing() + "/a.txt", "x");            // files go in the backing folder
//     DriveSandbox drives({u"C"_s, u"D=remote:"_s + slow.mountPoint()});
//     slow.block(SlowFolder::List);                         // folder reads now hang
//     ... start the read ...
//     QVERIFY(slow.waitEntered(SlowFolder::List));          // the read is held in there
//     slow.release(SlowFolder::List);                       // and goes on
//
// Where /dev/fuse, fusermount3 or the helper is missing the tests skip with a message;
// under CI=true on a machine that has /dev/fuse they fail instead, so a CI that can run
// them does. Every blocked call is released and the folder unmounted when the object goes.

#include "support/DriveSandbox.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>

#include <functional>
#include <memory>

namespace quorix::test {

// Runs step once, as soon as condition holds, checked every 20 ms by a timer of whatever
// event loop turns: a test uses it to act (press Esc, release the folder) from inside a
// disk wait, while its own code is held in the call that waits. The check ends with owner
// (the window the test made), so a test that fails early leaves none behind.
void whenReady(QObject* owner, std::function<bool()> condition, std::function<void()> step);

class SlowFolder
{
public:
    // The kinds of calls that can be held (the helper's control file names).
    enum Call {
        List,   // reading a folder
        Lookup, // asking about an entry (stat, existence), the root excepted
        Read,   // opening and reading a file
        Statfs, // free space
        Write,  // making, renaming, removing, writing
    };

    SlowFolder();
    ~SlowFolder();
    SlowFolder(const SlowFolder&) = delete;
    SlowFolder& operator=(const SlowFolder&) = delete;

    bool isMounted() const { return m_mounted; }
    // Why the folder could not be mounted (for QSKIP).
    const QString& whyNot() const { return m_whyNot; }
    // True when the machine should be able to mount it and the tests must not skip.
    static bool required();

    // Native paths: the backing folder (write the files here) and the mount point (map it
    // as a drive).
    QByteArray backing() const { return m_dir / "backing"; }
    QString mountPoint() const { return QString::fromLocal8Bit(m_dir / "mount"); }

    // Calls of that kind block from now on, until released.
    void block(Call call) const;
    void release(Call call) const;
    void releaseAll() const;
    // Every call sleeps that long first (0: not at all).
    void setSleep(int ms) const;
    // How many calls of that kind have been held since the last clearEntered().
    int enteredCount(Call call) const;
    bool entered(Call call) const { return enteredCount(call) > 0; }
    // Waits until a call of that kind is held; false after the timeout.
    bool waitEntered(Call call, int timeoutMs = 10000) const;
    // Forgets the calls held so far (waitEntered() then waits for a new one).
    void clearEntered() const;

private:
    void unmount();

    TempFolder m_dir;
    std::unique_ptr<QProcess> m_helper;
    bool m_mounted = false;
    QString m_whyNot;
};

} // namespace quorix::test

// Skips the running test when the slow folder could not be mounted, or fails it where it
// must run (CI with /dev/fuse).
#define QUORIX_REQUIRE_SLOW_FOLDER(folder)                                                         \
    do {                                                                                           \
        if (!(folder).isMounted()) {                                                               \
            if (quorix::test::SlowFolder::required())                                              \
                QFAIL(qPrintable(u"slow folder: " + (folder).whyNot()));                           \
            QSKIP(qPrintable(u"no FUSE slow folder here: " + (folder).whyNot()));                  \
        }                                                                                          \
    } while (false)
