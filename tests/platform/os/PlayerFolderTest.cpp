// The player's folder laid over a game folder that is the system's: reads
// find the player's file first, writes land only in the player's folder,
// and files changed in place begin as the game's.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/FileSearch.h"
#include "platform/os/Path.h"
#include "platform/os/Settings.h"
#include "tests/platform/os/FullDisk.h"
#include "tests/platform/os/ModesHoldForThisThread.h"
#include "tests/platform/os/TempTree.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameSettings = "[Screen]\nResolution=2\nShadow=1\n";

class PlayerFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.Write("game/guifiles/Options.ini", kGameSettings);
    tree.Write("game/Scenes/tutorial/Tutorial1.pys", "lesson");
    tree.Write("game/Scenes/Saved/Shipped.pys", "shipped");
    tree.MakeFolder("player");
    SetPlayerFolder(tree.Host("game"), tree.Host("player"));
  }
  void TearDown() override { SetPlayerFolder("", ""); }

  // A game path inside the game's folder, as the game names it.
  std::string Game(const std::string& path) const { return tree.Host("game") + path; }
  bool Write(const std::string& gamePath, const char* mode, const std::string& bytes) const {
    std::FILE* file = OpenFile(gamePath, mode);
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
  }
  // Every file under the game's folder with its bytes.
  std::string GameFolderContent() const {
    std::string out;
    for (const auto& entry : fs::recursive_directory_iterator(tree.Host("game"))) {
      if (entry.is_regular_file()) {
        const std::string relative = fs::relative(entry.path(), tree.Host("game")).string();
        out += relative + "=" + tree.Read("game/" + relative) + "\n";
      }
    }
    return out;
  }

  test::TempTree tree;
};

TEST_F(PlayerFolderTest, ReadsThePlayersFileFirstAndTheGamesOtherwise) {
  const std::string lesson = Game("\\Scenes\\Tutorial\\TUTORIAL1.pys ");
  EXPECT_EQ(ResolvePath(lesson), tree.Host("game/Scenes/tutorial/Tutorial1.pys"));
  // The game's file was looked up (and remembered) before the player's
  // progress was written: the player's wins from then on.
  tree.Write("player/scenes/tutorial/tutorial1.pys", "progress");
  EXPECT_EQ(ResolvePath(lesson), tree.Host("player/scenes/tutorial/tutorial1.pys"));
  std::string content;
  EXPECT_TRUE(ReadWholeFile(lesson, content));
  EXPECT_EQ(content, "progress");
  fs::remove(tree.Host("player/scenes/tutorial/tutorial1.pys"));
  EXPECT_EQ(ResolvePath(lesson), tree.Host("game/Scenes/tutorial/Tutorial1.pys"));
}

TEST_F(PlayerFolderTest, WritesLandInThePlayersFolderAndNeverInTheGames) {
  const std::string before = GameFolderContent();
  EXPECT_TRUE(Write(Game("\\Scenes\\Saved\\tutorial\\Park 1.pys"), "wb", "saved"));
  EXPECT_EQ(tree.Read("player/Scenes/Saved/tutorial/Park 1.pys"), "saved") << "its folders are made";
  EXPECT_TRUE(Write(Game("\\Scenes\\Saved\\Shipped.pys"), "wb", "mine"));
  EXPECT_EQ(tree.Read("player/Scenes/Saved/Shipped.pys"), "mine");
  EXPECT_TRUE(Write(CurrentDirectory() + "\\game\\log.txt", "a+", ""));
  EXPECT_TRUE(fs::exists(tree.Host("player/log.txt")));
  EXPECT_EQ(GameFolderContent(), before);
  EXPECT_EQ(ResolvePathForWriting(Game("\\GUIFILES\\options.ini")), tree.Host("player/guifiles/Options.ini"))
      << "spelt as the game's file";

  // A folder that only begins like the game's is not inside it, and paths
  // outside it are written where they are.
  for (const char* outside : {"game2/notes.txt", "elsewhere/shot.png"}) {
    tree.MakeFolder(fs::path(outside).parent_path().string());
    EXPECT_TRUE(Write(tree.Host(outside), "wb", "x")) << outside;
    EXPECT_EQ(tree.Read(outside), "x") << outside;
  }
}

