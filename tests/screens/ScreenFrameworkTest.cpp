/*
 * Tests the full set of screens over a ScreenWorld: the order they are created in, which logs one
 * "Init" line per screen, their binding to GUI elements by id, and the reports when an element is
 * missing. It also covers how clicks travel through OfferExclusive and then RouteToScreens, and
 * what HideAll posts. A command posted while a pass runs is only handled in the next RunPass, so
 * most tests run two passes before they check whether a page is shown. Message and book modes let
 * only their own window see commands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiStaticText.h"
#include "park/GuiIds.h"
#include "screens/REraduzizFastFoodScreen.h"
#include "screens/REraduzizMessageWindow.h"
#include "tests/screens/ScreenTestSupport.h"

using namespace gui_ids;

namespace {

using screentest::DebugCapture;
using screentest::ScreenWorld;

// Keeps the targets of every command with this code in queue order, duplicates included; an empty
// result means no such command.
std::vector<int32_t> TargetsOf(const std::vector<GuiCommand>& queue, int32_t code) {
  std::vector<int32_t> targets;
  for (const GuiCommand& command : queue) {
    if (command.code == code) targets.push_back(command.target);
  }
  return targets;
}

// Only lines that start with "Init " are compared, so the missing-element reports that creation
// also logs do not shift the expected order.
TEST(ScreenCreationTest, CreatesEveryScreenInOrderAfterItsLogLine) {
  ScreenWorld world;
  DebugCapture capture;
  world.screens.CreateAll();
  const std::vector<std::string> expected = {"Init REraduzizBuildBook\n",         "Init REraduzizBuffetScreen\n",
                                             "Init REraduzizFastFoodScreen\n",    "Init REraduzizRestaurantScreen\n",
                                             "Init REraduzizFoodFeltetScreen\n",  "Init REraduzizSummaryScreen\n",
                                             "Init REraduzizTicketScreen\n",      "Init REraduzizShopScreen\n",
                                             "Init REraduzizStaffScreen\n",       "Init REraduzizRepairEventScreen\n",
                                             "Init REraduzizBuilUpgScreen\n",     "Init REraduzizUpgradeScreen\n",
                                             "Init REraduzizSpeedWindow\n",       "Init REraduzizKioskScreen\n",
                                             "Init REraduzizOptionsScreen\n",     "Init REraduzizStatisticScreen\n",
                                             "Init REraduzizHotMealScreen\n",     "Init REraduzizPellwhistleScreen\n",
                                             "Init REraduzizMarivelleScreen\n",   "Init REraduzizTembriskScreen\n",
                                             "Init eventRenderWindow\n",          "Init objectWindow\n",
                                             "Init objectWindow UpdateCashbox\n", "Init REraduzizMessageWindow\n",
                                             "Init REraduzizScenarioWindow\n"};
  std::vector<std::string> initLines;
  for (const std::string& line : capture.lines) {
    // rfind with position 0 can only match at the start, so this is a prefix test.
    if (line.rfind("Init ", 0) == 0) initLines.push_back(line);
  }
  EXPECT_EQ(initLines, expected);
  // Windows the test GUI has are bound by id; the others stay null.
  EXPECT_EQ(world.screens.summaryScreen->window, world.kit.Gui().FindElement(gui_ids::kSummary));
  EXPECT_EQ(world.screens.speedWindow->window, world.kit.Gui().FindElement(gui_ids::kSpeed));
  EXPECT_EQ(world.screens.kioskScreen->window, world.kit.Gui().FindElement(gui_ids::kKiosk));
  // BuildFrameworkGui adds no ticket page, so this screen keeps a null window and logs the report
  // checked next.
  EXPECT_EQ(world.screens.ticketScreen->window, nullptr);
  EXPECT_TRUE(capture.Contains("REraduzizTicketScreen: window " + std::to_string(kTicket) + " is missing"));
  EXPECT_NE(world.screens.messageWindow->textKind0, nullptr);
  EXPECT_EQ(world.screens.objectWindow->cash->GetText(), "30000");
  // DestroyAll also nulls screens that log no "Init" line, such as tutorialScreen.
  world.screens.DestroyAll();
  EXPECT_EQ(world.screens.buildBook, nullptr);
  EXPECT_EQ(world.screens.tutorialScreen, nullptr);
}

// An empty GUI lacks every id: every screen still exists, each missing
// control is reported, and nothing that the screens do crashes.
TEST(ScreenCreationTest, AGuiWithoutTheScreensElementsGivesScreensThatDoLess) {
  // Passing false skips BuildFrameworkGui, so no id the screens look up exists.
  ScreenWorld world(false);
  DebugCapture capture;
  world.screens.CreateAll();
  EXPECT_NE(world.screens.objectWindow, nullptr);
  EXPECT_NE(world.screens.messageWindow, nullptr);
  EXPECT_NE(world.screens.scenarioWindow, nullptr);
  EXPECT_EQ(world.screens.objectWindow->cash, nullptr);
  EXPECT_TRUE(
      capture.Contains("REraduzizObjectWindow: element " + std::to_string(kEventList) + " is missing or not a grid"));
  EXPECT_TRUE(capture.Contains("REraduzizMessageWindow: element " + std::to_string(kMessagePage0) +
                               " is missing or not a page"));

  // A running game and a visitor count make the refresh calls below reach their display code,
  // which has no controls to write to.
  world.host.flags.gameRunning = 1;
  world.host.visitors = 4;
  world.screens.RefreshCashDisplay();
  world.screens.RefreshStatusAfterChange();
  world.screens.ChangeText();
  EXPECT_TRUE(capture.Contains("ChangeText: element " + std::to_string(REraduzizFastFoodScreen::kTitleId) +
                               " is missing or not a static text"));
  // Every opener plus the message close button is clicked, then two passes handle both the clicks
  // and anything they post.
  for (int32_t button : {kFoodMenuButton, kBuffetButton, kManagementButton, kFinanceButton, kSpeedButton,
                         REraduzizMessageWindow::kCloseKind0})
    world.Click(button);
  world.Select(gui_ids::kEventList, 0);
  world.RunPass();
  world.RunPass();
  // No text box to show the notice on: the message window stays closed.
  EXPECT_EQ(world.host.flags.messageOpen, 0);
  // The first-visitors notice is marked as given even though no window could show it.
  EXPECT_EQ(world.host.flags.firstVisitorsNoticeGiven, 1);
}

// Full framework GUI with the game running, since openers act only then.
class ScreenRoutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.screens.CreateAll();
    world.host.flags.gameRunning = 1;
  }
  ScreenWorld world;
};

// The opener takes the click (sender -1), so no later handler of the chain
// can act on it again: the speed window toggles once.
TEST_F(ScreenRoutingTest, AClickIsActedOnOnceThroughTheWholeChain) {
  // The first pass handles the click, sets modal and queues the show command; the page is only
  // visible after the second pass.
  world.Click(gui_ids::kSpeedButton);
  world.RunPass();
  EXPECT_EQ(world.host.flags.modal, 1);
  EXPECT_EQ(TargetsOf(world.Queue(), kCmdShowPage), std::vector<int32_t>{gui_ids::kSpeed});
  world.RunPass();
  EXPECT_TRUE(world.IsShown(gui_ids::kSpeed));

  // A second click on the same opener toggles the speed window off and clears modal.
  world.Click(gui_ids::kSpeedButton);
  world.RunPass();
  world.RunPass();
  EXPECT_EQ(world.host.flags.modal, 0);
  EXPECT_FALSE(world.IsShown(gui_ids::kSpeed));
}

// After one pass the summary is still hidden and every queued command is undone, with the
// summary's command last; the next pass shows it and RemoveDoneCommands drops the handled show
// commands.
TEST_F(ScreenRoutingTest, ACommandPostedDuringThePassWaitsForTheNextFrame) {
  world.Click(gui_ids::kFinanceButton);
  world.RunPass();
  EXPECT_FALSE(world.IsShown(gui_ids::kSummary));
  const std::vector<GuiCommand> queued = world.Queue();
  ASSERT_FALSE(queued.empty());
  for (const GuiCommand& command : queued) EXPECT_EQ(command.done, 0);
  EXPECT_EQ(queued.back().target, gui_ids::kSummary);
  world.RunPass();
  EXPECT_TRUE(world.IsShown(gui_ids::kSummary));
  EXPECT_TRUE(TargetsOf(world.Queue(), kCmdShowPage).empty());
}

TEST_F(ScreenRoutingTest, WhileAMessageIsOpenOnlyTheMessageWindowGetsCommands) {
  // The message page is opened by a pass like any other page.
  world.screens.messageWindow->Show("Hello", 0, nullptr, -1);
  world.RunPass();
  ASSERT_TRUE(world.IsShown(kMessagePage0));
  world.Click(gui_ids::kSpeedButton);
  world.Click(gui_ids::kFinanceButton);
  world.RunPass();
  world.RunPass();
  EXPECT_FALSE(world.IsShown(gui_ids::kSpeed));
  EXPECT_FALSE(world.IsShown(gui_ids::kSummary));
  EXPECT_TRUE(world.IsShown(kMessagePage0));

  // Closing the message ends the exclusive mode, so the speed opener works again.
  world.Click(REraduzizMessageWindow::kCloseKind0);
  world.RunPass();
  world.RunPass();
  EXPECT_FALSE(world.IsShown(kMessagePage0));
  world.Click(gui_ids::kSpeedButton);
  world.RunPass();
  world.RunPass();
  EXPECT_TRUE(world.IsShown(gui_ids::kSpeed));
}

TEST_F(ScreenRoutingTest, WhileTheBookIsOpenOnlyTheBookGetsCommands) {
  // With bookOpen set, the clicks are removed as handled, yet nothing is posted and nothing is
  // hidden.
  world.host.flags.bookOpen = 1;
  world.Click(gui_ids::kFinanceButton);
  world.Click(REraduzizMessageWindow::kCloseKind0);
  world.RunPass();
  EXPECT_TRUE(world.Queue().empty());
  EXPECT_EQ(world.host.hideCount, 0);
}

TEST_F(ScreenRoutingTest, OpenersNeedARunningGameAndAreConsumedEitherWay) {
  // With no running game the clicks are still removed as done, which leaves the queue empty, and
  // modal stays 0.
  world.host.flags.gameRunning = 0;
  for (int32_t button : {kFoodMenuButton, kManagementButton, kSpeedButton}) world.Click(button);
  world.RunPass();
  EXPECT_TRUE(world.Queue().empty());
  EXPECT_EQ(world.host.flags.modal, 0);
  EXPECT_FALSE(world.IsShown(gui_ids::kSpeed));
}

TEST_F(ScreenRoutingTest, TheFoodMenuOpensItsPagesAndClosesThemAgain) {
  world.Click(gui_ids::kFoodMenuButton);
  world.RunPass();
  world.Click(gui_ids::kBuffetButton);
  world.RunPass();
  world.RunPass();
  EXPECT_TRUE(world.IsShown(gui_ids::kFoodMenuPage));
  EXPECT_TRUE(world.IsShown(gui_ids::kBuffet));
  EXPECT_EQ(world.host.flags.modal, 1);
  // Switching to the restaurant closes the buffet in the same step.
  world.Click(gui_ids::kRestaurantButton);
  world.RunPass();
  world.RunPass();
  EXPECT_FALSE(world.IsShown(gui_ids::kBuffet));
  EXPECT_TRUE(world.IsShown(gui_ids::kRestaurant));
  // Clicking the food menu opener again closes the menu page together with the sub-page that is
  // open and clears modal.
  world.Click(gui_ids::kFoodMenuButton);
  world.RunPass();
  world.RunPass();
  EXPECT_FALSE(world.IsShown(gui_ids::kFoodMenuPage));
  EXPECT_FALSE(world.IsShown(gui_ids::kRestaurant));
  EXPECT_EQ(world.host.flags.modal, 0);
}

// The pages are closed by the main object's own row of the list, before
// the screens see the selection.
TEST_F(ScreenRoutingTest, AnEventListSelectionWithoutAnEventOpensNothing) {
  // The list exists, so this checks a selection without an event, not a missing element.
  auto* list = dynamic_cast<CGuiGrid*>(world.kit.Gui().FindElement(gui_ids::kEventList));
  ASSERT_NE(list, nullptr);
  world.Select(gui_ids::kEventList, 0);
  world.RunPass();
  EXPECT_EQ(world.host.hideCount, 0);
  EXPECT_TRUE(TargetsOf(world.Queue(), kCmdShowPage).empty());
}

// HideAll posts one close per entry of kHideAllPages, in that order, with kFinanceButton as both
// sender and control, and clears modal and placing.
TEST(HideAllTest, HidesEveryScreenPageWithTheSameSenderAndControl) {
  ScreenWorld world;
  world.screens.CreateAll();
  world.host.flags.modal = 1;
  world.screens.HideAll();
  const std::vector<GuiCommand> queue = world.Queue();
  ASSERT_EQ(queue.size(), gui_ids::kHideAllPages.size());
  for (size_t i = 0; i < queue.size(); ++i) {
    EXPECT_EQ(queue[i].code, kCmdClosePage);
    EXPECT_EQ(queue[i].target, gui_ids::kHideAllPages[i]);
    EXPECT_EQ(queue[i].sender, kFinanceButton);
    EXPECT_EQ(queue[i].control, kFinanceButton);
  }
  EXPECT_EQ(world.host.flags.modal, 0);
  EXPECT_EQ(world.host.flags.placing, 0);
}

// With the book open, HideAll first posts two extra commands: a forced open of the game bar whose
// control is the book's back button, then an open of the status panel. It also clears bookOpen,
// sets placing, writes host.points (2500 gives "2500") to the panel, and resets the statistic view
// to 0 and the subject to -1.
TEST(HideAllTest, ClosingTheBookReturnsToTheGamesMainPagesFirst) {
  ScreenWorld world;
  world.screens.CreateAll();
  world.host.flags.bookOpen = 1;
  world.host.points = 2500;
  world.screens.statisticScreen->attractionView = 1;
  world.screens.statisticScreen->subject = 7;
  world.screens.HideAll();
  const std::vector<GuiCommand> queue = world.Queue();
  ASSERT_EQ(queue.size(), gui_ids::kHideAllPages.size() + 2);
  EXPECT_EQ(queue[0].target, gui_ids::kGameBar);
  EXPECT_EQ(queue[0].code, kCmdOpenPageForced);
  EXPECT_EQ(queue[0].control, kBookBackButton);
  EXPECT_EQ(queue[1].target, gui_ids::kStatusPanel);
  EXPECT_EQ(queue[1].code, kCmdOpenPage);
  EXPECT_EQ(world.host.flags.bookOpen, 0);
  EXPECT_EQ(world.host.flags.placing, 1);
  EXPECT_EQ(world.screens.objectWindow->points->GetText(), "2500");
  EXPECT_EQ(world.screens.statisticScreen->attractionView, 0);
  EXPECT_EQ(world.screens.statisticScreen->subject, -1);
}

}  // namespace
