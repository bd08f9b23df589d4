/*
 * Puts up the program's dialogs with Qt widgets: message boxes, a warning placed at a given point,
 * modal runs of ready-made dialogs, text input, folder and file choosers, choice boxes and a
 * progress window. Every dialog gets ownerWindow() as parent. Flags in the MB_* style pick icons
 * and buttons, and runBox turns the button that was clicked back into an ID* result code. The file
 * choosers take a logical start path, show its native folder, and convert the chosen native path
 * back to a logical one.
 */
#include "app/ui/QtDialogService.h"

#include "app/ui/DialogPaths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <limits>

namespace quorix {

namespace {

const QString kOk = QStringLiteral("OK");
const QString kCancel = QStringLiteral("キャンセル");
const QString kYes = QStringLiteral("はい(&Y)");
const QString kNo = QStringLiteral("いいえ(&N)");
const QString kWarning = QStringLiteral("警告");
const QString kDefaultTitle = QStringLiteral("Quorix");

// The modal widget comes before the active window, so a box opened from a dialog is parented above
// that dialog; with no visible main window the result is nullptr and the box has no parent.
QWidget* ownerWindow()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->inherits("QMainWindow"))
            return w;
    }
    return nullptr;
}

// Only the icon bits (mask 0xF0) count here; messageBox reads the button bits (0x0F) itself. Any
// other value gives a box without an icon.
QMessageBox::Icon iconOf(int flags)
{
    switch (flags & 0xF0) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// A message box with the given buttons (text, result code); closing it without a button
// gives closeResult.
int runBox(QMessageBox& box, const QList<std::pair<QString, int>>& buttons, int closeResult)
{
    QList<std::pair<QAbstractButton*, int>> made;
    for (const auto& [text, result] : buttons) {
        // Cancel and No get the reject role so that Esc can pick them; every other code is an
        // accept button.
        const QMessageBox::ButtonRole role = result == IDCANCEL || result == IDNO
                                                 ? QMessageBox::RejectRole
                                                 : QMessageBox::AcceptRole;
        made.append({box.addButton(text, role), result});
    }
    // The first button listed becomes the default for Enter (OK in OK/Cancel, Yes in Yes/No). The
    // cast holds because addButton(text, role) creates a QPushButton.
    if (!made.isEmpty())
        box.setDefaultButton(static_cast<QPushButton*>(made.first().first));
    box.exec();
    // A clicked button that is none of those added, or no clicked button at all, falls through to
    // closeResult.
    for (const auto& [button, result] : made) {
        if (box.clickedButton() == button)
            return result;
    }
    return closeResult;
}

void labelFileDialog(QFileDialog& dialog)
{
    // The labels set below apply only to Qt's own widget dialog, not to a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setLabelText(QFileDialog::Accept, kOk);
    dialog.setLabelText(QFileDialog::Reject, kCancel);
}

class QtProgressWindow final : public ProgressWindow
{
public:
    // The dialog is owned through a QPointer: if its parent destroys it first, the pointer becomes
    // null, which is why every method checks m_dialog.
    explicit QtProgressWindow(const QString& caption) : m_dialog(new QProgressDialog(ownerWindow()))
    {
        m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        m_dialog->setWindowTitle(caption);
        m_dialog->setCancelButtonText(kCancel);
        m_dialog->setWindowModality(Qt::WindowModal);
        // Neither reaching the maximum nor a reset hides the dialog; it stays until this object is
        // destroyed.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        // QProgressDialog would show itself on its own schedule; this window decides.
        m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
        // A 0..0 range shows a busy indicator until setProgress supplies a total.
        m_dialog->setRange(0, 0);
        m_dialog->hide();
        m_clock.start();
        // Also appears when the operation runs while the event loop turns.
        m_timer.setSingleShot(true);
        // The timer's context is the dialog, so the connection ends if the dialog is gone before
        // the timeout.
        QObject::connect(&m_timer, &QTimer::timeout, m_dialog, [this] { showNow(); });
        m_timer.start(QtDialogService::kProgressDelayMs);
    }
    ~QtProgressWindow() override
    {
        m_timer.stop();
        if (m_dialog) {
            m_dialog->hide();
            delete m_dialog;
        }
    }

    void setText(const QString& text) override
    {
        if (m_dialog)
            m_dialog->setLabelText(text);
        poll();
    }
    void setProgress(qint64 done, qint64 total) override
    {
        if (m_dialog) {
            // QProgressDialog counts in int; scale 64-bit byte counts down.
            int shift = 0;
            // Shifts right until the total fits in int, e.g. total 5,000,000,000 gives shift 3 and
            // a maximum of 625,000,000. done is clamped to total so the value never passes the
            // maximum; a zero total keeps the busy indicator.
            while ((total >> shift) > 1'000'000'000)
                ++shift;
            m_dialog->setMaximum(int(total >> shift));
            m_dialog->setValue(int(qMin(done, total) >> shift));
        }
        poll();
    }
    bool cancelRequested() const override
    {
        // Polling from this const query lets a cancel click be delivered before wasCanceled is
        // read; poll changes only the timers and the visibility.
        const_cast<QtProgressWindow*>(this)->poll();
        return m_dialog && m_dialog->wasCanceled();
    }

    bool isShown() const { return m_dialog && m_dialog->isVisible(); }

private:
    void showNow()
    {
        if (m_dialog && !m_dialog->isVisible())
            m_dialog->show();
    }
    // An operation that runs on the main thread calls in often: let the window appear
    // after the delay and keep its cancel button working, without pumping on every call.
    void poll()
    {
        if (m_clock.elapsed() >= QtDialogService::kProgressDelayMs)
            showNow();
        // Events are pumped at most once per 50 ms; the first call always pumps because m_lastPump
        // starts invalid.
        if (m_lastPump.isValid() && m_lastPump.elapsed() < 50)
            return;
        m_lastPump.start();
        QCoreApplication::processEvents();
    }

    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_clock;
    QElapsedTimer m_lastPump;
    QTimer m_timer;
};

} // namespace

const QString& QtDialogService::okText()
{
    return kOk;
}
const QString& QtDialogService::cancelText()
{
    return kCancel;
}
const QString& QtDialogService::yesText()
{
    return kYes;
}
const QString& QtDialogService::noText()
{
    return kNo;
}
const QString& QtDialogService::warningCaption()
{
    return kWarning;
}

int QtDialogService::messageBox(const QString& text, const QString& caption, int flags)
{
    QMessageBox box(ownerWindow());
    // An empty caption falls back to the program name.
    box.setWindowTitle(caption.isEmpty() ? kDefaultTitle : caption);
    box.setText(text);
    // Plain text, so markup-like characters in file names show literally.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(iconOf(flags));
    // With OK/Cancel, closing without a button answers Cancel; with Yes/No it answers No; any
    // other button bits give a single OK.
    switch (flags & 0x0F) {
    case MB_OKCANCEL:
        return runBox(box, {{kOk, IDOK}, {kCancel, IDCANCEL}}, IDCANCEL);
    case MB_YESNO:
        return runBox(box, {{kYes, IDYES}, {kNo, IDNO}}, IDNO);
    default:
        return runBox(box, {{kOk, IDOK}}, IDOK);
    }
}

namespace {

// A question box that tells its close box apart from its buttons: Esc answers with the
// "no" button, the close box of the frame gives no answer at all.
class QuestionBox final : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    bool closedWithoutAnswer() const { return m_closedWithoutAnswer; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Checked before the base handler runs, so the flag reflects the state as the close
        // arrives.
        if (!clickedButton())
            m_closedWithoutAnswer = true;
        QMessageBox::closeEvent(event);
    }

private:
    bool m_closedWithoutAnswer = false;
};

} // namespace

