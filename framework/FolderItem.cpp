#include "framework/FolderItem.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace Quorvane {

namespace {

namespace fs = std::filesystem;

bool NeedsNoEscape(unsigned char c)
{
    // Letters, digits, bytes of non-ASCII characters and a few marks that no shell reads
    // specially anywhere in a word; everything else gets its backslash.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c >= 0x80 || c == '/' || c == '.' || c == '_' || c == '-' || c == '+' || c == ',' ||
           c == ':' || c == '@' || c == '%';
}

// True when both paths lead to one entry: the same device and inode, links followed.
bool SameEntry(const char* one, const char* other)
{
    struct stat mine {};
    struct stat theirs {};
    return ::stat(one, &mine) == 0 && ::stat(other, &theirs) == 0 && mine.st_dev == theirs.st_dev &&
           mine.st_ino == theirs.st_ino;
}

// The path with every symbolic link resolved, as far as the file system has it.
fs::path Resolved(const fs::path& path)
{
    std::error_code unreadable;
    fs::path resolved = fs::weakly_canonical(path, unreadable);
    return unreadable ? path.lexically_normal() : resolved;
}

// True when the path is the folder or lies inside it, compared name by name, so that /data/hom
// does not hold /data/home.
bool IsWithin(const fs::path& path, const fs::path& folder)
{
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first ==
           folder.end();
}

// One line of the thread's mount table: a folder of a file system shown at a place.
struct Mount {
    String id;
    // The file system, as its device's major:minor.
    String device;
    // The folder of the file system that the mount shows, from the file system's root.
    fs::path root;
    // Where the mount shows it.
    fs::path place;
};

// The text of a field of the mount table: the table writes the blank, the tab, the line end and
// the backslash as a backslash and three octal digits ("\040"), which become their byte again.
String Unescaped(const String& field)
{
    const auto octal = [&](size_t at, char highest) {
        return field[at] >= '0' && field[at] <= highest;
    };
    String text;
    for (size_t at = 0; at < field.size(); ++at) {
        if (field[at] == '\\' && at + 3 < field.size() && octal(at + 1, '3') &&
            octal(at + 2, '7') && octal(at + 3, '7')) {
            text += static_cast<char>((field[at + 1] - '0') * 64 + (field[at + 2] - '0') * 8 +
                                      (field[at + 3] - '0'));
            at += 3;
        } else {
            text += field[at];
        }
    }
    return text;
}

// The mounts of the thread's mount namespace; none when its table cannot be read.
std::vector<Mount> ReadMountTable()
{
    std::vector<Mount> mounts;
    std::ifstream table("/proc/thread-self/mountinfo");
    for (String line; std::getline(table, line);) {
        std::istringstream fields(line);
        String id;
        String parent;
        String device;
        String root;
        String place;
        if (fields >> id >> parent >> device >> root >> place)
            mounts.push_back({id, device, Unescaped(root), Unescaped(place)});
    }
    return mounts;
}

// Where an entry lies in the file system that holds it, whatever place shows it.
struct Place {
    String device;
    // The entry's path from the file system's root.
    fs::path path;
};

// Where the entry of a path without links lies, by the mount that the system names for it;
// nothing when the mount table does not tell.
std::optional<Place> PlaceOf(const fs::path& resolved, const std::vector<Mount>& mounts)
{
    struct statx status {};
    if (::statx(AT_FDCWD, resolved.c_str(), 0, STATX_MNT_ID, &status) != 0 ||
        (status.stx_mask & STATX_MNT_ID) == 0)
        return std::nullopt;
    const String id = std::to_string(status.stx_mnt_id);
    const auto mount = std::find_if(mounts.begin(), mounts.end(), [&](const Mount& each) {
        return each.id == id && IsWithin(resolved, each.place);
    });
    if (mount == mounts.end())
        return std::nullopt;
    Place place{mount->device, mount->root};
    for (auto name =
             std::next(resolved.begin(), std::distance(mount->place.begin(), mount->place.end()));
         name != resolved.end(); ++name)
        place.path /= *name;
    return place;
}

} // namespace

Ref<FolderItem> FolderItem::New(const String& path, Int32 pathMode)
{
    if (pathMode != PathModePOSIX)
        throw UnsupportedFormatException("A FolderItem is made only from a POSIX path (mode 1).");
    if (path.empty())
        throw UnsupportedFormatException("A FolderItem needs a path that is not empty.");
    if (path.find('\0') != String::npos)
        throw UnsupportedFormatException("A path cannot hold a NUL byte.");
    auto item = RuntimeNewObject<FolderItem>();
    item->m_path = path;
    while (item->m_path.size() > 1 && item->m_path.back() == '/')
        item->m_path.pop_back();
    return item;
}

Ref<FolderItem> FolderItem::TryNew(const String& path)
{
    try {
        return New(path, PathModePOSIX);
    } catch (const UnsupportedFormatException&) {
        return {};
    }
}

String FolderItem::ShellPath() const
{
    String escaped;
    escaped.reserve(m_path.size() * 2);
    for (char c : m_path) {
        if (c == '\n') {
            escaped += "'\n'";
        } else {
            if (!NeedsNoEscape(static_cast<unsigned char>(c)))
                escaped += '\\';
            escaped += c;
        }
    }
    return escaped;
}

String FolderItem::DisplayName() const
{
    if (m_path == "/")
        return m_path;
    auto slash = m_path.rfind('/');
    return slash == String::npos ? m_path : m_path.substr(slash + 1);
}

Boolean FolderItem::Directory() const
{
    struct stat status {};
    return ::stat(m_path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

Boolean FolderItem::Exists() const
{
    struct stat status {};
    return ::lstat(m_path.c_str(), &status) == 0;
}

Boolean FolderItem::IsSameEntryAs(const FolderItem& other) const
{
    return SameEntry(m_path.c_str(), other.m_path.c_str());
}

Boolean FolderItem::Holds(const FolderItem& other) const
{
    // Each folder on the way up from the other entry, both where its links lead and where its own
    // path names it (a link lies where it is named), is compared with this one by path and by
    // identity, which no link, ".." or bind mount of the folder itself escapes; and, as far as the
    // mount table tells, by where it lies in its file system, which a bind mount of a folder
    // inside this one does not change either.
    const fs::path mine = Resolved(m_path);
    const std::vector<Mount> mounts = ReadMountTable();
    const std::optional<Place> myPlace = PlaceOf(mine, mounts);
    const auto liesWithinMine = [&](const fs::path& path) {
        const std::optional<Place> place = myPlace ? PlaceOf(path, mounts) : std::nullopt;
        return place && place->device == myPlace->device && IsWithin(place->path, myPlace->path);
    };
    const fs::path named(other.m_path);
    const fs::path starts[] = {
        Resolved(named), (Resolved(named.parent_path()) / named.filename()).lexically_normal()};
    for (const fs::path& start : starts)
        for (fs::path above = start;; above = above.parent_path()) {
            if (above == mine || SameEntry(m_path.c_str(), above.c_str()) || liesWithinMine(above))
                return true;
            if (above == above.parent_path())
                break;
        }
    return false;
}

Ref<FolderItem> FolderItem::Child(const String& name) const
{
    // An empty name would give this item's own path back, once New has dropped the slash.
    if (name.empty() || name == "." || name == ".." || name.find('/') != String::npos)
        return {};
    return TryNew(m_path == "/" ? "/" + name : m_path + "/" + name);
}

} // namespace Quorvane
