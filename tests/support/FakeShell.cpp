#include "tests/support/FakeShell.h"

#include "framework/PluginEntrypointsTable.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace Quorvane::Testing {

namespace {

// The fake in front, if any.
FakeShell* Innermost = nullptr;

// The entries a fake stands at.
enum Place { InitPlace, ExitPlace, ModeSetPlace, ExecutePlace, Places };
constexpr std::array<PluginEntry, Places> Stood = {ShellInitEntry, ShellExitEntry,
                                                   ShellModeSetEntry, ShellExecuteEntry};

// The real entries, as the outermost fake found them. A shell made while a fake stood ends
// through the fake's exit entry even after the fake has gone, and reaches the real one from here.
std::array<PluginEntrypoint, Places> Real;

template <class Operation>
Operation* RealOperation(Place place)
{
    return Real[place].As<Operation>();
}

} // namespace

// The operations that stand at the entries, and the way each call takes to the fake given, or to
// the real operation when no fake is given.
struct FakeShellEntries {
    static void Init(Shell::State& state) { InitAt(Innermost, state); }
    static void Exit(Shell::State& state) { ExitAt(Innermost, state); }
    static void ModeSet(Shell::State& state, Int32 mode) { ModeSetAt(Innermost, state, mode); }
    static void Execute(Shell::State& state, const String& command)
    {
        ExecuteAt(Innermost, state, command);
    }

    static void InitAt(FakeShell* fake, Shell::State& state)
    {
        if (fake)
            fake->Init(state);
        else
            RealOperation<Shell::InitOperation>(InitPlace)(state);
    }
    static void ExitAt(FakeShell* fake, Shell::State& state)
    {
        if (fake)
            fake->Exit(state);
        else
            RealOperation<Shell::ExitOperation>(ExitPlace)(state);
    }
    static void ModeSetAt(FakeShell* fake, Shell::State& state, Int32 mode)
    {
        if (fake)
            fake->ModeSet(state, mode);
        else
            RealOperation<Shell::ModeSetOperation>(ModeSetPlace)(state, mode);
    }
    static void ExecuteAt(FakeShell* fake, Shell::State& state, const String& command)
    {
        if (fake)
            fake->Execute(state, command);
        else
            RealOperation<Shell::ExecuteOperation>(ExecutePlace)(state, command);
    }
};

FakeShell::FakeShell() : m_outer(Innermost)
{
    if (!m_outer) {
        const std::array<PluginEntrypoint, Places> fakes = {
            PluginEntrypoint(PluginSignatures[ShellInitEntry], &FakeShellEntries::Init),
            PluginEntrypoint(PluginSignatures[ShellExitEntry], &FakeShellEntries::Exit),
            PluginEntrypoint(PluginSignatures[ShellModeSetEntry], &FakeShellEntries::ModeSet),
            PluginEntrypoint(PluginSignatures[ShellExecuteEntry], &FakeShellEntries::Execute),
        };
        for (size_t place = 0; place < Places; ++place) {
            Real[place] = __plugin_entrypoints->Entry(Stood[place]);
            __plugin_entrypoints->SetEntry(Stood[place], fakes[place]);
        }
    }
    Innermost = this;
}

FakeShell::FakeShell(String reply, std::optional<String> onlyFor) : FakeShell()
{
    m_reply = std::move(reply);
    m_onlyFor = std::move(onlyFor);
}

FakeShell::~FakeShell()
{
    if (Innermost != this) {
        std::fputs("A FakeShell ended before a fake made after it.\n", stderr);
        std::abort();
    }
    Innermost = m_outer;
    if (!m_outer)
        for (size_t place = 0; place < Places; ++place)
            __plugin_entrypoints->SetEntry(Stood[place], Real[place]);
}

void FakeShell::Reply(String reply)
{
    m_reply = std::move(reply);
}

void FakeShell::Keep(const Shell::State& state, const String& call)
{
    const auto shell = m_shells.find(&state);
    const String name =
        shell == m_shells.end() ? "a shell made before" : "shell " + std::to_string(shell->second);
    m_calls.push_back(name + ": " + call);
}

void FakeShell::Init(Shell::State& state)
{
    m_shells[&state] = ++m_made;
    Keep(state, "new");
    FakeShellEntries::InitAt(m_outer, state);
}

void FakeShell::Exit(Shell::State& state)
{
    Keep(state, "end");
    FakeShellEntries::ExitAt(m_outer, state);
    // The place of its state may serve a shell made later.
    m_shells.erase(&state);
}

void FakeShell::ModeSet(Shell::State& state, Int32 mode)
{
    Keep(state, "Mode " + std::to_string(mode));
    FakeShellEntries::ModeSetAt(m_outer, state, mode);
}

void FakeShell::Execute(Shell::State& state, const String& command)
{
    Keep(state, "Execute " + command);
    m_commands.push_back(command);
    if (m_reply && (!m_onlyFor || *m_onlyFor == command))
        state.Result = *m_reply;
    else
        FakeShellEntries::ExecuteAt(m_outer, state, command);
}

} // namespace Quorvane::Testing
