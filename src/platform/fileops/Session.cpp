/*
 * Session state shared between the worker that runs a file operation and the side that shows its
 * questions and progress. Questions go through onMain, which passes them to the installed runner
 * (or calls them directly when none is set) and flags a question as pending while it is open. Test
 * hooks are a process-wide pointer that each Session copies when it is constructed, so fault
 * injection, chunk size and the clone and unnamed-file switches come from the hooks installed at
 * that moment. Progress is read through snapshot, which copies the current name under a lock.
 */
#include "platform/fileops/Session.h"

#include "base/DialogService.h"
#include "platform/PathMapping.h"

namespace quorix::platform::fileops {

namespace {
// Not owned: the hooks belong to whoever installed them.
const TestHooks* g_hooks = nullptr;
// 16 MiB per data chunk when the hooks do not set a size.
constexpr qint64 DefaultChunk = qint64(16) * 1024 * 1024;
} // namespace

void setTestHooks(const TestHooks* hooks)
{
    g_hooks = hooks;
}

const TestHooks* testHooks()
{
    return g_hooks;
}

QString shownName(const QByteArray& nativeName)
{
    return displayName(nameFromNative(nativeName));
}

// m_hooks is fixed here, so installing or removing hooks later leaves an existing Session
// unchanged.
Session::Session(FileOperationKind kind) : m_kind(kind), m_hooks(g_hooks) {}

void Session::onMain(const std::function<void()>& fn)
{
    // The flag stays set for the whole time fn runs, through the runner or directly.
    m_questionPending = true;
    if (m_runner)
        m_runner(fn);
    else
        fn();
    m_questionPending = false;
}

int Session::choose(const QString& text, const QStringList& buttons, int iconFlags)
{
    // -1 is returned only when fn never assigns an answer.
    int answer = -1;
    onMain([&] {
        answer = DialogService::instance().choose(text, texts::caption(), buttons, iconFlags);
    });
    return answer;
}

int Session::message(const QString& text, int flags)
{
    // IDCANCEL is the answer when fn never assigns one.
    int answer = IDCANCEL;
    onMain([&] { answer = DialogService::instance().messageBox(text, texts::caption(), flags); });
    return answer;
}

Session::ErrorAnswer Session::reportError(texts::Action action, const QByteArray& name,
                                          const QString& reason)
{
    const int answer = choose(texts::cannot(action, shownName(name), reason),
                              texts::retrySkipCancel(), MB_ICONSTOP);
    if (answer == texts::AnswerRetry)
        return ErrorAnswer::Retry;
    if (answer == texts::AnswerSkip)
        return ErrorAnswer::Skip;
    // Any answer other than retry or skip, a closed dialog included, cancels the whole session and
    // not just this step.
    cancel();
    return ErrorAnswer::Cancel;
}

int Session::fault(FaultPoint point, const QByteArray& name)
{
    if (!m_hooks || !m_hooks->fault)
        return 0;
    // The hook gets the session's cancel flag so it can watch it.
    const int r = m_hooks->fault(point, name, m_cancel);
    // CancelFault also cancels the session, so later steps see it as cancelled and not only the
    // caller of fault.
    if (r == CancelFault)
        cancel();
    return r;
}

qint64 Session::chunkBytes() const
{
    // A chunkBytes of zero or below keeps the 16 MiB default.
    return m_hooks && m_hooks->chunkBytes > 0 ? m_hooks->chunkBytes : DefaultChunk;
}

bool Session::allowClone() const
{
    // With no hooks installed, cloning is allowed.
    return !m_hooks || m_hooks->allowClone;
}

bool Session::allowUnnamed() const
{
    return !m_hooks || m_hooks->allowUnnamed;
}

void Session::setTotals(qint64 bytes, qint64 items)
{
    m_totalBytes = bytes;
    m_totalItems = items;
}

void Session::setCurrent(const QByteArray& name)
{
    // The lock is needed because snapshot reads m_current from another thread.
    QMutexLocker lock(&m_nameLock);
    m_current = name;
}

Session::Snapshot Session::snapshot() const
{
    Snapshot s;
    {
        QMutexLocker lock(&m_nameLock);
        // Only the read of m_current is locked; the other counters are copied without m_nameLock.
        s.name = shownName(m_current);
    }
    s.doneBytes = m_doneBytes;
    s.totalBytes = m_totalBytes;
    s.doneItems = m_doneItems;
    s.totalItems = m_totalItems;
    return s;
}

} // namespace quorix::platform::fileops
