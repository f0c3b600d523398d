#include "framework/Runtime.h"

#include "framework/Exceptions.h"
#include "framework/QtBridge.h"
#include "framework/Version.h"

#include <QApplication>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <signal.h>

namespace Quorvane {

namespace {

struct RuntimeState {
    // Qt keeps argc and argv for the whole run.
    int argumentCount = 1;
    char programName[sizeof(QUORVANE_PROGRAM_NAME)] = QUORVANE_PROGRAM_NAME;
    char* arguments[2] = {programName, nullptr};
    std::unique_ptr<QApplication> application;
    Int32 exitStatus = 0;
    Boolean quitRequested = false;
    std::exception_ptr carried;
    ExceptionHelper helper = nullptr;
    // What SIGPIPE did before the run.
    struct sigaction brokenPipe {};
};

RuntimeState& State()
{
    static RuntimeState state;
    return state;
}

// Ends the process with the status that exit() was given, destroying nothing more.
void EndAtOnce(int status, void*)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

// Qt ends the process with exit() from inside its own event dispatch when the display goes away
// ("The X11 connection broke"). exit() would go on to destroy the run's objects from inside that
// dispatch, the application object among them, and crash. The thread-local objects of the thread
// that calls exit() are destroyed before any static object and before any function registered
// with atexit runs, so this one, made on the main thread, sees such an exit first: while the
// runtime is still running, it registers EndAtOnce, which then runs first of all those functions.
struct ExitDuringRun {
    ExitDuringRun() = default;
    ExitDuringRun(const ExitDuringRun&) = delete;
    ExitDuringRun& operator=(const ExitDuringRun&) = delete;
    ~ExitDuringRun()
    {
        if (State().application)
            on_exit(&EndAtOnce, nullptr);
    }
};

} // namespace

void RequireMainThread()
{
    if (!QCoreApplication::instance() ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        throw ThreadAccessingUIException();
}

void RuntimeInit()
{
    RuntimeState& state = State();
    if (state.application)
        throw UnsupportedOperationException("The runtime is running already.");
    // The display is reached through a socket. Once the display has gone, a write to it would
    // raise SIGPIPE and end the process at once; ignored, the write fails, and Qt ends the run as
    // it does for any broken connection. (Commands that the shell service starts get every
    // signal's default back.)
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignored, &state.brokenPipe);
    state.application = std::make_unique<QApplication>(state.argumentCount, state.arguments);
    QApplication::setApplicationName(QStringLiteral(QUORVANE_PROGRAM_NAME));
    // No display name: Qt would append it to every window title ("Quorvane V. 1.0.0 — Quorvane").
    QApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION));
    // Closing the last window ends the run only through the program's own Close handling.
    QApplication::setQuitOnLastWindowClosed(false);
    // Lives as long as the main thread, and so sees an exit() during the run.
    static thread_local ExitDuringRun exitDuringRun;
}

Int32 RuntimeExit()
{
    RuntimeState& state = State();
    state.application.reset();
    ::sigaction(SIGPIPE, &state.brokenPipe, nullptr);
    state.carried = nullptr;
    state.quitRequested = false;
    state.helper = nullptr;
    return std::exchange(state.exitStatus, 0);
}

void Quit(Int32 exitCode)
{
    RuntimeState& state = State();
    state.exitStatus = exitCode;
    state.quitRequested = true;
    QCoreApplication::exit(exitCode);
}

void RuntimeSetExitStatus(Int32 status)
{
    State().exitStatus = status;
}

Int32 RuntimeExitStatus()
{
    return State().exitStatus;
}

Boolean QuitRequested()
{
    return State().quitRequested;
}

void CarryOutOfEventLoop(std::exception_ptr exception)
{
    RuntimeState& state = State();
    if (!state.carried)
        state.carried = std::move(exception);
    QCoreApplication::exit(1);
}

std::exception_ptr _CallFunctionWithExceptionHandling(void (*routine)(void*), void* argument)
{
    try {
        routine(argument);
    } catch (const RuntimeException&) {
        return std::current_exception();
    }
    return nullptr;
}

void _RuntimeSetExceptionHelper(ExceptionHelper helper)
{
    State().helper = helper;
}

std::exception_ptr RuntimeCallWithExceptionHelper(void (*routine)(void*), void* argument)
{
    if (ExceptionHelper helper = State().helper)
        return helper(routine, argument);
    routine(argument);
    return nullptr;
}

std::exception_ptr TakeCarriedException()
{
    return std::exchange(State().carried, nullptr);
}

} // namespace Quorvane
