#pragma once

namespace quorix::platform {

// Owns one file descriptor: every descriptor the platform layer opens is held by one of
// these, so it is closed on every path out of the code that opened it.
class Fd
{
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : m_fd(other.release()) {}
    Fd& operator=(Fd&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes the descriptor held (errno is kept as it was) and holds fd instead.
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

} // namespace quorix::platform
