/*
 * Drives the real QtDialogService. Each test arms a 10 ms polling timer and then makes the
 * blocking service call. Once the modal box or file dialog is on screen, the timer stops, records
 * what the dialog shows, and presses a button or rejects, so the call returns. The tests cover the
 * buttons, icon and result for sets of MB_ flags, the default title, a placed warning, and Qt's
 * Japanese texts when their catalogue is installed. They also cover file filter captions and
 * patterns, and the delay before a progress window appears.
 */
#include "support/TestMain.h"

#include "app/ui/QtDialogService.h"
#include "app/ui/QtTranslation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace quorix;
using namespace Qt::StringLiterals;

namespace {

// Runs work on the modal box that the service opens next, once it is on screen.
void whenModalShown(std::function<void(QMessageBox*)> work)
{
    // The timer has no parent and deletes itself with deleteLater once it has found the dialog; it
    // must be armed before the blocking call, which does not return until the box closes.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, work] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Polls because the box exists only once the service has opened it; a box that is not yet
        // visible is also waited for.
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        // The timer is stopped before work runs, so work that closes the box is not run a second
        // time by a later tick.
        work(box);
    });
    poll->start();
}

// Runs work on the file dialog that the service opens next, once it is on screen.
void whenFileDialogShown(std::function<void(QFileDialog*)> work)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, work] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        work(dialog);
    });
    poll->start();
}

// Qt's Japanese texts come with the deps script; a machine without them can only skip.
bool qtTranslationMissing()
{
    // Looks for the Japanese qtbase catalogue in Qt's own translations folder.
    return !QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                              u"/qtbase_ja.qm"_s);
}

// With CI set to "true", a missing catalogue fails the test instead of skipping it, so these
// checks cannot silently go unrun there. Once the file exists, installing it must succeed.
#define REQUIRE_QT_TRANSLATION()                                                                   \
    do {                                                                                           \
        if (qtTranslationMissing()) {                                                              \
            if (qEnvironmentVariable("CI") == u"true")                                             \
                QFAIL("qtbase_ja.qm is missing: qt6-translations-l10n is not installed");          \
            QSKIP("qtbase_ja.qm is missing (qt6-translations-l10n)");                              \
        }                                                                                          \
        QVERIFY(installQtTranslation(*qApp));                                                      \
    } while (false)

QStringList buttonTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* b : box->buttons())
        texts << b->text();
    // Sorted because the order of buttons on a box follows the platform's button layout, so
    // comparisons ignore it.
    texts.sort();
    return texts;
}

} // namespace

class QtDialogServiceTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the MB_ flags, the sorted button texts expected, the button to press, the ID
    // that must come back and the QMessageBox icon. For example, MB_YESNO | MB_ICONSTOP must show
    // a Critical icon and return IDYES when the yes button is pressed.
    void messageBoxButtonsAndResults_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("icon");
        QTest::newRow("ok, information") << int(MB_OK | MB_ICONINFORMATION) << QStringList{u"OK"_s}
                                         << u"OK"_s << int(IDOK) << int(QMessageBox::Information);
        QTest::newRow("ok cancel, cancel")
            << int(MB_OKCANCEL | MB_ICONEXCLAMATION) << QStringList{u"OK"_s, u"キャンセル"_s}
            << u"キャンセル"_s << int(IDCANCEL) << int(QMessageBox::Warning);
        QTest::newRow("yes no, no")
            << int(MB_YESNO | MB_ICONQUESTION) << QStringList{u"いいえ(&N)"_s, u"はい(&Y)"_s}
            << u"いいえ(&N)"_s << int(IDNO) << int(QMessageBox::Question);
        QTest::newRow("yes no, yes")
            << int(MB_YESNO | MB_ICONSTOP) << QStringList{u"いいえ(&N)"_s, u"はい(&Y)"_s}
            << u"はい(&Y)"_s << int(IDYES) << int(QMessageBox::Critical);
    }
    void messageBoxButtonsAndResults()
    {
        QFETCH(int, flags);
        QFETCH(QStringList, buttons);
        QFETCH(QString, press);
        QFETCH(int, result);
        QFETCH(int, icon);
        QtDialogService service;
        QStringList seen;
        QString title;
        int seenIcon = -1;
        // Everything is read before the button is clicked, since the click closes the box.
        whenModalShown([&](QMessageBox* box) {
            seen = buttonTexts(box);
            title = box->windowTitle();
            seenIcon = box->icon();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == press)
                    b->click();
        });
        QCOMPARE(service.messageBox(u"本文"_s, u"確認"_s, flags), result);
        QCOMPARE(seen, buttons);
        QCOMPARE(title, u"確認"_s);
        QCOMPARE(seenIcon, icon);
    }

    // An empty title falls back to the program's name.
    void messageBoxWithoutTitleIsTheProgramsTitle()
    {
        QtDialogService service;
        QString title;
        whenModalShown([&](QMessageBox* box) {
            title = box->windowTitle();
            box->buttons().constFirst()->click();
        });
        QCOMPARE(service.messageBox(u"x"_s, QString(), MB_OK), int(IDOK));
        QCOMPARE(title, u"Quorix"_s);
    }

    void warningIsPlacedAndClosingMeansNo()
    {
        QtDialogService service;
        QPoint at;
        QString title;
        QStringList seen;
        whenModalShown([&](QMessageBox* box) {
            // The frame is read 50 ms later, so the placement has been applied by then.
            QTimer::singleShot(50, box, [&, box] {
                at = box->frameGeometry().topLeft();
                title = box->windowTitle();
                seen = buttonTexts(box);
                // Closing without a button must count as no for a yes/no warning.
                box->reject();
            });
        });
        QCOMPARE(service.warning(u"ディレクトリ"_s, QPoint(150, 130), WarningButtons::YesNo),
                 int(IDNO));
        QCOMPARE(at, QPoint(150, 130));
        QCOMPARE(title, u"警告"_s);
        QCOMPARE(seen, QStringList({u"いいえ(&N)"_s, u"はい(&Y)"_s}));
    }

    // Qt's own texts (here those of its file dialog) come out in Japanese.
    void qtTextsAreJapanese()
    {
        REQUIRE_QT_TRANSLATION();
        // Any "Look in:" text other than the English source shows the catalogue is in use.
        const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
        QVERIFY2(lookIn != u"Look in:"_s, qPrintable(lookIn));
    }

    // The file-open dialog: the caller's title, Qt's labels in Japanese, and the filter
    // captions exactly as given (they name their own patterns), each still filtering.
    void openFileDialog()
    {
        REQUIRE_QT_TRANSLATION();
        QtDialogService service;
        QString title;
        QStringList captions;
        QString lookIn;
        QStringList patterns;
        // Each child is looked up by object name and read only if found; a missing one leaves its
        // value empty and fails the comparisons below.
        whenFileDialogShown([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            if (auto* types = dialog->findChild<QComboBox*>(u"fileTypeCombo"_s)) {
                for (int i = 0; i < types->count(); ++i)
                    captions << types->itemText(i);
            }
            if (auto* label = dialog->findChild<QLabel*>(u"lookInLabel"_s))
                lookIn = label->text();
            if (auto* model = dialog->findChild<QFileSystemModel*>())
                patterns = model->nameFilters();
            dialog->reject();
        });
        // Each filter is "caption|patterns", with ';' between patterns; rejecting the dialog must
        // give an empty name.
        QCOMPARE(
            service.openFileName(u"ｱﾌﾟﾘｹｰｼｮﾝ設定"_s, u"C:\\"_s,
                                 {u"実行ﾌｧｲﾙ(*.EXE;*.BAT)|*.EXE;*.BAT"_s, u"すべて表示(*.*)|*"_s}),
            QString());
        QCOMPARE(title, u"ｱﾌﾟﾘｹｰｼｮﾝ設定"_s);
        QCOMPARE(captions, (QStringList{u"実行ﾌｧｲﾙ(*.EXE;*.BAT)"_s, u"すべて表示(*.*)"_s}));
        // Compared with Qt's own translation instead of a fixed text, so it holds whatever wording
        // the catalogue uses.
        QCOMPARE(QFileDialog::tr("Look in:"), lookIn);
        QVERIFY2(lookIn != u"Look in:"_s, qPrintable(lookIn));
        // What filters is still the pattern behind the caption.
        QCOMPARE(patterns, (QStringList{u"*.EXE"_s, u"*.BAT"_s}));
    }

    // A quick operation shows no window; a slow one shows it after the delay.
    void progressAppearsOnlyAfterTheDelay()
    {
        // After setProgress(1, 10) the window must not show at once, must appear within 10 s, and
        // must disappear as soon as the handle is reset.
        QtDialogService service;
        auto progress = service.openProgress(u"コピー"_s);
        progress->setProgress(1, 10);
        auto visibleProgress = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
                    return true;
            return false;
        };
        QVERIFY(!visibleProgress());
        QTRY_VERIFY_WITH_TIMEOUT(visibleProgress(), 10000);
        QVERIFY(!progress->cancelRequested());
        progress.reset();
        QVERIFY(!visibleProgress());
    }
};

QUORIX_TEST(QtDialogServiceTest)
#include "tst_QtDialogService.moc"
