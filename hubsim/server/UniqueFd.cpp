/*
 * Closes the descriptor held, if any, before taking the next.
 */
#include "hubsim/server/UniqueFd.h"

#include <unistd.h>

namespace hubsim {

void UniqueFd::reset(int fd) {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

} // namespace hubsim