TEST_F(PlayerFolderTest, FilesChangedInPlaceBeginAsTheGamesCopy) {
  // The game's files may be installed read-only.
  fs::permissions(tree.Host("game/guifiles/Options.ini"), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(WriteProfileString("Screen", "Shadow", "0", Game("\\GUIFILES\\options.ini")));
  const std::string player = tree.Read("player/guifiles/Options.ini");
  EXPECT_EQ(player, "[Screen]\nResolution=2\nShadow=0\n");
  EXPECT_EQ(tree.Read("game/guifiles/Options.ini"), kGameSettings);
  EXPECT_EQ(GetProfileInt("Screen", "Shadow", -1, Game("\\guifiles\\Options.ini")), 0);
  EXPECT_TRUE(WriteProfileString("Screen", "Resolution", "1", Game("\\guifiles\\Options.ini")))
      << "the player's copy is the player's to change";

  // Appending keeps the game's text; writing anew does not.
  tree.Write("game/log.txt", "old;");
  EXPECT_TRUE(Write(Game("\\log.txt"), "a", "new;"));
  EXPECT_EQ(tree.Read("player/log.txt"), "old;new;");
  tree.Write("game/notes.txt", "old;");
  EXPECT_TRUE(Write(Game("\\notes.txt"), "w", "new;"));
  EXPECT_EQ(tree.Read("player/notes.txt"), "new;");
  EXPECT_EQ(tree.Read("game/log.txt"), "old;");
}

TEST_F(PlayerFolderTest, AFolderListsThePlayersEntriesAndTheGamesOnce) {
  EXPECT_EQ(ResolveEveryPath(Game("\\scenes\\saved")), std::vector<std::string>{tree.Host("game/Scenes/Saved")});
  tree.Write("player/Scenes/Saved/Mine.pys");
  tree.Write("player/Scenes/Saved/Shipped.pys");
  EXPECT_EQ(ResolveEveryPath(Game("\\scenes\\saved")),
            (std::vector<std::string>{tree.Host("player/Scenes/Saved"), tree.Host("game/Scenes/Saved")}));
  std::string names;
  for (const FoundFile& found : FindFiles(Game("\\Scenes\\Saved\\*.pys"))) names += found.name + " ";
  EXPECT_EQ(names, "Mine.pys Shipped.pys ");
  EXPECT_TRUE(ResolveEveryPath(Game("\\Scenes\\Missing")).empty());
}

TEST_F(PlayerFolderTest, WithoutAPlayersFolderTheGamesFolderIsWrittenAsBefore) {
  SetPlayerFolder("", "");
  EXPECT_TRUE(Write(Game("\\Scenes\\Saved\\Park.pys"), "wb", "saved"));
  EXPECT_EQ(tree.Read("game/Scenes/Saved/Park.pys"), "saved");
  EXPECT_TRUE(CopyToPlayerFolder(Game("\\guifiles\\Options.ini")));
  EXPECT_TRUE(fs::is_empty(tree.Host("player")));
}

// The player's copy of the settings, cut off by the file-size limit at
// every byte of its writing: no copy at all and no temporary beside it, and
// the game's settings are read; with room again, the whole copy.
TEST_F(PlayerFolderTest, TheSettingsCopyIsWholeOrNoneWhereverItsWritingIsCutOff) {
  const std::string settings = Game("\\guifiles\\Options.ini");
  rlimit kept{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &kept), 0);
  const auto keptSignal = std::signal(SIGXFSZ, SIG_IGN);
  for (rlim_t limit = 0; limit < std::strlen(kGameSettings); ++limit) {
    SCOPED_TRACE(limit);
    rlimit lowered = kept;
    lowered.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    const bool copied = RenewPlayerCopy(settings);
    setrlimit(RLIMIT_FSIZE, &kept);
    EXPECT_FALSE(copied);
    EXPECT_TRUE(!fs::exists(tree.Host("player/guifiles")) || fs::is_empty(tree.Host("player/guifiles")));
    EXPECT_EQ(ReadSettingsText(settings, 1 << 20).content, kGameSettings);
  }
  std::signal(SIGXFSZ, keptSignal);
  EXPECT_TRUE(RenewPlayerCopy(settings));
  EXPECT_EQ(tree.Read("player/guifiles/Options.ini"), kGameSettings);
}

