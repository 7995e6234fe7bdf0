// Every button of every screen, clicked with the mouse in halvenor on the
// demo park, headless and in a window: one row per button says on which
// screen it sits, the clicks from the game's own buttons that lead there,
// and what the click must do (the pages it shows and closes, a value it moves). The
// rows write the park's settings, saved games and scenario scenes: the game
// runs in a copy of the demo park.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/CPorvikAiClass.h"
#include "park/GuiIds.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/foods/CFoodCatalog.h"
#include "park/ledger/CLedgerRecordList.h"
#include "park/ledger/LedgerKinds.h"
#include "park/objects/CAttraction.h"
#include "platform/gfx/gl/leaks/DisplayLeaks.h"
#include "screens/REraduzizBuffetScreen.h"
#include "screens/REraduzizBuilUpgScreen.h"
#include "screens/REraduzizBuildBook.h"
#include "screens/REraduzizFastFoodScreen.h"
#include "screens/REraduzizFoodFeltetScreen.h"
#include "screens/REraduzizHotMealScreen.h"
#include "screens/REraduzizKioskScreen.h"
#include "screens/REraduzizOptionsScreen.h"
#include "screens/REraduzizPickFiveScreen.h"
#include "screens/REraduzizPickFourScreen.h"
#include "screens/REraduzizPickOneScreen.h"
#include "screens/REraduzizRepairEventScreen.h"
#include "screens/REraduzizRestaurantScreen.h"
#include "screens/REraduzizScenarioWindow.h"
#include "screens/REraduzizShopScreen.h"
#include "screens/REraduzizSpeedWindow.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizStatisticScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "screens/REraduzizTicketScreen.h"
#include "screens/REraduzizTutorialScreen.h"
#include "screens/REraduzizUpgradeScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/ScreenTour.h"

