// Sorting by a column of the main list, and the sort dialog.

#include "app/ui/TForm1.h"

#include "base/DialogService.h"
#include "listing/SortCompare.h"
#include "navigation/ui/TSortForm.h"

namespace quorix {

void TForm1::ListView1ColumnClick(int column)
{
    if (sortLetterForColumn(column).isEmpty())
        return;
    applyColumnClick(column, FileSort, SortMuki);
    RefreshFileList(false, true, true);
}

void TForm1::ShowSortForm()
{
    RememberWindowRect();
    if (!SortForm)
        return;
    SortForm->setSort({FileSort, SortMuki});
    DialogService::instance().execModal(SortForm, QStringLiteral("TSortForm"));
    const std::optional<SortChoice> chosen = SortForm->chosenSort();
    if (!chosen)
        return; // cancelled: nothing changes
    FileSort = chosen->fileSort;
    SortMuki = chosen->direction;
    RefreshFileList(false, true, true);
}

} // namespace quorix
