#include "linking/Shell.h"

#include "app/InitPluginEntrypoints.h"
#include "framework/FolderItem.h"
#include "linking/FolderLink.h"
#include "tests/support/Environment.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Quorvane {
namespace {

namespace fs = std::filesystem;

String RunCommand(const String& command)
{
    return RunInNewShell(command)->Result();
}

int OpenDescriptors()
{
    int count = 0;
    if (DIR* folder = ::opendir("/proc/self/fd")) {
        while (::readdir(folder))
            ++count;
        ::closedir(folder);
    }
    return count;
}

TEST(Shell, ResultHoldsOutputAndErrorTogetherInTheOrderWritten)
{
    EXPECT_EQ(RunCommand("echo one; echo two >&2; echo three"), "one\ntwo\nthree\n");
    EXPECT_EQ(RunCommand("true"), "");
    EXPECT_EQ(RunCommand("printf '\\n'"), "\n");
}

TEST(Shell, TheCommandRunsThroughBashWhichNamesAFolderInThreePieces)
{
    Testing::TemporaryHome home;
    home.MakeDropbox();
    EXPECT_EQ(RunCommand("~/Dropbox/"), "bash: " + home.Dropbox() + "/: Is a directory\n");
    EXPECT_EQ(RunCommand("echo $BASH_VERSION | cut -c1"), "5\n");
}

TEST(Shell, TheCommandReadsNothing)
{
    EXPECT_EQ(RunCommand("cat; echo done"), "done\n");
    EXPECT_EQ(RunCommand("read -r line; echo \"[$line] $?\""), "[] 1\n");
}

TEST(Shell, AnOutputOfTensOfMegabytesArrivesWhole)
{
    const String result = RunCommand("head -c 50000000 /dev/zero | tr '\\0' x; echo end >&2");
    ASSERT_EQ(result.size(), 50000000u + 4u);
    EXPECT_EQ(result.find_first_not_of('x'), 50000000u);
    EXPECT_EQ(result.substr(50000000), "end\n");
}

TEST(Shell, NoChildProcessAndNoDescriptorIsLeftBehind)
{
    const int before = OpenDescriptors();
    RunCommand("sleep 0.05 & echo started");
    for (int i = 0; i < 5; ++i)
        RunCommand("ls /proc/$$/fd >/dev/null");
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1); // no child of ours is left to wait for
    EXPECT_EQ(RunCommand("ls /proc/self/fd"), "0\n1\n2\n3\n"); // ls itself, and the folder it reads
}

TEST(Shell, TheCommandLineIsReadByBashAsAWholeAndItsMistakesAreReported)
{
    EXPECT_EQ(RunCommand("echo $0 $#"), "bash 0\n");
    EXPECT_EQ(RunCommand("echo \"unbalanced"),
              "bash: unexpected EOF while looking for matching `\"'\n");
    EXPECT_EQ(RunCommand("echo 'a!b'; echo \"c!d\""), "a!b\nc!d\n"); // no history expansion
    EXPECT_EQ(RunCommand("no-such-command-here"),
              "bash: no-such-command-here: command not found\n");
}

TEST(Shell, TheExitStatusIsNotAnError)
{
    EXPECT_EQ(RunCommand("exit 3"), "");
    EXPECT_EQ(RunCommand("echo failed; exit 1"), "failed\n");
}

TEST(Shell, OnlyModeZeroIsOffered)
{
    Ref<Shell> shell = RuntimeNewObject<Shell>();
    EXPECT_THROW(shell->Mode(1), UnsupportedOperationException);
    EXPECT_NO_THROW(shell->Mode(0));
}

