// The main object's side of the in-game screens over the demo park's GUI:
// the loading step creates them and names them in the object's members,
// and the command handler hands them what its own buttons leave.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
#include "engine/core/FatalDataError.h"
#include "gui/core/GuiCommand.h"
#include "gui/widgets/CGuiStaticText.h"
#include "park/GuiIds.h"
#include "platform/os/Path.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizStaffScreen.h"

namespace {

using namespace gui_ids;

namespace fs = std::filesystem;

class MainObjectScreenSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path previous = fs::current_path();
    fs::current_path(HALVENOR_PARK_DIR);
    plat::ClearPathCache();
    game = std::make_unique<VAvazadOvurUrovi>();
    game->LoadStringTable(game->baseDirectory + "\\GuiFiles\\langFile.gui.nl");
    game->CreateGui();
    game->CreateScreens();
    game->ChangeText();
    fs::current_path(previous);
    plat::ClearPathCache();
  }

  void Frame() {
    game->RunQueuedGuiCommands();
    game->RemoveDoneGuiCommands();
  }

  std::unique_ptr<VAvazadOvurUrovi> game;
};

TEST_F(MainObjectScreenSetTest, TheLoadingStepCreatesEveryScreenAndNamesItInTheMembers) {
  ASSERT_NE(game->objectWindow, nullptr);
  EXPECT_EQ(game->objectWindow, game->screens->objectWindow.get());
  EXPECT_EQ(game->buildBook, game->screens->buildBook.get());
  EXPECT_EQ(game->scenarioWindow, game->screens->scenarioWindow.get());
  EXPECT_EQ(game->tutorialScreen, game->screens->tutorialScreen.get());
  ASSERT_NE(game->objectWindow->cash, nullptr);
  // The cash of the object at the time, shown at creation.
  EXPECT_EQ(game->objectWindow->cash->GetText(), "0");
}

TEST_F(MainObjectScreenSetTest, ClicksReachTheScreensUnlessAMessageIsOpen) {
  game->playMode = 1;
  game->PostCommand(kSpeedButton, -1, kCmdClick, 0, 0);
  Frame();
  Frame();
  EXPECT_TRUE(game->speedWindow->IsShown());
  EXPECT_EQ(game->modalScreenOpen, 1);

  // The message closes every page; the speed button does not reach its
  // window while the message is open.
  game->messageWindow->Show("Hello", 0, nullptr, -1);
  EXPECT_EQ(game->messageWindowOpen, 1);
  game->PostCommand(kSpeedButton, -1, kCmdClick, 0, 0);
  Frame();
  Frame();
  EXPECT_FALSE(game->speedWindow->IsShown());
  game->PostCommand(REraduzizMessageWindow::kCloseKind0, -1, kCmdClick, 0, 0);
  Frame();
  EXPECT_EQ(game->messageWindowOpen, 0);
  EXPECT_EQ(game->modalScreenOpen, 0);
}

TEST_F(MainObjectScreenSetTest, OpeningTheSpeedWindowClosesTheOneShotPagesAndClosingItKeepsThemArmed) {
  game->playMode = 1;
  game->closeFlagSummary = 1;
  game->PostCommand(kSpeedButton, -1, kCmdClick, 0, 0);
  Frame();
  Frame();
  ASSERT_TRUE(game->speedWindow->IsShown()) << "the flag commands' close of it comes before its show";
  EXPECT_EQ(game->closeFlagSummary, 0);

  game->closeFlagSummary = 1;
  game->PostCommand(kSpeedButton, -1, kCmdClick, 0, 0);
  Frame();
  Frame();
  ASSERT_FALSE(game->speedWindow->IsShown());
  EXPECT_EQ(game->closeFlagSummary, 1);
}

// A game-bar button that opens a screen closes every page once before it:
// the button's own row resets the tools, and the screen only opens.
TEST_F(MainObjectScreenSetTest, AScreensButtonClosesEveryPageOnce) {
  // A page that only the hide-all closes.
  game->playMode = 1;
  const std::pair<int32_t, int32_t> buttons[] = {
      {kManagementButton, kCmdClick}, {kSpeedButton, kCmdClick}, {kFinanceButton, kCmdClick}, {kEventList, kCmdSelect}};
  for (const auto& [button, code] : buttons) {
    game->PostCommand(button, -1, code, 0, 0);
    Frame();
    int hides = 0;
    for (const GuiCommand& command : game->GetCommandQueue().Snapshot()) {
      hides += command.target == kBuildBook && command.code == kCmdClosePage ? 1 : 0;
    }
    EXPECT_EQ(hides, 1) << button;
    Frame();
  }
}

