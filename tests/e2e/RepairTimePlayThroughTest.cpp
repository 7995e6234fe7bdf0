// How long a worn ride waits for its repair, measured over many repairs in
// the free game on the demo park, in this process, headless: the player
// begins the game, hires an engineer through the staff window and sets the
// fast speed with the game's input script. Over six park days, four times
// a day and each ride in turn, a ride is worn (its condition set as days of
// wear would leave it) and the player puts it on the repair list through
// the finance overview's attraction list; the park plays on until the
// engineer has repaired it, then on to the next listing.
//
// It prints each repair's played park minutes from the listing to the ride
// as new, split into the minutes until the engineer took the repair, its
// walk to the ride and its work there, and the shortest, the median and
// the longest. The engineer takes a listed ride from wherever its stroll
// has come to and walks the way along the footpaths: no wait is longer than
// the longest such walk to a ride, and half the waits are shorter than
// some half of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "park/ParkOpeningHours.h"
#include "park/REraduzizEventClass.h"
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

// The staff window's first engineer.
constexpr int32_t kEngineerId = 3000;
// The free game's rides, each worn in turn.
constexpr const char* kRides[] = {"Attr_Carousel",   "Attr_MiniTrain", "Attr_Skarloop",
                                  "Attr_Norwhistle", "Attr_SwingBoat", "Attr_Cobbleton"};
// The hours of the park's day at which the player lists a worn ride, from
// the opening to mid-afternoon; four a day over six days, so that each
// ride is worn at four different hours.
constexpr int32_t kMinutesPerHour = 60;
constexpr int32_t kMinutesPerDay = 24 * kMinutesPerHour;
constexpr int32_t kListingMinutes[] = {10 * kMinutesPerHour + 20, 12 * kMinutesPerHour, 13 * kMinutesPerHour + 40,
                                       15 * kMinutesPerHour + 20};
constexpr int kDays = 6;
constexpr int kListings = kDays * int(std::size(kListingMinutes));
// The worn conditions wear leaves a ride at, the most worn first.
constexpr int32_t kWear[] = {40, 55, REraduzizVisitor::kWornCondition};
constexpr int32_t kAsNew = 100;
// The cash the park keeps for the repairs, more than the dearest costs.
constexpr int32_t kRepairFund = 1000000;
// The most frames the player's steps may take, and the park's time to a
// listing and to a repair: two days of frames of the longest length, a
// game minute each at the fast speed. The figures do not depend on the
// frames' length: at a fifth of it the engineer's pace is the same, and
// the waits of the same scale.
constexpr int kStepFrames = 40000;
constexpr int kWaitFrames = 2 * kMinutesPerDay;
// The engineer's states on a stroll and at its work (and, between them,
// on its way to a ride it took).
constexpr int32_t kStateToStrollTarget = 19;
constexpr int32_t kStateRepairing = REraduzizVisitor::kStateRepairing;
// Of the longest walk to a ride: the longest wait, a little more for a
// stop where the steam train passes, and the median wait, with the work
// (some minutes; a quarter of an hour at most).
constexpr double kLongestShare = 1.2;
constexpr double kMedianShare = 0.6;
constexpr double kWorkMinutes = 15.0;

struct Cell {
  int32_t i, j;
};

// One repair: the day and the clock of its listing; when the ride was
// listed, when the engineer took it, came to it and had it as new, in
// played park minutes from the game's start.
struct Repair {
  int number;
  const char* ride;
  int32_t clock;  // the clock's minute of the day at the listing
  int64_t day = 0;
  int64_t listed = 0, taken = -1, arrived = -1, done = -1;
  int64_t Wait() const { return done - listed; }
};

std::string Click(int32_t id) { return "click " + std::to_string(id); }

std::string ClockText(int32_t minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / kMinutesPerHour, minutes % kMinutesPerHour);
  return text;
}

class HeadlessRepairTime : public ::testing::Test {
 protected:
  void SetUp() override {
    session = e2e::StartHeadless(park);
    ASSERT_TRUE(session->Started());
    ASSERT_NO_FATAL_FAILURE(e2e::ShowMainMenu(*session));
  }

  VAvazadOvurUrovi& Game() { return *session->game; }
  REraduzizVisitor* Engineer() { return Game().GetAiManager()->FindCharacterById(kEngineerId); }
  int32_t ClockMinutes() { return Game().gameHour * kMinutesPerHour + Game().gameMinute; }

