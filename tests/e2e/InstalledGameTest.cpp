// halvenor installed as a player has it: `cmake --install` into a prefix of
// its own, which is then made read-only, and started headless from another
// folder with a home of its own. One run starts a free game and saves it
// through the pause menu; a second run loads that save from the main menu,
// plays on and saves again. The saves, the settings and the log are then in
// the player's folder, and nothing under the prefix changed. The Debian
// package made from the same build holds the same files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using e2e::ProgramRun;
using e2e::Quoted;
using e2e::RunIn;
using namespace e2e::demo_gui;

constexpr int kExitFailure = 1;
// A run whose script waits for something that never shows (a save the game
// did not list) ends when the step's limit is up; one that hangs is stopped
// after this long, far more than a run takes, so that the test fails and
// cleans up instead of being killed by ctest.
constexpr int kRunGuardSeconds = 120;
constexpr const char* kPlayerFolder = "data/halvenor";  // under the home, as XDG_DATA_HOME/halvenor
constexpr const char* kInstalledData = "share/halvenor";
constexpr const char* kSavedGames = "Scenes/Saved";

// A folder of the test's own, removed with everything in it (given back its
// write bits first) when the test ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "halvenor-installed-XXXXXX").string();
    if (mkdtemp(pattern.data())) m_root = fs::canonical(pattern);
  }
  ~ScratchFolder() {
    SetWritable(m_root, true);
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  fs::path Made(const std::string& name) const {
    fs::create_directories(m_root / name);
    return m_root / name;
  }

  // Takes the write bits from every file and folder under the folder, or
  // gives the owner's back.
  static void SetWritable(const fs::path& folder, bool writable) {
    const fs::perms bits =
        writable ? fs::perms::owner_write : fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const fs::perm_options how = writable ? fs::perm_options::add : fs::perm_options::remove;
    std::error_code ignored;
    fs::permissions(folder, bits, how, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
      if (!entry.is_symlink()) fs::permissions(entry.path(), bits, how, ignored);
    }
  }

 private:
  fs::path m_root;
};

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every entry under the folder with its kind, size and time of change.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    const fs::file_time_type changed = fs::last_write_time(entry.path(), error);
    const std::string size = entry.is_regular_file() ? std::to_string(entry.file_size()) : "folder";
    entries[fs::relative(entry.path(), folder).string()] =
        size + " " + std::to_string(changed.time_since_epoch().count());
  }
  return entries;
}

// The names of the files under the folder, relative to it, sorted.
std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> SavedScenes(const fs::path& player) {
  std::vector<std::string> scenes;
  for (const std::string& file : FilesUnder(player / kSavedGames)) {
    if (fs::path(file).extension() == ".pys") scenes.push_back(file);
  }
  return scenes;
}

// The player's clicks, one step a line.
void WriteScript(const fs::path& file, std::initializer_list<int32_t> clicks) {
  std::ofstream out(file);
  for (int32_t element : clicks) out << "click " << element << "\n";
}

class InstalledGame : public ::testing::Test {
 protected:
  void SetUp() override {
    prefix = scratch.Made("prefix");
    home = scratch.Made("home");
    start = scratch.Made("start");
    scripts = scratch.Made("scripts");
    const ProgramRun install =
        RunIn(start.string(), Quoted(CMAKE_COMMAND) + " --install " + Quoted(HALVENOR_BUILD_DIR) + " --prefix " +
                                  Quoted(prefix.string()));
    ASSERT_EQ(install.exitCode, 0) << install.output;
    ScratchFolder::SetWritable(prefix, false);
  }

  // The installed program started in the start folder, headless, with the
  // scratch home as the player's.
  ProgramRun Play(const std::string& arguments) const { return PlayIn(start, arguments); }
  ProgramRun PlayIn(const fs::path& folder, const std::string& arguments) const {
    const std::string environment =
        "HALVENOR_HEADLESS=1 HOME=" + Quoted(home.string()) + " XDG_DATA_HOME=" + Quoted((home / "data").string());
    return RunIn(folder.string(), "timeout " + std::to_string(kRunGuardSeconds) + " " +
                                     e2e::ProgramCommand(environment, (prefix / "bin" / "halvenor").string(),
                                                         "--headless " + arguments));
  }

