// A tool of the tests between processes: saves the pixels of a window on the display, or of the
// whole screen, as a picture.
//
//   quorvane_grab_window WINDOW-ID|root FILE.png
//       Prints "grab: saved FILE.png" and ends with 0, or says why not and ends with 1 (the
//       picture could not be taken or saved) or 2 (a wrong call or an unknown window).

#include "tests/e2e/ScriptOutput.h"
#include "tests/e2e/WindowGrab.h"

#include <QGuiApplication>

#include <cstdio>

using namespace Quorvane::EndToEnd;

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: quorvane_grab_window WINDOW-ID|root FILE.png\n", stderr);
        return 2;
    }
    const QString& file = arguments.at(2);
    WId window = 0;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!ParseWindow(arguments.at(1), window) || !screen) {
        PrintLine(QStringLiteral("grab: unknown window ") + arguments.at(1));
        return 2;
    }
    const QImage picture = SteadyGrab(*screen, window);
    if (picture.isNull() || !picture.save(file)) {
        PrintLine(QStringLiteral("grab: could not save ") + file);
        return 1;
    }
    PrintLine(QStringLiteral("grab: saved ") + file);
    return 0;
}
