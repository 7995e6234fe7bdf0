// Litter over a park day of the free game, in this process, headless: the
// player begins the game and hires a cleaner through the game's input
// script, and the park plays its day at the fast speed.
//
// Few visitors buy: one goes for food only when it finds no attraction to
// go to, and its patience ends many a walk to an outlet on the way. It
// lets go of the litter of its purchase a park minute later, in a bin
// close by or in the cell it stands in then, by the outlet, and not at the
// gate it came in by; the visitors' saved records hold the cells they
// stand in. At noon a crowd leaves its litter along the
// footpath north of the gate: the park's Clean figure follows the littered
// share of the footpaths, the visitors think of it, and the cleaner sweeps
// the litter where it lies as its rounds pass it.
//
// Two parks: the free game's park as it starts, with its one snack bar,
// and the demo park's whole layout, with four outlets.
//
// Each prints what it measured: the Clean figure by the hour, the visitors
// of the day and the cells they stood in, the purchases a visitor, where
// the litter fell and how much of it at the gate, and the cleaner's sweeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/InputScript.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/core/SceneStream.h"
#include "park/ledger/CLedgerRecordList.h"
#include "park/ledger/LedgerRecord.h"
#include "park/objects/CAttraction.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"
#include "world/CHeightMapHandlerClass.h"

namespace {

namespace fs = std::filesystem;

using e2e::GameSession;
using namespace e2e::demo_gui;

// The staff window's first cleaner.
constexpr int32_t kCleanerId = 1000;
constexpr int32_t kGridCells = CHeightMapHandlerClass::kCellsPerSide;
constexpr int32_t kOpeningHour = 10;
constexpr int32_t kAllClean = 100;
constexpr double kPercent = 100.0;
// The frames of the park's day: a fifth of a second each, a little less
// than a park minute at the fast speed; the most frames the day and the
// player's steps may take.
constexpr uint32_t kDayFrameMs = 200;
constexpr int kDayFrames = 6000;
constexpr int kStepFrames = 40000;
// The sales of the outlets in the ledger: sweets, snacks, meals.
struct SaleBooking {
  int32_t category, kind;
};
constexpr SaleBooking kSales[] = {{6, 17}, {4, 15}, {4, 14}};
// At noon a crowd leaves its litter along the footpath north of the gate,
// which the cleaner's rounds pass.
constexpr int32_t kCrowdHour = 12;
constexpr int32_t kCrowdI = 59;
constexpr int32_t kCrowdFirstJ = 64;
constexpr int32_t kCrowdLastJ = 75;
// Over the day the visitors stand in cells all over the park. A cell a
// visitor left lies next to the one it stands in, but where it was let out
// of an object or put on its queue spot.
constexpr std::size_t kFewestCellsStoodIn = 40;
constexpr double kMostJumpsShare = 0.25;

using Cell = std::pair<int32_t, int32_t>;
constexpr Cell kNoCell{-1, -1};

bool Adjacent(const Cell& a, const Cell& b) {
  return std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1;
}

bool InTheCrowdsLitter(const Cell& cell) {
  return cell.first == kCrowdI && cell.second >= kCrowdFirstJ && cell.second <= kCrowdLastJ;
}

std::string Click(int32_t id) { return "click " + std::to_string(id); }

struct Park {
  const char* name;
  bool wholeLayout;
};

constexpr Park kParks[] = {{"TheStartedPark", false}, {"TheWholeLayout", true}};

void PrintTo(const Park& park, std::ostream* out) { *out << park.name; }

// What the day showed.
struct Day {
  int32_t visitors = 0;
  int32_t mostInPark = 0;
  int32_t purchases = 0;
  // The visitors' records, saved and read back every park hour.
  int32_t records = 0;
  int32_t recordsOffTheirCell = 0;
  int32_t jumps = 0;
  std::set<Cell> cellsStoodIn;
  // The litter let go of: dropped in the cell the visitor stood in, thrown
  // in a bin, or dropped where the cell then was not littered; and the
  // litter carried out of the park (the walk out along the gate's own path
  // drops none).
  int32_t dropped = 0;
  int32_t binned = 0;
  int32_t droppedElsewhere = 0;
  int32_t carriedOut = 0;
  // The cells that became littered, how often, and the times no visitor
  // let go of litter there (the crowd's litter is the test's own).
  std::map<Cell, int32_t> littered;
  int32_t litteredByNobody = 0;
  int32_t sweeps = 0;
  int32_t crowdSwept = 0;
  int32_t sweptWhereNotSent = 0;
  int32_t mostLitteredShare = 0;
  int32_t lowestCleanFigure = kAllClean;
  int32_t cleanFigureAtTheEnd = kAllClean;
  int32_t cleanFiguresOffTheShare = 0;
  bool cleanThoughts = false;
  std::vector<std::string> hours;
};

class LitterPlay : public ::testing::TestWithParam<Park> {
 protected:
  void SetUp() override {
    ASSERT_EQ(park.Error(), "");
    if (GetParam().wholeLayout) {
      ASSERT_EQ(park.PlayTheWholeLayout(), "");
    }
    session = e2e::StartHeadless(park);
    ASSERT_TRUE(session->Started());
    ASSERT_NO_FATAL_FAILURE(e2e::ShowMainMenu(*session));
  }