  ScratchFolder scratch;
  fs::path prefix, home, start, scripts;
};

TEST_F(InstalledGame, KeepsSavesSettingsAndLogInThePlayersFolderAndWritesNothingUnderThePrefix) {
  const std::map<std::string, std::string> installed = Snapshot(prefix);
  ASSERT_TRUE(installed.count("bin/halvenor"));
  const fs::path player = home / kPlayerFolder;

  // A free game on the demo park, saved from the pause menu; then the quit.
  WriteScript(scripts / "save.txt", {kNewGameButton, kFreePlayButton, kMenuButton, kPauseButton, kPauseLoadSaveButton,
                                     kSaveButton, kSaveLoadBackButton, kQuitFromPauseButton});
  const ProgramRun first = Play("--skip-intro --input-script " + Quoted((scripts / "save.txt").string()));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const std::vector<std::string> saved = SavedScenes(player);
  ASSERT_EQ(saved.size(), 1u) << "in " << player;
  for (const char* companion : {".pfs", ".pai"}) {
    EXPECT_TRUE(fs::exists(player / kSavedGames / fs::path(saved[0]).replace_extension(companion))) << companion;
  }

  // Started again, its data named on the command line (a folder that is
  // not the installed one counts as the system's by its missing write
  // bits): the save from the main menu's page, which the game bar follows
  // only once the park is loaded; then saved again and the quit.
  WriteScript(scripts / "load.txt", {kLoadSaveButton, kSavedGameRows[0], kLoadButton, kMenuButton, kPauseButton,
                                     kPauseLoadSaveButton, kSaveButton, kSaveLoadBackButton, kQuitFromPauseButton});
  const ProgramRun second = Play("--skip-intro --input-script " + Quoted((scripts / "load.txt").string()) + " --data " +
                                 Quoted((prefix / kInstalledData).string()));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_EQ(SavedScenes(player).size(), 2u);

  // The settings began as the game's own; the log is the player's too.
  EXPECT_EQ(FileBytes(player / "guifiles" / "Options.ini"),
            FileBytes(prefix / kInstalledData / "guifiles" / "Options.ini"));
  EXPECT_TRUE(fs::is_regular_file(player / "log.txt"));

  EXPECT_TRUE(Snapshot(prefix) == installed) << "something under the prefix changed";
  EXPECT_TRUE(FilesUnder(start).empty()) << "the folder it was started from is not the game's";
  for (const std::string& file : FilesUnder(home)) {
    EXPECT_EQ(file.rfind(kPlayerFolder, 0), 0u) << file << " outside the player's folder";
  }
}

// The superuser may write the installed folder; started in it or naming
// it, the game still keeps its log, saves and settings out of it, so that
// removing the package leaves nothing behind.
TEST_F(InstalledGame, AnInstalledFolderThatCanBeWrittenIsTheSystemsWhenStartedInOrNamed) {
  ScratchFolder::SetWritable(prefix, true);
  const fs::path data = prefix / kInstalledData;
  const std::map<std::string, std::string> installed = Snapshot(prefix);
  WriteScript(scripts / "save.txt", {kNewGameButton, kFreePlayButton, kMenuButton, kPauseButton, kPauseLoadSaveButton,
                                     kSaveButton, kSaveLoadBackButton, kQuitFromPauseButton});
  const std::string script = "--skip-intro --input-script " + Quoted((scripts / "save.txt").string());
  const ProgramRun startedThere = PlayIn(data, script);
  ASSERT_EQ(startedThere.exitCode, 0) << startedThere.output;
  const ProgramRun named = Play(script + " --data " + Quoted(data.string()));
  ASSERT_EQ(named.exitCode, 0) << named.output;
  EXPECT_TRUE(Snapshot(prefix) == installed) << "something under the prefix changed";
  EXPECT_EQ(SavedScenes(home / kPlayerFolder).size(), 2u);
  EXPECT_TRUE(fs::is_regular_file(home / kPlayerFolder / "log.txt"));
}

