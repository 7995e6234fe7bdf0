// The rides' service and the park's staff and visitors around it, in the
// running game: the demo park started as a player starts it, on a fixed
// clock and seed, with the game's own main object and managers. Rides wait
// in their stations while visitors board, run when full, once their riders
// have waited, or after a long idle time, and stop again; every rider is
// carried; the flume brings every boat home; an event sends a queue away;
// an engineer repairs a worn ride; a closed ride's noise never loops at a
// frozen loudness; a gardener waters worn plants, the player's too;
// visitors wait for the steam train at its crossing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CCharacterWorld.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvCamera.h"
#include "gui/widgets/CGuiGrid.h"
#include "park/GuiIds.h"
#include "park/ledger/CLedgerRecordList.h"
#include "park/ledger/CLedgerTree.h"
#include "park/ledger/LedgerRecord.h"
#include "park/objects/CAttraction.h"
#include "park/REraduzizEventClass.h"
#include "park/events/EventRules.h"
#include "park/objects/AttractionSounds.h"
#include "park/objects/ObjectSetupRecord.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "park/objects/RideTrack.h"
#include "platform/math/Math.h"
#include "screens/REraduzizBuilUpgScreen.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "screens/REraduzizUpgradeScreen.h"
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
// The management page's hire buttons for a gardener and an engineer.
constexpr int32_t kHireGardenerButton = REraduzizStaffScreen::kPlusIds[1];
constexpr int32_t kHireEngineerButton = REraduzizStaffScreen::kPlusIds[2];
constexpr int32_t kFirstEngineerId = 3000;
constexpr int32_t kQueueState = 3;
// More news than the game shows at once.
constexpr int kMostMessages = 10;

class RideServicePlayTest : public headlessgame::StartedParkFixture {
 protected:
  RideServicePlayTest() : StartedParkFixture(kWidth, kHeight, kSeed) {}

  CPorvikAiClass& Manager() { return *game->GetAiManager(); }

