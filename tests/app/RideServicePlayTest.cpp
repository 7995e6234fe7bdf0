// The rides' service and the park's staff and visitors around it, in the
// running game: the demo park started as a player starts it, on a fixed
// clock and seed, with the game's own main object and managers. Rides wait
// in their stations while visitors board, run when full or after a long
// idle time and stop again; riders ride a whole lap; a gardener waters a
// worn plant; visitors wait for the steam train at its crossing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CCharacterWorld.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvCamera.h"
#include "park/GuiIds.h"
#include "park/ledger/CLedgerTree.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "screens/REraduzizStaffScreen.h"
#include "tests/app/HeadlessGameFixture.h"

namespace {

using namespace gui_ids;
using namespace headlessgame;

// At the fastest speed a tenth of a second is 24 game seconds.
constexpr int kFramesPerGameHour = 150;
constexpr int kMostFramesPerDay = 24 * kFramesPerGameHour;
// The longest the rides' service is watched.
constexpr int kMostDays = 10;
constexpr int32_t kOpeningHour = 10;
// The park clock closes the rides for the night after 17:30.
constexpr int32_t kClosingHour = 17;
constexpr int32_t kClosingMinute = 30;
// What the rides' service promises: a run starts no sooner than 1.5 s
// after the last start or stop, an open ride closes 1.5 s after its start
// (one frame late at most), and an empty ride runs on its own after 35 s.
constexpr uint32_t kBoardingMs = 1500;
constexpr uint32_t kIdleMs = 35000;
constexpr int32_t kWalkingMode = 1;
constexpr int32_t kStayingMode = 2;
constexpr int32_t kRideStay = 38;
constexpr int32_t kWalkThroughStay = 40;
constexpr int32_t kFirstVisitorId = 5000;
// The ledger's bookings of one use of a placed object.
constexpr int32_t kUseCategory = 2;
constexpr int32_t kUseKind = 9;
constexpr int32_t kFirstGardenerId = 2000;
constexpr int32_t kAsNew = 100;
// The gardener's planting pause, then its walk to a plant and the watering.
constexpr int32_t kToPlantState = 28;
constexpr int32_t kWateringState = 47;
// The management page's hire button for a gardener.
constexpr int32_t kHireGardenerButton = REraduzizStaffScreen::kPlusIds[1];

class RideServicePlayTest : public headlessgame::StartedParkFixture {
 protected:
  RideServicePlayTest() : StartedParkFixture(kWidth, kHeight, kSeed) {}

  CPorvikAiClass& Manager() { return *game->GetAiManager(); }

  void Frame() {
    clock.AdvanceMs(kFrameMs);
    game->UpdateFrame(kFrameSeconds);
    game->Frame(kFrameSeconds);
    game->RunQueuedGuiCommands();
    game->RemoveDoneGuiCommands();
  }

  void StartPlaying() {
    game->StartNewGame(false);
    game->playMode = 1;
    game->simulationHalted = 0;
    game->gameSpeed = kFastSpeed;
  }

  bool InServiceHours() const {
    const int32_t hour = game->gameHour;
    if (hour < kOpeningHour || hour > kClosingHour) return false;
    // The opening minute opens every ride by the clock.
    if (hour == kOpeningHour && game->gameMinute == 0) return false;
    return hour < kClosingHour || game->gameMinute <= kClosingMinute;
  }

  CAttraction* Ride(const char* name) {
    CAttraction* ride = game->FindObjectByName(name);
    EXPECT_NE(ride, nullptr) << name;
    return ride;
  }

  // The player hires a gardener on the management page.
  REraduzizVisitor* HireGardener() {
    for (int32_t control : {kManagementButton, kHireGardenerButton, REraduzizStaffScreen::kCommitId}) {
      game->PostCommand(control, -1, kCmdClick, 0, 0);
      Frame();
    }
    return Manager().FindCharacterById(kFirstGardenerId);
  }

  std::vector<REraduzizVisitor*> Visitors() {
    std::vector<REraduzizVisitor*> visitors;
    for (int32_t id : Manager().GetLiveIds()) {
      REraduzizVisitor* visitor = Manager().FindCharacterById(id);
      if (visitor && id >= kFirstVisitorId && !visitor->IsFinished()) visitors.push_back(visitor);
    }
    return visitors;
  }

