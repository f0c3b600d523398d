#pragma once

// A translation catalogue from outside the program.

#include "framework/Types.h"
#include "tests/support/Environment.h"
#include "tests/support/Files.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace Quorvane::Testing {

// Supplies a Qt translation catalogue from outside the program for the length of the test: made
// with lrelease in a temporary XDG data folder, and chosen through the locale environment.
class Catalogue {
public:
    struct Message {
        String context;
        String source;
        String translation;
    };
    Catalogue(const String& language, const std::vector<Message>& messages);
    ~Catalogue();
    // The XDG data folder that holds the catalogue.
    const std::filesystem::path& DataFolder() const { return m_data.Path(); }
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

private:
    TemporaryFolder m_data;
    std::optional<EnvironmentChange> m_environment;
};

} // namespace Quorvane::Testing
