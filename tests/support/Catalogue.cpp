#include "tests/support/Catalogue.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace Quorvane::Testing {

namespace fs = std::filesystem;

namespace {

String Escaped(const String& text)
{
    String out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

Catalogue::Catalogue(const String& language, const std::vector<Message>& messages)
{
    const fs::path folder = m_data.Path() / "quorvane" / "translations";
    fs::create_directories(folder);
    const fs::path source = folder / ("quorvane_" + language + ".ts");
    {
        std::ofstream ts(source);
        ts << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
           << "<TS version=\"2.1\" language=\"" << language << "\">\n";
        for (const Message& message : messages)
            ts << "<context><name>" << Escaped(message.context) << "</name><message><source>"
               << Escaped(message.source) << "</source><translation>"
               << Escaped(message.translation) << "</translation></message></context>\n";
        ts << "</TS>\n";
    }
    const String command = String(QUORVANE_LRELEASE) + " -silent '" + source.string() + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("lrelease failed: " + command);
    m_environment.emplace(EnvironmentChange::Variables{{"XDG_DATA_HOME", m_data.Path().string()},
                                                       {"LANGUAGE", std::nullopt},
                                                       {"LC_ALL", std::nullopt},
                                                       {"LC_MESSAGES", std::nullopt},
                                                       {"LANG", language + ".UTF-8"}});
}

Catalogue::~Catalogue() = default;

} // namespace Quorvane::Testing
