/*
 * Answers the program's dialog calls from a queue of scripted steps and records each call. The
 * constructor installs the object as the dialog service, and the destructor installs null. Each
 * expect…() appends a Step. Each service method builds a DialogCall and hands it to take(), which
 * logs the call, compares it with the front step, and either pops that step or records a failure
 * and leaves the queue as it was. On a failure each method returns a refusing default instead of a
 * scripted answer. problems() joins the failures with one line for each step still queued.
 * Progress windows are not scripted; they read their cancel state from a flag the object owns.
 */
#include "support/ScriptedDialogs.h"

namespace quorix::test {

namespace {

// Gives the names used in failure texts; the return after the switch covers a value outside the
// enum.
QString kindName(DialogCall::Kind kind)
{
    switch (kind) {
    case DialogCall::Message:
        return QStringLiteral("message box");
    case DialogCall::Warning:
        return QStringLiteral("warning");
    case DialogCall::Modal:
        return QStringLiteral("modal dialog");
    case DialogCall::Input:
        return QStringLiteral("input box");
    case DialogCall::Browse:
        return QStringLiteral("folder browser");
    case DialogCall::OpenFile:
        return QStringLiteral("file-open dialog");
    case DialogCall::Choice:
        return QStringLiteral("choice");
    }
    return {};
}

// Ignores text and progress, and reads the cancel flag by reference at each query. Because of
// that, a later setCancelProgress() reaches windows already open. The reference means the window
// must not outlive its ScriptedDialogs.
class ScriptedProgress final : public ProgressWindow
{
public:
    explicit ScriptedProgress(const std::atomic<bool>& cancel) : m_cancel(cancel) {}
    void setText(const QString&) override {}
    void setProgress(qint64, qint64) override {}
    bool cancelRequested() const override { return m_cancel; }

private:
    const std::atomic<bool>& m_cancel;
};

} // namespace

ScriptedDialogs::ScriptedDialogs()
{
    DialogService::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    DialogService::install(nullptr);
}

ScriptedDialogs& ScriptedDialogs::expectMessage(int result)
{
    // The fields follow Step: kind, result, text, accepted, className, handler.
    m_script.push_back({DialogCall::Message, result, {}, true, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectWarning(int result)
{
    m_script.push_back({DialogCall::Warning, result, {}, true, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectModal(const QString& className, ModalHandler handler)
{
    m_script.push_back({DialogCall::Modal, 0, {}, true, className, std::move(handler)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(const QString& text, bool accepted)
{
    // With accepted false, inputBox() reports a refusal and returns an empty text.
    m_script.push_back({DialogCall::Input, 0, text, accepted, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectBrowse(const QString& logicalPath)
{
    m_script.push_back({DialogCall::Browse, 0, logicalPath, true, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectOpenFile(const QString& logicalPath)
{
    m_script.push_back({DialogCall::OpenFile, 0, logicalPath, true, {}, {}});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectChoice(int buttonIndex)
{
    m_script.push_back({DialogCall::Choice, buttonIndex, {}, true, {}, {}});
    return *this;
}

QString ScriptedDialogs::problems() const
{
    // Example: one unexpected call and two unused steps give three lines.
    QStringList all = m_failures;
    for (const Step& s : m_script)
        all << QStringLiteral("expected a %1 that never came").arg(kindName(s.kind));
    return all.join(QLatin1Char('\n'));
}

bool ScriptedDialogs::take(const DialogCall& call, Step* step)
{
    // The call is logged before any check, so calls() also holds the unexpected ones.
    m_calls.append(call);
    const QString seen =
        QStringLiteral("%1 \"%2\" / \"%3\"").arg(kindName(call.kind), call.text, call.caption);
    if (m_script.empty()) {
        m_failures << QStringLiteral("unexpected %1").arg(seen);
        return false;
    }
    // The front step is copied and popped only on a match, so after a mismatch it still waits for
    // the next call.
    Step next = m_script.front();
    if (next.kind != call.kind) {
        m_failures << QStringLiteral("expected a %1, got %2").arg(kindName(next.kind), seen);
        return false;
    }
    // For a Modal call the caption carries the dialog's class name, which must equal the scripted
    // one.
    if (call.kind == DialogCall::Modal && next.className != call.caption) {
        m_failures << QStringLiteral("expected dialog %1, got %2").arg(next.className, seen);
        return false;
    }
    m_script.pop_front();
    *step = std::move(next);
    return true;
}

int ScriptedDialogs::messageBox(const QString& text, const QString& caption, int flags)
{
    Step s;
    if (!take({DialogCall::Message, text, caption, flags, {}, {}, {}}, &s)) {
        // The low four bits of the flags pick the default. MB_YESNO gives IDNO, MB_OKCANCEL gives
        // IDCANCEL, and any other value gives IDOK.
        const int buttons = flags & 0x0F;
        return buttons == MB_YESNO ? IDNO : buttons == MB_OKCANCEL ? IDCANCEL : IDOK;
    }
    return s.result;
}

int ScriptedDialogs::warning(const QString& text, QPoint topLeft, WarningButtons buttons)
{
    Step s;
    // warning() gets no caption, so a fixed one is recorded.
    if (!take({DialogCall::Warning, text, QStringLiteral("警告"), int(buttons), topLeft, {}, {}},
              &s))
        return buttons == WarningButtons::YesOnly ? IDYES : IDNO;
    return s.result;
}

int ScriptedDialogs::execModal(QObject* dialog, const QString& name)
{
    Step s;
    if (!take({DialogCall::Modal, {}, name, 0, {}, {}, {}}, &s))
        return IDCANCEL;
    // The handler's return value is the modal result; a step without a handler cancels.
    return s.handler ? s.handler(dialog) : IDCANCEL;
}

QString ScriptedDialogs::inputBox(const QString& caption, const QString& prompt,
                                  const QString& defaultText, bool* accepted)
{
    Step s;
    const bool ok = take({DialogCall::Input, prompt, caption, 0, {}, {}, defaultText}, &s);
    // An unexpected call counts as not accepted even when accepted is non-null.
    const bool acc = ok && s.accepted;
    if (accepted)
        *accepted = acc;
    return acc ? s.text : QString();
}

QString ScriptedDialogs::browseForFolder(const QString& title, const QString& startLogical)
{
    Step s;
    if (!take({DialogCall::Browse, title, {}, 0, {}, {}, startLogical}, &s))
        return {};
    return s.text;
}

QString ScriptedDialogs::openFileName(const QString& title, const QString& startLogical,
                                      const QStringList& filters)
{
    Step s;
    if (!take({DialogCall::OpenFile, title, {}, 0, {}, filters, startLogical}, &s))
        return {};
    return s.text;
}

int ScriptedDialogs::choose(const QString& text, const QString& caption, const QStringList& buttons,
                            int iconFlags)
{
    Step s;
    if (!take({DialogCall::Choice, text, caption, iconFlags, {}, buttons, {}}, &s))
        return -1;
    // After a failure the result is -1, an index no button has.
    return s.result;
}

std::unique_ptr<ProgressWindow> ScriptedDialogs::openProgress(const QString& caption)
{
    // Each caption is kept, and opening a progress window never records a failure.
    m_progressCaptions << caption;
    return std::make_unique<ScriptedProgress>(m_cancelProgress);
}

} // namespace quorix::test
