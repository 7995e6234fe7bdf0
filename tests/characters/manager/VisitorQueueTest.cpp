// A visitor at a placed object: joining its queue, the admission, the stay
// and coming out by the exit.
#include <gtest/gtest.h>

#include "park/objects/CAttraction.h"
#include "tests/characters/manager/ManagerTestSupport.h"
#include "tests/characters/manager/VisitorParkFake.h"

namespace {

// A world whose placed objects are real ones.
class ObjectWorld : public chartest::FakeCharacterWorld {
 public:
  bool IsObjectPlaced(const CAttraction* o) const override { return o && !o->deletePending; }
  int32_t GetPathCount(const CAttraction* o, bool listB) const override {
    return o ? (listB ? o->GetPathCountB() : o->GetPathCountA()) : 0;
  }
};

class VisitorQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ride_.id = "Attr_wheel";
    ride_.hasVehicleModels = 1;
    ride_.continuousService = 1;
    ride_.visitorCapacity = 2;
    ride_.exitPosition = {5, 0, 5};
  }
  // A visitor that has just reached the ride's gate.
  void Arrive(REraduzizVisitor& v) {
    v.SetKind(0);
    v.GetAttributes().SetAll(50, 50, 50, 50);
    v.SetTargetAttraction(&ride_);
    v.SetActivityState(1, 14);
    v.SetPathFound(true);
    v.SetTargetCell(0, 0, 0);
    v.SetCounterWithTime(REraduzizVisitor::kPatienceTimer, 5000);
    v.UpdateByKind(0.05);
  }

  // The park's clock, as the visitors' host and the park both read it.
  void SetClock(managertest::FakeVisitorPark& park, int32_t hour, int32_t minute) {
    host_.hour = park.clock.hour = hour;
    park.clock.minute = minute;
  }
  // A ride run in cycles, waiting closed in its station for riders.
  void WaitInStation() {
    ride_.continuousService = 0;
    ride_.isClosed = 1;
    ride_.visitorFlag = 1;
  }
  // The visitor comes to the empty ride waiting in its station at 14:00
  // and takes a seat, with nothing booked yet.
  void SeatOnEmptyRide(managertest::FakeVisitorPark& park, REraduzizVisitor& v) {
    park.booked.clear();
    ride_.queueLength = ride_.usedCount = ride_.visitorsInside = 0;
    ride_.lastAdmittedPlace = ride_.visitorCounter = 0;
    WaitInStation();
    SetClock(park, 14, 0);
    Arrive(v);
    v.UpdateByKind(0.05);
  }

  ObjectWorld world_;
  managertest::FakeHost host_;
  CAttraction ride_;
};

TEST_F(VisitorQueueTest, AdmittedVisitorsRideUntilTheRideClosesAndComeOutByTheExit) {
  REraduzizVisitor first, second, third;
  for (REraduzizVisitor* v : {&first, &second, &third}) Arrive(*v);
  EXPECT_EQ(ride_.queueLength, 3);
  EXPECT_EQ(third.GetTicket(), 3);
  for (REraduzizVisitor* v : {&first, &second, &third}) v->UpdateByKind(0.05);
  // Two places: the third waits at its queue spot.
  EXPECT_EQ(first.GetActivityMode(), 2);
  EXPECT_EQ(second.GetActivityMode(), 2);
  EXPECT_EQ(third.GetActivityState(), 3);
  EXPECT_EQ(ride_.usedCount, 2);
  EXPECT_EQ(ride_.visitorsInside, 2);
  EXPECT_EQ(ride_.lastAdmittedPlace, 2);
  EXPECT_FALSE(first.IsVisible());

  // The stay ends once its time is up and the ride has stopped.
  first.SetCounterWithTime(REraduzizVisitor::kStayTimer, 0);
  first.UpdateByKind(0.05);
  EXPECT_EQ(first.GetActivityMode(), 2);
  ride_.isClosed = 1;
  first.UpdateByKind(0.05);
  EXPECT_EQ(first.GetActivityMode(), 0);
  EXPECT_TRUE(first.IsVisible());
  EXPECT_EQ(first.GetPosition(), ride_.exitPosition);
  EXPECT_EQ(first.GetAttributes().GetValue1(), 43);
  EXPECT_EQ(first.GetAttributes().GetValue3(), 60);
  EXPECT_EQ(ride_.usedCount, 1);
  EXPECT_EQ(ride_.visitorsInside, 1);
}

