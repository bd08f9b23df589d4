#pragma once

// The main window (support/MainWindow.h) on a drive C: of its own, with the byte-named
// files of the rename tests and the name editor of a row.

#include "support/DriveSandbox.h"
#include "support/MainWindow.h"

#include <QLineEdit>

#include <sys/types.h>

namespace quorix::test {

class RenameWindow : public MainWindow
{
public:
    RenameWindow() = default;
    // The window goes before the drive it shows.
    ~RenameWindow() { close(); }

    // Native path of a name below C:, as bytes (names need not be UTF-8).
    QByteArray native(const QByteArray& relative) const { return sandbox.bytes(u'C', relative); }
    // Makes a file or a folder below C:; a failure fails the running test.
    void file(const QByteArray& relative, const QByteArray& data = "x") const;
    void folder(const QByteArray& relative) const;
    void removeFile(const QByteArray& relative) const { removeEntry(native(relative)); }
    void setMode(const QByteArray& relative, mode_t mode) const;
    // 'f' file, 'd' folder, 0 nothing of that exact name.
    char kindOf(const QByteArray& relative) const;
    QByteArray contents(const QByteArray& relative) const
    {
        return sandbox.contents(u'C', relative);
    }

    // Shows the window on folder (a logical path) once its first listing is made.
    // watcherRefreshes: the folder watcher re-reads the list as in the program, once it
    // watches the folder; otherwise it is kept from doing so, since the renames wake it and
    // its re-read a second later would re-sort the rows under a test that is slow on a
    // loaded machine (the tests read SuspendAutoRefresh themselves).
    void open(const QString& folder, bool watcherRefreshes = false)
    {
        MainWindow::open(folder, WindowOptions()
                                     .firstListingOnly()
                                     .withWatcherRefresh(watcherRefreshes)
                                     .watched(watcherRefreshes));
    }

    // The open name editor of a row, or null.
    QLineEdit* editor(int row) const;
    // Replaces the text of the open editor of a row as typing would, then presses key
    // (Enter or Esc) and waits until the editor has closed (Enter commits on the next turn
    // of the event loop).
    void typeInto(int row, const QString& text, Qt::Key key);

    DriveSandbox sandbox;
};

} // namespace quorix::test
