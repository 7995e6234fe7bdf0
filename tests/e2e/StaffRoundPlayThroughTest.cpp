// Staff on their rounds over a park day, in the free game on the demo
// park's whole layout, in this process, headless: the player begins the
// game and hires the staff through the game's input script, sets things
// down from the build book with the mouse and puts a worn ride on the
// repair list through the finance overview's attraction list.
//
// The spur north of the loop's east end is a dead end behind a neck one
// cell wide. A cleaner and an engineer stand at its far end at the park's
// opening; on its neck stands nothing, a dust bin the player set down, or
// a bench or a plant (where the park's own data puts them: the book sets
// only bins on footpaths), the plant kept as new as a gardener's watering
// keeps it (a plant wears from its first hour). Both walk out of the spur,
// and the engineer repairs the carousel put on the repair list at eleven
// before the rides shut.
//
// A gardener whose work left it three cells into a lawn walks its round
// back along the footpaths, and one sent from there to an overgrown tree
// (the player picks it and sends it from its list) reaches the tree. One
// sent from the spur after the player took its neck's footpath away has
// no way to the tree: the player is told, and the event waits in the list
// for another.
//
// Each case prints what it measured: the cells each staff member walked
// over the day, when the ride was repaired, the minutes from the send to
// the solved event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/InputScript.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "screens/REraduzizBuildBook.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "tests/app/PathWalk.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"
#include "world/CLandscapeCell.h"

namespace {

namespace fs = std::filesystem;

using e2e::GameSession;
using namespace e2e::demo_gui;

// The staff window's first cleaner, gardener and engineer.
constexpr int32_t kCleanerId = 1000;
constexpr int32_t kGardenerId = 2000;
constexpr int32_t kEngineerId = 3000;
// The spur: column 86 north of the loop, its neck at row 94, its far end
// at row 101; the staff start two cells before the end.
constexpr int32_t kSpurI = 86;
constexpr int32_t kNeckJ = 94;
constexpr int32_t kSpurEndJ = 101;
constexpr int32_t kSpurStartJ = kSpurEndJ - 2;
// The general buildings' page of the build book: the litter bin, the bench
// and the young willow.
constexpr int32_t kBinBuyButton = REraduzizBuildBook::kBuyButtons;
constexpr int32_t kBenchBuyButton = REraduzizBuildBook::kBuyButtons + 1;
constexpr int32_t kWillowBuyButton = REraduzizBuildBook::kBuyButtons + 3;
constexpr int32_t kNothing = -1;
// The park's day: the rides open at ten and shut after half past five.
constexpr int32_t kOpeningHour = 10;
constexpr int32_t kRepairListHour = 11;
constexpr int32_t kClosingHour = 17;
constexpr int32_t kClosingMinute = 30;
constexpr int32_t kMinutesPerHour = 60;
// A worn ride, as the repair list takes it, and a ride as new.
constexpr int32_t kWorn = 40;
constexpr int32_t kAsNew = 100;
// The most frames a stretch of the park's day may take at the fast speed
// (a frame of the longest length is a game minute), and the player's
// steps.
constexpr int kDayFrames = 2000;
constexpr int kStepFrames = 40000;
// While the player aims and clicks, the park's time goes on by a
// millisecond a frame: the figures stand where they were drawn.
constexpr uint32_t kAimFrameMs = 1;
// A walk over the day takes in far more cells than the spur's eight.
constexpr std::size_t kSpurCells = kSpurEndJ - kNeckJ + 1;
constexpr std::size_t kFewestCellsADay = 4 * kSpurCells;
// The gardener's lawn cell: three cells north of the loop's south side,
// among no plants. A gardener that stood still there all day would have
// walked one cell.
constexpr int32_t kLawnI = 73;
constexpr int32_t kLawnJ = 63;
constexpr int32_t kIntoTheLawn = 3;
constexpr std::size_t kFewestGardenerCellsADay = 2 * kSpurCells;
// A send takes the walk along the way the path finder lays (from the lawn
// cell to its first point and on), a little more where the gardener stops
// for the steam train, and the work at the tree.
constexpr double kWalkShare = 1.2;
constexpr double kWorkMinutes = 15.0;
// The frames the player's message may take to show.
constexpr int kMessageFrames = 10;

struct Cell {
  int32_t i, j;
  bool operator<(const Cell& other) const { return i != other.i ? i < other.i : j < other.j; }
};

bool InSpur(const Cell& cell) { return cell.i == kSpurI && cell.j >= kNeckJ && cell.j <= kSpurEndJ; }

// The cells a character stood in over a stretch of the day.
struct Walk {
  std::set<Cell> cells;
  bool leftSpur = false;
  bool onFootpath = false;
};

// What stands on the spur's neck: its book button, and whether the player
// sets it down (a bin) or the park's data puts it there.
struct Neck {
  const char* name;
  int32_t buyButton;
  bool setDownByThePlayer;
  int32_t kind;
};

constexpr Neck kNecks[] = {
    {"NothingOnTheNeck", kNothing, false, kObjectKindNone},
    {"ABinSetDownOnTheNeck", kBinBuyButton, true, kObjectKindDustBin},
    {"ABenchOnTheNeck", kBenchBuyButton, false, kObjectKindRestPlace},
    {"APlantAsNewOnTheNeck", kWillowBuyButton, false, kObjectKindPlant},
};

void PrintTo(const Neck& c, std::ostream* out) { *out << c.name; }

std::string Click(int32_t id) { return "click " + std::to_string(id); }

class StaffRoundPlay : public ::testing::Test {
 protected:
  // The free game plays the demo park's whole layout, the spur with it.
  void SetUp() override {
    ASSERT_EQ(park.Error(), "");
    ASSERT_EQ(park.PlayTheWholeLayout(), "");
    session = e2e::StartHeadless(park);
    ASSERT_TRUE(session->Started());
    ASSERT_NO_FATAL_FAILURE(e2e::ShowMainMenu(*session));
  }

