#include "window/Window_main.h"

namespace Quorvane {

namespace {

// A hook that runs one operation of the window on the object it is raised for.
template <void (Window_main::*Operation)()>
EventHook HookTo(const char* event)
{
    return {event, [](Object& window) { (dynamic_cast<Window_main&>(window).*Operation)(); }};
}

MemberRecord Method(const char* name, const char* result = "", const char* scope = "Public",
                    std::vector<String> attributes = {})
{
    return {MemberRecord::Kind::Method, name, result, scope, std::move(attributes)};
}

MemberRecord Property(const char* name, const char* type)
{
    return {MemberRecord::Kind::Property, name, type, "Public", {}};
}

} // namespace

const ClassDescription& Window_main::Description()
{
    static const ClassDescription& description = RuntimeNewClass(
        {.Name = "Window_main.Window_main",
         .Base = &Window::Description(),
         .Methods = {"Layout", "CreateControls", "_CreateControls0", "Canvas1", "Canvas1_Open",
                     "Canvas1_DropObject", "Canvas1_MouseDown", "Canvas1_Paint", "Event_Open",
                     "Event_Close", "ReadDropBoxDefaultFolder", "GetLoggedInUserName",
                     "GetHostName", "LaunchAsAdministrator", "CreateSimLink", "CreateSymLinkWin32"},
         .EventHooks = {HookTo<&Window_main::Layout>("Layout"),
                        HookTo<&Window_main::CreateControls>("CreateControls"),
                        HookTo<&Window_main::Event_Open>("Open"),
                        HookTo<&Window_main::Event_Close>("Close")},
         .Members = {
             Method("Layout"), Method("CreateControls"),
             Method("_CreateControls0", "", "Public", {"Hidden"}), Method("Canvas1", "Canvas"),
             Method("Canvas1_Open"), Method("Canvas1_DropObject"),
             Method("Canvas1_MouseDown", "Boolean"), Method("Canvas1_Paint"), Method("Event_Open"),
             Method("Event_Close"), Method("ReadDropBoxDefaultFolder", "", "Protected"),
             Method("GetLoggedInUserName", "String", "Protected"),
             Method("GetHostName", "String", "Protected"),
             Method("LaunchAsAdministrator", "", "Protected"), Method("CreateSimLink"),
             Method("CreateSymLinkWin32", "Boolean"), Property("mPicture", "Picture"),
             Property("DropBoxFolder", "FolderItem"), Property("mFolderCocoa", "FolderItem")}});
    return description;
}

String Window_main::GetLoggedInUserName()
{
    return {};
}

String Window_main::GetHostName()
{
    return {};
}

void Window_main::LaunchAsAdministrator(Ref<FolderItem>, std::vector<String>) {}

Boolean Window_main::CreateSymLinkWin32(Ref<FolderItem>, Ref<FolderItem>)
{
    return false;
}

void Window_main::__Exit() noexcept
{
    mPicture.Clear();
    DropBoxFolder.Clear();
    mFolderCocoa.Clear();
    Window::__Exit();
}

} // namespace Quorvane
