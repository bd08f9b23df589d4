/*
 * Lets a running copy take a folder from a new copy over a local socket. The server reads one
 * QDataStream-encoded native path per connection, maps it through its own drive table, checks it
 * is a folder, and answers with a code and a message. On success it raises the window and shows
 * the folder once the form is free, retrying every 100 ms. handFolderOver is the sending side: it
 * connects with retries for up to 15 s, sends the path and waits up to 30 s for the answer. Code 0
 * means shown, 2 refused by the server, and 1 a failure on the sending side.
 */
#include "app/ui/FolderHandOver.h"

#include "app/ui/TForm1.h"
#include "platform/FileSystem.h"
#include "platform/PathMapping.h"
#include "ui/DiskWait.h"

#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace quorix {

namespace {

constexpr int kRetryMs = 100;
constexpr int kConnectForMs = 15000;
constexpr int kAnswerWithinMs = 30000;
// A request is a path: more than this is no request of ours.
constexpr qint64 kLargestRequest = 64 * 1024;

QByteArray answer(qint32 code, const QByteArray& message)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Both sides must use the same stream version, or the path and answer are read wrongly.
    out.setVersion(QDataStream::Qt_6_0);
    out << code << message;
    return bytes;
}

} // namespace

FolderHandOverServer::FolderHandOverServer(TForm1* form, const QString& socketPath)
    : QObject(form), m_form(form)
{
    // Single-shot: showWhenFree starts it again each time the form is still busy.
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &FolderHandOverServer::showWhenFree);
    connect(&m_server, &QLocalServer::newConnection, this, &FolderHandOverServer::takeConnections);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // Only the holder of the instance lock gets here: a socket file left by a copy that
    // ended without removing it belongs to no one.
    QLocalServer::removeServer(socketPath);
    m_server.listen(socketPath);
}

void FolderHandOverServer::takeConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        // A socket is deleted once the sending side disconnects.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // Data that came with the connection raises no readyRead of its own, so it is read at
        // once.
        readRequest(socket);
    }
}

void FolderHandOverServer::readRequest(QLocalSocket* socket)
{
    // More than 64 KiB waiting is dropped with the connection, before any of it is decoded.
    if (socket->bytesAvailable() > kLargestRequest) {
        socket->abort();
        return;
    }
    QDataStream in(socket);
    in.setVersion(QDataStream::Qt_6_0);
    // If the whole byte array has not arrived, the transaction rolls back and the next readyRead
    // tries again from the start.
    in.startTransaction();
    QByteArray native;
    in >> native;
    if (!in.commitTransaction())
        return; // the rest is still on its way
    // Only one request per connection is taken; later bytes are ignored.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);

    // The new copy has checked the folder; this copy's drive table decides how it is shown.
    const QString logical = platform::toLogical(native);
    // False for no drive or not a folder, nullopt when waitForDisk gave no answer; the message
    // below is chosen in that order.
    std::optional<bool> folder = false;
    if (!logical.isEmpty()) {
        const auto asked =
            ui::waitForDisk(logical, [logical] { return platform::isDirectory(logical); });
        folder = asked ? std::optional<bool>(*asked) : std::nullopt;
    }
    if (!folder || !*folder) {
        socket->write(answer(2, logical.isEmpty() ? "the running Quorix has no drive for it"
                                : folder          ? "no such folder"
                                                  : "the folder did not answer"));
        socket->disconnectFromServer();
        return;
    }
    // The sender gets its answer before the folder is listed, so it does not wait on the listing.
    socket->write(answer(0, {}));
    socket->disconnectFromServer();
    // Only the latest folder is kept: a request arriving before an earlier one is shown replaces
    // it.
    m_pending = logical;
    bringToFront();
    showWhenFree();
}

void FolderHandOverServer::bringToFront()
{
    // Only the minimized bit is cleared; the other state bits are kept.
    m_form->setWindowState((m_form->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_form->show();
    m_form->raise();
    m_form->activateWindow();
    // A modal dialog that is open is raised above the form so it stays in front.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

void FolderHandOverServer::showWhenFree()
{
    if (!m_pending)
        return;
    // No folder is shown before the first listing, over a modal dialog or pop-up, or while a name
    // is being edited.
    if (!m_form->firstListingMade() || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget() || m_form->EditingName) {
        m_retry.start();
        return;
    }
    const QString folder = *m_pending;
    // Cleared before the form is changed, so the folder is shown once even if the calls below
    // trigger showWhenFree again.
    m_pending.reset();
    m_form->ViewCloseClick(); // a file being viewed gives way to the folder
    // CurrentDir and the path box are set before the history push and the refresh, which come
    // after them.
    m_form->CurrentDir = folder;
    m_form->ComboBox1->setEditText(folder);
    m_form->PushPathHistory();
    m_form->RefreshFileList(false, false, false);
}

HandOverAnswer handFolderOver(const QString& socketPath, const QByteArray& nativeFolder)
{
    QLocalSocket socket;
    const QDeadlineTimer connectBy(kConnectForMs);
    for (;;) {
        socket.connectToServer(socketPath);
        // One attempt can itself wait up to 15 s; failures that come at once are retried every 100
        // ms until the overall deadline.
        if (socket.waitForConnected(kConnectForMs))
            break;
        socket.abort();
        // Not listening yet (the running copy is still starting) or no such socket.
        if (connectBy.hasExpired())
            return {1, "the running Quorix does not take folders"};
        QThread::msleep(kRetryMs);
    }
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << nativeFolder;
    socket.write(request);

    QDataStream in(&socket);
    in.setVersion(QDataStream::Qt_6_0);
    const QDeadlineTimer answerBy(kAnswerWithinMs);
    for (;;) {
        in.startTransaction();
        // Stays 1 unless a whole answer is read.
        qint32 code = 1;
        QByteArray message;
        in >> code >> message;
        if (in.commitTransaction())
            return {code, message};
        // All waits share one 30 s deadline; once it has run out the remaining time is zero and
        // the wait fails.
        if (!socket.waitForReadyRead(int(answerBy.remainingTime())))
            return {1, "the running Quorix did not answer"};
    }
}

} // namespace quorix
