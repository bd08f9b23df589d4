#include "platform/Fd.h"

#include <cerrno>
#include <unistd.h>

namespace quorix::platform {

void Fd::reset(int fd)
{
    if (m_fd >= 0) {
        // Callers read errno of the call before; a close on the way out must not change it.
        const int saved = errno;
        ::close(m_fd);
        errno = saved;
    }
    m_fd = fd;
}

} // namespace quorix::platform
