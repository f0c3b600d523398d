#include "linking/Discovery.h"

#include "tests/support/FakeShell.h"
#include "tests/support/Files.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/ProcessLimit.h"
#include "tests/support/TestWindow.h"

#include <gtest/gtest.h>

namespace Quorvane {
namespace {

using namespace Testing;
using namespace std::string_literals;

TEST(Discovery, AnExistingDropboxFolderBecomesTheSyncFolderWithoutAMessage)
{
    TemporaryHome home;
    home.MakeDropbox();
    MessageBoxes boxes;
    auto window = BareWindow();
    window->ReadDropBoxDefaultFolder();
    ASSERT_TRUE(window->DropBoxFolder);
    EXPECT_EQ(window->DropBoxFolder->POSIXPath(), home.Dropbox());
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST(Discovery, AMissingDropboxFolderStillGivesAReferenceToItsPath)
{
    TemporaryHome home;
    MessageBoxes boxes;
    auto window = BareWindow();
    window->ReadDropBoxDefaultFolder();
    ASSERT_TRUE(window->DropBoxFolder);
    EXPECT_EQ(window->DropBoxFolder->POSIXPath(), home.Dropbox());
    EXPECT_FALSE(window->DropBoxFolder->Exists());
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST(Discovery, BlanksInsideTheHomePathStayAndTheBlankAfterTheColonGoes)
{
    TemporaryHome home("my  home ");
    home.MakeDropbox();
    auto window = BareWindow();
    window->ReadDropBoxDefaultFolder();
    ASSERT_TRUE(window->DropBoxFolder);
    EXPECT_EQ(window->DropBoxFolder->POSIXPath(), home.Dropbox());
}

TEST(Discovery, AHomePathHoldingAColonClearsTheSyncFolderWithoutAMessage)
{
    TemporaryHome home("odd:home");
    home.MakeDropbox();
    MessageBoxes boxes;
    auto window = BareWindow();
    window->DropBoxFolder = FolderItem::New("/earlier/Dropbox", FolderItem::PathModePOSIX);
    window->ReadDropBoxDefaultFolder();
    EXPECT_TRUE(window->DropBoxFolder.IsNil());
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST(Discovery, RepliesThatNameNoUsableFolderClearTheSyncFolderWithoutAMessage)
{
    struct Row {
        const char* what;
        String reply;
    };
    const Row rows[] = {
        {"a warning line with a colon before the reply",
         "bash: warning: setlocale: LC_ALL: cannot change locale (xx)\nbash: /home/u/Dropbox/: Is "
         "a directory\n"},
        {"no colon", "no colon at all\n"},
        {"one colon", "one: colon\n"},
        {"a shell that numbers its lines", "sh: 1: /home/u/Dropbox/: Permission denied\n"},
        {"blanks alone for the path", "bash:   : Is a directory\n"},
        {"no path", "bash: : Is a directory\n"},
        {"a relative path", "bash: Dropbox/: Is a directory\n"},
        {"a path with its tilde", "bash: ~/Dropbox/: Is a directory\n"},
        {"a path with a NUL byte", "bash: /a\0b/: Is a directory\n"s},
        {"bytes that make no character", "\x80\xBF"},
    };
    for (const Row& row : rows) {
        FakeShell shell(row.reply);
        MessageBoxes boxes;
        auto window = BareWindow();
        window->DropBoxFolder = FolderItem::New("/earlier/Dropbox", FolderItem::PathModePOSIX);
        EXPECT_NO_THROW(window->ReadDropBoxDefaultFolder()) << row.what;
        EXPECT_TRUE(window->DropBoxFolder.IsNil()) << row.what;
        EXPECT_TRUE(boxes.Texts().empty()) << row.what;
    }
}

TEST(Discovery, AThreePieceReplyNamesItsTrimmedMiddlePieceWhetherOrNotItExists)
{
    FakeShell shell("bash: /nowhere/Dropbox/: No such file or directory\n");
    auto window = BareWindow();
    window->ReadDropBoxDefaultFolder();
    ASSERT_TRUE(window->DropBoxFolder);
    EXPECT_EQ(window->DropBoxFolder->POSIXPath(), "/nowhere/Dropbox");
    EXPECT_EQ(shell.Commands(), (std::vector<String>{"~/Dropbox/"}));
}

TEST(Discovery, ANewShellIsSetToModeZeroBeforeItRunsTheCommandAndEndsWithTheDiscovery)
{
    FakeShell shell("bash: /home/u/Dropbox/: Is a directory\n");
    auto window = BareWindow();
    window->ReadDropBoxDefaultFolder();
    EXPECT_EQ(shell.Calls(), (std::vector<String>{"shell 1: new", "shell 1: Mode 0",
                                                  "shell 1: Execute ~/Dropbox/", "shell 1: end"}));
}

TEST(Discovery, AnEmptyReplyShowsItsMessageAndKeepsTheEarlierFolder)
{
    FakeShell shell("");
    MessageBoxes boxes;
    auto window = BareWindow();
    window->ReadDropBoxDefaultFolder();
    EXPECT_TRUE(window->DropBoxFolder.IsNil());
    Ref<FolderItem> earlier = FolderItem::New("/earlier/Dropbox", FolderItem::PathModePOSIX);
    window->DropBoxFolder = earlier;
    window->ReadDropBoxDefaultFolder();
    EXPECT_TRUE(window->DropBoxFolder == earlier);
    EXPECT_EQ(boxes.Texts(), (std::vector<String>{Shown::EmptyDiscovery, Shown::EmptyDiscovery}));
}

TEST(Discovery, AShellThatCannotStartIsToldWithItsReasonAndKeepsTheEarlierFolder)
{
    TemporaryHome home;
    home.MakeDropbox();
    MessageBoxes boxes;
    auto window = BareWindow();
    const Ref<FolderItem> before[] = {
        nullptr, FolderItem::New("/earlier/Dropbox", FolderItem::PathModePOSIX)};
    for (const Ref<FolderItem>& earlier : before) {
        window->DropBoxFolder = earlier;
        {
            ProcessLimitReached limit;
            window->ReadDropBoxDefaultFolder();
        }
        EXPECT_TRUE(window->DropBoxFolder == earlier);
    }
    EXPECT_EQ(boxes.Texts(), (std::vector<String>{ProcessLimitReached::Message(),
                                                  ProcessLimitReached::Message()}));
    // Once processes can start again, the folder is found.
    window->ReadDropBoxDefaultFolder();
    ASSERT_TRUE(window->DropBoxFolder);
    EXPECT_EQ(window->DropBoxFolder->POSIXPath(), home.Dropbox());
}

} // namespace
} // namespace Quorvane
