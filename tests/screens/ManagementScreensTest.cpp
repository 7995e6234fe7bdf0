// The management screens over the demo park's GUI: the staff window hires
// and dismisses, the finance overview sums the ledger, the ticket counter
// and the sweet shop keep pending prices, and the speed window sets the
// game speed.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiStaticText.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "park/ledger/LedgerEntryNode.h"
#include "park/ledger/LedgerKinds.h"
#include "platform/os/Random.h"
#include "screens/REraduzizShopScreen.h"
#include "screens/REraduzizSpeedWindow.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "screens/REraduzizTicketScreen.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

using Summary = REraduzizSummaryScreen;
using screentest::LoadDemoGui;
using screentest::ScreenWorld;

// Each test starts with the demo GUI loaded, every screen created and the game flagged as running.
// The helpers drive the screens by clicks and read the results back from the fake host.
class ManagementScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadDemoGui(world.kit.Gui());
    world.screens.CreateAll();
    world.host.flags.gameRunning = 1;
  }

  // Gives "<missing>" when the id is not found or is not static text, so a bad lookup shows up in
  // the failure message instead of crashing.
  std::string Text(int32_t id) {
    auto* text = dynamic_cast<CGuiStaticText*>(world.kit.Gui().FindElement(id));
    return text ? text->GetText().Std() : "<missing>";
  }
  // Clicks the buttons in turn, each in a frame of its own, and one frame
  // more for the pages they post.
  void Press(std::initializer_list<int32_t> buttons) {
    for (int32_t button : buttons) {
      world.Click(button);
      world.RunPass();
    }
    world.RunPass();
  }
  // The park-wide ledger sum of a kind; 0 without an entry.
  int32_t LedgerSum(int32_t kind) {
    const ledger::KindInfo* info = ledger::FindKind(kind);
    const LedgerEntryNode* entry = world.host.ledgerTree.FindEntry(0, info->category, kind, -1);
    return entry ? entry->Amount() : 0;
  }
  // Ids come in the host's staff order, so the comparisons also check the order of hiring.
  std::vector<int32_t> StaffIds() {
    std::vector<int32_t> ids;
    for (const auto& member : world.host.staff) ids.push_back(member.id);
    return ids;
  }
  REraduzizStaffScreen& Staff() { return *world.screens.staffScreen; }

  ScreenWorld world{false};
};

// Index 0 is cleaners, 1 gardeners and 2 engineers, matching the staff entries and ledger kinds
// checked below.
constexpr int32_t kCleanerPlus = REraduzizStaffScreen::kPlusIds[0], kGardenerPlus = REraduzizStaffScreen::kPlusIds[1],
                  kEngineerPlus = REraduzizStaffScreen::kPlusIds[2];
constexpr int32_t kGardenerMinus = REraduzizStaffScreen::kMinusIds[1],
                  kEngineerMinus = REraduzizStaffScreen::kMinusIds[2];

// --- Staff -------------------------------------------------------------------

