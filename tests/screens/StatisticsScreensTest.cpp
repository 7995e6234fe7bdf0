// The statistics window, the attraction list and the upgrade screen over
// the demo park's GUI: the chart's series by category and depth, the
// attraction's uses and costs, the ledger left as it was by looking, and
// the upgrade's price, booking and limits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiChart.h"
#include "gui/widgets/CGuiComboBox.h"
#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiStaticText.h"
#include "gui/widgets/CGuiTextBox.h"
#include "engine/render/ZOdevuvTexture.h"
#include "park/ledger/LedgerEntryNode.h"
#include "park/ledger/LedgerKinds.h"
#include "park/objects/CAttraction.h"
#include "park/GuiIds.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

using screentest::LoadDemoGui;
using screentest::ScreenWorld;

// Opaque colours in the same ARGB layout the chart series report, so they can be compared directly
// with each series' colour.
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00C000, kBlue = 0xFF0000FF;

// Each test gets a screen world with no framework GUI. SetUp fills it with the demo park's GUI
// instead and creates every screen over it.
class StatisticsScreensTest : public ::testing::Test {
 protected:
  // The demo GUI is loaded before CreateAll so that the screens are created over its pages, and
  // the running-game flag is raised only once they exist.
  void SetUp() override {
    LoadDemoGui(world.kit.Gui());
    world.host.clock = {2008, 3, 5, 14, 0};
    world.screens.CreateAll();
    world.host.flags.gameRunning = 1;
  }

  // The fixture owns each attraction through `owned`, while the host holds only the raw pointer,
  // as the game's list would. The returned reference stays valid when `owned` grows, because the
  // unique_ptr keeps the object where it is. The upgrade cost starts at twice the build cost, so a
  // build cost of 1000 gives the first upgrade price of 2000.
  CAttraction& AddAttraction(const char* name, int32_t number, int32_t buildCost) {
    auto attraction = std::make_unique<CAttraction>();
    attraction->id = name;
    attraction->displayName = name;
    attraction->objectNumber = number;
    attraction->buildCost = buildCost;
    attraction->upgradeCost = 2 * buildCost;
    world.host.attractions.push_back(attraction.get());
    owned.push_back(std::move(attraction));
    return *owned.back();
  }
  // The host stamps each booking with its clock, so the clock is moved to the wanted day and hour
  // only for this booking and then restored. The screens' "now" is therefore the SetUp clock in
  // every test.
  void Book(int32_t kind, int32_t subject, int32_t amount, int32_t day, int32_t hour) {
    const StatusDateTime now = world.host.clock;
    world.host.clock.day = day;
    world.host.clock.hour = hour;
    world.host.BookLedgerKind(kind, subject, amount);
    world.host.clock = now;
  }
  // Each button gets a click and a pass of its own. The final extra pass runs whatever the last
  // handler posted, such as the page a button opens.
  void Press(std::initializer_list<int32_t> buttons) {
    for (int32_t button : buttons) {
      world.Click(button);
      world.RunPass();
    }
    world.RunPass();
  }
  // The combo box is set first, as a user's choice would leave it, and the select command then
  // carries the same index. The ASSERT ends only this helper, not the test, when the list is
  // missing.
  void Choose(int32_t list, int32_t index) {
    auto* combo = dynamic_cast<CGuiComboBox*>(world.kit.Gui().FindElement(list));
    ASSERT_NE(combo, nullptr);
    combo->SetSelectedIndex(index);
    world.Select(list, index);
    world.RunPass();
  }
  // A missing or non-text element yields "<missing>", so the test reports a mismatch instead of
  // dereferencing null.
  std::string Text(int32_t id) {
    auto* text = dynamic_cast<CGuiStaticText*>(world.kit.Gui().FindElement(id));
    return text ? text->GetText().Std() : "<missing>";
  }
  REraduzizStatisticScreen& Statistics() { return *world.screens.statisticScreen; }
  CGuiChart& Chart() { return *Statistics().chart; }
  std::string GuiText(int32_t id) { return world.kit.Gui().GetText(id).Std(); }

  // False: no framework GUI is built, since SetUp loads the demo park's description instead.
  ScreenWorld world{false};
  std::vector<std::unique_ptr<CAttraction>> owned;
};

// --- Statistics window ----------------------------------------------------------

