#include "window/Window_main.h"

#include "framework/PropertyList.h"
#include "window/StoredPropertyLists.h"

namespace Quorvane {

namespace {

// Attaches the window's handler to the event of its canvas, looked up anew by its name "Canvas1":
// by the event's number, through its forwarding entry, to a delegate of mode 1 made with the
// event's invoker and the signature text.
template <class Event, class Handler>
void AttachToCanvas1(Window_main& window, Handler handler, const char* signature)
{
    RuntimeAddEventHandler(RuntimeCheckCast<Canvas>(window._ControlByName("Canvas1")),
                           Event::Number, ForwardEvent<Event>,
                           RuntimeCreateDelegate(InvokeHandler<Window_main, Event>, handler,
                                                 RefTo(window), signature, DelegateModeWeakTarget));
}

} // namespace

Ref<Window_main> Window_main::Implicit()
{
    Ref<Window> window = _GetImplicitWindow("Window_main.Window_main");
    if (!window) {
        Ref<Window_main> made = RuntimeNewObject<Window_main>();
        made->Constructor();
        window = made;
    }
    return RuntimeCheckCast<Window_main>(window);
}

void Window_main::Layout()
{
    _SetProperties(RefTo(*this), StoredPropertyLists::Window());
}

void Window_main::CreateControls()
{
    _CreateControls0();
}

void Window_main::_CreateControls0()
{
    Ref<Canvas> made = __New<Canvas>();
    made->Constructor();
    _AddControl("Canvas1", made);
    made.Clear();
    // Deliberate: the canvas is looked up by its name at every use, not kept.
    _SetProperties(RuntimeCheckCast<Canvas>(_ControlByName("Canvas1")),
                   StoredPropertyLists::Canvas1());

    AttachToCanvas1<CanvasOpenEvent>(*this, &Window_main::Canvas1_Open, "( Canvas )");
    AttachToCanvas1<CanvasDropObjectEvent>(*this, &Window_main::Canvas1_DropObject,
                                           "( Canvas, DragItem, Int32 )");
    AttachToCanvas1<CanvasMouseDownEvent>(*this, &Window_main::Canvas1_MouseDown,
                                          "( Canvas, Int32, Int32 ) as Boolean");
    AttachToCanvas1<CanvasPaintEvent>(*this, &Window_main::Canvas1_Paint,
                                      "( Canvas, Graphics, Quorvane.Rect() )");
}

Ref<Canvas> Window_main::Canvas1()
{
    return RuntimeCheckCast<Canvas>(_ControlByName("Canvas1"));
}

} // namespace Quorvane
