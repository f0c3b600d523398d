#include "tests/e2e/WindowGrab.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <utility>

namespace Quorvane::EndToEnd {

namespace {

// How many times, and how far apart, a window is grabbed until two grabs agree.
constexpr int SteadyGrabAttempts = 30;
constexpr int SteadyGrabPauseMilliseconds = 150;

} // namespace

bool ParseWindow(const QString& text, WId& window)
{
    if (text == QStringLiteral("root")) {
        window = 0;
        return true;
    }
    bool parsed = false;
    window = static_cast<WId>(text.toULongLong(&parsed, 0));
    return parsed && window != 0;
}

void Pause(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}

QImage SteadyGrab(QScreen& screen, WId window)
{
    QImage last = screen.grabWindow(window).toImage();
    for (int attempt = 0; attempt < SteadyGrabAttempts; ++attempt) {
        Pause(SteadyGrabPauseMilliseconds);
        QImage next = screen.grabWindow(window).toImage();
        if (!next.isNull() && next.width() > 1 && next == last)
            return next;
        last = std::move(next);
    }
    return last;
}

} // namespace Quorvane::EndToEnd
