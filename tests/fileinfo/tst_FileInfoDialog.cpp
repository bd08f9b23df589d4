#include "support/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/SkipOrFail.h"
#include "support/TestMain.h"
#include "support/WithoutPermissionOverride.h"

#include "fileinfo/FileInfoTexts.h"
#include "fileinfo/ui/TFileInfoForm.h"
#include "listing/PeBuilder.h"
#include "platform/PathMapping.h"
#include "support/DriveSandbox.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace quorix;
using namespace quorix::test;
using namespace Qt::StringLiterals;

namespace {

// A local wall-clock time.
QDateTime local(int y, int mo, int d, int h, int mi, int s)
{
    // Local time, so expected epoch seconds follow the machine's time zone just as the dialog's
    // fields do.
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

struct stat statOf(const QByteArray& native)
{
    struct stat st
    {
    };
    // On failure the mode is zero, so a missing file reads as a zeroed struct that mode
    // comparisons can still use.
    if (stat(native.constData(), &st) != 0)
        st.st_mode = 0;
    return st;
}

bool setTimes(const QByteArray& native, const QDateTime& mtime, long nanoseconds = 0)
{
    struct timespec times[2];
    // A fixed access time lets the apply test check that 更新 leaves it untouched.
    times[0].tv_sec = time_t(946684800); // access: 2000-01-01
    times[0].tv_nsec = 0;
    // The nanoseconds let tests tell a time the dialog wrote, which has none, from the one set
    // here.
    times[1].tv_sec = time_t(mtime.toSecsSinceEpoch());
    times[1].tv_nsec = nanoseconds;
    return utimensat(AT_FDCWD, native.constData(), times, 0) == 0;
}

// The six fields come in the order year, month, day, hour, minute, second, as setFields with
// {2022,01,02,03,04,06} giving 2022-01-02 03:04:06 shows.
QStringList fieldTexts(const TFileInfoForm* f)
{
    QStringList out;
    for (const QLineEdit* e : f->dateFields())
        out << e->text();
    return out;
}

void setFields(TFileInfoForm* f, const QStringList& values)
{
    // values must hold at least six entries; every caller passes exactly six.
    for (int i = 0; i < 6; ++i)
        f->dateFields()[size_t(i)]->setText(values[i]);
}

} // namespace

// The file information command and dialog on real files of a sandboxed drive.
class FileInfoDialogTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DriveSandbox> drives;

    QByteArray native(const QString& relative) const
    {
        // The sandbox path of C:\I\relative as UTF-8 bytes for the POSIX calls.
        return drives->native(u'C', u"I/"_s + relative).toUtf8();
    }

    // Selects caption and presses I; work drives the dialog, which is closed with 終了 if
    // work leaves it open.
    void runInfo(MainWindow& w, ScriptedDialogs& script, const QString& caption,
                 const std::function<void(TFileInfoForm*)>& work)
    {
        script.expectModal(u"TFileInfoForm"_s, [&](QObject* dialog) {
            auto* f = qobject_cast<TFileInfoForm*>(dialog);
            // The result is reset first so the value returned below reflects only this run of the
            // dialog.
            f->setResult(0);
            f->show();
            work(f);
            if (f->isVisible())
                f->Button2->click();
            // The command receives IDOK when the form was accepted and IDCANCEL otherwise.
            return f->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
        });
        // The handler is registered before the key press so it is in place when the command opens
        // the dialog.
        w.select(caption);
        w.key(Qt::Key_I);
    }

private slots:
    void init()
    {
        drives = std::make_unique<DriveSandbox>();
        drives->mkdir(u'C', u"I/sub"_s);
        // 1536 bytes, shown as 1.500KB since 1536 / 1024 = 1.5.
        drives->write(u'C', u"I/data.bin"_s, QByteArray(1536, 'x'));
        drives->write(u'C', u"I/note.QZX"_s);
        drives->write(u'C', u"I/tool.exe"_s, buildPeWithIcon(0xff0000));
        drives->write(u'C', u"I/plain.EXE"_s, buildPeWithIcon(0, false));
        drives->write(u'C', u"I/.dot"_s);
        QFile big(drives->native(u'C', u"I/big.iso"_s));
        // 4294969344 bytes is 4 GiB plus 2048, just past what 32 bits hold, giving 4.000GB in the
        // dialog.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(4294969344LL)); // sparse
        // Only these three get 12:34:57.64; the other entries keep their creation time, so their
        // rows skip the date check.
        for (const QString& name : {u"sub"_s, u"data.bin"_s, u"big.iso"_s})
            QVERIFY(setTimes(native(name), local(2021, 5, 6, 12, 34, 57), 640000000));
    }
    void cleanup() { drives.reset(); }

