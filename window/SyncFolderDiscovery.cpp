#include "window/Window_main.h"

#include "framework/MsgBox.h"
#include "framework/Text.h"
#include "linking/Discovery.h"
#include "messages/Module_Localization.h"

namespace Quorvane {

void Window_main::ReadDropBoxDefaultFolder()
{
    const DiscoveryAnswer answer = AskShellForSyncFolder();
    if (!answer.Failure.empty()) {
        // A command that could not run is told like an empty reply, with its reason, and the
        // folder known before stays known.
        MsgBox(Module_Localization::ERROR("") + EndOfLine() + answer.Failure);
    } else if (!answer.Reply.empty()) {
        // Any byte is a reply, whether or not it makes a character.
        DropBoxFolder = SyncFolderInReply(answer.Reply);
    } else {
        MsgBox(Module_Localization::ERROR("") + EndOfLine() +
               Module_Localization::NOT_DROPBOX_PATH(""));
    }
}

} // namespace Quorvane
