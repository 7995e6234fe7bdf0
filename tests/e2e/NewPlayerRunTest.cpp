// What a new player meets in the park's screens, played with the mouse in
// halvenor on a copy of the demo park, headless: the food and shop windows
// say which building they wait for and work once it stands, and the rides
// are named where the player reads about them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvTexture.h"
#include "gui/core/ElementRecord.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiChart.h"
#include "gui/widgets/CGuiComboBox.h"
#include "gui/widgets/CGuiEditBox.h"
#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiStaticText.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/CBillboardIcon.h"
#include "park/GuiIds.h"
#include "park/REraduzizEventClass.h"
#include "park/foods/CFoodCatalog.h"
#include "park/ledger/CLedgerRecordList.h"
#include "park/ledger/LedgerKinds.h"
#include "park/objects/CAttraction.h"
#include "platform/gfx/Device.h"
#include "platform/os/Window.h"
#include "screens/REraduzizBuffetScreen.h"
#include "screens/REraduzizBuilUpgScreen.h"
#include "screens/REraduzizFastFoodScreen.h"
#include "screens/REraduzizFoodFeltetScreen.h"
#include "screens/REraduzizKioskScreen.h"
#include "screens/REraduzizRestaurantScreen.h"
#include "screens/REraduzizShopScreen.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizStatisticScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "screens/REraduzizTicketScreen.h"
#include "screens/REraduzizUpgradeScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"
#include "tests/e2e/ScreenTour.h"

namespace {

using e2e::ScreenTour;
using e2e::Start;
using e2e::Step;
using namespace e2e::demo_gui;

// The game bar's food menu and its restaurant page.
// The finance overview's ways to the sweet shop and the attraction list.
constexpr int32_t kSweetShopButton = REraduzizSummaryScreen::kShopId;
constexpr int32_t kAttractionsButton = REraduzizSummaryScreen::kAttractionListId;
constexpr int32_t kAttractionList = REraduzizBuilUpgScreen::kListId;
// The food menu's line that says how it closes, the snack bar that the
// kiosk waits for, and the visitor panel's thought.
constexpr int32_t kFoodMenuHint = 20216;
constexpr const char* kSnackBar = REraduzizKioskScreen::kSnackBarName;
constexpr int32_t kThoughtBox = kVisitorThoughtBox;
constexpr const char* kPancakeStall = "poffertjeskraam_etterem";
constexpr const char* kTarrowby = "restaurant_de_tarrowby";
constexpr const char* kSouvenirShop = "Shop_quessle01";
constexpr int kPriceRaises = 2;
// The kind of a ride's upgrade icon among the park's icons.
constexpr int32_t kUpgradeIcon = 0;
// The game bar's demolish bar and its two tools.
constexpr const char* kBench = "bench_01";
constexpr const char* kBin = "trash_01";
// The game bar's tool that picks visitors and staff.
// The status panel's list of the events that wait for staff, the event
// window, and its cleaners' button.
constexpr int32_t kCleanersButton = gui_ids::kCleanersName;
// A ticket dearer than a new game's, and the park frames in which visitors
// who pay it come to the started park.
constexpr int32_t kDearerTicket = 30;
constexpr int kArrivalFrames = 3000;
constexpr int kCameraFrames = 600;
// The footpath effect's picture parameter.
constexpr const char* kFootpathPicture = "Dtex";
// How far around an object's middle the player looks for it on the screen.
constexpr int32_t kAimReach = 60;

class NewPlayer : public ::testing::Test {
 protected:
  // Each test's own copy of the park: CTest runs them side by side.
  NewPlayer() : tour(plat::WindowBackend::Headless, e2e::ParkCopy::RunningTestName()) {}

  void SetUp() override {
    ASSERT_EQ(tour.park.Error(), "");
    ASSERT_TRUE(tour.Load());
    ASSERT_TRUE(tour.Begin(Start::kFreeGame));
    ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  }

  VAvazadOvurUrovi& Game() { return tour.Game(); }

  void Click(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      ASSERT_TRUE(tour.Click(step)) << step.element << " is not there to click; shown: " << tour.ShownPages();
    }
  }

