#pragma once

// The superuser's powers (Linux capabilities) taken away for a while.

#include <initializer_list>
#include <memory>

namespace Quorvane::Testing {

// Takes the capabilities (CAP_…) from this thread's effective set for the length of the test, and
// from the programs it starts meanwhile, which the superuser's programs would otherwise start
// with every power again: they start with the thread's remaining effective set, no more. Every
// other power stays, and everything comes back as it was at the end. A user who is not the
// superuser has none of these powers, and nothing changes.
class CapabilitiesDropped {
public:
    explicit CapabilitiesDropped(std::initializer_list<int> capabilities);
    ~CapabilitiesDropped();
    CapabilitiesDropped(const CapabilitiesDropped&) = delete;
    CapabilitiesDropped& operator=(const CapabilitiesDropped&) = delete;

private:
    // Brings the thread's capabilities and those of the programs it starts back as they were.
    void Restore() noexcept;

    struct Saved;
    std::unique_ptr<Saved> m_saved;
};

} // namespace Quorvane::Testing
