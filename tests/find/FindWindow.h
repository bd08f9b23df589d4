/*
 * Opens a TForm1 main window on a sandboxed folder and mask, sorted by name ascending, and waits
 * until its first listing is made before refreshing it and giving the list focus, so that key
 * clicks reach the list. Rows are read back as captions from the list model, and the selection
 * through the view's selection model. A row is picked by its caption, and the window is hidden
 * when this object goes.
 */
#pragma once

// The main window on a sandboxed folder, listed and ready for keys, with its dialogs.

#include "app/ui/AppWindows.h"
#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"

#include <QItemSelectionModel>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace quorix::test {

class FindWindow
{
public:
    FindWindow(const QString& folder, const QString& mask = QStringLiteral("*.*"))
    {
        form = std::make_unique<TForm1>();
        createDialogs(form.get());
        form->CurrentDir = folder;
        form->FileMask = mask;
        form->FileSort = QStringLiteral("N");
        form->SortMuki = SortDirection::Ascending;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The refresh only follows the first listing, so it works on a folder already read.
        QTRY_VERIFY(form->firstListingMade());
        form->RefreshFileList(false, false, false);
        form->ListView1->setFocus();
    }
    ~FindWindow()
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
        for (const QModelIndex& i : form->ListView1->selectionModel()->selectedRows())
            out << form->ListModel->row(i.row()).caption;
        return out;
    }
    void select(const QString& caption)
    {
        // indexOf gives -1 for a caption no row shows, and the test then fails with that caption
        // as its message.
        const int row = int(captions().indexOf(caption));
        QVERIFY2(row >= 0, qPrintable(caption));
        form->SelectItemAt(row);
    }
    void key(Qt::Key k) { QTest::keyClick(form->ListView1, k); }

    std::unique_ptr<TForm1> form;
};

} // namespace quorix::test
