#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "app/ui/AltKeyHook.h"
#include "app/ui/TForm1.h"
#include "support/DriveSandbox.h"
#include "support/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

// Writes "name: key" for every key press a control receives.
class KeySeen : public QObject
{
public:
    KeySeen(QStringList* log, const QString& name, QObject* parent)
        : QObject(parent), m_log(log), m_name(name)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            *m_log << m_name + u": "_s + QString::number(static_cast<QKeyEvent*>(event)->key(), 16);
        return false;
    }

private:
    QStringList* m_log;
    QString m_name;
};

// A top-level window whose native window can be thrown away.
class TopWindow : public QWidget
{
public:
    void dropNativeWindow()
    {
        hide();
        destroy();
    }
};

// A window with the kinds of controls the main window has, its hook writing to a log.
struct HookedWindow
{
    TopWindow window;
    QLineEdit* edit = new QLineEdit(&window);
    QComboBox* box = new QComboBox(&window);
    QTreeView* tree = new QTreeView(&window);
    QStandardItemModel model;
    QShortcut* altZ = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Z), &window);
    QStringList log;
    int altZRuns = 0;

    HookedWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        box->setEditable(true);
        layout->addWidget(edit);
        layout->addWidget(box);
        layout->addWidget(tree);
        model.appendRow(new QStandardItem(u"ROW"_s));
        tree->setModel(&model);
        QObject::connect(altZ, &QShortcut::activated, [this] { ++altZRuns; });
        new AltKeyHook(
            &window, [this](QKeyEvent* e) { log << u"hook: "_s + QString::number(e->key(), 16); });
        for (auto [w, name] :
             {std::pair<QWidget*, QString>{edit, u"edit"_s}, {box, u"box"_s}, {tree, u"tree"_s}})
            w->installEventFilter(new KeySeen(&log, name, w));
        window.show();
        window.activateWindow();
    }
};

} // namespace

// The window-wide part of the key handling: keys pressed while Alt is held, whichever
// control has the focus, reach the hook once, before the control.
class AltKeyHookTest : public QObject
{
    Q_OBJECT

private slots:
    void altKeysReachTheHookFirstAtEveryControl()
    {
        HookedWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QWindow* handle = w.window.windowHandle();
        for (auto [control, name] : {std::pair<QWidget*, QString>{w.edit, u"edit"_s},
                                     {w.box, u"box"_s},
                                     {w.tree, u"tree"_s}}) {
            control->setFocus();
            QTRY_VERIFY(control->hasFocus());
            w.log.clear();
            // A click with Alt is a press of Alt, then of the key (QTest as a keyboard).
            QTest::keyClick(handle, Qt::Key_Home, Qt::AltModifier);
            QTest::keyClick(handle, Qt::Key_1, Qt::AltModifier);
            QTest::keyClick(handle, Qt::Key_A);
            QCOMPARE(w.log,
                     (QStringList{u"hook: 1000023"_s, name + u": 1000023"_s, u"hook: 1000010"_s,
                                  name + u": 1000010"_s, u"hook: 1000023"_s, name + u": 1000023"_s,
                                  u"hook: 31"_s, name + u": 31"_s, name + u": 41"_s}));
        }
    }

    // A shortcut in force takes its key first; switched off, the key reaches the hook.
    void shortcutsComeFirst()
    {
        HookedWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.tree->setFocus();
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(w.altZRuns, 1);
        QVERIFY(!w.log.contains(u"hook: 5a"_s));
        w.altZ->setEnabled(false);
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Z, Qt::AltModifier);
        QCOMPARE(w.altZRuns, 1);
        QVERIFY(w.log.contains(u"hook: 5a"_s));
    }

    // Keys of another top-level window are not this window's.
    void otherWindowsAreNotWatched()
    {
        HookedWindow w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QWidget other;
        auto* otherEdit = new QLineEdit(&other);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        otherEdit->setFocus();
        QTest::keyClick(other.windowHandle(), Qt::Key_Home, Qt::AltModifier);
        QVERIFY(w.log.filter(u"hook"_s).isEmpty());
    }

    // The hook follows the window when it is shown again with a new native window.
    void hookFollowsARecreatedWindow()
    {
        HookedWindow w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QPointer<QWindow> before = w.window.windowHandle();
        w.window.dropNativeWindow();
        w.window.show();
        QVERIFY(w.window.windowHandle());
        QVERIFY(!before); // the first native window is gone
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.edit->setFocus();
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(w.log.filter(u"hook"_s), (QStringList{u"hook: 1000023"_s, u"hook: 1000010"_s}));
    }
};

QUORIX_TEST(AltKeyHookTest)

// The main window's own events: where the keyboard focus is at start, where drops go.
class WindowEventsTest : public QObject
{
    Q_OBJECT

private slots:
    // The list has the keyboard focus when the window first appears, also in an empty
    // drive root where the first listing selects no row: L opens the drive menu at once.
    void listHasTheFocusAtStart_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("empty drive root") << true;
        QTest::newRow("folder with rows") << false;
    }
    void listHasTheFocusAtStart()
    {
        QFETCH(bool, empty);
        DriveSandbox drives;
        if (!empty)
            drives.write(u'C', u"FILE.TXT"_s);
        ScriptedDialogs script;
        MainWindow window(u"C:"_s, WindowOptions().activated().firstListingOnly());
        TForm1* form = window.form.get();
        QCOMPARE(form->ListView1->model()->rowCount() == 0, empty);
        QCOMPARE(QApplication::focusWidget(), form->ListView1);
        QTest::keyClick(form->windowHandle(), Qt::Key_L);
        QTRY_VERIFY(form->PopupMenu1->isVisible());
        QTest::keyClick(form->PopupMenu1, Qt::Key_Escape);
        QTRY_VERIFY(!form->PopupMenu1->isVisible());
        QCOMPARE(form->ComboBox1->currentText(), u"C:"_s); // nothing was typed there
        form->hide();
        QUORIX_VERIFY_SCRIPT(script);
    }

    // Files dropped on any control of the window that takes no drops itself (the list,
    // a label) reach the window's own drop handling.
    void dropsReachTheWindow()
    {
        DriveSandbox drives({u"C"_s, u"D"_s});
        drives.write(u'D', u"LIST.TXT"_s);
        drives.write(u'D', u"LABEL.TXT"_s);
        ScriptedDialogs script;
        MainWindow window(u"C:"_s, WindowOptions().activated().firstListingOnly());
        TForm1* form = window.form.get();
        QMimeData text;
        text.setText(u"plain"_s);
        const QList<std::pair<QWidget*, QString>> targets = {
            {form->ListView1->viewport(), u"LIST.TXT"_s}, {form->Label2, u"LABEL.TXT"_s}};
        for (const auto& [target, name] : targets) {
            QMimeData files;
            files.setUrls({QUrl::fromLocalFile(drives.native(u'D', name))});
            script.expectMessage(IDOK);
            const QPoint at = target->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QVERIFY2(enter.isAccepted(), qPrintable(target->objectName()));
            QDropEvent drop(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            QVERIFY(drop.isAccepted());
            QVERIFY(QFile::exists(drives.native(u'C', name)));
            // Something that is no file is not taken.
            QDragEnterEvent other(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &other);
            QVERIFY(!other.isAccepted());
        }
        form->hide();
        QUORIX_VERIFY_SCRIPT(script);
    }
};

QUORIX_TEST(WindowEventsTest)
#include "tst_WindowEvents.moc"
