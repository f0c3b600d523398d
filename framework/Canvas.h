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

// The framework's events of a canvas by number: Open 2, DropObject 8, MouseDown 21, Paint 24.
namespace CanvasEvent {
inline constexpr Int32 Open = 2;
inline constexpr Int32 DropObject = 8;
inline constexpr Int32 MouseDown = 21;
inline constexpr Int32 Paint = 24;
} // namespace CanvasEvent

// The C++ types of the canvas events the framework raises.
using CanvasOpenEvent = void(Ref<Canvas>);
using CanvasDropObjectEvent = void(Ref<Canvas>, Ref<DragItem>, Int32);
using CanvasMouseDownEvent = Boolean(Ref<Canvas>, Int32, Int32);
using CanvasPaintEvent = void(Ref<Canvas>, Ref<Graphics>, std::vector<Ref<Rect>>);

} // namespace Quorvane
