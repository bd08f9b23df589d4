#pragma once

// The main window with its dialogs on a folder of sandboxed drives, listed and ready for
// keys; helpers for the flows of the file commands.

#include "app/ui/AppWindows.h"
#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"
#include "platform/ProgramPath.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace quorix::test {

class FileOpsWindow
{
public:
    explicit FileOpsWindow(const QString& folder)
    {
        form = std::make_unique<TForm1>();
        createDialogs(form.get());
        form->CurrentDir = folder;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The first listing runs once the loop is idle; wait for it, then list folder.
        QTRY_VERIFY(form->firstListingMade());
        form->CurrentDir = folder;
        form->RefreshFileList(false, false, false);
        form->ListView1->setFocus();
    }
    ~FileOpsWindow()
    {
        if (form)
            form->hide();
    }

    QStringList captions() const
    {
        QStringList out;
        for (const ListRow& r : form->ListModel->rows())
            out << r.caption;
        return out;
    }
    QStringList selected() const
    {
        QStringList out;
        const QStringList all = captions();
        for (int row = 0; row < all.size(); ++row) {
            if (form->ListView1->selectionModel()->isRowSelected(row, {}))
                out << all[row];
        }
        return out;
    }
    // Selects exactly these rows (none for an empty list); the first one gets the focus.
    void select(const QStringList& names)
    {
        QItemSelectionModel* sel = form->ListView1->selectionModel();
        sel->clearSelection();
        const QStringList all = captions();
        bool first = true;
        for (const QString& name : names) {
            const int row = int(all.indexOf(name));
            QVERIFY2(row >= 0, qPrintable(name));
            const QModelIndex index = form->ListModel->index(row, 0);
            if (first)
                sel->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            sel->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            first = false;
        }
    }
    void key(Qt::Key k) { QTest::keyClick(form->ListView1, k); }

    std::unique_ptr<TForm1> form;
};

// The history file of the copy / move dialog, beside the stand-in program file.
inline QString pathListFile()
{
    return platform::programFolder() + QStringLiteral("/PATH.LST");
}

} // namespace quorix::test