  VAvazadOvurUrovi& Game() { return *session->game; }
  REraduzizVisitor* Character(int32_t id) { return Game().GetAiManager()->FindCharacterById(id); }
  Cell CellOf(const REraduzizVisitor& character) {
    Cell cell{};
    Game().WorldToCell(character.GetPosition(), &cell.i, &cell.j);
    return cell;
  }
  int32_t ClockMinutes() { return Game().gameHour * kMinutesPerHour + Game().gameMinute; }
  std::string Clock() {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", Game().gameHour, Game().gameMinute);
    return text;
  }

  // The script's steps played a frame each; while it waits to pick a
  // character, the camera looks at it.
  void PlayScript(const std::vector<std::string>& steps, int32_t lookAt = kNothing) {
    std::string lines;
    for (const std::string& step : steps) lines += step + "\n";
    const std::string waiting = session->PlayScript(
        (fs::path(park.Folder()) / "staff_round.txt").string(), lines, kStepFrames,
        [this, lookAt](const InputScript& script) {
          if (lookAt != kNothing && script.Waiting().find("pick") != std::string::npos) {
            GameSession::LookAtFigure(*Character(lookAt));
          }
        });
    ASSERT_EQ(waiting, "") << "the script did not finish";
  }

  // A free game with the staff of the staff window's entries hired, at the
  // fast speed.
  void BeginAndHire(std::initializer_list<int> entries) {
    std::vector<std::string> steps = {Click(kNewGameButton), Click(kFreePlayButton), Click(kNoticeCloseButton),
                                      Click(kManagementButton)};
    for (int entry : entries) steps.push_back(Click(REraduzizStaffScreen::kPlusIds[size_t(entry)]));
    steps.insert(steps.end(), {Click(REraduzizStaffScreen::kCommitId), Click(REraduzizSummaryScreen::kCloseId),
                               Click(kSpeedButton), Click(kFastSpeedButton), Click(kSpeedButton)});
    PlayScript(steps);
    ASSERT_EQ(Game().gameSpeed, kFastSpeed);
  }

  // The park plays on, frames of the longest length, the park's own events
  // held back, until the clock shows the time or the test holds; each
  // frame's state goes to the watch. The frames are drawn: the figures'
  // animations, whose end ends a staff member's work, play as they are.
  bool PlayUntil(int32_t hour, int32_t minute, const std::function<void()>& watch = nullptr,
                 const std::function<bool()>& done = nullptr) {
    return session->RunUntil(
        [&] {
          Game().parkEvents->eventStamp = Game().PlayedMs();
          if (watch) watch();
          return (done && done()) || ClockMinutes() >= hour * kMinutesPerHour + minute;
        },
        kDayFrames, GameSession::kLongestFrameMs);
  }

