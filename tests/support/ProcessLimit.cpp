#include "tests/support/ProcessLimit.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <linux/capability.h>
#include <stdexcept>
#include <unistd.h>

namespace Quorvane::Testing {

namespace {

// The user that the superuser counts as while the limit binds it.
constexpr uid_t Nobody = 65534;

} // namespace

ProcessLimitReached::ProcessLimitReached()
{
    if (::getrlimit(RLIMIT_NPROC, &m_limit) != 0)
        throw std::runtime_error("getrlimit failed");
    if (::geteuid() == 0) {
        m_capabilities.emplace(std::initializer_list<int>{CAP_SYS_RESOURCE, CAP_SYS_ADMIN});
        // Counted as nobody, and no longer above the limits; the effective user stays, and with
        // it every file this process can reach.
        if (::setresuid(Nobody, 0, 0) != 0)
            throw std::runtime_error(String("setresuid: ") + std::strerror(errno));
    }
    const rlimit none{0, m_limit.rlim_max};
    if (::setrlimit(RLIMIT_NPROC, &none) != 0)
        throw std::runtime_error("setrlimit failed");
}

ProcessLimitReached::~ProcessLimitReached()
{
    ::setrlimit(RLIMIT_NPROC, &m_limit);
    // The tests must not go on as another user.
    if (m_capabilities && ::setresuid(0, 0, 0) != 0)
        std::abort();
}

String ProcessLimitReached::Message()
{
    return "Errore imprevisto\nThe shell could not run the command: /bin/bash: " +
           String(std::strerror(EAGAIN)) + ".";
}

} // namespace Quorvane::Testing
