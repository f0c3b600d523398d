#pragma once

// A process that has reached the limit of processes.

#include "framework/Types.h"
#include "tests/support/Capabilities.h"

#include <optional>
#include <sys/resource.h>

namespace Quorvane::Testing {

// Keeps this process from starting any other for the length of the test, as a user who has
// reached the limit of processes is kept: the start fails with EAGAIN. The superuser, whom the
// limit does not bind, counts as the user nobody without the power over limits meanwhile, and
// keeps every other power: files are reached as before.
class ProcessLimitReached {
public:
    ProcessLimitReached();
    ~ProcessLimitReached();
    ProcessLimitReached(const ProcessLimitReached&) = delete;
    ProcessLimitReached& operator=(const ProcessLimitReached&) = delete;

    // The message a handler shows when the shell could not be started for the limit.
    static String Message();

private:
    rlimit m_limit{};
    // The superuser's power over limits, taken away while the limit binds.
    std::optional<CapabilitiesDropped> m_capabilities;
};

} // namespace Quorvane::Testing
