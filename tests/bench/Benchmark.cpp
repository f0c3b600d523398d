// Measures what a drop, a start and the shell service cost, each against a baseline that does the
// same work with the least code, measured in the same run and interleaved with it, and prints one
// line per figure:
//   figure: NAME median=VALUE baseline=VALUE ratio=R target=T
// Times are in milliseconds, memory in MiB. Every side is warmed up first, and the sides take
// turns at going first. With an X display (DISPLAY) everything that uses Qt runs on it; without one
// the drop runs headless and the start-up and memory figures are left out.
//
//   quorvane_bench [--quick] [--check] [--program QUORVANE --minimal MINIMAL-MESSAGE-BOX]
//
// Exits with 1 when a figure could not be measured, with 2 on a wrong call, and, with --check, with
// 3 when a figure's ratio is over its target.

#include "app/Startup.h"
#include "bench/Display.h"
#include "bench/MinimalShell.h"
#include "bench/QtBaselines.h"
#include "framework/MsgBox.h"
#include "framework/Native.h"
#include "framework/Runtime.h"
#include "framework/Version.h"
#include "linking/Shell.h"
#include "messages/Module_Localization.h"
#include "window/Window_main.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Quorvane::Bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The names of the figures reported so far whose ratio is over the target.
std::vector<std::string>& OverTarget()
{
    static std::vector<std::string> names;
    return names;
}

void Report(const char* name, const std::vector<double>& measured,
            const std::vector<double>& baseline, double target)
{
    const double median = Median(measured);
    const double base = Median(baseline);
    std::printf("figure: %s median=%.3f baseline=%.3f ratio=%.3f target=%.2f\n", name, median, base,
                median / base, target);
    std::fflush(stdout);
    if (median / base > target)
        OverTarget().emplace_back(name);
}

// One side of a comparison: does its work once and returns the figure it measured.
using Side = std::function<double()>;

// Runs every side warmUps times unmeasured, then rounds times measured, the sides taking turns at
// going first; the figures of each side, in the sides' order. Before each measured run the memory
// that earlier runs freed is given back to the system: in turns, a side always follows the same
// other side, and it would otherwise find that side's pages ready for reuse, or trimmed away.
std::vector<std::vector<double>> Interleaved(int warmUps, int rounds,
                                             const std::vector<Side>& sides)
{
    for (int round = 0; round < warmUps; ++round)
        for (const Side& side : sides)
            side();
    std::vector<std::vector<double>> figures(sides.size());
    for (int round = 0; round < rounds; ++round)
        for (size_t turn = 0; turn < sides.size(); ++turn) {
            const size_t side = (turn + static_cast<size_t>(round)) % sides.size();
            ::malloc_trim(0);
            figures[side].push_back(sides[side]());
        }
    return figures;
}

// Times the work.
double Timed(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return Milliseconds(Clock::now() - start);
}

// Runs the Qt events that are waiting, and those that they queue.
void RunWaitingEvents()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Runs the command as the program runs its commands: a new Shell in mode 0 that executes it; the
// size of what it printed, read where the shell keeps it.
size_t ExecuteThroughShell(const String& command)
{
    return RunInNewShell(command)->Result().size();
}

// Fails unless the baselines' bash sees what the program's sees: the same options, environment,
// ignored signals, descriptors for its output and error, and the same complaints. QProcess hands
// the environment on in an order of its own, so the variables are compared sorted.
void CheckSameShell(const MinimalShell& minimal)
{
    const String probe =
        "echo \"$-\"; env | sort; echo to-error >&2; no-such-command-here; "
        "echo SIGPIPE ignored: $((0x$(sed -n 's/^SigIgn:\\s*//p' /proc/self/status) >> 12 & 1))";
    const String program = RunInNewShell(probe)->Result();
    if (minimal.Run(probe) != program)
        throw std::runtime_error("the minimal shell's bash does not run as the program's does");
    std::string viaQProcess;
    Baseline::CaptureWithQProcess(MinimalShell::Program, MinimalShell::Arguments(probe),
                                  minimal.Environment(), &viaQProcess);
    if (viaQProcess != program)
        throw std::runtime_error("QProcess's bash does not run as the program's does");
}