  // A frame of the fast game; the park's own events are held back, so that
  // none stops a ride the test watches.
  void Frame() {
    clock.AdvanceMs(kFrameMs);
    game->parkEvents->eventStamp = game->PlayedMs();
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

  // The player reads and closes the news the game has shown.
  void CloseMessages() {
    const auto shown = [&] {
      const REraduzizMessageWindow* window = game->messageWindow;
      return window && window->pageKind0 && window->pageKind0->IsVisible();
    };
    for (int n = 0; n < kMostMessages && shown(); ++n) {
      game->PostCommand(REraduzizMessageWindow::kCloseKind0, -1, kCmdClick, 0, 0);
      Frame();
    }
    ASSERT_FALSE(shown()) << "the news never closed";
  }

  // The player's clicks, a frame each.
  void Click(std::initializer_list<int32_t> controls) {
    for (int32_t control : controls) {
      game->PostCommand(control, -1, kCmdClick, 0, 0);
      Frame();
    }
  }

  // The player hires a gardener or an engineer on the management page.
  REraduzizVisitor* HireGardener() {
    Click({kManagementButton, kHireGardenerButton, REraduzizStaffScreen::kCommitId});
    return Manager().FindCharacterById(kFirstGardenerId);
  }
  REraduzizVisitor* HireEngineer() {
    Click({kManagementButton, kHireEngineerButton, REraduzizStaffScreen::kCommitId});
    return Manager().FindCharacterById(kFirstEngineerId);
  }

  // The player asks for the attraction's repair on its page: the finance
  // overview's list of attractions, its row, the repair button.
  void AskForRepair(const CAttraction& attraction) {
    CloseMessages();
    Click({kFinanceButton, REraduzizSummaryScreen::kAttractionListId});
    auto* list = dynamic_cast<CGuiGrid*>(game->FindElement(REraduzizBuilUpgScreen::kListId));
    ASSERT_NE(list, nullptr);
    int32_t row = -1;
    for (int32_t r = 0; r < list->GetTotalRows() && row < 0; ++r) {
      const GridCell* cell = list->FindCell(0, r);
      if (cell && cell->data == attraction.objectNumber) row = r;
    }
    ASSERT_GE(row, 0) << "not in the list of attractions";
    list->SetSelectedRow(row, true);
    game->PostCommand(REraduzizBuilUpgScreen::kListId, -1, kCmdSelect, row, 0);
    Frame();
    Frame();
    Click({REraduzizUpgradeScreen::kRepairId});
  }

  // The park clock in game minutes since the game's first day began.
  int32_t GameMinutes() const {
    return ((game->gameDate.day - 1) * 24 + game->gameHour) * 60 + game->gameMinute;
  }

  std::vector<REraduzizVisitor*> Visitors() {
    std::vector<REraduzizVisitor*> visitors;
    for (int32_t id : Manager().GetLiveIds()) {
      REraduzizVisitor* visitor = Manager().FindCharacterById(id);
      if (visitor && id >= kFirstVisitorId && !visitor->IsFinished()) visitors.push_back(visitor);
    }
    return visitors;
  }

  // Visitors out walking head for the ride's gate as if they had chosen it:
  // up to `count` of them; how many were sent.
  int SendVisitorsTo(CAttraction& ride, int count) {
    constexpr int32_t kToAttraction = 14;
    constexpr int32_t kPatientForLong = 100000;
    int sent = 0;
    for (REraduzizVisitor* visitor : Visitors()) {
      if (sent == count) break;
      if (visitor->GetActivityMode() != kWalkingMode || visitor->IsInRide()) continue;
      visitor->SetTargetAttraction(&ride);
      visitor->SetTargetCell(ride.gatePosition.x, ride.gatePosition.y, ride.gatePosition.z);
      if (visitor->FindPathToTarget() != REraduzizVisitor::kPathFound) continue;
      visitor->SetCounterWithTime(REraduzizVisitor::kPatienceTimer, kPatientForLong);
      visitor->SetPathFound(true);
      visitor->SetActivityState(kWalkingMode, kToAttraction);
      ++sent;
    }
    return sent;
  }

  // The visitors on their way to the ride, in its queue or aboard.
  int HeadingFor(const CAttraction* ride) {
    int count = 0;
    for (REraduzizVisitor* visitor : Visitors()) count += visitor->GetTargetAttraction() == ride ? 1 : 0;
    return count;
  }

  // The visitors seated in the ride, by id.
  std::set<int32_t> RidersOf(const CAttraction* ride) {
    std::set<int32_t> riders;
    for (REraduzizVisitor* visitor : Visitors()) {
      const int32_t state = visitor->GetActivityState();
      if (visitor->GetActivityMode() == kStayingMode && (state == kRideStay || state == kWalkThroughStay) &&
          visitor->GetTargetAttraction() == ride) {
        riders.insert(visitor->GetId());
      }
    }
    return riders;
  }

  // The uses of the park's objects booked so far.
  int32_t Uses() const {
    const LedgerEntryNode* entry = game->ledgerTree->FindEntry(0, kUseCategory, kUseKind, -1);
    return entry ? entry->Amount() : 0;
  }

  // The uses of one placed object booked so far.
  int32_t UsesOf(const CAttraction& object) const {
    int32_t uses = 0;
    for (const LedgerRecord& record : game->ledgerRecords->Records()) {
      if (record.category == kUseCategory && record.kind == kUseKind && record.subject == object.objectNumber) {
        uses += record.amount;
      }
    }
    return uses;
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

// What one ride did in its service hours, frame by frame. A run under way
// as the watch begins (the one the park's start began) has no start seen.
struct RideLog {
  explicit RideLog(const CAttraction& watched)
      : ride(watched), wasClosed(watched.isClosed), openedByClock(watched.isClosed == 0) {}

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
  bool openedByClock;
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

// Riders of the train board while it waits closed in its station, sit
// while the rides' service starts it and it runs a whole lap, and only then
// leave, in the station.
TEST_F(RideServicePlayTest, RidersRideAWholeLapAndLeaveInTheStation) {
  StartPlaying();
  CAttraction* train = Ride("Attr_MiniTrain");
  ASSERT_NE(train, nullptr);
  struct Rider {
    bool boardedClosed = false;
    bool sawStart = false;
    bool sawLap = false;
  };
  std::map<int32_t, Rider> aboard;
  int wholeLaps = 0;
  int leftMidLap = 0;
  int boardedOpen = 0;
  int leftUnstarted = 0;
  for (int frame = 0; frame < 2 * kMostFramesPerDay && wholeLaps < 3; ++frame) {
    // The service may start the train in the frame its rider boards.
    const bool closedBefore = train->isClosed != 0;
    Frame();
    std::map<int32_t, Rider> still;
    for (int32_t id : RidersOf(train)) {
      const bool boarded = aboard.count(id) == 0;
      Rider rider = boarded ? Rider{} : aboard[id];
      if (boarded) rider.boardedClosed = closedBefore;
      rider.sawStart = rider.sawStart || train->isClosed == 0;
      rider.sawLap = rider.sawLap || train->IsLapUnderWay();
      still[id] = rider;
    }
    for (const auto& [id, rider] : aboard) {
      if (still.count(id)) continue;
      if (train->IsLapUnderWay()) ++leftMidLap;
      if (!rider.boardedClosed) ++boardedOpen;
      if (!rider.sawStart) ++leftUnstarted;
      if (rider.sawLap) ++wholeLaps;
    }
    aboard = std::move(still);
  }
  EXPECT_GE(wholeLaps, 1) << "no rider rode a lap";
  EXPECT_EQ(leftMidLap, 0) << "a rider got off the moving train";
  EXPECT_EQ(boardedOpen, 0) << "a rider boarded while the train was open";
  EXPECT_EQ(leftUnstarted, 0) << "a rider left before the service started the train";
}

// Riders of a ride that has places left are carried too: the ride runs
// once they have waited its boarding pause, and each rider gets off only
// after a run that began once it sat has ended, or when the ride is shut
// for the night; only a carried rider is booked as a use of the ride.
TEST_F(RideServicePlayTest, ARideRunsPartlyLoadedAfterItsBoardingWaitAndCarriesEveryRider) {
  constexpr int kRidersWatched = 12;
  StartPlaying();
  std::vector<CAttraction*> rides{Ride("Attr_Carousel"), Ride("Attr_Norwhistle"), Ride("Attr_SwingBoat"),
                                  Ride("Attr_Skarloop")};
  for (const CAttraction* ride : rides) ASSERT_NE(ride, nullptr);
  struct Rider {
    uint32_t seatedAtRun = 0;
    int32_t seatedAt = 0;  // game minutes
  };
  std::map<const CAttraction*, std::map<int32_t, Rider>> aboard;
  std::map<const CAttraction*, int32_t> usesBefore, carriedOff, partlyLoadedStarts;
  std::map<const CAttraction*, bool> wasClosed;
  for (const CAttraction* ride : rides) {
    usesBefore[ride] = UsesOf(*ride);
    wasClosed[ride] = ride->isClosed != 0;
  }
  int leftUncarried = 0;
  int32_t longestWait = 0;
  int ridersOff = 0;
  for (int frame = 0; frame < kMostFramesPerDay && ridersOff < kRidersWatched; ++frame) {
    Frame();
    for (CAttraction* ride : rides) {
      if (wasClosed[ride] && ride->isClosed == 0 && InServiceHours() && ride->visitorsInside > 0 &&
          ride->visitorsInside < ride->visitorCapacity) {
        ++partlyLoadedStarts[ride];
      }
      wasClosed[ride] = ride->isClosed != 0;
      std::map<int32_t, Rider> still;
      for (int32_t id : RidersOf(ride)) {
        still[id] = aboard[ride].count(id) ? aboard[ride][id] : Rider{ride->runsDone, GameMinutes()};
      }
      for (const auto& [id, rider] : aboard[ride]) {
        if (still.count(id)) continue;
        ++ridersOff;
        if (ride->runsDone == rider.seatedAtRun) {
          if (InServiceHours()) ++leftUncarried;
          continue;
        }
        ++carriedOff[ride];
        longestWait = std::max(longestWait, GameMinutes() - rider.seatedAt);
      }
      aboard[ride] = std::move(still);
    }
  }
  int32_t partlyLoaded = 0;
  for (const CAttraction* ride : rides) {
    std::printf("%s: %d carried off, %d runs partly loaded\n", ride->id.CStr(), carriedOff[ride],
                partlyLoadedStarts[ride]);
    EXPECT_EQ(UsesOf(*ride) - usesBefore[ride], carriedOff[ride]) << ride->id.Std() << ": uses booked";
    partlyLoaded += partlyLoadedStarts[ride];
  }
  std::printf("the longest a carried rider sat aboard: %d game minutes\n", longestWait);
  EXPECT_GE(ridersOff, kRidersWatched) << "too few riders";
  EXPECT_EQ(leftUncarried, 0) << "a rider got off before the ride carried it";
  EXPECT_GT(partlyLoaded, 0) << "no ride ran with places left";
}

// Every ride of the free game stands within the walk from the park's gate
// that a visitor's patience lasts, not at the far end of the loop; at the
// fast speed the park draws its visitors by the game's time, and a ride
// sends its riders off within the park minutes its boarding pause lasts:
// each ride carries riders, booked as its uses, in the park's first
// two days.
TEST_F(RideServicePlayTest, EveryRideOfTheFreeGameCarriesRidersInItsFirstDays) {
  constexpr int kDays = 2;
  constexpr int32_t kFewestRiders = 2;
  constexpr const char* kFreeGameRides[] = {"Attr_Carousel",   "Attr_MiniTrain", "Attr_Skarloop",
                                            "Attr_Norwhistle", "Attr_SwingBoat", "Attr_Cobbleton"};
  game->BeginGame(false);
  ASSERT_EQ(game->playMode, 1);
  game->simulationHalted = 0;
  game->gameSpeed = kFastSpeed;
  std::vector<const CAttraction*> rides;
  for (const char* name : kFreeGameRides) rides.push_back(Ride(name));
  for (const CAttraction* ride : rides) ASSERT_NE(ride, nullptr);
  const auto everyRideCarried = [&] {
    return std::all_of(rides.begin(), rides.end(),
                       [&](const CAttraction* ride) { return UsesOf(*ride) >= kFewestRiders; });
  };
  int32_t day = game->gameDate.day;
  int daysPlayed = 0;
  for (int frame = 0; frame < kDays * kMostFramesPerDay && daysPlayed < kDays && !everyRideCarried(); ++frame) {
    Frame();
    if (game->gameDate.day != day) ++daysPlayed;
    day = game->gameDate.day;
  }
  for (const CAttraction* ride : rides) {
    EXPECT_GE(UsesOf(*ride), kFewestRiders) << ride->id.Std() << ": too few riders in " << kDays << " days";
  }
}

// The flume's boats each run their own lap. Closed by the rides' service,
// it stands only once every boat out on the trough has come home, and its
// riders get off only then.
TEST_F(RideServicePlayTest, TheFlumeStandsOnlyWithAllItsBoatsHomeAndNobodyStepsOffMidTrack) {
  // A closed flume's boat out on the trough that has not moved for this
  // long stands there.
  constexpr int kStandingFrames = 50;
  constexpr int kRestsWatched = 5;
  constexpr int kRidersWatched = 4;
  StartPlaying();
  CAttraction* flume = Ride("Attr_Norwhistle");
  ASSERT_NE(flume, nullptr);
  std::vector<int32_t> keyframes;
  int stillFrames = 0, boatsStrandedFrames = 0, rests = 0, ridersOff = 0, offMidTrack = 0;
  bool wasOut = false;
  std::set<int32_t> aboard;
  for (int frame = 0; frame < kMostFramesPerDay && (rests < kRestsWatched || ridersOff < kRidersWatched); ++frame) {
    // A few visitors at a time choose the flume, which lies off the loop.
    if (InServiceHours() && HeadingFor(flume) < kRidersWatched) SendVisitorsTo(*flume, 1);
    Frame();
    std::vector<int32_t> now;
    bool out = false;
    for (const auto& boat : flume->vehicles) {
      now.push_back(boat->keyframe);
      out |= boat->waiting == 0;
    }
    stillFrames = now == keyframes ? stillFrames + 1 : 0;
    keyframes = now;
    if (flume->isClosed != 0 && out && stillFrames > kStandingFrames) ++boatsStrandedFrames;
    if (wasOut && !out && flume->isClosed != 0) ++rests;
    wasOut = out;
    const std::set<int32_t> riders = RidersOf(flume);
    for (int32_t id : aboard) {
      if (riders.count(id)) continue;
      ++ridersOff;
      if (out) ++offMidTrack;
    }
    aboard = riders;
  }
  std::printf("the flume came to rest %d times; %d riders got off\n", rests, ridersOff);
  EXPECT_GE(rests, kRestsWatched) << "the flume never ran";
  EXPECT_EQ(boatsStrandedFrames, 0) << "a boat stood out on the trough of the closed flume";
  EXPECT_GE(ridersOff, kRidersWatched) << "too few rode the flume";
  EXPECT_EQ(offMidTrack, 0) << "a rider got off while a boat was out on the trough";
}

// What the flume's boats did over the frames watched: whether each ran the
// course, how often all three were out at once, and how near two came to
// each other, out on the trough or waiting in the station.
struct BoatsLog {
  explicit BoatsLog(const CAttraction& watched) : flume(watched), ranTheCourse(watched.vehicles.size(), false) {}

  void Note() {
    bool allOut = true;
    for (size_t a = 0; a < flume.vehicles.size(); ++a) {
      const RideVehicle& boat = *flume.vehicles[a];
      ranTheCourse[a] = ranTheCourse[a] || boat.waiting == 0;
      allOut = allOut && boat.waiting == 0;
      for (size_t b = a + 1; b < flume.vehicles.size(); ++b) {
        const RideVehicle& other = *flume.vehicles[b];
        const float apart = plat::Vec3LengthOf(boat.position - other.position);
        float& nearest = boat.waiting != 0 && other.waiting != 0 ? nearestInStation : nearestOut;
        nearest = std::min(nearest, apart);
      }
    }
    framesAllOut += allOut ? 1 : 0;
  }

  const CAttraction& flume;
  std::vector<bool> ranTheCourse;
  int framesAllOut = 0;
  float nearestOut = 1e9f, nearestInStation = 1e9f;
};

// A turning ride's part over the frames watched: each frame it has stood
// closed longer than a whole swing or turn of its part takes, between runs
// or at night, its part must rest. The part turns in the game's played
// time, a frame of the fast game's at a time.
struct RestLog {
  static constexpr uint32_t kPlayedFrameMs = kFrameMs * uint32_t(kFastSpeed);

  RestLog(const CAttraction& watched, const ObjectSetupRecord& turning)
      : ride(watched),
        part(turning),
        restMs(uint32_t(1000.0f * std::fabs(turning.rotateEnd - turning.rotateBegin) * float(M_PI / 180.0) /
                        std::fabs(turning.rSpeed)) +
               kPlayedFrameMs) {}

  void Note(bool night) {
    closedMs = ride.isClosed != 0 ? closedMs + kPlayedFrameMs : 0;
    mostTurned = std::max(mostTurned, std::fabs(part.angle));
    if (closedMs <= restMs) return;
    (night ? atNight : betweenRuns) += 1;
    if (part.angle == 0) return;
    ++offRest;
    farthestOff = std::max(farthestOff, std::fabs(part.angle) * float(180.0 / M_PI));
  }

  const CAttraction& ride;
  const ObjectSetupRecord& part;
  uint32_t restMs;
  uint32_t closedMs = 0;
  float mostTurned = 0;
  int betweenRuns = 0, atNight = 0, offRest = 0;
  float farthestOff = 0;
};

// The rides move as real ones over a day. The flume's three boats leave
// its station one after another when it runs, although the rides' service
// closes it again soon after it starts it: each boat runs the course, all
// three are out on it at once, and no boat ever stands or runs on another,
// in the station or on the trough; every rider who gets off has been carried
// by a boat's lap and is booked as a use of the flume. The swing boat and
// the carousel, when they close between runs and when the park closes for
// the night, come to rest as they stop: the boat swings down to hang
// straight and the carousel turns on to where its horses started, where
// they stood where their run stopped.
TEST_F(RideServicePlayTest, OverADayTheFlumesBoatsRunApartAndTheTurningRidesRestBetweenRunsAndAtNight) {
  // A boat is 1.6 units long.
  constexpr float kBoatLength = 1.5f;
  constexpr int kRidersWatched = 4;
  StartPlaying();
  CAttraction* flume = Ride("Attr_Norwhistle");
  ASSERT_NE(flume, nullptr);
  const int32_t usesBefore = UsesOf(*flume);
  Frame();  // the first frame builds the boats
  ASSERT_EQ(flume->vehicles.size(), 3u);
  BoatsLog boats(*flume);
  std::vector<RestLog> rests;
  for (const char* name : {"Attr_SwingBoat", "Attr_Carousel"}) {
    const CAttraction* ride = Ride(name);
    ASSERT_NE(ride, nullptr);
    const auto turning = std::find_if(ride->setupRecords.begin(), ride->setupRecords.end(),
                                      [](const auto& record) { return record->rSpeed != 0; });
    ASSERT_NE(turning, ride->setupRecords.end()) << name;
    rests.emplace_back(*ride, **turning);
  }
  std::map<int32_t, uint32_t> aboard;  // each rider's count of the flume's laps when it sat
  int carried = 0, uncarried = 0;
  const int32_t day = game->gameDate.day;
  for (int frame = 0; frame < kMostFramesPerDay && game->gameDate.day == day; ++frame) {
    // A few visitors at a time choose the flume, which lies off the loop.
    if (InServiceHours() && HeadingFor(flume) < kRidersWatched) SendVisitorsTo(*flume, 1);
    Frame();
    boats.Note();
    const bool night =
        game->gameHour > kClosingHour || (game->gameHour == kClosingHour && game->gameMinute > kClosingMinute);
    for (RestLog& rest : rests) rest.Note(night);
    const std::set<int32_t> riders = RidersOf(flume);
    for (auto it = aboard.begin(); it != aboard.end();) {
      if (riders.count(it->first)) {
        ++it;
        continue;
      }
      // The night shuts the flume on a rider it did not carry yet.
      if (flume->runsDone != it->second) {
        ++carried;
      } else if (InServiceHours()) {
        ++uncarried;
      }
      it = aboard.erase(it);
    }
    for (int32_t id : riders) aboard.emplace(id, flume->runsDone);
  }
  std::printf("the flume's boats: all out in %d frames, %.2f apart at the nearest out, %.2f in the station; "
              "%d riders carried\n",
              boats.framesAllOut, boats.nearestOut, boats.nearestInStation, carried);
  for (size_t a = 0; a < boats.ranTheCourse.size(); ++a) {
    EXPECT_TRUE(boats.ranTheCourse[a]) << "boat " << a << " never left";
  }
  EXPECT_GT(boats.framesAllOut, 0) << "the three boats were never out at once";
  EXPECT_GE(boats.nearestOut, kBoatLength) << "boats ran on each other";
  EXPECT_GE(boats.nearestInStation, kBoatLength) << "boats stood on each other in the station";
  EXPECT_GE(carried, kRidersWatched) << "too few rode the flume";
  EXPECT_EQ(uncarried, 0) << "a rider got off the flume before a boat's lap carried it";
  EXPECT_EQ(UsesOf(*flume) - usesBefore, carried) << "uses booked";
  for (const RestLog& rest : rests) {
    SCOPED_TRACE(rest.ride.id.Std());
    EXPECT_GT(rest.mostTurned, 0.0f) << "never ran";
    EXPECT_GT(rest.betweenRuns, 0) << "never stood closed between runs";
    EXPECT_GT(rest.atNight, 0) << "the night was not watched";
    EXPECT_EQ(rest.offRest, 0) << "stood closed up to " << rest.farthestOff << " degrees off its rest";
  }
}

// An event that starts on a ride with a queue stops it and lets nobody
// board: the whole queue gives up its places in a few frames, each visitor
// with ten points less, instead of standing at the gate for the event.
TEST_F(RideServicePlayTest, AnEventOnARideWithAQueueSendsTheQueueAway) {
  constexpr int kFewFrames = 5;
  constexpr int32_t kLongQueue = 2;
  StartPlaying();
  CAttraction* carousel = Ride("Attr_Carousel");
  ASSERT_NE(carousel, nullptr);
  const auto queued = [&] {
    std::map<int32_t, int32_t> third;
    for (REraduzizVisitor* visitor : Visitors()) {
      if (visitor->GetActivityMode() == 0 && visitor->GetActivityState() == kQueueState &&
          visitor->GetTargetAttraction() == carousel) {
        third[visitor->GetId()] = visitor->GetAttributes().GetValue3();
      }
    }
    return third;
  };
  // The player reads the news as it comes, so that the queue is the one the
  // event meets: the frames of the reading would let its head board.
  for (int frame = 0; frame < kMostFramesPerDay; ++frame) {
    ASSERT_NO_FATAL_FAILURE(CloseMessages());
    if (int32_t(queued().size()) >= kLongQueue) break;
    if (InServiceHours() && HeadingFor(carousel) < 2 * kLongQueue) SendVisitorsTo(*carousel, 1);
    Frame();
  }
  const std::map<int32_t, int32_t> queue = queued();
  ASSERT_GE(int32_t(queue.size()), kLongQueue) << "the carousel never had a queue";
  // Its event's pauses are over and its condition is taken as met.
  ASSERT_EQ(game->modalScreenOpen, 0);
  game->playedMicros += uint64_t(kEventForcedConditionMs + kEventRetryPauseMs) * 1000;
  for (int tries = 0; tries < 50 && carousel->eventRunning == 0; ++tries) carousel->TriggerRandomEvent();
  ASSERT_EQ(carousel->eventRunning, 1);
  for (int frame = 0; frame < kFewFrames; ++frame) Frame();
  EXPECT_EQ(carousel->queueLength, 0);
  for (const auto& [id, third] : queue) {
    const REraduzizVisitor* visitor = Manager().FindCharacterById(id);
    ASSERT_NE(visitor, nullptr);
    EXPECT_FALSE(visitor->GetActivityMode() == 0 && visitor->GetActivityState() == kQueueState) << id << " still queues";
    EXPECT_LT(visitor->GetAttributes().GetValue3(), third) << id << " gave up without a loss";
  }
}

// An engineer the player hired repairs a worn ride the player asks to have
// repaired: it takes the job once, walks to the ride's gate and repairs it
// there at once, although the ride waits closed in its station for its
// riders most of the day. A rider aboard the one-seat train has the rides'
// service open it every other moment until its pause ends, so a repair may
// fall in the moments it stands open: the player asks again, a few times at
// most, until a repair is seen done while it stood closed. The engineer's
// way to the first job is timed; later ones may find it far off on a stroll.
TEST_F(RideServicePlayTest, AnEngineerRepairsAWornRideAsSoonAsItReachesIt) {
  // The engineer may first finish a stroll, then walks the cell walk.
  constexpr int32_t kMostGameMinutes = 240;
  constexpr int32_t kMostMinutesAtTheGate = 5;
  constexpr int32_t kWorn = 40;
  constexpr int32_t kAsNewCondition = 100;
  constexpr int32_t kRepairingState = REraduzizVisitor::kStateRepairing;
  constexpr int kMostRepairs = 3;
  StartPlaying();
  REraduzizVisitor* engineer = HireEngineer();
  ASSERT_NE(engineer, nullptr);
  ASSERT_EQ(engineer->GetKind(), REraduzizVisitor::kEngineer);
  CAttraction* train = Ride("Attr_MiniTrain");
  ASSERT_NE(train, nullptr);
  // Into the day, where the train waits for its riders between runs.
  while (game->gameHour < 12) Frame();
  int closedFrames = 0;
  for (int repair = 0; repair < kMostRepairs && closedFrames == 0; ++repair) {
    SCOPED_TRACE("repair " + std::to_string(repair + 1));
    train->condition = kWorn;
    AskForRepair(*train);
    ASSERT_EQ(Manager().GetRepairList(), std::vector<CAttraction*>{train});
    const int32_t asked = GameMinutes();
    int takes = 0;
    int32_t arrived = -1, repaired = -1;
    for (int frame = 0; frame < 2 * kMostFramesPerDay && repaired < 0; ++frame) {
      const bool onTheWay = engineer->GetActivityState() == REraduzizVisitor::kStateToJob;
      Frame();
      const int32_t state = engineer->GetActivityState();
      const bool taken = state == REraduzizVisitor::kStateToJob && engineer->GetTargetAttraction() == train;
      if (!onTheWay && taken) ++takes;
      if (onTheWay && state != REraduzizVisitor::kStateToJob && arrived < 0) arrived = GameMinutes();
      if (train->condition == kAsNewCondition) repaired = GameMinutes();
      closedFrames += train->isClosed != 0 && state == kRepairingState ? 1 : 0;
    }
    ASSERT_GE(repaired, 0) << "never repaired";
    std::printf("the train was repaired %d game minutes after the player asked, %d after the engineer reached it\n",
                repaired - asked, repaired - arrived);
    EXPECT_EQ(takes, 1) << "the engineer took the job and gave it back";
    EXPECT_LE(repaired - arrived, kMostMinutesAtTheGate);
    if (repair == 0) {
      EXPECT_LE(repaired - asked, kMostGameMinutes);
    }
  }
  EXPECT_GT(closedFrames, 0) << "the train was open all through every repair";
}

// A closed ride's noise is never left looping at a frozen loudness: each
// frame it is silent once the ride stands, and placed where the ride is
// while it finishes its lap (rides whose laps place their noise at their
// vehicles do so as these move).
TEST_F(RideServicePlayTest, AClosedRidesNoiseIsSilentAtRestAndPlacedOnItsLap) {
  constexpr int kFramesWatched = 4 * kFramesPerGameHour;
  const std::set<std::string> kNoiseAtVehicles{"Attr_Skarloop", "Attr_Norwhistle", "Attr_Cobbleton"};
  std::map<std::string, bool> playing;
  std::set<std::string> placed;
  attractionsound::SetObserver([&](const char* operation, const EngineString& key) {
    const std::string what = operation;
    if (what == "play") playing[key.Std()] = true;
    if (what == "stop") playing[key.Std()] = false;
    if (what == "place") placed.insert(key.Std());
  });
  // The observer goes before what it writes to, however the test ends.
  struct ObserverReset {
    ~ObserverReset() { attractionsound::SetObserver(nullptr); }
  } observerReset;
  StartPlaying();
  std::vector<const CAttraction*> rides;
  for (const CAttraction* object : game->placedObjects.ObjectsByState()) {
    if (object->HasVehiclesOrFlag() && !object->IsWatchedShow()) rides.push_back(object);
  }
  ASSERT_GE(rides.size(), 5u);
  int loopingAtRest = 0, unplacedOnLap = 0, silentAtRest = 0, placedOnLap = 0;
  std::set<std::string> looping;
  for (int frame = 0; frame < kFramesWatched; ++frame) {
    placed.clear();
    Frame();
    if (!InServiceHours()) continue;
    for (const CAttraction* ride : rides) {
      if (ride->isClosed == 0) continue;
      const std::string noise = ride->id.Std() + "_NOISE";
      if (!ride->IsLapUnderWay()) {
        if (playing[noise]) {
          ++loopingAtRest;
          looping.insert(noise);
        } else {
          ++silentAtRest;
        }
      } else if (!kNoiseAtVehicles.count(ride->id.Std())) {
        if (playing[noise] && !placed.count(noise)) ++unplacedOnLap;
        if (placed.count(noise)) ++placedOnLap;
      }
    }
  }
  std::string loopingKeys;
  for (const std::string& key : looping) loopingKeys += " " + key;
  EXPECT_EQ(loopingAtRest, 0) << "loops while its closed ride stands:" << loopingKeys;
  EXPECT_EQ(unplacedOnLap, 0) << "a closed ride's noise was left where it was heard last";
  EXPECT_GT(silentAtRest, 0);
  EXPECT_GT(placedOnLap, 0) << "no closed ride finished its lap";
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

// A gardener comes into the park with a pause from planting, in which it
// tends the worn plants of the cells round its way. The player buys bushes
// on the free land all round it as soon as it is hired, while the park's
// own plants are as new until the hour turns: the first plant it walks to
// is one of the player's, worn, and it waters it. Nothing here waits on
// the park's chance: whichever way the gardener goes, the worn plants near
// it are the player's.
TEST_F(RideServicePlayTest, AHiredGardenerTendsABushThePlayerBoughtOnceItWore) {
  constexpr int32_t kBackToPatrolState = 29;
  // Cells of free land round the gardener that get a bush: more than it
  // walks through in its first pause.
  constexpr int32_t kBushReach = 4;
  // The pause a gardener starts with lasts 700 game seconds; a frame is 24.
  constexpr int kMostFramesToTend = 60;
  StartPlaying();
  REraduzizVisitor* gardener = HireGardener();
  ASSERT_NE(gardener, nullptr);
  CloseMessages();
  const int32_t hourHired = game->gameHour;
  for (const CAttraction* object : game->placedObjects.Objects()) {
    if (object->state != kObjectKindPlant) continue;
    ASSERT_EQ(object->condition, kAsNew) << "the park's own plants are as new";
  }
  int32_t bushType = -1;
  const ObjectTypeDescriptor* type = game->FindObjectTypeByName("LP_Bush_01", &bushType);
  ASSERT_NE(type, nullptr);
  std::set<const CAttraction*> bought;
  const plat::Vec3 hired = gardener->GetPosition();
  for (int32_t di = -kBushReach; di <= kBushReach; ++di) {
    for (int32_t dj = -kBushReach; dj <= kBushReach; ++dj) {
      ASSERT_TRUE(game->SelectBuildItem(uint32_t(bushType), type->buildCost));
      const plat::Vec3 at = hired + plat::Vec3{4.0f * float(di), 0, 4.0f * float(dj)};
      game->placementPreview->SetPosition(at.x, at.y, at.z);
      if (game->IsFootprintBlocked()) continue;
      CAttraction* bush = game->PlaceBuildItem(*game->placementPreview);
      ASSERT_NE(bush, nullptr);
      bought.insert(bush);
    }
  }
  ASSERT_FALSE(bought.empty()) << "no free land round the gardener";

  const CAttraction* chosen = nullptr;
  int32_t conditionWhenChosen = kAsNew;
  for (int frame = 0; frame < kMostFramesToTend && !chosen; ++frame) {
    Frame();
    if (gardener->GetActivityState() != kToPlantState) continue;
    chosen = gardener->GetTargetAttraction();
    ASSERT_NE(chosen, nullptr);
    conditionWhenChosen = chosen->condition;
  }
  ASSERT_NE(chosen, nullptr) << "the gardener tended nothing in its first pause, of " << bought.size() << " bushes";
  EXPECT_EQ(game->gameHour, hourHired) << "the park's own plants wore meanwhile";
  EXPECT_EQ(bought.count(chosen), 1u) << "the gardener walked to a plant the player did not buy";
  EXPECT_LT(conditionWhenChosen, kAsNew) << "a bush as new needs no water";
  for (int frame = 0; frame < kMostFramesPerDay && gardener->GetActivityState() != kBackToPatrolState; ++frame) {
    Frame();
  }
  EXPECT_EQ(chosen->condition, kAsNew) << "the gardener did not water the bush it walked to";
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
// the shows, and the rides, which wait for their riders between runs. The
// started park draws its visitors every day, and they use what it offers.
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
