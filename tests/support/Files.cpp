#include "tests/support/Files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Quorvane::Testing {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder()
{
    String pattern = (fs::temp_directory_path() / "quorvane-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    // A test may leave a folder without write permission behind.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(m_path, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        if (!it->is_symlink(ignored) && it->is_directory(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_path, ignored);
}

TemporaryHome::TemporaryHome(const String& name)
    : m_home(m_folder.Path() / name),
      m_environment(EnvironmentChange::Variables{{"HOME", (m_folder.Path() / name).string()}})
{
    fs::create_directories(m_home);
}

TemporaryHome::~TemporaryHome() = default;

String TemporaryHome::MakeDropbox()
{
    fs::create_directory(m_home / "Dropbox");
    return Dropbox();
}

String ReadFile(const String& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::optional<String> LinkTarget(const String& path)
{
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error)))
        return std::nullopt;
    return fs::read_symlink(path, error).string();
}

} // namespace Quorvane::Testing
