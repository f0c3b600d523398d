#include "framework/Native.h"
#include "framework/Runtime.h"
#include "tests/support/Files.h"
#include "tests/support/OpenedWindow.h"
#include "tests/support/TestWindow.h"
#include "window/folder.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

using namespace Testing;

TEST(WindowConstruction, TheAccessorMakesOneWindowAndYieldsItEveryTime)
{
    TemporaryHome home;
    OpenedWindow opened;
    EXPECT_TRUE(Window_main::Implicit() == opened.Window());
    EXPECT_TRUE(_GetImplicitWindow("Window_main.Window_main") == opened.Window());
    EXPECT_TRUE(opened.Window()->Canvas1() == opened.Window()->_ControlByName("Canvas1"));
    EXPECT_EQ(opened.Window()->Canvas1()->Name(), "Canvas1");
}

TEST(WindowConstruction, TheCanvasEventsAreNumberedOverTheirClasses)
{
    const ClassDescription& canvas = Canvas::Description();
    EXPECT_EQ(canvas.EventAt(2), "Open");
    EXPECT_EQ(canvas.EventAt(8), "DropObject");
    EXPECT_EQ(canvas.EventAt(15), "Activate");
    EXPECT_EQ(canvas.EventAt(21), "MouseDown");
    EXPECT_EQ(canvas.EventAt(24), "Paint");
    EXPECT_EQ(canvas.EventAt(25), "");
    EXPECT_EQ(canvas.EventNumber("Paint"), 24);
}

// What the class description of the canvas says of an event that the framework raises on it.
struct RaisedEventRow {
    String name;
    Int32 number;
    String signature;
    const std::type_info* call;
};

template <class Event>
RaisedEventRow RowOf()
{
    return {Event::Name, Event::Number, Event::Signature, &typeid(typename Event::Call)};
}

TEST(WindowConstruction, EachCanvasEventTypeNamesTheEventItsNumberFindsAndHowTheCanvasRaisesIt)
{
    const RaisedEventRow rows[] = {
        {"Open", 2, "( Canvas )", &typeid(void(Ref<Canvas>))},
        {"DropObject", 8, "( Canvas, DragItem, Int32 )",
         &typeid(void(Ref<Canvas>, Ref<DragItem>, Int32))},
        {"MouseDown", 21, "( Canvas, Int32, Int32 ) as Boolean",
         &typeid(Boolean(Ref<Canvas>, Int32, Int32))},
        {"Paint", 24, "( Canvas, Graphics, Quorvane.Rect() )",
         &typeid(void(Ref<Canvas>, Ref<Graphics>, std::vector<Ref<Rect>>))},
    };
    const RaisedEventRow types[] = {RowOf<CanvasOpenEvent>(), RowOf<CanvasDropObjectEvent>(),
                                    RowOf<CanvasMouseDownEvent>(), RowOf<CanvasPaintEvent>()};
    const ClassDescription& canvas = Canvas::Description();
    for (size_t index = 0; index < std::size(rows); ++index) {
        const RaisedEventRow& row = rows[index];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(types[index].name, row.name);
        EXPECT_EQ(types[index].number, row.number);
        EXPECT_EQ(types[index].signature, row.signature);
        EXPECT_TRUE(*types[index].call == *row.call);
        EXPECT_EQ(canvas.EventAt(row.number), row.name);
        const EventRecord* raised = canvas.RaisedEvent(row.name);
        ASSERT_TRUE(raised);
        EXPECT_EQ(raised->Signature, row.signature);
        ASSERT_TRUE(raised->Type);
        EXPECT_TRUE(*raised->Type == *row.call);
    }
}

TEST(WindowConstruction, AnEventHandlerMustFitItsEvent)
{
    TemporaryHome home;
    OpenedWindow opened;
    Ref<Canvas> canvas = opened.Window()->Canvas1();
    auto open = RuntimeCreateDelegate(InvokeHandler<Window_main, CanvasOpenEvent>,
                                      &Window_main::Canvas1_Open, opened.Window(), "( Canvas )",
                                      DelegateModeWeakTarget);
    EXPECT_THROW(RuntimeAddEventHandler(canvas, CanvasPaintEvent::Number,
                                        ForwardEvent<CanvasOpenEvent>, open),
                 IllegalCastException);
    EXPECT_THROW(RuntimeAddEventHandler(canvas, 99, ForwardEvent<CanvasOpenEvent>, open),
                 OutOfBoundsException);
    EXPECT_THROW(RuntimeAddEventHandler(canvas, 3, ForwardEvent<CanvasOpenEvent>, open),
                 IllegalCastException); // an event the framework never raises
    auto misnamed = RuntimeCreateDelegate(InvokeHandler<Window_main, CanvasOpenEvent>,
                                          &Window_main::Canvas1_Open, opened.Window(), "(Canvas)",
                                          DelegateModeWeakTarget);
    EXPECT_THROW(RuntimeAddEventHandler(canvas, CanvasOpenEvent::Number,
                                        ForwardEvent<CanvasOpenEvent>, misnamed),
                 IllegalCastException);
    EXPECT_THROW(RuntimeCreateDelegate(InvokeHandler<Window_main, CanvasOpenEvent>,
                                       &Window_main::Canvas1_Open, opened.Window(), "( Canvas )",
                                       0),
                 UnsupportedOperationException);
}