  // The park's played minutes since the game began: the clock's minutes
  // as they pass; the night, which the park does not play, turns the day
  // and counts for none.
  int64_t ParkMinutes() {
    const int32_t clock = ClockMinutes();
    if (clock < lastClock) {
      ++days;
    } else {
      played += clock - lastClock;
    }
    lastClock = clock;
    return played;
  }

  // The engineer's pace on its walks: the ground it covered over the
  // played minutes it walked (the turn of the day, which may move it, plays
  // none).
  void WatchThePace() {
    const int64_t day = days;
    const int64_t now = ParkMinutes();
    const REraduzizVisitor& engineer = *Engineer();
    const int32_t state = engineer.GetActivityState();
    const bool walks = state == kStateToStrollTarget || state == REraduzizVisitor::kStateToJob;
    const plat::Vec3 at = engineer.GetPosition();
    if (walks && pace.walked && day == days) {
      pace.units += std::hypot(at.x - pace.at.x, at.z - pace.at.z);
      pace.minutes += now - pace.minute;
    }
    pace.walked = walks;
    pace.at = at;
    pace.minute = now;
  }
  double UnitsAMinute() const { return pace.units / double(pace.minutes); }

  void PlayScript(const std::vector<std::string>& steps) {
    std::string lines;
    for (const std::string& step : steps) lines += step + "\n";
    const std::string waiting =
        session->PlayScript((fs::path(park.Folder()) / "repair_time.txt").string(), lines, kStepFrames);
    ASSERT_EQ(waiting, "") << "the script did not finish";
  }

  // A free game with an engineer hired, at the fast speed.
  void BeginAndHire() {
    PlayScript({Click(kNewGameButton), Click(kFreePlayButton), Click(kNoticeCloseButton), Click(kManagementButton),
                Click(REraduzizStaffScreen::kPlusIds[size_t(REraduzizStaffScreen::kEngineers)]),
                Click(REraduzizStaffScreen::kCommitId), Click(REraduzizSummaryScreen::kCloseId), Click(kSpeedButton),
                Click(kFastSpeedButton), Click(kSpeedButton)});
    ASSERT_EQ(Game().gameSpeed, kFastSpeed);
    lastClock = ClockMinutes();
  }

  // The park plays on, frames of the longest length, the park's own events
  // held back, until the test holds; each frame's state goes to the watch.
  // The frames are drawn: the work animation's end ends a repair.
  bool PlayUntil(const std::function<bool()>& done, const std::function<void()>& watch = nullptr) {
    return session->RunUntil(
        [&] {
          Game().parkEvents->eventStamp = Game().PlayedMs();
          WatchThePace();
          if (watch) watch();
          return done();
        },
        kWaitFrames, GameSession::kLongestFrameMs);
  }