void ShellFigures(bool quick)
{
    MinimalShell minimal;
    CheckSameShell(minimal);

    const std::vector<std::string> trueArguments = MinimalShell::Arguments("true");
    const auto overhead =
        Interleaved(quick ? 5 : 20, quick ? 40 : 1000,
                    {
                        [] { return Timed([] { ExecuteThroughShell("true"); }); },
                        [&] { return Timed([&] { minimal.Run("true"); }); },
                        [&] {
                            return Timed([&] {
                                Baseline::CaptureWithQProcess(MinimalShell::Program, trueArguments,
                                                              minimal.Environment());
                            });
                        },
                    });
    Report("shell_overhead", overhead[0], overhead[1], 1.05);
    Report("shell_overhead_vs_qprocess", overhead[0], overhead[2], 1.00);

    const String produce = "head -c 67108864 /dev/zero";
    constexpr size_t produced = 67108864u;
    const auto whole = [](size_t size) {
        if (size != produced)
            throw std::runtime_error("the output did not arrive whole");
    };
    const std::vector<std::string> arguments = MinimalShell::Arguments(produce);
    const auto output =
        Interleaved(quick ? 1 : 2, quick ? 3 : 25,
                    {
                        [&] { return Timed([&] { whole(ExecuteThroughShell(produce)); }); },
                        [&] { return Timed([&] { whole(minimal.Run(produce).size()); }); },
                        [&] {
                            return Timed([&] {
                                whole(Baseline::CaptureWithQProcess(
                                    MinimalShell::Program, arguments, minimal.Environment()));
                            });
                        },
                    });
    Report("shell_output", output[0], output[1], 1.10);
    Report("shell_output_vs_qprocess", output[0], output[2], 1.10);
}

// The actions a drag from a file manager offers.
constexpr Qt::DropActions Offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// A drag of one local entry, as a file manager offers it.
std::unique_ptr<QMimeData> DragOf(const fs::path& entry)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(entry.string()))});
    return data;
}

// Whether the entry is a symbolic link to the target.
bool LinksTo(const fs::path& entry, const fs::path& target)
{
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(entry, error)) &&
           fs::read_symlink(entry, error) == target;
}