  std::string Text(int32_t id) {
    const auto* text = dynamic_cast<const CGuiStaticText*>(Game().FindElement(id));
    return text ? text->GetText().Std() : "(none)";
  }

  int32_t Rows(int32_t grid) {
    const auto* list = dynamic_cast<const CGuiGrid*>(Game().FindElement(grid));
    return list ? list->GetTotalRows() : -1;
  }

  std::string Cell(int32_t grid, int32_t column, int32_t row) {
    const auto* list = dynamic_cast<const CGuiGrid*>(Game().FindElement(grid));
    const GridCell* cell = list ? list->FindCell(column, row) : nullptr;
    return cell ? cell->text.Std() : "(none)";
  }

  // A key pressed and let go, as the window delivers it.
  static void Key(int key) {
    plat::DeliverKey(key, true, false, false);
    plat::DeliverKey(key, false, false, false);
  }

  CGuiComboBox& Combo(int32_t id) { return *dynamic_cast<CGuiComboBox*>(Game().FindElement(id)); }
  std::string ChosenEntry(int32_t id) {
    CGuiComboBox& combo = Combo(id);
    return combo.GetSelectedIndex() < 0 ? "(none)" : combo.GetItemText(combo.GetSelectedIndex()).Std();
  }
  // The names of the statistics chart's series, in their order.
  std::vector<std::string> Legend() {
    std::vector<std::string> names;
    for (const auto& series : Game().statisticScreen->chart->GetSeries()) names.push_back(series.name.Std());
    return names;
  }

  ScreenTour tour;
};

TEST_F(NewPlayer, TheRestaurantMenuSaysWhatItWaitsForAndComposesADishOnceAStallStands) {
  ASSERT_FALSE(Game().ObjectExists(kPancakeStall)) << "the started park";
  ASSERT_FALSE(Game().ObjectExists(kTarrowby)) << "the started park";

  // Without a restaurant the choice of a food type opens nothing, and the
  // window says what to build.
  Click({{kFoodMenuButton}, {kRestaurantButton}, {REraduzizRestaurantScreen::kListId, 0}});
  EXPECT_FALSE(tour.IsShown(kFastFood));
  EXPECT_NE(Text(REraduzizRestaurantScreen::kNoteId).find("pancake stall"), std::string::npos)
      << Text(REraduzizRestaurantScreen::kNoteId);
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));

  e2e::Build({kPancakeStall})(tour);
  Click({{kFoodMenuButton}, {kRestaurantButton}, {REraduzizRestaurantScreen::kListId, 0}});
  ASSERT_TRUE(tour.IsShown(kFastFood)) << tour.ShownPages();
  EXPECT_EQ(Text(REraduzizRestaurantScreen::kNoteId), "");
  const int32_t type = Game().restaurantScreen->chosenType;
  const int32_t dishesBefore = Rows(REraduzizFastFoodScreen::kListId);

  // A new dish with one topping, two coins dearer than it comes.
  Click({{REraduzizFastFoodScreen::kNewId}, {REraduzizFoodFeltetScreen::kOfferId}});
  ASSERT_TRUE(tour.IsShown(kFoodFeltet));
  // Its name typed quickly, the keys all between two frames: a capital
  // with Shift, then small letters.
  Click({{REraduzizFoodFeltetScreen::kNameBoxId}});
  const auto* nameBox = dynamic_cast<const CGuiEditBox*>(Game().FindElement(REraduzizFoodFeltetScreen::kNameBoxId));
  ASSERT_NE(nameBox, nullptr);
  for (int32_t n = nameBox->GetText().Length(); n > 0; --n) Key(plat::kVkBack);
  plat::DeliverKey(plat::kVkShift, true, false, false);
  Key('P');
  plat::DeliverKey(plat::kVkShift, false, false, false);
  Key('I');
  Key('E');
  ASSERT_TRUE(tour.Frames(1));
  EXPECT_EQ(nameBox->GetText().Std(), "Pie");
  EXPECT_EQ(Rows(REraduzizFoodFeltetScreen::kOfferedListId), 1);
  const int64_t offered = tour.TextNumber(REraduzizFoodFeltetScreen::kPriceId);
  ASSERT_GT(offered, 0);
  for (int n = 0; n < kPriceRaises; ++n) Click({{REraduzizFoodFeltetScreen::kPriceUpId}});
  const int32_t price = int32_t(offered) + kPriceRaises;
  EXPECT_EQ(tour.TextNumber(REraduzizFoodFeltetScreen::kPriceId), price);
  Click({{REraduzizFoodFeltetScreen::kAcceptId}});

  EXPECT_FALSE(tour.IsShown(kFoodFeltet));
  ASSERT_TRUE(tour.IsShown(kFastFood));
  ASSERT_EQ(Rows(REraduzizFastFoodScreen::kListId), dishesBefore + 1);
  const std::string name = Cell(REraduzizFastFoodScreen::kListId, 0, dishesBefore);
  EXPECT_EQ(name, "Pie");
  EXPECT_EQ(Cell(REraduzizFastFoodScreen::kListId, 1, dishesBefore), std::to_string(price));
  // The dish is on the type's menu that visitors order from.
  bool onTheMenu = false;
  for (const auto& foodType : Game().foodCatalog->restaurantFoodTypes) {
    if (foodType->id != type) continue;
    for (const auto& food : foodType->foods) onTheMenu |= food->name.Std() == name && food->cost == price;
  }
  EXPECT_TRUE(onTheMenu) << name;
}