  VAvazadOvurUrovi& Game() { return *session->game; }
  CPorvikAiClass& Manager() { return *Game().GetAiManager(); }

  // A free game with a cleaner hired, at the fast speed.
  void BeginAndHireACleaner() {
    const std::vector<std::string> steps = {Click(kNewGameButton),
                                            Click(kFreePlayButton),
                                            Click(kNoticeCloseButton),
                                            Click(kManagementButton),
                                            Click(REraduzizStaffScreen::kPlusIds[REraduzizStaffScreen::kCleaners]),
                                            Click(REraduzizStaffScreen::kCommitId),
                                            Click(REraduzizSummaryScreen::kCloseId),
                                            Click(kSpeedButton),
                                            Click(kFastSpeedButton),
                                            Click(kSpeedButton)};
    std::string lines;
    for (const std::string& step : steps) lines += step + "\n";
    const std::string waiting =
        session->PlayScript((fs::path(park.Folder()) / "litter.txt").string(), lines, kStepFrames);
    ASSERT_EQ(waiting, "") << "the script did not finish";
    ASSERT_EQ(Game().gameSpeed, kFastSpeed);
    ASSERT_NE(Manager().FindCharacterById(kCleanerId), nullptr);
  }

  // The day played from the start of the game to the next morning, each
  // frame watched.
  void PlayTheDay() {
    const CAttraction* entrance = Game().FindObjectByName("Attr_MainEntrance");
    ASSERT_NE(entrance, nullptr);
    gate = CellOf(entrance->gatePosition);
    for (int32_t j = kCrowdFirstJ; j <= kCrowdLastJ; ++j) {
      ASSERT_TRUE(session->IsPathCell(kCrowdI, j)) << "the crowd's footpath at row " << j;
    }
    const GameDate& date = Game().gameDate;
    today = {date.year, date.month, date.day, 0};
    firstVisitorId = lastVisitorId = Manager().GetRunState().nextId;
    littered = LitteredCells();
    cleanFigure = Game().lastCleanPercent;
    const auto watch = [this] {
      LeaveTheCrowdsLitter();
      const std::set<Cell> letGo = WatchTheVisitors();
      WatchTheLitter(letGo);
      WatchTheCleanFigure();
      if (Game().gameHour != hour) NoteTheHour();
      return Game().gameDate.day != today.day && Game().gameHour >= kOpeningHour;
    };
    ASSERT_TRUE(session->RunUntil(watch, kDayFrames, kDayFrameMs)) << "the park's day never ended";
    day.visitors = lastVisitorId - firstVisitorId;
    day.purchases = Purchases();
    day.cleanFigureAtTheEnd = cleanFigure;
  }

  void LeaveTheCrowdsLitter() {
    if (crowdCame || Game().gameHour < kCrowdHour) return;
    crowdCame = true;
    for (int32_t j = kCrowdFirstJ; j <= kCrowdLastJ; ++j) {
      Game().terrain->DropLitterInCell(kCrowdI, j);
      littered.insert({kCrowdI, j});
    }
  }

  // The cells where visitors let go of their litter in the frame.
  std::set<Cell> WatchTheVisitors() {
    std::set<Cell> letGo;
    const std::vector<REraduzizVisitor*> visitors = Visitors();
    day.mostInPark = std::max(day.mostInPark, int32_t(visitors.size()));
    std::map<int32_t, int32_t> stillCarrying;
    for (REraduzizVisitor* visitor : visitors) {
      const int32_t id = visitor->GetId();
      lastVisitorId = std::max(lastVisitorId, id + 1);
      const auto carried = carrying.find(id);
      if (carried != carrying.end() && !visitor->HasLitter()) {
        if (carried->second == REraduzizVisitor::kStateToDustBin) {
          ++day.binned;
        } else {
          letGo.insert(CellOf(visitor->GetPosition()));
        }
      }
      if (carried != carrying.end()) carrying.erase(carried);
      if (visitor->HasLitter()) stillCarrying[id] = visitor->GetActivityState();
      day.cleanThoughts = day.cleanThoughts || !visitor->GetThoughtList(REraduzizVisitor::kCleanThoughts).empty();
    }
    // Those that carried litter and are gone took it out of the park.
    day.carriedOut += int32_t(carrying.size());
    carrying = std::move(stillCarrying);
    return letGo;
  }