TEST(Shell, ACommandLineWithANulByteIsRefusedAndNothingRuns)
{
    // Handed on as a C string, the line would end at its NUL byte and the first touch would run.
    Testing::TemporaryFolder folder;
    const String before = folder / "before";
    const String after = folder / "after";
    const String line = "touch '" + before + "'" + String(1, '\0') + "; touch '" + after + "'";
    Ref<Shell> shell = RuntimeNewObject<Shell>();
    EXPECT_THROW(shell->Execute(line), UnsupportedFormatException);
    EXPECT_FALSE(fs::exists(before)) << "the part before the NUL byte ran";
    EXPECT_FALSE(fs::exists(after)) << "the part after the NUL byte ran";
}

TEST(Shell, AMissingOperationIsReportedAtItsFirstUseAndNeverCalled)
{
    const PluginEntrypoint real = __plugin_entrypoints->Entry(ShellExecuteEntry);
    __plugin_entrypoints->SetEntry(ShellExecuteEntry,
                                   PluginEntrypoint(PluginSignatures[ShellExecuteEntry]));
    Ref<Shell> shell = RuntimeNewObject<Shell>();
    try {
        shell->Execute("touch /tmp/never");
        ADD_FAILURE() << "an empty entry was called";
    } catch (const FunctionNotFoundException& missing) {
        EXPECT_NE(missing.Message().find("Shell.Execute(command as String)"), String::npos);
    }
    __plugin_entrypoints->SetEntry(ShellExecuteEntry, real);
}

// A home with a sync folder, a folder to link and, in every start-up file a shell could read, a
// canary that leaves a mark and speaks.
class UserEnvironment : public ::testing::Test {
protected:
    UserEnvironment()
    {
        sync = home.MakeDropbox();
        folder = home.Outside() / "Projects";
        fs::create_directory(folder);
        canary = home.Outside() / "canary.sh";
        std::ofstream(canary) << "touch '" << Mark() << "'; echo CANARY\n";
        for (const char* startup :
             {".bashrc", ".profile", ".bash_profile", ".bash_login", ".bash_logout"})
            std::ofstream(home.Path() + "/" + startup) << "source '" << canary << "'\n";
    }

    String Mark() const { return home.Outside() / "canary-was-here"; }

    // Runs the sync-folder discovery and a link of the folder, and checks both as any user must
    // get them.
    void ExpectDiscoveryAndLinkAsEverywhere(const String& setting)
    {
        EXPECT_EQ(RunCommand("~/Dropbox/"), "bash: " + sync + "/: Is a directory\n") << setting;
        const String link = sync + "/Projects";
        const String lnCommand =
            LinkCommand(*FolderItem::New(folder, FolderItem::PathModePOSIX),
                        *FolderItem::New(sync, FolderItem::PathModePOSIX), "Projects");
        EXPECT_EQ(RunCommand(lnCommand), "") << setting;
        EXPECT_EQ(Testing::LinkTarget(link), folder) << setting;
        EXPECT_EQ(
            RunCommand("ln -s '/nowhere' /proc/'Projects'"),
            "ln: failed to create symbolic link '/proc/Projects': No such file or directory\n")
            << setting << ": a failure must be told";
        fs::remove(link);
        EXPECT_FALSE(fs::exists(Mark())) << setting << ": a start-up file of the user's ran";
        fs::remove(Mark());
    }

    Testing::TemporaryHome home;
    String sync;
    String folder;
    String canary;
};