TEST_F(NewPlayer, TheSweetShopPricesSayWhichShopTheyWaitForAndMoveOnceItStands) {
  ASSERT_FALSE(Game().ObjectExists(kSouvenirShop)) << "the started park";
  const int32_t priceText = REraduzizShopScreen::kFirstPriceId;
  const int32_t plus = REraduzizShopScreen::kFirstPlusId;

  Click({{kFinanceButton}, {kSweetShopButton}});
  ASSERT_TRUE(tour.IsShown(kShop));
  EXPECT_NE(Text(REraduzizShopScreen::kNoteId).find("souvenir shop"), std::string::npos)
      << Text(REraduzizShopScreen::kNoteId);
  const int64_t price = tour.TextNumber(priceText);
  Click({{plus}});
  EXPECT_EQ(tour.TextNumber(priceText), price) << "a locked button moved the price";
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));

  e2e::Build({kSouvenirShop})(tour);
  Click({{kFinanceButton}, {kSweetShopButton}, {plus}});
  EXPECT_EQ(tour.TextNumber(priceText), price + 1);
  EXPECT_EQ(Text(REraduzizShopScreen::kNoteId), "");
}

// The started park's rides by the names the build book sells them under.
TEST_F(NewPlayer, TheAttractionListAndTheAttractionWindowNameTheRides) {
  Click({{kFinanceButton}, {kAttractionsButton}});
  ASSERT_GT(Rows(kAttractionList), 0);
  std::vector<std::string> names;
  for (int32_t row = 0; row < Rows(kAttractionList); ++row) names.push_back(Cell(kAttractionList, 0, row));
  for (const std::string& name : names) EXPECT_FALSE(name.empty());
  EXPECT_NE(std::find(names.begin(), names.end(), "Carousel"), names.end());

  Click({{kAttractionList, 0}});
  ASSERT_TRUE(tour.IsShown(kUpgrade)) << tour.ShownPages();
  EXPECT_EQ(Text(REraduzizUpgradeScreen::kNameId), names.front());
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));

  // The window opened from a ride's icon in the park names that ride.
  for (const auto& entry : Game().billboards) {
    if (entry.kind != kUpgradeIcon || entry.object->displayName.Std() == names.front()) continue;
    const plat::Vec3 icon = entry.icon->position;
    ASSERT_TRUE(tour.session.WalkCameraTowards([&] { return icon; }, kCameraFrames));
    const VAvazadOvurUrovi::ScreenPoint at = tour.session.ScreenPointOf(icon);
    int32_t kind = -1;
    const auto onTheIcon = [&](int32_t x, int32_t y) {
      return !tour.session.OverGui({x, y}) && Game().HitTestObjects(x, y, &kind) == entry.object &&
             kind == kUpgradeIcon;
    };
    ASSERT_TRUE(tour.session.ClickWhereIn(at.x - kAimReach, at.y - kAimReach, at.x + kAimReach, at.y + kAimReach,
                                          onTheIcon, e2e::GameSession::kRightButton));
    ASSERT_TRUE(tour.IsShown(kUpgrade)) << tour.ShownPages();
    EXPECT_EQ(Text(REraduzizUpgradeScreen::kNameId), entry.object->displayName.Std());
    return;
  }
  FAIL() << "no other ride's icon";
}

