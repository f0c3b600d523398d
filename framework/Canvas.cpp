#include "framework/Canvas.h"

#include "framework/FileType.h"
#include "framework/Native.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>

#include <algorithm>
#include <optional>

namespace Quorvane {

namespace {

// The action a drop is taken with: a link where the source offers one, else a copy. A drag that
// offers neither is refused: taken as a move, it would tell the source that its folder was moved
// away, and the source must never let go of what it dragged.
std::optional<Qt::DropAction> ChosenAction(const QDropEvent& event)
{
    if (event.possibleActions() & Qt::LinkAction)
        return Qt::LinkAction;
    if (event.possibleActions() & Qt::CopyAction)
        return Qt::CopyAction;
    return std::nullopt;
}

// The framework's number for a drop action: 1 copy, 2 move, 3 link, 0 anything else.
Int32 ActionNumber(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return 1;
    case Qt::MoveAction: return 2;
    case Qt::LinkAction: return 3;
    default: return 0;
    }
}

// The items of the drag's address list, as the drop handler will see them.
std::vector<DragItem::Item> CarriedItems(const QMimeData& carried)
{
    const QByteArray list = carried.data(QStringLiteral("text/uri-list"));
    return DragItem::ItemsOfAddressList(String(list.constData(), static_cast<size_t>(list.size())));
}

// The canvas's widget: draws the backdrop and the Paint handler's drawing, and reports presses
// and drops to the canvas. Assistive technology reads it by the texts that the Paint handler
// draws: the first names it, and all of them, a line each, describe it.
class CanvasWidget final : public QWidget {
public:
    explicit CanvasWidget(Canvas& owner) : m_owner(owner) { setAcceptDrops(true); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        DispatchEvent([&] {
            const QImage* backdrop = nullptr;
            if (const Ref<Picture>& picture = m_owner.Backdrop()) {
                backdrop = &NativeAccess::Image(*picture);
                painter.drawImage(0, 0, *backdrop);
            }
            // The canvas is transparent: the window's background shows through the backdrop's
            // see-through pixels.
            Ref<Graphics> graphics =
                NativeAccess::GraphicsOn(painter, backdrop, palette().color(QPalette::Window));
            struct DetachAtEnd {
                Graphics& graphics;
                ~DetachAtEnd() { NativeAccess::Detach(graphics); }
            } detach{*graphics};
            const QRect area = event->rect();
            std::vector<Ref<Rect>> areas{Rect::New(area.x(), area.y(), area.width(), area.height())};
            m_owner.RaiseEvent<void, Ref<Canvas>, Ref<Graphics>, std::vector<Ref<Rect>>>(
                "Paint", RefTo(m_owner), graphics, std::move(areas));
            // A Paint of part of the canvas may draw part of its texts only.
            if (area.contains(visibleRegion().boundingRect()))
                ReadAs(NativeAccess::DrawnTexts(*graphics));
        });
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        Boolean claimed = false;
        DispatchEvent([&] {
            claimed = m_owner.RaiseEvent<Boolean, Ref<Canvas>, Int32, Int32>(
                "MouseDown", RefTo(m_owner), at.x(), at.y());
        });
        event->setAccepted(claimed);
    }

    void dragEnterEvent(QDragEnterEvent* event) override { Judge(*event, CarriedItems(*event->mimeData())); }
    void dragMoveEvent(QDragMoveEvent* event) override { Judge(*event, CarriedItems(*event->mimeData())); }

    void dropEvent(QDropEvent* event) override
    {
        std::vector<DragItem::Item> items = CarriedItems(*event->mimeData());
        if (!Judge(*event, items))
            return;
        const Int32 action = ActionNumber(event->dropAction());
        // The drop is raised from the event loop once Qt's drop event has returned, so that the
        // dragging program is told at once that the drop is over, whatever the handler shows.
        QMetaObject::invokeMethod(
            this,
            [self = RefTo(m_owner), items = std::move(items), action] {
                DispatchEvent([&] {
                    self->RaiseEvent<void, Ref<Canvas>, Ref<DragItem>, Int32>(
                        "DropObject", self, DragItem::New(items), action);
                });
            },
            Qt::QueuedConnection);
    }

private:
    // Names and describes the canvas to assistive technology by the texts drawn on it; each
    // change is told to it.
    void ReadAs(const std::vector<QString>& drawn)
    {
        const QString name = drawn.empty() ? QString() : drawn.front();
        QStringList lines(drawn.begin(), drawn.end());
        const QString description = lines.join(QLatin1Char('\n'));
        if (accessibleName() != name)
            setAccessibleName(name);
        if (accessibleDescription() != description)
            setAccessibleDescription(description);
    }