TEST_F(StatisticsScreensTest, EachParkCategoryChartsItsKindsInTheirColours) {
  // One park category: the title text it should show, then its series' colours and name texts in
  // the order the chart holds them.
  struct Case {
    int32_t category;
    int32_t titleText;
    std::vector<uint32_t> colours;
    std::vector<int32_t> nameTexts;
  };
  // Only the second value of each Refresh changes between cases, and the category counts run 5, 3,
  // 3, 2, 1, 1.
  const std::vector<Case> cases = {
      {1, 100201, {kRed, kGreen, kBlue, 0xFF800000, 0xFF808000}, {100201, 100209, 100210, 100211, 100212}},
      {2, 100202, {kRed, kGreen, kBlue}, {100192, 100213, 100193}},
      {3, 100203, {kRed, kGreen, kBlue}, {100189, 100214, 100215}},
      {4, 100204, {kRed, kGreen}, {100106, 100105}},
      {5, 100205, {kRed}, {100108}},
      {6, 100206, {kRed}, {100139}},
  };
  for (const Case& c : cases) {
    Statistics().Refresh({0, c.category, 0, -1, 2008, 0, 0, 0, 0, 0});
    // The count is asserted first so the loop below cannot index past the series the chart holds.
    ASSERT_EQ(Chart().GetSeries().size(), c.colours.size()) << c.category;
    EXPECT_EQ(Chart().title.Std(), GuiText(c.titleText)) << c.category;
    for (size_t k = 0; k < c.colours.size(); ++k) {
      EXPECT_EQ(Chart().GetSeries()[k].colour, c.colours[k]) << c.category;
      EXPECT_EQ(Chart().GetSeries()[k].name.Std(), GuiText(c.nameTexts[k])) << c.category;
    }
  }
  // The loop ended on category 6, whose value axis takes its caption from the text table, while
  // category 1 charts percentages.
  EXPECT_EQ(Chart().yAxisCaption.Std(), GuiText(100104));
  Statistics().Refresh({0, 1, 0, -1, 2008, 0, 0, 0, 0, 0});
  EXPECT_EQ(Chart().yAxisCaption.Std(), "%");
  // Category 7 lies past the six categories and charts nothing.
  Statistics().Refresh({0, 7, 0, -1, 2008, 0, 0, 0, 0, 0});
  EXPECT_TRUE(Chart().GetSeries().empty());
}

// Three ticket bookings: 26 and 30 in two hours of day 5, and 26 on day 6, all in the current
// year.
TEST_F(StatisticsScreensTest, TheChoiceOfYearMonthAndDaySetsThePointsAndTheAxis) {
  world.host.startYear = 2006;
  Book(ledger::kTicket, -1, 26, 5, 10);
  Book(ledger::kTicket, -1, 30, 5, 11);
  Book(ledger::kTicket, -1, 26, 6, 10);
  struct Case {
    int32_t year, month, day;
    size_t points;
    int32_t axisText;
    float sumAtFive;  // the point at x = 5 (a day, an hour or a month), or the last year
  };
  // Year view: 13 points, and May (x = 5) is empty. March: 32 points, and day 5 holds 26 + 30 =
  // 56. Day 5: 25 points, and hour 5 is empty. All years (year 0): a single point holding every
  // booking, 26 + 30 + 26 = 82.
  for (const Case& c : {Case{2008, 0, 0, 13, 100195, 0}, Case{2008, 3, 0, 32, 100196, 56},
                        Case{2008, 3, 5, 25, 100197, 0}, Case{0, 0, 0, 1, 100194, 82}}) {
    Statistics().Refresh({0, 5, 0, -1, c.year, c.month, c.day, 0, 0, 0});
    ASSERT_EQ(Chart().GetSeries().size(), 1u);
    const auto& points = Chart().GetSeries()[0].points;
    // The first point always sits at x = 0 and the last at one less than the count, so index 0 of
    // the month and day views is a point with no data.
    ASSERT_EQ(points.size(), c.points) << c.month << "/" << c.day;
    EXPECT_EQ(points.front().first, 0.0f);
    EXPECT_EQ(points.back().first, float(c.points - 1));
    EXPECT_EQ(Chart().xAxisCaption.Std(), GuiText(c.axisText));
    // Views with more than five points are checked at x = 5, and the one-point view at its only
    // point.
    EXPECT_EQ(points[c.points > 5 ? 5 : 0].second, c.sumAtFive);
  }
  // The month chart of March: the hours of day 5 sum up in that day.
  Statistics().Refresh({0, 5, 0, -1, 2008, 3, 5, 0, 0, 0});
  const auto& hours = Chart().GetSeries()[0].points;
  // Each hour keeps its own booking: 26 at hour 10 and 30 at hour 11, while hour 0 holds nothing.
  EXPECT_EQ(hours[10].second, 26);
  EXPECT_EQ(hours[11].second, 30);
  EXPECT_EQ(hours[0].second, 0);
}