// Events that a canvas does not raise: one whose name it has no event of, one of a name it has
// but never raises, and one that it raises with another call. Raising needs only the name.
struct MisspelledEvent : ControlEvent<void(Ref<Canvas>)> {
    static constexpr const char* Name = "Opne";
};
struct UnraisedEvent : ControlEvent<void(Ref<Canvas>)> {
    static constexpr const char* Name = "GotFocus";
};
struct OpenWithAnotherCall : ControlEvent<void(Ref<Canvas>, Int32)> {
    static constexpr const char* Name = "Open";
};

TEST(WindowConstruction, RaisingAnEventThatTheControlsClassDoesNotRaiseThrowsWithOrWithoutAHandler)
{
    TemporaryHome home;
    OpenedWindow opened;
    Ref<Canvas> canvas = opened.Window()->Canvas1();
    EXPECT_THROW(canvas->RaiseEvent<MisspelledEvent>(canvas), IllegalCastException);
    EXPECT_THROW(canvas->RaiseEvent<UnraisedEvent>(canvas), IllegalCastException);
    EXPECT_THROW(canvas->RaiseEvent<OpenWithAnotherCall>(canvas, 1), IllegalCastException);
    // A control of a class that raises no canvas event, with no handler attached at all.
    Ref<RectControl> plain = opened.Window()->__New<RectControl>();
    EXPECT_THROW(plain->RaiseEvent<CanvasMouseDownEvent>(canvas, 1, 1), IllegalCastException);
    // The canvas raises its own events.
    EXPECT_NO_THROW(canvas->RaiseEvent<CanvasOpenEvent>(canvas));
}

int g_opened = 0;
class CountingWindow : public TestWindow {
public:
    void Canvas1_Open(Ref<Canvas> canvas) override
    {
        ++g_opened;
        TestWindow::Canvas1_Open(std::move(canvas));
    }
};

TEST(WindowConstruction, ADelegateWhoseWindowIsGoneRaisesAndRunsNoHandler)
{
    TemporaryHome home;
    OpenedWindow opened;
    Ref<Canvas> canvas = opened.Window()->Canvas1();
    Ref<CountingWindow> doomed = RuntimeNewObject<CountingWindow>();
    RuntimeAddEventHandler(canvas, CanvasOpenEvent::Number, ForwardEvent<CanvasOpenEvent>,
                           RuntimeCreateDelegate(InvokeHandler<Window_main, CanvasOpenEvent>,
                                                 &Window_main::Canvas1_Open,
                                                 Ref<Window_main>(doomed), "( Canvas )",
                                                 DelegateModeWeakTarget));
    g_opened = 0;
    canvas->RaiseEvent<CanvasOpenEvent>(canvas);
    EXPECT_EQ(g_opened, 1); // the handler is reached through the window's own operations
    doomed.Clear();
    EXPECT_THROW(canvas->RaiseEvent<CanvasOpenEvent>(canvas), NilObjectException);
    EXPECT_EQ(g_opened, 1);
}

TEST(WindowConstruction, OpeningTheCanvasAgainAcceptsTheSameTypeAndRegistersNothingMore)
{
    TemporaryHome home;
    OpenedWindow opened;
    Ref<Canvas> canvas = opened.Window()->Canvas1();
    EXPECT_EQ(canvas->AcceptedFileTypes(), (std::vector<String>{"folders"}));
    opened.Window()->Canvas1_Open(canvas);
    EXPECT_EQ(canvas->AcceptedFileTypes(), (std::vector<String>{"folders"}));
    EXPECT_EQ(RegisteredFileTypes().size(), 1u);
    EXPECT_THROW(opened.Window()->Canvas1_Open(nullptr), NilObjectException);
}

TEST(WindowConstruction, AnExceptionInAHandlerIsCarriedOutOfTheEventLoopNotThroughQt)
{
    TemporaryHome home;
    OpenedWindow opened;
    folder::pfolders__Exit(); // Canvas1_Open now finds no file type
    // The file type comes back at the end, also when an assertion ends the test early.
    struct RestoreFileType {
        ~RestoreFileType() { folder::_Initialize(); }
    } restore;
    Ref<Canvas> canvas = opened.Window()->Canvas1();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    RuntimeAddEventHandler(
        canvas, CanvasMouseDownEvent::Number, ForwardEvent<CanvasMouseDownEvent>,
        RuntimeCreateDelegate(
            +[](Window_main& window, Boolean (Window_main::*)(Ref<Canvas>, Int32, Int32),
                Ref<Canvas> raising, Int32, Int32) -> Boolean {
                window.Canvas1_Open(raising);
                return true;
            },
            &Window_main::Canvas1_MouseDown, opened.Window(), "( Canvas, Int32, Int32 ) as Boolean",
            DelegateModeWeakTarget));
    QCoreApplication::sendEvent(&opened.Canvas(), &press);
    std::exception_ptr carried = TakeCarriedException();
    ASSERT_TRUE(carried);
    EXPECT_THROW(std::rethrow_exception(carried), NilObjectException);
}

} // namespace
} // namespace Quorvane
