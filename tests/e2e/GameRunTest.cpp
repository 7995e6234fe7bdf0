// halvenor run as the player starts it, in the demo park folder: headless for
// a fixed number of frames, with bad command lines, through the options and
// a kill while it writes the settings, and in a window, through the options
// and with the size of the park's settings file (1024 by 768) and the game's
// title.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/CIniFile.h"
#include "park/GuiIds.h"
#include "platform/gfx/Image.h"
#include "screens/REraduzizOptionsScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUsageError = 2;

using e2e::ProgramRun;
using e2e::Quoted;
using e2e::RunInPark;

std::string Game(const std::string& environment, const std::string& arguments) {
  return e2e::ProgramCommand(environment, HALVENOR_PATH, arguments);
}

bool PictureSize(const fs::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  plat::Image image;
  std::string error;
  if (!plat::DecodeImage(bytes.data(), bytes.size(), image, error)) return false;
  width = image.width;
  height = image.height;
  return true;
}

// A script's step for each element: "click ID", or another step's word.
std::string Steps(const char* word, std::initializer_list<int32_t> elements) {
  std::string steps;
  for (int32_t element : elements) steps += std::string(word) + " " + std::to_string(element) + "\n";
  return steps;
}

// How the game shows itself: headless, or in a window that the software GL
// driver draws.
struct Backend {
  const char* environment;
  const char* option;
};
constexpr Backend kHeadless{"HALVENOR_HEADLESS=1", "--headless"};
constexpr Backend kWindow{"-u HALVENOR_HEADLESS LIBGL_ALWAYS_SOFTWARE=1", ""};

// The command that plays the game in the park folder with the options and
// the script's steps, for at most the frames.
std::string ScriptCommand(const fs::path& folder, const std::string& options, const std::string& steps, int frames,
                          const Backend& backend = kHeadless) {
  const fs::path script = folder / "script.txt";
  std::ofstream(script) << steps;
  return Game(backend.environment, std::string(backend.option) + " " + options + " --frames " + std::to_string(frames) +
                                       " --input-script " + Quoted(script.string()));
}

ProgramRun PlayScript(const fs::path& folder, const std::string& options, const std::string& steps, int frames,
                      const Backend& backend = kHeadless) {
  return e2e::RunIn(folder.string(), ScriptCommand(folder, options, steps, frames, backend));
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path SettingsFile(const e2e::ParkCopy& park) { return fs::path(park.Folder()) / "guifiles" / "Options.ini"; }

// The names in the folder that a write of the settings file gives its
// temporary: the file's name, ".tmp-" and six letters or digits.
std::vector<std::string> SettingsTemporaries(const fs::path& folder) {
  const std::string base = "Options.ini.tmp-";
  constexpr std::size_t kRandomPart = 6;
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != base.size() + kRandomPart || name.compare(0, base.size(), base) != 0) continue;
    const std::string part = name.substr(base.size());
    if (std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isalnum(c) != 0; })) {
      found.push_back(name);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

}  // namespace

