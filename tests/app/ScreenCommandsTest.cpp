/*
 * Tests of the main object's GUI command handling: HideGameScreens and QueueFlagCommands fill the
 * command queue with close-page commands, RemoveDoneGuiCommands purges finished ones, a click
 * fires its queued action, ResetGameLists restores a new game's lists, counters and clock, and
 * FileTitle cuts a save's path to its title. Each test gets a freshly built main object and reads
 * the queue through Queue's snapshot, so every check sees the queue as it stood after the calls
 * made so far.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
#include "gui/core/GuiCommand.h"
#include "park/GuiIds.h"

using namespace gui_ids;

namespace {

class ScreenCommandsTest : public ::testing::Test {
 protected:
  // Returns the queue by value, so the checks cannot alter the commands still held in the game.
  std::vector<GuiCommand> Queue() { return game.GetCommandQueue().Snapshot(); }
  // The targets in queue order, which is how the tests compare whole command lists at once.
  std::vector<int32_t> Targets() {
    std::vector<int32_t> targets;
    for (const GuiCommand& command : Queue()) targets.push_back(command.target);
    return targets;
  }

  // Built anew for every test by the fixture, so no queued command or flag carries over between
  // tests.
  VAvazadOvurUrovi game;
};

}  // namespace

TEST_F(ScreenCommandsTest, HideGameScreensClosesFortyOnePagesFromTheCloseAllButton) {
  // Set beforehand so that the last check proves HideGameScreens clears it.
  game.modalScreenOpen = 1;
  game.HideGameScreens();
  const std::vector<GuiCommand> queue = Queue();
  ASSERT_EQ(queue.size(), 41u);
  for (const GuiCommand& command : queue) {
    EXPECT_EQ(command.sender, kFinanceButton);
    EXPECT_EQ(command.code, kCmdClosePage);
    EXPECT_EQ(command.control, kFinanceButton);
    EXPECT_EQ(command.parameter, 0);
    EXPECT_EQ(command.done, 0);
  }
  // Only the first, fifth and last targets are pinned, which fixes the order's ends and one page
  // in between.
  EXPECT_EQ(queue.front().target, kUpgradeAboutPage);
  EXPECT_EQ(queue[4].target, kBuildBook);
  EXPECT_EQ(queue.back().target, kDemolishBar);
  EXPECT_EQ(game.modalScreenOpen, 0);
}

TEST_F(ScreenCommandsTest, AnOpenBuildBookIsClosedFirstWithTwoMoreCommands) {
  game.buildBookOpen = 1;
  game.HideGameScreens();
  const std::vector<GuiCommand> queue = Queue();
  // The forty-one closes plus two commands placed in front of them, 41 + 2 = 43.
  ASSERT_EQ(queue.size(), 43u);
  EXPECT_EQ(queue[0].sender, -1);
  EXPECT_EQ(queue[0].target, kGameBar);
  EXPECT_EQ(queue[0].code, kCmdOpenPageForced);
  EXPECT_EQ(queue[0].control, kBookBackButton);
  EXPECT_EQ(queue[1].target, kStatusPanel);
  EXPECT_EQ(queue[1].code, kCmdOpenPage);
  EXPECT_EQ(game.buildBookOpen, 0);
  EXPECT_EQ(game.placingItem, 1) << "the next park click places the chosen item";
}

// Each set flag adds its own pages and then clears itself; the always list follows every call
// whether or not any flag was set.
TEST_F(ScreenCommandsTest, FlagCommandsCloseEachFlagsPagesOnceAndTheAlwaysListEveryTime) {
  const std::vector<int32_t> always = {kVisitorPanel, kMessagePage2, kMessagePage1,  kMessagePage0,    kGameMenu,
                                       kRepairEvent,  kEventPopupPage, kSpeed, kHelpPage};
  game.closeFlagCommands = 1;
  game.closeFlagUpgrade = 1;
  game.QueueFlagCommands();
  // kFoodFeltet appears twice here: a page named by two entries is queued twice, not merged.
  std::vector<int32_t> expected = {kFoodFeltet, kFoodMenuPage, kBuffet, kRestaurant, kFoodFeltet,
                                   kFastFood,   kKiosk,        kUpgradeAboutPage,   kUpgrade};
  expected.insert(expected.end(), always.begin(), always.end());
  EXPECT_EQ(Targets(), expected);
  for (const GuiCommand& command : Queue()) {
    EXPECT_EQ(command.sender, -1);
    EXPECT_EQ(command.control, -1);
    EXPECT_EQ(command.code, kCmdClosePage);
  }
  EXPECT_EQ(game.closeFlagCommands, 0);
  EXPECT_EQ(game.closeFlagUpgrade, 0);

  // The cleared flags close nothing more; the summary's pages come once.
  for (size_t i = 0; i < game.GetCommandQueue().Size(); ++i) game.GetCommandQueue().At(i)->done = 1;
  game.RemoveDoneGuiCommands();
  game.closeFlagSummary = 1;
  game.QueueFlagCommands();
  expected = {kSummary, kTicket, kShop, kBuilUpg, kStaff, kStatistic};
  expected.insert(expected.end(), always.begin(), always.end());
  EXPECT_EQ(Targets(), expected);
}

TEST_F(ScreenCommandsTest, ThePurgeDropsFinishedCommandsAndKeepsTheOthersInOrder) {
  struct Entry {
    int32_t sender, target;
    uint8_t done;
    bool kept;
  };
  // A command goes when it is done or when both its sender and target are -1; the kept ones must
  // keep their relative order.
  const Entry entries[] = {
      {-1, -1, 0, false},  // both ids cleared: finished although not done
      {5, 1, 0, true},     {-1, 2, 0, true}, {3, -1, 0, true}, {6, 3, 1, false},
      {7, 4, 0, true},     {-1, -1, 1, false}, {8, 5, 0, true},
  };
  for (const Entry& e : entries) game.GetCommandQueue().Post({e.sender, e.target, kCmdClick, 0, 0, e.done});
  game.RemoveDoneGuiCommands();
  std::vector<int32_t> expected;
  for (const Entry& e : entries) {
    if (e.kept) expected.push_back(e.target);
  }
  EXPECT_EQ(Targets(), expected);
}

TEST_F(ScreenCommandsTest, ClickActionsKeepTheirOrderAndTheFirstOfASenderFires) {
  game.AddGuiAction(100, 200, kCmdOpenPage, 100, 0);
  game.QueueRecord20({100, 300, kCmdClosePage, 100, 0});
  game.AddGuiAction(101, 400, kCmdOpenWindow, 101, 0);
  ASSERT_EQ(game.GetGuiActions().size(), 3u);
  EXPECT_EQ(game.GetGuiActions()[1].target, 300);

  // Of the two actions with sender 100, only the first, the one opening page 200, is expected to
  // be queued.
  game.PostCommand(100, 100, kCmdClick, 100, 0);
  game.PostCommand(101, 101, kCmdLeftDown, 101, 0);  // not a click: no action
  game.PostCommand(999, 999, kCmdClick, 999, 0);     // no action for it
  game.RunQueuedGuiCommands();
  const std::vector<GuiCommand> queue = Queue();
  ASSERT_EQ(queue.size(), 4u);
  EXPECT_EQ(queue[0].sender, 100) << "the dispatcher still sees the click";
  EXPECT_EQ(queue[1].sender, 101);
  EXPECT_EQ(queue[2].sender, 999);
  // The fired action is appended after the three posted commands with sender -1, not put in place
  // of the click.
  EXPECT_EQ(queue[3].sender, -1);
  EXPECT_EQ(queue[3].target, 200);
  EXPECT_EQ(queue[3].code, kCmdOpenPage);
}

TEST_F(ScreenCommandsTest, ANewGameResetsTheListsCountersAndClock) {
  game.placedRecords.push_back({});
  game.historyRecords.push_back({});
  game.recordCounter = 3;
  for (int32_t& counter : game.parkCounters) counter = 9;
  game.resetCounter = 2;
  game.resetCounterNext[1] = 5;
  game.gameDate = {game.systemYear + 2, 11, 30};
  game.gameHour = 17;
  game.gameMinute = 45;
  game.ResetGameLists();
  EXPECT_TRUE(game.placedRecords.empty());
  EXPECT_TRUE(game.historyRecords.empty());
  // Reset does not zero these: the record counter, the fifth park counter and the reset counter
  // each go to a fixed start value.
  EXPECT_EQ(game.recordCounter, 26);
  const std::vector<int32_t> counters(std::begin(game.parkCounters), std::end(game.parkCounters));
  EXPECT_EQ(counters, (std::vector<int32_t>{0, 0, 0, 0, 100, 0}));
  EXPECT_EQ(game.resetCounter, 10);
  EXPECT_EQ(game.resetCounterNext[1], 0);
  EXPECT_EQ(game.gameDate.year, game.systemYear);
  EXPECT_EQ(game.gameDate.month, 3);
  EXPECT_EQ(game.gameDate.day, 21);
  EXPECT_EQ(game.previousDate.day, 21);
  EXPECT_EQ(game.gameHour, 10);
  EXPECT_EQ(game.gameMinute, 0);
}

TEST_F(ScreenCommandsTest, ABuildItemOutsideTheCatalogueSelectsNothing) {
  // 4294967295u is the largest 32-bit unsigned value, the far end of the index range from 0.
  EXPECT_FALSE(game.SelectBuildItem(0, 0));
  EXPECT_FALSE(game.SelectBuildItem(4294967295u, 0));
}

TEST(FileTitle, IsTheFileNameBeforeItsFirstDot) {
  struct Case {
    const char* path;
    const char* title;
  };
  const Case cases[] = {
      {"\\Scenes\\Saved\\Park 01-02-2031.pys", "Park 01-02-2031"},
      {"\\Scenes\\my.saves\\v1.2\\game.backup.pys", "game"},
      {"noFolder.pys", "noFolder"},
      {"\\Scenes\\NoDot", "NoDot"},
      {"\\Scenes\\", ""},
      {"", ""},
  };
  // Dots in folder names are ignored; a path ending in a separator, and an empty path, give an
  // empty title.
  for (const Case& c : cases) EXPECT_EQ(VAvazadOvurUrovi::FileTitle(c.path).Std(), c.title) << c.path;
}
