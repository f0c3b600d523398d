#pragma once

// Reading the pixels of another program's window on the same display, for the tools of the tests
// between processes.

#include <QImage>
#include <QScreen>
#include <QString>
#include <QWindow>

namespace Quorvane::EndToEnd {

// Reads a window number as X tools print it, decimal or 0x hexadecimal, into window; "root", the
// whole screen, reads as 0. Says whether it could.
bool ParseWindow(const QString& text, WId& window);

// Waits a moment while still serving the window system.
void Pause(int milliseconds);

// Grabs a window's pixels (0: the whole screen's) until two grabs a moment apart are the same, so
// that a window still being painted is not taken; gives up with the last grab after a while.
QImage SteadyGrab(QScreen& screen, WId window);

} // namespace Quorvane::EndToEnd
