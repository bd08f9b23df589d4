#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include "find/FilterPattern.h"
#include "navigation/ShownPath.h"
#include "platform/PathMapping.h"
#include "support/DriveSandbox.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

// The logical path of a folder below C:\S with a native name.
QString below(const QByteArray& name)
{
    return u"C:\\S\\"_s + platform::nameFromNative(name);
}

QString heard(QWidget* widget, QAccessible::Text kind)
{
    return QAccessible::queryAccessibleInterface(widget)->text(kind);
}

} // namespace

// Names that the listing holds with escapes (bytes that are not UTF-8, \ : * ? " < > |)
// reach the path box and the path label in their display form, and what the path box
// shows still leads to the folder it names.
class ShownPathsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DriveSandbox> drives;

private slots:
    void init()
    {
        drives = std::make_unique<DriveSandbox>();
        QVERIFY(drives->folder(u'C', "S"));
        for (const QByteArray& name : {QByteArray("raw\xFF\xFE"), QByteArray("\"quoted\""),
                                       QByteArray("a\\b"), QByteArray("adir")}) {
            QVERIFY(drives->folder(u'C', "S/" + name));
            QVERIFY(drives->folder(u'C', "S/" + name + "/in"));
        }
    }
    void cleanup() { drives.reset(); }

    void pathFromShownText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shownPath");
        QTest::addColumn<QString>("path");
        const QString raw = below("raw\xFF\xFE");
        const QString quoted = below("\"quoted\"");
        QTest::newRow("the shown path") << platform::displayPath(raw) << raw << raw;
        QTest::newRow("typed in upper case")
            << u"C:\\S\\RAW\\XFF\\XFE\\IN"_s << u"C:"_s << raw + u"\\in"_s;
        QTest::newRow("typed after the shown path")
            << platform::displayPath(quoted) + u"\\IN"_s << quoted << quoted + u"\\in"_s;
        QTest::newRow("quotes typed") << u"C:\\S\\\"quoted\""_s << u"C:"_s << quoted;
        QTest::newRow("a backslash inside a name")
            << u"C:\\S\\a\\b\\in"_s << u"C:"_s << below("a\\b") + u"\\in"_s;
        QTest::newRow("plain names as written") << u"C:\\S\\adir"_s << raw << u"C:\\S\\adir"_s;
        QTest::newRow("missing folders as written")
            << u"C:\\S\\NEW\\X"_s << u"C:"_s << u"C:\\S\\NEW\\X"_s;
        QTest::newRow("escapes are the path") << raw << u"C:"_s << raw;
    }
    void pathFromShownText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shownPath);
        QFETCH(QString, path);
        QCOMPARE(quorix::pathFromShownText(text, shownPath), path);
    }

    void pathBoxAndLabelShowTheName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("not UTF-8") << QByteArray("raw\xFF\xFE") << u"C:\\S\\raw\\xFF\\xFE"_s;
        QTest::newRow("quotes") << QByteArray("\"quoted\"") << u"C:\\S\\\"quoted\""_s;
        QTest::newRow("backslash") << QByteArray("a\\b") << u"C:\\S\\a\\b"_s;
    }
    void pathBoxAndLabelShowTheName()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        const QString folder = below(name);
        ScriptedDialogs script;
        MainWindow w(u"C:\\S"_s);
        QComboBox* box = w.form->ComboBox1;
        const auto showsFolder = [&](const QString& path) {
            QCOMPARE(w.form->CurrentDir, path);
            QCOMPARE(box->currentText(), platform::displayPath(path));
            QCOMPARE(heard(box->lineEdit(), QAccessible::Value), platform::displayPath(path));
            QCOMPARE(w.form->Label1->text(), platform::displayPath(path) + u"\\*.*"_s);
            QCOMPARE(heard(w.form->Label1, QAccessible::Name), w.form->Label1->text());
        };

        // Into the folder from the list.
        w.select(platform::nameFromNative(name));
        w.key(Qt::Key_Return);
        showsFolder(folder);
        QCOMPARE(box->currentText(), shown);
        // Enter on what the box shows stays there.
        box->setFocus();
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        showsFolder(folder);
        QCOMPARE(w.captions(), (QStringList{u".."_s, u"in"_s}));
        // Typed on from the shown form (the box keeps what was typed, in capitals).
        typeInto(box, shown + u"\\in"_s, true);
        QCOMPARE(w.form->CurrentDir, folder + u"\\in"_s);
        QCOMPARE(w.form->Label1->text(), shown + u"\\in\\*.*"_s);
        // Back through the history, which holds the display form.
        w.form->ListView1->setFocus();
        w.key(Qt::Key_Backspace);
        w.key(Qt::Key_Backspace);
        showsFolder(u"C:\\S"_s);
        const int entry = box->findText(shown);
        QVERIFY(entry >= 0);
        box->setCurrentIndex(entry);
        QTest::mousePress(box->lineEdit(), Qt::LeftButton); // a pick by mouse
        w.form->ComboBox1Click();
        showsFolder(folder);
        // A folder that cannot be listed goes back to the folder the label names.
        script.expectMessage(IDOK);
        w.form->CurrentDir = u"C:\\S\\GONE"_s;
        w.form->RefreshFileList(false, false, false);
        QUORIX_VERIFY_SCRIPT(script);
        showsFolder(folder);
    }

    // A filter without a hit shows its pattern, "\" in the filter text as typed.
    void filterWithoutAHitShowsItsPattern()
    {
        MainWindow w(u"C:\\S"_s);
        w.form->SearchPattern = filterSearchPattern(w.form->CurrentDir, u"adir\\*"_s);
        w.form->RefreshFileList(true, false, false);
        QCOMPARE(w.form->FileCount + w.form->FolderCount, 0);
        QCOMPARE(w.form->Label1->text(), u"C:\\S\\adir\\*"_s);
        QCOMPARE(heard(w.form->Label1, QAccessible::Name), u"C:\\S\\adir\\*"_s);
    }
};

QUORIX_TEST(ShownPathsTest)
#include "tst_ShownPaths.moc"
