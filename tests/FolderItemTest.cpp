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
    "two words",      "it's",           "say \"hi\"", "back\\slash", "$(touch canary)",
    "`touch canary`", "a;touch canary", "a|b",        "a&b",         "star*",
    "what?",          "[ab]",           "-rf",        "line\nend",   "perch\xC3\xA9",
    "~tilde",         "#hash",          "bang!",      "{a,b}",       "x=y",
    "tab\there",      "dollar$HOME",    "<in>out",    "(paren)",     "caret^",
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
    EXPECT_EQ(FolderItem::New("/home/u/Dropbox/", FolderItem::PathModePOSIX)->ShellPath(),
              "/home/u/Dropbox");
    EXPECT_EQ(FolderItem::New("/home/u/My Dropbox", FolderItem::PathModePOSIX)->ShellPath(),
              "/home/u/My\\ Dropbox");
    EXPECT_EQ(FolderItem::New("/", FolderItem::PathModePOSIX)->ShellPath(), "/");
}

TEST(FolderItem, DisplayNameIsTheEntrysOwnName)
{
    EXPECT_EQ(FolderItem::New("/home/u/Projects", FolderItem::PathModePOSIX)->DisplayName(),
              "Projects");
    EXPECT_EQ(FolderItem::New("/home/u/Projects//", FolderItem::PathModePOSIX)->DisplayName(),
              "Projects");
    EXPECT_EQ(FolderItem::New("/", FolderItem::PathModePOSIX)->DisplayName(), "/");
}

TEST(FolderItem, OnlyPOSIXPathsThatCanNameAnEntryAreTaken)
{
    EXPECT_THROW(FolderItem::New("/x", 0), UnsupportedFormatException);
    EXPECT_THROW(FolderItem::New("", FolderItem::PathModePOSIX), UnsupportedFormatException);
    EXPECT_THROW(FolderItem::New(String("/a\0b", 4), FolderItem::PathModePOSIX),
                 UnsupportedFormatException);
}

TEST(FolderItem, TryNewAnswersAPathThatNewRefusesWithNothing)
{
    EXPECT_TRUE(FolderItem::TryNew("").IsNil());
    EXPECT_TRUE(FolderItem::TryNew(String("/a\0b", 4)).IsNil());
    EXPECT_EQ(FolderItem::TryNew("/home/u/Projects/")->POSIXPath(), "/home/u/Projects");
    EXPECT_TRUE(
        FolderItem::New("/home/u", FolderItem::PathModePOSIX)->Child(String("a\0b", 3)).IsNil());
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
    for (const Row& row :
         {Row{"folder", true, true}, Row{"file", true, false}, Row{"dangling", true, false},
          Row{"link to folder", true, true}, Row{"missing", false, false}}) {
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

// Homes on a disk, bound at a second place as /home is by "/data/home /home none bind", with a
// blank in both names; beside them, a folder whose name begins like theirs and one that does not.
class FolderItemHolds : public ::testing::Test {
protected:
    struct Row {
        String holder;
        String held;
        bool holds;
    };

    FolderItemHolds()
    {
        fs::create_directories(sync);
        fs::create_directory(data + "/hom");
        fs::create_directory(data + "/other");
        fs::create_directory(homes);
        fs::create_directory_symlink(data, folder / "link to data");
        fs::create_directory(folder / "links");
        fs::create_directory_symlink(sync, folder / "links/to the sync folder");
    }

    void ExpectEach(const std::vector<Row>& rows) const
    {
        for (const Row& row : rows) {
            const Ref<FolderItem> holder = FolderItem::New(row.holder, FolderItem::PathModePOSIX);
            const Ref<FolderItem> held = FolderItem::New(row.held, FolderItem::PathModePOSIX);
            EXPECT_EQ(holder->Holds(*held), row.holds) << row.holder << " holding " << row.held;
        }
    }

    TemporaryFolder folder;
    const String data = folder / "my data";
    const String sync = data + "/home/u/Dropbox";
    const String homes = folder / "the homes";
};

TEST_F(FolderItemHolds, AFolderHoldsWhatLiesInsideItOnItsDiskAtEveryPlaceABindMountShowsEither)
{
    BindMount bound(data + "/home", homes);
    ExpectEach({
        {sync, sync, true},
        {data, sync, true},
        {data, homes + "/u/Dropbox", true},
        {data, homes, true},
        {folder / "link to data", homes + "/u/Dropbox", true},
        // A link lies where it is named, as well as leading where it leads.
        {folder / "links", folder / "links/to the sync folder", true},
        {folder / "links", sync, false},
        {homes, data + "/home/u/Dropbox", true},
        {homes + "/u", sync, true},
        {data + "/home/u", homes + "/u/Dropbox/../Dropbox", true},
        {data + "/hom", homes + "/u", false},
        {data + "/hom", data + "/home/u", false},
        {data + "/other", homes + "/u/Dropbox", false},
        {homes + "/u/Dropbox", data + "/home/u", false},
        {sync, homes + "/u/Dropbox/..", false},
        {folder / "missing", homes + "/u", false},
        // The root of another file system, whose path there leads everywhere.
        {"/proc", sync, false},
    });
}

TEST_F(FolderItemHolds, WithoutAMountTableAFolderHoldsWhatItsPathsAndIdentityShowAndNothingElse)
{
    TemporaryFolder hiding;
    fs::create_directory(hiding / "nothing");
    std::ofstream(hiding / "garbage") << "\n1\n1 2\n1 2 0:1 \\ \\04\n3 1 0:1 /\\0 /\\777 x\n";
    struct Table {
        const char* what;
        String hiding;
        String table; // what takes the mount table's place
    };
    BindMount bound(data + "/home", homes);
    const Table tables[] = {
        {"no /proc", hiding / "nothing", "/proc"},
        {"a table of garbage", hiding / "garbage", "/proc/thread-self/mountinfo"},
    };
    for (const Table& table : tables) {
        SCOPED_TRACE(table.what);
        BindMount hidden(table.hiding, table.table);
        ExpectEach({
            {data, sync, true},
            {data + "/home/u", homes + "/u/Dropbox", true},
            {homes, data + "/home/u", true},
            {data + "/other", homes + "/u/Dropbox", false},
            {data + "/hom", data + "/home/u", false},
        });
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
