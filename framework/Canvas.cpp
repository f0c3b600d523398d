#include "framework/Canvas.h"

#include "framework/Native.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>

namespace Quorvane {

namespace {

// The actions that the drag's source offers.
OfferedDragActions OfferedBy(const QDropEvent& event)
{
    const Qt::DropActions offered = event.possibleActions();
    return {.Copy = offered.testFlag(Qt::CopyAction),
            .Move = offered.testFlag(Qt::MoveAction),
            .Link = offered.testFlag(Qt::LinkAction)};
}

// Qt's drop action for the framework's.
Qt::DropAction QtAction(DragAction action)
{
    switch (action) {
    case DragAction::Copy: return Qt::CopyAction;
    case DragAction::Move: return Qt::MoveAction;
    case DragAction::Link: return Qt::LinkAction;
    case DragAction::None: break;
    }
    return Qt::IgnoreAction;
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
            std::vector<Ref<Rect>> areas{
                Rect::New(area.x(), area.y(), area.width(), area.height())};
            m_owner.RaiseEvent<CanvasPaintEvent>(RefTo(m_owner), graphics, std::move(areas));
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
            claimed = m_owner.RaiseEvent<CanvasMouseDownEvent>(RefTo(m_owner), at.x(), at.y());
        });
        event->setAccepted(claimed);
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        Judge(*event, CarriedItems(*event->mimeData()));
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        Judge(*event, CarriedItems(*event->mimeData()));
    }

    void dropEvent(QDropEvent* event) override
    {
        std::vector<DragItem::Item> items = CarriedItems(*event->mimeData());
        const DragAction taken = Judge(*event, items);
        if (taken == DragAction::None)
            return;
        const Int32 action = static_cast<Int32>(taken);
        // The drop is raised from the event loop once Qt's drop event has returned, so that the
        // dragging program is told at once that the drop is over, whatever the handler shows.
        RunLater(this, [self = RefTo(m_owner), items = std::move(items), action] {
            DispatchEvent([&] {
                self->RaiseEvent<CanvasDropObjectEvent>(self, DragItem::New(items), action);
            });
        });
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

    // Takes the drag as JudgeDrag says, or refuses it; returns the action it is taken as.
    DragAction Judge(QDropEvent& event, const std::vector<DragItem::Item>& items)
    {
        DragAction taken = DragAction::None;
        DispatchEvent(
            [&] { taken = JudgeDrag(OfferedBy(event), items, m_owner.AcceptedFileTypes()); });
        if (taken == DragAction::None) {
            event.ignore();
        } else {
            event.setDropAction(QtAction(taken));
            event.accept();
        }
        return taken;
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
         .RaisedEvents = {RaisedEventOf<CanvasOpenEvent>(), RaisedEventOf<CanvasDropObjectEvent>(),
                          RaisedEventOf<CanvasMouseDownEvent>(), RaisedEventOf<CanvasPaintEvent>()},
         .Properties = {
             StoredPropertyOf<Canvas>("UseFocusRing", PropertyType::BooleanType, &Canvas::m_stored),
             StoredPropertyOf<Canvas>("AcceptFocus", PropertyType::BooleanType, &Canvas::m_stored),
             StoredPropertyOf<Canvas>("AcceptTabs", PropertyType::BooleanType, &Canvas::m_stored),
             StoredPropertyOf<Canvas>("DoubleBuffer", PropertyType::BooleanType, &Canvas::m_stored),
             StoredPropertyOf<Canvas>("EraseBackground", PropertyType::BooleanType,
                                      &Canvas::m_stored),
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
    RaiseEvent<CanvasOpenEvent>(RefTo(*this));
}

void Canvas::__Exit() noexcept
{
    m_backdrop.Clear();
    RectControl::__Exit();
}

} // namespace Quorvane
