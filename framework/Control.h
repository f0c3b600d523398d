#pragma once

#include "framework/ClassDescription.h"
#include "framework/Delegate.h"

#include <any>
#include <map>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Quorvane {

class Window;

// An event's forwarding entry: runs the delegate attached to the event with the event's arguments
// and hands its result back to the framework.
template <class Result, class... Arguments>
using ForwardingEntry = Result (*)(const Delegate<Result(Arguments...)>&, Arguments...);

// What every event that the framework raises on controls has, given the C++ type of its call: the
// handler's result and the arguments it gets after its target. Each event is a type of its own,
// derived from this, that gives the event's Name, its Number among its class's events and the
// Signature text of its handlers; events are raised and handlers attached through that type.
template <class Call>
struct ControlEvent;

template <class Returned, class... Arguments>
struct ControlEvent<Returned(Arguments...)> {
    using Call = Returned(Arguments...);
    using Result = Returned;

    // The event's forwarding entry: runs the delegate and returns what it returns.
    static Result Forward(const Delegate<Call>& delegate, Arguments... arguments)
    {
        return delegate.Invoke(std::move(arguments)...);
    }

    // The invoker that fits the event's handlers: calls the handler on the target with the
    // arguments and returns its result.
    template <class Target>
    static Result Invoke(Target& target, Result (Target::*handler)(Arguments...),
                         Arguments... arguments)
    {
        return (target.*handler)(std::move(arguments)...);
    }
};

// The forwarding entry of the event, for RuntimeAddEventHandler.
template <class Event>
inline constexpr auto ForwardEvent = &Event::Forward;

// The invoker of the event's handlers that are operations of Target, for RuntimeCreateDelegate.
template <class Target, class Event>
inline constexpr auto InvokeHandler = &Event::template Invoke<Target>;

// How the framework raises the event, for the description of the class that raises it.
template <class Event>
EventRecord RaisedEventOf()
{
    return {Event::Name, Event::Signature, &typeid(typename Event::Call)};
}

// A control of a window: its name, its events by number and the handlers attached to them.
class Control : public Object {
    QUORVANE_DESCRIBED_CLASS
public:
    ~Control() override;

    const String& Name() const noexcept { return m_name; }
    // Sets the control's name.
    void Name(const String& name) { m_name = name; }
    // The window the control belongs to; nothing when it belongs to none or the window is gone.
    Ref<Quorvane::Window> Window() const { return m_window.Lock(); }

    // Attaches the delegate to the event of that number through its forwarding entry, in place of
    // any attached before. An event that the class lacks raises OutOfBoundsException; one that the
    // framework never raises, or whose signature the delegate does not fit, IllegalCastException.
    template <class Result, class... Arguments>
    void AttachEventHandler(Int32 number, ForwardingEntry<Result, Arguments...> entry,
                            const Ref<Delegate<Result(Arguments...)>>& delegate);

    // Raises the event with the arguments, which must fit its call, and returns the handler's
    // result, or the default result when no handler is attached. An event that the control's
    // class does not raise, or raises with another call, raises IllegalCastException.
    template <class Event, class... Given>
    typename Event::Result RaiseEvent(Given&&... arguments);

protected:
    Control() = default;
    // Lets go of the attached handlers.
    void __Exit() noexcept override;
    // Raises the control's Open event, with the arguments its class gives it.
    virtual void RaiseOpen() {}

    // Values of stored properties that need only keeping.
    PropertyBag m_stored;

private:
    friend class Window;
    // Raises unless the class raises the event of that number with that call and signature text.
    void CheckEvent(Int32 number, const std::type_info& type, const String& signature) const;
    // The record of the event the class raises under that name with that call; raises
    // IllegalCastException when it raises none such.
    const EventRecord& CheckRaised(const String& name, const std::type_info& type) const;

    String m_name;
    WeakRef<Quorvane::Window> m_window;
    std::map<String, std::any> m_handlers;
};

// Attaches delegate to the event that number names on control; see Control::AttachEventHandler.
template <class Result, class... Arguments>
void RuntimeAddEventHandler(const Ref<Control>& control, Int32 number,
                            ForwardingEntry<Result, Arguments...> entry,
                            const Ref<Delegate<Result(Arguments...)>>& delegate)
{
    control->AttachEventHandler(number, entry, delegate);
}

// A control with a place and a size inside its window, and a native widget once constructed.
class RectControl : public Control {
    QUORVANE_DESCRIBED_CLASS
public:
    ~RectControl() override;

    // Builds the control's widget inside its window with the framework's defaults; raises
    // NilObjectException when the control belongs to no window.
    virtual void Constructor();

    Int32 Left() const;
    // Moves the control, keeping its size.
    void Left(Int32 left);
    Int32 Top() const;
    // Moves the control, keeping its size.
    void Top(Int32 top);
    Int32 Width() const;
    // Resizes the control, keeping its place.
    void Width(Int32 width);
    Int32 Height() const;
    // Resizes the control, keeping its place.
    void Height(Int32 height);
    Boolean Visible() const;
    // Shows or hides the control.
    void Visible(Boolean visible);
    Boolean Enabled() const;
    // Lets the control take input, or not.
    void Enabled(Boolean enabled);
    String HelpTag() const;
    // Sets the tip shown when the pointer rests on the control.
    void HelpTag(const String& helpTag);

    // From now on the control admits drags that carry an item of the registered file type of that
    // name, in addition to the types admitted before.
    void AcceptFileDrop(const String& fileTypeName);
    // The names of the file types the control admits.
    const std::vector<String>& AcceptedFileTypes() const noexcept { return m_acceptedTypes; }

protected:
    RectControl();
    // Lets go of the widget.
    void __Exit() noexcept override;

    friend struct NativeAccess;
    struct Native;
    // Makes the control's widget; a derived class makes its own kind.
    virtual std::unique_ptr<Native> MakeNative();
    std::unique_ptr<Native> m_native;

private:
    // Lets the window's content grow to hold the control whole.
    void FitWindow();

    std::vector<String> m_acceptedTypes;
};

template <class Result, class... Arguments>
void Control::AttachEventHandler(Int32 number, ForwardingEntry<Result, Arguments...> entry,
                                 const Ref<Delegate<Result(Arguments...)>>& delegate)
{
    if (!delegate)
        throw NilObjectException("An event handler was attached without a delegate.");
    CheckEvent(number, typeid(Result(Arguments...)), delegate->Signature());
    Ref<Delegate<Result(Arguments...)>> held = delegate;
    std::function<Result(Arguments...)> call = [entry, held](Arguments... arguments) -> Result {
        return entry(*held, std::move(arguments)...);
    };
    m_handlers[Class().EventAt(number)] = std::move(call);
}

template <class Event, class... Given>
typename Event::Result Control::RaiseEvent(Given&&... arguments)
{
    using Call = typename Event::Call;
    static_assert(std::is_invocable_v<std::function<Call>, Given...>,
                  "The arguments do not fit the event's call.");
    CheckRaised(Event::Name, typeid(Call));
    auto found = m_handlers.find(Event::Name);
    if (found == m_handlers.end())
        return typename Event::Result();
    // Copied, so that a handler which attaches another one goes on running safely. Attaching
    // checked that the handler fits the call the class raises the event with.
    auto call = std::any_cast<std::function<Call>>(found->second);
    return call(std::forward<Given>(arguments)...);
}

} // namespace Quorvane