// A settings copy in the player's folder that cannot be read is taken as
// missing at the start: a named pipe (which the start never opens, so that
// it cannot hang there) is replaced by the game's settings; a folder in its
// place is the player's and stays, the start says so and the game plays on
// its own settings.
TEST_F(InstalledGame, ASettingsCopyThatCannotBeReadIsTakenAsMissingAtTheStart) {
  const fs::path copy = home / kPlayerFolder / "guifiles" / "Options.ini";
  fs::create_directories(copy.parent_path());
  ASSERT_EQ(mkfifo(copy.c_str(), 0644), 0);
  const ProgramRun piped = Play("--frames 1");
  ASSERT_EQ(piped.exitCode, 0) << piped.output;
  EXPECT_EQ(FileBytes(copy), FileBytes(prefix / kInstalledData / "guifiles" / "Options.ini"));

  fs::remove(copy);
  fs::create_directories(copy / "inside");
  const ProgramRun folder = Play("--frames 1");
  ASSERT_EQ(folder.exitCode, 0) << folder.output;
  EXPECT_NE(folder.output.find("halvenor: cannot copy the settings to " + copy.string() +
                               ", which is not a file; the game's own are used"),
            std::string::npos)
      << folder.output;
  EXPECT_TRUE(fs::is_directory(copy / "inside"));
}

TEST_F(InstalledGame, TellsItsVersionAndWhereItFoundNoData) {
  const ProgramRun version = Play("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, std::string("halvenor ") + HALVENOR_VERSION + "\n");

  const ProgramRun noData = Play("--frames 1 --data " + Quoted(start.string()));
  EXPECT_EQ(noData.exitCode, kExitFailure);
  EXPECT_NE(noData.output.find("no game data in " + start.string()), std::string::npos) << noData.output;
  EXPECT_FALSE(fs::exists(home / kPlayerFolder));
}

TEST(DebianPackage, HoldsTheProgramTheDataTheDesktopEntryAndTheIconAndNamesItsLibraries) {
  ScratchFolder scratch;
  const fs::path out = scratch.Made("package");
  const ProgramRun pack =
      RunIn(out.string(), Quoted(CPACK_COMMAND) + " -G DEB --config " +
                              Quoted(HALVENOR_BUILD_DIR "/CPackConfig.cmake") + " -B " + Quoted(out.string()));
  ASSERT_EQ(pack.exitCode, 0) << pack.output;
  fs::path package;
  for (const auto& entry : fs::directory_iterator(out)) {
    if (entry.path().extension() == ".deb") package = entry.path();
  }
  ASSERT_FALSE(package.empty()) << pack.output;

  const ProgramRun listing = RunIn(out.string(), "dpkg-deb --contents " + Quoted(package.string()));
  ASSERT_EQ(listing.exitCode, 0) << listing.output;
  for (const char* file :
       {"./usr/bin/halvenor", "./usr/share/halvenor/guifiles/Options.ini",
        "./usr/share/halvenor/Scenes/NormalModeLow.pys",
        "./usr/share/halvenor/objects/park/rides/textures/Attr_SwingBoat_boat_hull.png",
        "./usr/share/applications/halvenor.desktop", "./usr/share/icons/hicolor/scalable/apps/halvenor.svg"}) {
    EXPECT_NE(listing.output.find(std::string(file) + "\n"), std::string::npos) << file;
  }
  for (const char* playersFile : {"/Scenes/Saved/", "/log.txt"}) {
    EXPECT_EQ(listing.output.find(playersFile), std::string::npos) << playersFile;
  }
  const ProgramRun depends = RunIn(out.string(), "dpkg-deb --field " + Quoted(package.string()) + " Depends");
  ASSERT_EQ(depends.exitCode, 0) << depends.output;
  for (const char* library : {"libsdl2", "libopenal", "libavcodec", "libassimp", "libfreetype", "fonts-liberation"}) {
    EXPECT_NE(depends.output.find(library), std::string::npos) << depends.output;
  }
}

}  // namespace
