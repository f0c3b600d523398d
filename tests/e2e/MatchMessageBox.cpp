// A tool of the tests between processes: tells whether a message box that the program shows on the
// display says a given text. X's own tools read a window's title but not what it shows, so the
// box's pixels are compared with those of the box that the program's own code makes for that text,
// shown by this tool on the same display, with the same Qt and the same fonts.
//
//   quorvane_match_box WINDOW-ID TEXT [PICTURE-PREFIX]
//       Prints "box-text matches" and ends with 0 when the box in the window shows TEXT, else
//       "box-text differs ..." and ends with 1, saving both pictures under the prefix; a wrong
//       call or an unknown window ends with 2.

#include "framework/Native.h"
#include "tests/e2e/ScriptOutput.h"
#include "tests/e2e/WindowGrab.h"

#include <QApplication>

#include <cstdio>
#include <memory>

using namespace Quorvane::EndToEnd;

namespace {

// How many times, and how far apart, a message box is compared before it counts as different.
constexpr int MatchAttempts = 3;
constexpr int MatchPauseMilliseconds = 500;

// Compares the box in the other program's window with ours for the text; says whether they match,
// and keeps the last pictures of both.
bool Matches(QScreen& screen, WId theirWindow, const QString& expected, QImage& theirs,
             QImage& ours)
{
    const std::unique_ptr<QDialog> shown = Quorvane::NewMessageBox(expected.toStdString());
    QDialog& box = *shown;
    // A box still being drawn on a slow machine may look steady for a moment; such a first look
    // is taken again, a few times.
    for (int attempt = 0; attempt < MatchAttempts; ++attempt) {
        if (attempt > 0)
            Pause(MatchPauseMilliseconds);
        // Grabs read the screen, where our box, shown, would stand over theirs.
        theirs = SteadyGrab(screen, theirWindow);
        box.show();
        box.raise();
        box.activateWindow();
        ours = SteadyGrab(screen, box.winId());
        box.hide();
        if (!theirs.isNull() && theirs == ours)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 && arguments.size() != 4) {
        std::fputs("usage: quorvane_match_box WINDOW-ID TEXT [PICTURE-PREFIX]\n", stderr);
        return 2;
    }
    WId theirWindow = 0;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!ParseWindow(arguments.at(1), theirWindow) || theirWindow == 0 || !screen) {
        PrintLine(QStringLiteral("box-text: unknown window ") + arguments.at(1));
        return 2;
    }
    QImage theirs;
    QImage ours;
    if (Matches(*screen, theirWindow, arguments.at(2), theirs, ours)) {
        PrintLine(QStringLiteral("box-text matches"));
        return 0;
    }
    PrintLine(QStringLiteral("box-text differs: shown %1x%2, expected %3x%4")
                  .arg(theirs.width())
                  .arg(theirs.height())
                  .arg(ours.width())
                  .arg(ours.height()));
    if (arguments.size() == 4) {
        const QString shownFile = arguments.at(3) + QStringLiteral("-shown.png");
        const QString expectedFile = arguments.at(3) + QStringLiteral("-expected.png");
        theirs.save(shownFile);
        ours.save(expectedFile);
        PrintLine(QStringLiteral("box-text pictures: ") + shownFile + QLatin1Char(' ') +
                  expectedFile);
    }
    return 1;
}