// The start year is set on the screen too, which was created in SetUp with the earlier one.
TEST_F(StatisticsScreensTest, TheListsOfferEveryYearOnceAndDriveTheChart) {
  world.host.startYear = 2006;
  Statistics().startYear = 2006;
  Press({gui_ids::kFinanceButton, REraduzizSummaryScreen::kStatisticsId});
  ASSERT_TRUE(world.IsShown(gui_ids::kStatistic));
  EXPECT_EQ(world.host.flags.modal, 1);
  CGuiComboBox& years = *Statistics().yearList;
  // The years run from 2006 to the clock's 2008, each listed once, with the current one chosen.
  ASSERT_EQ(years.GetItemCount(), 3);
  EXPECT_EQ(years.GetItemText(0).Std(), "2006");
  EXPECT_EQ(years.GetItemText(2).Std(), "2008");
  EXPECT_EQ(years.GetSelectedIndex(), 2);
  // The month list has one entry more than the twelve months and the day list one more than 31,
  // matching the point counts of the year and month views.
  EXPECT_EQ(Statistics().monthList->GetItemCount(), 13);
  EXPECT_EQ(Statistics().dayList->GetItemCount(), 32);

  // With no month chosen, the staff series span the year: 13 points each.
  Choose(REraduzizStatisticScreen::kCategoryListId, 2);  // staff
  EXPECT_EQ(Chart().GetSeries().size(), 3u);
  EXPECT_EQ(Chart().GetSeries()[0].points.size(), 13u);
  Choose(REraduzizStatisticScreen::kMonthListId, 3);
  EXPECT_EQ(Chart().GetSeries()[0].points.size(), 32u);
  Choose(REraduzizStatisticScreen::kDayListId, 5);
  EXPECT_EQ(Chart().GetSeries()[0].points.size(), 25u);
  // Choosing another year resets the month to 0 but keeps the staff category, whose third series
  // is still named.
  Choose(REraduzizStatisticScreen::kYearListId, 0);
  EXPECT_EQ(Statistics().year, 2006);
  EXPECT_EQ(Statistics().month, 0);
  EXPECT_EQ(Chart().GetSeries()[2].name.Std(), GuiText(100215));

  // Closing the window takes back the modal flag that opening it raised.
  Press({REraduzizStatisticScreen::kCloseId});
  EXPECT_FALSE(world.IsShown(gui_ids::kStatistic));
  EXPECT_EQ(world.host.flags.modal, 0);
}

