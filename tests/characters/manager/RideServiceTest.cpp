// The rides' service of the visitors' pass, on the park's own objects: when
// it starts and stops a ride, and how the riders on their way to their
// seats hold it.
#include <gtest/gtest.h>

#include "park/objects/CAttraction.h"
#include "tests/characters/manager/ManagerTestSupport.h"
#include "tests/characters/manager/SmallPark.h"
#include "tests/characters/manager/VisitorParkFake.h"

namespace {

using managertest::FakeVisitorPark;

constexpr double kFrame = 0.05;
constexpr uint32_t kFrameMs = 50;
constexpr int32_t kCapacity = 2;
constexpr int32_t kWalkingMode = 1;
constexpr int32_t kStayingMode = 2;
constexpr int32_t kWalkThroughStay = 40;
// Long after any start or stop.
constexpr uint32_t kLongAgoMs = 100000;

class RideServiceTest : public managertest::ManagerTestWith<managertest::ParkWorld> {
 protected:
  void SetUp() override {
    ManagerTestWith::SetUp();
    Play(kLongAgoMs);
    for (CAttraction* ride : {&ride_, &other_}) {
      ride->hasVehicleModels = 1;
      ride->visitorCapacity = kCapacity;
      ride->isClosed = 1;
      ride->runTick = Played() - kLongAgoMs;
      // A long way in from the gate.
      ride->inPaths = {{{0, 0, 0}, {0, 0, 200}}};
    }
    ride_.id = "Attr_wheel";
    other_.id = "Attr_carousel";
    park_.objects = {{true, 1, 0, 0, &ride_}, {true, 2, 0, 0, &other_}};
  }
  void SetClock(int32_t hour, int32_t minute) {
    park_.clock.hour = hour;
    park_.clock.minute = minute;
    host_.hour = hour;
  }
  // The game plays on for the milliseconds: the real clock and the game's
  // played time, which the service is timed on, move on alike.
  void Play(uint32_t ms) {
    clock_.AdvanceMs(ms);
    park_.clock.playedMs += ms;
  }
  void RunFrame() {
    Play(kFrameMs);
    Manager().UpdateAll(kFrame);
  }
  uint32_t Played() const { return park_.clock.playedMs; }
  // A visitor on its way along the ride's entrance path to its seat.
  REraduzizVisitor* Walker(CAttraction& ride) {
    REraduzizVisitor* walker = Spawn(0, {0, 0, 0});
    if (!walker) return nullptr;
    walker->SetRide(&ride, 0, 1);
    walker->SetInRide(true);
    walker->SetActivityState(kWalkingMode, REraduzizVisitor::kStateRideListAVisible);
    return walker;
  }

