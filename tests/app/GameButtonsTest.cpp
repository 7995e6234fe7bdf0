// The game's own buttons: which pages each one closes and opens, which
// state bytes it sets, and which commands it takes from the screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
#include "engine/core/CIniFile.h"
#include "gui/core/GuiCommand.h"
#include "park/GuiIds.h"
#include "park/objects/CAttraction.h"

using namespace gui_ids;

using namespace gui_ids;

namespace {

// A queued command cut down to the four fields the tests compare; the defaulted equality compares
// them member by member, so whole vectors of them can be checked with one EXPECT_EQ.
struct Posted {
  int32_t sender, target, code, control;
  bool operator==(const Posted&) const = default;
};

// Each test gets a freshly constructed game and drives it only through Press, then reads its state
// bytes and what Press recorded in taken, consumed and posted.
class GameButtonsTest : public ::testing::Test {
 protected:
  // The handler's answer to one click, and what it posted (its own
  // command left out).
  bool Press(int32_t sender, int32_t code = kCmdClick) {
    // The click comes from the button itself, so sender, target and control all carry its id; the
    // handler signals that it consumed the command by setting the sender to -1, which is what
    // consumed reads.
    GuiCommand command{sender, sender, code, sender, 0, 0};
    taken = game.ExecuteGuiCommand(&command);
    consumed = command.sender == -1;
    posted.clear();
    // Commands sent by or addressed to the finance button are skipped, so posted lists only the
    // pages the pressed button itself closes and opens, in queue order.
    for (const GuiCommand& c : game.GetCommandQueue().Snapshot()) {
      if (c.target == kFinanceButton || c.sender == kFinanceButton) continue;
      posted.push_back({c.sender, c.target, c.code, c.control});
    }
    // Every queued command is marked done and removed, so the next Press sees only what it posted;
    // without this, posted would grow with the commands of every earlier press.
    for (size_t i = 0; i < game.GetCommandQueue().Size(); ++i) game.GetCommandQueue().At(i)->done = 1;
    game.RemoveDoneGuiCommands();
    return taken;
  }

  VAvazadOvurUrovi game;
  bool taken = false;
  bool consumed = false;
  std::vector<Posted> posted;  // without the hide-all's closes
};

}  // namespace

TEST_F(GameButtonsTest, EachMenuButtonPostsItsPages) {
  // Stands for the pressed button as a command's sender or control.
  constexpr int32_t kPressed = 0;
  // A field left at kPressed stands for the case's button; an explicit -1 or another id is kept as
  // written.
  struct Command {
    int32_t target, code;
    int32_t sender = kPressed, control = kPressed;
  };
  struct Case {
    int32_t button;
    bool running;
    std::vector<Command> expected;
  };
  const std::vector<Case> cases = {
      {kPauseButton,
       true,
       {{kGameMenu, kCmdClosePage},
        {kStatusPanel, kCmdClosePage},
        {kGameBar, kCmdClosePage},
        {kPauseMenu, kCmdOpenPage}}},
      {kMenuOptionsButton,
       true,
       {{kGameMenu, kCmdClosePage},
        {kStatusPanel, kCmdClosePage},
        {kGameBar, kCmdClosePage},
        {kOptions, kCmdOpenPage, kPressed, kMenuBackButton}}},
      {kResumeButton, true, {{kPauseMenu, kCmdClosePage}, {kGameBar, kCmdShowPage}, {kStatusPanel, kCmdShowPage}}},
      {kPauseNewGameButton, true, {{kPauseMenu, kCmdClosePage}, {kNewGameMenu, kCmdOpenPage}}},
      {kNewGameButton, false, {{kMainMenu, kCmdClosePage}, {kNewGameMenu, kCmdOpenPage}}},
      {kNewGameBackButton, true, {{kNewGameMenu, kCmdClosePage}, {kPauseMenu, kCmdOpenPage}}},
      {kNewGameBackButton, false, {{kNewGameMenu, kCmdClosePage}, {kMainMenu, kCmdOpenPage}}},
      {kPauseLoadSaveButton, true, {{kPauseMenu, kCmdClosePage}, {kSaveLoadPage, kCmdOpenPage}}},
      {kLoadSaveButton, false, {{kMainMenu, kCmdClosePage}, {kSaveLoadPage, kCmdOpenPage}}},
      {kSaveLoadBackButton, false, {{kSaveLoadPage, kCmdClosePage}, {kMainMenu, kCmdOpenPage}}},
      {kOptionsButton, false, {{kMainMenu, kCmdClosePage}, {kOptions, kCmdOpenPage}}},
      {kPauseOptionsButton, true, {{kPauseMenu, kCmdClosePage}, {kOptions, kCmdOpenPage}}},
      {kOptionsDoneButton, false, {{kMainMenu, kCmdOpenPage}}},
      {kMenuButton, true, {{kGameMenu, kCmdShowPage, -1, kManagementButton}}},
      {kBookButton, true, {{kBuildBook, kCmdOpenPage, -1}}},
      {kMenuBackButton, true, {{kGameMenu, kCmdClosePage}}},
      {kHelpCloseButton, true, {{kHelpPage, kCmdClosePage}}},
      {kVisitorCloseButton, true, {{kVisitorPanel, kCmdClosePage}}},
      {kPathMenuButton, true, {{kPathBar, kCmdShowPage}}},
      {kDemolishMenuButton, true, {{kDemolishBar, kCmdShowPage}}},
      {kScenarioButton, false, {{kScenario, kCmdOpenPageForced, -1}}},
  };
  // Each case sets playMode first, because several buttons, kNewGameBackButton for one, close and
  // open different pages in a game than in the menu.
  for (const Case& c : cases) {
    game.playMode = c.running ? 1 : 0;
    game.buildBookOpen = 0;  // the book, once open, would take every command
    EXPECT_TRUE(Press(c.button)) << c.button;
    EXPECT_TRUE(consumed) << c.button;
    std::vector<Posted> own;
    // Every close with sender and control both -1 is dropped, so only the button's own closes and
    // opens are compared.
    for (const Posted& p : posted) {
      // The flag commands of the menu button close pages with sender and control -1.
      if (!(p.code == kCmdClosePage && p.sender == -1 && p.control == -1)) own.push_back(p);
    }
    std::vector<Posted> expected;
    for (const Command& e : c.expected) {
      // kPressed (0) becomes the button's id. For example, the pause case's {kPauseMenu,
      // kCmdOpenPage} expands to {kPauseButton, kPauseMenu, kCmdOpenPage, kPauseButton}.
      const auto pressedOr = [&c](int32_t id) { return id == kPressed ? c.button : id; };
      expected.push_back({pressedOr(e.sender), e.target, e.code, pressedOr(e.control)});
    }
    // The comparison is of ordered vectors, so the order of closes before opens is part of what
    // each case checks.
    EXPECT_EQ(own, expected) << c.button << (c.running ? " in a game" : " in the menu");
  }
}

