#pragma once

// Changes to the process's environment and working folder that last as long as the test.

#include "framework/Types.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace Quorvane::Testing {

// Sets and unsets environment variables for the length of the test; nothing as a value unsets
// the variable. Everything comes back as it was at the end.
class EnvironmentChange {
public:
    using Variables = std::vector<std::pair<String, std::optional<String>>>;
    explicit EnvironmentChange(const Variables& variables);
    ~EnvironmentChange();
    EnvironmentChange(const EnvironmentChange&) = delete;
    EnvironmentChange& operator=(const EnvironmentChange&) = delete;

private:
    Variables m_saved;
};

// Makes the folder this process's working folder for the length of the test; the working folder
// of before comes back at the end.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path m_previous;
};

// True when the C library can load the named locale; the tests' locales come from
// scripts/setup-debian.
bool LocaleIsInstalled(const String& name);

} // namespace Quorvane::Testing