// Drops folders on the logo of the window that the program opens after its start box, each drop
// handed to the window as Qt's drag entry hands a drag from another program to it (it enters and
// moves there, and then drops), and timed from the drop to the moment the outcome's message box
// has been shown and closed and the events after it have run. The baseline does the same work with
// the least code: the sync-folder discovery's and the link's bash runs, the lstat of the link's
// path, one message box shown and closed, and the events after it. The home's sync folder is
// given, and the dropped folders are made in their own folder.
void DropFigure(const String& dropbox, const fs::path& dropped, bool quick)
{
    const String success = Module_Localization::DROPBOX_SUCCESS("");
    fs::create_directories(dropped);
    MinimalShell minimal;
    Ref<Window_main> window = Window_main::Implicit();
    window->Show();
    QWidget& topLevel = NativeAccess::TopLevel(*window);
    QWindow* native = topLevel.windowHandle();
    if (!native)
        throw std::runtime_error("the logo window has no native window");
    const QPoint at = NativeAccess::Widget(*window->Canvas1()).mapTo(&topLevel, QPoint(150, 50));
    bool shown = false;
    String lastText;
    MessageBoxWatcher previous = SetMessageBoxWatcher([&](const String& text) {
        shown = true;
        lastText = text;
    });
    int folders = 0;
    // What a side leaves to the display, such as the window's repaint once a box is gone, arrives
    // a little later; it is run before the next side is timed, so it is counted on neither side.
    const auto settle = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        RunWaitingEvents();
    };

    const Side program = [&] {
        const String name = "Folder " + std::to_string(folders++);
        const fs::path folder = dropped / name;
        fs::create_directory(folder);
        const auto data = DragOf(folder);
        QDragEnterEvent enter(at, Offered, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(native, &enter);
        QDragMoveEvent move(at, Offered, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(native, &move);
        settle();
        shown = false;
        const auto start = Clock::now();
        QDropEvent drop(at, Offered, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(native, &drop);
        if (!drop.isAccepted())
            throw std::runtime_error("the window refused a drop");
        while (!shown) {
            RunWaitingEvents();
            if (Clock::now() - start > std::chrono::seconds(30))
                throw std::runtime_error("a drop showed no message box");
        }
        const double elapsed = Milliseconds(Clock::now() - start);
        if (lastText != success)
            throw std::runtime_error("a drop ended with \"" + lastText + "\"");
        if (!LinksTo(dropbox + "/" + name, folder))
            throw std::runtime_error("a drop made no link");
        return elapsed;
    };
    const Side baseline = [&] {
        const String name = "Baseline " + std::to_string(folders++);
        const fs::path folder = dropped / name;
        fs::create_directory(folder);
        const String link = dropbox + "/" + name;
        const String command = "ln -sT '" + folder.string() + "' '" + dropbox + "'/'" + name + "'";
        std::string reply;
        std::string made;
        bool existed = false;
        settle();
        const double elapsed = Timed([&] {
            reply = minimal.Run("~/Dropbox/");
            struct stat status {};
            existed = ::lstat(link.c_str(), &status) == 0;
            made = minimal.Run(command);
            Baseline::ShowAndCloseMessageBox(success);
            RunWaitingEvents();
        });
        if (reply.empty() || existed || !made.empty() || !LinksTo(link, folder))
            throw std::runtime_error("the minimal drop did not make its link");
        return elapsed;
    };
    const auto drops = Interleaved(3, quick ? 10 : 160, {program, baseline});
    Report("drop_handling", drops[0], drops[1], 1.05);
    SetMessageBoxWatcher(std::move(previous));
}

// Fails unless a program that the benchmark starts finds SIGPIPE at its default, though the
// benchmark ignores it.
void CheckStartedSignals()
{
    const Launched probe({"/bin/sleep", "60"});
    if (probe.Ignores(SIGPIPE))
        throw std::runtime_error("a program the benchmark starts ignores SIGPIPE");
}

// Starts the program and the minimal message-box program on the display, in turns, and compares
// the time until each shows its first message box and the peak memory of each once it shows what
// it shows at the start. Each start is followed on the windows of the process it started.
void DisplayFigures(const std::string& program, const std::string& minimal, bool quick)
{
    CheckStartedSignals();
    const auto limit = std::chrono::milliseconds(15000);
    Display display;

    std::vector<double> memory;
    std::vector<double> memoryBaseline;
    const Side baseline = [&] {
        const auto begin = Clock::now();
        const Launched launched({minimal});
        if (!display.NextMapped(launched.Process(), QUORVANE_DISPLAY_NAME, limit))
            throw std::runtime_error("the minimal program showed no message box");
        const double elapsed = Milliseconds(Clock::now() - begin);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        memoryBaseline.push_back(launched.PeakMiB());
        return elapsed;
    };
    const Side quorvane = [&] {
        const auto begin = Clock::now();
        const Launched launched({program});
        const xcb_window_t box =
            display.NextMapped(launched.Process(), QUORVANE_DISPLAY_NAME, limit);
        if (!box)
            throw std::runtime_error("quorvane showed no start message");
        const double elapsed = Milliseconds(Clock::now() - begin);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        display.PressReturn(box);
        if (!display.NextMapped(launched.Process(), "Quorvane V. " QUORVANE_VERSION, limit))
            throw std::runtime_error("quorvane showed no window after its start message");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        memory.push_back(launched.PeakMiB());
        return elapsed;
    };
    const auto starts = Interleaved(1, quick ? 2 : 60, {quorvane, baseline});
    // The warm-up's memory figures are left out with its times.
    memory.erase(memory.begin());
    memoryBaseline.erase(memoryBaseline.begin());
    Report("startup", starts[0], starts[1], 1.05);
    Report("memory", memory, memoryBaseline, 1.06);
}

// A private folder for the length of the run: the Qt programs' runtime folder, the home of every
// program the benchmark runs, with its Dropbox folder, and the folders that are dropped.
class RunFolder {
public:
    RunFolder() : m_path(fs::temp_directory_path() / ("quorvane-bench-" + std::to_string(getpid())))
    {
        fs::create_directories(Runtime());
        fs::permissions(Runtime(), fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directories(Home() / "Dropbox");
    }
    ~RunFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    // The runtime folder that Qt asks for in XDG_RUNTIME_DIR.
    fs::path Runtime() const { return m_path / "runtime"; }
    // The home, with a Dropbox folder.
    fs::path Home() const { return m_path / "home"; }
    // The folders that are dropped.
    fs::path Dropped() const { return m_path / "dropped"; }

private:
    fs::path m_path;
};

// The program set up inside this process as its start-up sequence sets it up before the event
// loop, for the figures measured here; released again as the program releases it, also by a
// failure.
class StartedInside {
public:
    StartedInside()
    {
        RuntimeInit();
        Startup::Initialize();
        Startup::_EarlyStartup();
    }
    ~StartedInside()
    {
        Startup::Finalize();
        RuntimeExit();
    }
    StartedInside(const StartedInside&) = delete;
    StartedInside& operator=(const StartedInside&) = delete;
};

} // namespace Quorvane::Bench

int main(int argc, char** argv)
{
    using namespace Quorvane;
    bool quick = false;
    bool check = false;
    std::string program;
    std::string minimal;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--quick")
            quick = true;
        else if (argument == "--check")
            check = true;
        else if (argument == "--program" && index + 1 < argc)
            program = argv[++index];
        else if (argument == "--minimal" && index + 1 < argc)
            minimal = argv[++index];
        else {
            std::fprintf(stderr,
                         "usage: quorvane_bench [--quick] [--check] [--program QUORVANE --minimal "
                         "MINIMAL-MESSAGE-BOX]\n");
            return 2;
        }
    }
    // A display connection that the server drops must fail as an error that is reported, not
    // end the benchmark without a word. Every child gets the default back.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        Bench::RunFolder folder;
        const char* display = std::getenv("DISPLAY");
        const bool onDisplay = display && *display;
        // Everything runs on the display when there is one, whatever the caller's setting.
        setenv("QT_QPA_PLATFORM", onDisplay ? "xcb" : "offscreen", 1);
        setenv("XDG_RUNTIME_DIR", folder.Runtime().c_str(), 1);
        setenv("HOME", folder.Home().c_str(), 1);
        // No session bus, for this process and every program it starts: where none runs, the
        // bus library would start one on the display, which would outlive the run.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        {
            Bench::StartedInside started;
            Bench::ShellFigures(quick);
            Bench::DropFigure(folder.Home() / "Dropbox", folder.Dropped(), quick);
        }
        if (onDisplay && !program.empty() && !minimal.empty())
            Bench::DisplayFigures(program, minimal, quick);
        else
            std::printf(
                "no X display, or no --program and --minimal: startup and memory left out\n");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quorvane_bench: %s\n", failure.what());
        return 1;
    }
    if (check && !Bench::OverTarget().empty()) {
        std::fprintf(stderr, "quorvane_bench: over target:");
        for (const std::string& name : Bench::OverTarget())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 3;
    }
    return 0;
}