// A reopened window charts this year's tickets with the lists saying so,
// also after another category was chosen, and lists the years of the game
// that runs now: one loaded since the window was made, or a year begun.
TEST_F(StatisticsScreensTest, AReopenedWindowChartsAndListsTheGameAsItIsNow) {
  // Closing first makes each opening run the whole finance-to-statistics route again. A failed
  // ASSERT inside the lambda returns only from the lambda.
  const auto open = [&] {
    Press({REraduzizStatisticScreen::kCloseId});
    Press({gui_ids::kFinanceButton, REraduzizSummaryScreen::kStatisticsId});
    ASSERT_TRUE(world.IsShown(gui_ids::kStatistic));
  };
  // The references are taken once; the same combo boxes must serve every reopening.
  CGuiComboBox& categories = *Statistics().categoryList;
  CGuiComboBox& years = *Statistics().yearList;
  open();
  Choose(REraduzizStatisticScreen::kCategoryListId, 2);  // staff
  ASSERT_EQ(Chart().GetSeries().size(), 3u);

  open();
  // After the staff choice, a reopening starts again on the ticket category with its single
  // series.
  EXPECT_EQ(categories.GetItemData(categories.GetSelectedIndex()), uint32_t(REraduzizStatisticScreen::kTicketCategory));
  ASSERT_EQ(Chart().GetSeries().size(), 1u);
  Choose(REraduzizStatisticScreen::kMonthListId, 3);
  ASSERT_EQ(Chart().GetSeries().size(), 1u) << "a month of the category chosen before";
  // 100108 is the name the ticket category (5) gave its series above, so the month chart stayed on
  // tickets.
  EXPECT_EQ(Chart().GetSeries()[0].name.Std(), GuiText(100108));

  // A game of other years loaded, then its year turning.
  world.host.startYear = 2001;
  // The year list follows the host's start year and clock at each opening: 2001 to 2002 gives two
  // entries, with the last one chosen.
  world.host.clock.year = 2002;
  open();
  ASSERT_EQ(years.GetItemCount(), 2);
  EXPECT_EQ(years.GetItemText(0).Std(), "2001");
  EXPECT_EQ(years.GetSelectedIndex(), 1);
  // After the year turns, the list grows to three entries and the window's year follows the clock.
  world.host.clock.year = 2003;
  open();
  ASSERT_EQ(years.GetItemCount(), 3);
  EXPECT_EQ(years.GetSelectedIndex(), 2);
  EXPECT_EQ(Statistics().year, 2003);
}

TEST_F(StatisticsScreensTest, LookingAtTheStatisticsLeavesTheLedgerAsItWas) {
  AddAttraction("Attr_tobbin", 4, 1000);
  Book(ledger::kTicket, -1, 26, 5, 10);
  const int32_t records = world.host.ledgerRecords.Count();
  const size_t entries = world.host.ledgerTree.Entries().size();
  // Years 0 and 2001 have no data, and every category is viewed in them as well as in the current
  // year.
  for (int32_t category = 1; category <= 6; ++category) {
    for (int32_t year : {0, 2001, 2008}) Statistics().Refresh({0, category, 0, -1, year, 3, 0, 0, 0, 0});
  }
  Statistics().OpenAttractionView(4, "Attr_tobbin");
  Statistics().Refresh({1, 2, 1, 4, 2001, 0, 0, 0, 0, 0});
  EXPECT_EQ(world.host.ledgerRecords.Count(), records);
  EXPECT_EQ(world.host.ledgerTree.Entries().size(), entries);
  // Looking up 2001 in an entry must not add a year node for it.
  EXPECT_EQ(world.host.ledgerTree.FindEntry(0, 5, 16, -1)->FindYear(2001), nullptr);
  // A series the ledger does not hold reads as zeros of the chosen depth.
  const auto& points = Chart().GetSeries()[0].points;
  // The empty attraction series still has the 13 points of a year view.
  EXPECT_EQ(points.size(), 13u);
  for (const auto& point : points) EXPECT_EQ(point.second, 0);
}

TEST_F(StatisticsScreensTest, TheAttractionViewShowsItsUsesOrItsCosts) {
  AddAttraction("Attr_tobbin", 4, 1000);
  AddAttraction("Attr_other", 5, 1000);
  // Attraction 4 gets two uses in the same hour and attraction 5 one, so attraction 4's chart must
  // leave out the other attraction's use.
  Book(ledger::kUse, 4, 1, 5, 10);
  Book(ledger::kUse, 4, 1, 5, 10);
  Book(ledger::kUse, 5, 1, 5, 10);
  Book(ledger::kBuild, 4, 1000, 5, 9);
  Book(ledger::kUpgrade, 4, 2000, 5, 12);

  // The title is the name passed in, not the attraction's display name.
  Statistics().OpenAttractionView(4, "Tobbin's wheel");
  ASSERT_EQ(Chart().GetSeries().size(), 1u);
  EXPECT_EQ(Chart().GetSeries()[0].colour, 0xFF800080u);
  EXPECT_EQ(Chart().title.Std(), "Tobbin's wheel");
  const auto& uses = Chart().GetSeries()[0].points;
  // The view opens on today by hour: 25 points, with hour 10 holding attraction 4's two uses only.
  ASSERT_EQ(uses.size(), 25u);
  EXPECT_EQ(uses[10].second, 2);
  // In the attraction view the category list shrinks to three entries, with entry 1 showing the
  // uses.
  EXPECT_EQ(Statistics().categoryList->GetSelectedIndex(), 1);
  EXPECT_EQ(Statistics().categoryList->GetItemCount(), 3);

  Choose(REraduzizStatisticScreen::kCategoryListId, 0);  // costs
  ASSERT_EQ(Chart().GetSeries().size(), 3u);
  EXPECT_EQ(Chart().GetSeries()[0].colour, kRed);
  EXPECT_EQ(Chart().GetSeries()[2].colour, kBlue);
  // The costs of the year by month: March holds the build and the upgrade.
  EXPECT_EQ(Chart().GetSeries()[0].points[3].second, 1000);
  EXPECT_EQ(Chart().GetSeries()[2].points[3].second, 2000);

  // The hide-all takes the window back to the park view.
  world.host.HideGameScreens();
  // The host's hide-all, which also hides the screens, resets the subject and restores the six
  // park categories.
  EXPECT_EQ(Statistics().attractionView, 0);
  EXPECT_EQ(Statistics().subject, -1);
  EXPECT_EQ(Statistics().categoryList->GetItemCount(), 6);
}