// The select tool takes away the object the player right-clicks; the
// park's entrance stays whatever is clicked.
TEST_F(NewPlayer, TheSelectToolDemolishesThePlacedObjectThatIsClicked) {
  const auto placed = [&](const char* id) {
    for (CAttraction* object : Game().placedObjects.Objects()) {
      if (object->id.Std() == id) return object;
    }
    return static_cast<CAttraction*>(nullptr);
  };
  // A right click with the tool on a point where the object shows and no
  // other: the one lit under the pointer is the one the tool takes.
  const auto rightClickOn = [&](const CAttraction* object) {
    const VAvazadOvurUrovi::ScreenPoint middle = tour.session.ScreenPointOf(object->GetPositionStruct());
    const auto onIt = [&](int32_t x, int32_t y) {
      if (tour.session.OverGui({x, y}) || !Game().PickObjectAt(x, y, *object)) return false;
      const auto& objects = Game().placedObjects.Objects();
      return std::none_of(objects.begin(), objects.end(), [&](const CAttraction* other) {
        return other != object && Game().PickObjectAt(x, y, *other);
      });
    };
    return tour.session.ClickWhereIn(middle.x - kAimReach, middle.y - kAimReach, middle.x + kAimReach,
                                     middle.y + kAimReach, onIt, e2e::GameSession::kRightButton) &&
           tour.Frames(2);
  };
  Click({{kDemolishMenuButton}, {kToolButton}});
  ASSERT_TRUE(Game().SelectToolHeld());

  // The entrance is no object to demolish.
  const CAttraction* entrance = placed("Attr_MainEntrance");
  ASSERT_NE(entrance, nullptr) << "the started park";
  ASSERT_TRUE(tour.session.InOpenView(entrance->GetPositionStruct())) << "the entrance shows as a game starts";
  ASSERT_TRUE(rightClickOn(entrance));
  EXPECT_EQ(placed("Attr_MainEntrance"), entrance);

  const CAttraction* bench = placed(kBench);
  ASSERT_NE(bench, nullptr) << "the started park";
  const size_t before = Game().placedObjects.Objects().size();
  const int32_t benchNumber = bench->objectNumber;
  const plat::Vec3 where = bench->GetPositionStruct();
  ASSERT_TRUE(tour.session.WalkCameraTowards([&] { return where; }, kCameraFrames));
  ASSERT_TRUE(rightClickOn(bench));
  EXPECT_EQ(Game().placedObjects.Objects().size(), before - 1);
  for (const CAttraction* object : Game().placedObjects.Objects()) EXPECT_NE(object->objectNumber, benchNumber);

  // The game bar's select tool picks people: an object it is aimed at stays.
  const CAttraction* bin = placed(kBin);
  ASSERT_NE(bin, nullptr);
  ASSERT_TRUE(tour.session.WalkCameraTowards([&] { return bin->GetPositionStruct(); }, kCameraFrames));
  Click({{kSelectButton}});
  ASSERT_FALSE(Game().SelectToolHeld());
  ASSERT_TRUE(rightClickOn(bin));
  EXPECT_EQ(placed(kBin), bin);
}