TEST_F(ManagementScreensTest, TwoCleanersCostExactlyTheCashAndStartAtTheRestaurant) {
  // Two cleaners at 2000 each leave exactly 0, which the cash and ledger checks confirm.
  world.host.cash = 4000;
  // The expected z of 7 is the restaurant's point, not the entrance's.
  world.host.placements = {{"Attr_MainEntrance", {1, 0, 1}}, {"restaurant_de_tarrowby", {5, 0, 7}}};
  // The finance button opens the overview; its staff button then opens the staff page beside it.
  Press({gui_ids::kFinanceButton, REraduzizSummaryScreen::kStaffId});
  ASSERT_TRUE(world.IsShown(gui_ids::kStaff));
  Press({kCleanerPlus, kCleanerPlus});
  EXPECT_EQ(Text(REraduzizStaffScreen::kCountIds[0]), "2");
  Press({REraduzizStaffScreen::kCommitId});

  EXPECT_EQ(world.host.cash, 0);
  // Cleaner ids start at 1000, gardeners at 2000 and engineers at 3000, issued one after another.
  EXPECT_EQ(StaffIds(), (std::vector<int32_t>{1000, 1001}));
  for (const auto& member : world.host.staff) {
    EXPECT_EQ(member.kind, 23);
    EXPECT_EQ(member.position.z, 7);
  }
  ASSERT_EQ(world.host.placedCharacters.size(), 2u);
  EXPECT_EQ(world.host.placedCharacters[1].id, 1001);
  // staffEntry ties the placed character to entry 0, the cleaners.
  EXPECT_EQ(world.host.placedCharacters[1].staffEntry, 0);
  EXPECT_EQ(Staff().entries[0].count, 2);
  EXPECT_EQ(LedgerSum(ledger::kHireCleaners), 4000);
  EXPECT_FALSE(world.IsShown(gui_ids::kStaff));
  // The overview beside it shows the new staff costs.
  EXPECT_EQ(Text(Summary::kTotalTextIds[Summary::kStaffCosts]), "4000 ");
}

TEST_F(ManagementScreensTest, AHireOneCoinShortIsRefusedWithTheMessage) {
  // One coin below the 4000 that two cleaners cost.
  world.host.cash = 3999;
  Press({gui_ids::kFinanceButton, REraduzizSummaryScreen::kStaffId, kCleanerPlus, kCleanerPlus,
         REraduzizStaffScreen::kCommitId});
  // The whole order is refused: no one is hired, nothing is booked, and the pending count is
  // cleared rather than kept for another try.
  EXPECT_EQ(world.host.cash, 3999);
  EXPECT_TRUE(world.host.staff.empty());
  EXPECT_EQ(Staff().entries[0].count, 0);
  EXPECT_EQ(Staff().entries[0].pending, 0);
  EXPECT_EQ(world.host.ledgerRecords.Count(), 0);
  EXPECT_EQ(world.host.flags.messageOpen, 1);
  // The refusal opens the message window's kind 0 page with text in it.
  EXPECT_TRUE(world.IsShown(REraduzizMessageWindow::kPageKind0));
  EXPECT_FALSE(world.screens.messageWindow->textKind0->GetLines().empty());
}

TEST_F(ManagementScreensTest, DismissalsSendTheCharactersHomeAndBookNothingNegative) {
  world.host.placements = {{"Attr_MainEntrance", {1, 0, 1}}, {"Attr_tobbin", {3, 0, 3}}};
  // Hires two gardeners (2000, 2001) and one engineer (3000) in one commit.
  Press({kGardenerPlus, kGardenerPlus, kEngineerPlus, REraduzizStaffScreen::kCommitId});
  ASSERT_EQ(StaffIds(), (std::vector<int32_t>{2000, 2001, 3000}));
  // Dismissing staff must neither refund nor charge, so the cash after hiring is the reference.
  const int32_t cashAfterHiring = world.host.cash;

  // Three presses of minus for two gardeners: the count stops at 0.
  Press({kGardenerMinus, kGardenerMinus, kGardenerMinus});
  EXPECT_EQ(Text(REraduzizStaffScreen::kCountIds[1]), "0");
  Press({REraduzizStaffScreen::kCommitId});
  // Dismissed ids are reported in id order, and only the dismissed kind loses characters.
  EXPECT_EQ(world.host.dismissed, (std::vector<int32_t>{2000, 2001}));
  EXPECT_EQ(StaffIds(), std::vector<int32_t>{3000});
  EXPECT_EQ(Staff().entries[1].count, 0);
  EXPECT_EQ(Staff().entries[2].count, 1);
  ASSERT_EQ(world.host.placedCharacters.size(), 1u);
  EXPECT_EQ(world.host.placedCharacters[0].id, 3000);
  EXPECT_EQ(world.host.cash, cashAfterHiring);
  // The gardeners' booking stays at 6000 (3000 each), and no negative booking is made for the
  // dismissal.
  EXPECT_EQ(LedgerSum(ledger::kHireGardeners), 6000);
  for (const LedgerRecord& record : world.host.ledgerRecords.Records()) EXPECT_GE(record.amount, 0);
}