// --- Attraction list ---------------------------------------------------------------

TEST_F(StatisticsScreensTest, TheListOpensTheAttractionOfTheRowEvenAfterARemoval) {
  // The first attraction gets level 3 so its level cell can be told from the default.
  AddAttraction("Attr_tobbin", 4, 1000).level = 3;
  AddAttraction("Attr_other", 7, 500);
  Press({gui_ids::kFinanceButton, REraduzizSummaryScreen::kAttractionListId});
  ASSERT_TRUE(world.IsShown(gui_ids::kBuilUpg));
  CGuiGrid& list = *world.screens.builUpgScreen->list;
  // FindCell takes the column, then the row. Row 1 is the second attraction, and its column-2 cell
  // reads 1000, twice its build cost of 500, which AddAttraction sets as the upgrade cost.
  EXPECT_EQ(list.FindCell(0, 1)->text, "Attr_other");
  EXPECT_EQ(list.FindCell(1, 0)->text, "3");
  EXPECT_EQ(list.FindCell(2, 1)->text, "1000");

  // The first attraction goes; its row opens nothing, the other's still
  // opens the other.
  world.host.attractions.erase(world.host.attractions.begin());
  list.SetSelectedRow(0, true);
  world.Select(REraduzizBuilUpgScreen::kListId, 0);
  // Two passes: one for the select and one for the page change it posts.
  world.RunPass();
  world.RunPass();
  EXPECT_FALSE(world.IsShown(gui_ids::kBuilUpg));
  EXPECT_FALSE(world.IsShown(gui_ids::kSummary));
  EXPECT_FALSE(world.IsShown(gui_ids::kUpgrade));
  EXPECT_EQ(world.host.flags.modal, 0);

  list.SetSelectedRow(1, true);
  world.Select(REraduzizBuilUpgScreen::kListId, 1);
  world.RunPass();
  world.RunPass();
  EXPECT_TRUE(world.IsShown(gui_ids::kUpgrade));
  EXPECT_EQ(world.screens.upgradeScreen->shownNumber, 7);
  EXPECT_EQ(world.host.flags.modal, 1);
  EXPECT_EQ(Text(REraduzizUpgradeScreen::kNameId), "Attr_other");
}

TEST_F(StatisticsScreensTest, AnEmptyParkGivesAnEmptyListWhoseChoiceClosesThePages) {
  Press({gui_ids::kFinanceButton, REraduzizSummaryScreen::kAttractionListId});
  // No attractions means not even a first cell exists.
  EXPECT_EQ(world.screens.builUpgScreen->list->FindCell(0, 0), nullptr);
  world.Select(REraduzizBuilUpgScreen::kListId, 0);
  world.RunPass();
  world.RunPass();
  EXPECT_FALSE(world.IsShown(gui_ids::kSummary));
  EXPECT_FALSE(world.IsShown(gui_ids::kUpgrade));
  EXPECT_EQ(world.host.flags.modal, 0);
}

// --- Upgrade screen --------------------------------------------------------------------