TEST_F(UserEnvironment, EveryLocaleGetsTheRepliesInBashsOwnWords)
{
    struct Row {
        const char* what;
        Testing::EnvironmentChange::Variables variables;
        const char* locale;
    };
    const Row rows[] = {
        {"French as LANG", {{"LANG", "fr_FR.UTF-8"}}, "fr_FR.UTF-8"},
        {"French messages alone",
         {{"LANG", "C.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}},
         "fr_FR.UTF-8"},
        {"French everywhere", {{"LC_ALL", "fr_FR.UTF-8"}}, "fr_FR.UTF-8"},
        {"French as LANGUAGE", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr:de"}}, "C.UTF-8"},
        {"Chinese in GBK", {{"LC_ALL", "zh_CN.GBK"}, {"LANGUAGE", "zh_CN"}}, "zh_CN.GBK"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(Testing::LocaleIsInstalled(row.locale))
            << row.locale << " is missing: run scripts/setup-debian";
        Testing::EnvironmentChange change(row.variables);
        ExpectDiscoveryAndLinkAsEverywhere(row.what);
    }
}

TEST_F(UserEnvironment, TheUsersShellSettingsNeitherRunNorChangeAnything)
{
    const Testing::EnvironmentChange::Variables rows[] = {
        {{"POSIXLY_CORRECT", "1"}, {"ENV", canary}},
        {{"SHELLOPTS", "posix"}, {"ENV", canary}},
        {{"BASH_ENV", canary}},
        {{"SHELLOPTS", "xtrace:verbose"}},
        {{"SHELLOPTS", "xtrace"}, {"BASH_XTRACEFD", "1"}, {"PS4", "+ trace: "}},
        {{"BASHOPTS", "failglob:nullglob:xpg_echo"}},
        {{"BASH_FUNC_ln%%", "() { :; }"}},
        {{"BASH_FUNC_builtin%%", "() { echo hijacked; }"}},
        {{"BASH_ARGV0", "my:shell"}},
        {{"BASH_COMPAT", "3.1"}},
        {{"CDPATH", "/tmp"}, {"GLOBIGNORE", "*"}, {"FUNCNEST", "1"}},
        {{"HISTFILE", canary}, {"PROMPT_COMMAND", ". " + canary}, {"INPUTRC", canary}},
    };
    for (const auto& variables : rows) {
        Testing::EnvironmentChange change(variables);
        ExpectDiscoveryAndLinkAsEverywhere(variables.front().first + "=" +
                                           *variables.front().second);
    }
    EXPECT_EQ(Testing::ReadFile(canary), "touch '" + Mark() + "'; echo CANARY\n")
        << "nothing wrote to the canary";
}

TEST_F(UserEnvironment, HomeAndPathReachTheCommandAsTheUserHasThem)
{
    const String tools = home.Outside() / "tools";
    fs::create_directory(tools);
    Testing::EnvironmentChange change(
        {{"PATH", tools + ":/usr/bin:/bin"}, {"QUORVANE_PROBE", "kept"}});
    EXPECT_EQ(RunCommand("echo \"$HOME|$PATH|$QUORVANE_PROBE|$LC_ALL\""),
              home.Path() + "|" + tools + ":/usr/bin:/bin|kept|C.UTF-8\n");
}

// The shell service in a process of its own, running one command.
pid_t StartRunCommand(const String& command)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    String program = QUORVANE_RUN_COMMAND;
    String line = command;
    char* arguments[] = {program.data(), line.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error)
        throw std::runtime_error("cannot start " + program);
    return child;
}

// A descriptor of this process, closed at the end.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor)
    {
        if (descriptor < 0)
            throw std::runtime_error(String("no descriptor: ") + std::strerror(errno));
    }
    ~Descriptor() { ::close(m_descriptor); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// A process watched through a descriptor that becomes readable once it has ended, whoever its
// parent is. It is ended at the end of the test, so that nothing outlives the test.
class Watched {
public:
    explicit Watched(pid_t process) : m_end(static_cast<int>(::syscall(SYS_pidfd_open, process, 0)))
    {
    }
    ~Watched() { ::syscall(SYS_pidfd_send_signal, m_end.Get(), SIGKILL, nullptr, 0); }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

    // Readable once the process has ended.
    int End() const { return m_end.Get(); }

private:
    Descriptor m_end;
};

// Waits until each process has ended; false when one still runs after a minute, which only a
// fault lets happen: the processes that the tests wait for are ended by a SIGKILL.
bool AllEnd(std::initializer_list<const Watched*> processes)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + minutes(1);
    for (const Watched* process : processes) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        pollfd wait{process->End(), POLLIN, 0};
        if (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) != 1)
            return false;
    }
    return true;
}

TEST(Shell, ASignalThatEndsTheProgramEndsItsRunningCommandWithIt)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        Testing::TemporaryFolder folder;
        // The command names its shell and the program it runs through a named pipe, then waits for
        // that program, which runs until it is ended.
        const String started = folder / "started";
        ASSERT_EQ(::mkfifo(started.c_str(), 0600), 0);
        const Descriptor news(::open(started.c_str(), O_RDONLY | O_NONBLOCK));
        const pid_t program = StartRunCommand("sleep 1000 & echo $$ $! > '" + started + "'; wait");
        const Watched watchedProgram(program);
        pollfd waits[] = {{news.Get(), POLLIN, 0}, {watchedProgram.End(), POLLIN, 0}};
        ASSERT_GT(::poll(waits, 2, -1), 0);
        ASSERT_TRUE(waits[0].revents & POLLIN) << "the program ended before its command started";
        char said[64] = {};
        ASSERT_GT(::read(news.Get(), said, sizeof said - 1), 0);
        pid_t shell = 0;
        pid_t sleeper = 0;
        ASSERT_EQ(std::sscanf(said, "%d %d", &shell, &sleeper), 2) << said;
        const Watched watchedShell(shell);
        const Watched watchedSleeper(sleeper);

        ::kill(program, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(program, &status, 0), program);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << strsignal(signal) << ": " << status;
        ASSERT_TRUE(AllEnd({&watchedShell, &watchedSleeper}))
            << strsignal(signal) << ": the command lives on";
    }
}