// Nobody is hired, so no start place is drawn among the park's points.
TEST_F(ManagementScreensTest, ACommitWithNothingPendingBooksThreeZeroRecords) {
  world.host.placements = {{"Attr_MainEntrance", {1, 0, 1}}, {"Attr_tobbin", {3, 0, 3}}};
  // Seeding, drawing once and seeding again gives the value of the next draw. If the commit drew a
  // random number, the Rand at the end would return a different value.
  constexpr unsigned kSeed = 7;
  plat::SRand(kSeed);
  const int next = plat::Rand();
  plat::SRand(kSeed);
  Press({REraduzizStaffScreen::kCommitId});
  // One zero record for each of the three staff kinds.
  ASSERT_EQ(world.host.ledgerRecords.Count(), 3);
  for (const LedgerRecord& record : world.host.ledgerRecords.Records()) {
    EXPECT_EQ(record.category, ledger::kCategoryStaff);
    EXPECT_EQ(record.amount, 0);
  }
  // 30000 is the host's starting cash, untouched.
  EXPECT_EQ(world.host.cash, 30000);
  EXPECT_EQ(plat::Rand(), next);
}

// A park without placement points still gets its staff (at the origin),
// and characters that cannot be made are neither paid for nor counted.
TEST_F(ManagementScreensTest, TheCountIsAlwaysTheCharactersThatCameIn) {
  Press({kEngineerPlus, REraduzizStaffScreen::kCommitId});
  ASSERT_EQ(StaffIds(), std::vector<int32_t>{3000});
  EXPECT_EQ(world.host.staff[0].position.x, 0);
  // 30000 minus one engineer's 4000.
  EXPECT_EQ(world.host.cash, 26000);

  // With characters refused by the host, the two pending engineers are neither paid for nor
  // counted. The ledger keeps only the first hire's 4000.
  world.host.staffCanBeMade = false;
  Press({kEngineerPlus, kEngineerPlus, REraduzizStaffScreen::kCommitId});
  EXPECT_EQ(Staff().entries[2].count, 1);
  EXPECT_EQ(world.host.cash, 26000);
  EXPECT_EQ(LedgerSum(ledger::kHireEngineers), 4000);
}

// Per kind, the window counts the commits that brought staff of that kind
// into the park: not the characters, and not a commit that hired none.
TEST_F(ManagementScreensTest, EachKindCountsTheCommitsThatBroughtItsStaff) {
  using Rounds = std::array<int32_t, REraduzizStaffScreen::kEntryCount>;
  world.host.cash = 100000;
  // Two cleaners in one commit add one round, not two.
  Press({kCleanerPlus, kCleanerPlus, REraduzizStaffScreen::kCommitId});
  EXPECT_EQ(Staff().hireRounds, (Rounds{1, 0, 0}));
  // A commit that hires two kinds adds a round to each.
  Press({kCleanerPlus, kEngineerPlus, REraduzizStaffScreen::kCommitId});
  EXPECT_EQ(Staff().hireRounds, (Rounds{2, 0, 1}));
  world.host.staffCanBeMade = false;
  Press({kGardenerPlus, REraduzizStaffScreen::kCommitId});
  EXPECT_EQ(Staff().hireRounds, (Rounds{2, 0, 1})) << "nobody came";
  world.host.staffCanBeMade = true;
  Press({kEngineerMinus, REraduzizStaffScreen::kCommitId});
  EXPECT_EQ(Staff().hireRounds, (Rounds{2, 0, 1})) << "a dismissal";
  // Reset clears the rounds to zero.
  Staff().Reset();
  EXPECT_EQ(Staff().hireRounds, (Rounds{0, 0, 0}));
}