// The game clock moves a game second a frame at speed 1 and 60 frames a
// second, about five at the fast speed and 20 ms frames, a game minute at
// the fast speed and 250 ms frames: the ride lasts its game time in each.
TEST_F(VisitorQueueTest, ARideLastsItsGameSecondsWhateverTheFrameLength) {
  constexpr int32_t kContinuousRideStay = 100;
  constexpr int kMaxFrames = 1000;
  ride_.isClosed = 1;
  for (int32_t step : {1, 5, 60}) {
    SCOPED_TRACE(testing::Message() << step << " game seconds a frame");
    REraduzizVisitor v;
    Arrive(v);
    v.UpdateByKind(0.05);
    ASSERT_EQ(v.GetActivityMode(), 2);
    const int32_t admitted = world_.second;
    for (int frame = 0; frame < kMaxFrames && v.GetActivityMode() == 2; ++frame) {
      world_.second += step;
      v.UpdateByKind(0.05);
    }
    EXPECT_EQ(v.GetActivityMode(), 0);
    const int32_t stayed = world_.second - admitted;
    EXPECT_GE(stayed, kContinuousRideStay);
    EXPECT_LT(stayed, kContinuousRideStay + step + 1);
  }
}

TEST_F(VisitorQueueTest, AFullQueueOrAWornRideTurnsVisitorsAway) {
  for (auto [waiting, condition] : {std::pair{6, 100}, std::pair{0, 19}}) {
    ride_.queueLength = waiting;
    ride_.condition = condition;
    REraduzizVisitor v;
    Arrive(v);
    EXPECT_EQ(v.GetActivityState(), REraduzizVisitor::kStateDecideAgain);
    EXPECT_EQ(v.GetAttributes().GetValue3(), 45);
    EXPECT_EQ(ride_.queueLength, waiting);
  }
}

// An event stops the ride and lets no rider board: its whole queue gives
// up at once, with ten points less of the third value each, whether the
// ride is full or has places left.
TEST_F(VisitorQueueTest, AnEventOnTheRideSendsItsWholeQueueAway) {
  ride_.continuousService = 0;
  ride_.isClosed = 1;
  for (int32_t aboard : {0, 2}) {
    SCOPED_TRACE(testing::Message() << aboard << " aboard");
    ride_.queueLength = 0;
    ride_.usedCount = ride_.visitorsInside = aboard;
    ride_.visitorFlag = 0;
    ride_.eventRunning = 0;
    REraduzizVisitor queue[3];
    for (REraduzizVisitor& v : queue) Arrive(v);
    for (REraduzizVisitor& v : queue) v.UpdateByKind(0.05);
    for (REraduzizVisitor& v : queue) ASSERT_EQ(v.GetActivityState(), 3) << "waits for boarding";
    ride_.eventRunning = 1;
    for (REraduzizVisitor& v : queue) v.UpdateByKind(0.05);
    for (REraduzizVisitor& v : queue) {
      EXPECT_EQ(v.GetActivityState(), REraduzizVisitor::kStateDecideAgain);
      EXPECT_EQ(v.GetAttributes().GetValue3(), 40);
    }
    EXPECT_EQ(ride_.queueLength, 0);
    EXPECT_EQ(ride_.usedCount, aboard) << "nobody boarded";
  }
}

