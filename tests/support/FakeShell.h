#pragma once

// Canned shell replies, and a record of the shell's calls, through the table of entry points.

#include "framework/Types.h"
#include "linking/Shell.h"

#include <map>
#include <optional>
#include <vector>

namespace Quorvane::Testing {

// Stands at the shell's entries for the length of the test: keeps every command line it is given
// and hands it on, or answers it with a canned reply as no real shell would; and keeps every call
// that makes, sets, runs or ends a shell. Fakes nest: the newest stands in front and hands what it
// does not answer to the one before it, and the outermost hands it to the real shell. The real
// entries come back when the outermost ends; fakes end in the reverse order of their making.
class FakeShell {
public:
    // Keeps the commands and lets every one reach the real shell.
    FakeShell();
    // Answers every command with the reply without running it; given onlyFor, answers that command
    // line alone and hands every other one on.
    explicit FakeShell(String reply, std::optional<String> onlyFor = std::nullopt);
    ~FakeShell();
    FakeShell(const FakeShell&) = delete;
    FakeShell& operator=(const FakeShell&) = delete;

    // The reply for the next commands that are answered.
    void Reply(String reply);
    // Every command line that reached this fake so far, in order.
    const std::vector<String>& Commands() const { return m_commands; }
    // Every call that reached this fake so far, in order, each shell numbered from 1 in the order
    // of its making: "shell 1: new", "shell 1: Mode 0", "shell 1: Execute ~/Dropbox/",
    // "shell 1: end".
    const std::vector<String>& Calls() const { return m_calls; }

private:
    friend struct FakeShellEntries;

    // What this fake does with a call: keeps it, then answers it or hands it on.
    void Init(Shell::State& state);
    void Exit(Shell::State& state);
    void ModeSet(Shell::State& state, Int32 mode);
    void Execute(Shell::State& state, const String& command);
    // Keeps the call of the shell whose state it is.
    void Keep(const Shell::State& state, const String& call);

    std::optional<String> m_reply;
    std::optional<String> m_onlyFor;
    std::vector<String> m_commands;
    std::vector<String> m_calls;
    // The number of each shell made while this fake stood, by its state.
    std::map<const Shell::State*, int> m_shells;
    int m_made = 0;
    FakeShell* m_outer;
};

} // namespace Quorvane::Testing