TEST_F(ManagementScreensTest, NoMoreHiresThanIdsAreLeft) {
  world.host.cash = 100000000;
  // Leaves two ids for cleaners: 1000 + 998 and 1000 + 999 give 1998 and 1999, so the third press
  // hires no one.
  Staff().entries[0].idsIssued = REraduzizStaffScreen::kIdsPerEntry - 2;
  Press({kCleanerPlus, kCleanerPlus, kCleanerPlus, REraduzizStaffScreen::kCommitId});
  EXPECT_EQ(StaffIds(), (std::vector<int32_t>{1998, 1999}));
  EXPECT_EQ(Staff().entries[0].count, 2);
}

// --- Finance overview ----------------------------------------------------------

TEST_F(ManagementScreensTest, TheTotalsCountEveryBookingOnceAndSkipTheNonMoneyKinds) {
  ::AddStatisticItems(world.host.ledgerTree, world.host.ledgerRecords, 2007, 2007, {3});
  struct Booking {
    int32_t kind, subject, amount;
  };
  // Attraction costs sum 500 + 40 + 50 = 590. The use and visitor-count bookings are not money and
  // stay out. Two tickets of 26 make 52.
  for (const Booking& booking : std::vector<Booking>{{ledger::kTicket, -1, 26},
                                                     {ledger::kTicket, -1, 26},
                                                     {ledger::kKioskFood, -1, 5},
                                                     {ledger::kRestaurantMeal, -1, 12},
                                                     {ledger::kShopProduct, -1, 3},
                                                     {ledger::kBuild, 3, 500},
                                                     {ledger::kRepair, 3, 40},
                                                     {ledger::kRunningCost, 3, 50},
                                                     {ledger::kUse, 3, 1},
                                                     {ledger::kVisitorCount, -1, 9},
                                                     {ledger::kHireGardeners, -1, 3000}}) {
    world.host.BookLedgerKind(booking.kind, booking.subject, booking.amount);
  }
  Press({gui_ids::kFinanceButton});
  const REraduzizSummaryScreen& summary = *world.screens.summaryScreen;
  EXPECT_EQ(summary.GetTotal(REraduzizSummaryScreen::kAttractionCosts), 590);
  EXPECT_EQ(Text(Summary::kTotalTextIds[Summary::kTicketIncome]), "52 ");
  EXPECT_EQ(Text(Summary::kTotalTextIds[Summary::kKioskIncome]), "5 ");
  EXPECT_EQ(Text(Summary::kTotalTextIds[Summary::kRestaurantIncome]), "12 ");
  EXPECT_EQ(Text(Summary::kTotalTextIds[Summary::kShopIncome]), "3");
  EXPECT_EQ(Text(Summary::kTotalTextIds[Summary::kAttractionCosts]), "590 ");
  EXPECT_EQ(Text(Summary::kTotalTextIds[Summary::kStaffCosts]), "3000 ");
  EXPECT_EQ(world.host.managementPagesArmed, 1);
}

TEST_F(ManagementScreensTest, TheMoodFigureAndBarStayOnTheirScale) {
  struct Case {
    int32_t visitors, moodSum;
    const char* text;
    int32_t width;
  };
  // Each case is visitors, mood sum, shown figure and bar width. 160 over 2 visitors shows 80; 290
  // over 4 shows 72, with 72.5 cut down; 130 for one visitor is held to 100; no visitors shows
  // 100. The bar is 206 wide at 100 and narrows with the figure.
  for (const Case& c : {Case{0, 80, "100 ", 206}, Case{2, 160, "80 ", 164}, Case{4, 290, "72 ", 148},
                        Case{1, 130, "100 ", 206}}) {
    world.host.visitors = c.visitors;
    world.host.moodTotals.moodSum = c.moodSum;
    world.screens.summaryScreen->Refresh();
    EXPECT_EQ(Text(REraduzizSummaryScreen::kMoodTextId), c.text) << c.visitors;
    EXPECT_EQ(world.screens.summaryScreen->moodBar->record->width, c.width) << c.visitors;
  }
}

