#pragma once

// Temporary folders and homes for tests that touch files, and what the tests read back from the
// file system.

#include "framework/Types.h"
#include "tests/support/Environment.h"

#include <filesystem>
#include <optional>

namespace Quorvane::Testing {

// A fresh folder that is removed, with everything in it, at the end of the test.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The path of an entry inside the folder, as text.
    String operator/(const String& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Points HOME at a fresh temporary folder for the length of the test; the folder may get a
// Dropbox folder of its own.
class TemporaryHome {
public:
    // The home's path may be given a name of its own inside the temporary folder.
    explicit TemporaryHome(const String& name = "home");
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    String Path() const { return m_home.string(); }
    // Makes ~/Dropbox and returns its path.
    String MakeDropbox();
    // The path ~/Dropbox, whether it exists or not.
    String Dropbox() const { return (m_home / "Dropbox").string(); }
    // The folder beside the home, for folders to drop.
    const TemporaryFolder& Outside() const { return m_outside; }

private:
    TemporaryFolder m_folder;
    TemporaryFolder m_outside;
    std::filesystem::path m_home;
    EnvironmentChange m_environment;
};

// Reads a whole file.
String ReadFile(const String& path);

// The entry's symbolic-link target, or nothing when it is not a link.
std::optional<String> LinkTarget(const String& path);

} // namespace Quorvane::Testing
