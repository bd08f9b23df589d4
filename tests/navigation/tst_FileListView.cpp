#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"
#include "navigation/ui/FileListView.h"
#include "support/DriveSandbox.h"
#include "support/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTest>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kLeftKeyCode = 113; // X11 key code of the left arrow

// A physical keyboard for the list: the probe reads whether the key is held.
struct Keyboard
{
    bool held = false;
    FileListView::KeyStateProbe probe()
    {
        return [this](const QKeyEvent&) { return held ? PhysicalKey::Down : PhysicalKey::Up; };
    }
};

void sendKey(QWidget* to, QEvent::Type type, Qt::Key key, bool autoRepeat, qint64 time,
             quint32 scanCode = kLeftKeyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = QString())
{
    QKeyEvent event(type, key, modifiers, scanCode, 0, 0, text, autoRepeat);
    event.setTimestamp(quint64(time));
    QApplication::sendEvent(to, &event);
}

// A list of its own, with rows that may be edited, and a record of the handler calls.
struct RecordedList
{
    QStandardItemModel model;
    FileListView view;
    QStringList calls;

    RecordedList()
    {
        for (const char* name : {"ALPHA.TXT", "DELTA.TXT", "FILE.TXT"})
            model.appendRow(new QStandardItem(QString::fromLatin1(name)));
        view.setModel(&model);
        view.setEditTriggers(QAbstractItemView::NoEditTriggers);
        view.setHandlers({
            .keyPress =
                [this](QChar& key) {
                    calls << u"press "_s + QString::number(key.unicode());
                    if (key != u'f')
                        key = QChar(); // eat all but f
                },
            .keyUp =
                [this](int& key, Qt::KeyboardModifiers) {
                    calls << u"up "_s + QString::number(key, 16);
                },
            .click = [this] { calls << u"click"_s; },
            .doubleClick = [this] { calls << u"dblclick"_s; },
        });
        view.resize(300, 200);
        view.show();
        view.activateWindow();
    }
};

} // namespace

// The list's own events become the four list events of the key map.
class FileListViewTest : public QObject
{
    Q_OBJECT

private slots:
    void keysBecomeListEvents()
    {
        RecordedList list;
        QVERIFY(QTest::qWaitForWindowActive(&list.view));
        list.view.setFocus();
        list.view.setCurrentIndex(list.model.index(0, 0));
        QTest::keyClick(&list.view, Qt::Key_D);
        QTest::keyClick(&list.view, Qt::Key_H, Qt::ControlModifier);
        QTest::keyClick(&list.view, Qt::Key_Return);
        QTest::keyClick(&list.view, Qt::Key_Left);
        // Ctrl is released too (0x1000021); Left has no character, only its release.
        QCOMPARE(list.calls,
                 (QStringList{u"press 100"_s, u"up 44"_s, u"press 8"_s, u"up 48"_s, u"up 1000021"_s,
                              u"press 13"_s, u"up 1000004"_s, u"up 1000012"_s}));
        // An eaten character does not reach the tree view's type-to-select (D did not
        // select DELTA.TXT); one left to it does (f selects FILE.TXT).
        QCOMPARE(list.view.currentIndex().row(), 0);
        QTest::keyClick(&list.view, Qt::Key_F);
        QCOMPARE(list.view.currentIndex().row(), 2);
        // Alt keys and Tab are not characters of the list.
        list.calls.clear();
        QTest::keyClick(&list.view, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(list.calls, (QStringList{u"up 44"_s, u"up 1000023"_s})); // D, then Alt
    }

    void clicksBecomeListEvents()
    {
        RecordedList list;
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        const QPoint row = list.view.visualRect(list.model.index(1, 0)).center();
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(list.calls, QStringList{u"click"_s});
        list.calls.clear();
        QTest::mouseDClick(list.view.viewport(), Qt::LeftButton, {}, row);
        QVERIFY(list.calls.contains(u"dblclick"_s));
        QCOMPARE(list.calls.count(u"dblclick"_s), 1);
    }

    // While a row's name editor is open the keys that reach the view are not the list's:
    // F2 and the editor's keys are never swallowed. The editor types what it gets.
    void nameEditorKeepsItsKeys()
    {
        RecordedList list;
        QVERIFY(QTest::qWaitForWindowActive(&list.view));
        const QModelIndex first = list.model.index(0, 0);
        list.view.setCurrentIndex(first);
        list.view.edit(first);
        QVERIFY(list.view.isEditingName());
        QPointer<QLineEdit> editor = list.view.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasFocus());
        editor->selectAll();
        QTest::keyClicks(editor, u"dx"_s);
        QCOMPARE(editor->text(), u"dx"_s);
        // Keys the editor passes on come to the view: they stay the tree view's.
        QTest::keyPress(&list.view, Qt::Key_F2);
        QTest::keyPress(&list.view, Qt::Key_D, Qt::NoModifier);
        QVERIFY2(list.calls.filter(u"press"_s).isEmpty(), qPrintable(list.calls.join(u", ")));
        if (editor)
            QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!list.view.isEditingName());
        list.calls.clear();
        list.view.setFocus();
        QTest::keyClick(&list.view, Qt::Key_D);
        QCOMPARE(list.calls.value(0), u"press 100"_s);
    }

    // The releases of a held key reach keyUp once, whatever flags they carry, when the
    // physical state is known.
    void heldKeyReleasesOnce()
    {
        RecordedList list;
        Keyboard keyboard;
        list.view.setKeyStateProbe(keyboard.probe());
        keyboard.held = true;
        sendKey(&list.view, QEvent::KeyPress, Qt::Key_Left, false, 100);
        for (qint64 t = 760; t < 1300; t += 40) {
            sendKey(&list.view, QEvent::KeyRelease, Qt::Key_Left, false, t);
            sendKey(&list.view, QEvent::KeyPress, Qt::Key_Left, false, t);
        }
        QVERIFY(list.calls.isEmpty());
        keyboard.held = false;
        sendKey(&list.view, QEvent::KeyRelease, Qt::Key_Left, false, 1300);
        QCOMPARE(list.calls, QStringList{u"up 1000012"_s});
    }
};

