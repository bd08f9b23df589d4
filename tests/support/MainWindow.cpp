/*
 * Builds, shows and tears down the main window for the flow tests, and reads its list and
 * selection back. open() writes the settings file first, then makes the form with its dialogs,
 * sets folder, mask and size, and shows it. It then waits until the window is exposed or active,
 * waits for the first listing, applies the watcher options, and may list once more. The readers go
 * through the form's ListModel and the selection model of ListView1. The free helpers rowOf() and
 * selectedCaptions() do the same for a bare TForm1. A failing QVERIFY records the failure and
 * returns from the helper at once, so the later steps do not run.
 */
#include "support/MainWindow.h"

#include "support/FileHelpers.h"

#include "listing/FileListModel.h"
#include "navigation/TFolderCheck.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace quorix::test {

namespace {

// Generous: the first listing of a loaded CI machine, not a bound on how long it takes.
constexpr int kStartTimeout = 30000;

} // namespace

MainWindow::MainWindow(const QString& folder, const WindowOptions& options)
{
    open(folder, options);
}

MainWindow::~MainWindow()
{
    close();
}

void MainWindow::open(const QString& folder, const WindowOptions& options)
{
    // The file is written before the form exists, so the new form starts from these contents.
    if (!options.settings.isEmpty())
        QVERIFY(writeFile(settings::settingsFilePath(), options.settings));
    // Assigning destroys any form left from an earlier open() before the new one takes its place.
    form = std::make_unique<TForm1>();
    createDialogs(form.get());
    form->CurrentDir = folder;
    if (!options.mask.isEmpty())
        form->FileMask = options.mask;
    if (!options.size.isEmpty())
        form->resize(options.size);
    form->show();
    if (options.active) {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    } else {
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // The first listing runs once the loop is idle, which a command's wait for the disk
    // lets happen: it is waited for first, so that it cannot reset a selection later.
    QVERIFY(QTest::qWaitFor([&] { return form->firstListingMade(); }, kStartTimeout));
    // The steps below use FolderCheck, so a window without one stops here.
    QVERIFY(form->FolderCheck);
    // An empty callable replaces the refresh, so a change on disk no longer relists the rows.
    if (!options.watcherRefreshes)
        form->FolderCheck->setRefresh([] {});
    if (options.waitForWatch)
        QVERIFY(QTest::qWaitFor(
            [&] { return form->FolderCheck->watchedFolder() == form->CurrentDir; }, kStartTimeout));
    if (options.relist) {
        form->CurrentDir = folder;
        form->RefreshFileList(false, false, false);
    }
}

void MainWindow::close()
{
    // With no form only the reset runs, so a second close(), or the destructor after close(), does
    // nothing.
    if (form)
        form->hide();
    form.reset();
}

QStringList MainWindow::captions() const
{
    return test::captions(*form->ListModel);
}

int MainWindow::rowOf(const QString& caption) const
{
    return test::rowOf(*form, caption);
}

const ListRow& MainWindow::row(const QString& caption) const
{
    return form->ListModel->row(rowOf(caption));
}

QModelIndex MainWindow::nameIndex(int row) const
{
    return form->ListModel->index(row, FileListModel::NameColumn);
}

QStringList MainWindow::selected() const
{
    return selectedCaptions(*form);
}

QString MainWindow::selectedName() const
{
    const QStringList names = selected();
    // Example: with two rows selected, names has size 2 and the result is empty.
    return names.size() == 1 ? names.first() : QString();
}

int MainWindow::selectedCount() const
{
    return int(form->ListView1->selectionModel()->selectedRows().size());
}

void MainWindow::select(const QStringList& names)
{
    QItemSelectionModel* selection = form->ListView1->selectionModel();
    // Cleared first, so rows selected before the call do not stay selected.
    selection->clearSelection();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int r = rowOf(names[i]);
        QVERIFY2(r >= 0, qPrintable(names[i]));
        // The first row goes through the form's own SelectItemAt(), which makes it current. The
        // others are only added with Select|Rows, so the current row stays on the first. A missing
        // name stops the loop with the rows before it still selected.
        if (i == 0)
            form->SelectItemAt(r);
        else
            selection->select(nameIndex(r),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void MainWindow::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form->ListView1, key, modifiers);
}

std::unique_ptr<TForm1> unshownWindow()
{
    // The mask, sort key and direction are set explicitly rather than left as the form starts, and
    // the window is never shown.
    auto form = std::make_unique<TForm1>();
    createDialogs(form.get());
    form->FileMask = QStringLiteral("*.*");
    form->FileSort = QStringLiteral("N");
    form->SortMuki = SortDirection::Ascending;
    form->LoadShellIcons();
    return form;
}

int rowOf(const TForm1& form, const QString& caption)
{
    // indexOf() gives -1 for an absent caption and the first match when a caption repeats.
    return int(captions(*form.ListModel).indexOf(caption));
}

QStringList selectedCaptions(const TForm1& form)
{
    QStringList names;
    const QItemSelectionModel* selection = form.ListView1->selectionModel();
    // Walking every model row in order gives list order, whatever order the rows were selected in.
    for (int row = 0; row < form.ListModel->rowCount(); ++row) {
        if (selection->isRowSelected(row, {}))
            names << form.ListModel->row(row).caption;
    }
    return names;
}

void typeInto(QComboBox* box, const QString& text, bool enter)
{
    box->setFocus();
    // The old text is selected, so the typed keys replace it instead of adding to it.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
    if (enter)
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

QStringList itemTexts(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace quorix::test