// The demolish tool takes away the footpath cell under the cursor, where
// the cursor shows it.
TEST_F(NewPlayer, TheDemolishToolTakesAwayTheFootpathCellItAimsAt) {
  const CAttraction* bench = nullptr;
  for (const CAttraction* object : Game().placedObjects.Objects()) {
    if (object->id.Std() == kBench) bench = object;
  }
  ASSERT_NE(bench, nullptr);
  ASSERT_TRUE(tour.session.WalkCameraTowards([&] { return bench->GetPositionStruct(); }, kCameraFrames));
  Click({{kDemolishMenuButton}, {kDemolishButton}});
  // A path cell in view, clear of the GUI.
  int32_t pathI = -1, pathJ = -1;
  for (int32_t i = 0; i < CHeightMapHandlerClass::kCellsPerSide && pathI < 0; ++i) {
    for (int32_t j = 0; j < CHeightMapHandlerClass::kCellsPerSide && pathI < 0; ++j) {
      if (!tour.session.IsPathCell(i, j) || !tour.session.InOpenView(tour.session.CellPoint(i, j))) continue;
      if (tour.session.AimAtCell(i, j)) pathI = i, pathJ = j;
    }
  }
  ASSERT_GE(pathI, 0) << "no footpath in view";
  const plat::Vec3 cell = tour.session.CellPoint(pathI, pathJ);
  EXPECT_FLOAT_EQ(Game().pathCursorPosition.x, cell.x);
  EXPECT_FLOAT_EQ(Game().pathCursorPosition.z, cell.z);
  // The cell under the cursor is drawn in the look of one that goes: with
  // a picture that the park's own paths do not use.
  const auto footpathPictures = [&] {
    plat::Device& device = *g_device->GetDevice();
    device.Record().Clear();
    device.Record().Enable(true);
    EXPECT_TRUE(tour.Frames(1));
    device.Record().Enable(false);
    std::set<const plat::Texture*> pictures;
    for (const plat::EffectCall& call : device.Record().EffectSets(kFootpathPicture)) {
      pictures.insert(call.value.texture.get());
    }
    device.Record().Clear();
    return pictures;
  };
  const std::set<const plat::Texture*> withTheTool = footpathPictures();
  Game().removingPath = 0;
  const std::set<const plat::Texture*> withoutIt = footpathPictures();
  Game().removingPath = 1;
  EXPECT_TRUE(std::any_of(withTheTool.begin(), withTheTool.end(), [&](const plat::Texture* picture) {
    return !withoutIt.count(picture);
  })) << "the cell that goes is not shown";
  ASSERT_TRUE(tour.session.RightClickOnCell(pathI, pathJ));
  EXPECT_FALSE(tour.session.IsPathCell(pathI, pathJ));
}

// The event window has a body of its own and one button per staff group
// and look; asking the right group says how to send its staff, and the
// event waits for them.
TEST_F(NewPlayer, TheEventWindowShowsEachStaffGroupOnceAndSaysHowToSendIt) {
  e2e::OpenEvent("CLEANER")(tour);
  const size_t waiting = Game().parkEvents->openEvents.size();
  ASSERT_GT(waiting, 0u);
  Click({{kEventList, 0}});
  const CGuiElement* window = Game().FindElement(kRepairEvent);
  ASSERT_TRUE(window && window->IsVisible()) << tour.ShownPages();
  ASSERT_NE(window->record, nullptr);
  const ZOdevuvTexture* body = window->record->backgroundTexture.get();
  ASSERT_NE(body, nullptr);
  EXPECT_GT(body->GetWidth(), 0) << "the window's body is not drawn";
  std::set<std::string> captions;
  for (int32_t n = 0; n < window->GetChildCount(); ++n) {
    const auto* button = dynamic_cast<const CGuiButton*>(window->GetChild(n));
    if (!button || button->GetCaption().Length() == 0) continue;
    EXPECT_TRUE(captions.insert(button->GetCaption().Std()).second) << "twice: " << button->GetCaption().Std();
  }

  Click({{kCleanersButton}});
  ASSERT_TRUE(tour.IsShown(kNoticePage)) << tour.ShownPages();
  const std::string answer = tour.ShownPages();
  EXPECT_NE(answer.find("right-click a cleaner"), std::string::npos) << answer;
  EXPECT_EQ(Game().parkEvents->openEvents.size(), waiting);
}

