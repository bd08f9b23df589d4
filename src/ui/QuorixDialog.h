#pragma once

#include <QDialog>

namespace quorix {

// A window that places the program's dialogs: the main window, which centres them on the
// spot it was last placed at.
class DialogPlacer
{
public:
    virtual void CentreOnMain(QWidget* dialog) = 0;

protected:
    ~DialogPlacer() = default;
};

// Base of the program's dialogs: fixed size with only a close box, modal, in the program's
// font. Each time it is shown it centres itself on its parent when the parent places
// dialogs (FormShow; a dialog that overrides it calls CentreOnMain itself).
class QuorixDialog : public QDialog
{
    Q_OBJECT

public:
    QuorixDialog(QWidget* parent, const QString& caption, QSize clientSize);

protected:
    virtual void FormShow();
    void showEvent(QShowEvent* event) override;
    // The parent, when it places dialogs.
    DialogPlacer* placer() const;
};

} // namespace quorix