  FakeVisitorPark park_;
  CAttraction ride_, other_;
};

// The park clock shuts the rides for the night after half past five and
// opens them at ten; the service starts a ride only in between.
TEST_F(RideServiceTest, AFullRideStartsOnlyInTheOpeningHours) {
  const struct {
    int32_t hour, minute;
    bool starts;
  } cases[] = {{9, 59, false}, {10, 0, true}, {13, 0, true}, {17, 30, true}, {17, 31, false}, {18, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
    SetClock(c.hour, c.minute);
    ride_.isClosed = 1;
    ride_.runTick = Played() - kLongAgoMs;
    ride_.visitorsInside = kCapacity;
    RunFrame();
    EXPECT_EQ(ride_.isClosed, c.starts ? 0 : 1);
  }
}

// Each frame counts the riders on their way to their seats anew, on every
// ride: the count drops once they sit, also on a ride an event runs on.
TEST_F(RideServiceTest, RidersHoldARideOnlyWhileTheyWalkToTheirSeats) {
  SetClock(12, 0);
  const struct {
    const char* what;
    uint8_t eventRunning;
  } cases[] = {{"served", 0}, {"an event runs on it", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ride_.eventRunning = c.eventRunning;
    REraduzizVisitor* first = Walker(ride_);
    REraduzizVisitor* second = Walker(ride_);
    ASSERT_TRUE(first && second);
    RunFrame();
    EXPECT_EQ(ride_.holdCount, 2);
    EXPECT_EQ(other_.holdCount, 0) << "held by riders of another ride";
    first->SetActivityState(kStayingMode, kWalkThroughStay);
    RunFrame();
    EXPECT_EQ(ride_.holdCount, 1);
    second->SetActivityState(kStayingMode, kWalkThroughStay);
    RunFrame();
    EXPECT_EQ(ride_.holdCount, 0) << "still held once all sat";
    RunFrame();
    EXPECT_EQ(ride_.holdCount, 0);
  }
}

// A ride with riders aboard but places left runs once they have waited its
// boarding pause: since it last stopped, and since its last lap ended, and
// not while a rider still walks to a seat. Full, it runs at once; empty,
// only after its long idle time. A ride an event runs on is the event's to
// stop and start: the service starts it in none of these cases.
TEST_F(RideServiceTest, ARideWithRidersAboardRunsAfterItsBoardingPause) {
  constexpr uint32_t kPauseMs = 10000;
  constexpr uint8_t kEvent = 1;
  const struct {
    const char* what;
    int32_t aboard;
    uint32_t sinceStopMs, sinceLapEndMs;
    bool walkerOnTheWay, starts;
    uint8_t eventRunning;
  } cases[] = {
      {"one aboard, the pause over", 1, kPauseMs + 100, kPauseMs + 100, false, true, 0},
      {"one aboard, stopped just now", 1, kPauseMs - 100, kPauseMs + 100, false, false, 0},
      {"one aboard, its lap just ended", 1, kPauseMs + 100, kPauseMs - 100, false, false, 0},
      {"one aboard, another on the way to a seat", 1, kPauseMs + 100, kPauseMs + 100, true, false, 0},
      {"full, stopped a moment ago", kCapacity, 2000, 2000, false, true, 0},
      {"nobody aboard, the pause over", 0, kPauseMs + 100, kPauseMs + 100, false, false, 0},
      {"nobody aboard, idle for long", 0, kLongAgoMs, kLongAgoMs, false, true, 0},
      {"one aboard, the pause over, an event runs on it", 1, kPauseMs + 100, kPauseMs + 100, false, false, kEvent},
      {"full, an event runs on it", kCapacity, 2000, 2000, false, false, kEvent},
      {"nobody aboard, idle for long, an event runs on it", 0, kLongAgoMs, kLongAgoMs, false, false, kEvent},
  };
  SetClock(12, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    REraduzizVisitor* walker = c.walkerOnTheWay ? Walker(ride_) : nullptr;
    const uint32_t now = Played() + kFrameMs;
    ride_.isClosed = 1;
    ride_.pauseLengthMs = int32_t(kPauseMs);
    ride_.visitorsInside = c.aboard;
    ride_.runTick = now - c.sinceStopMs;
    ride_.cyclePaused = 1;
    ride_.pauseStartTick = now - c.sinceLapEndMs;
    ride_.eventRunning = c.eventRunning;
    RunFrame();
    EXPECT_EQ(ride_.isClosed, c.starts ? 0 : 1);
    if (walker) walker->SetActivityState(kStayingMode, kWalkThroughStay);
  }
}

// A full train is sent off from its station only: one still out on its
// lap, closed by the service, finishes it first. Opened on the way, the
// end of its building's run would halt it where it stands at every start,
// and its riders would sit out the lap for hours.
TEST_F(RideServiceTest, AFullTrainOutOnItsLapFinishesItBeforeItIsSentAgain) {
  const struct {
    const char* what;
    int32_t progress;
    bool starts;
  } cases[] = {{"in its station", 0, true}, {"out on its lap", 500, false}};
  SetClock(12, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ride_.isClosed = 1;
    ride_.cyclePaused = 0;
    ride_.progressIndex = c.progress;
    ride_.visitorsInside = kCapacity;
    ride_.runTick = Played() - kLongAgoMs;
    RunFrame();
    EXPECT_EQ(ride_.isClosed, c.starts ? 0 : 1);
  }
}

// The service's times are the game's played time: the real minutes of a
// paused game, or of a load or a dialog, take nothing off a ride's waits,
// so that its riders wait as many park minutes and an open ride runs its
// whole time once the game goes on.
TEST_F(RideServiceTest, ItsWaitsAreTheGamesPlayedTime) {
  constexpr uint32_t kPauseMs = 10000;
  constexpr uint32_t kBoardingMs = 1500;
  constexpr uint32_t kLongestIdleMs = 70000;
  constexpr uint32_t kFiveMinutes = 5 * 60 * 1000;
  constexpr uint32_t kShort = 200;
  const struct {
    const char* what;
    uint8_t closed;
    int32_t aboard;
    uint32_t playedMs;  // of the game's time since the last start or stop
    bool changes;       // starts a closed ride, stops an open one
  } cases[] = {
      {"one aboard, the pause not over", 1, 1, kPauseMs - kShort, false},
      {"one aboard, the pause over", 1, 1, kPauseMs + kShort, true},
      {"empty, the idle time not over", 1, 0, kLongestIdleMs / 2 - kShort, false},
      {"empty, the longest idle time over", 1, 0, kLongestIdleMs + kShort, true},
      {"open, its run not over", 0, 1, kBoardingMs - kShort, false},
      {"open, its run over", 0, 1, kBoardingMs + kShort, true},
  };
  SetClock(12, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ride_.isClosed = c.closed;
    ride_.pauseLengthMs = int32_t(kPauseMs);
    ride_.visitorsInside = c.aboard;
    ride_.runTick = Played() + kFrameMs - c.playedMs;
    ride_.cyclePaused = 0;
    // Five minutes of real time with the game paused.
    clock_.AdvanceMs(kFiveMinutes);
    RunFrame();
    EXPECT_EQ(ride_.isClosed != c.closed, c.changes);
  }
}

}  // namespace
