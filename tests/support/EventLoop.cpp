#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace Quorvane::Testing {

void ProcessEvents()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace Quorvane::Testing
