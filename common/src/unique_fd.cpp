#include "vyrhost/unique_fd.h"

#include <cerrno>
#include <unistd.h>

namespace vyrhost {

void UniqueFd::reset(int fd) {
    if (m_fd >= 0 && m_fd != fd) {
        int saved = errno;
        ::close(m_fd);  // Linux releases the descriptor even when close reports EINTR
        errno = saved;
    }
    m_fd = fd;
}

}  // namespace vyrhost
