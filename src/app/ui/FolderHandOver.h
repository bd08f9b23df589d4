#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class QLocalSocket;

namespace quorix {

class TForm1;

// A copy of the program started with a folder while another copy runs hands the folder
// to the running one through a local socket beside the instance lock
// (platform::InstanceLock::socketPath); the running window shows it and comes to the front.
//
// One exchange per connection, both ways a QDataStream: the new copy sends the folder's
// native path (QByteArray); the running copy answers with an exit code for the new copy
// (qint32: 0 taken, 2 cannot be shown) and a message for its standard error (QByteArray).

// The running copy's side, listening from construction on.
class FolderHandOverServer final : public QObject
{
    Q_OBJECT

public:
    FolderHandOverServer(TForm1* form, const QString& socketPath);

    bool isListening() const { return m_server.isListening(); }

private:
    void takeConnections();
    void readRequest(QLocalSocket* socket);
    void bringToFront();
    // Shows the folder handed over last once the window is free for it: not before the first
    // listing, nor under an open dialog, menu or name editor (it waits and tries again).
    void showWhenFree();

    TForm1* m_form;
    QLocalServer m_server;
    QTimer m_retry;
    std::optional<QString> m_pending;
};

// The new copy's side: hands the folder over and waits for the answer (connects for some
// seconds, as the running copy may still be starting). Exit code and message for the new
// copy; 1 when no running copy answers.
struct HandOverAnswer
{
    int exitCode = 1;
    QByteArray message;
};
HandOverAnswer handFolderOver(const QString& socketPath, const QByteArray& nativeFolder);

} // namespace quorix