namespace {

using e2e::ScreenTour;
using e2e::Start;
using e2e::Step;
using namespace e2e::demo_gui;

// The park's cash without what visitors paid at the gate and the outlets,
// which they may do in any frame of a row.
int32_t CashWithoutVisitorPayments(VAvazadOvurUrovi& game) {
  // Sums the amounts of every ledger record of the four visitor-payment kinds. The cash less this
  // sum moves only with what the player spends, as long as each visitor payment adds its amount
  // both to the cash and as a record. For example, cash 5000 with 1200 paid gives 3800; a 20
  // ticket during the row makes it 5020 and 1220, still 3800.
  int32_t paid = 0;
  // Every record since the park's start is counted, not just those of the current row, so the
  // subtraction removes all visitor income the cash holds.
  for (const LedgerRecord& record : game.ledgerRecords->Records()) {
    // Only the kinds listed below are subtracted; any other kind falls to the default and stays in
    // the result.
    switch (record.kind) {
      // Gate tickets, restaurant meals, kiosk food and shop products are the four payments
      // visitors make on their own in any frame.
      case ledger::kTicket:
      case ledger::kRestaurantMeal:
      case ledger::kKioskFood:
      case ledger::kShopProduct:
        // Amounts are summed as stored, so the result is cash less all four kinds together.
        paid += record.amount;
        break;
      // Costs the player causes, such as the staff commit that the "commit" row measures with this
      // value, must stay in the cash.
      default:
        break;
    }
  }
  // The staff commit row expects this value to drop by exactly 2000, which holds even if visitors
  // pay during the row's frames.
  return game.cash - paid;
}

using Value = std::function<int64_t(ScreenTour&)>;
using e2e::Action;
using e2e::Broke;
using e2e::Build;
using e2e::OpenEvent;
using e2e::ShowEventPopup;
using e2e::PickAVisitor;
using e2e::PickCharacter;

// One button test: where the game starts, the clicks that reach the button, the button itself and
// what must hold after it. The trailing fields have defaults, so a brace list may stop after the
// click or any later field.
struct Row {
  // The screen's name, used with the button name and element id in the progress line and the
  // failure trace.
  const char* screen;
  // A row whose button is "quit" must end the game loop, or ClickRow reports a failure.
  const char* button;  // what the button is for
  // The state the tour begins from: the main menu, a free game or a tutorial game.
  Start start;
  // Each step is clicked in order; a step that is not there fails the row and skips its click and
  // checks.
  std::vector<Step> path;  // from the game's main pages (or the main menu)
  // The click under test; its element id is part of the row's description.
  Step click;
  // Each page here must be shown after the click.
  std::vector<int32_t> shown = {};   // pages shown after the click
  // Each page here must no longer be shown after the click.
  std::vector<int32_t> hidden = {};  // pages closed after the click
  // Read once after the path and once after the click; null means no value check at all.
  Value value = nullptr;             // a value the click moves ...
  // Compared against the first reading: for a price up row, a shown price of 12 before the click
  // must read 13 after it.
  std::optional<int64_t> change = {};  // ... by this much
  // An absolute value after the click; change and equals are each checked when set, independently
  // of each other.
  std::optional<int64_t> equals = {};  // ... or to this
  // Run after the tour returns to the game and before the two settling frames and the path, so the
  // path can rely on what it builds or opens.
  Action prepare = nullptr;  // the park the screen needs, before the path
};

// The number shown by a text element, read through the tour, so a row can check a price or a count
// as the screen shows it.
Value Text(int32_t id) {
  // The id is captured by value, so the lambda stays valid after Text returns.
  return [id](ScreenTour& tour) { return tour.TextNumber(id); };
}
// The total row count of a grid, for rows that add or remove list entries.
Value Rows(int32_t grid) {
  return [grid](ScreenTour& tour) -> int64_t {
    // A missing element or one that is not a grid is not dereferenced.
    const auto* list = dynamic_cast<const CGuiGrid*>(tour.Game().FindElement(grid));
    // -1 marks a missing grid; it reads -1 before and after the click, so a change of +1 or -1
    // fails rather than passing silently.
    return list ? list->GetTotalRows() : -1;
  };
}
// Wraps any callable on the game so that fields of different types share the one Value type.
template <class Field>
Value Of(Field field) {
  // The result is widened to int64_t, so bools, sizes and 32-bit fields all compare the same way
  // in ClickRow.
  return [field](ScreenTour& tour) { return int64_t(field(tour.Game())); };
}

// Takes the path by value, so a shared path constant stays unchanged when a row adds one more step
// to it.
std::vector<Step> Then(std::vector<Step> path, Step next) {
  // The extra step goes last, clicked after the whole original path.
  path.push_back(next);
  return path;
}

// The saved games' list: its first shown game (-1 before any scrolling
// shows the first), and the chosen one among those shown.
const Value kSaveListTop = Of([](VAvazadOvurUrovi& g) { return std::max(g.saveListFirstRow, 0); });
// Read without clamping; the rows that click the second and third shown rows expect 1 and 2, so it
// counts among the rows on screen, not among all saved games.
const Value kShownSaveRow = Of([](VAvazadOvurUrovi& g) { return g.saveListSelectedRow; });

// The attraction the upgrade screen shows (the first of its number).
const CAttraction& ShownAttraction(const VAvazadOvurUrovi& game) {
  // Returned when no placed object matches, so callers always get a reference; it lives for the
  // rest of the program and keeps its default field values.
  static const CAttraction none;
  // Objects are searched in the order ObjectsByState gives them; null entries are skipped.
  for (const CAttraction* object : game.placedObjects.ObjectsByState()) {
    // The first object whose number equals the upgrade screen's shown number wins, even when
    // several share that number.
    if (object && object->objectNumber == game.upgradeScreen->shownNumber) return *object;
  }
  // With no match, the ride kind and level rows read the default object's fields, which do not
  // follow the click.
  return none;
}

// Short names for the three starting states, to keep the table's rows on fewer lines.
constexpr Start kMenu = Start::kMainMenu, kGame = Start::kFreeGame, kTutorial = Start::kTutorialGame;

// Pages.
constexpr int32_t kAbout = REraduzizUpgradeScreen::kAboutPage;
// The pop-up page of a park event, which the pop-up's close row expects to be gone.
constexpr int32_t kEventPopup = REraduzizEventClass::kPopupPage;

// Paths.
const std::vector<Step> kToPause = {{kMenuButton}, {kPauseButton}};
// The options are reached from the game menu here, not from the pause menu.
const std::vector<Step> kToGameOptions = {{kMenuButton}, {kMenuOptionsButton}};
// Save and load is only reached through the pause menu in a running game.
const std::vector<Step> kToSaveLoad = {{kMenuButton}, {kPauseButton}, {kPauseLoadSaveButton}};
// Opens the book without choosing a realm, as the close row needs nothing more.
const std::vector<Step> kToBook = {{kBookButton}};
// The second set's first tab shows once a later realm is open.
const Step kToFirstRealm = {REraduzizBuildBook::kTabsB, -1, true};
// The book opened and switched to realm 0, whose first page holds the entries the buy rows click.
const std::vector<Step> kToBookPage = {{kBookButton}, kToFirstRealm};
// That page's third slot: the young fir, which the started park has.
constexpr int32_t kFirBuyButton = REraduzizBuildBook::kBuyButtons + 2;
// The new game menu reached from a running game, through the pause menu.
const std::vector<Step> kToNewGame = {{kMenuButton}, {kPauseButton}, {kPauseNewGameButton}};
// After the list opens, the save button is pressed four times; each press adds one saved game, as
// the "save" row's change of 1 shows.
const std::vector<Step> kToLongSaveList = {{kMenuButton}, {kPauseButton}, {kPauseLoadSaveButton},
                                           {kSaveButton}, {kSaveButton}, {kSaveButton}, {kSaveButton}};
// Row 0 of the buffet list opens the kiosk screen for that food.
const std::vector<Step> kToKiosk = {{kFoodMenuButton}, {kBuffetButton}, {REraduzizBuffetScreen::kListId, 0}};
// Row 0 of the restaurant list opens the menu items screen that the burger rows work on.
const std::vector<Step> kToBurgers = {{kFoodMenuButton}, {kRestaurantButton}, {REraduzizRestaurantScreen::kListId, 0}};
// The new food button on that screen opens the topping screen with a fresh food.
const std::vector<Step> kToNewBurger = {{kFoodMenuButton}, {kRestaurantButton}, {REraduzizRestaurantScreen::kListId, 0}, {REraduzizFastFoodScreen::kNewId}};
// Row 3 of the restaurant list followed by open reaches the hot meal screen, as the "open a hot
// meal" row checks.
const std::vector<Step> kToHotMeal = {{kFoodMenuButton}, {kRestaurantButton}, {REraduzizRestaurantScreen::kListId, 3}, {REraduzizFastFoodScreen::kOpenId}};
// The ticket price screen, opened from the finance overview.
const std::vector<Step> kToTicket = {{kFinanceButton}, {REraduzizSummaryScreen::kTicketId}};
// The sweet shop's price screen, opened from the finance overview.
const std::vector<Step> kToShop = {{kFinanceButton}, {REraduzizSummaryScreen::kShopId}};
// The statistics screen, opened from the finance overview rather than from an attraction.
const std::vector<Step> kToStatistics = {{kFinanceButton}, {REraduzizSummaryScreen::kStatisticsId}};
// The upgrade screen of the first attraction in the attraction list.
const std::vector<Step> kToUpgrade = {{kFinanceButton}, {REraduzizSummaryScreen::kAttractionListId}, {REraduzizBuilUpgScreen::kListId, 0}};
// Row 0 of the status panel's event list; rows using this path first open an event so the list has
// an entry.
const std::vector<Step> kToRepair = {{kEventList, 0}};

// Places the restaurant and the buffet before the path, as the kiosk, restaurant and topping rows
// need both outlets in the park.
const Action kOutlets = Build({"restaurant_de_tarrowby", "bufe_zarp"});
// Places a sweet shop, which the shop price rows need before they open its screen.
const Action kSweetShop = Build({"Shop_quessle01"});

// Two rows per shop slot: the price up and price down buttons, each expected to move that slot's
// shown price by one.
std::vector<Row> ShopRows() {
  std::vector<Row> rows;
  // Slots are numbered from 0 to the screen's slot count, exclusive.
  for (int32_t slot = 0; slot < REraduzizShopScreen::kSlotCount; ++slot) {
    // The screen gives each slot's three element ids through its own functions.
    const int32_t plus = REraduzizShopScreen::PlusId(slot), minus = REraduzizShopScreen::MinusId(slot), price = REraduzizShopScreen::PriceId(slot);
    // In order: shown page kShop, no hidden pages, the slot's price text, change 1, no equals, and
    // the sweet shop built first.
    rows.push_back({"sweet shop", "price up", kGame, kToShop, {plus}, {kShop}, {}, Text(price), 1, {}, kSweetShop});
    // A copy, so the shared path constant keeps its length for the next slot.
    std::vector<Step> raised = kToShop;
    // The price is raised once on the way, so the down click undoes a raise this same row made.
    raised.push_back({plus});
    // Same fields as the up row, with change -1.
    rows.push_back({"sweet shop", "price down", kGame, raised, {minus}, {kShop}, {}, Text(price), -1, {}, kSweetShop});
  }
  // The rows come slot by slot, up before down.
  return rows;
}

// The event lists of the solver groups: the pick of a park character or a
// staff member opens its group's list; sending asks first for two groups.
std::vector<Row> EventListRows() {
  // One solver group: its page, list, send and close buttons, the character number and solution
  // passed to PickCharacter, and whether sending asks first.
  struct Page {
    int32_t page, list, send, close, character;
    const char* solution;
    bool confirms;
  };
  // Five groups; only the first two have confirms set. Their character numbers and solution
  // strings are passed to PickCharacter as they stand.
  const Page pages[] = {{kFizzledaPage, kFizzledaList, kFizzledaSend, kFizzledaClose, 2, "FIZZWICK", true},
                        {kFizzwickPage, kFizzwickList, kFizzwickSend, kFizzwickClose, 3, "FIZZLEDA", true},
                        {kCleanerPage, kCleanerList, kCleanerSend, kCleanerClose, 1000, "CLEANER", false},
                        {kGardenerPage, kGardenerList, kGardenerSend, kGardenerClose, 2000, "GARDENER", false},
                        {kRepairPage, kRepairList, kRepairSend, kRepairClose, 3000, "REPAIR", false}};
  // The number of open park events, as a size converted by Of.
  const Value open = Of([](VAvazadOvurUrovi& g) { return g.parkEvents->openEvents.size(); });
  // Two rows per group, send then close.
  std::vector<Row> rows;
  for (const Page& p : pages) {
    // The path clicks row 0 of the group's list, then send; the group's page must be gone
    // afterwards.
    Row send{"event list", "send", kGame, {{p.list, 0}}, {p.send}, {}, {p.page}};
    // A group that asks first shows the message page and leaves the event count alone, so no value
    // is checked.
    if (p.confirms) {
      send.shown = {kNoticePage};
    } else {
      // Groups without a question must close one event on send.
      send.value = open;
      // For example, three open events before the send must be two after it.
      send.change = -1;
    }
    // The pick opens the group's list before the path, which starts at that list's row 0.
    send.prepare = PickCharacter(p.character, p.solution);
    // The send row goes in before the close row of the same group.
    rows.push_back(send);
    // The close row has no path: the pick leaves the page open and its close button must hide it.
    rows.push_back({"event list", "close", kGame, {}, {p.close}, {}, {p.page}, nullptr, {}, {},
                    PickCharacter(p.character, p.solution)});
  }
  // Ten rows in all, two for each of the five groups.
  return rows;
}

// Builds every row in a fixed order; the windowed tests split the rows by index, so a row added or
// removed here moves later rows between parts.
std::vector<Row> Table() {
  // The rows written out here come first; the loops and helpers below append the rest.
  std::vector<Row> rows = {
      // The main menu, before any game.
      {"main menu", "new game", kMenu, {}, {kNewGameButton}, {kNewGameMenu}, {kMainMenu}},
      // No saving before a game: the save button is off.
      {"main menu", "load a game", kMenu, {}, {kLoadSaveButton}, {kSaveLoadPage}, {kMainMenu, kSaveButton}},
      {"main menu", "options", kMenu, {}, {kOptionsButton}, {kOptions}, {kMainMenu}},
      {"new game menu", "back", kMenu, {{kNewGameButton}}, {kNewGameBackButton}, {kMainMenu}, {kNewGameMenu}},
      {"new game menu", "scenarios", kMenu, {{kNewGameButton}}, {kScenarioButton}, {kScenario}, {kNewGameMenu}},
      {"scenario window", "back", kMenu, {{kNewGameButton}, {kScenarioButton}}, {REraduzizScenarioWindow::kBackButton}, {kNewGameMenu}, {kScenario}},
      {"options", "done", kMenu, {{kOptionsButton}}, {kOptionsDoneButton}, {kMainMenu}, {kOptions}},
      {"save and load", "back", kMenu, {{kLoadSaveButton}}, {kSaveLoadBackButton}, {kMainMenu}, {kSaveLoadPage}},
      {"main menu", "quit", kMenu, {}, {kQuitButton}},

      // The game bar.
      {"game bar", "build book", kGame, {}, {kBookButton}, {kBuildBook}, {kGameBar},
       Of([](VAvazadOvurUrovi& g) { return g.buildBookOpen; }), {}, 1},
      {"game bar", "food menu", kGame, {}, {kFoodMenuButton}, {kFoodMenuPage}, {},
       Of([](VAvazadOvurUrovi& g) { return g.modalScreenOpen; }), {}, 1},
      {"game bar", "food menu again", kGame, {{kFoodMenuButton}}, {kFoodMenuButton}, {}, {kFoodMenuPage},
       Of([](VAvazadOvurUrovi& g) { return g.modalScreenOpen; }), {}, 0},
      // A close of everything (the finance button's) leaves no stale menu.
      {"game bar", "food menu after a close of everything", kGame, {{kFoodMenuButton}, {kFinanceButton}}, {kFoodMenuButton},
       {kFoodMenuPage}, {},
       Of([](VAvazadOvurUrovi& g) { return g.modalScreenOpen; }), {}, 1},
      {"game bar", "management", kGame, {}, {kManagementButton}, {kSummary, kStaff}},
      {"game bar", "finance", kGame, {}, {kFinanceButton}, {kSummary}, {kStaff}},
      {"game bar", "speed", kGame, {}, {kSpeedButton}, {kSpeed}},
      {"game bar", "speed again", kGame, {{kSpeedButton}}, {kSpeedButton}, {}, {kSpeed},
       Of([](VAvazadOvurUrovi& g) { return g.modalScreenOpen; }), {}, 0},
      {"game bar", "select tool", kGame, {}, {kSelectButton}, {}, {},
       Of([](VAvazadOvurUrovi& g) { return g.buildToolMode; }), {}, VAvazadOvurUrovi::kPickCharacterMode},
      {"game bar", "path bar", kGame, {}, {kPathMenuButton}, {kPathBar}},
      {"game bar", "demolish bar", kGame, {}, {kDemolishMenuButton}, {kDemolishBar}},
      {"game bar", "help", kGame, {}, {kHelpButton}, {kHelpPage}},
      {"game bar", "game menu", kGame, {}, {kMenuButton}, {kGameMenu}},
      {"path bar", "path", kGame, {{kPathMenuButton}}, {kPathButton}, {}, {},
       Of([](VAvazadOvurUrovi& g) { return g.layingPath * 10 + g.pathStyle; }), {}, 10},
      {"path bar", "wide path", kGame, {{kPathMenuButton}}, {kWidePathButton}, {}, {},
       Of([](VAvazadOvurUrovi& g) { return g.layingPath * 10 + g.pathStyle; }), {}, 11},
      {"demolish bar", "demolish", kGame, {{kDemolishMenuButton}}, {kDemolishButton}, {}, {},
       Of([](VAvazadOvurUrovi& g) { return g.buildToolMode; }), {}, VAvazadOvurUrovi::kDemolishMode},
      {"demolish bar", "tool", kGame, {{kDemolishMenuButton}}, {kToolButton}, {}, {},
       Of([](VAvazadOvurUrovi& g) { return g.toolBytes[0]; }), {}, 1},
      {"help", "close", kGame, {{kHelpButton}}, {kHelpCloseButton}, {}, {kHelpPage},
       Of([](VAvazadOvurUrovi& g) { return g.modalScreenOpen; }), {}, 0},
      {"visitor panel", "close", kGame, {}, {kVisitorCloseButton}, {}, {kVisitorPanel}, nullptr, {}, {}, PickAVisitor},

      // The game menu, the pause menu and what they open.
      {"game menu", "pause", kGame, {{kMenuButton}}, {kPauseButton}, {kPauseMenu}, {kGameMenu, kGameBar},
       Of([](VAvazadOvurUrovi& g) { return g.simulationHalted; }), {}, 1},
      {"game menu", "options", kGame, {{kMenuButton}}, {kMenuOptionsButton}, {kOptions}, {kGameMenu}},
      {"game menu", "back", kGame, {{kMenuButton}}, {kMenuBackButton}, {}, {kGameMenu}},
      {"pause menu", "resume", kGame, kToPause, {kResumeButton}, {kGameBar, kStatusPanel}, {kPauseMenu},
       Of([](VAvazadOvurUrovi& g) { return g.simulationHalted; }), {}, 0},
      {"pause menu", "new game", kGame, kToPause, {kPauseNewGameButton}, {kNewGameMenu}, {kPauseMenu}},
      {"pause menu", "save and load", kGame, kToPause, {kPauseLoadSaveButton}, {kSaveLoadPage, kSaveButton}, {kPauseMenu}},
      {"pause menu", "options", kGame, kToPause, {kPauseOptionsButton}, {kOptions}, {kPauseMenu}},
      {"new game menu", "back to the pause menu", kGame, kToNewGame, {kNewGameBackButton}, {kPauseMenu},
       {kNewGameMenu}},
      {"new game menu", "free play", kGame, kToNewGame, {kFreePlayButton}, {kGameBar, kStatusPanel}, {kNewGameMenu, kTutorialButton},
       Of([](VAvazadOvurUrovi& g) { return g.cash; }), {}, 30000, Broke},
      {"options", "music on and off", kGame, kToGameOptions, {REraduzizOptionsScreen::kMusicCheckBox}, {kOptions}, {},
       Of([](VAvazadOvurUrovi& g) { return g.optionsScreen->musicEnabled; }), -1},
      {"options", "music on and off again", kGame, kToGameOptions, {REraduzizOptionsScreen::kMusicCheckBox}, {kOptions}, {},
       Of([](VAvazadOvurUrovi& g) { return g.optionsScreen->musicEnabled; }), 1},
      {"options", "music louder", kGame, kToGameOptions, {REraduzizOptionsScreen::kMusicRight}, {kOptions}, {},
       Of([](VAvazadOvurUrovi& g) { return g.optionsScreen->musicValue; }), 10},
      {"options", "music softer", kGame, kToGameOptions, {REraduzizOptionsScreen::kMusicLeft}, {kOptions}, {},
       Of([](VAvazadOvurUrovi& g) { return g.optionsScreen->musicValue; }), -10},
      {"options", "effects on and off", kGame, kToGameOptions, {REraduzizOptionsScreen::kEffectCheckBox}, {kOptions}, {},
       Of([](VAvazadOvurUrovi& g) { return g.optionsScreen->effectsEnabled; }), -1},
      {"options", "effects on and off again", kGame, kToGameOptions, {REraduzizOptionsScreen::kEffectCheckBox}, {kOptions}, {},
       Of([](VAvazadOvurUrovi& g) { return g.optionsScreen->effectsEnabled; }), 1},
      {"options", "effects louder", kGame, kToGameOptions, {REraduzizOptionsScreen::kEffectRight}, {kOptions}, {},
       Of([](VAvazadOvurUrovi& g) { return g.optionsScreen->effectValue; }), 10},
      {"options", "effects softer", kGame, kToGameOptions, {REraduzizOptionsScreen::kEffectLeft}, {kOptions}, {},
       Of([](VAvazadOvurUrovi& g) { return g.optionsScreen->effectValue; }), -10},
      {"options", "brighter", kGame, kToGameOptions, {REraduzizOptionsScreen::kBrightnessRight}, {kOptions}, {},
       Of([](VAvazadOvurUrovi& g) { return g.optionsScreen->brightnessValue; }), 10},
      {"options", "darker", kGame, kToGameOptions, {REraduzizOptionsScreen::kBrightnessLeft}, {kOptions}, {},
       Of([](VAvazadOvurUrovi& g) { return g.optionsScreen->brightnessValue; }), -10},
      {"options", "more detail", kGame, kToGameOptions, {REraduzizOptionsScreen::kVideoUp}, {kOptions}, {},
       Of([](VAvazadOvurUrovi& g) { return g.videoLevel; }), 1},
      {"options", "less detail", kGame, kToGameOptions, {REraduzizOptionsScreen::kVideoDown}, {kOptions}, {},
       Of([](VAvazadOvurUrovi& g) { return g.videoLevel; }), -1},
      {"options", "done", kGame, kToGameOptions, {kOptionsDoneButton}, {kGameBar, kStatusPanel}, {kOptions},
       Of([](VAvazadOvurUrovi& g) { return g.simulationHalted; }), {}, 0},
      {"save and load", "save", kGame, kToSaveLoad, {kSaveButton}, {kSaveLoadPage}, {},
       Of([](VAvazadOvurUrovi& g) { return g.savedGames.size(); }), 1},
      {"save and load", "choose the first game", kGame, kToSaveLoad, {kSavedGameRows[0], 0}, {kSaveLoadPage}, {},
       Of([](VAvazadOvurUrovi& g) { return g.saveListSelectedRow; }), {}, 0},
      // Four more saved games than the list's three rows show.
      {"save and load", "scroll down", kGame, kToLongSaveList, {kScrollDownButton}, {kSaveLoadPage}, {}, kSaveListTop, 1},
      {"save and load", "scroll up", kGame, Then(kToLongSaveList, {kScrollDownButton}), {kScrollUpButton}, {kSaveLoadPage}, {}, kSaveListTop, -1},
      {"save and load", "choose the second shown game", kGame, kToLongSaveList, {kSavedGameRows[1], 0}, {kSaveLoadPage}, {},
       kShownSaveRow, {}, 1},
      {"save and load", "choose the third shown game", kGame, kToLongSaveList, {kSavedGameRows[2], 0}, {kSaveLoadPage}, {},
       kShownSaveRow, {}, 2},
      {"save and load", "load", kGame, {{kMenuButton}, {kPauseButton}, {kPauseLoadSaveButton}, {kSavedGameRows[0], 0}}, {kLoadButton},
       {kGameBar, kStatusPanel},
       {kSaveLoadPage}, Of([](VAvazadOvurUrovi& g) { return g.playMode; }), {}, 1},
      {"save and load", "back", kGame, kToSaveLoad, {kSaveLoadBackButton}, {kPauseMenu}, {kSaveLoadPage}},
      {"pause menu", "quit", kGame, kToPause, {kQuitFromPauseButton}, {}, {}, nullptr},

      // The build book.
      {"build book", "next page", kGame, kToBookPage, {REraduzizBuildBook::kNextPage}, {kBuildBook}, {},
       Of([](VAvazadOvurUrovi& g) { return g.buildBook->pageStart[0]; }), 4},
      {"build book", "previous page", kGame, {{kBookButton}, kToFirstRealm, {REraduzizBuildBook::kNextPage}}, {REraduzizBuildBook::kPreviousPage}, {kBuildBook}, {},
       Of([](VAvazadOvurUrovi& g) { return g.buildBook->pageStart[0]; }), -4},
      {"build book", "close", kGame, kToBook, {kBookBackButton}, {kGameBar, kStatusPanel}, {kBuildBook},
       Of([](VAvazadOvurUrovi& g) { return g.buildBookOpen; }), {}, 0},
      {"build book", "buy the second entry", kGame, kToBookPage, {kStallBuyButton}, {kGameBar}, {kBuildBook},
       Of([](VAvazadOvurUrovi& g) { return g.placingItem; }), {}, 1},
      // The first page: the carousel and the young fir stand in the started
      // park already, the pancake stall and the souvenir shop are for sale;
      // the second page's rose bush is one level above the one the started
      // park's greenery reaches.
      {"build book", "buy what stands already", kGame, kToBookPage, {REraduzizBuildBook::kBuyButtons}, {kBuildBook}, {},
       Of([](VAvazadOvurUrovi& g) { return g.placingItem; }), {}, 0},
      {"build book", "buy another that stands already", kGame, kToBookPage, {kFirBuyButton}, {kBuildBook}, {},
       Of([](VAvazadOvurUrovi& g) { return g.placingItem; }), {}, 0},
      {"build book", "buy above the park's level", kGame, {{kBookButton}, kToFirstRealm, {REraduzizBuildBook::kNextPage}}, {REraduzizBuildBook::kBuyButtons},
       {kBuildBook}, {}, Of([](VAvazadOvurUrovi& g) { return g.placingItem; }), {}, 0},
      {"build book", "buy without the money", kGame, kToBookPage, {kStallBuyButton}, {kNoticePage}, {kBuildBook},
       Of([](VAvazadOvurUrovi& g) { return g.placingItem; }), {}, 0, Broke},

      // The food outlets.
      {"food menu", "kiosks", kGame, {{kFoodMenuButton}}, {kBuffetButton}, {kBuffet, kFoodMenuPage}},
      {"food menu", "restaurant", kGame, {{kFoodMenuButton}}, {kRestaurantButton}, {kRestaurant, kFoodMenuPage}},
      {"buffet", "choose a kiosk food", kGame, {{kFoodMenuButton}, {kBuffetButton}}, {REraduzizBuffetScreen::kListId, 0}, {kKiosk}},
      {"kiosk", "price up", kGame, kToKiosk, {REraduzizKioskScreen::kUpId}, {kKiosk}, {}, Text(REraduzizKioskScreen::kPriceId), 1, {}, kOutlets},
      {"kiosk", "price down", kGame, kToKiosk, {REraduzizKioskScreen::kDownId}, {kKiosk}, {}, Text(REraduzizKioskScreen::kPriceId), -1, {}, kOutlets},
      {"kiosk", "ok", kGame, kToKiosk, {REraduzizKioskScreen::kOkId}, {}, {kKiosk}, nullptr, {}, {}, kOutlets},
      {"restaurant", "choose a food type", kGame, {{kFoodMenuButton}, {kRestaurantButton}}, {REraduzizRestaurantScreen::kListId, 0}, {kFastFood}, {}, nullptr, {}, {},
       kOutlets},
      // The food lists have no close button of their own: the game bar's
      // food button, which stays in reach, closes them with the menu.
      {"kiosks", "food menu again", kGame, {{kFoodMenuButton}, {kBuffetButton}}, {kFoodMenuButton}, {}, {kFoodMenuPage, kBuffet},
       Of([](VAvazadOvurUrovi& g) { return g.modalScreenOpen; }), {}, 0},
      {"menu items", "food menu again", kGame, kToBurgers, {kFoodMenuButton}, {}, {kFoodMenuPage, kRestaurant, kFastFood},
       Of([](VAvazadOvurUrovi& g) { return g.modalScreenOpen; }), {}, 0, kOutlets},
      {"menu items", "new food", kGame, kToBurgers, {REraduzizFastFoodScreen::kNewId}, {kFoodFeltet}, {}, nullptr, {}, {}, kOutlets},
      {"menu items", "open the food", kGame, kToBurgers, {REraduzizFastFoodScreen::kOpenId}, {kFoodFeltet}, {}, nullptr, {}, {}, kOutlets},
      {"menu items", "open a hot meal", kGame, {{kFoodMenuButton}, {kRestaurantButton}, {REraduzizRestaurantScreen::kListId, 3}}, {REraduzizFastFoodScreen::kOpenId}, {kHotMeal}, {}, nullptr, {},
       {}, kOutlets},
      {"topping", "offer a topping", kGame, kToNewBurger, {REraduzizFoodFeltetScreen::kOfferId}, {kFoodFeltet}, {}, Rows(REraduzizFoodFeltetScreen::kOfferedListId), 1, {}, kOutlets},
      {"topping", "remove a topping", kGame, {{kFoodMenuButton}, {kRestaurantButton}, {REraduzizRestaurantScreen::kListId, 0}, {REraduzizFastFoodScreen::kNewId}, {REraduzizFoodFeltetScreen::kOfferId}}, {REraduzizFoodFeltetScreen::kRemoveId}, {kFoodFeltet},
       {}, Rows(REraduzizFoodFeltetScreen::kOfferedListId), -1, {}, kOutlets},
      {"topping", "price up", kGame, kToNewBurger, {REraduzizFoodFeltetScreen::kPriceUpId}, {kFoodFeltet}, {}, Text(REraduzizFoodFeltetScreen::kPriceId), 1, {}, kOutlets},
      {"topping", "price down", kGame, kToNewBurger, {REraduzizFoodFeltetScreen::kPriceDownId}, {kFoodFeltet}, {}, Text(REraduzizFoodFeltetScreen::kPriceId), -1, {}, kOutlets},
      {"topping", "cancel", kGame, kToNewBurger, {REraduzizFoodFeltetScreen::kCancelId}, {kFastFood}, {kFoodFeltet}, nullptr, {}, {}, kOutlets},
      {"topping", "accept", kGame, {{kFoodMenuButton}, {kRestaurantButton}, {REraduzizRestaurantScreen::kListId, 0}, {REraduzizFastFoodScreen::kNewId}, {REraduzizFoodFeltetScreen::kOfferId}}, {REraduzizFoodFeltetScreen::kAcceptId}, {kFastFood},
       {kFoodFeltet}, Rows(REraduzizFastFoodScreen::kListId), 1, {}, kOutlets},
      {"menu items", "delete the food", kGame, kToBurgers, {REraduzizFastFoodScreen::kDeleteId}, {kFastFood}, {}, Rows(REraduzizFastFoodScreen::kListId), -1, {}, kOutlets},
      {"hot meal", "price up", kGame, kToHotMeal, {REraduzizHotMealScreen::kUpId}, {kHotMeal}, {}, Text(REraduzizHotMealScreen::kPriceId), 1, {}, kOutlets},
      {"hot meal", "price down", kGame, kToHotMeal, {REraduzizHotMealScreen::kDownId}, {kHotMeal}, {}, Text(REraduzizHotMealScreen::kPriceId), -1, {}, kOutlets},
      {"hot meal", "ok", kGame, kToHotMeal, {REraduzizHotMealScreen::kOkId}, {kFastFood}, {kHotMeal}, nullptr, {}, {}, kOutlets},

      // The finance overview and the screens it opens.
      {"finance", "statistics", kGame, {{kFinanceButton}}, {REraduzizSummaryScreen::kStatisticsId}, {kStatistic}, {kSummary}},
      {"finance", "close", kGame, {{kFinanceButton}}, {REraduzizSummaryScreen::kCloseId}, {}, {kSummary}},
      {"finance", "tickets", kGame, {{kFinanceButton}}, {REraduzizSummaryScreen::kTicketId}, {kTicket, kSummary}},
      {"finance", "sweet shop", kGame, {{kFinanceButton}}, {REraduzizSummaryScreen::kShopId}, {kShop, kSummary}},
      {"finance", "attractions", kGame, {{kFinanceButton}}, {REraduzizSummaryScreen::kAttractionListId}, {kBuilUpg, kSummary}},
      {"finance", "staff", kGame, {{kFinanceButton}}, {REraduzizSummaryScreen::kStaffId}, {kStaff, kSummary}},
      {"ticket", "price up", kGame, kToTicket, {REraduzizTicketScreen::kPlusId}, {kTicket}, {}, Text(REraduzizTicketScreen::kPriceId), 1},
      {"ticket", "price down", kGame, kToTicket, {REraduzizTicketScreen::kMinusId}, {kTicket}, {}, Text(REraduzizTicketScreen::kPriceId), -1},
      {"ticket", "ok", kGame, {{kFinanceButton}, {REraduzizSummaryScreen::kTicketId}, {REraduzizTicketScreen::kPlusId}}, {REraduzizTicketScreen::kOkId}, {kSummary}, {kTicket},
       Of([](VAvazadOvurUrovi& g) { return g.entrancePrice; }), 1},
      {"sweet shop", "close", kGame, {{kFinanceButton}, {REraduzizSummaryScreen::kShopId}, {REraduzizShopScreen::kFirstPlusId}}, {REraduzizShopScreen::kCloseId}, {kSummary}, {kShop},
       Of([](VAvazadOvurUrovi& g) { return g.shopScreen->slots[0].price; }), 1, {}, kSweetShop},
      {"staff", "hire a cleaner", kGame, {{kManagementButton}}, {REraduzizStaffScreen::kPlusIds[0]}, {kStaff}, {}, Text(REraduzizStaffScreen::kCountIds[0]), 1},
      {"staff", "dismiss a cleaner", kGame, {{kManagementButton}, {REraduzizStaffScreen::kPlusIds[0]}}, {REraduzizStaffScreen::kMinusIds[0]}, {kStaff}, {}, Text(REraduzizStaffScreen::kCountIds[0]), -1},
      {"staff", "hire a gardener", kGame, {{kManagementButton}}, {REraduzizStaffScreen::kPlusIds[1]}, {kStaff}, {}, Text(REraduzizStaffScreen::kCountIds[1]), 1},
      {"staff", "dismiss a gardener", kGame, {{kManagementButton}, {REraduzizStaffScreen::kPlusIds[1]}}, {REraduzizStaffScreen::kMinusIds[1]}, {kStaff}, {}, Text(REraduzizStaffScreen::kCountIds[1]), -1},
      {"staff", "hire an engineer", kGame, {{kManagementButton}}, {REraduzizStaffScreen::kPlusIds[2]}, {kStaff}, {}, Text(REraduzizStaffScreen::kCountIds[2]), 1},
      {"staff", "dismiss an engineer", kGame, {{kManagementButton}, {REraduzizStaffScreen::kPlusIds[2]}}, {REraduzizStaffScreen::kMinusIds[2]}, {kStaff}, {}, Text(REraduzizStaffScreen::kCountIds[2]), -1},
      {"staff", "commit", kGame, {{kFinanceButton}, {REraduzizSummaryScreen::kStaffId}, {REraduzizStaffScreen::kPlusIds[0]}}, {REraduzizStaffScreen::kCommitId}, {kSummary}, {kStaff},
       Of(CashWithoutVisitorPayments), -2000},
      {"staff", "commit without the money", kGame, {{kManagementButton}, {REraduzizStaffScreen::kPlusIds[0]}}, {REraduzizStaffScreen::kCommitId}, {kNoticePage}, {kStaff},
       Of([](VAvazadOvurUrovi& g) { return g.staffScreen->entries[0].count; }), 0, {}, Broke},
      {"message", "close", kGame, {{kManagementButton}, {REraduzizStaffScreen::kPlusIds[0]}, {REraduzizStaffScreen::kCommitId}}, {kNoticeCloseButton}, {}, {kNoticePage},
       Of([](VAvazadOvurUrovi& g) { return g.messageWindowOpen; }), {}, 0, Broke},
      {"speed", "normal", kGame, {{kSpeedButton}, {kFastSpeedButton}}, {REraduzizSpeedWindow::kNormalId}, {kSpeed}, {},
       Of([](VAvazadOvurUrovi& g) { return g.gameSpeed; }), {}, 1},
      {"speed", "fast", kGame, {{kSpeedButton}}, {kFastSpeedButton}, {kSpeed}, {},
       Of([](VAvazadOvurUrovi& g) { return g.gameSpeed; }),
       {}, 4},
      {"speed", "stop", kGame, {{kSpeedButton}}, {REraduzizSpeedWindow::kPauseId}, {kSpeed}, {},
       Of([](VAvazadOvurUrovi& g) { return g.gameSpeed; }),
       {}, 0},
      {"statistics", "category", kGame, kToStatistics, {REraduzizStatisticScreen::kCategoryListId, 1}, {kStatistic}, {},
       Of([](VAvazadOvurUrovi& g) { return g.statisticScreen->category; }), {}, 2},
      {"statistics", "month", kGame, kToStatistics, {REraduzizStatisticScreen::kMonthListId, 3}, {kStatistic}, {},
       Of([](VAvazadOvurUrovi& g) { return g.statisticScreen->month; }), {}, 3},
      {"statistics", "day", kGame, kToStatistics, {REraduzizStatisticScreen::kDayListId, 2}, {kStatistic}, {},
       Of([](VAvazadOvurUrovi& g) { return g.statisticScreen->day; }), {}, 2},
      {"statistics", "close", kGame, kToStatistics, {REraduzizStatisticScreen::kCloseId}, {}, {kStatistic},
       Of([](VAvazadOvurUrovi& g) { return g.modalScreenOpen; }), {}, 0},
      {"attraction list", "choose an attraction", kGame, {{kFinanceButton}, {REraduzizSummaryScreen::kAttractionListId}}, {REraduzizBuilUpgScreen::kListId, 0}, {kUpgrade},
       {kBuilUpg, kSummary}},
      {"attraction list", "close", kGame, {{kFinanceButton}, {REraduzizSummaryScreen::kAttractionListId}}, {REraduzizBuilUpgScreen::kCloseId}, {kSummary}, {kBuilUpg}},
      {"upgrade", "slow ride", kGame, kToUpgrade, {REraduzizUpgradeScreen::kSpeedIds[0]}, {kUpgrade}, {},
       Of([](VAvazadOvurUrovi& g) { return ShownAttraction(g).rideKind; }), {}, 0},
      {"upgrade", "middle ride", kGame, kToUpgrade, {REraduzizUpgradeScreen::kSpeedIds[1]}, {kUpgrade}, {},
       Of([](VAvazadOvurUrovi& g) { return ShownAttraction(g).rideKind; }), {}, 1},
      {"upgrade", "fast ride", kGame, kToUpgrade, {REraduzizUpgradeScreen::kSpeedIds[2]}, {kUpgrade}, {},
       Of([](VAvazadOvurUrovi& g) { return ShownAttraction(g).rideKind; }), {}, 2},
      {"upgrade", "upgrade", kGame, kToUpgrade, {REraduzizUpgradeScreen::kUpgradeId}, {kUpgrade}, {},
       Of([](VAvazadOvurUrovi& g) { return ShownAttraction(g).level; }), 1},
      {"upgrade", "send an engineer", kGame, kToUpgrade, {REraduzizUpgradeScreen::kRepairId}, {kUpgrade}, {},
       Of([](VAvazadOvurUrovi& g) { return g.GetAiManager()->GetRepairList().size(); }), 1},
      {"upgrade", "about", kGame, kToUpgrade, {REraduzizUpgradeScreen::kAboutId}, {kAbout, kUpgrade}},
      {"about", "close", kGame, {{kFinanceButton}, {REraduzizSummaryScreen::kAttractionListId}, {REraduzizBuilUpgScreen::kListId, 0}, {REraduzizUpgradeScreen::kAboutId}}, {REraduzizUpgradeScreen::kBackId}, {kUpgrade}, {kAbout}},
      {"upgrade", "close", kGame, kToUpgrade, {REraduzizUpgradeScreen::kCloseId}, {}, {kUpgrade},
       Of([](VAvazadOvurUrovi& g) { return g.modalScreenOpen; }), {}, 0},
      {"upgrade", "statistics", kGame, kToUpgrade, {REraduzizUpgradeScreen::kStatisticsId}, {kStatistic}, {kUpgrade},
       Of([](VAvazadOvurUrovi& g) { return g.statisticScreen->attractionView; }), {}, 1},

      // Park events: the pop-up, the status panel's list, the event window.
      {"event pop-up", "close", kGame, {}, {REraduzizEventClass::kPopupCloseButton}, {}, {kEventPopup, kJobDialogPage}, nullptr, {}, {},
       ShowEventPopup("CLEANER")},
      {"status panel", "choose an event", kGame, {}, {kEventList, 0}, {kRepairEvent}, {}, nullptr, {}, {}, OpenEvent("CLEANER")},
      {"repair event", "close", kGame, kToRepair, {REraduzizRepairEventScreen::kCloseButton}, {}, {kRepairEvent}, nullptr, {}, {}, OpenEvent("CLEANER")},
  };
  // The event window's staff-group buttons each answer in the message window.
  for (int32_t group : {kFizzwickPortrait, kFizzledaPortrait, kEngineersPortrait, kCleanersPortrait, kFizzledaName, kEngineersName, kCleanersName, kFizzwickName}) {
    // Each of the eight buttons gets its own row on a freshly opened event, expecting the message
    // page to show.
    rows.push_back({"repair event", "staff group", kGame, kToRepair, {group}, {kNoticePage}, {}, nullptr, {}, {},
                    OpenEvent("CLEANER")});
  }
  // The book's realm tabs: the first set shows the open realm's tab and the
  // later ones, the second set the earlier ones.
  for (int32_t realm = 0; realm < REraduzizBuildBook::kRealmCount; ++realm) {
    // Each tab of the first set, clicked with realm 0 on show, must make its own realm the current
    // one.
    rows.push_back({"build book", "realm tab", kGame, kToBookPage, {REraduzizBuildBook::kTabsA + realm}, {kBuildBook}, {},
                    Of([](VAvazadOvurUrovi& g) { return g.buildBook->currentRealm; }), {}, realm});
    // The second set has one tab fewer, as the comment above explains.
    if (realm == REraduzizBuildBook::kRealmCount - 1) break;  // no realm after the last
    // The path opens the book on the general buildings tab first, so the earlier realm tabs are
    // there to click.
    rows.push_back({"build book", "earlier realm tab", kGame, {{kBookButton}, {kGeneralBuildingsTab}}, {REraduzizBuildBook::kTabsB + realm},
                    {kBuildBook}, {},
                    Of([](VAvazadOvurUrovi& g) { return g.buildBook->currentRealm; }), {}, realm});
  }
  // The shop rows follow the realm tab rows.
  for (Row& row : ShopRows()) rows.push_back(row);
  // The event list rows follow the shop rows.
  for (Row& row : EventListRows()) rows.push_back(row);
  // Picking character 1, 5 or 4 shows the picker page that its row expects to close.
  const std::vector<Row> pickers = {
      {"picker one", "close", kGame, {}, {REraduzizPickOneScreen::kCloseButton}, {}, {kPickOne}, nullptr, {}, {}, PickCharacter(1, "CLEANER")},
      {"picker five", "close", kGame, {}, {REraduzizPickFiveScreen::kCloseButton}, {}, {kPickFive}, nullptr, {}, {}, PickCharacter(5, "CLEANER")},
      {"picker four", "close", kGame, {}, {REraduzizPickFourScreen::kCloseButton}, {}, {kPickFour}, nullptr, {}, {}, PickCharacter(4, "CLEANER")},
  };
  // The pickers go after the event list rows.
  rows.insert(rows.end(), pickers.begin(), pickers.end());

  // The scenarios, each started from the new-game menu; one whose scene is
  // missing starts nothing and leaves the window open.
  const std::vector<Step> toScenarios = {{kMenuButton}, {kPauseButton}, {kPauseNewGameButton}, {kScenarioButton}};
  // The running flag, read by every scenario row.
  const Value running = Of([](VAvazadOvurUrovi& g) { return g.scenarioRunning; });
  // Preparing slot 0 without its scene must leave the scenario window open, the game bar hidden
  // and the running flag at 0.
  rows.push_back({"scenario window", "start without its scene", kGame, toScenarios, {kFirstScenarioStart}, {kScenario},
                  {kGameBar}, running, {}, 0, e2e::ScenarioScene(0, false)});
  // A started scenario says its goal in the message window.
  for (int32_t slot = 0; slot < 4; ++slot) {
    // Slots 0 to 3, each with its scene prepared, must start: the game bar, status panel and
    // message page shown, the window gone and the flag at 1.
    rows.push_back({"scenario window", "start", kGame, toScenarios, {REraduzizScenarioWindow::kFirstStartButton + slot}, {kGameBar, kStatusPanel, kNoticePage},
                    {kScenario}, running, {}, 1, e2e::ScenarioScene(slot, true)});
  }
  // The scenario's park counts its own visitors only: its scene brings
  // none, whatever the last park had let in.
  const Action countedVisitor = [](ScreenTour& tour) {
    // First a visitor is picked in the current park.
    PickAVisitor(tour);
    // The AI manager of the park the tour plays in now.
    CPorvikAiClass& manager = *tour.Game().GetAiManager();
    // That visitor is counted in the park before the scenario starts, so the count is not zero
    // beforehand.
    manager.CountVisitor(*manager.FindCharacterById(e2e::kPickedVisitorId));
    // Then slot 0's scene is put in place, as the other start rows do.
    e2e::ScenarioScene(0, true)(tour);
  };
  // The visitor count of the AI manager, read after the scenario has started.
  const Value counted = Of([](VAvazadOvurUrovi& g) { return g.GetAiManager()->GetVisitorCount(); });
  // The row expects a count of 0: the visitor counted before the start must not carry into the
  // scenario's park.
  rows.push_back({"scenario window", "start after a park with visitors", kGame, toScenarios, {kFirstScenarioStart},
                  {kGameBar, kStatusPanel}, {kScenario}, counted, {}, 0, countedVisitor});

  // The tutorial game and its two pages.
  rows.push_back({"new game menu", "tutorial game", kGame, kToNewGame, {kTutorialGameButton}, {kTutorialMenu},
                  {kNewGameMenu, kGameBar}, Of([](VAvazadOvurUrovi& g) { return g.tutorialMode; }), {}, 1});
  // The tutorial game opens on its lesson menu over the lesson window; a
  // new player's settings keep no lesson: it starts at the first.
  const std::vector<Row> tutorial = {
      {"lessons", "continue", kTutorial, {}, {REraduzizTutorialScreen::kContinue}, {gui_ids::kTutorial}, {kTutorialMenu},
       Of([](VAvazadOvurUrovi& g) { return g.tutorialScreen->page; }), {}, 0},
      {"tutorial", "next page", kTutorial, {{REraduzizTutorialScreen::kContinue}}, {REraduzizTutorialScreen::kNext}, {gui_ids::kTutorial}, {},
       Of([](VAvazadOvurUrovi& g) { return g.tutorialScreen->page; }), 1},
      {"tutorial", "previous page", kTutorial, {{REraduzizTutorialScreen::kContinue}, {REraduzizTutorialScreen::kNext}}, {REraduzizTutorialScreen::kPrevious}, {gui_ids::kTutorial}, {},
       Of([](VAvazadOvurUrovi& g) { return g.tutorialScreen->page; }), -1},
      {"tutorial", "close and play", kTutorial, {{REraduzizTutorialScreen::kContinue}, {REraduzizTutorialScreen::kNext}, {REraduzizTutorialScreen::kNext}}, {REraduzizTutorialScreen::kClose}, {kGameBar, kStatusPanel},
       {gui_ids::kTutorial}, Of([](VAvazadOvurUrovi& g) { return g.modalScreenOpen; }), {}, 0},
      {"game bar", "tutorial", kTutorial, {{REraduzizTutorialScreen::kContinue}, {REraduzizTutorialScreen::kNext}, {REraduzizTutorialScreen::kNext}, {REraduzizTutorialScreen::kClose}}, {kTutorialButton}, {gui_ids::kTutorial, kTutorialMenu},
       {kGameBar}},
      // Before the first lesson the menu offers the way out.
      {"lessons", "exit the tutorial", kTutorial, {}, {REraduzizTutorialScreen::kExit}, {kMainMenu}, {kGameBar, kStatusPanel}},
  };
  // No lesson is done yet: a lesson's button starts nothing, the menu's
  // way on opens the first lesson.
  for (int32_t lesson : {REraduzizTutorialScreen::kLessonButtonIds[0], REraduzizTutorialScreen::kLessonButtonIds[1], REraduzizTutorialScreen::kLessonButtonIds[2], REraduzizTutorialScreen::kLessonButtonIds[3], REraduzizTutorialScreen::kLessonButtonIds[4]}) {
    // A change of 0 checks that clicking each of the five lesson buttons leaves the lesson where
    // it was.
    rows.push_back({"lessons", "a lesson not yet done", kTutorial, {}, {lesson}, {kTutorialMenu}, {},
                    Of([](VAvazadOvurUrovi& g) { return g.tutorialScreen->lesson; }), 0});
  }
  // The tutorial rows go after the lesson rows, so the table ends with the row that exits to the
  // main menu.
  rows.insert(rows.end(), tutorial.begin(), tutorial.end());
  // The caller gets the same rows in the same order on every call.
  return rows;
}

// The screen, the button and the clicked element's id, for the progress line and the failure
// trace.
std::string Describe(const Row& row) {
  // The element id tells apart rows that share a screen and button name, such as the repeated
  // staff group rows.
  return std::string(row.screen) + ": " + row.button + " (" + std::to_string(row.click.element) + ")";
}

// One row: the clicks that lead to its button, the click, and what it did.
void ClickRow(ScreenTour& tour, const Row& row) {
  // A fatal failure here makes ClickRows end the whole run, since the rows that follow could not
  // start either.
  ASSERT_TRUE(tour.Begin(row.start));
  // The row's start state is reached again before each row, whatever the last row left open.
  ASSERT_TRUE(tour.BackToTheGame(row.start));
  // The prepare action sees the game as the start state leaves it, before any of the row's clicks.
  if (row.prepare) row.prepare(tour);
  // Two frames let what the start and the prepare action changed settle before the first click.
  ASSERT_TRUE(tour.Frames(2));
  // The path is clicked step by step, so each step must be there after the one before it.
  for (const Step& step : row.path) {
    // A step that cannot be clicked ends the row with a failure that names the step and every
    // shown page.
    if (!tour.Click(step)) {
      ADD_FAILURE() << "not reached: " << step.element << " (row " << step.row << ") is not there to click; shown: "
                    << tour.ShownPages();
      // A non-fatal failure and return, so the next row still runs in the same game.
      return;
    }
  }
  // Read after the path, just before the click; 0 when the row checks no value.
  const int64_t before = row.value ? row.value(tour) : 0;
  // A missing button also fails the row without a fatal failure.
  if (!tour.Click(row.click)) {
    ADD_FAILURE() << "the button " << row.click.element << " is not there to click; shown: " << tour.ShownPages();
    return;
  }
  // The quit flag is set when a click ends the game's loop.
  if (tour.session.quit) {
    // A quit button ends the game's loop with exit code 0 and empties the
    // park; the tour goes on in a new game.
    EXPECT_EQ(tour.session.exitCode, 0);
    // The quit leaves no placed objects in the park.
    EXPECT_TRUE(tour.Game().placedObjects.Objects().empty());
    // The flag is cleared before the new game, so later rows do not see a quit.
    tour.session.quit = false;
    // Later rows start in a fresh game, since the old one has ended.
    tour.StartAfresh();
  } else if (std::string(row.button) == "quit") {
    // A row named quit must end the loop; any other row may leave it running.
    ADD_FAILURE() << "no quit";
  }
  // Every expected page is checked, and each missing one is reported with all pages shown.
  for (int32_t page : row.shown) {
    EXPECT_TRUE(tour.IsShown(page)) << page << " is not shown; shown: " << tour.ShownPages();
  }
  // Every page that should have closed is checked on its own.
  for (int32_t page : row.hidden) EXPECT_FALSE(tour.IsShown(page)) << page << " is still shown";
  // Compares the new reading with the reading before the click plus the row's change.
  if (row.value && row.change) {
    EXPECT_EQ(row.value(tour), before + *row.change);
  }
  // Compares the new reading with the row's exact value.
  if (row.value && row.equals) {
    EXPECT_EQ(row.value(tour), *row.equals);
  }
}

// The table's rows from the first to before the last, in their order, in
// one game on a copy of the park of its own; in a window, as on a slow
// machine.
void ClickRows(plat::WindowBackend backend, const std::string& parkName, size_t first, size_t last) {
  // One tour, one game and one park copy named after the run, so parallel parts do not write each
  // other's settings and saves.
  ScreenTour tour(backend, parkName, backend == plat::WindowBackend::Live);
  // An empty error means the park copy is ready.
  ASSERT_EQ(tour.park.Error(), "");
  // Only a windowed run may skip when no window opens; a headless run goes on and fails at the
  // load.
  if (!tour.session.Started() && backend == plat::WindowBackend::Live) GTEST_SKIP() << "no display";
  // The renderer is kept loaded only for a live window.
  if (tour.session.live) plat::KeepRendererLoaded();
  // The park is loaded once; each row then returns to its own start state.
  ASSERT_TRUE(tour.Load());
  // Rebuilt in each run; since every call gives the same order, the windowed parts agree on which
  // rows each owns.
  const std::vector<Row> rows = Table();
  // The bound also stops at the table's end, so a last index past it is harmless.
  for (size_t n = first; n < last && n < rows.size(); ++n) {
    // A run that stops or slows down names the row it is in.
    std::printf("[ row %zu/%zu ] %s, from frame %d\n", n + 1, rows.size(), Describe(rows[n]).c_str(),
                tour.session.framesRun);
    // Flushed at once, so the line is printed before a row that hangs or crashes.
    std::fflush(stdout);
    // Each failure inside ClickRow carries the row's description.
    SCOPED_TRACE(Describe(rows[n]));
    ClickRow(tour, rows[n]);
    // A game that did not reach the row's start ends the run.
    if (::testing::Test::HasFatalFailure()) return;
    // The speed rows leave the game fast or stopped; each later row starts at normal speed, as the
    // rows expect.
    tour.Game().gameSpeed = 1;
  }
}

// In a window the rows are dealt to a few games in turn, which run side by
// side, each on a display of its own.
constexpr size_t kWindowedParts = 4;
// The parameter is the index of the part this test runs.
class ScreenButtonsPart : public ::testing::TestWithParam<size_t> {};

}  // namespace

// All rows in one headless game, in table order.
TEST(HeadlessScreenButtons, EveryButtonOfEveryScreenDoesItsPart) {
  // The last index is the table's size, so every row runs.
  ClickRows(plat::WindowBackend::Headless, "screen_buttons", 0, Table().size());
}

// Each windowed part runs one contiguous slice of the table in its own game.
TEST_P(ScreenButtonsPart, EveryButtonOfItsRowsDoesItsPart) {
  // The table is built here only to learn its size.
  const size_t rows = Table().size(), part = GetParam();
  // The bounds rows*part/4 and rows*(part+1)/4 touch, so the slices cover every row once; with 203
  // rows they are 0-50, 50-101, 101-152 and 152-203.
  ClickRows(plat::WindowBackend::Live, "screen_buttons_windowed_" + std::to_string(part),
            rows * part / kWindowedParts, rows * (part + 1) / kWindowedParts);
}
// Parts 0 to 3: the range's end is exclusive.
INSTANTIATE_TEST_SUITE_P(Windowed, ScreenButtonsPart, ::testing::Range<size_t>(0, kWindowedParts));