  // The uses of the park's objects booked so far.
  int32_t Uses() const {
    const LedgerEntryNode* entry = game->ledgerTree->FindEntry(0, kUseCategory, kUseKind, -1);
    return entry ? entry->Amount() : 0;
  }

  // Visitors that came through the gate, and the uses of the park's objects
  // (rides, shops, cash machines), in each whole game day played.
  struct Day {
    int32_t visitors = 0;
    int32_t uses = 0;
  };
  std::vector<Day> PlayDays(int days) {
    std::vector<Day> played;
    int32_t day = game->gameDate.day;
    Day today;
    int32_t lastId = Manager().GetRunState().nextId;
    int32_t usesBefore = Uses();
    for (int frame = 0; frame < days * kMostFramesPerDay && int(played.size()) < days; ++frame) {
      Frame();
      const int32_t nextId = Manager().GetRunState().nextId;
      if (nextId > lastId) today.visitors += nextId - lastId;
      lastId = nextId;
      if (game->gameDate.day != day) {
        today.uses = Uses() - usesBefore;
        usesBefore = Uses();
        played.push_back(today);
        today = Day{};
        day = game->gameDate.day;
      }
    }
    return played;
  }
};

// What one ride did in its service hours, frame by frame.
struct RideLog {
  explicit RideLog(const CAttraction& watched) : ride(watched), wasClosed(watched.isClosed) {}

  // Outside the service hours the park clock opens and closes the ride:
  // that is noted as the last start or stop, not counted.
  void NoteClock(uint32_t now) {
    if (ride.isClosed == 0 && wasClosed != 0) openedByClock = true;
    if (ride.isClosed != 0 && wasClosed == 0) lastStop = now;
    wasClosed = ride.isClosed;
    usedBefore = ride.usedCount;
  }

  void Note(uint32_t now) {
    if (ride.isClosed == 0 && wasClosed != 0) {
      ++starts;
      if (ride.visitorsInside == ride.visitorCapacity) ++fullStarts;
      if (ride.visitorsInside == 0 && now - lastStop > kIdleMs) ++idleStarts;
      // Every start waits for the boarding time after the last stop.
      if (now - lastStop < kBoardingMs) ++hastyStarts;
      lastStart = now;
    }
    if (ride.isClosed != 0 && wasClosed == 0) {
      ++stops;
      const uint32_t open = now - lastStart;
      if (!openedByClock && (open < kBoardingMs || open > kBoardingMs + kFrameMs)) ++oddStops;
      openedByClock = false;
      lastStop = now;
    }
    if (ride.isClosed != 0 && ride.visitorFlag != 0 && ride.usedCount > usedBefore) ++boardings;
    if (ride.isClosed != 0 && ride.IsLapUnderWay()) lapsFinishedClosed = true;
    // Riders on their way to their seats hold the ride: it does not move.
    if (ride.isHeld != 0 && wasHeld) {
      ++heldFrames;
      if (ride.progress != progressBefore) ++heldMoves;
    }
    wasHeld = ride.isHeld != 0;
    progressBefore = ride.progress;
    wasClosed = ride.isClosed;
    usedBefore = ride.usedCount;
  }

