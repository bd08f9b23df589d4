#pragma once

#include "listing/ui/RowColourDelegate.h"

#include <functional>

namespace quorix::ui {

// The name column of the main list: drawn like every other cell, and edited in place with
// a plain line edit over the cell (a real text field in the window's accessibility tree, so
// screen readers read what is typed). Starting an
// edit and confirming it call the main window's handlers; cancelling (Esc) calls nothing.
class NameEditDelegate : public RowColourDelegate
{
    Q_OBJECT

public:
    // Asked when an edit begins; false refuses it.
    using EditingHook = std::function<bool()>;
    // Called with the row and the confirmed text (which the hook may change).
    using EditedHook = std::function<void(int row, QString& text)>;

    NameEditDelegate(const QList<QIcon>* images, EditingHook editing, EditedHook edited,
                     QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    EditingHook m_editing;
    EditedHook m_edited;
};

} // namespace quorix::ui
