#include "framework/Localization.h"

#include "framework/QtBridge.h"
#include "framework/Version.h"

#include <QTranslator>

#include <cstdlib>
#include <vector>

namespace Quorvane {

namespace {

String Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The entries of a list separated by colons, in order, the empty ones left out.
std::vector<String> ListEntries(const String& list)
{
    std::vector<String> entries;
    for (String::size_type start = 0; start <= list.size();) {
        auto colon = list.find(':', start);
        if (colon == String::npos)
            colon = list.size();
        if (colon > start)
            entries.push_back(list.substr(start, colon - start));
        start = colon + 1;
    }
    return entries;
}

// The languages to look in, most wanted first, read from the environment as gettext reads it:
// LANGUAGE's list, then the locale of LC_ALL, LC_MESSAGES or LANG; the C locale wants none.
// QLocale::uiLanguages does not serve: it keeps LANGUAGE under the C locale, leaves the locale out
// whenever LANGUAGE is set, and reads the environment only once in a process.
std::vector<String> UserLanguages()
{
    String locale = Environment("LC_ALL");
    if (locale.empty())
        locale = Environment("LC_MESSAGES");
    if (locale.empty())
        locale = Environment("LANG");
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C."))
        return {};
    std::vector<String> languages = ListEntries(Environment("LANGUAGE"));
    languages.push_back(locale);
    for (auto& language : languages)
        language = language.substr(0, language.find_first_of(".@"));
    return languages;
}

// The XDG data folders, most personal first, as the XDG Base Directory rules give them. A relative
// path in XDG_DATA_HOME or XDG_DATA_DIRS is no folder and is ignored: read against the folder the
// program was started from, it would let whatever lies there decide the texts.
std::vector<String> DataFolders()
{
    std::vector<String> folders;
    const String personal = Environment("XDG_DATA_HOME");
    const String home = Environment("HOME");
    if (personal.starts_with('/'))
        folders.push_back(personal);
    else if (home.starts_with('/'))
        folders.push_back(home + "/.local/share");
    String shared = Environment("XDG_DATA_DIRS");
    if (shared.empty())
        shared = "/usr/local/share:/usr/share";
    for (const String& folder : ListEntries(shared))
        if (folder.starts_with('/'))
            folders.push_back(folder);
    return folders;
}

} // namespace

String LocalizedString(const String& key, const String& defaultText, const String& language)
{
    std::vector<String> languages = language.empty() ? UserLanguages() : std::vector{language};
    if (languages.empty())
        return defaultText;
    auto dot = key.find('.');
    const String context = dot == String::npos ? String() : key.substr(0, dot);
    const String source = dot == String::npos ? key : key.substr(dot + 1);
    const QString catalogue = QStringLiteral(QUORVANE_PROGRAM_NAME "_");
    const std::vector<String> folders = DataFolders();
    for (const String& wanted : languages) {
        for (const String& folder : folders) {
            QTranslator translator;
            // load() falls back from "it_IT" to "it" by itself.
            if (!translator.load(catalogue + ToQString(wanted),
                                 ToQString(folder + "/" QUORVANE_PROGRAM_NAME "/translations")))
                continue;
            QString translation = translator.translate(context.c_str(), source.c_str());
            if (!translation.isEmpty())
                return FromQString(translation);
        }
    }
    return defaultText;
}

} // namespace Quorvane
