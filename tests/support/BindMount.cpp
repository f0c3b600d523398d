#include "tests/support/BindMount.h"

#include "framework/Types.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>

namespace Quorvane::Testing {

namespace {

[[noreturn]] void RaiseSystemError(const String& what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Writes the text into the file of /proc.
bool WriteProcFile(const char* path, const String& text)
{
    const int file = ::open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool written =
        ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(file);
    return written;
}

// Puts the process, which must have no other thread, into a user namespace and a mount namespace
// of its own, where a user who is not the superuser has the power over mounts; this user and
// group stand for themselves inside. There is no way back out of it.
bool EnterUserNamespace()
{
    const String user = std::to_string(::geteuid());
    const String group = std::to_string(::getegid());
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
           WriteProcFile("/proc/self/setgroups", "deny") &&
           WriteProcFile("/proc/self/uid_map", user + " " + user + " 1") &&
           WriteProcFile("/proc/self/gid_map", group + " " + group + " 1");
}

// The mount table's text of a path: a blank, a tab, a line end and a backslash are written as a
// backslash and three octal digits.
String MountTablePath(const String& field)
{
    String path;
    for (size_t at = 0; at < field.size(); ++at) {
        if (field[at] == '\\' && at + 3 < field.size()) {
            path += static_cast<char>(std::stoi(field.substr(at + 1, 3), nullptr, 8));
            at += 3;
        } else {
            path += field[at];
        }
    }
    return path;
}

// The deepest place that the thread's mount table shows a mount at and that holds the path; empty
// when none does.
std::filesystem::path MountHolding(const std::filesystem::path& path)
{
    std::filesystem::path deepest;
    std::ifstream table("/proc/thread-self/mountinfo");
    for (String line; std::getline(table, line);) {
        std::istringstream fields(line);
        String skipped;
        String place;
        if (!(fields >> skipped >> skipped >> skipped >> skipped >> place))
            continue;
        const std::filesystem::path mounted = MountTablePath(place);
        const auto differs =
            std::mismatch(mounted.begin(), mounted.end(), path.begin(), path.end()).first;
        if (differs == mounted.end() && std::distance(mounted.begin(), mounted.end()) >
                                            std::distance(deepest.begin(), deepest.end()))
            deepest = mounted;
    }
    return deepest;
}

// Makes the mounts that a bind at the place could propagate through private to the thread's
// namespace: all of them, from the root down; or, where the root is no mount of the namespace (a
// chroot's root is a folder of another mount), the mount that holds the place and those below it.
bool MakePrivateAround(const std::filesystem::path& place)
{
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    const std::filesystem::path holding = MountHolding(std::filesystem::weakly_canonical(place));
    if (holding.empty())
        return false;
    return ::mount(nullptr, holding.c_str(), nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

} // namespace

BindMount::BindMount(const std::filesystem::path& folder, const std::filesystem::path& place)
    : m_place(place)
{
    // Every failure leaves the namespace and the working folder as they were before it is told.
    const auto fail = [this](const String& what) {
        const int error = errno;
        Leave();
        errno = error;
        RaiseSystemError(what);
    };
    m_namespace = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
    // Joining a namespace moves the working folder to its root; this one brings it back.
    m_workingFolder = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_namespace < 0 || m_workingFolder < 0)
        fail("the thread's mount namespace and working folder");
    if (::unshare(CLONE_NEWNS) == 0)
        m_entered = true;
    else if (errno != EPERM || !EnterUserNamespace())
        fail("a mount namespace of the test's own");
    if (!MakePrivateAround(place))
        fail("making the test's mounts private");
    if (::mount(folder.c_str(), place.c_str(), nullptr, MS_BIND, nullptr) != 0)
        fail("mount --bind " + folder.string() + " " + place.string());
}

BindMount::~BindMount()
{
    ::umount2(m_place.c_str(), MNT_DETACH);
    Leave();
}

void BindMount::Leave() noexcept
{
    // The tests must not go on in a namespace of their own, or anywhere but where they were.
    if (m_entered && (::setns(m_namespace, CLONE_NEWNS) != 0 || ::fchdir(m_workingFolder) != 0)) {
        std::perror("leaving the test's mount namespace");
        std::abort();
    }
    m_entered = false;
    for (int* descriptor : {&m_namespace, &m_workingFolder}) {
        if (*descriptor >= 0)
            ::close(*descriptor);
        *descriptor = -1;
    }
}

} // namespace Quorvane::Testing
