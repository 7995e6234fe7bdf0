// The player's folder laid over a game folder that is the system's: reads
// find the player's file first, writes land only in the player's folder,
// and files changed in place begin as the game's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/FileSearch.h"
#include "platform/os/Path.h"
#include "platform/os/Settings.h"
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

}  // namespace
}  // namespace plat
