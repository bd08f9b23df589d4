#include "fileops/ui/NameEditDelegate.h"

#include "listing/FileListModel.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

namespace quorix::ui {

namespace {

// The name editor keeps the keys that end an edit. A line edit passes Enter on to its
// parent, and the list would then run its own Enter command (open the row) as well.
class NameEditor : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        QLineEdit::keyPressEvent(event);
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            event->accept();
            break;
        default:
            break;
        }
    }
};

} // namespace

NameEditDelegate::NameEditDelegate(const QList<QIcon>* images, EditingHook editing,
                                   EditedHook edited, QObject* parent)
    : RowColourDelegate(images, parent), m_editing(std::move(editing)), m_edited(std::move(edited))
{
}

QWidget* NameEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const
{
    if (index.column() != FileListModel::NameColumn || (m_editing && !m_editing()))
        return nullptr;
    // The editor lives beside the list, not in its viewport: the list's accessible table
    // lists only its cells, so a field inside the viewport would be missing from the
    // accessibility tree, where screen readers look for it.
    QWidget* view = parent->parentWidget();
    QWidget* host = view && view->parentWidget() ? view->parentWidget() : parent;
    auto* editor = new NameEditor(host);
    if (view)
        editor->setFont(view->font());
    editor->setObjectName(QStringLiteral("NameEditor"));
    // Read out as the column it edits, with the name as its text.
    editor->setAccessibleName(FileListModel::columnTitle(FileListModel::NameColumn));
    return editor;
}

void NameEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    RowColourDelegate::updateEditorGeometry(editor, option, index);
    // The geometry is the cell's in the viewport; the editor sits on the viewport's host.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    QWidget* host = editor->parentWidget();
    if (!view || !host || host == view->viewport())
        return;
    const QRect inViewport = editor->geometry().intersected(view->viewport()->rect());
    editor->setGeometry(
        QRect(view->viewport()->mapTo(host, inViewport.topLeft()), inViewport.size()));
    editor->raise();
}

void NameEditDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    line->setText(index.data(Qt::EditRole).toString());
    line->selectAll();
}

void NameEditDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                    const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !m_edited)
        return;
    QString text = line->text();
    const bool typedHere = line->hasFocus();
    m_edited(index.row(), text);
    // A message of the handler took the focus, and the window gets it back only when the
    // window system activates it again, after the editor has closed. Its focus would then
    // go to the next control in the chain (the path box), and keys typed in between to no
    // control at all: the list takes it now, so that it has it when the window is active.
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    if (typedHere && !line->hasFocus() && view)
        view->setFocus(Qt::OtherFocusReason);
}

} // namespace quorix::ui
