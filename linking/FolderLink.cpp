#include "linking/FolderLink.h"

#include "framework/Text.h"
#include "linking/Shell.h"

namespace Quorvane {

namespace {

// The text as one word of a shell command line that stands for exactly that text: between single
// quotes, each single quote inside written as '\''.
String SingleQuoted(const String& text)
{
    return "'" + ReplaceAll(text, "'", "'\\''") + "'";
}

} // namespace

String LinkCommand(const FolderItem& folder, const FolderItem& syncFolder, const String& name)
{
    // The source path and the name are quoted as words of their own, so the link points at
    // exactly the folder and bears exactly its name, and the shell runs nothing else. -T makes
    // the name the link's own: should a folder of that name, or a link to one, appear in the sync
    // folder after the check for it, ln refuses ("File exists") instead of making the link inside.
    return "ln -sT " + SingleQuoted(folder.POSIXPath()) + " " + syncFolder.ShellPath() + "/" +
           SingleQuoted(name);
}

LinkOutcome LinkFolder(const FolderItem& folder, const FolderItem& syncFolder)
{
    // A link to the sync folder, or to a folder that holds it, would lead back into the sync
    // folder, and the service would sync it without end. The folder holds it both where the sync
    // folder's links lead and through the path by which the shell named it: when ~/Dropbox is a
    // link to another disk, the home folder holds it as much as the other disk does.
    if (folder.Holds(syncFolder))
        return {LinkOutcome::Kind::HoldsSyncFolder, {}};
    const String name = folder.DisplayName();
    Ref<FolderItem> link = syncFolder.Child(name);
    if (!link)
        return {LinkOutcome::Kind::Unnamable, {}};
    if (link->Exists())
        return {LinkOutcome::Kind::NameTaken, {}};
    Ref<Shell> shell = RuntimeNewObject<Shell>();
    try {
        shell->Execute(LinkCommand(folder, syncFolder, name));
    } catch (const IOException& failure) {
        // The shell could not be started: nothing was made, and the user is told why.
        return {LinkOutcome::Kind::Failed, failure.Message()};
    }
    const String& output = shell->Result();
    // Any byte is output, whether or not it makes a character.
    if (!output.empty())
        return {LinkOutcome::Kind::Failed, output};
    return {LinkOutcome::Kind::Linked, {}};
}

} // namespace Quorvane
