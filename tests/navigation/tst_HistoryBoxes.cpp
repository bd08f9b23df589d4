#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"
#include "settings/ui/HistoryCombo.h"
#include "support/DriveSandbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

// What is typed in a history box is what Enter uses: no inline completion from the
// history (issue 16, item 2); the drop-down list stays.
class HistoryBoxTest : public QObject
{
    Q_OBJECT

private slots:
    // The helper every history box calls.
    void typedPrefixOfAnEntryStaysAsTyped()
    {
        QComboBox box;
        settings::makeHistoryBox(&box);
        box.addItems({u"C:\\D10"_s, u"*.TXT"_s});
        box.setEditText(QString());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setFocus();
        QTest::keyClicks(box.lineEdit(), u"C:\\D1"_s);
        QCOMPARE(box.currentText(), u"C:\\D1"_s);
        QCOMPARE(box.lineEdit()->selectedText(), QString());
        box.lineEdit()->selectAll();
        QTest::keyClicks(box.lineEdit(), u"*"_s);
        QCOMPARE(box.currentText(), u"*"_s);
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        QCOMPARE(box.currentText(), u"*"_s);
        // Nothing typed went into the list; the list is there.
        QCOMPARE(box.count(), 2);
        QVERIFY(box.isEditable());
        QVERIFY(!box.completer());
        // Set up again after a new edit field: still no completion.
        box.setLineEdit(new QLineEdit);
        settings::makeHistoryBox(&box);
        QVERIFY(!box.completer());
    }

    // Steps that showed the fault: x.txt, Y.TXT, z.text, t and dir.d; "txt" + Enter gives *.TXT;
    // then "*" + Enter lists only files without an extension.
    void maskBoxStarAfterTxt()
    {
        DriveSandbox drives;
        for (const QString& name : {u"x.txt"_s, u"Y.TXT"_s, u"z.text"_s, u"t"_s})
            drives.write(u'C', name);
        drives.mkdir(u'C', u"dir.d"_s);
        ScriptedDialogs script;
        MainWindow window(u"C:"_s);
        TForm1& form = *window.form;

        typeInto(form.ComboBox2, u"txt"_s, true);
        QCOMPARE(form.FileMask, u"*.TXT"_s);
        typeInto(form.ComboBox2, u"*"_s, true);
        QCOMPARE(form.ComboBox2->currentText(), u"*"_s);
        QCOMPARE(form.FileMask, u"*"_s);
        QStringList files = captions(*form.ListModel);
        files.removeAll(u"dir.d"_s);
        QCOMPARE(files, QStringList{u"t"_s});
        QCOMPARE(form.ComboBox2->itemText(0), u"*"_s);
        QCOMPARE(form.ComboBox2->itemText(1), u"*.TXT"_s);
        form.hide();
        QUORIX_VERIFY_SCRIPT(script);
    }

    // C:\D1 and C:\D10: c:\d10 + Enter, then c:\d1 + Enter goes to C:\D1.
    void pathBoxPrefixOfAnEntry()
    {
        DriveSandbox drives;
        drives.mkdir(u'C', u"D1"_s);
        drives.mkdir(u'C', u"D10"_s);
        ScriptedDialogs script;
        MainWindow window(u"C:"_s);
        TForm1& form = *window.form;

        typeInto(form.ComboBox1, u"c:\\d10"_s, true);
        QCOMPARE(form.CurrentDir, u"C:\\D10"_s);
        typeInto(form.ComboBox1, u"c:\\d1"_s, true);
        QCOMPARE(form.CurrentDir, u"C:\\D1"_s);
        QCOMPARE(form.ComboBox1->currentText(), u"C:\\D1"_s);
        form.hide();
        QUORIX_VERIFY_SCRIPT(script);
    }
};

QUORIX_TEST(HistoryBoxTest)
#include "tst_HistoryBoxes.moc"
