// The text viewer inside the main window.

#include "app/ui/TForm1.h"
#include "base/DialogService.h"
#include "listing/FileListModel.h"
#include "listing/FolderListing.h"
#include "ui/DiskWait.h"
#include "ui/MainWindowTexts.h"
#include "viewer/ViewerFile.h"
#include "viewer/ViewerSearch.h"
#include "viewer/ViewerTexts.h"
#include "viewer/ui/ViewerFindDialog.h"
#include "viewer/ui/ViewerPane.h"

#include <QFrame>
#include <QItemSelectionModel>
#include <QTreeView>

namespace quorix {

namespace texts = viewertexts;

bool TForm1::ViewerMode() const
{
    return TextView && !TextView->isHidden();
}

void TForm1::View1Click()
{
    const QModelIndexList rows = ListView1->selectionModel()
                                     ? ListView1->selectionModel()->selectedRows()
                                     : QModelIndexList();
    if (rows.size() != 1) {
        DialogService::instance().messageBox(texts::kSelectOneFile, texts::kConfirmTitle,
                                             MB_OK | MB_ICONSTOP);
        return;
    }
    const ListRow& row = ListModel->row(rows.first().row());
    const QString path = CurrentDir + u'\\' + row.caption;
    const QString shownName = row.shownName();
    const auto folder = ui::waitForDisk(path, [path] { return IsDirectory(path); });
    if (!folder)
        return; // given up: still the list, no message
    if (*folder) {
        DialogService::instance().messageBox(texts::kNoFolder, texts::kConfirmTitle,
                                             MB_OK | MB_ICONSTOP);
        return;
    }

    // The window switch. The list is hidden, not only covered, so that neither Tab nor a
    // refresh of the folder can give it the focus while the viewer is shown.
    Coolbar1->hide();
    Panel1->hide();
    ShowViewerMenu(true);
    TextView->show();
    TextView->clear();
    TextView->setFocus(Qt::OtherFocusReason);
    // Hidden before the layout changes, so that its scroll position stays as it is.
    ListView1->hide();
    layoutControls();
    setWindowTitle(texts::kCaptionPrefix + shownName);

    // Read once, and only as much as the pane holds; a file that cannot be opened (or is no
    // plain file) leaves the pane empty, without a message.
    const qsizetype limit = TextLimit > 0 ? TextLimit : viewer::kTextLimit;
    auto shown =
        ui::waitForDisk(path, [path, limit] { return viewer::readViewerText(path, limit); });
    if (!shown) {
        ViewCloseClick(); // given up: the list as it was before
        return;
    }
    TextView->setPlainText(std::move(shown->text));
}

void TForm1::ViewCloseClick()
{
    if (!ViewerMode())
        return;
    Coolbar1->show();
    Panel1->show();
    ShowViewerMenu(false);
    TextView->hide();
    TextView->clear();
    // Placed before it is shown, so that its scroll position stays as it was.
    layoutControls();
    ListView1->show();
    ListView1->setFocus(Qt::OtherFocusReason);
    setWindowTitle(mainwindow::kCaptionPrefix + AppVersion + mainwindow::kCaptionSuffix);
}

void TForm1::Find_m2Click()
{
    if (!FindDialog1) {
        auto* dialog = new ViewerFindDialog(this);
        connect(dialog, &ViewerFindDialog::find, this, [this] { FindDialog1Find(); });
        FindDialog1 = dialog;
        // First shown over the middle of the window; after that where the user left it.
        dialog->adjustSize();
        RememberWindowRect();
        CentreOnMain(dialog);
    }
    FindDialog1->show();
    FindDialog1->raise();
    FindDialog1->activateWindow();
}

void TForm1::FindDialog1Find()
{
    auto* dialog = qobject_cast<ViewerFindDialog*>(FindDialog1);
    if (!dialog || dialog->findText().isEmpty())
        return;
    const QString what = dialog->findText();
    const Qt::CaseSensitivity cs = dialog->matchCase() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // After the selection (the previous hit, or what the user selected), else at the caret.
    const int from =
        TextView->hasSelection() ? TextView->selectionEnd() : TextView->cursorPosition();
    const qsizetype hit = viewer::findForward(TextView->text(), what, from, cs);
    if (hit < 0) {
        DialogService::instance().messageBox(texts::kNotFound, texts::kNotFoundTitle,
                                             MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The focus moves within the main window; the dialog stays the active window, so Enter
    // finds the next one.
    TextView->setFocus(Qt::OtherFocusReason);
    TextView->setSelection(int(hit), int(what.size()));
    TextView->scrollLineToTop(int(hit));
}

} // namespace quorix
