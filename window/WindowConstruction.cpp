#include "window/Window_main.h"

#include "framework/PropertyList.h"
#include "window/StoredPropertyLists.h"

namespace Quorvane {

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
    _SetProperties(RuntimeCheckCast<Canvas>(_ControlByName("Canvas1")), StoredPropertyLists::Canvas1());

    const Ref<Window_main> self = RefTo(*this);
    RuntimeAddEventHandler(
        RuntimeCheckCast<Canvas>(_ControlByName("Canvas1")), CanvasOpenEvent::Number,
        ForwardEvent<CanvasOpenEvent>,
        RuntimeCreateDelegate(InvokeHandler<Window_main, CanvasOpenEvent>,
                              &Window_main::Canvas1_Open, self, "( Canvas )",
                              DelegateModeWeakTarget));
    RuntimeAddEventHandler(
        RuntimeCheckCast<Canvas>(_ControlByName("Canvas1")), CanvasDropObjectEvent::Number,
        ForwardEvent<CanvasDropObjectEvent>,
        RuntimeCreateDelegate(InvokeHandler<Window_main, CanvasDropObjectEvent>,
                              &Window_main::Canvas1_DropObject, self,
                              "( Canvas, DragItem, Int32 )", DelegateModeWeakTarget));
    RuntimeAddEventHandler(
        RuntimeCheckCast<Canvas>(_ControlByName("Canvas1")), CanvasMouseDownEvent::Number,
        ForwardEvent<CanvasMouseDownEvent>,
        RuntimeCreateDelegate(InvokeHandler<Window_main, CanvasMouseDownEvent>,
                              &Window_main::Canvas1_MouseDown, self,
                              "( Canvas, Int32, Int32 ) as Boolean", DelegateModeWeakTarget));
    RuntimeAddEventHandler(
        RuntimeCheckCast<Canvas>(_ControlByName("Canvas1")), CanvasPaintEvent::Number,
        ForwardEvent<CanvasPaintEvent>,
        RuntimeCreateDelegate(InvokeHandler<Window_main, CanvasPaintEvent>,
                              &Window_main::Canvas1_Paint, self,
                              "( Canvas, Graphics, Quorvane.Rect() )", DelegateModeWeakTarget));
}

Ref<Canvas> Window_main::Canvas1()
{
    return RuntimeCheckCast<Canvas>(_ControlByName("Canvas1"));
}

} // namespace Quorvane
