// Attaching and raising the canvas's events, one case a build: the build passes only when the
// types of the handler, the forwarding entry and the raised arguments fit the event's call. The
// case to build is named by a macro that tests/events/CMakeLists.txt defines.

#include "window/Window_main.h"

namespace Quorvane {

void Probe(const Ref<Window_main>& window, const Ref<Canvas>& canvas)
{
#if defined(QUORVANE_PROBE_ATTACH_FITTING_HANDLERS)
    RuntimeAddEventHandler(canvas, CanvasOpenEvent::Number, ForwardEvent<CanvasOpenEvent>,
                           RuntimeCreateDelegate(InvokeHandler<Window_main, CanvasOpenEvent>,
                                                 &Window_main::Canvas1_Open, window, "( Canvas )",
                                                 DelegateModeWeakTarget));
    RuntimeAddEventHandler(canvas, CanvasMouseDownEvent::Number, ForwardEvent<CanvasMouseDownEvent>,
                           RuntimeCreateDelegate(InvokeHandler<Window_main, CanvasMouseDownEvent>,
                                                 &Window_main::Canvas1_MouseDown, window,
                                                 "( Canvas, Int32, Int32 ) as Boolean",
                                                 DelegateModeWeakTarget));
#elif defined(QUORVANE_PROBE_HANDLER_OF_ANOTHER_EVENT)
    (void)canvas;
    (void)RuntimeCreateDelegate(InvokeHandler<Window_main, CanvasPaintEvent>,
                                &Window_main::Canvas1_Open, window, "( Canvas )",
                                DelegateModeWeakTarget);
#elif defined(QUORVANE_PROBE_ENTRY_OF_ANOTHER_EVENT)
    RuntimeAddEventHandler(canvas, CanvasOpenEvent::Number, ForwardEvent<CanvasMouseDownEvent>,
                           RuntimeCreateDelegate(InvokeHandler<Window_main, CanvasOpenEvent>,
                                                 &Window_main::Canvas1_Open, window, "( Canvas )",
                                                 DelegateModeWeakTarget));
#elif defined(QUORVANE_PROBE_RAISE_FITTING_ARGUMENTS)
    (void)window;
    const Boolean claimed = canvas->RaiseEvent<CanvasMouseDownEvent>(canvas, 1, 2);
    canvas->RaiseEvent<CanvasDropObjectEvent>(canvas, DragItem::New({}), claimed ? 1 : 0);
#elif defined(QUORVANE_PROBE_RAISE_ARGUMENTS_OF_ANOTHER_EVENT)
    (void)window;
    canvas->RaiseEvent<CanvasDropObjectEvent>(canvas, 1, 2);
#else
#error "No case named."
#endif
}

} // namespace Quorvane