// What an earlier start stopped at any step left: an empty copy (a full
// disk under the copy that was not whole-or-none), a temporary before its
// rename, or both. The next start takes the copy as missing, copies the
// game's anew and clears the temporaries; a copy of the player's own stays.
TEST_F(PlayerFolderTest, AStartAfterAStoppedCopyCopiesTheSettingsAnewAndClearsItsTemporaries) {
  const std::string settings = Game("\\guifiles\\Options.ini");
  struct Case {
    const char* what;
    const char* copy;       // null: none
    const char* temporary;  // null: none
    const char* expected;
  };
  const Case cases[] = {
      {"an empty copy", "", nullptr, kGameSettings},
      {"a temporary, stopped before its rename", nullptr, "[Screen]\nReso", kGameSettings},
      {"an empty copy and a whole temporary", "", kGameSettings, kGameSettings},
      {"the player's own settings and a temporary", "[Screen]\nResolution=0\n", "[Scr",
       "[Screen]\nResolution=0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(tree.Host("player/guifiles"));
    tree.MakeFolder("player/guifiles");
    if (c.copy) tree.Write("player/guifiles/Options.ini", c.copy);
    if (c.temporary) tree.Write("player/guifiles/Options.ini.tmp-a1B2c3", c.temporary);
    tree.Write("player/guifiles/Options.ini.keep", "not a temporary of the copy");
    tree.Write("player/guifiles/Options.ini.backup", "the player's own copy");
    EXPECT_TRUE(RenewPlayerCopy(settings));
    EXPECT_EQ(tree.Read("player/guifiles/Options.ini"), c.expected);
    EXPECT_FALSE(fs::exists(tree.Host("player/guifiles/Options.ini.tmp-a1B2c3")));
    EXPECT_TRUE(fs::exists(tree.Host("player/guifiles/Options.ini.keep")));
    EXPECT_EQ(tree.Read("player/guifiles/Options.ini.backup"), "the player's own copy");
    EXPECT_EQ(ReadSettingsText(settings, 1 << 20).content, c.expected);
  }
}

// A copy that cannot be read though it is not empty, in ways the superuser
// meets too: a file the player may not read, a named pipe (never opened, so
// the start cannot hang on it) and a folder in its place. The start takes
// each as missing and the game's settings are read; a file or a pipe is
// replaced by the game's copy, a folder is the player's and stays (the
// start says it could not copy them).
TEST_F(PlayerFolderTest, AStartTakesACopyThatCannotBeReadAsMissing) {
  const std::string settings = Game("\\guifiles\\Options.ini");
  const std::string copy = tree.Host("player/guifiles/Options.ini");
  struct Case {
    const char* what;
    void (*make)(const test::TempTree& tree, const std::string& relative);
    bool replaced;
  };
  const Case cases[] = {
      {"a file the player may not read",
       [](const test::TempTree& tree, const std::string& relative) {
         tree.Write(relative, "[Screen]\nResolution=0\n");
         fs::permissions(tree.Host(relative), fs::perms::none);
       },
       true},
      {"a named pipe",
       [](const test::TempTree& tree, const std::string& relative) {
         ASSERT_EQ(mkfifo(tree.Host(relative).c_str(), 0644), 0);
       },
       true},
      {"a folder",
       [](const test::TempTree& tree, const std::string& relative) { tree.MakeFolder(relative + "/inside"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(tree.Host("player/guifiles"));
    tree.MakeFolder("player/guifiles");
    c.make(tree, "player/guifiles/Options.ini");
    test::ModesHoldForThisThread modes;
    EXPECT_EQ(RenewPlayerCopy(settings), c.replaced);
    EXPECT_EQ(fs::is_regular_file(copy), c.replaced);
    if (c.replaced) {
      EXPECT_EQ(tree.Read("player/guifiles/Options.ini"), kGameSettings);
    }
    EXPECT_EQ(ReadSettingsText(settings, 1 << 20).content, kGameSettings);
  }
}

// The first start on a full disk: no copy, the game's settings read; once
// there is room, the next start copies them whole.
TEST_F(PlayerFolderTest, AFullDiskAtTheFirstStartLeavesNoCopyAndTheNextStartMakesItWhole) {
  test::FullDisk disk;
  ASSERT_TRUE(disk.Ready());
  SetPlayerFolder(tree.Host("game"), disk.Folder());
  const std::string settings = Game("\\guifiles\\Options.ini");
  EXPECT_FALSE(RenewPlayerCopy(settings));
  EXPECT_FALSE(fs::exists(disk.Folder() + "/guifiles/Options.ini"));
  EXPECT_TRUE(fs::is_empty(disk.Folder() + "/guifiles"));
  EXPECT_EQ(ReadSettingsText(settings, 1 << 20).content, kGameSettings);
  disk.Free();
  EXPECT_TRUE(RenewPlayerCopy(settings));
  EXPECT_EQ(test::TempTree::ReadHost(disk.Folder() + "/guifiles/Options.ini"), kGameSettings);
}

// A settings file past the bound is not read at all, nor is an empty one:
// the next place's text is taken, or none.
TEST_F(PlayerFolderTest, SettingsTextPassesOverAnEmptyCopyAndOneLargerThanTheBound) {
  const std::string settings = Game("\\guifiles\\Options.ini");
  tree.Write("player/guifiles/Options.ini", std::string(64, ';'));
  SettingsText text = ReadSettingsText(settings, 63);
  EXPECT_TRUE(text.found);
  EXPECT_EQ(text.content, kGameSettings);
  EXPECT_EQ(text.refusedPath, tree.Host("player/guifiles/Options.ini"));
  text = ReadSettingsText(settings, 16);
  EXPECT_FALSE(text.found);
  EXPECT_EQ(text.content, "");
  tree.Write("player/guifiles/Options.ini", "");
  text = ReadSettingsText(settings, 64);
  EXPECT_EQ(text.content, kGameSettings);
  EXPECT_EQ(text.refusedPath, "");
}

}  // namespace
}  // namespace plat