// The started park's two rides draw visitors at a ticket a few coins dearer
// than a new game's: the gate admits a price up to a random 7 to 26 coins
// per open ride.
TEST_F(NewPlayer, VisitorsPayADearerTicketAtTheStartedParksGate) {
  Click({{kFinanceButton}, {REraduzizSummaryScreen::kTicketId}});
  while (tour.TextNumber(REraduzizTicketScreen::kPriceId) < kDearerTicket) Click({{REraduzizTicketScreen::kPlusId}});
  Click({{REraduzizTicketScreen::kOkId}});
  ASSERT_EQ(Game().entrancePrice, kDearerTicket);
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  const auto paidTheDearerTicket = [&] {
    const auto& records = Game().ledgerRecords->Records();
    return std::any_of(records.begin(), records.end(), [](const LedgerRecord& record) {
      return record.kind == ledger::kTicket && record.amount == kDearerTicket;
    });
  };
  EXPECT_TRUE(tour.session.RunUntil(paidTheDearerTicket, kArrivalFrames, e2e::GameSession::kLongestFrameMs));
}

// The statistics say what they chart: each category of the list by its
// own name, the staff chart's legend by the staff groups its kinds book (a
// gardener hired shows in the gardeners' line), the visitors' chart and an
// attraction's uses as visitors; a reopened window lists and charts the
// tickets, and a later choice of a month stays with them.
TEST_F(NewPlayer, TheStatisticsNameWhatTheyChart) {
  Click({{kFinanceButton}, {REraduzizSummaryScreen::kStaffId}});
  ASSERT_TRUE(tour.IsShown(kStaff)) << tour.ShownPages();
  Click({{REraduzizStaffScreen::kPlusIds[REraduzizStaffScreen::kGardeners]}, {REraduzizStaffScreen::kCommitId}});
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));

  Click({{kFinanceButton}, {REraduzizSummaryScreen::kStatisticsId}});
  ASSERT_TRUE(tour.IsShown(kStatistic)) << tour.ShownPages();
  CGuiComboBox& categories = Combo(REraduzizStatisticScreen::kCategoryListId);
  std::vector<std::string> entries;
  for (int32_t n = 0; n < categories.GetItemCount(); ++n) entries.push_back(categories.GetItemText(n).Std());
  EXPECT_EQ(entries, (std::vector<std::string>{"Park", "Costs", "Staff", "Food sales", "Ticket sales", "Shop sales"}));
  EXPECT_EQ(ChosenEntry(REraduzizStatisticScreen::kCategoryListId), "Ticket sales");
  EXPECT_EQ(Legend(), (std::vector<std::string>{"Ticket sales"}));

  Click({{REraduzizStatisticScreen::kCategoryListId, 0}});
  ASSERT_FALSE(Legend().empty());
  EXPECT_EQ(Legend().front(), "Visitors");
  Click({{REraduzizStatisticScreen::kCategoryListId, 2}});
  EXPECT_EQ(Legend(), (std::vector<std::string>{"Engineers", "Gardeners", "Cleaners"}));
  const auto& staff = Game().statisticScreen->chart->GetSeries();
  ASSERT_EQ(staff.size(), 3u);
  const auto booked = [](const auto& series) {
    return std::any_of(series.points.begin(), series.points.end(), [](const auto& point) { return point.second != 0; });
  };
  EXPECT_FALSE(booked(staff[0]));
  EXPECT_TRUE(booked(staff[1])) << "the hired gardener";
  EXPECT_FALSE(booked(staff[2]));

  // Closed on the staff chart and opened again.
  Click({{REraduzizStatisticScreen::kCloseId}, {kFinanceButton}, {REraduzizSummaryScreen::kStatisticsId}});
  ASSERT_TRUE(tour.IsShown(kStatistic)) << tour.ShownPages();
  EXPECT_EQ(ChosenEntry(REraduzizStatisticScreen::kCategoryListId), "Ticket sales");
  Click({{REraduzizStatisticScreen::kMonthListId, Game().gameDate.month}});
  EXPECT_EQ(ChosenEntry(REraduzizStatisticScreen::kCategoryListId), "Ticket sales");
  EXPECT_EQ(Legend(), (std::vector<std::string>{"Ticket sales"}));
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));

  // A ride's statistics from its window: its uses are its visitors.
  Click({{kFinanceButton}, {kAttractionsButton}, {kAttractionList, 0}});
  ASSERT_TRUE(tour.IsShown(kUpgrade)) << tour.ShownPages();
  Click({{REraduzizUpgradeScreen::kStatisticsId}});
  ASSERT_TRUE(tour.IsShown(kStatistic)) << tour.ShownPages();
  EXPECT_EQ(Legend(), (std::vector<std::string>{"Visitors"}));
  EXPECT_EQ(Game().statisticScreen->chart->yAxisCaption.Std(), "Visitors");
}

