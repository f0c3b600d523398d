#include "tests/support/FakeShell.h"

#include "framework/PluginEntrypointsTable.h"

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

using Testing::FakeShell;

String RunCommand(const String& command)
{
    return RunInNewShell(command)->Result();
}

TEST(FakeShell, AFakeInsideAnotherAnswersFirstAndHandsTheRestToTheOuterOne)
{
    FakeShell outer("outer reply", "answered by the outer one");
    {
        FakeShell inner("inner reply", "answered by the inner one");
        EXPECT_EQ(RunCommand("answered by the inner one"), "inner reply");
        EXPECT_EQ(RunCommand("answered by the outer one"), "outer reply");
        EXPECT_EQ(RunCommand("echo real"), "real\n");
        EXPECT_EQ(inner.Commands(),
                  (std::vector<String>{"answered by the inner one", "answered by the outer one",
                                       "echo real"}));
    }
    EXPECT_EQ(RunCommand("echo again"), "again\n");
    EXPECT_EQ(outer.Commands(),
              (std::vector<String>{"answered by the outer one", "echo real", "echo again"}));
}

TEST(FakeShell, TheRealEntriesComeBackWhenTheOutermostEnds)
{
    Shell::ExecuteOperation* real =
        __plugin_entrypoints->Entry(ShellExecuteEntry).As<Shell::ExecuteOperation>();
    {
        FakeShell outer;
        FakeShell inner("");
        EXPECT_NE(__plugin_entrypoints->Entry(ShellExecuteEntry).As<Shell::ExecuteOperation>(),
                  real);
    }
    EXPECT_EQ(__plugin_entrypoints->Entry(ShellExecuteEntry).As<Shell::ExecuteOperation>(), real);
    EXPECT_EQ(RunCommand("echo real"), "real\n");
}

TEST(FakeShell, TheCallsNameEachShellByTheOrderOfItsMaking)
{
    FakeShell shell;
    RunCommand("true");
    RuntimeNewObject<Shell>()->Execute("echo two");
    EXPECT_EQ(shell.Calls(),
              (std::vector<String>{"shell 1: new", "shell 1: Mode 0", "shell 1: Execute true",
                                   "shell 1: end", "shell 2: new", "shell 2: Execute echo two",
                                   "shell 2: end"}));
}

TEST(FakeShell, AShellMadeWhileAFakeStoodEndsThroughTheRealShellOnceTheFakeHasGone)
{
    Ref<Shell> shell;
    {
        FakeShell fake;
        shell = RunInNewShell("echo made");
    }
    EXPECT_EQ(shell->Result(), "made\n");
    EXPECT_NO_THROW(shell.Clear());
}

} // namespace
} // namespace Quorvane