TEST(HeadlessGame, RunsThreeHundredFramesAndEndsWithExitCodeZero) {
  const ProgramRun run = RunInPark(Game("HALVENOR_HEADLESS=1", "--headless --frames 300"));
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// A free game whose park file is missing or is no park: the player is told
// the park could not be started, with the file's path, and stays at the new
// game menu, from which the way back and the quit still lead (a park that
// opened would have closed the menu, and the run would end at its guard).
TEST(HeadlessGame, AFreeGameWhoseParkDoesNotReadSaysSoAndLeavesThePlayerAtTheMenu) {
  constexpr int kGuardFrames = 200000;
  struct Case {
    const char* what;
    bool missing;
    const char* said;
  };
  const Case cases[] = {{"missing", true, "is missing"}, {"not a park", false, "holds more than a saved game"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e2e::ParkCopy park;
    ASSERT_EQ(park.Error(), "");
    const fs::path scene = fs::path(park.Folder()) / "Scenes" / "AdvancedMode.pys";
    if (c.missing) {
      fs::remove(scene);
    } else {
      std::ofstream(scene, std::ios::app) << "not a park";
    }
    // New game, free play; then back to the main menu and quit.
    const ProgramRun run = PlayScript(park.Folder(), "--skip-intro",
                                      Steps("click", {gui_ids::kNewGameButton, gui_ids::kFreePlayButton,
                                                      gui_ids::kNewGameBackButton, gui_ids::kQuitButton}),
                                      kGuardFrames);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("The park \"AdvancedMode\" could not be started"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(scene.string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
  }
}

// Without --skip-intro the headless game plays the intro videos, a frame of
// them each game frame, and then the loading screen, as the window does; a
// player's script then opens the new game menu, goes back and quits, all
// within a bound of frames that the intro's frames fit in many times over.
TEST(HeadlessGame, PlaysTheIntroAndThenTakesThePlayersClicksAtTheMenu) {
  constexpr int kGuardFrames = 200000;
  e2e::ParkCopy park;
  ASSERT_EQ(park.Error(), "");
  const ProgramRun run = PlayScript(
      park.Folder(), "", Steps("click", {gui_ids::kNewGameButton, gui_ids::kNewGameBackButton, gui_ids::kQuitButton}),
      kGuardFrames);
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The tutorial's park-event lesson as a player plays it with the Staff
// window: its pages read and closed, the event's pop-up waited for, Manage
// pressed over it (the Staff window hides it), the Staff window closed with
// its Back. The pop-up comes back, its own Close closes it, and neither it
// nor the event view stays on the screen; the player quits from the menu.
TEST(HeadlessGame, AnEventsPopUpHiddenByTheStaffWindowComesBackAndItsCloseLeavesNothing) {
  // Far more frames than the lesson's event takes to come.
  constexpr int kGuardFrames = 100000;
  constexpr int32_t kEventLesson = 4;
  constexpr int32_t kContinue = 10448, kNextPage = 10428, kLessonClose = 10431;
  constexpr int32_t kSummaryBack = 10164;
  constexpr int32_t kPopup = 10319, kPopupClose = 10326;
  e2e::ParkCopy park;
  ASSERT_EQ(park.Error(), "");
  CIniFile settings;
  settings.SetPath((fs::path(park.Folder()) / "guifiles" / "Options.ini").string().c_str());
  settings.WriteString(CIniFile::kActualLearnLevel.section, CIniFile::kActualLearnLevel.key,
                       EngineString(std::to_string(kEventLesson).c_str()));
  const std::string steps =
      Steps("click",
            {gui_ids::kNewGameButton, gui_ids::kTutorialGameButton, kContinue, kNextPage, kNextPage, kLessonClose}) +
      Steps("wait", {kPopup}) + Steps("click", {gui_ids::kManagementButton}) + Steps("wait", {gui_ids::kStaff}) +
      Steps("click", {kSummaryBack, kPopupClose}) + Steps("gone", {kPopup, gui_ids::kJobDialogPage}) +
      Steps("click", {gui_ids::kMenuButton, gui_ids::kPauseButton, gui_ids::kQuitFromPauseButton});
  const ProgramRun run = PlayScript(park.Folder(), "--skip-intro", steps, kGuardFrames);
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// A script's click on an element that never shows gives the run up once
// the step has waited its limit of play, long before the frames would run
// out: the run ends with exit code 3 and names the line, the step and what
// it waited for; the steps after it are never played.
TEST(HeadlessGame, AClickOnAnElementThatNeverShowsEndsTheRunWithinItsLimitAndNamesIt) {
  constexpr int kGuardFrames = 200000;
  constexpr int kScriptUnfinished = 3;
  constexpr int32_t kNeverShown = 99999;
  e2e::ParkCopy park;
  ASSERT_EQ(park.Error(), "");
  const ProgramRun run =
      PlayScript(park.Folder(), "--skip-intro",
                 Steps("click", {gui_ids::kNewGameButton}) + "click " + std::to_string(kNeverShown) + " within 2\n" +
                     Steps("click", {gui_ids::kNewGameBackButton, gui_ids::kQuitButton}),
                 kGuardFrames);
  EXPECT_EQ(run.exitCode, kScriptUnfinished) << run.output;
  EXPECT_NE(run.output.find("halvenor: the input script did not finish: line 2: click " + std::to_string(kNeverShown) +
                            ": element not shown within 2 s of play\n"),
            std::string::npos)
      << run.output;
}

namespace {

// Options, then Done with nothing changed, played with the steps: the
// settings file keeps every byte, the render features that its video level
// would switch off included (a player's file has the water's mirrors and
// the birds on at the middle level).
void ExpectOptionsLeaveTheSettingsAsTheyWere(const std::string& steps, const Backend& backend) {
  constexpr int kGuardFrames = 200000;
  e2e::ParkCopy park;
  ASSERT_EQ(park.Error(), "");
  CIniFile settings;
  settings.SetPath(SettingsFile(park).string().c_str());
  ASSERT_EQ(settings.ReadInt(CIniFile::kVideoLevel), 1);
  for (const IniKey& key : {CIniFile::kEnableReflection, CIniFile::kEnableRefraction, CIniFile::kEnableAnimals}) {
    ASSERT_TRUE(settings.WriteString(key.section, key.key, "1"));
  }
  const std::string before = FileBytes(SettingsFile(park));
  const ProgramRun run = PlayScript(park.Folder(), "--skip-intro", steps, kGuardFrames, backend);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(FileBytes(SettingsFile(park)), before);
}

std::string OptionsFromTheMainMenu() {
  return Steps("click", {gui_ids::kOptionsButton, gui_ids::kOptionsDoneButton, gui_ids::kQuitButton});
}

}  // namespace

// From the main menu, the game menu and the pause menu.
TEST(HeadlessGame, OptionsLeftWithNothingChangedLeaveTheSettingsFileAsItWas) {
  using namespace e2e::demo_gui;
  const std::string intoAGame = Steps("click", {kNewGameButton, kFreePlayButton, kNoticeCloseButton});
  struct Case {
    const char* from;
    std::string steps;
  };
  const Case cases[] = {
      {"the main menu", OptionsFromTheMainMenu()},
      {"the game menu", intoAGame + Steps("click", {kMenuButton, kMenuOptionsButton, kOptionsDoneButton, kMenuButton,
                                                    kPauseButton, kQuitFromPauseButton})},
      {"the pause menu", intoAGame + Steps("click", {kMenuButton, kPauseButton, kPauseOptionsButton, kOptionsDoneButton,
                                                     kQuitFromPauseButton})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    ExpectOptionsLeaveTheSettingsAsTheyWere(c.steps, kHeadless);
  }
}

// The game killed while it writes the settings: its files may grow to half
// the settings file's size, so that the write of a changed setting (the
// music a step louder, then Done) dies by the signal of that limit in the
// middle of the temporary it writes, the settings file left whole. The next
// start removes that temporary and an older one of the same pattern, and
// leaves alone every file the game did not make: names like it, a link and
// a folder of its pattern.
TEST(HeadlessGame, TheNextStartRemovesWhatAKilledSettingsWriteLeft) {
  constexpr int kGuardFrames = 200000;
  using namespace e2e::demo_gui;
  e2e::ParkCopy park;
  ASSERT_EQ(park.Error(), "");
  const fs::path folder = SettingsFile(park).parent_path();
  const std::string settings = FileBytes(SettingsFile(park));
  const std::string older = "Options.ini.tmp-Zz9Yy8";
  const std::vector<std::string> notTheGames = {
      "Options.ini.bak",    "Options.ini.backup", "Options.ini.a1b2c3", "Options.ini.a1b2c", "Options.ini.a1b2c3d",
      "Options.ini.a1-b2c", "Options.ini~",       "options.ini.a1b2c3", "Other.ini.a1b2c3",  "Options.ini.a1b2c3.old"};
  for (const std::string& name : notTheGames) std::ofstream(folder / name) << name;
  std::ofstream(folder / older) << settings.substr(0, settings.size() / 2);
  fs::create_directory(folder / "Options.ini.tmp-Dir000");
  fs::create_symlink(folder / "Options.ini.bak", folder / "Options.ini.tmp-L1nk00");
  ASSERT_EQ(SettingsTemporaries(folder),
            (std::vector<std::string>{"Options.ini.tmp-Dir000", "Options.ini.tmp-L1nk00", older}));

  const std::size_t cutAt = settings.size() / 2;
  // The quit is for a run that the kill missed.
  const std::string louder =
      Steps("click", {kOptionsButton, REraduzizOptionsScreen::kMusicRight, kOptionsDoneButton, kQuitButton});
  const ProgramRun killed =
      e2e::RunIn(park.Folder(), "prlimit --fsize=" + std::to_string(cutAt) + " --core=0 -- " +
                                    ScriptCommand(park.Folder(), "--skip-intro", louder, kGuardFrames));
  ASSERT_NE(killed.exitCode, 0) << killed.output;
  EXPECT_EQ(FileBytes(SettingsFile(park)), settings) << "the settings file is not whole";
  std::vector<std::string> made;
  for (const std::string& name : SettingsTemporaries(folder)) {
    if (fs::is_regular_file(fs::symlink_status(folder / name)) && name != older) made.push_back(name);
  }
  ASSERT_EQ(made.size(), 1u) << "the kill did not land in the write of the settings";
  EXPECT_EQ(fs::file_size(folder / made.front()), cutAt);

  const ProgramRun next = PlayScript(park.Folder(), "--skip-intro", Steps("click", {kQuitButton}), kGuardFrames);
  EXPECT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(SettingsTemporaries(folder),
            (std::vector<std::string>{"Options.ini.tmp-Dir000", "Options.ini.tmp-L1nk00"}));
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder / "Options.ini.tmp-Dir000")));
  EXPECT_TRUE(fs::is_symlink(folder / "Options.ini.tmp-L1nk00"));
  for (const std::string& name : notTheGames) EXPECT_EQ(FileBytes(folder / name), name);
  EXPECT_EQ(FileBytes(SettingsFile(park)), settings);
}

TEST(HeadlessGame, ABadCommandLineIsExplainedAndEndsWithExitCodeTwo) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  const Case cases[] = {
      {"--frame 10", "unknown option --frame"},
      {"--frames ten", "--frames needs a positive number"},
      {"--frames", "--frames needs a value"},
      {"--screenshot-at 5,x", "--screenshot-at needs positive frame numbers"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunInPark(Game("HALVENOR_HEADLESS=1", c.arguments));
    EXPECT_EQ(run.exitCode, kUsageError) << c.arguments;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("usage: halvenor"), std::string::npos) << run.output;
  }
  const ProgramRun help = RunInPark(Game("HALVENOR_HEADLESS=1", "--help"));
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--screenshot-at"), std::string::npos) << help.output;
}

// The same from the main menu in a window.
TEST(WindowedGame, OptionsLeftWithNothingChangedLeaveTheSettingsFileAsItWas) {
  if (!HasDisplay()) GTEST_SKIP() << "no display for the windowed game";
  ExpectOptionsLeaveTheSettingsAsTheyWere(OptionsFromTheMainMenu(), kWindow);
}

TEST(WindowedGame, OpensAWindowOfTheSettingsSizeWithTheGamesTitle) {
  if (!HasDisplay()) GTEST_SKIP() << "no display for the windowed game";
  const fs::path shots = fs::temp_directory_path() / ("halvenor-shots-" + std::to_string(::getpid()));
  fs::remove_all(shots);
  // While it runs, the window is looked up by its title.
  const std::string game = Game("-u HALVENOR_HEADLESS LIBGL_ALWAYS_SOFTWARE=1",
                                "--frames 400 --screenshot-at 60 --screenshot-dir " + Quoted(shots.string()));
  // The window opens at its first size and takes the settings' size right
  // after: the size shown is the last one seen, once it is the settings' one
  // or the game has ended.
  const ProgramRun run = RunInPark("{ " + game +
                                   " & pid=$!; size=; while kill -0 $pid 2>/dev/null; do"
                                   " size=$(xwininfo -name 'Halvenor porvik' 2>/dev/null | grep -E 'Width|Height');"
                                   " echo \"$size\" | grep -q 'Width: 1024' && break;"
                                   " sleep 0.05; done; echo \"$size\"; wait $pid; }");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  if (system("command -v xwininfo >/dev/null 2>&1") == 0) {
    EXPECT_NE(run.output.find("Width: 1024"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Height: 768"), std::string::npos) << run.output;
  }
  int width = 0, height = 0;
  ASSERT_TRUE(PictureSize(shots / "frame_0060.png", width, height)) << run.output;
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 768);
  fs::remove_all(shots);
}