  void WatchTheLitter(const std::set<Cell>& letGo) {
    const std::set<Cell> now = LitteredCells();
    for (const Cell& cell : letGo) ++(now.contains(cell) ? day.dropped : day.droppedElsewhere);
    for (const Cell& cell : now) {
      if (littered.contains(cell)) continue;
      ++day.littered[cell];
      if (!letGo.contains(cell)) ++day.litteredByNobody;
    }
    for (const Cell& cell : littered) {
      if (now.contains(cell)) continue;
      ++day.sweeps;
      if (InTheCrowdsLitter(cell)) ++day.crowdSwept;
      if (cell != sweepingAt) ++day.sweptWhereNotSent;
    }
    littered = now;
    const REraduzizVisitor& cleaner = *Manager().FindCharacterById(kCleanerId);
    const bool sweeping = cleaner.GetActivityState() == REraduzizVisitor::kStateSweeping;
    sweepingAt = sweeping ? CellOf(cleaner.GetDestination()) : kNoCell;
  }

  // A new Clean figure is the clean share of the footpaths as they are.
  void WatchTheCleanFigure() {
    day.mostLitteredShare = std::max(day.mostLitteredShare, LitteredShare());
    if (Game().lastCleanPercent == cleanFigure) return;
    cleanFigure = Game().lastCleanPercent;
    if (cleanFigure != kAllClean - LitteredShare()) ++day.cleanFiguresOffTheShare;
    day.lowestCleanFigure = std::min(day.lowestCleanFigure, cleanFigure);
  }

  void NoteTheHour() {
    hour = Game().gameHour;
    ReadTheRecords();
    char line[128];
    std::snprintf(line, sizeof line, "%02d:00 visitors in the park %zu, littered cells %zu, Clean %d%%", hour,
                  Visitors().size(), littered.size(), cleanFigure);
    day.hours.push_back(line);
  }

  // Every visitor's record written and read back, as a saved game keeps
  // it: the cell it holds is the one the visitor stands in, and the cell
  // it left lies next to it.
  void ReadTheRecords() {
    for (REraduzizVisitor* visitor : Visitors()) {
      std::vector<uint8_t> bytes;
      {
        SceneStream out(bytes);
        visitor->WriteRecord(out);
        ASSERT_TRUE(out.Close());
      }
      SceneStream in{std::span<const uint8_t>(bytes)};
      REraduzizVisitor read;
      ASSERT_TRUE(read.ReadRecord(in, Game().placedObjects.Objects()));
      const Cell cell{read.GetCurrentCellI(), read.GetCurrentCellJ()};
      const REraduzizVisitor::TimerPair& left = read.GetTimer(0);
      ++day.records;
      if (cell != CellOf(visitor->GetPosition())) ++day.recordsOffTheirCell;
      if (!Adjacent(cell, {left.counter, left.stamp})) ++day.jumps;
      day.cellsStoodIn.insert(cell);
    }
  }

  Cell CellOf(const plat::Vec3& point) {
    Cell cell = kNoCell;
    Game().WorldToCell(point, &cell.first, &cell.second);
    return cell;
  }
  std::set<Cell> LitteredCells() {
    std::set<Cell> cells;
    for (int32_t i = 0; i < kGridCells; ++i)
      for (int32_t j = 0; j < kGridCells; ++j)
        if (Game().terrain->IsCellLittered(i, j)) cells.insert({i, j});
    return cells;
  }
  // The visitors in the park, those on their way out included.
  std::vector<REraduzizVisitor*> Visitors() {
    std::vector<REraduzizVisitor*> visitors;
    for (int32_t id : Manager().GetLiveIds()) {
      REraduzizVisitor* visitor = Manager().FindCharacterById(id);
      if (visitor && id >= REraduzizVisitor::kFirstVisitorId && !visitor->IsFinished()) visitors.push_back(visitor);
    }
    return visitors;
  }
  // The sales booked on the day.
  int32_t Purchases() {
    int32_t count = 0;
    for (const LedgerRecord& record : Game().ledgerRecords->Records()) {
      const bool onTheDay = record.year == today.year && record.month == today.month && record.day == today.day;
      for (const SaleBooking& sale : kSales) {
        if (onTheDay && record.category == sale.category && record.kind == sale.kind) ++count;
      }
    }
    return count;
  }
  int32_t LitteredShare() {
    const VAvazadOvurUrovi& game = Game();
    return game.pathCells > 0 ? int32_t(std::trunc(double(game.litteredPathCells) / game.pathCells * kPercent)) : 0;
  }