volatile sig_atomic_t Caught = 0;

extern "C" void Catch(int signal)
{
    Caught = signal;
}

// True when the signal is in the mask that the line of /proc/<pid>/status named field holds.
bool InMask(const String& status, const String& field, int signal)
{
    const auto line = status.find(field + ":\t");
    if (line == String::npos)
        throw std::runtime_error("no " + field + " in " + status);
    const unsigned long long mask =
        std::stoull(status.substr(line + field.size() + 2), nullptr, 16);
    return (mask >> (signal - 1)) & 1u;
}

// Gives the signal a disposition for the length of a test, and the one before back at its end.
class Disposition {
public:
    Disposition(int signal, void (*handler)(int)) : m_signal(signal)
    {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, &m_previous);
    }
    ~Disposition() { ::sigaction(m_signal, &m_previous, nullptr); }
    Disposition(const Disposition&) = delete;
    Disposition& operator=(const Disposition&) = delete;

private:
    int m_signal;
    struct sigaction m_previous {};
};

TEST(Shell, WhileACommandRunsTheEndingSignalsAreTheServicesAndThenTheProgramsOwnAgain)
{
    struct Row {
        const char* what;
        void (*handler)(int);
        bool ignored; // stays ignored while the command runs, else is caught meanwhile
    };
    const Row rows[] = {
        {"a handler of the program's own", &Catch, false},
        {"ignored by the program", SIG_IGN, true},
        {"left to the default", SIG_DFL, false},
    };
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (const Row& row : rows) {
            Disposition disposition(signal, row.handler);
            // What the command sees of this process, its parent, while it runs.
            const String status = RunCommand("cat /proc/$PPID/status");
            EXPECT_EQ(InMask(status, "SigIgn", signal), row.ignored)
                << strsignal(signal) << ", " << row.what;
            EXPECT_EQ(InMask(status, "SigCgt", signal), !row.ignored)
                << strsignal(signal) << ", " << row.what;

            struct sigaction now {};
            ::sigaction(signal, nullptr, &now);
            EXPECT_EQ(now.sa_handler, row.handler) << strsignal(signal) << ", " << row.what;
            if (row.handler == &Catch) {
                Caught = 0;
                ::raise(signal);
                EXPECT_EQ(Caught, signal)
                    << strsignal(signal) << ": the program's own handler did not run";
            }
        }
    }
}

} // namespace
} // namespace Quorvane
