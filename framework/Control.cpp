#include "framework/Control.h"

#include "framework/Native.h"

#include <algorithm>

namespace Quorvane {

Control::~Control() = default;

const ClassDescription& Control::Description()
{
    static const ClassDescription& description =
        RuntimeNewClass({.Name = "Control",
                         .Base = &Object::Description(),
                         .Methods = {"Name", "Window"},
                         .Events = {"Close", "CreatePane", "Open"},
                         .Properties = {PropertyOf<Control>("Name", &Control::Name, &Control::Name),
                                        StoredPropertyOf<Control>("Index", PropertyType::Int32Type,
                                                                  &Control::m_stored)}});
    return description;
}

void Control::CheckEvent(Int32 number, const std::type_info& type, const String& signature) const
{
    const String name = Class().EventAt(number);
    if (name.empty())
        throw OutOfBoundsException(Class().Name + " has no event " + std::to_string(number) + ".");
    const EventRecord& raised = CheckRaised(name, type);
    if (raised.Signature != signature)
        throw IllegalCastException("A handler of signature \"" + signature +
                                   "\" does not fit the event " + name + " \"" + raised.Signature +
                                   "\".");
}

const EventRecord& Control::CheckRaised(const String& name, const std::type_info& type) const
{
    const EventRecord* raised = Class().RaisedEvent(name);
    if (!raised || !raised->Type)
        throw IllegalCastException(Class().Name + " does not raise the event " + name + ".");
    if (*raised->Type != type)
        throw IllegalCastException("The event " + name + " of " + Class().Name +
                                   " is raised with another call.");
    return *raised;
}

void Control::__Exit() noexcept
{
    m_handlers.clear();
    Object::__Exit();
}

RectControl::RectControl() = default;
RectControl::~RectControl() = default;

const ClassDescription& RectControl::Description()
{
    static const ClassDescription& description = RuntimeNewClass(
        {.Name = "RectControl",
         .Base = &Control::Description(),
         .Methods = {"Constructor", "Left", "Top", "Width", "Height", "Visible", "Enabled",
                     "HelpTag", "AcceptFileDrop"},
         .Events = {"ConstructContextualMenu", "ContextualMenuAction", "DragEnter", "DragExit",
                    "DragOver", "DropObject", "KeyDown", "KeyUp", "MouseEnter", "MouseExit",
                    "MouseMove", "MouseWheel"},
         .Properties = {
             PropertyOf<RectControl>("Left", &RectControl::Left, &RectControl::Left),
             PropertyOf<RectControl>("Top", &RectControl::Top, &RectControl::Top),
             PropertyOf<RectControl>("Width", &RectControl::Width, &RectControl::Width),
             PropertyOf<RectControl>("Height", &RectControl::Height, &RectControl::Height),
             StoredPropertyOf<RectControl>("LockLeft", PropertyType::BooleanType,
                                           &RectControl::m_stored),
             StoredPropertyOf<RectControl>("LockTop", PropertyType::BooleanType,
                                           &RectControl::m_stored),
             StoredPropertyOf<RectControl>("LockRight", PropertyType::BooleanType,
                                           &RectControl::m_stored),
             StoredPropertyOf<RectControl>("LockBottom", PropertyType::BooleanType,
                                           &RectControl::m_stored),
             StoredPropertyOf<RectControl>("TabPanelIndex", PropertyType::Int32Type,
                                           &RectControl::m_stored),
             StoredPropertyOf<RectControl>("TabIndex", PropertyType::Int32Type,
                                           &RectControl::m_stored),
             StoredPropertyOf<RectControl>("TabStop", PropertyType::BooleanType,
                                           &RectControl::m_stored),
             PropertyOf<RectControl>("Visible", &RectControl::Visible, &RectControl::Visible),
             PropertyOf<RectControl>("HelpTag", &RectControl::HelpTag, &RectControl::HelpTag),
             StoredPropertyOf<RectControl>("AutoDeactivate", PropertyType::BooleanType,
                                           &RectControl::m_stored),
             PropertyOf<RectControl>("Enabled", &RectControl::Enabled, &RectControl::Enabled),
             StoredPropertyOf<RectControl>("InitialParent", PropertyType::StringType,
                                           &RectControl::m_stored),
         }});
    return description;
}

std::unique_ptr<RectControl::Native> RectControl::MakeNative()
{
    return std::make_unique<Native>(std::make_unique<QWidget>());
}

void RectControl::Constructor()
{
    RequireMainThread();
    Ref<Quorvane::Window> window = Window();
    if (!window)
        throw NilObjectException("A control is constructed only inside its window.");
    m_native = MakeNative();
    QWidget& widget = m_native->widget.Get();
    widget.setParent(&NativeAccess::Content(*window));
    widget.setGeometry(0, 0, 100, 100);
    widget.show();
    FitWindow();
}

void RectControl::FitWindow()
{
    if (Ref<Quorvane::Window> window = Window())
        window->ApplyGeometry();
}

void RectControl::__Exit() noexcept
{
    m_native.reset();
    Control::__Exit();
}

QWidget& NativeAccess::Widget(const RectControl& control)
{
    if (!control.m_native)
        throw NilObjectException("The control has not been constructed.");
    return control.m_native->widget.Get();
}

Int32 RectControl::Left() const
{
    return NativeAccess::Widget(*this).x();
}

void RectControl::Left(Int32 left)
{
    QWidget& widget = NativeAccess::Widget(*this);
    widget.move(left, widget.y());
    FitWindow();
}

Int32 RectControl::Top() const
{
    return NativeAccess::Widget(*this).y();
}

void RectControl::Top(Int32 top)
{
    QWidget& widget = NativeAccess::Widget(*this);
    widget.move(widget.x(), top);
    FitWindow();
}

Int32 RectControl::Width() const
{
    return NativeAccess::Widget(*this).width();
}

void RectControl::Width(Int32 width)
{
    QWidget& widget = NativeAccess::Widget(*this);
    widget.resize(width, widget.height());
    FitWindow();
}

Int32 RectControl::Height() const
{
    return NativeAccess::Widget(*this).height();
}

void RectControl::Height(Int32 height)
{
    QWidget& widget = NativeAccess::Widget(*this);
    widget.resize(widget.width(), height);
    FitWindow();
}

Boolean RectControl::Visible() const
{
    return !NativeAccess::Widget(*this).isHidden();
}

void RectControl::Visible(Boolean visible)
{
    NativeAccess::Widget(*this).setVisible(visible);
    FitWindow();
}

Boolean RectControl::Enabled() const
{
    return NativeAccess::Widget(*this).isEnabled();
}

void RectControl::Enabled(Boolean enabled)
{
    NativeAccess::Widget(*this).setEnabled(enabled);
}

String RectControl::HelpTag() const
{
    return FromQString(NativeAccess::Widget(*this).toolTip());
}

void RectControl::HelpTag(const String& helpTag)
{
    NativeAccess::Widget(*this).setToolTip(ToQString(helpTag));
}

void RectControl::AcceptFileDrop(const String& fileTypeName)
{
    if (std::find(m_acceptedTypes.begin(), m_acceptedTypes.end(), fileTypeName) ==
        m_acceptedTypes.end())
        m_acceptedTypes.push_back(fileTypeName);
}

} // namespace Quorvane
