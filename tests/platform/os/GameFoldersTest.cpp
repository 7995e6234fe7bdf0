/*
 * Exercises how the game picks folders: the player data folder from XDG_DATA_HOME or HOME, whether
 * a folder may be written by its mode bits, and the search for a data folder holding a marker file
 * whatever the case of its spelling. The search looks only at a named folder when one is given,
 * and otherwise at the current folder and then the installed folders in order, saying whether the
 * folder found is an installed one. Environment variables are set per scope by ScopedVariable and
 * the tests change the working directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/GameFolders.h"
#include "tests/platform/os/TempTree.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// A game path; the trees spell it GuiFiles/options.ini and guifiles/Options.ini, so only a search
// ignoring case finds it.
constexpr const char* kMarker = "\\guifiles\\Options.ini";

// Sets an environment variable (nullptr: unsets it) for one scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // The old value is copied before Set, since a later setenv may overwrite the string getenv
    // returned.
    const char* old = std::getenv(name);
    if (old) old_ = old;
    Set(value);
  }
  // Restores the old value, or unsets the variable when it had none.
  ~ScopedVariable() { Set(old_ ? old_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void Set(const char* value) const {
    if (value) {
      setenv(name_, value, 1);
    } else {
      unsetenv(name_);
    }
  }
  // Not copied: the name must outlive the object.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PlayerDataFolder, FollowsXdgDataHomeAndElseTheHomesLocalShare) {
  struct Case {
    const char* dataHome;  // nullptr: unset
    const char* expected;
  };
  // An empty or relative XDG_DATA_HOME is ignored and the folder falls back to HOME's
  // .local/share.
  const Case cases[] = {
      {"/players/data", "/players/data/halvenor"},
      {nullptr, "/home/player/.local/share/halvenor"},
      {"", "/home/player/.local/share/halvenor"},
      {"relative/data", "/home/player/.local/share/halvenor"},
  };
  const ScopedVariable home("HOME", "/home/player");
  for (const Case& c : cases) {
    const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(PlayerDataFolder("halvenor"), c.expected) << (c.dataHome ? c.dataHome : "unset");
  }
}

TEST(FolderCanBeWritten, AFolderWithoutWriteBitsIsTheSystemsEvenForTheSuperuser) {
  test::TempTree tree;
  tree.MakeFolder("open");
  tree.MakeFolder("closed");
  tree.Write("file.txt");
  // "closed" keeps no write bits for anyone, and must be refused even when the test runs as the
  // superuser, whom the modes would not stop.
  fs::permissions(tree.Host("closed"),
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  EXPECT_TRUE(FolderCanBeWritten(tree.Host("open")));
  EXPECT_FALSE(FolderCanBeWritten(tree.Host("closed")));
  EXPECT_FALSE(FolderCanBeWritten(tree.Host("missing")));
  EXPECT_FALSE(FolderCanBeWritten(tree.Host("file.txt")));
  // Gives the owner's bits back before the tree is removed.
  fs::permissions(tree.Host("closed"), fs::perms::owner_all);
}

class FindDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.Write("here/GuiFiles/options.ini");
    tree.Write("installed/guifiles/Options.ini");
    tree.MakeFolder("empty");
  }
  // The folder found, relative to the tree, marked when it was found among
  // the installed ones; "none" when none was.
  std::string Found(const DataSearch& search) const {
    const std::optional<DataFolder> found = FindDataFolder(search);
    if (!found) return "none";
    // Paths are compared relative to the tree's root.
    return fs::relative(found->path, tree.Root()).string() + (found->installed ? " (installed)" : "");
  }
  test::TempTree tree;
};

TEST_F(FindDataFolderTest, TheChosenFolderIsTheOnlyOneLookedAt) {
  // A named folder is the only place looked at: an empty or missing one gives none rather than the
  // current or an installed folder.
  fs::current_path(tree.Host("here"));
  const std::vector<std::string> installed = {tree.Host("installed")};
  EXPECT_EQ(Found({tree.Host("here"), kMarker, installed}), "here");
  EXPECT_EQ(Found({tree.Host("installed"), kMarker, installed}), "installed (installed)")
      << "named, and the system's all the same";
  EXPECT_EQ(Found({tree.Host("installed") + "/../installed", kMarker, installed}), "installed (installed)");
  // A trailing slash and a detour through .. are dropped from the path returned.
  EXPECT_EQ(FindDataFolder({tree.Host("installed") + "/../installed/", kMarker, {}})->path, tree.Host("installed"))
      << "named as an absolute folder without detours";
  EXPECT_EQ(Found({tree.Host("empty"), kMarker, installed}), "none");
  EXPECT_EQ(Found({tree.Host("missing"), kMarker, installed}), "none");
}

TEST_F(FindDataFolderTest, TheCurrentFolderComesBeforeTheInstalledOnes) {
  // The installed folder as seen from the program's folder, for the relative installed entry
  // below.
  const std::string relativeToProgram = fs::relative(tree.Host("installed"), ProgramFolder()).string();
  fs::current_path(tree.Host("here"));
  // With no named folder the current folder wins; from an empty one the installed list is tried in
  // order, a missing entry skipped.
  EXPECT_EQ(Found({"", kMarker, {tree.Host("installed")}}), "here");
  fs::current_path(tree.Host("empty"));
  EXPECT_EQ(Found({"", kMarker, {tree.Host("missing"), tree.Host("installed")}}), "installed (installed)");
  EXPECT_EQ(Found({"", kMarker, {relativeToProgram}}), "installed (installed)")
      << "a relative installed folder is taken from the program's folder";
  EXPECT_EQ(Found({"", kMarker, {tree.Host("missing")}}), "none");
}

// Started in the installed folder (as the superuser might, who may write
// it), the game still takes it for the system's.
TEST_F(FindDataFolderTest, StartedInAnInstalledFolderItIsTheSystemsAllTheSame) {
  fs::current_path(tree.Host("installed"));
  EXPECT_EQ(Found({"", kMarker, {tree.Host("installed")}}), "installed (installed)");
  // The current folder is marked installed only when it is in the installed list.
  EXPECT_EQ(Found({"", kMarker, {tree.Host("here")}}), "installed");
}

}  // namespace
}  // namespace plat
