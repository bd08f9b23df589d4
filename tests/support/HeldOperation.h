#pragma once

#include "platform/fileops/TestHooks.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>

namespace quorix::test {

// Holds every file operation at its first step until release() (or 30 seconds), so that
// a test can act on the window while an operation runs. The engine's test hooks are
// installed for the holder's lifetime.
class HeldOperation
{
public:
    HeldOperation()
    {
        m_hooks.fault = [this](platform::fileops::FaultPoint, const QByteArray&,
                               const std::atomic<bool>&) {
            QDeadlineTimer deadline(30000);
            while (!m_released && !deadline.hasExpired())
                QThread::msleep(5);
            return 0;
        };
        platform::fileops::setTestHooks(&m_hooks);
    }
    ~HeldOperation() { platform::fileops::setTestHooks(nullptr); }
    HeldOperation(const HeldOperation&) = delete;
    HeldOperation& operator=(const HeldOperation&) = delete;

    void release() { m_released = true; }
    bool released() const { return m_released; }

private:
    std::atomic<bool> m_released{false};
    platform::fileops::TestHooks m_hooks;
};

} // namespace quorix::test
