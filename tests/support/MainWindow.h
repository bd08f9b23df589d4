#pragma once

// The fixture of the flow tests: the main window with its dialogs, shown on a folder of the
// drives mapped at the time (support/DriveSandbox.h), its first listing made, ready for keys
// (the list has the focus as the window gives it at start). Dialogs it opens go to the dialog
// service installed at the time (support/ScriptedDialogs.h); settings and histories live in the
// stand-in program folder (support/TestMain.h).
//
//     DriveSandbox drives({u"C"_s, u"D"_s});
//     ScriptedDialogs script;
//     script.expectMessage(IDYES);
//     MainWindow w(u"C:\\A"_s);
//     w.select(u"ONE.TXT"_s);
//     w.key(Qt::Key_D);

#include "app/ui/AppWindows.h"
#include "app/ui/TForm1.h"
#include "listing/FileListModel.h"

#include <QByteArray>
#include <QItemSelectionModel>
#include <QModelIndex>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTreeView>

#include <initializer_list>
#include <memory>

class QComboBox;

namespace quorix::test {

// What differs between flows; the defaults are the program's own start. Set them in a
// chain: WindowOptions().activated().withMask(u"*.TXT"_s).
struct WindowOptions
{
    // Waits until the window is the active one (keys sent to the window, not to a control),
    // instead of only until it is on screen.
    bool active = false;
    // Lists the folder once more after the first listing, so that a test starts on a fresh
    // list that no later idle-time listing resets; false: the first listing stays.
    bool relist = true;
    // false: the folder watcher's refresh does nothing, so changes the test makes itself
    // never re-sort the rows under it.
    bool watcherRefreshes = true;
    // Waits until the folder watcher watches the start folder (a change made before the
    // watch is in place is never reported).
    bool waitForWatch = false;
    // The file mask to list with; empty: the one of the settings.
    QString mask;
    // The window's size before it shows; empty: its own.
    QSize size;
    // Contents of the settings file, written before the window reads it (it stays for the
    // rest of the test class); empty: the file is left as it is.
    QByteArray settings;

    WindowOptions& activated() { return set(&WindowOptions::active, true); }
    WindowOptions& firstListingOnly() { return set(&WindowOptions::relist, false); }
    WindowOptions& withWatcherRefresh(bool on) { return set(&WindowOptions::watcherRefreshes, on); }
    WindowOptions& watched(bool on = true) { return set(&WindowOptions::waitForWatch, on); }
    WindowOptions& withMask(const QString& m) { return set(&WindowOptions::mask, m); }
    WindowOptions& sized(QSize s) { return set(&WindowOptions::size, s); }
    WindowOptions& withSettings(const QByteArray& ini)
    {
        return set(&WindowOptions::settings, ini);
    }

private:
    template <typename T, typename V> WindowOptions& set(T WindowOptions::*field, const V& value)
    {
        this->*field = value;
        return *this;
    }
};

class MainWindow
{
public:
    // Nothing shown yet: open() shows the window.
    MainWindow() = default;
    // The window shown on folder (a logical path such as "C:\A").
    explicit MainWindow(const QString& folder, const WindowOptions& options = {});
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Makes the window and shows it on folder; a failure fails the running test.
    void open(const QString& folder, const WindowOptions& options = {});
    // Hides and destroys the window.
    void close();

    // The rows as listed: captions in list order, the row of a caption (-1: none).
    QStringList captions() const;
    int rowOf(const QString& caption) const;
    const ListRow& row(const QString& caption) const;
    QModelIndex nameIndex(int row) const;

    // Captions of the selected rows, in list order; the one selected row (empty unless
    // exactly one row is selected).
    QStringList selected() const;
    QString selectedName() const;
    int selectedCount() const;

    // Selects exactly these rows (none for an empty list); the first one becomes the
    // current row, as a click on it makes it. A name not listed fails the running test.
    void select(const QStringList& captions);
    void select(std::initializer_list<QString> captions) { select(QStringList(captions)); }
    void select(const QString& caption) { select(QStringList{caption}); }

    // A key pressed on the list.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<TForm1> form;
};

// The main window with its dialogs and its pictures, never shown, on the mask *.* sorted by
// name ascending: for tests that call its methods one by one.
std::unique_ptr<TForm1> unshownWindow();

// Captions of the selected rows of a window, in list order; the row of a caption (-1: none).
QStringList selectedCaptions(const TForm1& form);
int rowOf(const TForm1& form, const QString& caption);

// Replaces the editable text of a box as typing does (focus, select all, keys); with
// enter, Enter is pressed after it.
void typeInto(QComboBox* box, const QString& text, bool enter = false);
// The entries of a box's list, in order.
QStringList itemTexts(const QComboBox* box);

} // namespace quorix::test