    void layout()
    {
        TForm1 form1;
        // createDialogs builds the form on a bare TForm1, with no folder or window needed.
        createDialogs(&form1);
        TFileInfoForm* f = form1.FileInfoForm;
        QCOMPARE(f->windowTitle(), u"ﾌｧｲﾙ情報"_s);
        // Equal minimum and maximum size means the dialog cannot be resized.
        QCOMPARE(f->minimumSize(), f->maximumSize());
        QCOMPARE(f->font().pixelSize(), 12);
        const struct
        {
            QWidget* control;
            QString text;
        } controls[] = {
            {f->Label5, u"属性 :"_s},
            {f->CheckBox1, u"読み取り専用"_s},
            {f->CheckBox2, u"アーカイブ"_s},
            {f->CheckBox3, u"隠しファイル"_s},
            {f->CheckBox4, u"システム"_s},
            {f->Label6, u"日付・時刻"_s},
            {f->Label7, u"/"_s},
            {f->Label8, u"/"_s},
            {f->Label9, u"："_s},
            {f->Label10, u"："_s},
            {f->Button1, u"更新"_s},
            {f->Button2, u"終了"_s},
        };
        // Each control is a label or a button, and the cast picks the property that holds its
        // text.
        for (const auto& c : controls) {
            if (auto* label = qobject_cast<QLabel*>(c.control))
                QCOMPARE(label->text(), c.text);
            if (auto* button = qobject_cast<QAbstractButton*>(c.control))
                QCOMPARE(button->text(), c.text);
        }
        // maxLength caps typing at 4 digits for the year and 2 for month and day; Edit4 is only
        // checked to exceed 100.
        QCOMPARE(f->Edit1->maxLength(), 4);
        QCOMPARE(f->Edit2->maxLength(), 2);
        QCOMPARE(f->Edit3->maxLength(), 2);
        QVERIFY(f->Edit4->maxLength() > 100);
        const QList<QWidget*> order{f->Button2,   f->CheckBox1, f->CheckBox2, f->CheckBox3,
                                    f->CheckBox4, f->Edit1,     f->Edit2,     f->Edit3,
                                    f->Edit4,     f->Edit5,     f->Edit6,     f->Button1};
        // The next control that takes the focus with Tab.
        const auto nextTabStop = [](QWidget* w) {
            // Controls that take no Tab focus, such as the labels, are stepped over.
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
            return w;
        };
        // Tab must run from 終了 through the four boxes and six fields to 更新.
        for (qsizetype i = 0; i + 1 < order.size(); ++i)
            QCOMPARE(nextTabStop(order[i]), order[i + 1]);
    }

