#include "tests/support/Capabilities.h"

#include "framework/Types.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <linux/capability.h>
#include <linux/securebits.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Quorvane::Testing {

namespace {

// The capabilities of this thread: two words of each set.
struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};

    bool Effective(int capability) const
    {
        return (data[capability / 32].effective >> (capability % 32)) & 1u;
    }
};

constexpr int CapabilityCount = 64;

Capabilities OwnCapabilities()
{
    Capabilities capabilities;
    if (::syscall(SYS_capget, &capabilities.header, capabilities.data) != 0)
        throw std::runtime_error(String("capget: ") + std::strerror(errno));
    return capabilities;
}

bool SetCapabilities(Capabilities capabilities)
{
    return ::syscall(SYS_capset, &capabilities.header, capabilities.data) == 0;
}

[[noreturn]] void RaiseSystemError(const char* what)
{
    throw std::runtime_error(String(what) + ": " + std::strerror(errno));
}

} // namespace

struct CapabilitiesDropped::Saved {
    Capabilities capabilities;
    bool superuser = false;
    int secureBits = 0;
};

CapabilitiesDropped::CapabilitiesDropped(std::initializer_list<int> capabilities)
    : m_saved(std::make_unique<Saved>())
{
    m_saved->capabilities = OwnCapabilities();
    m_saved->superuser = ::geteuid() == 0;
    m_saved->secureBits = ::prctl(PR_GET_SECUREBITS);
    if (m_saved->secureBits < 0)
        RaiseSystemError("PR_GET_SECUREBITS");
    Capabilities kept = m_saved->capabilities;
    for (int capability : capabilities)
        kept.data[capability / 32].effective &= ~(1u << (capability % 32));
    if (!m_saved->superuser) {
        if (!SetCapabilities(kept))
            RaiseSystemError("capset");
        return;
    }
    // A program the superuser starts gets every power back, unless the thread has no root powers
    // at a program's start (SECBIT_NOROOT); it then starts with its ambient set, which must be
    // inheritable too: here the effective set that is kept.
    for (auto& word : kept.data)
        word.inheritable = word.effective;
    const auto dropped = [&] {
        if (!SetCapabilities(kept) ||
            ::prctl(PR_SET_SECUREBITS,
                    static_cast<unsigned long>(m_saved->secureBits) | SECBIT_NOROOT) != 0)
            return false;
        for (int capability = 0; capability < CapabilityCount; ++capability)
            if (kept.Effective(capability) &&
                ::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_RAISE,
                        static_cast<unsigned long>(capability), 0, 0) != 0)
                return false;
        return true;
    };
    if (!dropped()) {
        const int error = errno;
        Restore();
        errno = error;
        RaiseSystemError("dropping capabilities");
    }
}

CapabilitiesDropped::~CapabilitiesDropped()
{
    Restore();
}

void CapabilitiesDropped::Restore() noexcept
{
    const bool restored =
        (!m_saved->superuser ||
         (::prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0) == 0 &&
          ::prctl(PR_SET_SECUREBITS, static_cast<unsigned long>(m_saved->secureBits)) == 0)) &&
        SetCapabilities(m_saved->capabilities);
    if (!restored) {
        // The tests must not go on with other powers than they began with.
        std::perror("restoring the capabilities");
        std::abort();
    }
}

} // namespace Quorvane::Testing