  // The character stands in the cell, done with what it did.
  void PutAt(REraduzizVisitor& character, int32_t i, int32_t j) {
    const plat::Vec3 at = session->CellPoint(i, j);
    character.SetPosition(at);
    character.SetTargetPosition(at.x, at.y, at.z);
    character.SetActivityState(0, REraduzizVisitor::kStateStart);
  }

  void Watch(const REraduzizVisitor& character, Walk& walk) {
    const Cell cell = CellOf(character);
    walk.cells.insert(cell);
    walk.leftSpur = walk.leftSpur || !InSpur(cell);
    walk.onFootpath = walk.onFootpath || session->IsPathCell(cell.i, cell.j);
  }

  // The item taken from the book's general buildings and held over the
  // spur's neck; a bin the player sets down, the others are put where the
  // park's own data puts its benches and plants.
  void SetOnTheNeck(const Neck& neck) {
    VAvazadOvurUrovi& game = Game();
    e2e::ClickButtons(*session, {kBookButton, kGeneralBuildingsTab, neck.buyButton});
    ASSERT_EQ(game.placingItem, 1) << neck.name;
    ASSERT_TRUE(session->AimAtCell(kSpurI, kNeckJ)) << "the neck in view";
    const size_t placed = game.placedObjects.Objects().size();
    if (neck.setDownByThePlayer) {
      session->Click(GameSession::kRightButton);
    } else {
      ASSERT_NE(game.PlaceBuildItem(*game.placementPreview), nullptr);
    }
    ASSERT_EQ(game.placedObjects.Objects().size(), placed + 1) << "nothing was set down";
    CLandscapeCell cell;
    ASSERT_TRUE(game.terrain->GetCell(kSpurI, kNeckJ, cell));
    neckObject = game.FindObjectById(cell.GetObjectId());
    ASSERT_NE(neckObject, nullptr) << "the neck holds nothing";
    EXPECT_EQ(neckObject->state, neck.kind);
    EXPECT_TRUE(cell.IsPath());
  }
  // A plant on the neck stays as new all day.
  void KeepThePlantAsNew() {
    if (neckObject && neckObject->state == kObjectKindPlant) neckObject->condition = kAsNew;
  }