int QtDialogService::warning(const QString& text, QPoint topLeft, WarningButtons buttons)
{
    QuestionBox box(ownerWindow());
    box.setWindowTitle(kWarning);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::Warning);
    // Placed where the asking window wants it, once the box knows its size.
    QTimer::singleShot(0, &box, [&box, topLeft] { box.move(topLeft); });
    box.move(topLeft);
    // With a single Yes button every way of closing answers IDYES.
    if (buttons == WarningButtons::YesOnly)
        return runBox(box, {{kYes, IDYES}}, IDYES);
    const int answer = runBox(box, {{kYes, IDYES}, {kNo, IDNO}}, IDNO);
    // The result can be IDCANCEL even though only Yes and No are shown.
    return box.closedWithoutAnswer() ? int(IDCANCEL) : answer;
}

// A null pointer or any object that is not a QDialog gives IDCANCEL without showing anything; only
// Accepted maps to IDOK.
int QtDialogService::execModal(QObject* dialog, const QString&)
{
    auto* d = qobject_cast<QDialog*>(dialog);
    if (!d)
        return IDCANCEL;
    return d->exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

QString QtDialogService::inputBox(const QString& caption, const QString& prompt,
                                  const QString& defaultText, bool* accepted)
{
    QInputDialog dialog(ownerWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(kOk);
    dialog.setCancelButtonText(kCancel);
    dialog.setInputMode(QInputDialog::TextInput);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // accepted may be null. A cancelled dialog returns a null string, which a caller passing no
    // flag cannot tell apart from accepted empty text.
    if (accepted)
        *accepted = ok;
    return ok ? dialog.textValue() : QString();
}

QString QtDialogService::browseForFolder(const QString& title, const QString& startLogical)
{
    QFileDialog dialog(ownerWindow(), title, nativeFolderForDialog(startLogical));
    labelFileDialog(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // Cancel or an empty selection gives an empty string; only the first selected path is used.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return logicalPathFromDialog(dialog.selectedFiles().constFirst());
}

QString QtDialogService::openFileName(const QString& title, const QString& startLogical,
                                      const QStringList& filters)
{
    QFileDialog dialog(ownerWindow(), title, nativeFolderForDialog(startLogical));
    labelFileDialog(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList nameFilters;
    for (const QString& f : filters) {
        // Each filter is "caption|patterns" with ';' between patterns, e.g. "Text|*.txt;*.log"
        // becomes "Text (*.txt *.log)". Without a bar the whole string serves as both caption and
        // patterns.
        const qsizetype bar = f.indexOf(u'|');
        const QString caption = bar < 0 ? f : f.left(bar);
        QString patterns = bar < 0 ? f : f.mid(bar + 1);
        patterns.replace(u';', u' ');
        nameFilters << caption + QStringLiteral(" (") + patterns + u')';
    }
    // The captions are shown as given: they name their patterns themselves.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // With no filters the dialog keeps its own default filter.
    if (!nameFilters.isEmpty())
        dialog.setNameFilters(nameFilters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return logicalPathFromDialog(dialog.selectedFiles().constFirst());
}

int QtDialogService::choose(const QString& text, const QString& caption, const QStringList& buttons,
                            int iconFlags)
{
    QMessageBox box(ownerWindow());
    box.setWindowTitle(caption.isEmpty() ? kDefaultTitle : caption);
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(iconOf(iconFlags));
    QList<QAbstractButton*> made;
    // All buttons have the accept role, so none is marked for Esc; the result is the index of the
    // clicked button, or -1 when indexOf finds none.
    for (const QString& b : buttons)
        made << box.addButton(b, QMessageBox::AcceptRole);
    if (!made.isEmpty())
        box.setDefaultButton(static_cast<QPushButton*>(made.first()));
    box.exec();
    return int(made.indexOf(box.clickedButton()));
}

std::unique_ptr<ProgressWindow> QtDialogService::openProgress(const QString& caption)
{
    // The window lives as long as the caller holds the pointer; destroying it stops the timer and
    // hides and deletes the dialog.
    return std::make_unique<QtProgressWindow>(caption);
}

} // namespace quorix