QUORIX_TEST(FileListViewTest)

// Holding the left arrow in the main window goes up one level, when the key is released,
// in every interleaving of auto-repeat flags the window system may deliver.
class HeldArrowFlowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DriveSandbox> drives;
    std::unique_ptr<ScriptedDialogs> script;
    std::unique_ptr<MainWindow> window;
    TForm1* form = nullptr;

    // Sends a hold of the left arrow: a press, `pairs` repeat pairs (release and press on
    // one timestamp, flags from `flags`: bit 2k the release of pair k, bit 2k+1 its press),
    // the real release. The key is physically down from the press to the real release.
    void hold(FileListView* list, Keyboard& keyboard, qint64 start, int pairs, unsigned flags)
    {
        keyboard.held = true;
        sendKey(list, QEvent::KeyPress, Qt::Key_Left, false, start);
        qint64 t = start + 660;
        for (int k = 0; k < pairs; ++k, t += 40) {
            sendKey(list, QEvent::KeyRelease, Qt::Key_Left, flags & (1u << (2 * k)), t);
            sendKey(list, QEvent::KeyPress, Qt::Key_Left, flags & (1u << (2 * k + 1)), t);
        }
        QCOMPARE(form->CurrentDir, u"C:\\A\\B\\C"_s); // nothing before the release
        keyboard.held = false;
        sendKey(list, QEvent::KeyRelease, Qt::Key_Left, false, start + 1200);
    }

