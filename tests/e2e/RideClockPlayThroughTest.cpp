// The rides' clocks and the ticket gate as a player meets them in the free
// game, played with the mouse in this process on a copy of the demo park:
// the gate lets nobody in for money once the rides are shut for the night;
// a run stopped in its middle for five minutes (the speed window's pause,
// the pause menu, or a frame of the main loop held that long by a load or
// a system dialog) goes on to its own length once the game goes on; and a
// game saved in the middle of the swing boat's run, paused, loads at the
// normal speed with the riders of the run let off as carried, each booked
// once; so does one saved with the mini train out on its lap.
// Each prints what it measured. Headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "park/ledger/CLedgerRecordList.h"
#include "park/ledger/LedgerRecord.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectSetupRecord.h"
#include "screens/REraduzizSpeedWindow.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameHolds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"

namespace {

using e2e::GameSession;
using e2e::Hold;
using namespace e2e::demo_gui;

constexpr const char* kSwingBoat = "Attr_SwingBoat";
constexpr int32_t kNormalSpeed = REraduzizSpeedWindow::kNormalSpeed;
// The park's clock runs a minute of the park a second of the game's time.
constexpr int64_t kParkSecondsPerGameSecond = 60;
constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kSecondsPerMinute = 60;
// The frames of a long stretch of play, undrawn: a tenth of a second each.
constexpr uint32_t kPlayFrameMs = 100;
// While the player aims and clicks at a run under way, the park's time
// goes on by a millisecond a frame.
constexpr uint32_t kAimFrameMs = 1;

// The park's clock in park seconds since the game's first day began.
int64_t ParkSeconds(const VAvazadOvurUrovi& game) {
  return ((int64_t(game.gameDate.day - 1) * 24 + game.gameHour) * kSecondsPerMinute + game.gameMinute) *
             kSecondsPerMinute +
         game.gameSecond;
}

// Game milliseconds from park seconds: the rides' runs are timed in the
// former, the park's day in the latter.
int64_t GameMs(int64_t parkSeconds) { return parkSeconds * kMsPerSecond / kParkSecondsPerGameSecond; }

class RideClockPlayThrough : public ::testing::Test {
 protected:
  void Start() {
    session = e2e::StartHeadless(park);
    ASSERT_TRUE(session->Started());
    ASSERT_NO_FATAL_FAILURE(e2e::BeginFreeGameFromMenu(*session));
  }

  VAvazadOvurUrovi& Game() { return *session->game; }
  CPorvikAiClass& Manager() { return *Game().GetAiManager(); }

  void OpenSpeedWindow() { e2e::OpenSpeedWindow(*session); }
  void SetSpeed(int32_t button, int32_t speed) { e2e::SetSpeed(*session, button, speed); }

  // Frames of the given length, undrawn, until the test holds.
  bool PlayUntil(const std::function<bool()>& done, int maxFrames, uint32_t frameMs = kPlayFrameMs) {
    return e2e::PlayUndrawnUntil(*session, done, maxFrames, frameMs);
  }

  // The riders seated in the ride, by id: at its gate, or at the end of
  // its path in.
  std::set<int32_t> RidersOf(const CAttraction& ride) {
    constexpr int32_t kStayingMode = 2, kRideStay = 38, kWalkThroughStay = 40;
    std::set<int32_t> riders;
    for (int32_t id : Manager().GetLiveIds()) {
      const REraduzizVisitor* visitor = Manager().FindCharacterById(id);
      if (!visitor || visitor->GetActivityMode() != kStayingMode || visitor->GetTargetAttraction() != &ride) continue;
      const int32_t state = visitor->GetActivityState();
      if (state == kRideStay || state == kWalkThroughStay) riders.insert(id);
    }
    return riders;
  }

  // The uses of the object booked so far.
  int32_t UsesOf(const CAttraction& object) {
    constexpr int32_t kUseCategory = 2, kUseKind = 9;
    int32_t uses = 0;
    for (const LedgerRecord& record : Game().ledgerRecords->Records()) {
      if (record.category == kUseCategory && record.kind == kUseKind && record.subject == object.objectNumber) {
        uses += record.amount;
      }
    }
    return uses;
  }

