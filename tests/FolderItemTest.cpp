#include "framework/FolderItem.h"

#include "linking/Shell.h"
#include "tests/support/BindMount.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Quorvane {
namespace {

using Testing::BindMount;
using Testing::TemporaryFolder;
namespace fs = std::filesystem;

// Names that the shell would read specially if they reached it unescaped.
const std::vector<String> HostileNames = {
    "two words",        "it's",          "say \"hi\"",    "back\\slash",    "$(touch canary)",
    "`touch canary`",   "a;touch canary", "a|b",          "a&b",            "star*",
    "what?",            "[ab]",           "-rf",          "line\nend",      "perch\xC3\xA9",
    "~tilde",           "#hash",          "bang!",        "{a,b}",          "x=y",
    "tab\there",        "dollar$HOME",    "<in>out",      "(paren)",        "caret^",
    String(255, 'n'),
};

TEST(FolderItem, ShellPathIsReadBackByBashAsExactlyThePath)
{
    for (const String& name : HostileNames) {
        const String path = "/some/place/" + name;
        const String shellPath = FolderItem::New(path, FolderItem::PathModePOSIX)->ShellPath();
        EXPECT_EQ(RunInNewShell("printf '%s' " + shellPath)->Result(), path) << "name: " << name;
    }
}

TEST(FolderItem, ShellPathEscapesTheBlankAndDropsTheTrailingSlash)
{
    EXPECT_EQ(FolderItem::New("/home/u/Dropbox/", FolderItem::PathModePOSIX)->ShellPath(), "/home/u/Dropbox");
    EXPECT_EQ(FolderItem::New("/home/u/My Dropbox", FolderItem::PathModePOSIX)->ShellPath(),
              "/home/u/My\\ Dropbox");
    EXPECT_EQ(FolderItem::New("/", FolderItem::PathModePOSIX)->ShellPath(), "/");
}

TEST(FolderItem, DisplayNameIsTheEntrysOwnName)
{
    EXPECT_EQ(FolderItem::New("/home/u/Projects", FolderItem::PathModePOSIX)->DisplayName(), "Projects");
    EXPECT_EQ(FolderItem::New("/home/u/Projects//", FolderItem::PathModePOSIX)->DisplayName(), "Projects");
    EXPECT_EQ(FolderItem::New("/", FolderItem::PathModePOSIX)->DisplayName(), "/");
}

TEST(FolderItem, OnlyPOSIXPathsThatCanNameAnEntryAreTaken)
{
    EXPECT_THROW(FolderItem::New("/x", 0), UnsupportedFormatException);
    EXPECT_THROW(FolderItem::New("", FolderItem::PathModePOSIX), UnsupportedFormatException);
    EXPECT_THROW(FolderItem::New(String("/a\0b", 4), FolderItem::PathModePOSIX), UnsupportedFormatException);
}

TEST(FolderItem, TryNewAnswersAPathThatNewRefusesWithNothing)
{
    EXPECT_TRUE(FolderItem::TryNew("").IsNil());
    EXPECT_TRUE(FolderItem::TryNew(String("/a\0b", 4)).IsNil());
    EXPECT_EQ(FolderItem::TryNew("/home/u/Projects/")->POSIXPath(), "/home/u/Projects");
    EXPECT_TRUE(FolderItem::New("/home/u", FolderItem::PathModePOSIX)->Child(String("a\0b", 3)).IsNil());
}

TEST(FolderItem, ExistsCountsEveryEntryADanglingLinkIncluded)
{
    TemporaryFolder folder;
    fs::create_directory(folder / "folder");
    std::ofstream(folder / "file") << "x";
    fs::create_symlink(folder / "nowhere", folder / "dangling");
    fs::create_directory_symlink(folder / "folder", folder / "link to folder");

    Ref<FolderItem> root = FolderItem::New(folder.Path().string(), FolderItem::PathModePOSIX);
    struct Row {
        const char* name;
        bool exists;
        bool directory;
    };
    for (const Row& row : {Row{"folder", true, true}, Row{"file", true, false},
                           Row{"dangling", true, false}, Row{"link to folder", true, true},
                           Row{"missing", false, false}}) {
        Ref<FolderItem> child = root->Child(row.name);
        ASSERT_TRUE(child) << row.name;
        EXPECT_EQ(child->Exists(), row.exists) << row.name;
        EXPECT_EQ(child->Directory(), row.directory) << row.name;
    }
}

TEST(FolderItem, TwoPathsAreOneEntryWhenTheyLeadToTheSameDeviceAndInode)
{
    TemporaryFolder folder;
    const String sync = folder / "disk/homes/u/Dropbox";
    fs::create_directories(sync);
    fs::create_directory(folder / "disk/homes/u/Photos");
    std::ofstream(folder / "file") << "x";
    fs::create_hard_link(folder / "file", folder / "hard link");
    fs::create_directory_symlink(folder / "disk/homes/u", folder / "link to home");
    fs::create_directory(folder / "home");
    BindMount bound(folder / "disk/homes", folder / "home");

    struct Row {
        String one;
        String other;
        bool same;
    };
    const Row rows[] = {
        {sync, sync, true},
        {sync, sync + "/", true},
        {sync, folder / "disk/homes/u/Photos/../Dropbox", true},
        {sync, folder / "link to home/Dropbox", true},
        {sync, folder / "home/u/Dropbox", true},
        {folder / "disk/homes", folder / "home", true},
        {folder / "file", folder / "hard link", true},
        {folder / "disk/homes/u", folder / "home/u/Dropbox", false},
        {sync, folder / "disk/homes/u/Photos", false},
        {folder / "disk", folder / "home", false},
        {sync, folder / "missing", false},
        {folder / "missing", folder / "missing", false},
    };
    for (const Row& row : rows) {
        const Ref<FolderItem> one = FolderItem::New(row.one, FolderItem::PathModePOSIX);
        const Ref<FolderItem> other = FolderItem::New(row.other, FolderItem::PathModePOSIX);
        EXPECT_EQ(one->IsSameEntryAs(*other), row.same) << row.one << " and " << row.other;
        EXPECT_EQ(other->IsSameEntryAs(*one), row.same) << row.other << " and " << row.one;
    }
}

TEST(FolderItem, ChildYieldsAnItemForEveryNameAnEntryCanBear)
{
    Ref<FolderItem> sync = FolderItem::New("/home/u/Dropbox", FolderItem::PathModePOSIX);
    EXPECT_EQ(sync->Child("it's here")->POSIXPath(), "/home/u/Dropbox/it's here");
    EXPECT_EQ(FolderItem::New("/", FolderItem::PathModePOSIX)->Child("tmp")->POSIXPath(), "/tmp");
    for (const char* impossible : {"", ".", "..", "a/b", "/"})
        EXPECT_TRUE(sync->Child(impossible).IsNil()) << impossible;
}

} // namespace
} // namespace Quorvane
