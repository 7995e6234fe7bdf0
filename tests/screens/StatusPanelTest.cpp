/*
 * Checks the status panel's texts against a ScreenWorld. Each test sets fields on the world's
 * host, calls a refresh on the ScreenSet and reads the panel's static texts back by element id.
 * The tests cover the full refresh's number, date and time formats, and the captions and styles
 * set up by CreateAll. They also cover the per-frame refresh that waits for a character manager,
 * and the one-time first-visitors notice that arms the park events. The last group checks the
 * lights that ApplyLights turns on by points. Each test builds its own ScreenWorld, so no host or
 * GUI state carries over between cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/particles/Spirograf.h"
#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiStaticText.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "screens/REraduzizObjectWindow.h"
#include "tests/screens/ScreenTestSupport.h"

using namespace gui_ids;

namespace {

using screentest::ScreenWorld;

std::string TextOf(ScreenWorld& world, int32_t id) {
  auto* text = dynamic_cast<CGuiStaticText*>(world.kit.Gui().FindElement(id));
  return text ? text->GetText().Std() : std::string("<none>");
}

// One table row. It holds the host values fed in, then the text each of the seven panel fields
// must show after the full refresh. The field what names the row in failure messages.
struct StatusCase {
  const char* what;
  int32_t cash;
  int32_t points;
  int32_t first;
  int32_t second;
  StatusDateTime clock;
  int32_t visitors;
  const char* cashText;
  const char* pointsText;
  const char* firstText;
  const char* secondText;
  const char* date;
  const char* time;
  const char* visitorsText;
};

class StatusFormatTest : public ::testing::TestWithParam<StatusCase> {};

// Sets all six host values, runs RefreshStatusDisplay once and compares every field's text with
// the row.
TEST_P(StatusFormatTest, TheCompleteRefreshWritesEveryValueInItsFormat) {
  const StatusCase& c = GetParam();
  ScreenWorld world;
  world.screens.CreateAll();
  world.host.cash = c.cash;
  world.host.points = c.points;
  world.host.firstPercentage = c.first;
  world.host.secondPercentage = c.second;
  world.host.clock = c.clock;
  world.host.visitors = c.visitors;
  world.screens.RefreshStatusDisplay();
  EXPECT_EQ(TextOf(world, REraduzizObjectWindow::kCashId), c.cashText) << c.what;
  EXPECT_EQ(TextOf(world, REraduzizObjectWindow::kPointsId), c.pointsText) << c.what;
  EXPECT_EQ(TextOf(world, REraduzizObjectWindow::kFirstGaugeId), c.firstText) << c.what;
  EXPECT_EQ(TextOf(world, REraduzizObjectWindow::kSecondGaugeId), c.secondText) << c.what;
  EXPECT_EQ(TextOf(world, REraduzizObjectWindow::kDateId), c.date) << c.what;
  EXPECT_EQ(TextOf(world, REraduzizObjectWindow::kTimeId), c.time) << c.what;
  EXPECT_EQ(TextOf(world, REraduzizObjectWindow::kVisitorsId), c.visitorsText) << c.what;
}

// Row one shows the date as two-digit day, two-digit month and year, so {2007, 3, 5, 21, 5}
// becomes "05-03-2007" and "21:05". Row two shows that cash -250 and points -3 keep their minus
// sign and that gauges get a percent sign. It also shows that year 12 is padded to "0012" and
// midnight to "00:00".
INSTANTIATE_TEST_SUITE_P(Table, StatusFormatTest,
                         ::testing::Values(StatusCase{"the start of a game",
                                                      30000,
                                                      0,
                                                      0,
                                                      100,
                                                      {2007, 3, 5, 21, 5},
                                                      0,
                                                      "30000",
                                                      "0",
                                                      "0%",
                                                      "100%",
                                                      "05-03-2007",
                                                      "21:05",
                                                      "0"},
                                           StatusCase{"debts and lost points keep their sign",
                                                      -250,
                                                      -3,
                                                      45,
                                                      7,
                                                      {12, 12, 30, 0, 0},
                                                      131,
                                                      "-250",
                                                      "-3",
                                                      "45%",
                                                      "7%",
                                                      "30-12-0012",
                                                      "00:00",
                                                      "131"}));

// CreateAll resets what it finds. The event grid's four rows drop to zero and the host's 77 points
// drop to 0, and the points text shows "0" in kPointsFormat. UpdateCashbox then writes -12
// straight into the cash text in kValueFormat.
TEST(StatusPanelTest, ThePanelsOwnTextsHaveTheirStylesAndCaptions) {
  ScreenWorld world;
  // The table is parsed before CreateAll, and the captions checked below are entries 100122 and
  // 100123 of it.
  world.kit.Gui().GetTextTable().Parse("100122 Events 100123 Park");
  world.host.points = 77;
  auto* events = dynamic_cast<CGuiGrid*>(world.kit.Gui().FindElement(kEventList));
  ASSERT_NE(events, nullptr);
  events->SetRowCount(4);
  world.screens.CreateAll();
  EXPECT_EQ(events->GetTotalRows(), 0);
  REraduzizObjectWindow& panel = *world.screens.objectWindow;
  EXPECT_EQ(world.host.points, 0);
  EXPECT_EQ(panel.points->GetText(), "0");
  EXPECT_EQ(panel.points->GetFormat(), REraduzizObjectWindow::kPointsFormat);
  EXPECT_EQ(TextOf(world, REraduzizObjectWindow::kEventsCaptionId), "Events");
  EXPECT_EQ(TextOf(world, REraduzizObjectWindow::kStatusCaptionId), "Park");
  panel.UpdateCashbox(-12);
  EXPECT_EQ(panel.cash->GetText(), "-12");
  EXPECT_EQ(panel.cash->GetFormat(), REraduzizObjectWindow::kValueFormat);
}

// While the host reports no character manager, RefreshCashDisplay leaves the cash text at its
// initial "30000" and gives no notice, even with 5 visitors. Once the manager exists, the same
// call writes cash "100", visitors "5" and the date "05-03-2007" from the host's clock, which the
// test never sets.
TEST(StatusPanelTest, ThePerFrameRefreshWaitsForTheCharacterManager) {
  ScreenWorld world;
  world.screens.CreateAll();
  world.host.hasCharacterManager = false;
  world.host.cash = 100;
  world.host.visitors = 5;
  world.screens.RefreshCashDisplay();
  EXPECT_EQ(TextOf(world, REraduzizObjectWindow::kCashId), "30000");
  EXPECT_EQ(world.host.flags.firstVisitorsNoticeGiven, 0);
  world.host.hasCharacterManager = true;
  world.screens.RefreshCashDisplay();
  EXPECT_EQ(TextOf(world, REraduzizObjectWindow::kCashId), "100");
  EXPECT_EQ(TextOf(world, REraduzizObjectWindow::kVisitorsId), "5");
  EXPECT_EQ(TextOf(world, REraduzizObjectWindow::kDateId), "05-03-2007");
}

// Provides the notice's two texts, 100184 and 100185. The table's underscores come out as spaces
// in the message lines. The clock is advanced by 123456 ms before the screens are built, so the
// tick at which the events are armed can be checked exactly.
class FirstVisitorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.kit.Gui().GetTextTable().Parse("100184 Welcome! 100185 The_first_visitors_are_here.");
    world.kit.Clock().AdvanceMs(123456);
    world.screens.CreateAll();
  }
  // Joins the message window's lines with a "|" after each, so the expected strings show where
  // every line ends.
  std::string Message() {
    std::string text;
    for (const EngineString& line : world.screens.messageWindow->textKind0->GetLines()) text += line.Std() + "|";
    return text;
  }
  ScreenWorld world;
};

// A frame with no visitors arms nothing. The first frame with one visitor opens the message and
// arms the events once, at tick 123456, with a timer from 10000 to 19999. After the message is
// closed, a frame with 9 visitors opens nothing and arms nothing more.
TEST_F(FirstVisitorsTest, TheNoticeComesOnceOnTheFirstFrameWithVisitors) {
  world.screens.RefreshCashDisplay();
  EXPECT_EQ(world.host.armCount, 0);
  world.host.visitors = 1;
  world.screens.RefreshCashDisplay();
  EXPECT_EQ(world.host.flags.messageOpen, 1);
  EXPECT_EQ(Message(), "Welcome!|The first visitors are here.|");
  EXPECT_EQ(world.host.armCount, 1);
  EXPECT_EQ(world.host.armedTick, 123456u);
  EXPECT_GE(world.host.armedTimer, 10000);
  EXPECT_LE(world.host.armedTimer, 19999);

  world.host.flags.messageOpen = 0;
  world.host.visitors = 9;
  world.screens.RefreshCashDisplay();
  EXPECT_EQ(world.host.armCount, 1);
  EXPECT_EQ(world.host.flags.messageOpen, 0);
}

// A scenario's goal, shown as it starts, stays until the player closes
// it; the notice and the park events come after.
TEST_F(FirstVisitorsTest, TheNoticeWaitsForAnOpenMessageToClose) {
  // A message shown before the visitors come keeps the notice back. While it is open, the refresh
  // neither replaces its text nor arms events nor marks the notice given. Clearing messageOpen
  // stands for the player closing it, and the very next refresh shows the notice.
  world.screens.messageWindow->Show("Build the stall", 0, nullptr, REraduzizMessageWindow::kNoTag);
  world.host.visitors = 2;
  world.screens.RefreshCashDisplay();
  EXPECT_EQ(Message(), "Build the stall|");
  EXPECT_EQ(world.host.armCount, 0);
  EXPECT_EQ(world.host.flags.firstVisitorsNoticeGiven, 0);
  world.host.flags.messageOpen = 0;
  world.screens.RefreshCashDisplay();
  EXPECT_EQ(Message(), "Welcome!|The first visitors are here.|");
  EXPECT_EQ(world.host.armCount, 1);
}

// Once a saved game has been loaded, visitors bring neither the arming nor a message.
TEST_F(FirstVisitorsTest, NeverAfterASavedGameWasLoaded) {
  world.host.flags.savedGameLoaded = 1;
  world.host.visitors = 3;
  world.screens.RefreshCashDisplay();
  EXPECT_EQ(world.host.armCount, 0);
  EXPECT_EQ(world.host.flags.messageOpen, 0);
}

// In tutorial mode the first visitors arm the events and mark the notice as given, but no message
// opens.
TEST_F(FirstVisitorsTest, TheTutorialArmsTheEventsWithoutTheNotice) {
  world.host.flags.tutorialMode = 1;
  world.host.visitors = 3;
  world.screens.RefreshCashDisplay();
  EXPECT_EQ(world.host.armCount, 1);
  EXPECT_EQ(world.host.flags.messageOpen, 0);
  EXPECT_EQ(world.host.flags.firstVisitorsNoticeGiven, 1);
}

// Points fed to ApplyLights, the number of lights, and how many of the first lights must end up
// active.
struct LightsCase {
  int32_t points;
  size_t count;
  size_t lit;
};

class LightsTest : public ::testing::TestWithParam<LightsCase> {};

// Every other light starts active, so the check proves that ApplyLights switches lights both on
// and off. Afterwards exactly the first lit lights are active and the rest are off.
TEST_P(LightsTest, TheFirstSpirographsShineByThePoints) {
  const LightsCase& c = GetParam();
  std::vector<std::unique_ptr<Spirograf>> owned;
  std::vector<Spirograf*> lights;
  for (size_t i = 0; i < c.count; ++i) {
    owned.push_back(std::make_unique<Spirograf>(plat::Vec3{0, 0, 0}, 1));
    owned.back()->active = i % 2 == 0;
    lights.push_back(owned.back().get());
  }
  ScreenSet::ApplyLights(lights, c.points);
  for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(lights[i]->active, i < c.lit) << c.points << " light " << i;
}

// In these rows, 0, 999 and -4000 points each light one, 2500 lights two, and 10000 and 250000
// light all ten. An empty list with 5000 points is a no-op.
INSTANTIATE_TEST_SUITE_P(Table, LightsTest,
                         ::testing::Values(LightsCase{0, 10, 1}, LightsCase{999, 10, 1}, LightsCase{2500, 10, 2},
                                           LightsCase{10000, 10, 10}, LightsCase{250000, 10, 10},
                                           LightsCase{-4000, 10, 1}, LightsCase{5000, 0, 0}));

}  // namespace
