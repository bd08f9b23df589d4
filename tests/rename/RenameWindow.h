#pragma once

// The main window on a sandboxed drive C:, listed and ready for the rename commands.

#include "support/DriveSandbox.h"

#include "app/ui/AppWindows.h"
#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"
#include "navigation/TFolderCheck.h"

#include <QAbstractItemView>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace quorix::test {

// Drops the file-permission overrides of a privileged user for this thread, so that a
// read-only folder is read-only also when the tests run as root.
class AsPlainUser
{
public:
    AsPlainUser() : m_dropped(setOverrides(false)) {}
    ~AsPlainUser()
    {
        if (m_dropped)
            setOverrides(true);
    }
    AsPlainUser(const AsPlainUser&) = delete;
    AsPlainUser& operator=(const AsPlainUser&) = delete;

private:
    static bool setOverrides(bool on)
    {
        constexpr quint32 overrides =
            (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (::syscall(SYS_capget, &header, data) != 0)
            return false;
        if (!on && !(data[0].effective & overrides))
            return false;
        if (on)
            data[0].effective |= data[0].permitted & overrides;
        else
            data[0].effective &= ~overrides;
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    bool m_dropped;
};

class RenameWindow
{
public:
    RenameWindow() = default;
    ~RenameWindow()
    {
        if (form)
            form->hide();
    }

    // Native path of a name below C:, as bytes (names need not be UTF-8).
    QByteArray native(const QByteArray& relative) const
    {
        return QFile::encodeName(sandbox.root(u'C')) + '/' + relative;
    }
    void file(const QByteArray& relative, const QByteArray& data = "x") const
    {
        // QFile cannot name every byte string; the C library can.
        FILE* out = std::fopen(native(relative).constData(), "wb");
        QVERIFY(out);
        QCOMPARE(std::fwrite(data.constData(), 1, size_t(data.size()), out), size_t(data.size()));
        QCOMPARE(std::fclose(out), 0);
    }
    void folder(const QByteArray& relative) const
    {
        QCOMPARE(::mkdir(native(relative).constData(), 0777), 0);
    }
    // Removes a file whose name QTemporaryDir could not remove (not UTF-8).
    void removeFile(const QByteArray& relative) const { ::unlink(native(relative).constData()); }
    void setMode(const QByteArray& relative, mode_t mode) const
    {
        QCOMPARE(::chmod(native(relative).constData(), mode), 0);
    }
    // 'f' file, 'd' folder, 0 nothing of that exact name.
    char kindOf(const QByteArray& relative) const
    {
        struct stat st
        {
        };
        if (::lstat(native(relative).constData(), &st) != 0)
            return 0;
        return S_ISDIR(st.st_mode) ? 'd' : 'f';
    }
    QByteArray contents(const QByteArray& relative) const
    {
        QByteArray data;
        if (FILE* in = std::fopen(native(relative).constData(), "rb")) {
            char buffer[256];
            size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
                data.append(buffer, qsizetype(n));
            std::fclose(in);
        }
        return data;
    }

    // Shows the window on folder (a logical path) once its first listing is made.
    // watcherRefreshes: the folder watcher re-reads the list as in the program; otherwise
    // it is kept from doing so (see below).
    void open(const QString& folder, bool watcherRefreshes = false)
    {
        form = std::make_unique<TForm1>();
        createDialogs(form.get());
        form->CurrentDir = folder;
        form->FileMask = QStringLiteral("*.*");
        form->FileSort = QStringLiteral("N");
        form->SortMuki = SortDirection::Ascending;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QVERIFY(QTest::qWaitFor([&] { return form->firstListingMade(); }, 5000));
        // The renames wake the folder watcher; its re-read a second later would re-sort the
        // rows under a test that is slow on a loaded machine. The tests read
        // SuspendAutoRefresh themselves.
        QVERIFY(form->FolderCheck);
        if (!watcherRefreshes)
            form->FolderCheck->setRefresh([] {});
        else // a change made before the watch is in place would never be reported
            QVERIFY(QTest::qWaitFor(
                [&] { return form->FolderCheck->watchedFolder() == form->CurrentDir; }, 10000));
        form->ListView1->setFocus();
    }

    QStringList captions() const
    {
        QStringList out;
        for (const ListRow& r : form->ListModel->rows())
            out << r.caption;
        return out;
    }
    int rowOf(const QString& caption) const { return int(captions().indexOf(caption)); }
    const ListRow& row(const QString& caption) const
    {
        return form->ListModel->row(rowOf(caption));
    }
    QModelIndex nameIndex(int row) const
    {
        return form->ListModel->index(row, FileListModel::NameColumn);
    }

    // Selects exactly these rows.
    void select(const QStringList& names)
    {
        QItemSelectionModel* selection = form->ListView1->selectionModel();
        selection->clearSelection();
        for (const QString& name : names) {
            const int r = rowOf(name);
            QVERIFY2(r >= 0, qPrintable(name));
            selection->select(nameIndex(r),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
            selection->setCurrentIndex(nameIndex(r), QItemSelectionModel::NoUpdate);
        }
    }

    // The open name editor of a row, or null.
    QLineEdit* editor(int row) const
    {
        return qobject_cast<QLineEdit*>(form->ListView1->indexWidget(nameIndex(row)));
    }
    // Replaces the text of the open editor of a row as typing would, then presses key
    // (Enter or Esc) and waits until the editor has closed (Enter commits on the next turn
    // of the event loop).
    void typeInto(int row, const QString& text, Qt::Key key)
    {
        QLineEdit* edit = editor(row);
        QVERIFY(edit);
        edit->selectAll();
        edit->del();
        edit->insert(text);
        QTest::keyClick(edit, key);
        QTRY_VERIFY(!editor(row));
    }

    DriveSandbox sandbox;
    std::unique_ptr<TForm1> form;
};

} // namespace quorix::test