    void showsTheEntry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("seconds");
        // An empty cell skips that check; the folder shows 57 from its 12:34:57.64 time.
        QTest::newRow("folder: to the second")
            << u"sub"_s << u"種類 :　　　ﾌｧｲﾙ ﾌｫﾙﾀﾞ"_s << u"サイズ :　　0"_s << u"57"_s;
        // The same 12:34:57.64 shows as 56 for a file, as file seconds are shown in steps of two.
        QTest::newRow("file: even seconds")
            << u"data.bin"_s << QString() << u"サイズ :　　1.500KB (1,536ﾊﾞｲﾄ)"_s << u"56"_s;
        QTest::newRow("unknown extension")
            << u"note.QZX"_s << u"種類 :　　　QZX ﾌｧｲﾙ"_s << u"サイズ :　　1ﾊﾞｲﾄ"_s << QString();
        QTest::newRow("program with an icon")
            << u"tool.exe"_s << u"種類 :　　　ｱﾌﾟﾘｹｰｼｮﾝ"_s << QString() << QString();
        QTest::newRow("program without one")
            << u"plain.EXE"_s << u"種類 :　　　DOSｱﾌﾟﾘｹｰｼｮﾝ"_s << QString() << QString();
        QTest::newRow("4 GiB and more: the real size")
            << u"big.iso"_s << QString() << u"サイズ :　　4.000GB (4,294,969,344ﾊﾞｲﾄ)"_s << u"56"_s;
    }
    void showsTheEntry()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, size);
        QFETCH(QString, seconds);
        ScriptedDialogs script;
        MainWindow w(u"C:\\I"_s);
        // The checks run while the dialog is open, before runInfo's handler closes it.
        runInfo(w, script, name, [&](TFileInfoForm* f) {
            QCOMPARE(f->Label1->text(), name);
            if (!type.isEmpty())
                QCOMPARE(f->Label2->text(), type);
            QVERIFY(f->Label2->text().startsWith(u"種類 :　　　"_s));
            QCOMPARE(f->Label3->text(), u"場所 :　　　C:\\I"_s);
            if (!size.isEmpty())
                QCOMPARE(f->Label4->text(), size);
            if (!seconds.isEmpty())
                QCOMPARE(fieldTexts(f),
                         (QStringList{u"2021"_s, u"05"_s, u"06"_s, u"12"_s, u"34"_s, seconds}));
            // Every kind of entry, folders included, gets a 32 by 32 icon.
            QVERIFY(!f->Image1->pixmap().isNull());
            QCOMPARE(f->Image1->pixmap().size(), QSize(32, 32));
            // 更新 starts disabled and focus starts on 終了.
            QVERIFY(!f->Button1->isEnabled());
            QCOMPARE(f->focusWidget(), f->Button2);
        });
        QUORIX_VERIFY_SCRIPT(script);
    }

    void selectionMustBeOneEntry()
    {
        ScriptedDialogs script;
        // Two messages, each answered with IDOK: one for an empty selection and one for two
        // selected rows.
        script.expectMessage(IDOK).expectMessage(IDOK);
        MainWindow w(u"C:\\I"_s);
        w.form->ListView1->selectionModel()->clearSelection();
        w.key(Qt::Key_I);
        w.select(u"data.bin"_s);
        // sub is added to the data.bin selection so two rows are selected when the menu command
        // runs.
        w.form->ListView1->selectionModel()->select(
            w.form->ListModel->index(int(w.captions().indexOf(u"sub"_s)), 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w.form->Menu_infoClick();
        QUORIX_VERIFY_SCRIPT(script);
        // Both messages carry the same text, caption and flags.
        for (const DialogCall& call : script.calls()) {
            QCOMPARE(call.text, u"複数のﾌｧｲﾙ選択は不可です。"_s);
            QCOMPARE(call.caption, u"確認"_s);
            QCOMPARE(call.flags, int(MB_OK | MB_ICONSTOP));
        }
        // ".." alone: nothing at all.
        ScriptedDialogs quiet;
        w.select(u".."_s);
        w.key(Qt::Key_I);
        QUORIX_VERIFY_SCRIPT(quiet);
    }

    // An entry that went away after the list was read: a message, nothing written, the
    // list read again; when it goes while the dialog is open, the same on 更新, before the
    // dialog closes.
    void vanishedEntry()
    {
        ScriptedDialogs script;
        script.expectMessage(IDOK);
        MainWindow w(u"C:\\I"_s);
        w.select(u"note.QZX"_s);
        QVERIFY(QFile::remove(QString::fromUtf8(native(u"note.QZX"_s))));
        w.key(Qt::Key_I);
        // Only a message was expected, so the dialog never opened.
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(script.lastCall().text, u"'note.QZX' が見つかりません。\n一覧を読み直します。"_s);
        QVERIFY(!w.captions().contains(u"note.QZX"_s));

        ScriptedDialogs during;
        runInfo(w, during, u"data.bin"_s, [&](TFileInfoForm* f) {
            // Registered inside the handler, since the message comes while the dialog is still up.
            during.expectMessage(IDOK);
            QVERIFY(QFile::remove(QString::fromUtf8(native(u"data.bin"_s))));
            // The box is toggled so 更新 has a change to write.
            f->CheckBox1->click();
            f->Button1->click();
            QVERIFY(!f->isVisible());
            // The message and the list read again came before the dialog closed.
            QCOMPARE(during.calls().size(), 2);
            QVERIFY(!w.captions().contains(u"data.bin"_s));
        });
        QUORIX_VERIFY_SCRIPT(during);
        QCOMPARE(during.lastCall().text, u"'data.bin' が見つかりません。\n一覧を読み直します。"_s);
        // 更新 did not create the file again.
        QVERIFY(!QFile::exists(QString::fromUtf8(native(u"data.bin"_s))));
        QVERIFY(!w.captions().contains(u"data.bin"_s));
    }

    // Enter checks the field it is pressed in; out of range: the message, the field keeps
    // the focus; in range: the focus moves on.
    void enterChecksTheField_data()
    {
        // field 1 to 6 picks dateFields[field - 1]; the rows sit on or just past each bound.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("year 1969") << 1 << u"1969"_s << u"年数は1970以降でお願いします。"_s;
        QTest::newRow("month 13") << 2 << u"13"_s << u"１から１２までしか入力出来ません"_s;
        QTest::newRow("month 0") << 2 << u"0"_s << u"１から１２までしか入力出来ません"_s;
        QTest::newRow("day 32") << 3 << u"32"_s << u"１から３１までしか入力出来ません"_s;
        QTest::newRow("hour 24") << 4 << u"24"_s << u"０から２３までしか入力出来ません"_s;
        QTest::newRow("minute 60") << 5 << u"60"_s << u"０から５９までしか入力出来ません"_s;
        QTest::newRow("second 60") << 6 << u"60"_s << u"０から５９までしか入力出来ません"_s;
        QTest::newRow("year 1975 passes") << 1 << u"1975"_s << QString();
        QTest::newRow("day 31 passes") << 3 << u"31"_s << QString();
    }
    void enterChecksTheField()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ScriptedDialogs script;
        MainWindow w(u"C:\\I"_s);
        runInfo(w, script, u"data.bin"_s, [&](TFileInfoForm* f) {
            QLineEdit* edit = f->dateFields()[size_t(field - 1)];
            edit->setFocus();
            edit->clear();
            QTest::keyClicks(edit, text);
            // Expected before Return, because the message is raised while the key is handled.
            if (!message.isEmpty())
                script.expectMessage(IDOK);
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY(f->isVisible());
            // After seconds the next stop is 更新; a passing value moves focus there or to the next
            // field, a failing one keeps it in the edit.
            QWidget* next =
                field < 6 ? static_cast<QWidget*>(f->dateFields()[size_t(field)]) : f->Button1;
            QCOMPARE(f->focusWidget(), message.isEmpty() ? next : edit);
        });
        QUORIX_VERIFY_SCRIPT(script);
        if (!message.isEmpty()) {
            QCOMPARE(script.lastCall().text, message);
            QCOMPARE(script.lastCall().caption, u"確認"_s);
            QCOMPARE(script.lastCall().flags, int(MB_OK | MB_ICONSTOP));
        }
    }

    // Only digits and backspace are typed; Enter in the seconds field moves to 更新 when
    // it is enabled, else to 終了; Enter in an empty field does nothing.
    void typingInTheFields()
    {
        ScriptedDialogs script;
        MainWindow w(u"C:\\I"_s);
        runInfo(w, script, u"data.bin"_s, [&](TFileInfoForm* f) {
            f->Edit6->setFocus();
            // Nothing has changed yet, so 更新 is disabled and Return in seconds moves to 終了.
            QTest::keyClick(f->Edit6, Qt::Key_Return);
            QCOMPARE(f->focusWidget(), f->Button2);
            f->Edit2->setFocus();
            f->Edit2->clear();
            QVERIFY(f->Button1->isEnabled()); // a changed field enables 更新
            // Return in an empty field leaves focus where it is.
            QTest::keyClick(f->Edit2, Qt::Key_Return);
            QCOMPARE(f->focusWidget(), f->Edit2);
            // Of "1a-" only the digit is kept.
            QTest::keyClicks(f->Edit2, u"1a-"_s);
            QCOMPARE(f->Edit2->text(), u"1"_s);
            QTest::keyClick(f->Edit2, Qt::Key_Backspace);
            QCOMPARE(f->Edit2->text(), QString());
            QTest::keyClicks(f->Edit2, u"9x"_s);
            QCOMPARE(f->Edit2->text(), u"9"_s);
            f->Edit6->setFocus();
            // Now that a field has changed, 更新 is enabled and Return in seconds moves to it.
            QTest::keyClick(f->Edit6, Qt::Key_Return);
            QCOMPARE(f->focusWidget(), f->Button1);
            f->Button2->click();
        });
        QUORIX_VERIFY_SCRIPT(script);
        // 終了 wrote nothing.
        QCOMPARE(qint64(statOf(native(u"data.bin"_s)).st_mtim.tv_nsec), 640000000LL);
    }

    // 更新 on a real file: the checks in order, the date, then the attributes.
    void applyWritesTimeAndAttributes_data()
    {
        // An empty list keeps the shown fields; an invalid written time means the time must stay
        // as it was.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("message");   // a message instead of writing
        QTest::addColumn<QDateTime>("written"); // invalid: the time stays
        QTest::newRow("date and read-only in one go")
            << QStringList{u"2020"_s, u"2"_s, u"29"_s, u"13"_s, u"45"_s, u"59"_s} << true
            << QString() << local(2020, 2, 29, 13, 45, 58);
        QTest::newRow("shown time written back")
            << QStringList{} << false << QString() << local(2021, 5, 6, 12, 34, 56);
        QTest::newRow("1975 leaves the time")
            << QStringList{u"1975"_s, u"01"_s, u"01"_s, u"00"_s, u"00"_s, u"00"_s} << true
            << QString() << QDateTime();
        // Day 31 passes the field check, but the whole date is then rejected with a message
        // quoting it.
        QTest::newRow("31 April") << QStringList{u"2021"_s, u"04"_s, u"31"_s,
                                                 u"10"_s,   u"00"_s, u"00"_s}
                                  << true
                                  << u"'2021/04/31 10:00:00' は日付または時刻ではありません"_s
                                  << QDateTime();
        QTest::newRow("day 0 on apply")
            << QStringList{u"2021"_s, u"04"_s, u"0"_s, u"10"_s, u"00"_s, u"00"_s} << true
            << u"１から３１までしか入力出来ません"_s << QDateTime();
    }
    void applyWritesTimeAndAttributes()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, readOnly);
        QFETCH(QString, message);
        QFETCH(QDateTime, written);
        const QByteArray path = native(u"data.bin"_s);
        const struct stat before = statOf(path);
        ScriptedDialogs script;
        MainWindow w(u"C:\\I"_s);
        runInfo(w, script, u"data.bin"_s, [&](TFileInfoForm* f) {
            if (!fields.isEmpty())
                setFields(f, fields);
            f->CheckBox1->setChecked(readOnly);
            // The list shows A afterwards, so archive starts unchecked here and the click sets it.
            f->CheckBox2->click(); // archive
            if (!message.isEmpty())
                script.expectMessage(IDOK);
            f->Button1->click();
            // A successful apply closes the dialog; a message leaves it open.
            QCOMPARE(f->isVisible(), !message.isEmpty());
        });
        QUORIX_VERIFY_SCRIPT(script);
        const struct stat after = statOf(path);
        // The access time stays in every row.
        QCOMPARE(qint64(after.st_atim.tv_sec), qint64(before.st_atim.tv_sec));
        if (!message.isEmpty()) {
            QCOMPARE(script.lastCall().text, message);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            return;
        }
        // 0222 covers all three write bits: read-only clears them all, otherwise at least one
        // remains.
        QCOMPARE(bool(after.st_mode & 0222), !readOnly);
        if (written.isValid()) {
            QCOMPARE(qint64(after.st_mtim.tv_sec), written.toSecsSinceEpoch());
            QCOMPARE(qint64(after.st_mtim.tv_nsec), 0LL);
        } else {
            QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        }
        const int row = int(w.captions().indexOf(u"data.bin"_s));
        // After the list is read again, data.bin is selected again.
        QCOMPARE(w.selected(), QStringList{u"data.bin"_s}); // the list was read again
        QCOMPARE(w.form->ListModel->row(row).attributeText, readOnly ? u"RA"_s : u"A"_s);
    }

    // The time of a read-only file is written by its owner in the same apply that clears
    // the box; a folder's time is left as it is.
    void readOnlyFileAndFolder()
    {
        const QByteArray file = native(u"data.bin"_s);
        // The file starts read-only, and 更新 must both clear that and write the time in one apply.
        QVERIFY(chmod(file.constData(), 0444) == 0);
        WithoutPermissionOverride owner;
        ScriptedDialogs script;
        MainWindow w(u"C:\\I"_s);
        runInfo(w, script, u"data.bin"_s, [&](TFileInfoForm* f) {
            QVERIFY(f->CheckBox1->isChecked());
            setFields(f, {u"2022"_s, u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"06"_s});
            f->CheckBox1->click();
            f->Button1->click();
        });
        QCOMPARE(qint64(statOf(file).st_mtim.tv_sec),
                 local(2022, 1, 2, 3, 4, 6).toSecsSinceEpoch());
        // The owner's write bit is back after the box was cleared.
        QVERIFY(statOf(file).st_mode & S_IWUSR);

        const QByteArray folder = native(u"sub"_s);
        const struct stat before = statOf(folder);
        // For a folder the read-only box clears every write bit, yet the time stays.
        runInfo(w, script, u"sub"_s, [&](TFileInfoForm* f) {
            setFields(f, {u"2022"_s, u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"06"_s});
            f->CheckBox1->click();
            f->Button1->click();
        });
        QUORIX_VERIFY_SCRIPT(script);
        QCOMPARE(statOf(folder).st_mtim.tv_sec, before.st_mtim.tv_sec);
        QCOMPARE(statOf(folder).st_mode & 0222, 0u);
        // Gives the folder its write bits back before cleanup.
        chmod(folder.constData(), 0755);
    }

    // Hidden, system and archive go to user.DOSATTRIB in the form the listing reads, and a
    // record another program keeps after the text survives with its fields; a file that
    // stays read-only gets them as well. A dot name stays hidden whatever the box says.
    void storedAttributes()
    {
        const QByteArray file = native(u"data.bin"_s);
        // Without user extended attributes the case skips or fails.
        if (!drives->userXattrsWork())
            QUORIX_SKIP_OR_FAIL("no user extended attributes on this file system");
        const QByteArray record =
            QByteArray("0x20", 5) + QByteArray::fromHex("00050005000000110000002000000008070605"
                                                        "04030201");
        QVERIFY(setxattr(file.constData(), "user.DOSATTRIB", record.constData(),
                         size_t(record.size()), 0) == 0);
        // The file is read-only and the box is left alone, yet the attribute record must still be
        // written.
        QVERIFY(chmod(file.constData(), 0444) == 0);
        WithoutPermissionOverride owner;
        ScriptedDialogs script;
        MainWindow w(u"C:\\I"_s);
        runInfo(w, script, u"data.bin"_s, [&](TFileInfoForm* f) {
            // The archive box comes from the record set above.
            QVERIFY(f->CheckBox2->isChecked());
            f->CheckBox3->click(); // hidden
            f->CheckBox4->click(); // system
            f->Button1->click();
        });
        const QByteArray expected =
            QByteArray("0x26", 5) + QByteArray::fromHex("00050005000000110000002600000008070605"
                                                        "04030201");
        // Compared as spaced hex so a mismatch shows which byte differs.
        QCOMPARE(dosAttrib(file).toHex(' '), expected.toHex(' '));
        QCOMPARE(statOf(file).st_mode & 0222, 0u);
        const int row = int(w.captions().indexOf(u"data.bin"_s));
        // R comes from the mode bits and H, S and A from the record.
        QCOMPARE(w.form->ListModel->row(row).attributeText, u"RHSA"_s);

        runInfo(w, script, u".dot"_s, [&](TFileInfoForm* f) {
            QVERIFY(f->CheckBox3->isChecked());
            f->CheckBox3->click();
            f->Button1->click();
        });
        QUORIX_VERIFY_SCRIPT(script);
        // Clearing hidden on a dot name writes no record at all, and the list still shows H from
        // the name.
        QCOMPARE(dosAttrib(native(u".dot"_s)), QByteArray());
        const int dot = int(w.captions().indexOf(u".dot"_s));
        QCOMPARE(w.form->ListModel->row(dot).attributeText, u"H"_s);
    }

    // The 場所 line names a folder as it reads, never by the escapes the listing holds.
    void locationLineShowsTheFolder_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QString>("shown");
        // Folder names are given as raw bytes; the first is not UTF-8 and must show as \xFF\xFE
        // escapes.
        QTest::newRow("not UTF-8") << QByteArray("raw\xFF\xFE") << u"raw\\xFF\\xFE"_s;
        QTest::newRow("quotes") << QByteArray("\"quoted\"") << u"\"quoted\""_s;
    }
    void locationLineShowsTheFolder()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QString, shown);
        const QByteArray inside = drives->native(u'C', u"I"_s).toUtf8() + '/' + folder;
        // Made with mkdir on the bytes, since a name that is not UTF-8 cannot pass through a
        // QString path.
        QVERIFY(mkdir(inside.constData(), 0755) == 0);
        QVERIFY(mkdir(QByteArray(inside + "/sub").constData(), 0755) == 0);
        ScriptedDialogs script;
        MainWindow w(u"C:\\I\\"_s + platform::nameFromNative(folder));
        const QString expected = fileinfo_texts::kLocationPrefix + u"C:\\I\\"_s + shown;
        runInfo(w, script, u"sub"_s, [&](TFileInfoForm* form) {
            QCOMPARE(form->Label3->text(), expected);
            // The accessible name carries the same text as the visible label.
            QCOMPARE(QAccessible::queryAccessibleInterface(form->Label3)->text(QAccessible::Name),
                     expected);
        });
        QUORIX_VERIFY_SCRIPT(script);
    }

    // A name that is not UTF-8 is shown in its friendly form and written by its bytes.
    void nameThatIsNotUtf8()
    {
        const QByteArray raw = drives->native(u'C', u"I"_s).toUtf8() + "/bad\xff.txt";
        // The renamed file keeps the 1536 bytes of data.bin, so the size line is unchanged.
        QVERIFY(rename(native(u"data.bin"_s).constData(), raw.constData()) == 0);
        // In the list the stray byte is held as the code point 0xF7FF, and the selection must
        // match that caption.
        const QString caption = u"bad"_s + QChar(0xF7FF) + u".txt"_s;
        ScriptedDialogs script;
        MainWindow w(u"C:\\I"_s);
        runInfo(w, script, caption, [&](TFileInfoForm* form) {
            QCOMPARE(form->Label1->text(), u"bad\\xFF.txt"_s);
            QCOMPARE(form->Label4->text(), u"サイズ :　　1.500KB (1,536ﾊﾞｲﾄ)"_s);
            setFields(form, {u"2023"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s, u"08"_s});
            form->CheckBox1->click();
            form->Button1->click();
        });
        QUORIX_VERIFY_SCRIPT(script);
        // The time and read-only landed on the raw-byte path, so the write used the name's bytes.
        QCOMPARE(qint64(statOf(raw).st_mtim.tv_sec), local(2023, 3, 4, 5, 6, 8).toSecsSinceEpoch());
        QCOMPARE(statOf(raw).st_mode & 0222, 0u);
    }
};

QUORIX_TEST(FileInfoDialogTest)
#include "tst_FileInfoDialog.moc"
