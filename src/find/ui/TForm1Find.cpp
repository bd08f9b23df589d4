// Finding a row by a part of its name, and opening the filter dialog.

#include "app/ui/TForm1.h"

#include "base/DialogService.h"
#include "find/FilterPattern.h"
#include "find/FindTexts.h"
#include "find/RowSearch.h"
#include "find/ui/TFindForm.h"
#include "listing/FileListModel.h"

#include <QComboBox>

namespace quorix {

namespace texts = find_texts;

// A cancelled or empty input does nothing; a negative result from findRowContaining means no row
// matched, and only then is the warning shown.
void TForm1::tlbtnFindFileClick()
{
    bool accepted = false;
    const QString text =
        DialogService::instance().inputBox(texts::kFindCaption, texts::kFindPrompt, {}, &accepted);
    if (!accepted || text.isEmpty())
        return;
    const int row = findRowContaining(ListModel->rows(), text);
    if (row >= 0) {
        SelectItemAt(row);
        return;
    }
    DialogService::instance().messageBox(texts::kNotFound, texts::kConfirmCaption,
                                         MB_OK | MB_ICONEXCLAMATION);
}

void TForm1::tlbtnFindClick()
{
    if (!FindForm)
        return;
    // The previous filter text is cleared, so each opening starts empty.
    FindForm->ComboBox1->setEditText(QString());
    RememberWindowRect();
    // The action runs while the dialog is still open: it builds SearchPattern from the current
    // folder and the typed text, then re-reads the list.
    FindForm->setFilterAction([this](const QString& text) {
        SearchPattern = filterSearchPattern(CurrentDir, text);
        RefreshFileList(true, false, false);
    });
    DialogService::instance().execModal(FindForm, QStringLiteral("TFindForm"));
}

} // namespace quorix
