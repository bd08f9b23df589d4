#pragma once

#include "platform/DiskTask.h"

#include <functional>
#include <future>

namespace quorix::test {

// Holds the workers of a test until opened; the destructor opens it, so no worker outlives
// the test.
class Gate
{
public:
    Gate() : m_opened(m_open.get_future().share()) {}
    ~Gate() { open(); }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    void open()
    {
        if (!m_done) {
            m_done = true;
            m_open.set_value();
        }
    }
    std::shared_future<void> opened() const { return m_opened; }
    // Work that waits until the gate opens.
    std::function<void(platform::DiskTask&)> work() const
    {
        return [opened = m_opened](platform::DiskTask&) { opened.wait(); };
    }

private:
    std::promise<void> m_open;
    std::shared_future<void> m_opened;
    bool m_done = false;
};

} // namespace quorix::test
