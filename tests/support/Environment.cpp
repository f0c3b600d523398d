#include "tests/support/Environment.h"

#include <cstdlib>
#include <locale.h>

namespace Quorvane::Testing {

EnvironmentChange::EnvironmentChange(const Variables& variables)
{
    for (const auto& [name, value] : variables) {
        const char* previous = std::getenv(name.c_str());
        m_saved.emplace_back(name, previous ? std::optional<String>(previous) : std::nullopt);
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

EnvironmentChange::~EnvironmentChange()
{
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->second)
            setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            unsetenv(it->first.c_str());
    }
}

WorkingFolder::WorkingFolder(const std::filesystem::path& folder)
    : m_previous(std::filesystem::current_path())
{
    std::filesystem::current_path(folder);
}

WorkingFolder::~WorkingFolder()
{
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
}

bool LocaleIsInstalled(const String& name)
{
    locale_t loaded = ::newlocale(LC_ALL_MASK, name.c_str(), nullptr);
    if (!loaded)
        return false;
    ::freelocale(loaded);
    return true;
}

} // namespace Quorvane::Testing