    // Accepts the drag when the source offers a link or a copy and the item that the drop handler
    // will use, the first, is a local entry of an admitted file type; refuses it otherwise. Says
    // which.
    bool Judge(QDropEvent& event, const std::vector<DragItem::Item>& items)
    {
        const std::optional<Qt::DropAction> action = ChosenAction(event);
        bool admitted = false;
        if (action && !items.empty() && items.front().IsLocalFile)
            DispatchEvent([&] { admitted = Admits(items.front().Path); });
        if (admitted) {
            event.setDropAction(*action);
            event.accept();
        } else {
            event.ignore();
        }
        return admitted;
    }

    bool Admits(const String& path) const
    {
        const std::vector<String>& types = m_owner.AcceptedFileTypes();
        return std::any_of(types.begin(), types.end(),
                           [&](const String& type) { return FileTypeAdmits(type, path); });
    }

    Canvas& m_owner;
};

// Makes the accessible interface of a canvas's widget, a drawing area; nothing for any other
// object.
QAccessibleInterface* AccessibleOfCanvas(const QString&, QObject* object)
{
    // Qt's accessibility keeps the interface it is given, and deletes it with the object.
    if (auto* widget = dynamic_cast<CanvasWidget*>(object))
        return new QAccessibleWidget(widget, QAccessible::Canvas);
    return nullptr;
}

} // namespace

const ClassDescription& Canvas::Description()
{
    static const ClassDescription& description = RuntimeNewClass(
        {.Name = "Canvas",
         .Base = &RectControl::Description(),
         .Methods = {"Backdrop"},
         .Events = {"Activate", "Deactivate", "DoubleClick", "EnableMenuItems", "GotFocus",
                    "LostFocus", "MouseDown", "MouseDrag", "MouseUp", "Paint"},
         .RaisedEvents = {{"Open", "( Canvas )", &typeid(CanvasOpenEvent)},
                          {"DropObject", "( Canvas, DragItem, Int32 )", &typeid(CanvasDropObjectEvent)},
                          {"MouseDown", "( Canvas, Int32, Int32 ) as Boolean", &typeid(CanvasMouseDownEvent)},
                          {"Paint", "( Canvas, Graphics, Quorvane.Rect() )", &typeid(CanvasPaintEvent)}},
         .Properties = {
             StoredPropertyOf<Canvas>("UseFocusRing", PropertyType::BooleanType, &Canvas::m_stored),
             StoredPropertyOf<Canvas>("AcceptFocus", PropertyType::BooleanType, &Canvas::m_stored),
             StoredPropertyOf<Canvas>("AcceptTabs", PropertyType::BooleanType, &Canvas::m_stored),
             StoredPropertyOf<Canvas>("DoubleBuffer", PropertyType::BooleanType, &Canvas::m_stored),
             StoredPropertyOf<Canvas>("EraseBackground", PropertyType::BooleanType, &Canvas::m_stored),
             StoredPropertyOf<Canvas>("Transparent", PropertyType::BooleanType, &Canvas::m_stored),
         }});
    return description;
}

std::unique_ptr<RectControl::Native> Canvas::MakeNative()
{
    static const bool accessible = (QAccessible::installFactory(&AccessibleOfCanvas), true);
    (void)accessible;
    return std::make_unique<Native>(std::make_unique<CanvasWidget>(*this));
}

void Canvas::Backdrop(const Ref<Picture>& picture)
{
    m_backdrop = picture;
    if (m_native)
        NativeAccess::Widget(*this).update();
}

void Canvas::RaiseOpen()
{
    RaiseEvent<void, Ref<Canvas>>("Open", RefTo(*this));
}

void Canvas::__Exit() noexcept
{
    m_backdrop.Clear();
    RectControl::__Exit();
}

} // namespace Quorvane
