#pragma once

#include "framework/Control.h"
#include "framework/DragItem.h"
#include "framework/Graphics.h"

#include <vector>

namespace Quorvane {

// A control that shows a backdrop picture beneath what its Paint handler draws, and reports
// clicks and drops.
class Canvas : public RectControl {
    QUORVANE_DESCRIBED_CLASS
public:
    // The picture shown beneath the Paint drawing; nothing shows none.
    const Ref<Picture>& Backdrop() const noexcept { return m_backdrop; }
    // Sets the picture shown beneath the Paint drawing and redraws.
    void Backdrop(const Ref<Picture>& picture);

protected:
    Canvas() = default;
    // Lets go of the backdrop.
    void __Exit() noexcept override;
    void RaiseOpen() override;
    std::unique_ptr<Native> MakeNative() override;

private:
    Ref<Picture> m_backdrop;
};

// The events that the framework raises on a canvas. Each gives the event's name, its number among
// the events of the canvas's class (counted from 0, the base classes' events first), by which a
// handler is attached, and the signature text of its handlers; its base gives the C++ type of its
// call.
struct CanvasOpenEvent : ControlEvent<void(Ref<Canvas>)> {
    static constexpr const char* Name = "Open";
    static constexpr Int32 Number = 2;
    static constexpr const char* Signature = "( Canvas )";
};
struct CanvasDropObjectEvent : ControlEvent<void(Ref<Canvas>, Ref<DragItem>, Int32)> {
    static constexpr const char* Name = "DropObject";
    static constexpr Int32 Number = 8;
    static constexpr const char* Signature = "( Canvas, DragItem, Int32 )";
};
struct CanvasMouseDownEvent : ControlEvent<Boolean(Ref<Canvas>, Int32, Int32)> {
    static constexpr const char* Name = "MouseDown";
    static constexpr Int32 Number = 21;
    static constexpr const char* Signature = "( Canvas, Int32, Int32 ) as Boolean";
};
struct CanvasPaintEvent : ControlEvent<void(Ref<Canvas>, Ref<Graphics>, std::vector<Ref<Rect>>)> {
    static constexpr const char* Name = "Paint";
    static constexpr Int32 Number = 24;
    static constexpr const char* Signature = "( Canvas, Graphics, Quorvane.Rect() )";
};

} // namespace Quorvane