// The park file keeps the staff window's counts of hiring commits in the
// order cleaners, engineers, gardeners; a count below none comes back as
// none.
TEST_F(MainObjectScreenSetTest, TheHiringCountsGoToTheParkFileByKindAndComeBack) {
  REraduzizStaffScreen& staff = *game->staffScreen;
  staff.hireRounds[REraduzizStaffScreen::kCleaners] = 3;
  staff.hireRounds[REraduzizStaffScreen::kGardeners] = 5;
  staff.hireRounds[REraduzizStaffScreen::kEngineers] = 7;
  SavedScreenSlots saved = game->ScreenSettingsToSave();
  EXPECT_EQ(std::vector<int32_t>(std::begin(saved.staffTotals), std::end(saved.staffTotals)),
            (std::vector<int32_t>{3, 7, 5}));

  staff.Reset();
  saved.staffTotals[0] = -4;
  game->RestoreScreenSettings(saved);
  EXPECT_EQ(staff.hireRounds[REraduzizStaffScreen::kCleaners], 0);
  EXPECT_EQ(staff.hireRounds[REraduzizStaffScreen::kGardeners], 5);
  EXPECT_EQ(staff.hireRounds[REraduzizStaffScreen::kEngineers], 7);
}

TEST_F(MainObjectScreenSetTest, TheStatusRefreshShowsTheMainObjectsFigures) {
  game->cash = -75;
  game->points = 1500;
  game->gameDate = {2031, 12, 1};
  game->gameHour = 7;
  game->gameMinute = 45;
  game->RefreshStatusDisplay();
  EXPECT_EQ(game->objectWindow->cash->GetText(), "-75");
  EXPECT_EQ(game->objectWindow->points->GetText(), "1500");
  EXPECT_EQ(game->objectWindow->date->GetText(), "01-12-2031");
  EXPECT_EQ(game->objectWindow->time->GetText(), "07:45");
}

}  // namespace

namespace {

struct ScreenCase {
  int32_t width;
  int32_t height;
  int32_t panelX;
  int32_t panelY;
};

class ScaledGuiTest : public ::testing::TestWithParam<ScreenCase> {};

// The status panel stands at the bottom right at every screen size.
TEST_P(ScaledGuiTest, TheGuiOfTheDevicesScreenSizeIsLoaded) {
  const ScreenCase& c = GetParam();
  const fs::path previous = fs::current_path();
  fs::current_path(HALVENOR_PARK_DIR);
  plat::ClearPathCache();
  {
    VAvazadOvurUrovi game;
    game.Init(nullptr, nullptr);
    game.InitDevice(c.width, c.height, 32, 1);
    game.CreateGui();
    CGuiElement* panel = game.FindElement(kStatusPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->record->x, c.panelX);
    EXPECT_EQ(panel->record->y, c.panelY);
    EXPECT_EQ(panel->record->y + panel->record->height, c.height);
  }
  fs::current_path(previous);
  plat::ClearPathCache();
}

TEST(GuiCreation, ASecondCreationKeepsTheFirstGuiAndItsActions) {
  const fs::path previous = fs::current_path();
  fs::current_path(HALVENOR_PARK_DIR);
  plat::ClearPathCache();
  {
    VAvazadOvurUrovi game;
    game.Init(nullptr, nullptr);
    game.InitDevice(1024, 768, 32, 1);
    game.CreateGui();
    const int32_t layers = game.GetLayerCount();
    const size_t actions = game.GetGuiActions().size();
    CGuiElement* panel = game.FindElement(kStatusPanel);
    ASSERT_GT(layers, 0);
    game.CreateGui();
    EXPECT_EQ(game.GetLayerCount(), layers);
    EXPECT_EQ(game.GetGuiActions().size(), actions);
    EXPECT_EQ(game.FindElement(kStatusPanel), panel);
  }
  fs::current_path(previous);
  plat::ClearPathCache();
}

// A description for the screen size that does not read gives way to the
// standard one, as a missing one does, and is named on the standard error;
// the game does not end for it.
TEST(GuiCreation, AScaledDescriptionThatDoesNotReadGivesWayToTheStandardOne) {
  const fs::path previous = fs::current_path();
  const fs::path player = fs::temp_directory_path() / ("halvenor-scaled-gui-" + std::to_string(::getpid()));
  fs::create_directories(player / "guifiles");
  std::ifstream in(fs::path(HALVENOR_PARK_DIR) / "guifiles" / "GuiXML_800x600.xml", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(player / "guifiles" / "GuiXML_800x600.xml", std::ios::binary) << whole.substr(0, whole.size() / 2);
  fs::current_path(HALVENOR_PARK_DIR);
  plat::SetPlayerFolder(HALVENOR_PARK_DIR, player.string());
  plat::ClearPathCache();
  {
    VAvazadOvurUrovi game;
    game.Init(nullptr, nullptr);
    game.InitDevice(800, 600, 32, 1);
    ::testing::internal::CaptureStderr();
    game.CreateGui();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("halvenor: the GUI description " + (player / "guifiles" / "GuiXML_800x600.xml").string() +
                        " cannot be read ("),
              std::string::npos)
        << said;
    EXPECT_FALSE(PendingFatalDataError().has_value());
    CGuiElement* panel = game.FindElement(kStatusPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->record->x, 176) << "the standard description's place";
  }
  plat::SetPlayerFolder("", "");
  fs::current_path(previous);
  plat::ClearPathCache();
  fs::remove_all(player);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScaledGuiTest,
                         ::testing::Values(ScreenCase{1024, 768, 176, 700}, ScreenCase{800, 600, 138, 547},
                                           ScreenCase{1280, 1024, 220, 933}));

}  // namespace