  const CAttraction& ride;
  uint8_t wasClosed;
  int32_t usedBefore = 0;
  uint32_t lastStart = 0, lastStop = 0;
  int starts = 0, fullStarts = 0, idleStarts = 0, hastyStarts = 0;
  int stops = 0, oddStops = 0, boardings = 0;
  bool lapsFinishedClosed = false;
  bool openedByClock = false;
  bool wasHeld = false;
  float progressBefore = 0;
  int heldFrames = 0, heldMoves = 0;
};

TEST_F(RideServicePlayTest, ATrackRideAndARotatingBuildingWaitWhileVisitorsBoardRunAndStopAgain) {
  StartPlaying();
  CAttraction* train = Ride("Attr_MiniTrain");
  CAttraction* carousel = Ride("Attr_Carousel");
  ASSERT_TRUE(train && carousel);
  game->gameSpeed = 1;
  std::vector<RideLog> logs{RideLog(*train), RideLog(*carousel)};
  const auto seenAll = [&] {
    return std::all_of(logs.begin(), logs.end(), [](const RideLog& log) {
      return log.boardings > 0 && log.fullStarts > 0 && log.idleStarts > 0 && log.stops > log.fullStarts;
    });
  };
  for (int frame = 0; frame < kMostDays * kMostFramesPerDay && !seenAll(); ++frame) {
    Frame();
    for (RideLog& log : logs) {
      if (InServiceHours()) {
        log.Note(clock.TickCount());
      } else {
        log.NoteClock(clock.TickCount());
      }
    }
  }
  for (const RideLog& log : logs) {
    SCOPED_TRACE(log.ride.id.Std());
    EXPECT_GT(log.boardings, 0) << "nobody boarded while the ride waited";
    EXPECT_GT(log.fullStarts, 0) << "never ran with its riders complete";
    EXPECT_GT(log.idleStarts, 0) << "never ran after its idle time";
    EXPECT_GT(log.stops, 0);
    EXPECT_EQ(log.hastyStarts, 0);
    EXPECT_EQ(log.oddStops, 0) << "an open ride closes 1.5 s after its start";
  }
  EXPECT_TRUE(logs[0].lapsFinishedClosed) << "the closed train finishes its lap";
  EXPECT_GT(logs[0].heldFrames, 0) << "no rider held the train on the way to a seat";
  EXPECT_EQ(logs[0].heldMoves, 0) << "the held train moved";
}

// Riders of the train come in, sit through a whole lap and only then leave.
TEST_F(RideServicePlayTest, RidersRideAWholeLapAndLeaveInTheStation) {
  StartPlaying();
  CAttraction* train = Ride("Attr_MiniTrain");
  ASSERT_NE(train, nullptr);
  struct Rider {
    bool sawLap = false;
  };
  std::map<int32_t, Rider> aboard;
  int wholeLaps = 0;
  int leftMidLap = 0;
  for (int frame = 0; frame < 2 * kMostFramesPerDay && wholeLaps < 3; ++frame) {
    Frame();
    std::map<int32_t, Rider> still;
    for (REraduzizVisitor* visitor : Visitors()) {
      const int32_t state = visitor->GetActivityState();
      const bool staying = visitor->GetActivityMode() == kStayingMode &&
                           (state == kRideStay || state == kWalkThroughStay) && visitor->GetTargetAttraction() == train;
      if (!staying) continue;
      Rider rider = aboard.count(visitor->GetId()) ? aboard[visitor->GetId()] : Rider{};
      rider.sawLap = rider.sawLap || train->IsLapUnderWay();
      still[visitor->GetId()] = rider;
    }
    for (const auto& [id, rider] : aboard) {
      if (still.count(id)) continue;
      if (train->IsLapUnderWay()) ++leftMidLap;
      if (rider.sawLap) ++wholeLaps;
    }
    aboard = std::move(still);
  }
  EXPECT_GE(wholeLaps, 1) << "no rider rode a lap";
  EXPECT_EQ(leftMidLap, 0) << "a rider got off the moving train";
}

// A hired gardener goes its round; once it has planted, it waters the
// worn plants it passes: it walks to one whose condition dropped and brings
// it back to new.
TEST_F(RideServicePlayTest, AHiredGardenerWatersAPlantWhoseConditionDroppedWithinADay) {
  StartPlaying();
  REraduzizVisitor* gardener = HireGardener();
  ASSERT_NE(gardener, nullptr);
  ASSERT_EQ(gardener->GetKind(), REraduzizVisitor::kGardener);
  const CAttraction* walkedTo = nullptr;
  int32_t conditionWhenChosen = kAsNew;
  const CAttraction* watered = nullptr;
  for (int frame = 0; frame < kMostFramesPerDay && !watered; ++frame) {
    const bool wasWatering = gardener->GetActivityState() == kWateringState;
    const CAttraction* target = gardener->GetTargetAttraction();
    Frame();
    const int32_t state = gardener->GetActivityState();
    if (state == kToPlantState && !walkedTo) {
      walkedTo = gardener->GetTargetAttraction();
      ASSERT_NE(walkedTo, nullptr);
      conditionWhenChosen = walkedTo->condition;
    }
    if (wasWatering && state != kWateringState) watered = target;
  }
  ASSERT_NE(walkedTo, nullptr) << "the gardener never walked to a plant";
  EXPECT_EQ(walkedTo->state, kObjectKindPlant);
  EXPECT_LT(conditionWhenChosen, kAsNew) << "a plant as new needs no water";
  ASSERT_EQ(watered, walkedTo) << "the gardener did not water the plant it walked to";
  EXPECT_EQ(watered->condition, kAsNew);
}

// The night is not played: a staff member's timers run on in the morning
// from where they stood in the evening.
TEST_F(RideServicePlayTest, StaffTimersKeepTheirCountOverTheNight) {
  constexpr int32_t kMostSecondsInTwoFrames = 48;
  StartPlaying();
  REraduzizVisitor* gardener = HireGardener();
  ASSERT_NE(gardener, nullptr);
  for (int frame = 0; frame < kMostFramesPerDay; ++frame) {
    const int32_t day = game->gameDate.day;
    const int32_t before = gardener->GetTimer(REraduzizVisitor::kGardenerPauseTimer).counter;
    Frame();
    if (game->gameDate.day == day) continue;
    // The gardener's next update counts the morning's first seconds: two
    // frames' worth at most.
    Frame();
    const int32_t lost = before - gardener->GetTimer(REraduzizVisitor::kGardenerPauseTimer).counter;
    EXPECT_LE(lost, kMostSecondsInTwoFrames) << "the timer lost the night";
    return;
  }
  FAIL() << "the day did not turn";
}

// The steam train's oval crosses the loop's east footpath (column 86) on
// its way west along its north rail (world z 77) and back east along its
// south rail (z 67). A visitor walking south along the footpath toward the
// crossing stands while the train passes and then walks on over the rails:
// in frames that draw the train, with the camera so far away that the
// train is not drawn, and in frames that draw nothing.
TEST_F(RideServicePlayTest, AVisitorWaitsAtTheSteamTrainsCrossingWhileItPasses) {
  constexpr float kFootpathX = 88.0f;
  constexpr float kNorthRailZ = 77.0f;
  constexpr float kSouthRailZ = 67.0f;
  // Where the visitor starts, how far the train's engine is from the
  // crossing then, and where the visitor walks to beyond both rails.
  constexpr float kStartZ = 84.0f;
  constexpr float kEngineAhead = 14.0f;
  constexpr float kBeyondZ = 40.0f;
  constexpr int32_t kWalkAnywhere = 20;
  constexpr int32_t kPatientForLong = 100000;
  // The land's far corner, beyond the far cut from the crossing.
  const plat::Vec3 kFarCorner{-249.0f, 30.0f, -249.0f};
  enum class Frames { kDrawn, kFarCamera };
  StartPlaying();
  CAttraction* steamTrain = Ride("Attr_Cobbleton");
  ASSERT_NE(steamTrain, nullptr);
  for (Frames frames : {Frames::kDrawn, Frames::kFarCamera}) {
    SCOPED_TRACE(frames == Frames::kDrawn ? "drawn" : "far camera");
    const auto frame = [&] {
      if (frames == Frames::kFarCamera) g_camera->LookAt(kFarCorner, kFarCorner + plat::Vec3{-1, 0, 0}, {0, 1, 0});
      Frame();
    };
    // The engine where the train stands in the world, from its vehicles.
    const auto engine = [&] {
      plat::Vec3 front, rear;
      steamTrain->GetVehicleEnds(&front, &rear);
      return front;
    };
    REraduzizVisitor* walker = nullptr;
    // A visitor out walking, and the train on its way west, its engine a
    // little east of the crossing.
    for (int n = 0; n < kMostFramesPerDay && !walker; ++n) {
      frame();
      if (!steamTrain->IsLapUnderWay() || engine().z < kNorthRailZ - 1.0f) continue;
      if (engine().x < kFootpathX || engine().x > kFootpathX + kEngineAhead) continue;
      for (REraduzizVisitor* visitor : Visitors()) {
        if (visitor->GetActivityMode() == kWalkingMode && !visitor->IsInRide()) walker = visitor;
      }
    }
    ASSERT_NE(walker, nullptr) << "the steam train never came to its crossing";
    walker->SetCounterWithTime(REraduzizVisitor::kPatienceTimer, kPatientForLong);
    walker->SetPosition({kFootpathX, walker->GetPosition().y, kStartZ});
    walker->SetTargetPosition(kFootpathX, 0, kStartZ);
    walker->SetTargetCell(kFootpathX, 0, kBeyondZ);
    ASSERT_EQ(walker->FindPathToTarget(), REraduzizVisitor::kPathFound);
    walker->SetPathFound(true);
    walker->SetActivityState(kWalkingMode, kWalkAnywhere);
    int waited = 0;
    bool crossedBeforeTheTrain = false;
    for (int n = 0; n < kFramesPerGameHour && walker->GetPosition().z > kSouthRailZ - 4.0f; ++n) {
      const plat::Vec3 before = walker->GetPosition();
      frame();
      const plat::Vec3 after = walker->GetPosition();
      if (steamTrain->IsLapUnderWay() && after.x == before.x && after.z == before.z &&
          walker->GetAnimationKind() == REraduzizVisitor::kIdle) {
        ++waited;
      }
      // Over the north rail while the engine has yet to pass it.
      if (after.z < kNorthRailZ && engine().x > kFootpathX && engine().z > kNorthRailZ - 1.0f &&
          steamTrain->IsLapUnderWay()) {
        crossedBeforeTheTrain = true;
      }
    }
    EXPECT_GT(waited, 0) << "the visitor never stood for the train";
    EXPECT_FALSE(crossedBeforeTheTrain) << "the visitor walked over the rails in front of the engine";
    EXPECT_LT(walker->GetPosition().z, kSouthRailZ - 4.0f) << "the visitor did not walk on over the rails";
  }
}

// The characters see the steam train where its vehicles stand, looked up
// once a frame before they move, also in frames that draw nothing.
TEST_F(RideServicePlayTest, TheCharactersSeeTheSteamTrainWhereItRunsInFramesThatDrawNothing) {
  constexpr int kFramesWatched = 200;
  StartPlaying();
  CAttraction* steamTrain = Ride("Attr_Cobbleton");
  ASSERT_NE(steamTrain, nullptr);
  const CCharacterWorld* world = CCharacterWorld::Get();
  ASSERT_NE(world, nullptr);
  int seenRunning = 0;
  for (int n = 0; n < kMostFramesPerDay && seenRunning < kFramesWatched; ++n) {
    clock.AdvanceMs(kFrameMs);
    const bool running = steamTrain->IsLapUnderWay();
    plat::Vec3 front, rear, seenFront, seenRear;
    steamTrain->GetVehicleEnds(&front, &rear);
    game->UpdateFrame(kFrameSeconds);
    ASSERT_EQ(world->GetRunningTrain(&seenFront, &seenRear), running) << "frame " << n;
    if (running) {
      ++seenRunning;
      EXPECT_EQ(seenFront, front) << "frame " << n;
      EXPECT_EQ(seenRear, rear) << "frame " << n;
    }
    game->FrameWithoutDrawing(kFrameSeconds);
  }
  EXPECT_EQ(seenRunning, kFramesWatched) << "the steam train hardly ran";
}

// The ticket gate lets visitors in by the attractions open at the time:
// the shows are open all day, the rides only to start a run. The started
// park still draws its visitors every day, and they use what it offers.
TEST_F(RideServicePlayTest, TheStartedParkDrawsVisitorsEveryDay) {
  constexpr int32_t kFewestVisitors = 15;
  StartPlaying();
  const std::vector<Day> played = PlayDays(3);
  ASSERT_EQ(played.size(), 3u);
  for (size_t day = 0; day < played.size(); ++day) {
    std::printf("day %zu: %d visitors, %d uses\n", day + 1, played[day].visitors, played[day].uses);
    EXPECT_GE(played[day].visitors, kFewestVisitors) << "day " << day + 1;
    EXPECT_GT(played[day].uses, 0) << "day " << day + 1;
  }
}

}  // namespace