TEST_F(StatisticsScreensTest, UpgradesCostTheNextLevelTimesTheBuildPriceUpToLevelThree) {
  // Condition 40 is below full, to show that an upgrade restores it. With 5000 cash, exactly two
  // upgrades (2000 + 3000) can be paid.
  CAttraction& wheel = AddAttraction("Attr_tobbin", 4, 1000);
  wheel.condition = 40;
  world.host.cash = 5000;
  world.screens.upgradeScreen->ShowAttraction(wheel);
  EXPECT_EQ(Text(REraduzizUpgradeScreen::kPriceId), "2000");
  Press({REraduzizUpgradeScreen::kUpgradeId});
  EXPECT_EQ(wheel.level, 2);
  EXPECT_EQ(wheel.condition, 100);
  // The next price is the next level times the build price: 3 × 1000.
  EXPECT_EQ(wheel.upgradeCost, 3000);
  EXPECT_EQ(world.host.cash, 3000);
  EXPECT_EQ(world.host.spendings, std::vector<int32_t>{2000});
  // Each upgrade is booked twice: in the park-wide entry (subject -1) and in the attraction's own
  // (subject 4).
  EXPECT_EQ(world.host.ledgerTree.FindEntry(0, 2, ledger::kUpgrade, -1)->Amount(), 2000);
  EXPECT_EQ(world.host.ledgerTree.FindEntry(1, 2, ledger::kUpgrade, 4)->Amount(), 2000);

  Press({REraduzizUpgradeScreen::kUpgradeId});
  EXPECT_EQ(wheel.level, 3);
  EXPECT_EQ(world.host.cash, 0);
  // At level 3 the price reads "-" and the button stops taking clicks.
  EXPECT_EQ(Text(REraduzizUpgradeScreen::kPriceId), "-");
  EXPECT_EQ(world.screens.upgradeScreen->upgradeButton->interactive, 0);
  EXPECT_EQ(Text(REraduzizUpgradeScreen::kLevelTextId), GuiText(100163) + " 3");

  // At the top level nothing more is bought, however rich the park.
  world.host.cash = 100000;
  Press({REraduzizUpgradeScreen::kUpgradeId});
  EXPECT_EQ(wheel.level, 3);
  EXPECT_EQ(world.host.cash, 100000);
  // The park-wide total stays at the two bought upgrades, 2000 + 3000, even though cash is
  // plentiful.
  EXPECT_EQ(world.host.ledgerTree.FindEntry(0, 2, ledger::kUpgrade, -1)->Amount(), 5000);
}

// The next pop-up of the park closes the window, whether it was opened on
// an attraction or refilled after an upgrade.
TEST_F(StatisticsScreensTest, TheWindowAsksToBeClosedByTheNextPopUp) {
  CAttraction& wheel = AddAttraction("Attr_tobbin", 4, 1000);
  world.screens.upgradeScreen->ShowAttraction(wheel);
  EXPECT_EQ(world.host.upgradePagesArmed, 1);
  // The flag is cleared in between so that FillInfo is seen to arm it by itself.
  world.host.upgradePagesArmed = 0;
  world.screens.upgradeScreen->FillInfo(wheel.objectNumber);
  EXPECT_EQ(world.host.upgradePagesArmed, 1);
}

TEST_F(StatisticsScreensTest, TheCashCountsAtTheClickNotWhenTheWindowOpened) {
  CAttraction& wheel = AddAttraction("Attr_tobbin", 4, 1000);
  world.host.cash = 5000;
  world.screens.upgradeScreen->ShowAttraction(wheel);
  ASSERT_EQ(world.screens.upgradeScreen->upgradeButton->interactive, 1);
  // The button was enabled at 5000, and cash now drops below the 2000 price before the click.
  world.host.cash = 1999;
  Press({REraduzizUpgradeScreen::kUpgradeId});
  EXPECT_EQ(wheel.level, 1);
  EXPECT_EQ(world.host.cash, 1999);
  EXPECT_EQ(world.host.ledgerRecords.Count(), 0);
  // The refused click also refreshes the button to match the cash now held.
  EXPECT_EQ(world.screens.upgradeScreen->upgradeButton->interactive, 0);
}