  void Print() const {
    int32_t atGate = 0, litterings = 0;
    std::string where;
    for (const auto& [cell, times] : day.littered) {
      litterings += times;
      if (cell == gate) atGate += times;
      where += " (" + std::to_string(cell.first) + ", " + std::to_string(cell.second) + ") x" + std::to_string(times);
    }
    std::printf("%s, a park day:\n", GetParam().name);
    for (const std::string& line : day.hours) std::printf("  %s\n", line.c_str());
    std::printf(
        "  %d visitors (at most %d at once) stood in %zu cells; %d of %d saved records with a cell left not next "
        "to it\n  %d purchases, %.2f a visitor; litter let go: %d dropped where the visitor stood, %d in bins, %d "
        "carried out\n  the visitors' litter in %zu cells %d times:%s; at the gate (%d, %d) %d times (%.0f%%)\n  the "
        "cleaner swept %d times, %d of the crowd's %d cells; the littered share at most %d%%, the Clean figure at "
        "least %d%%, at the end %d%%; visitors' thoughts about cleanliness: %s\n",
        day.visitors, day.mostInPark, day.cellsStoodIn.size(), day.jumps, day.records, day.purchases,
        day.visitors > 0 ? double(day.purchases) / day.visitors : 0.0, day.dropped, day.binned, day.carriedOut,
        day.littered.size(), litterings, where.c_str(), gate.first, gate.second, atGate,
        litterings > 0 ? kPercent * atGate / litterings : 0.0, day.sweeps, day.crowdSwept,
        kCrowdLastJ - kCrowdFirstJ + 1, day.mostLitteredShare, day.lowestCleanFigure, day.cleanFigureAtTheEnd,
        day.cleanThoughts ? "yes" : "none");
  }

  e2e::ParkCopy park;
  std::unique_ptr<GameSession> session;
  Day day;
  Cell gate = kNoCell;
  LedgerDate today;
  int32_t firstVisitorId = 0;
  int32_t lastVisitorId = 0;
  int32_t hour = -1;
  // The litter as it lay at the last frame; the visitors carrying litter,
  // by the state they were in; where the cleaner was sweeping.
  std::set<Cell> littered;
  std::map<int32_t, int32_t> carrying;
  Cell sweepingAt = kNoCell;
  int32_t cleanFigure = kAllClean;
  bool crowdCame = false;
};

TEST_P(LitterPlay, TheLitterFallsWhereTheVisitorsStandAndTheCleanerSweepsIt) {
  ASSERT_NO_FATAL_FAILURE(BeginAndHireACleaner());
  ASSERT_NO_FATAL_FAILURE(PlayTheDay());
  Print();

  // The visitors stood all over the park, and their records say where.
  EXPECT_GE(day.cellsStoodIn.size(), kFewestCellsStoodIn);
  EXPECT_EQ(day.recordsOffTheirCell, 0);
  EXPECT_LE(day.jumps, kMostJumpsShare * day.records);
  // Each purchase's litter was let go of: in a bin, or in the cell the
  // visitor stood in, which the litter that fell there littered; or it was
  // carried out of the park. Only the visitors littered the park, where
  // they stood: at the gate nobody let go of litter.
  EXPECT_GT(day.purchases, 0);
  EXPECT_EQ(day.dropped + day.binned + day.carriedOut, day.purchases);
  EXPECT_EQ(day.droppedElsewhere, 0);
  EXPECT_EQ(day.litteredByNobody, 0);
  EXPECT_EQ(day.littered.count(gate), 0u) << "litter at the gate";
  // The cleaner swept the cells where it was sent, the crowd's litter among
  // them, and the Clean figure fell with the crowd's litter and rose as it
  // was swept.
  EXPECT_EQ(day.sweptWhereNotSent, 0);
  EXPECT_GT(day.crowdSwept, 0) << "the cleaner never swept the crowd's litter";
  EXPECT_EQ(day.cleanFiguresOffTheShare, 0);
  EXPECT_LT(day.lowestCleanFigure, kAllClean) << "the Clean figure never moved";
  EXPECT_GT(day.cleanFigureAtTheEnd, day.lowestCleanFigure) << "the Clean figure never rose again";
  EXPECT_TRUE(day.cleanThoughts) << "no visitor thought of the park's cleanliness";
}

std::string ParkName(const ::testing::TestParamInfo<Park>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Parks, LitterPlay, ::testing::ValuesIn(kParks), ParkName);

}  // namespace
