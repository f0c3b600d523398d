#pragma once

// Changes to the process's environment that last as long as the test.

#include "framework/Types.h"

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

// True when the C library can load the named locale; the tests' locales come from
// scripts/setup-debian.
bool LocaleIsInstalled(const String& name);

} // namespace Quorvane::Testing