// Without the snack bar the kiosk's price buttons take no clicks and the
// page says what they wait for; once it stands they move the price. The
// food menu says how it closes.
TEST_F(NewPlayer, TheKioskPricesSayWhichBuildingTheyWaitForAndMoveOnceItStands) {
  CAttraction* snackBar = nullptr;
  for (CAttraction* object : Game().placedObjects.Objects()) {
    if (object->id.Std() == kSnackBar) snackBar = object;
  }
  ASSERT_NE(snackBar, nullptr) << "the started park";
  // Taken away as a demolished object goes, in the next frame.
  snackBar->deletePending = 1;
  ASSERT_TRUE(tour.Frames(2));
  ASSERT_FALSE(Game().ObjectExists(kSnackBar));

  Click({{kFoodMenuButton}});
  ASSERT_TRUE(tour.IsShown(kFoodMenuPage));
  EXPECT_NE(Text(kFoodMenuHint).find("Food button closes this menu"), std::string::npos) << Text(kFoodMenuHint);
  Click({{kBuffetButton}, {REraduzizBuffetScreen::kListId, 0}});
  ASSERT_TRUE(tour.IsShown(kKiosk)) << tour.ShownPages();
  EXPECT_NE(Text(REraduzizKioskScreen::kNoteId).find("snack bar"), std::string::npos)
      << Text(REraduzizKioskScreen::kNoteId);
  const int64_t price = tour.TextNumber(REraduzizKioskScreen::kPriceId);
  Click({{REraduzizKioskScreen::kUpId}});
  EXPECT_EQ(tour.TextNumber(REraduzizKioskScreen::kPriceId), price) << "a locked button moved the price";
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));

  e2e::Build({kSnackBar})(tour);
  Click({{kFoodMenuButton}, {kBuffetButton}, {REraduzizBuffetScreen::kListId, 0}, {REraduzizKioskScreen::kUpId}});
  EXPECT_EQ(tour.TextNumber(REraduzizKioskScreen::kPriceId), price + 1);
  EXPECT_EQ(Text(REraduzizKioskScreen::kNoteId), "");
}

// A visitor of the park picked with the select tool: its panel shows a
// whole thought, never a sentence whose ride's name is missing ("I can't
// wait to try !").
TEST_F(NewPlayer, APickedVisitorsThoughtIsWhole) {
  CPorvikAiClass* manager = Game().GetAiManager();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(tour.session.RunUntil([&] { return manager->FindCharacterById(REraduzizVisitor::kFirstVisitorId); },
                                    kArrivalFrames, e2e::GameSession::kLongestFrameMs));
  ASSERT_NO_FATAL_FAILURE(e2e::PickCharacter(tour.session, REraduzizVisitor::kFirstVisitorId, kVisitorPanel));
  const auto* box = dynamic_cast<const CGuiTextBox*>(Game().FindElement(kThoughtBox));
  ASSERT_NE(box, nullptr);
  std::string shown;
  for (const EngineString& line : box->GetLines()) shown += line.Std();
  EXPECT_NE(shown, "");
  EXPECT_EQ(shown.find(" !"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("  "), std::string::npos) << shown;
}

}  // namespace
