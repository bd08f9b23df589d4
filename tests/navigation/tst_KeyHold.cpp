#include "support/TestMain.h"

#include "navigation/KeyHold.h"

#include <QTest>

using namespace quorix;

namespace {

constexpr int kLeft = 113; // the X11 key code of the left arrow
constexpr int kQtLeft = Qt::Key_Left;

// Feeds events to a tracker as the window system delivers them and counts the releases
// let through to the list.
struct Feed
{
    KeyHoldTracker tracker;
    QList<qint64> dueAt; // timestamps of the events at which a release was due

    void press(qint64 t, bool autoRepeat, int key = kLeft)
    {
        if (tracker.press(key, autoRepeat, t))
            dueAt << t;
    }
    void release(qint64 t, bool autoRepeat, PhysicalKey physical, int key = kLeft)
    {
        if (tracker.release(key, autoRepeat, t, physical, HeldRelease{kQtLeft, 0}))
            dueAt << t;
    }
};

// One physical hold of 1.2 s with the X server's repeat (delay 660 ms, interval 40 ms):
// press at 0, then `pairs` repeat pairs (a release and a press with one timestamp), then
// the real release. `flags` gives the auto-repeat flag of each repeat event in order
// (bit 2k: release of pair k, bit 2k+1: its press).
void holdOnce(Feed& feed, qint64 start, int pairs, unsigned flags)
{
    feed.press(start, false);
    qint64 t = start + 660;
    for (int k = 0; k < pairs; ++k, t += 40) {
        feed.release(t, flags & (1u << (2 * k)), PhysicalKey::Down);
        feed.press(t, flags & (1u << (2 * k + 1)));
    }
    feed.release(start + 1200, false, PhysicalKey::Up);
}

} // namespace

class KeyHoldTest : public QObject
{
    Q_OBJECT

private slots:
    // Every combination of flags on three repeat pairs: the toolkit may flag each release
    // and each press of a pair or not (on X11 it flags a release only when the matching
    // press is queued already; under Xvfb it flags none). One hold, one release, at the end.
    void everyFlagCombinationGivesOneRelease()
    {
        constexpr int pairs = 3;
        for (unsigned flags = 0; flags < (1u << (2 * pairs)); ++flags) {
            Feed feed;
            holdOnce(feed, 1000, pairs, flags);
            QVERIFY2(feed.dueAt == QList<qint64>{2200}, qPrintable(QString::number(flags, 2)));
        }
    }

    // The sequence Xvfb delivers (seen with a bare Qt widget and xdotool keydown/keyup):
    // no flag at all, the pair on one timestamp, the key down through the whole hold.
    void xvfbHoldWithoutFlags()
    {
        Feed feed;
        holdOnce(feed, 956394, 14, 0u);
        QCOMPARE(feed.dueAt, QList<qint64>{956394 + 1200});
    }

    // Holds one after the other: each gives its own release.
    void consecutiveHolds()
    {
        Feed feed;
        holdOnce(feed, 0, 3, 0b010101);
        holdOnce(feed, 5000, 3, 0);
        feed.press(9000, false); // a tap
        feed.release(9090, false, PhysicalKey::Up);
        QCOMPARE(feed.dueAt, (QList<qint64>{1200, 6200, 9090}));
    }

    // The server took the real release between the repeat pair and the state query: the
    // hold's release is let through early, at the repeat release, and only there.
    void releaseReadAsUpInTheMiddleOfAHold()
    {
        Feed feed;
        feed.press(0, false);
        feed.release(660, false, PhysicalKey::Up);
        feed.press(660, false);
        feed.release(700, false, PhysicalKey::Down);
        feed.press(700, false);
        feed.release(1200, false, PhysicalKey::Up);
        QCOMPARE(feed.dueAt, QList<qint64>{660});
        // The next hold is a hold of its own.
        feed.press(3000, false);
        feed.release(3100, false, PhysicalKey::Up);
        QCOMPARE(feed.dueAt, (QList<qint64>{660, 3100}));
    }

    // Two taps handled late (the program was busy): when the first release is handled the
    // key is down again for the second tap. The second press shows the first release was
    // real; it is due then, and the second at its own release.
    void twoTapsHandledLate()
    {
        Feed feed;
        feed.press(0, false);
        feed.release(90, false, PhysicalKey::Down);
        QVERIFY(feed.dueAt.isEmpty());
        feed.press(250, false);
        QCOMPARE(feed.dueAt, QList<qint64>{250});
        feed.release(330, false, PhysicalKey::Up);
        QCOMPARE(feed.dueAt, (QList<qint64>{250, 330}));
    }

    // A release whose press the list never saw (a shortcut took it, or the focus came
    // during the hold) is due.
    void releaseWithoutAPress()
    {
        Feed feed;
        feed.release(100, false, PhysicalKey::Up);
        feed.release(400, false, PhysicalKey::Up);
        QCOMPARE(feed.dueAt, (QList<qint64>{100, 400}));
    }

    // Keys are tracked one by one.
    void keysAreIndependent()
    {
        Feed feed;
        feed.press(0, false, 113);
        feed.press(10, false, 114);
        feed.release(660, false, PhysicalKey::Down, 113);
        feed.press(660, false, 113);
        feed.release(700, false, PhysicalKey::Up, 114);
        feed.release(900, false, PhysicalKey::Up, 113);
        QCOMPARE(feed.dueAt, (QList<qint64>{700, 900}));
    }

    // Without a physical state (no X server; synthetic events with timestamp 0) the flag
    // alone decides, as before: every release without it is due.
    void unknownStateTrustsTheFlag()
    {
        Feed feed;
        feed.press(0, false);
        feed.release(0, true, PhysicalKey::Unknown);
        feed.press(0, true);
        feed.release(0, false, PhysicalKey::Unknown);
        feed.press(0, false);
        feed.release(0, false, PhysicalKey::Unknown);
        QCOMPARE(feed.dueAt, (QList<qint64>{0, 0}));
    }

    // Keys another program sends to the window carry X's CurrentTime (0) and are never down
    // in the server's key map: each tap is a hold of its own, also after a hold that was
    // typed, and the same tracker keeps counting them.
    void keysSentWithoutTimeEachRelease()
    {
        Feed feed;
        holdOnce(feed, 3000, 2, 0);
        for (int tap = 0; tap < 3; ++tap) {
            feed.press(0, false);
            feed.release(0, false, PhysicalKey::Up);
        }
        feed.press(0, false);
        feed.release(0, true, PhysicalKey::Up); // flagged: a repeat
        QCOMPARE(feed.dueAt, (QList<qint64>{4200, 0, 0, 0}));
        feed.press(9000, false); // typed again
        feed.release(9080, false, PhysicalKey::Up);
        QCOMPARE(feed.dueAt, (QList<qint64>{4200, 0, 0, 0, 9080}));
    }

    void resetForgetsAHeldBackRelease()
    {
        Feed feed;
        feed.press(0, false);
        feed.release(90, false, PhysicalKey::Down);
        feed.tracker.reset();
        feed.press(250, false);
        QVERIFY(feed.dueAt.isEmpty());
    }
};

QUORIX_CORE_TEST(KeyHoldTest)
#include "tst_KeyHold.moc"
