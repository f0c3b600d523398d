#pragma once

// What the start-up figures need of the X display: the windows that a started program maps, the
// key that dismisses its message box, and the programs themselves.

#include <xcb/xcb.h>

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Quorvane::Bench {

// One connection to the X display for the length of the start-up figures, which watches the
// top-level windows that programs map and hands keys to them. Being a client of the display all
// along, it keeps the display from resetting between two starts, so every start finds the display
// as the one before it left it, whether the display resets or not.
class Display {
public:
    // Connects to the display named by DISPLAY.
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Waits for a top-level window of that title to be mapped by that process, which Qt names in
    // the window's _NET_WM_PID, and returns it; 0 after the time limit.
    xcb_window_t NextMapped(pid_t process, const std::string& title,
                            std::chrono::milliseconds limit);

    // Presses and lets go of Return in the window, as events sent to that window alone: nothing
    // else receives them, and no key is left down on the display when the press closes the window.
    void PressReturn(xcb_window_t window);

private:
    std::vector<char> Property(xcb_window_t window, xcb_atom_t property);
    xcb_keycode_t ReturnKey();

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_processAtom = 0;
};

// A program started with this process's environment, ended at the end of the measurement.
class Launched {
public:
    // Starts the program named by the first word with the others as its arguments.
    explicit Launched(const std::vector<std::string>& words);
    ~Launched();
    Launched(const Launched&) = delete;
    Launched& operator=(const Launched&) = delete;

    pid_t Process() const { return m_process; }

    // The peak resident memory so far, in MiB; throws when the program has ended.
    double PeakMiB() const;

    // Whether the program ignores the signal now.
    bool Ignores(int signal) const;

private:
    // The value of one line of the program's /proc status; throws when the program has ended.
    std::string Status(const std::string& field) const;

    std::string m_name;
    pid_t m_process = 0;
};

} // namespace Quorvane::Bench
