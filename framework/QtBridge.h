#pragma once

// Conversions of texts, and the running of the system's handling from Qt's events, shared by the
// framework's Qt code and by tests that drive real widgets.

#include "framework/Runtime.h"
#include "framework/Types.h"

#include <QGuiApplication>
#include <QString>

#include <type_traits>
#include <utility>

namespace Quorvane {

// The UTF-8 text as a QString.
inline QString ToQString(const String& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The QString as UTF-8 text.
inline String FromQString(const QString& text)
{
    return text.toStdString();
}

// Runs the system's handling of one Qt event; an exception it raises is carried out of the event
// loop instead of crossing Qt's code.
template <class Handling>
void DispatchEvent(Handling&& handling) noexcept
{
    try {
        auto run = [](void* argument) {
            (*static_cast<std::remove_reference_t<Handling>*>(argument))();
        };
        if (std::exception_ptr raised = RuntimeCallWithExceptionHelper(run, &handling))
            CarryOutOfEventLoop(raised);
    } catch (...) {
        CarryOutOfEventLoop(std::current_exception());
    }
}

// Runs call from the event loop once the events before it have been handled, and not at all when
// context is gone by then; returns at once.
template <class Call>
void RunLater(QObject* context, Call&& call)
{
    QMetaObject::invokeMethod(context, std::forward<Call>(call), Qt::QueuedConnection);
}

} // namespace Quorvane