private slots:
    void initTestCase()
    {
        drives = std::make_unique<DriveSandbox>();
        drives->mkdir(u'C', u"A/B/C/D"_s);
        script = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<MainWindow>(u"C:\\A\\B\\C"_s, WindowOptions().firstListingOnly());
        form = window->form.get();
    }
    void cleanupTestCase()
    {
        window.reset();
        QUORIX_VERIFY_SCRIPT(*script);
        script.reset();
        drives.reset();
    }

    void oneLevelPerHold_data()
    {
        QTest::addColumn<unsigned>("flags");
        // Three repeat pairs, every combination of flags.
        for (unsigned flags = 0; flags < 64; ++flags)
            QTest::addRow("flags %s", qPrintable(QString::number(flags, 2).rightJustified(6, u'0')))
                << flags;
    }
    void oneLevelPerHold()
    {
        QFETCH(unsigned, flags);
        form->CurrentDir = u"C:\\A\\B\\C"_s;
        form->RefreshFileList(false, false, false);
        auto* list = qobject_cast<FileListView*>(form->ListView1);
        QVERIFY(list);
        Keyboard keyboard;
        list->setKeyStateProbe(keyboard.probe());

        hold(list, keyboard, 5000, 3, flags);
        QCOMPARE(form->CurrentDir, u"C:\\A\\B"_s);
        QCOMPARE(form->ListModel->row(form->ListView1->currentIndex().row()).caption, u"C"_s);
        // The next hold goes up once more.
        form->CurrentDir = u"C:\\A\\B\\C"_s;
        form->RefreshFileList(false, false, false);
        hold(list, keyboard, 9000, 1, 0);
        QCOMPARE(form->CurrentDir, u"C:\\A\\B"_s);
        list->setKeyStateProbe(&FileListView::x11KeyState);
    }

    // Every release of Left, Backspace and Shift+Left goes up one folder, on one window, as
    // the X server delivers the keys: typed on the keyboard (the server's clock, the key
    // map shows the key down while it is held) or sent to the window by another program
    // (time 0, the key never down in the key map). Then a held Left, and a tap after it.
    void everyReleaseGoesUp_data()
    {
        QTest::addColumn<bool>("sent");
        QTest::newRow("typed") << false;
        QTest::newRow("sent to the window") << true;
    }
    void everyReleaseGoesUp()
    {
        QFETCH(bool, sent);
        constexpr quint32 kBackspaceKeyCode = 22;
        constexpr quint32 kShiftKeyCode = 50;
        auto* list = qobject_cast<FileListView*>(form->ListView1);
        QVERIFY(list);
        Keyboard keyboard;
        list->setKeyStateProbe(keyboard.probe());
        qint64 clock = 70000;
        const auto at = [&](qint64 step) { return sent ? 0 : (clock += step); };
        const auto key = [&](QEvent::Type type, Qt::Key k, quint32 code,
                             Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                             bool autoRepeat = false, const QString& text = QString()) {
            if (!sent)
                keyboard.held = type == QEvent::KeyPress;
            sendKey(list, type, k, autoRepeat, at(type == QEvent::KeyPress ? 400 : 90), code,
                    modifiers, text);
        };
        const auto tapLeft = [&](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            key(QEvent::KeyPress, Qt::Key_Left, kLeftKeyCode, modifiers);
            key(QEvent::KeyRelease, Qt::Key_Left, kLeftKeyCode, modifiers);
        };
        const auto start = [&] {
            form->CurrentDir = u"C:\\A\\B\\C\\D"_s;
            form->RefreshFileList(false, false, false);
            list->setFocus();
        };
        start();

        tapLeft();
        QCOMPARE(form->CurrentDir, u"C:\\A\\B\\C"_s);
        key(QEvent::KeyPress, Qt::Key_Backspace, kBackspaceKeyCode, {}, false, u"\b"_s);
        key(QEvent::KeyRelease, Qt::Key_Backspace, kBackspaceKeyCode, {}, false, u"\b"_s);
        QCOMPARE(form->CurrentDir, u"C:\\A\\B"_s);
        tapLeft();
        QCOMPARE(form->CurrentDir, u"C:\\A"_s);
        sendKey(list, QEvent::KeyPress, Qt::Key_Shift, false, at(400), kShiftKeyCode,
                Qt::ShiftModifier);
        tapLeft(Qt::ShiftModifier);
        sendKey(list, QEvent::KeyRelease, Qt::Key_Shift, false, at(50), kShiftKeyCode);
        QCOMPARE(form->CurrentDir, u"C:"_s);

        // A held Left (the server's repeat pairs, release first, flagged as the toolkit
        // flags them; a program that sends a hold flags every repeat), then a tap: one
        // level each.
        start();
        keyboard.held = !sent;
        sendKey(list, QEvent::KeyPress, Qt::Key_Left, false, at(400));
        const qint64 firstPair = at(660);
        for (int k = 0; k < 4; ++k) {
            const qint64 t = sent ? 0 : firstPair + 40 * k;
            sendKey(list, QEvent::KeyRelease, Qt::Key_Left, sent || k % 2 == 1, t);
            sendKey(list, QEvent::KeyPress, Qt::Key_Left, true, t);
        }
        QCOMPARE(form->CurrentDir, u"C:\\A\\B\\C\\D"_s);
        clock += 200;
        keyboard.held = false;
        sendKey(list, QEvent::KeyRelease, Qt::Key_Left, false, at(0));
        QCOMPARE(form->CurrentDir, u"C:\\A\\B\\C"_s);
        tapLeft();
        QCOMPARE(form->CurrentDir, u"C:\\A\\B"_s);
        list->setKeyStateProbe(&FileListView::x11KeyState);
    }
};

QUORIX_TEST(HeldArrowFlowTest)
#include "tst_FileListView.moc"