TEST_F(StatisticsScreensTest, TheConditionBarStaysWithinItsFrame) {
  struct Case {
    int32_t condition, width;
  };
  // The bar spans 256 at condition 100, so 50 gives 128. Values below 0 or above 100 clamp to the
  // frame.
  for (const Case& c : {Case{50, 128}, Case{100, 256}, Case{0, 0}, Case{-30, 0}, Case{140, 256}}) {
    // Each case gets a new object number, so every ShowAttraction is given a distinct attraction.
    CAttraction& attraction = AddAttraction("Attr_tobbin", int32_t(owned.size()) + 1, 1000);
    attraction.condition = c.condition;
    world.screens.upgradeScreen->ShowAttraction(attraction);
    EXPECT_EQ(world.screens.upgradeScreen->conditionBar->record->width, c.width) << c.condition;
  }
}

TEST_F(StatisticsScreensTest, TheBookGivesTheDescriptionAndPictureAndTheLevelTheBadges) {
  BookItem entry;
  entry.geometryName = "Attr_tobbin";
  // The first description line ends where the "XX" marker begins.
  entry.shortDescription = "A big wheel.XXIt turns slowly.";
  entry.imageName = "tobbin.png";
  // The book entry is found through its geometry name, which matches the attraction's id.
  world.screens.buildBook->realmItems[1].push_back(entry);
  CAttraction& wheel = AddAttraction("Attr_tobbin", 4, 1000);
  wheel.level = 2;
  REraduzizUpgradeScreen& screen = *world.screens.upgradeScreen;
  screen.ShowAttraction(wheel);
  EXPECT_EQ(screen.description->GetLines().front(), "A big wheel.");
  const std::string picture = screen.picture->record->backgroundTexture->GetFileName();
  EXPECT_NE(picture.find("BuildingImages"), std::string::npos) << picture;
  EXPECT_NE(picture.find("tobbin.png"), std::string::npos) << picture;
  auto badge = [&](size_t k) { return screen.badges[k]->record->backgroundTexture->GetFileName(); };
  // Level 2 earns the first two badges, and the third slot shows the blank texture.
  EXPECT_NE(badge(0).find("ATTR_level_1"), std::string::npos);
  EXPECT_NE(badge(1).find("ATTR_level_2"), std::string::npos);
  EXPECT_NE(badge(2).find("alphaPX"), std::string::npos);

  CAttraction& other = AddAttraction("Attr_other", 5, 1000);
  screen.ShowAttraction(other);
  // Without a book entry, the picture is named after the attraction's id, and the description
  // keeps the previous attraction's text.
  EXPECT_NE(screen.picture->record->backgroundTexture->GetFileName().find("Attr_other.jpg"), std::string::npos);
  EXPECT_EQ(screen.description->GetLines().front(), "A big wheel.");
}

TEST_F(StatisticsScreensTest, TheButtonsActOnTheShownAttractionOnly) {
  CAttraction& wheel = AddAttraction("Attr_tobbin", 4, 1000);
  world.screens.upgradeScreen->ShowAttraction(wheel);
  Press({REraduzizUpgradeScreen::kSpeedIds[2]});
  EXPECT_EQ(wheel.rideKind, 2);
  // Two repair clicks still list the attraction once, because the host adds each attraction only
  // once.
  Press({REraduzizUpgradeScreen::kRepairId, REraduzizUpgradeScreen::kRepairId});
  EXPECT_EQ(world.host.managerAttractions, std::vector<CAttraction*>{&wheel});

  // Opening its statistics shows its uses of today by hour.
  Press({REraduzizUpgradeScreen::kStatisticsId});
  EXPECT_TRUE(world.IsShown(gui_ids::kStatistic));
  EXPECT_EQ(Statistics().subject, 4);
  EXPECT_EQ(Chart().GetSeries()[0].points.size(), 25u);

  // Gone from the park: the speed click is left to the rest of the chain.
  world.host.attractions.clear();
  // With the attraction gone from the park, the screen does not consume the command: its sender is
  // left as it was and the ride kind stays unchanged.
  GuiCommand speed{REraduzizUpgradeScreen::kSpeedIds[0], -1, kCmdClick, 0, 0, 0};
  world.screens.upgradeScreen->OnGuiCommand(speed);
  EXPECT_EQ(speed.sender, REraduzizUpgradeScreen::kSpeedIds[0]);
  EXPECT_EQ(wheel.rideKind, 2);
}

}  // namespace
