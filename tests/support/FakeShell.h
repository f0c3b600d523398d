#pragma once

// Canned shell replies through the table of entry points.

#include "framework/Types.h"
#include "linking/Shell.h"

#include <optional>
#include <vector>

namespace Quorvane::Testing {

// Stands at the shell's Execute entry for the length of the test: keeps every command line it is
// given and hands it to the real shell, or answers it with a canned reply as no real shell would.
// The real entry comes back at the end of the test.
class FakeShell {
public:
    // Keeps the commands and lets every one reach the real shell.
    FakeShell();
    // Answers every command with the reply without running it; given onlyFor, answers that command
    // line alone and hands every other one to the real shell.
    explicit FakeShell(String reply, std::optional<String> onlyFor = std::nullopt);
    ~FakeShell();
    FakeShell(const FakeShell&) = delete;
    FakeShell& operator=(const FakeShell&) = delete;

    // The reply for the next commands that are answered.
    void Reply(String reply);
    // Every command line given so far, in order.
    const std::vector<String>& Commands() const;
};

} // namespace Quorvane::Testing