TEST_F(ManagementScreensTest, ThePagesOpenedFromTheOverviewStandBesideIt) {
  // The shop page opens beside the overview, which stays shown.
  Press({gui_ids::kFinanceButton, REraduzizSummaryScreen::kShopId});
  EXPECT_TRUE(world.IsShown(gui_ids::kSummary));
  EXPECT_TRUE(world.IsShown(gui_ids::kShop));
  // Opening the ticket page replaces the shop page. The modal flag stays set while the overview is
  // open.
  Press({REraduzizSummaryScreen::kTicketId});
  EXPECT_FALSE(world.IsShown(gui_ids::kShop));
  EXPECT_TRUE(world.IsShown(gui_ids::kTicket));
  EXPECT_EQ(world.host.flags.modal, 1);
  // Closing the overview also closes the page beside it and clears the modal flag.
  Press({REraduzizSummaryScreen::kCloseId});
  EXPECT_FALSE(world.IsShown(gui_ids::kSummary));
  EXPECT_FALSE(world.IsShown(gui_ids::kTicket));
  EXPECT_EQ(world.host.flags.modal, 0);
}

// --- Ticket counter and sweet shop -----------------------------------------------

TEST_F(ManagementScreensTest, TheTicketPriceStopsAtOneAndAPendingChangeDiesWithTheWindow) {
  constexpr int32_t kPlus = REraduzizTicketScreen::kPlusId, kMinus = REraduzizTicketScreen::kMinusId;
  world.host.ticketPrice = 2;
  // Two presses of minus from 2 stop at 1.
  Press({gui_ids::kFinanceButton, REraduzizSummaryScreen::kTicketId, kMinus, kMinus});
  EXPECT_EQ(Text(REraduzizTicketScreen::kPriceId), "1 ");
  Press({REraduzizTicketScreen::kOkId});
  EXPECT_EQ(world.host.ticketPrice, 1);
  EXPECT_FALSE(world.IsShown(gui_ids::kTicket));

  // Closed by the hide-all, the raise is dropped when the window opens again.
  Press({REraduzizSummaryScreen::kTicketId, kPlus, kPlus, kPlus});
  EXPECT_EQ(Text(REraduzizTicketScreen::kPriceId), "4 ");
  world.host.HideGameScreens();
  Press({gui_ids::kFinanceButton, REraduzizSummaryScreen::kTicketId});
  // After the hide-all the window shows the committed 1 again, and the price itself never changed.
  EXPECT_EQ(Text(REraduzizTicketScreen::kPriceId), "1 ");
  EXPECT_EQ(world.host.ticketPrice, 1);

  // At the highest price, plus leaves "9999 " shown.
  world.host.ticketPrice = REraduzizTicketScreen::kMaxPrice;
  world.screens.ticketScreen->Refresh();
  Press({kPlus});
  EXPECT_EQ(Text(REraduzizTicketScreen::kPriceId), "9999 ");
}