TEST_F(GameButtonsTest, ToolButtonsChooseOneToolAtATime) {
  game.playMode = 1;
  game.placementPreview = new CAttraction;  // freed by the game
  game.placementPreview->isPreview = 1;
  Press(kWidePathButton);
  EXPECT_EQ(game.layingPath, 1);
  EXPECT_EQ(game.pathStyle, 1);
  // Choosing a path tool turns the placement preview into an ordinary object by clearing its
  // preview flag.
  EXPECT_EQ(game.placementPreview->isPreview, 0);
  Press(kDemolishButton);
  EXPECT_EQ(game.removingPath, 1);
  EXPECT_EQ(game.layingPath, 0);
  EXPECT_EQ(game.buildToolMode, VAvazadOvurUrovi::kDemolishMode);
  Press(kPathButton);
  EXPECT_EQ(game.layingPath, 1);
  EXPECT_EQ(game.removingPath, 0) << "a right click would otherwise still demolish";
  EXPECT_EQ(game.pathStyle, 0);
  Press(kSelectButton);
  EXPECT_EQ(game.buildToolMode, VAvazadOvurUrovi::kPickCharacterMode);
  EXPECT_EQ(game.layingPath, 0);

  // The path bar toggles.
  Press(kPathMenuButton);
  EXPECT_EQ(game.pathMenuShown, 1);
  Press(kPathMenuButton);
  EXPECT_EQ(game.pathMenuShown, 0);
  // The second press of the path bar button posts one command: it closes the bar, with the button
  // as both sender and control.
  EXPECT_EQ(posted, (std::vector<Posted>{{kPathMenuButton, kPathBar, kCmdClosePage, kPathMenuButton}}));
}

TEST_F(GameButtonsTest, OutsideAGameThePickToolAndTheScreenButtonsGoOnToTheScreens) {
  game.playMode = 0;
  // Outside a game the pick tool is neither taken nor consumed, so the click passes on to the
  // screens and buildToolMode stays at 0.
  EXPECT_FALSE(Press(kSelectButton));
  EXPECT_FALSE(consumed);
  EXPECT_EQ(game.buildToolMode, 0);
  game.playMode = 1;
  EXPECT_FALSE(Press(kSpeedButton)) << "the speed window is the screens' to open";
  EXPECT_FALSE(Press(kEventList, kCmdSelect));
}