// A ride that runs in cycles carries every rider it seats: the rider stays
// aboard while the ride waits in its station, and gets off, with the ride's
// bonus and one booked use, once a run that began after it sat has ended.
// One the ride never carried leaves when the ride is shut for the night
// (after half past five), with neither.
TEST_F(VisitorQueueTest, ARiderIsCarriedBeforeItGetsOffAndOnlyACarriedOneIsBooked) {
  managertest::FakeVisitorPark park;
  const struct {
    const char* what;
    bool carried;
    int32_t hour, minute;
    bool leaves;
  } cases[] = {
      {"waiting for its run", false, 14, 0, false},
      {"waiting in the service's last minute", false, 17, 30, false},
      {"carried", true, 14, 0, true},
      {"the ride shut for the night first", false, 17, 31, true},
      {"the park closes first", false, 18, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    REraduzizVisitor v;
    SeatOnEmptyRide(park, v);
    ASSERT_EQ(v.GetActivityMode(), 2) << "seated";
    EXPECT_TRUE(park.booked.empty()) << "booked before the ride";
    if (c.carried) ++ride_.runsDone;
    SetClock(park, c.hour, c.minute);
    v.SetCounterWithTime(REraduzizVisitor::kStayTimer, 0);
    v.UpdateByKind(0.05);
    EXPECT_EQ(v.GetActivityMode(), c.leaves ? 0 : 2);
    EXPECT_EQ(ride_.usedCount, c.leaves ? 0 : 1);
    EXPECT_EQ(v.GetAttributes().GetValue3(), c.carried ? 60 : 50) << "the ride's bonus";
    EXPECT_EQ(park.booked.size(), c.carried ? 1u : 0u) << "the ride's use";
    if (c.leaves) {
      EXPECT_EQ(v.GetPosition(), ride_.exitPosition);
    }
  }
}

// A rider read from a saved game, whose ride counts its runs afresh, goes
// on as its seat says: seated, it waits for a run; carried, it gets off
// with the ride's bonus and one booked use; carried with its use booked
// when it was let in (a game saved before uses were booked at the
// get-off), it gets off with the bonus and no second booking. Each seat
// reads back as it was restored, for the next save.
TEST_F(VisitorQueueTest, ALoadedRiderGetsOffAsItsSeatSaysAndIsBookedOnce) {
  managertest::FakeVisitorPark park;
  const struct {
    RideSeat seat;
    bool leaves;
    size_t booked;
  } cases[] = {
      {RideSeat::kSeated, false, 0},
      {RideSeat::kCarried, true, 1},
      {RideSeat::kCarriedAndBooked, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.seat));
    REraduzizVisitor v;
    SeatOnEmptyRide(park, v);
    ASSERT_EQ(v.SeatOnRide(), RideSeat::kSeated);
    ride_.runsDone = 0;  // the loaded ride
    v.RestoreSeat(c.seat);
    EXPECT_EQ(v.SeatOnRide(), c.seat);
    v.SetCounterWithTime(REraduzizVisitor::kStayTimer, 0);
    v.UpdateByKind(0.05);
    EXPECT_EQ(v.GetActivityMode(), c.leaves ? 0 : 2);
    EXPECT_EQ(v.GetAttributes().GetValue3(), c.leaves ? 60 : 50) << "the ride's bonus";
    EXPECT_EQ(park.booked.size(), c.booked) << "the ride's use";
    EXPECT_EQ(v.SeatOnRide().has_value(), !c.leaves);
  }
}

// A ride that runs in cycles seats riders only in the park's opening
// hours, when the rides' service can still carry them: one who queues once
// the ride is shut for the night waits, and goes when the park closes.
TEST_F(VisitorQueueTest, ARideShutForTheNightSeatsNobody) {
  managertest::FakeVisitorPark park;
  WaitInStation();
  SetClock(park, 17, 31);
  REraduzizVisitor v;
  Arrive(v);
  v.UpdateByKind(0.05);
  EXPECT_EQ(v.GetActivityState(), 3) << "seated on a ride shut for the night";
  EXPECT_EQ(ride_.visitorsInside, 0);
  SetClock(park, 18, 0);
  v.UpdateByKind(0.05);
  EXPECT_EQ(v.GetActivityState(), REraduzizVisitor::kStateDecideAgain);
  EXPECT_EQ(ride_.queueLength, 0);
}

TEST_F(VisitorQueueTest, ARideThatGoesWhileTheVisitorIsInsideLetsItOutAtItsExit) {
  REraduzizVisitor v;
  Arrive(v);
  v.UpdateByKind(0.05);
  ASSERT_EQ(v.GetActivityMode(), 2);
  ride_.deletePending = 1;
  v.SetCounterWithTime(REraduzizVisitor::kStayTimer, 0);
  v.UpdateByKind(0.05);
  EXPECT_EQ(v.GetActivityState(), REraduzizVisitor::kStateDecideAgain);
  EXPECT_EQ(v.GetPosition(), ride_.exitPosition);
  EXPECT_EQ(v.GetTargetAttraction(), nullptr);
  EXPECT_EQ(v.GetAttributes().GetValue3(), 30);
}

}  // namespace
