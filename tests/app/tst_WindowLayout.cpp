// The layout of the main window and of every dialog as it shows: no control overlaps
// another, none lies outside its window, and every label and button text fits.

#include "support/DriveSandbox.h"
#include "support/LayoutCheck.h"
#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "commands/ui/AboutBox.h"
#include "commands/ui/TAppopenForm.h"
#include "commands/ui/TOutAppForm.h"
#include "commands/ui/TSettingForm.h"
#include "fileinfo/ui/TFileInfoForm.h"
#include "fileops/ui/TPlusCopyForm.h"
#include "fileops/ui/TRNameAForm.h"
#include "fileops/ui/TRNameForm.h"
#include "find/ui/TFindForm.h"
#include "navigation/ui/TSortForm.h"
#include "viewer/ui/ViewerFindDialog.h"

#include <QTest>

#include <functional>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

using WindowOf = std::function<QWidget*(TForm1*)>;
Q_DECLARE_METATYPE(WindowOf)

class WindowLayoutTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DriveSandbox> drives;
    std::unique_ptr<ScriptedDialogs> script; // answers whatever a dialog asks as it shows
    std::unique_ptr<MainWindow> window;

private slots:
    void initTestCase()
    {
        drives = std::make_unique<DriveSandbox>();
        drives->write(u'C', u"FILE.TXT"_s);
        script = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<MainWindow>(u"C:"_s);
        window->select(u"FILE.TXT"_s);
    }
    void cleanupTestCase()
    {
        window.reset();
        script.reset();
        drives.reset();
    }

    void controlsFitTheirWindow_data()
    {
        QTest::addColumn<WindowOf>("windowOf");
        QTest::newRow("main window") << WindowOf([](TForm1* f) -> QWidget* { return f; });
        QTest::newRow("copy") << WindowOf([](TForm1* f) -> QWidget* { return f->PlusCopyForm; });
        QTest::newRow("file information")
            << WindowOf([](TForm1* f) -> QWidget* { return f->FileInfoForm; });
        QTest::newRow("rename") << WindowOf([](TForm1* f) -> QWidget* { return f->RNameForm; });
        QTest::newRow("batch rename")
            << WindowOf([](TForm1* f) -> QWidget* { return f->RNameAForm; });
        QTest::newRow("filter") << WindowOf([](TForm1* f) -> QWidget* { return f->FindForm; });
        QTest::newRow("sort") << WindowOf([](TForm1* f) -> QWidget* { return f->SortForm; });
        QTest::newRow("command settings")
            << WindowOf([](TForm1* f) -> QWidget* { return f->SettingForm; });
        QTest::newRow("editor settings")
            << WindowOf([](TForm1* f) -> QWidget* { return f->AppopenForm; });
        QTest::newRow("argument prompt")
            << WindowOf([](TForm1* f) -> QWidget* { return f->OutAppForm; });
        QTest::newRow("about") << WindowOf(
            [](TForm1* f) -> QWidget* { return new AboutBox(f, f->AppVersion); });
        QTest::newRow("viewer find")
            << WindowOf([](TForm1* f) -> QWidget* { return new ViewerFindDialog(f); });
    }
    void controlsFitTheirWindow()
    {
        QFETCH(WindowOf, windowOf);
        TForm1* form = window->form.get();
        QWidget* shown = windowOf(form);
        QVERIFY(shown);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // The path box keeps its designed width however narrow the window: its band cuts
        // it off at the right, as a tool bar band does.
        const QList<const QWidget*> clipping{form->Coolbar1};
        QUORIX_VERIFY_LAYOUT(shown, clipping);
        if (shown != form)
            shown->hide(); // dialogs made here go with the window
    }
};

QUORIX_TEST(WindowLayoutTest)
#include "tst_WindowLayout.moc"