TEST_F(GameButtonsTest, WhileTheMessageWindowShowsEveryCommandIsItsAlone) {
  game.playMode = 1;
  game.messageWindowOpen = 1;
  // With the message window open, the handler reports the command as taken but acts on none of it:
  // the path bar stays hidden and quit leaves playMode at 1.
  EXPECT_TRUE(Press(kPathMenuButton));
  EXPECT_EQ(game.pathMenuShown, 0);
  EXPECT_TRUE(Press(kQuitButton));
  EXPECT_EQ(game.playMode, 1) << "no quit";
}

TEST_F(GameButtonsTest, PauseAndResumeHaltAndFreeTheSimulation) {
  game.playMode = 1;
  game.simulationHalted = 0;
  Press(kPauseButton);
  EXPECT_EQ(game.simulationHalted, 1);
  EXPECT_EQ(game.modalScreenOpen, 1);
  Press(kResumeButton);
  EXPECT_EQ(game.simulationHalted, 0);
  // The order of presses matters here: options opened from the game set optionsPaused, and Done
  // frees the simulation again.
  EXPECT_EQ(game.modalScreenOpen, 0);
  // Options from the game return to it; from the pause menu, to the menu.
  Press(kMenuOptionsButton);
  EXPECT_EQ(game.optionsPaused, 1);
  Press(kOptionsDoneButton);
  EXPECT_EQ(game.simulationHalted, 0);
  EXPECT_EQ(game.optionsPaused, 0);
  Press(kPauseOptionsButton);
  Press(kOptionsDoneButton);
  // Options reached through the pause menu return to it on Done, so the simulation stays halted
  // and the last command reopens kPauseMenu.
  EXPECT_EQ(game.simulationHalted, 1);
  EXPECT_EQ(posted.back(), (Posted{kOptionsDoneButton, kPauseMenu, kCmdOpenPage, kOptionsDoneButton}));
}

TEST_F(GameButtonsTest, ANewGameSetsEveryRunValueBack) {
  // The run starts from the menu; a new game has to reset cash to 30000 and zero every counter and
  // flag listed below.
  game.playMode = 0;  // from the menu: the foods and the ledger stay
  game.cash = -500;
  game.points = 77;
  game.plantCount = 12;
  game.greeneryPercent = 12;
  game.gameSpeed = 4;
  game.foundVipKinds = {1, 4};
  game.scenarioRunning = 1;
  game.layingPath = 1;
  game.placedObjects.Place(std::make_unique<CAttraction>());
  Press(kFreePlayButton);
  EXPECT_EQ(game.cash, 30000);
  EXPECT_EQ(game.points, 0);
  EXPECT_EQ(game.plantCount, 0);
  EXPECT_EQ(game.greeneryPercent, 0);
  EXPECT_EQ(game.gameSpeed, 1);
  EXPECT_TRUE(game.foundVipKinds.empty());
  EXPECT_EQ(game.scenarioRunning, 0);
  EXPECT_EQ(game.layingPath, 0);
  EXPECT_TRUE(game.placedObjects.Objects().empty());
  EXPECT_EQ(game.playMode, 1);
  EXPECT_EQ(game.simulationHalted, 0);
  EXPECT_EQ(game.modalScreenOpen, 0);
  EXPECT_EQ(game.tutorialMode, 0);
  ASSERT_GE(posted.size(), 2u);
  // The last two posted commands open the game bar forced and then the status panel, each with
  // sender -1 and the free-play button as control.
  EXPECT_EQ(posted[posted.size() - 2], (Posted{-1, kGameBar, kCmdOpenPageForced, kFreePlayButton}));
  EXPECT_EQ(posted.back(), (Posted{-1, kStatusPanel, kCmdOpenPage, kFreePlayButton}));
}

TEST_F(GameButtonsTest, TheSavedGameListScrollsWithinItsThreeRows) {
  game.savedGames = {"\\Scenes\\Saved\\a.pys", "\\Scenes\\Saved\\b.pys", "\\Scenes\\Saved\\c.pys",
                     "\\Scenes\\Saved\\d.pys", "\\Scenes\\Saved\\e.pys"};
  game.saveListFirstRow = 0;
  // With five names and three rows, the first shown row goes no higher than 5 - 3 = 2, so four
  // presses down stop at 2.
  for (int n = 0; n < 4; ++n) Press(kScrollDownButton);
  EXPECT_EQ(game.saveListFirstRow, 2) << "five names show three at a time";
  for (int n = 0; n < 4; ++n) Press(kScrollUpButton);
  EXPECT_EQ(game.saveListFirstRow, 0);
  // The last of the four presses up comes at row 0, and that press is not consumed.
  EXPECT_FALSE(consumed) << "scrolling up goes on to the dispatcher";
  // Selecting the second saved-game row stores index 1 as the selected row.
  Press(kSavedGameRows[1], kCmdSelect);
  EXPECT_EQ(game.saveListSelectedRow, 1);
}
