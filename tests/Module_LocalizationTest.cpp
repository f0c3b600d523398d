#include "messages/Module_Localization.h"

#include "tests/support/Catalogue.h"
#include "tests/support/Environment.h"
#include "tests/support/FakeShell.h"
#include "tests/support/Files.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/TestWindow.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

using Testing::Catalogue;

struct Constant {
    const char* name;
    String (*read)(const String&);
    String text;
};

const Constant Constants[] = {
    {"DROPBOX_PATH", &Module_Localization::DROPBOX_PATH,
     "Il percorso per la cartella di DropBox \xC3\xA8 "},
    {"ERROR", &Module_Localization::ERROR, "Errore imprevisto"},
    {"PATH_NOT_FOUND", &Module_Localization::PATH_NOT_FOUND, "Impossibile trovare Dropbox"},
    {"START_MSGBOX", &Module_Localization::START_MSGBOX,
     "Trascina la cartella da aggiungere sul Logo DropBox"},
    {"NOT_DROPBOX_PATH", &Module_Localization::NOT_DROPBOX_PATH, "Impossibile trovare DropBox."},
    {"DROPBOX_SUCCESS", &Module_Localization::DROPBOX_SUCCESS,
     "Collegamento alla cartella creato correttamente in DropBox"},
    {"DROPBOX_FAIL", &Module_Localization::DROPBOX_FAIL, "Collegamento non creato"},
    {"ONLY_FOLDERS", &Module_Localization::ONLY_FOLDERS,
     "Puoi creare solo collegamenti a cartelle."},
    {"DROPBOX_EXISTS", &Module_Localization::DROPBOX_EXISTS, "Cartella gi\xC3\xA0 esistente"},
};

TEST(Module_Localization, WithoutACatalogueEveryConstantReadsItsDefaultByteForByte)
{
    for (const char* locale : {"C", "it_IT.UTF-8", ""}) {
        Testing::EnvironmentChange change(Testing::EnvironmentChange::Variables{{"LANG", locale}});
        for (const Constant& constant : Constants)
            EXPECT_EQ(constant.read(""), constant.text) << constant.name << " in " << locale;
    }
    EXPECT_EQ(Module_Localization::DROPBOX_PATH("").size(), 42u);
    EXPECT_EQ(Module_Localization::DROPBOX_EXISTS("").size(), 23u);
    EXPECT_NE(Module_Localization::PATH_NOT_FOUND(""), Module_Localization::NOT_DROPBOX_PATH(""));
}

TEST(Module_Localization, ACatalogueForTheUsersLanguageTranslatesEachKey)
{
    std::vector<Catalogue::Message> messages;
    for (const Constant& constant : Constants)
        messages.push_back({"Module_Localization", constant.name, String("EN ") + constant.name});
    Catalogue english("en_GB", messages);
    for (const Constant& constant : Constants)
        EXPECT_EQ(constant.read(""), String("EN ") + constant.name);
}

TEST(Module_Localization, TheLanguageReachesTheLookupUnchanged)
{
    Catalogue german("de", {{"Module_Localization", "ERROR", "Unerwarteter Fehler"}});
    // The user's locale wants no translation.
    Testing::EnvironmentChange untranslated(Testing::EnvironmentChange::Variables{{"LANG", "C"}});
    EXPECT_EQ(Module_Localization::ERROR(""), "Errore imprevisto");
    EXPECT_EQ(Module_Localization::ERROR("de"), "Unerwarteter Fehler");
    EXPECT_EQ(Module_Localization::ONLY_FOLDERS("de"), "Puoi creare solo collegamenti a cartelle.");
}

TEST(Module_Localization, LanguageListsAndRegionalFallbacksAreHonoured)
{
    Catalogue french("fr", {{"Module_Localization", "ERROR", "Erreur inattendue"}});
    const Testing::EnvironmentChange::Variables rows[] = {
        {{"LANG", "fr_CA.UTF-8"}},
        {{"LANG", "it_IT.UTF-8"}, {"LANGUAGE", "xx:fr"}},
    };
    for (const auto& variables : rows) {
        Testing::EnvironmentChange change(variables);
        EXPECT_EQ(Module_Localization::ERROR(""), "Erreur inattendue")
            << variables.back().second.value();
    }
}

