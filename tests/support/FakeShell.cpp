#include "tests/support/FakeShell.h"

#include "framework/PluginEntrypoints.h"

namespace Quorvane::Testing {

namespace {

struct FakeState {
    std::optional<String> reply;
    std::optional<String> onlyFor;
    std::vector<String> commands;
    PluginEntrypoint real;
};

FakeState& Fake()
{
    static FakeState state;
    return state;
}

void FakeExecute(Shell::State& state, const String& command)
{
    FakeState& fake = Fake();
    fake.commands.push_back(command);
    if (fake.reply && (!fake.onlyFor || *fake.onlyFor == command))
        state.Result = *fake.reply;
    else
        fake.real.As<Shell::ExecuteOperation>()(state, command);
}

void InstallFake(std::optional<String> reply, std::optional<String> onlyFor)
{
    Fake() = {std::move(reply), std::move(onlyFor), {}, __plugin_entrypoints->Entry(ShellExecuteEntry)};
    __plugin_entrypoints->SetEntry(
        ShellExecuteEntry, PluginEntrypoint(PluginSignatures[ShellExecuteEntry], &FakeExecute));
}

} // namespace

FakeShell::FakeShell()
{
    InstallFake(std::nullopt, std::nullopt);
}

FakeShell::FakeShell(String reply, std::optional<String> onlyFor)
{
    InstallFake(std::move(reply), std::move(onlyFor));
}

FakeShell::~FakeShell()
{
    __plugin_entrypoints->SetEntry(ShellExecuteEntry, Fake().real);
}

void FakeShell::Reply(String reply)
{
    Fake().reply = std::move(reply);
}

const std::vector<String>& FakeShell::Commands() const
{
    return Fake().commands;
}

} // namespace Quorvane::Testing