  e2e::ParkCopy park;
  std::unique_ptr<GameSession> session;
  CAttraction* neckObject = nullptr;
};

class HeadlessSpur : public StaffRoundPlay, public ::testing::WithParamInterface<Neck> {};

TEST_P(HeadlessSpur, TheCleanerAndTheEngineerWalkOutAndTheWornRideIsRepaired) {
  const Neck& neck = GetParam();
  ASSERT_NO_FATAL_FAILURE(BeginAndHire({REraduzizStaffScreen::kCleaners, REraduzizStaffScreen::kEngineers}));
  VAvazadOvurUrovi& game = Game();
  ASSERT_NE(Character(kCleanerId), nullptr);
  ASSERT_NE(Character(kEngineerId), nullptr);
  if (neck.buyButton != kNothing) {
    ASSERT_NO_FATAL_FAILURE(SetOnTheNeck(neck));
  }
  ASSERT_TRUE(PlayUntil(kOpeningHour, 0, [&] { KeepThePlantAsNew(); })) << "the park's day never came to its opening";

  REraduzizVisitor& cleaner = *Character(kCleanerId);
  REraduzizVisitor& engineer = *Character(kEngineerId);
  PutAt(cleaner, kSpurI, kSpurStartJ);
  PutAt(engineer, kSpurI, kSpurStartJ + 1);
  Walk cleanerWalk, engineerWalk;
  const auto watch = [&] {
    KeepThePlantAsNew();
    Watch(cleaner, cleanerWalk);
    Watch(engineer, engineerWalk);
  };
  ASSERT_TRUE(PlayUntil(kRepairListHour, 0, watch));

  CAttraction* carousel = game.FindObjectByName("Attr_Carousel");
  ASSERT_NE(carousel, nullptr);
  carousel->condition = kWorn;
  ASSERT_NO_FATAL_FAILURE(e2e::PutOnTheRepairList(*session, *carousel));
  // On the list, or taken off it already by the engineer.
  const auto& repairs = game.GetAiManager()->GetRepairList();
  ASSERT_TRUE(std::count(repairs.begin(), repairs.end(), carousel) == 1 || engineer.GetTargetAttraction() == carousel)
      << "the carousel is not on the repair list";
  const std::string listed = Clock();
  std::string repaired = "never";
  ASSERT_TRUE(PlayUntil(kClosingHour, kClosingMinute, [&] {
    watch();
    if (repaired == "never" && carousel->condition == kAsNew) repaired = Clock();
  }));

  std::printf(
      "%s: cells walked from %02d:00 to %02d:%02d: cleaner %zu (left the spur: %s), engineer %zu (left the spur: "
      "%s); the carousel on the repair list at %s, repaired at %s\n",
      neck.name, kOpeningHour, kClosingHour, kClosingMinute, cleanerWalk.cells.size(),
      cleanerWalk.leftSpur ? "yes" : "no", engineerWalk.cells.size(), engineerWalk.leftSpur ? "yes" : "no",
      listed.c_str(), repaired.c_str());
  EXPECT_TRUE(cleanerWalk.leftSpur) << "the cleaner stayed in the spur";
  EXPECT_TRUE(engineerWalk.leftSpur) << "the engineer stayed in the spur";
  EXPECT_GE(cleanerWalk.cells.size(), kFewestCellsADay);
  EXPECT_GE(engineerWalk.cells.size(), kFewestCellsADay);
  EXPECT_EQ(carousel->condition, kAsNew) << "the carousel was not repaired before the rides shut";
}

std::string NeckName(const ::testing::TestParamInfo<Neck>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Necks, HeadlessSpur, ::testing::ValuesIn(kNecks), NeckName);

class HeadlessGardener : public StaffRoundPlay {
 protected:
  // The overgrown tree's event started by the game's test switch and its
  // pop-up closed: the event waits for staff.
  ParkEvent* StartTheOvergrownTree() {
    PlayScript({"event EVENT_OVERGROWN_TREE", Click(REraduzizEventClass::kPopupCloseButton)});
    const auto& open = Game().parkEvents->openEvents;
    EXPECT_EQ(open.size(), 1u) << "the overgrown tree alone waits for staff";
    return open.size() == 1 && open.front()->id == "EVENT_OVERGROWN_TREE" ? open.front() : nullptr;
  }
  // The player picks the gardener where it stands and sends it to the
  // event in its list.
  void SendTheGardener() {
    session->frameMs = kAimFrameMs;
    PlayScript({Click(kSelectButton), "pick " + std::to_string(kGardenerId), Click(kGardenerSend)}, kGardenerId);
    session->frameMs = GameSession::kFrameMs;
  }
  // The gardener hired and the day played to the opening, the gardener
  // then three cells into the lawn, done with its work there.
  void BeginInTheLawn() {
    ASSERT_NO_FATAL_FAILURE(BeginAndHire({REraduzizStaffScreen::kGardeners}));
    ASSERT_NE(Character(kGardenerId), nullptr);
    ASSERT_TRUE(session->IsFreeCell(kLawnI, kLawnJ)) << "the lawn cell is free land";
    for (int32_t j = kLawnJ - kIntoTheLawn + 1; j <= kLawnJ; ++j) {
      ASSERT_FALSE(session->IsPathCell(kLawnI, j)) << "no footpath between the lawn cell and the loop";
    }
    ASSERT_TRUE(session->IsPathCell(kLawnI, kLawnJ - kIntoTheLawn)) << "the loop's footpath";
    ASSERT_TRUE(PlayUntil(kOpeningHour, 0)) << "the park's day never came to its opening";
    PutAt(*Character(kGardenerId), kLawnI, kLawnJ);
  }
};

TEST_F(HeadlessGardener, AGardenerThreeCellsIntoALawnWalksItsRound) {
  ASSERT_NO_FATAL_FAILURE(BeginInTheLawn());
  REraduzizVisitor& gardener = *Character(kGardenerId);
  Walk walk;
  ASSERT_TRUE(PlayUntil(kClosingHour, kClosingMinute, [&] { Watch(gardener, walk); }));
  std::printf("A gardener three cells into a lawn at %02d:00: %zu cells walked by %02d:%02d, on a footpath: %s\n",
              kOpeningHour, walk.cells.size(), kClosingHour, kClosingMinute, walk.onFootpath ? "yes" : "no");
  EXPECT_TRUE(walk.onFootpath) << "the gardener never came back to the footpaths";
  EXPECT_GE(walk.cells.size(), kFewestGardenerCellsADay);
}

TEST_F(HeadlessGardener, AGardenerSentFromALawnReachesTheOvergrownTree) {
  ASSERT_NO_FATAL_FAILURE(BeginInTheLawn());
  VAvazadOvurUrovi& game = Game();
  REraduzizVisitor& gardener = *Character(kGardenerId);
  ASSERT_TRUE(PlayUntil(kRepairListHour, 0));
  ParkEvent* event = StartTheOvergrownTree();
  ASSERT_NE(event, nullptr);
  ASSERT_NE(event->owner, nullptr);
  Cell tree{};
  game.WorldToCell(event->owner->GetPositionStruct(), &tree.i, &tree.j);
  // Its work has taken the gardener back into the lawn; the player picks
  // it there and sends it.
  PutAt(gardener, kLawnI, kLawnJ);
  ASSERT_NO_FATAL_FAILURE(SendTheGardener());
  ASSERT_EQ(gardener.GetJobEvent(), event) << "the gardener was not sent";
  const Cell sentFrom = CellOf(gardener);
  EXPECT_FALSE(session->IsPathCell(sentFrom.i, sentFrom.j)) << "sent from the lawn";
  const std::string sent = Clock();
  const int32_t sentAt = ClockMinutes();
  const double walkMinutes = pathwalk::WalkMinutes(game, gardener);
  const auto solved = [&] {
    const auto& open = game.parkEvents->openEvents;
    return event->owner == nullptr && event->assigned == 0 && std::count(open.begin(), open.end(), event) == 0;
  };
  const int32_t most = sentAt + int32_t(kWalkShare * walkMinutes + kWorkMinutes);
  PlayUntil(most / kMinutesPerHour, most % kMinutesPerHour, nullptr, solved);
  std::printf(
      "A gardener sent from the lawn cell (%d, %d) at %s to the overgrown tree in cell (%d, %d): %s at %s, %d game "
      "minutes after the send (its walk %.0f)\n",
      sentFrom.i, sentFrom.j, sent.c_str(), tree.i, tree.j, solved() ? "solved" : "not solved", Clock().c_str(),
      ClockMinutes() - sentAt, walkMinutes);
  EXPECT_TRUE(solved()) << "the gardener at (" << CellOf(gardener).i << ", " << CellOf(gardener).j << ") in state "
                        << gardener.GetActivityState();
  EXPECT_EQ(game.messageWindowOpen, 0) << "a message said the tree could not be reached";
}

TEST_F(HeadlessGardener, ASendWithNoWayToTheTreeIsGivenBackAndThePlayerIsTold) {
  ASSERT_NO_FATAL_FAILURE(BeginAndHire({REraduzizStaffScreen::kGardeners}));
  VAvazadOvurUrovi& game = Game();
  REraduzizVisitor& gardener = *Character(kGardenerId);
  ASSERT_TRUE(PlayUntil(kRepairListHour, 0));
  // The player takes the footpath of the spur's neck away with the
  // demolish tool and puts the tool away with the middle button.
  e2e::ClickButtons(*session, {kDemolishMenuButton, kDemolishButton});
  ASSERT_TRUE(session->RightClickOnCell(kSpurI, kNeckJ)) << "the neck in view";
  ASSERT_FALSE(session->IsPathCell(kSpurI, kNeckJ)) << "the neck's footpath is still there";
  session->Click(GameSession::kMiddleButton);
  ParkEvent* event = StartTheOvergrownTree();
  ASSERT_NE(event, nullptr);
  PutAt(gardener, kSpurI, kSpurStartJ);
  ASSERT_NO_FATAL_FAILURE(SendTheGardener());
  const auto told = [&] { return session->Shown(kNoticePage); };
  ASSERT_TRUE(session->RunUntil(told, kMessageFrames)) << "the player was not told";
  std::string text;
  for (const EngineString& line : game.messageWindow->textKind0->GetLines()) text += line.Std() + " ";
  std::printf("A gardener sent from the cut-off spur at %s: the player reads \"%s\"\n", Clock().c_str(), text.c_str());
  EXPECT_NE(text.find("cannot reach the event"), std::string::npos) << text;
  // The event waits in the list again, for nobody; the gardener is free.
  const auto& open = game.parkEvents->openEvents;
  EXPECT_EQ(std::count(open.begin(), open.end(), event), 1);
  EXPECT_EQ(event->assigned, 0);
  EXPECT_EQ(gardener.GetJobEvent(), nullptr);
  // The player reads it and closes it.
  ASSERT_NO_FATAL_FAILURE(PlayScript({Click(kNoticeCloseButton), "gone " + std::to_string(kNoticePage)}));
}

}  // namespace