TEST_F(ManagementScreensTest, SweetShopPricesKeepTheirFloorAndCommitOnClose) {
  // The objects name a sweet shop, and Reset makes the screen start from them.
  world.host.objects = {"Shop_quessle02"};
  world.screens.shopScreen->Reset();
  const int32_t plusOfSlot2 = REraduzizShopScreen::PlusId(2);
  const int32_t priceOfSlot2 = REraduzizShopScreen::PriceId(2);
  Press({gui_ids::kFinanceButton, REraduzizSummaryScreen::kShopId, REraduzizShopScreen::MinusId(0)});
  EXPECT_EQ(Text(REraduzizShopScreen::PriceId(0)), "1 ");
  // Five steps take slot 2 from 3 to 8 on screen. Its stored price stays 3 until the close commits
  // it.
  for (int i = 0; i < 5; ++i) Press({plusOfSlot2});
  EXPECT_EQ(Text(priceOfSlot2), "8 ");
  EXPECT_EQ(world.screens.shopScreen->slots[2].price, 3);
  Press({REraduzizShopScreen::kCloseId});
  EXPECT_EQ(world.screens.shopScreen->slots[2].price, 8);
  EXPECT_FALSE(world.IsShown(gui_ids::kShop));

  // A raise past 8, dropped by the hide-all, so the reopened window shows 8.
  Press({REraduzizSummaryScreen::kShopId, plusOfSlot2});
  world.host.HideGameScreens();
  Press({gui_ids::kFinanceButton, REraduzizSummaryScreen::kShopId});
  EXPECT_EQ(Text(priceOfSlot2), "8 ");
  // The first slot's name is read from the GUI's text table.
  EXPECT_EQ(Text(REraduzizShopScreen::kFirstNameId), world.kit.Gui().GetText(100112).Std());
}

TEST_F(ManagementScreensTest, TheShopsButtonsTakeClicksOnlyWhileASweetShopStands) {
  REraduzizShopScreen& shop = *world.screens.shopScreen;
  // Without a sweet shop among the objects, FillProducts leaves every plus and minus button
  // unclickable. Once the objects change, a second call makes them all clickable.
  shop.FillProducts();
  for (CGuiButton* button : shop.plusButtons) EXPECT_EQ(button->interactive, 0);
  for (CGuiButton* button : shop.minusButtons) EXPECT_EQ(button->interactive, 0);
  world.host.objects = {"Shop_quessle01"};
  shop.FillProducts();
  for (CGuiButton* button : shop.plusButtons) EXPECT_EQ(button->interactive, 1);
  for (CGuiButton* button : shop.minusButtons) EXPECT_EQ(button->interactive, 1);
}

// --- Speed window ------------------------------------------------------------------

TEST_F(ManagementScreensTest, TheSpeedButtonsSetTheFactorAndLeaveTheWindowOpen) {
  // Each band count goes to its own text, checked out of order to catch a mix-up.
  world.host.moodTotals.bandCounts = {3, 4, 5};
  Press({gui_ids::kSpeedButton});
  ASSERT_TRUE(world.IsShown(gui_ids::kSpeed));
  EXPECT_EQ(Text(REraduzizSpeedWindow::kBand2Id), "5");
  EXPECT_EQ(Text(REraduzizSpeedWindow::kBand0Id), "3");
  EXPECT_EQ(Text(REraduzizSpeedWindow::kBand1Id), "4");
  // Pause sets 0, fast 4 and normal 1, and the window stays open after each.
  for (auto [button, speed] : {std::pair{REraduzizSpeedWindow::kPauseId, 0}, std::pair{REraduzizSpeedWindow::kFastId, 4},
                               std::pair{REraduzizSpeedWindow::kNormalId, 1}}) {
    Press({button});
    EXPECT_EQ(world.host.gameSpeed, speed) << button;
    EXPECT_TRUE(world.IsShown(gui_ids::kSpeed));
  }
}

TEST_F(ManagementScreensTest, AfterTheHideAllTheSpeedButtonOpensTheWindowAgain) {
  Press({gui_ids::kSpeedButton});
  ASSERT_TRUE(world.IsShown(gui_ids::kSpeed));
  // The extra pass runs the hide-all's commands before the checks.
  world.host.HideGameScreens();
  world.RunPass();
  ASSERT_FALSE(world.IsShown(gui_ids::kSpeed));
  Press({gui_ids::kSpeedButton});
  EXPECT_TRUE(world.IsShown(gui_ids::kSpeed));
  EXPECT_EQ(world.host.flags.modal, 1);
  // A second press on the speed button closes the window and clears the modal flag.
  Press({gui_ids::kSpeedButton});
  EXPECT_FALSE(world.IsShown(gui_ids::kSpeed));
  EXPECT_EQ(world.host.flags.modal, 0);
}

}  // namespace