  // The most cells a walk along the footpaths takes from any of their
  // cells to a ride's gate: breadth first from each gate.
  int32_t LongestWalkToARide() {
    constexpr int32_t kSide = CHeightMapHandlerClass::kCellsPerSide;
    constexpr std::array<std::array<int32_t, 2>, 4> kSteps{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
    int32_t longest = 0;
    for (const char* name : kRides) {
      Cell gate{};
      Game().WorldToCell(Game().FindObjectByName(name)->gatePosition, &gate.i, &gate.j);
      std::vector<int32_t> steps(std::size_t(kSide * kSide), -1);
      const auto at = [&](const Cell& cell) -> int32_t& { return steps[std::size_t(cell.i * kSide + cell.j)]; };
      std::deque<Cell> cells{gate};
      at(gate) = 0;
      while (!cells.empty()) {
        const Cell cell = cells.front();
        cells.pop_front();
        longest = std::max(longest, at(cell));
        for (const auto& step : kSteps) {
          const Cell next{cell.i + step[0], cell.j + step[1]};
          if (next.i < 0 || next.j < 0 || next.i >= kSide || next.j >= kSide || at(next) >= 0 ||
              !session->IsPathCell(next.i, next.j)) {
            continue;
          }
          at(next) = at(cell) + 1;
          cells.push_back(next);
        }
      }
    }
    return longest;
  }

  // The listing's ride worn and listed by the player at its hour, or as
  // soon after as the previous repair is done in the opening hours; the
  // park plays on to its repair.
  void ListAndRepair(Repair& repair, int32_t wear) {
    VAvazadOvurUrovi& game = Game();
    CAttraction* ride = game.FindObjectByName(repair.ride);
    ASSERT_NE(ride, nullptr) << repair.ride;
    const int64_t due = repair.number / int(std::size(kListingMinutes)) * kMinutesPerDay + repair.clock;
    const auto listingTime = [&] {
      return (days - firstDay) * kMinutesPerDay + ClockMinutes() >= due &&
             parkhours::InOpeningHours(game.gameHour, game.gameMinute);
    };
    ASSERT_TRUE(PlayUntil(listingTime)) << "the park's day never came to listing " << repair.number;
    ride->condition = wear;
    game.cash = std::max(game.cash, kRepairFund);
    ASSERT_NO_FATAL_FAILURE(e2e::PutOnTheRepairList(*session, *ride));
    // On the list, or already taken off it by the engineer.
    const auto& repairs = game.GetAiManager()->GetRepairList();
    ASSERT_TRUE(std::count(repairs.begin(), repairs.end(), ride) == 1 || Engineer()->GetTargetAttraction() == ride)
        << repair.ride << " is not on the repair list";
    repair.clock = ClockMinutes();
    repair.day = days - firstDay;
    repair.listed = ParkMinutes();
    const REraduzizVisitor& engineer = *Engineer();
    const auto watch = [&] {
      const int64_t now = played;
      const bool holds = engineer.GetTargetAttraction() == ride;
      if (repair.taken < 0 && holds && engineer.GetActivityState() == REraduzizVisitor::kStateToJob) repair.taken = now;
      if (repair.arrived < 0 && holds && engineer.GetActivityState() == kStateRepairing) repair.arrived = now;
    };
    ASSERT_TRUE(PlayUntil([&] { return ride->condition == kAsNew; }, watch))
        << repair.ride << " was not repaired within two days";
    repair.done = ParkMinutes();
  }

  e2e::ParkCopy park;
  std::unique_ptr<GameSession> session;
  int32_t lastClock = 0;
  int64_t days = 0;
  int64_t played = 0;
  int64_t firstDay = 0;
  struct {
    bool walked = false;
    plat::Vec3 at{};
    int64_t minute = 0;
    double units = 0;
    int64_t minutes = 0;
  } pace;
};

TEST_F(HeadlessRepairTime, AListedRideWaitsNoLongerThanTheEngineersWalkToIt) {
  ASSERT_NO_FATAL_FAILURE(BeginAndHire());
  ASSERT_NE(Engineer(), nullptr);
  // The listings begin on the first day whose opening is still to come.
  firstDay = ClockMinutes() < kListingMinutes[0] ? 0 : 1;
  std::vector<Repair> repairs;
  for (int n = 0; n < kListings; ++n) {
    Repair repair{n, kRides[std::size_t(n) % std::size(kRides)],
                  kListingMinutes[std::size_t(n) % std::size(kListingMinutes)]};
    ASSERT_NO_FATAL_FAILURE(ListAndRepair(repair, kWear[std::size_t(n) % std::size(kWear)]));
    repairs.push_back(repair);
  }

  const double walkMinutes = double(LongestWalkToARide()) * CHeightMapHandlerClass::kCellSize / UnitsAMinute();
  std::printf("%-3s %-4s %-16s %-6s %6s %6s %6s %6s\n", "#", "day", "ride", "listed", "take", "walk", "work", "total");
  std::vector<int64_t> waits;
  for (const Repair& r : repairs) {
    std::printf("%-3d %-4lld %-16s %-6s %6lld %6lld %6lld %6lld\n", r.number + 1, (long long)r.day, r.ride,
                ClockText(r.clock).c_str(), (long long)(r.taken - r.listed), (long long)(r.arrived - r.taken),
                (long long)(r.done - r.arrived), (long long)r.Wait());
    waits.push_back(r.Wait());
  }
  std::sort(waits.begin(), waits.end());
  const int64_t median = waits[waits.size() / 2];
  std::printf(
      "%zu repairs, park minutes from the listing to the ride as new: shortest %lld, median %lld, longest %lld; "
      "the longest walk to a ride along the footpaths %.0f (at %.2f units a minute)\n",
      waits.size(), (long long)waits.front(), (long long)median, (long long)waits.back(), walkMinutes, UnitsAMinute());
  EXPECT_LE(double(waits.back()), kLongestShare * walkMinutes + kWorkMinutes);
  EXPECT_LE(double(median), kMedianShare * walkMinutes + kWorkMinutes);
}

}  // namespace
