#include "support/DriveSandbox.h"
#include "support/TestMain.h"

#include "app/ui/QtDialogService.h"
#include "app/ui/TForm1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace quorix;
using namespace Qt::StringLiterals;

namespace {

// Works the next question box of the real dialog service once it is on screen.
void whenQuestionShown(std::function<void(QMessageBox*)> work)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, work] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle())
            return;
        poll->stop();
        poll->deleteLater();
        work(box);
    });
    poll->start();
}

// The window system's close box: a close request to the box's window.
void closeBox(QMessageBox* box)
{
    box->windowHandle()->close();
}

void pressEscape(QMessageBox* box)
{
    QTest::keyClick(box, Qt::Key_Escape);
}

void clickNo(QMessageBox* box)
{
    for (QAbstractButton* b : box->buttons()) {
        if (b->text() == QtDialogService::noText())
            b->click();
    }
}

} // namespace

// The start-folder question with real message boxes: only "はい" and "いいえ" answer it;
// its close box changes nothing.
class StartFolderCloseBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<int>("how"); // 0 close box, 1 Esc, 2 the no button
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("currentDir");
        QTest::newRow("close box") << 0 << int(IDCANCEL) << u"C:\\GONE"_s;
        QTest::newRow("Esc") << 1 << int(IDNO) << u"c:"_s;
        QTest::newRow("no") << 2 << int(IDNO) << u"c:"_s;
    }

    void answers()
    {
        QFETCH(int, how);
        QFETCH(int, result);
        QFETCH(QString, currentDir);
        const test::DriveSandbox drives;
        QtDialogService service;
        DialogService::install(&service);
        const auto uninstall = qScopeGuard([] { DialogService::install(nullptr); });
        QString asked;
        whenQuestionShown([&](QMessageBox* box) {
            asked = box->text();
            const std::function<void(QMessageBox*)> act[] = {closeBox, pressEscape, clickNo};
            act[how](box);
        });
        TForm1 form;
        form.CurrentDir = u"C:\\GONE"_s;
        form.show();
        QCOMPARE(asked, u"ディレクトリが見つかりません。ディレクトリを作成しますか？"_s);
        QCOMPARE(form.CurrentDir, currentDir);
        QCOMPARE(form.ComboBox1->currentText(), currentDir);
        // Only "いいえ" pushes the path history.
        QCOMPARE(form.ComboBox1->count(), result == IDNO ? 1 : 0);
        QVERIFY(!QFile::exists(drives.native(u'C', u"GONE"_s)));
        form.hide();
    }
};

QUORIX_TEST(StartFolderCloseBoxTest)
#include "tst_StartFolderCloseBox.moc"