TEST(Module_Localization, CataloguesAreFoundInThePersonalAndTheSharedDataFolders)
{
    Catalogue german("de", {{"Module_Localization", "ERROR", "Unerwarteter Fehler"}});
    EXPECT_EQ(Module_Localization::ERROR(""), "Unerwarteter Fehler"); // XDG_DATA_HOME

    Testing::TemporaryHome home;
    Testing::EnvironmentChange shared(Testing::EnvironmentChange::Variables{
        {"XDG_DATA_HOME", std::nullopt},
        {"XDG_DATA_DIRS", "/nowhere/share:" + german.DataFolder().string()}});
    EXPECT_EQ(Module_Localization::ERROR(""), "Unerwarteter Fehler");

    // A relative folder in the list is no folder of the user's: the list is read as the XDG
    // rules say, so nothing is found there.
    Testing::WorkingFolder beside(german.DataFolder().parent_path());
    Testing::EnvironmentChange relative(Testing::EnvironmentChange::Variables{
        {"XDG_DATA_DIRS", german.DataFolder().filename().string()}});
    EXPECT_EQ(Module_Localization::ERROR(""), "Errore imprevisto");
}

TEST(Module_Localization, ARelativePersonalDataFolderIsIgnoredAndTheHomesOwnIsReadInstead)
{
    // A catalogue in the folder the program was started from, which a relative XDG_DATA_HOME
    // would name.
    Catalogue german("de", {{"Module_Localization", "ERROR", "Unerwarteter Fehler"}});
    Testing::TemporaryHome home;
    Testing::WorkingFolder started(german.DataFolder().parent_path());
    const String name = german.DataFolder().filename().string();
    for (const String& relative : {name, "./" + name, name + "/../" + name}) {
        Testing::EnvironmentChange change(Testing::EnvironmentChange::Variables{
            {"XDG_DATA_HOME", relative}, {"XDG_DATA_DIRS", "/nowhere/share"}});
        EXPECT_EQ(Module_Localization::ERROR(""), "Errore imprevisto") << relative;
    }

    // Ignored as if it were not set: the home's own data folder is read.
    const std::filesystem::path personal = std::filesystem::path(home.Path()) / ".local" / "share";
    std::filesystem::create_directories(personal);
    std::filesystem::copy(german.DataFolder(), personal, std::filesystem::copy_options::recursive);
    Testing::EnvironmentChange change(Testing::EnvironmentChange::Variables{
        {"XDG_DATA_HOME", name}, {"XDG_DATA_DIRS", "/nowhere/share"}});
    EXPECT_EQ(Module_Localization::ERROR(""), "Unerwarteter Fehler");
}

TEST(Module_Localization, ATranslationOfTheErrorChangesEveryMessageThatBeginsWithIt)
{
    Catalogue english("en_GB", {{"Module_Localization", "ERROR", "Unexpected error"}});
    Testing::TemporaryHome home("odd:home");
    const String folder = home.Outside() / "Projects";
    std::filesystem::create_directory(folder);
    Testing::MessageBoxes boxes;
    auto window = Testing::BareWindow();
    {
        Testing::FakeShell shell("");
        window->ReadDropBoxDefaultFolder();
        window->DropBoxFolder = FolderItem::New("/missing/Dropbox", FolderItem::PathModePOSIX);
        window->Canvas1_MouseDown(nullptr, 0, 0);
    }
    window->CreateSimLink(FolderItem::New(folder, FolderItem::PathModePOSIX));
    window->Canvas1_DropObject(nullptr, DragItem::New({{true, folder}}), 0);
    EXPECT_EQ(
        boxes.Texts(),
        (std::vector<String>{
            "Unexpected error\nImpossibile trovare DropBox.",
            "Unexpected error\nImpossibile trovare Dropbox",
            "Unexpected error\nln: failed to create symbolic link '/missing/Dropbox/Projects': "
            "No such file or directory\n",
            "Unexpected error"}));
}

} // namespace
} // namespace Quorvane