  e2e::ParkCopy park;
  std::unique_ptr<GameSession> session;
};

// Five park days at the fast speed: every visitor who comes in after the
// rides are shut for the night (17:31 on) comes in for nothing, while the
// gate takes the entrance price all through the opening hours.
TEST_F(RideClockPlayThrough, NobodyPaysAtTheGateOnceTheRidesAreShut) {
  constexpr int kDays = 5;
  constexpr int kMostFramesPerDay = 4000;
  constexpr int32_t kClosingHour = 17, kLastOpenMinute = 30;
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(SetSpeed(kFastSpeedButton, kFastSpeed));
  VAvazadOvurUrovi& game = Game();
  ASSERT_GT(game.entrancePrice, 0) << "the free game's gate charges";
  int entries = 0, paidEntries = 0, afterShut = 0, paidAfterShut = 0;
  int64_t takenAfterShut = 0;
  int days = 0;
  int32_t day = game.gameDate.day;
  int32_t nextId = Manager().GetRunState().nextId;
  // The clock and the price the gate saw in the frame: the frame's visitors
  // come in before its clock moves on.
  const auto shutNow = [&] { return game.gameHour == kClosingHour && game.gameMinute > kLastOpenMinute; };
  bool shut = shutNow();
  int32_t price = game.entrancePrice;
  const bool played = PlayUntil(
      [&] {
        // The visitors who came in this frame, by the clock the gate saw.
        const int32_t now = Manager().GetRunState().nextId;
        const int came = std::max(now - nextId, 0);
        nextId = now;
        entries += came;
        paidEntries += price > 0 ? came : 0;
        if (shut) {
          afterShut += came;
          paidAfterShut += price > 0 ? came : 0;
          takenAfterShut += int64_t(came) * price;
        }
        shut = shutNow();
        price = game.entrancePrice;
        if (game.gameDate.day != day) ++days;
        day = game.gameDate.day;
        return days == kDays;
      },
      kDays * kMostFramesPerDay);
  std::printf("%d park days: %d entries, %d paid (price %d); from 17:31 to 17:59: %d entries, %d paid, %lld taken\n",
              days, entries, paidEntries, game.entrancePrice, afterShut, paidAfterShut, (long long)takenAfterShut);
  ASSERT_TRUE(played) << "the park's days did not go by";
  EXPECT_GT(paidEntries, kDays) << "the gate let hardly anybody in during the opening hours";
  EXPECT_EQ(paidAfterShut, 0) << "visitors paid to come in with every ride shut for the night";
}

struct HeldRun {
  const char* name;
  bool show;  // the show's run of its turning figures, or the swing boat's
  Hold hold;
};

constexpr HeldRun kHeldRuns[] = {
    {"AShowPausedBySpeed", true, Hold::kPausedBySpeed},
    {"AShowUnderThePauseMenu", true, Hold::kPauseMenu},
    {"AShowThroughALongFrame", true, Hold::kLongFrame},
    {"TheSwingBoatPausedBySpeed", false, Hold::kPausedBySpeed},
    {"TheSwingBoatUnderThePauseMenu", false, Hold::kPauseMenu},
    {"TheSwingBoatThroughALongFrame", false, Hold::kLongFrame},
};

// The case by its name, in the test's listing.
void PrintTo(const HeldRun& c, std::ostream* out) { *out << c.name; }

class HeldRunPlay : public RideClockPlayThrough, public ::testing::WithParamInterface<HeldRun> {
 protected:
  // A show of the park whose figures turn: its runs alternate with pauses.
  CAttraction* TurningShow() {
    for (CAttraction* object : Game().placedObjects.Objects()) {
      if (!object->IsWatchedShow()) continue;
      for (const auto& record : object->setupRecords) {
        if (record->animPath.Length() == 0 && record->rSpeed != 0) return object;
      }
    }
    return nullptr;
  }
};

// A run stopped in its middle for five minutes goes on to its own length
// in the game's time: a show's run of its figures 23 seconds in, the swing
// boat's swing half through. The game plays at the normal speed, a frame
// of the player's at a time; the run is measured on the park's clock.
TEST_P(HeldRunPlay, ARunHeldFiveMinutesInItsMiddleLastsItsOwnLength) {
  const HeldRun& c = GetParam();
  // The boat swings while the rides' service holds it open; the show's
  // figures turn their own run.
  constexpr int64_t kBoatRunMs = 1500;
  constexpr int64_t kShowHeldAtMs = 23000;
  // The most frames from one step of a run to the next: the boat runs at
  // the latest after its longest idle time (70 s), the show's figures pause
  // and turn for at most 30 s.
  constexpr int kMostFrames = 4000;
  // A run's start and its end are each seen after the frame they come in,
  // and the park's clock counts whole park seconds.
  constexpr int64_t kSlackMs = 3 * GameSession::kFrameMs;
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(OpenSpeedWindow());
  ASSERT_EQ(Game().gameSpeed, kNormalSpeed);
  CAttraction* ride = c.show ? TurningShow() : Game().FindObjectByName(kSwingBoat);
  ASSERT_NE(ride, nullptr) << (c.show ? "no show turns its figures" : kSwingBoat);
  const int64_t runMs = c.show ? int64_t(ride->runLengthMs) : kBoatRunMs;
  const int64_t heldAtMs = c.show ? kShowHeldAtMs : kBoatRunMs / 2;
  const auto running = [&] { return c.show ? ride->cyclePaused == 0 : ride->isClosed == 0; };
  const auto sinceStart = [&](int64_t began) { return GameMs(ParkSeconds(Game()) - began); };
  const uint32_t frameMs = GameSession::kFrameMs;

  // A run that begins while the game is watched.
  ASSERT_TRUE(PlayUntil([&] { return !running(); }, kMostFrames, frameMs)) << "the run never ended";
  ASSERT_TRUE(PlayUntil(running, kMostFrames, frameMs)) << "no run began";
  const int64_t began = ParkSeconds(Game());
  ASSERT_TRUE(PlayUntil([&] { return sinceStart(began) >= heldAtMs || !running(); }, kMostFrames, frameMs));
  ASSERT_TRUE(running()) << "the run ended before it was held";
  const int64_t heldAt = sinceStart(began);
  session->frameMs = kAimFrameMs;
  ASSERT_NO_FATAL_FAILURE(e2e::HoldFiveMinutes(*session, c.hold));
  session->frameMs = GameSession::kFrameMs;
  const int64_t resumedAt = sinceStart(began);
  ASSERT_TRUE(PlayUntil([&] { return !running(); }, kMostFrames, frameMs)) << "the run never ended";
  const int64_t lasted = sinceStart(began);
  std::printf("%s: a run of %lld game ms, held at %lld and let go at %lld, ended after %lld\n", c.name,
              (long long)runMs, (long long)heldAt, (long long)resumedAt, (long long)lasted);
  EXPECT_GE(lasted, runMs - kSlackMs) << "the run was cut short";
  EXPECT_LE(lasted, runMs + kSlackMs);
}

std::string HeldRunName(const ::testing::TestParamInfo<HeldRun>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Headless, HeldRunPlay, ::testing::ValuesIn(kHeldRuns), HeldRunName);

// A run under way, and when the player pauses it to save: the swing boat
// as it begins to swing, the mini train out on its lap once the service
// has closed it again (it finishes the lap before it lets anybody off).
struct SavedRun {
  const char* name;
  const char* ride;
  bool outOnItsLap;
};

constexpr SavedRun kSavedRuns[] = {
    {"TheSwingBoatSwinging", kSwingBoat, false},
    {"TheMiniTrainOnItsLap", "Attr_MiniTrain", true},
};

void PrintTo(const SavedRun& c, std::ostream* out) { *out << c.name; }

class SavedRunPlay : public RideClockPlayThrough, public ::testing::WithParamInterface<SavedRun> {};

// The player pauses the game with the speed window in the middle of a
// ride's run with riders aboard, saves, and loads the save: the loaded
// game runs at the normal speed, and the riders of the run under way get
// off the loaded ride as carried, once their stay is over, with no other
// run of the ride begun meanwhile and one use of it booked each.
TEST_P(SavedRunPlay, AGameSavedPausedMidRunLoadsAtTheNormalSpeedWithItsRidersCarriedOnce) {
  const SavedRun& c = GetParam();
  // The most the park's days may take for the ride to run with riders (a
  // frame is 24 park seconds), and the most frames its riders may take to
  // get off after the load: 100 park minutes, more than a ride's pause, a
  // run and a rider's stay together.
  constexpr int kMostFramesToARide = 3000;
  constexpr int kMostFramesAfterTheLoad = 5000;
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(SetSpeed(kFastSpeedButton, kFastSpeed));
  VAvazadOvurUrovi& game = Game();
  CAttraction* ride = game.FindObjectByName(c.ride);
  ASSERT_NE(ride, nullptr) << c.ride;
  bool wasClosed = ride->isClosed != 0;
  bool started = false;
  ASSERT_TRUE(PlayUntil(
      [&] {
        started = started || (wasClosed && ride->isClosed == 0 && !RidersOf(*ride).empty());
        wasClosed = ride->isClosed != 0;
        return started && (c.outOnItsLap ? ride->isClosed != 0 && ride->IsLapUnderWay() : ride->isClosed == 0);
      },
      kMostFramesToARide))
      << c.ride << " never ran with riders";
  session->frameMs = kAimFrameMs;
  ASSERT_NO_FATAL_FAILURE(SetSpeed(REraduzizSpeedWindow::kPauseId, REraduzizSpeedWindow::kPaused));
  ASSERT_TRUE(ride->isClosed == 0 || ride->IsLapUnderWay()) << "the run was over before the game was paused";
  const std::set<int32_t> riders = RidersOf(*ride);
  ASSERT_FALSE(riders.empty());
  const int32_t usesBefore = UsesOf(*ride);

  e2e::ClickButtons(*session, {kMenuButton, kPauseButton, kPauseLoadSaveButton});
  ASSERT_TRUE(session->Shown(kSaveLoadPage));
  const size_t listed = game.savedGames.size();
  e2e::ClickButtons(*session, {kSaveButton});
  ASSERT_EQ(game.savedGames.size(), listed + 1);
  ASSERT_LT(listed, kSavedGameRows.size()) << "the save shows in the first rows";
  e2e::ClickButtons(*session, {kSavedGameRows[listed], kLoadButton});
  ASSERT_FALSE(session->Shown(kSaveLoadPage));
  session->frameMs = GameSession::kFrameMs;
  EXPECT_EQ(game.gameSpeed, kNormalSpeed) << "the loaded game does not run at the normal speed";
  ride = game.FindObjectByName(c.ride);
  ASSERT_NE(ride, nullptr);
  ASSERT_EQ(RidersOf(*ride), riders) << "the riders were not aboard the loaded ride";

  const int64_t loadedAt = ParkSeconds(game);
  wasClosed = ride->isClosed != 0;
  int runsBegun = 0;
  const bool off = PlayUntil(
      [&] {
        runsBegun += wasClosed && ride->isClosed == 0 ? 1 : 0;
        wasClosed = ride->isClosed != 0;
        const std::set<int32_t> aboard = RidersOf(*ride);
        return std::none_of(riders.begin(), riders.end(), [&](int32_t id) { return aboard.count(id) != 0; });
      },
      kMostFramesAfterTheLoad, GameSession::kFrameMs);
  const int64_t minutes = (ParkSeconds(game) - loadedAt) / kSecondsPerMinute;
  std::printf(
      "%s: %zu riders aboard at the save; after the load at speed %d they were off %lld park minutes "
      "later, %d runs begun meanwhile, %d uses booked\n",
      c.name, riders.size(), game.gameSpeed, (long long)minutes, runsBegun, UsesOf(*ride) - usesBefore);
  ASSERT_TRUE(off) << "the riders of the loaded ride never got off";
  EXPECT_EQ(runsBegun, 0) << "the riders sat out another run";
  EXPECT_EQ(UsesOf(*ride) - usesBefore, int32_t(riders.size())) << "each rider is booked once";
}

std::string SavedRunName(const ::testing::TestParamInfo<SavedRun>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Headless, SavedRunPlay, ::testing::ValuesIn(kSavedRuns), SavedRunName);

}  // namespace
