// The visitors' pass: the spawn gates, closing and the turn of the day, and
// the hourly and monthly bookings.
#include <gtest/gtest.h>

#include "tests/characters/manager/ManagerTestSupport.h"
#include "tests/characters/manager/VisitorParkFake.h"

namespace {

using managertest::FakeVisitorPark;

constexpr double kFrame = 0.05;
constexpr uint32_t kFrameMs = 50;
constexpr int32_t kCheckIntervalMs = CPorvikAiClass::kCheckIntervalMs;
constexpr int kMostFramesPerCheck = kCheckIntervalMs / kFrameMs + 1;

class VisitorPassTest : public managertest::ManagerTest {
 protected:
  // A park of an entrance (the spawn point) and one open attraction.
  CPorvikAiClass& Park(int32_t capacity) {
    CPorvikAiClass& manager = Manager();
    manager.AddPlacement(host_.entrancePoint, 1, "Attr_MainEntrance", CPorvikAiClass::kEntranceType, true);
    manager.AddPlacement({10, 0, 10}, 2, "Attr_wheel", 0, false);
    park_.objects = {{false, 1, 0, 0}, {true, 2, 0, 0}};
    manager.SetCapacity(capacity);
    return manager;
  }
  void SetHour(int32_t hour) {
    park_.clock.hour = hour;
    host_.hour = hour;
  }
  // A frame of the game: the characters' pass, then the played time moves on.
  void Frame() {
    Manager().UpdateAll(kFrame);
    park_.clock.playedMs += kFrameMs;
  }
  // Frames up to and including the next check.
  void RunCheck() {
    for (int i = 0; i < kMostFramesPerCheck; ++i) {
      const int32_t waited = Manager().GetRunState().checkWaitMs;
      Frame();
      if (Manager().GetRunState().checkWaitMs < waited) return;
    }
    ADD_FAILURE() << "no check";
  }
  // The game plays on for the milliseconds: the real clock and the game's
  // played time move on alike.
  void Play(uint32_t ms) {
    clock_.AdvanceMs(ms);
    park_.clock.playedMs += ms;
  }

  FakeVisitorPark park_;
};

// The wait between two visitors (1 to 6 s) is the game's played time, up
// to the check's moment: the real minutes of a paused game let nobody in
// sooner.
TEST_F(VisitorPassTest, SpawnGates) {
  constexpr uint32_t kFiveMinutes = 5 * 60 * 1000;
  struct Case {
    const char* what;
    int32_t hour, capacity, price, open;
    uint32_t waitMs;  // from the last visitor to the check
    bool spawns;
    uint32_t pausedMs = 0;  // real time that passed with the game paused
  };
  const Case cases[] = {
      {"open hours", 10, 5, 0, 1, 6001, true},
      {"last entry hour", 17, 5, 0, 1, 6001, true},
      {"before opening", 9, 5, 0, 1, 6001, false},
      {"after closing", 18, 5, 0, 1, 6001, false},
      {"no capacity", 12, 0, 0, 1, 6001, false},
      {"price above what the attractions are worth", 12, 5, 27, 1, 6001, false},
      {"price the attractions are worth", 12, 5, 7, 1, 6001, true},
      {"any price without an open attraction", 12, 5, 1, 0, 6001, false},
      {"too soon after the last one", 12, 5, 0, 1, 1000, false},
      {"too soon after the last one, after five minutes paused", 12, 5, 0, 1, 1000, false, kFiveMinutes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    manager_.reset();
    CPorvikAiClass& manager = Park(c.capacity);
    park_.objects[1].openAttraction = c.open != 0;
    park_.price = c.price;
    park_.cash = 0;
    SetHour(c.hour);
    // A new manager checks once the interval has been played.
    const uint32_t checkAt = park_.clock.playedMs + kCheckIntervalMs;
    ManagerRunState state = manager.GetRunState();
    state.lastSpawnTick = int32_t(checkAt - c.waitMs);
    manager.SetRunState(state);
    clock_.AdvanceMs(c.pausedMs);
    RunCheck();
    EXPECT_EQ(manager.GetVisitorCount(), c.spawns ? 1 : 0);
    EXPECT_EQ(park_.cash, c.spawns ? c.price : 0);
    EXPECT_EQ(manager.GetLastSpawnTick(), c.spawns ? checkAt : checkAt - c.waitMs);
    SetHour(10);
  }
}

TEST_F(VisitorPassTest, NewVisitorsAreChildrenThreeTimesInFourAndNeverKindThirteen) {
  int children = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    const int32_t kind = CPorvikAiClass::DrawSpawnKind();
    ASSERT_GE(kind, 0);
    ASSERT_LE(kind, 12);
    children += kind >= 8 && kind <= 10 ? 1 : 0;
  }
  EXPECT_NEAR(children / double(kDraws), 0.75 + 0.25 * 3 / 13, 0.03);
}

// A paused game's frames run no visitor and bring no check nearer: the
// first check comes a whole interval of played time after the pause.
TEST_F(VisitorPassTest, NoTimeStepRunsNoVisitorAndBringsNoCheckNearer) {
  CPorvikAiClass& manager = Park(5);
  SetHour(12);
  Play(6001);
  for (int i = 0; i < 3 * kMostFramesPerCheck; ++i) manager.UpdateAll(0);
  EXPECT_EQ(manager.GetVisitorCount(), 0);
  EXPECT_TRUE(park_.booked.empty());
  EXPECT_EQ(manager.GetRunState().checkWaitMs, 0);
  const uint32_t resumed = park_.clock.playedMs;
  RunCheck();
  EXPECT_EQ(manager.GetVisitorCount(), 1);
  EXPECT_EQ(manager.GetLastSpawnTick(), resumed + kCheckIntervalMs);
}

TEST_F(VisitorPassTest, NothingHappensWhileSaving) {
  CPorvikAiClass& manager = Park(5);
  park_.saving = true;
  Play(6001);
  for (int i = 0; i < kMostFramesPerCheck; ++i) Frame();
  EXPECT_EQ(manager.GetVisitorCount(), 0);
  EXPECT_TRUE(park_.booked.empty());
}

TEST_F(VisitorPassTest, OneRecordNeverSpawns) {
  CPorvikAiClass& manager = Manager();
  manager.AddPlacement(host_.entrancePoint, 1, "Attr_MainEntrance", CPorvikAiClass::kEntranceType, true);
  park_.objects = {{true, 1, 0, 0}};
  manager.SetCapacity(5);
  Play(6001);
  RunCheck();
  EXPECT_EQ(manager.GetVisitorCount(), 0);
}

TEST_F(VisitorPassTest, DaysRollOverInThirtyDayMonths) {
  struct Case {
    int32_t year, month, day;
    int32_t nextYear, nextMonth, nextDay;
    bool newYear;
  } cases[] = {
      {2026, 5, 12, 2026, 5, 13, false},
      {2026, 5, 30, 2026, 6, 1, false},
      {2026, 12, 30, 2027, 1, 1, true},
  };
  for (const Case& c : cases) {
    CVisitorPark::Clock clock;
    clock.year = c.year;
    clock.month = c.month;
    clock.day = c.day;
    EXPECT_EQ(CPorvikAiClass::AdvanceDate(clock), c.newYear);
    EXPECT_EQ(clock.year, c.nextYear);
    EXPECT_EQ(clock.month, c.nextMonth);
    EXPECT_EQ(clock.day, c.nextDay) << c.month << "/" << c.day;
  }
}

TEST_F(VisitorPassTest, ClosingSendsWalkersHomeAndTheEmptyParkOpensNextMorning) {
  CPorvikAiClass& manager = Park(5);
  park_.clock = {2026, 12, 30, 18, 45};
  host_.hour = 18;
  REraduzizVisitor* walker = Spawn(0);
  REraduzizVisitor* leaving = Spawn(1);
  REraduzizVisitor* rider = Spawn(2);
  ASSERT_TRUE(walker && leaving && rider);
  walker->SetActivityState(1, 14);
  leaving->SetActivityState(1, REraduzizVisitor::kStateLeftPark);
  // On the way back along the running ride's path, inside the ride.
  chartest::FakeObject ride;
  ride.pathsB = {{{0, 0, 0}, {100, 0, 100}}};
  rider->SetTargetAttraction(chartest::Handle(ride));
  rider->SetActivityState(1, REraduzizVisitor::kStateRideListBVisible);
  rider->SetInRide(true);
  for (REraduzizVisitor* v : {walker, leaving, rider}) {
    v->SetPathFound(true);
    v->SetTargetCell(200, 0, 0);
    v->SetCounterWithTime(REraduzizVisitor::kPatienceTimer, 5000);
  }
  RunCheck();
  EXPECT_TRUE(manager.IsParkClosed());
  EXPECT_EQ(park_.clock.day, 30);
  EXPECT_EQ(leaving->GetActivityState(), REraduzizVisitor::kStateLeftPark);
  EXPECT_EQ(walker->GetActivityMode(), 0);
  EXPECT_TRUE(rider->IsInRide());
  EXPECT_EQ(rider->GetActivityState(), REraduzizVisitor::kStateRideListBVisible) << "the rider finishes its ride";

  // Once everybody has walked out, the clock jumps to 10:00 of the next day.
  world_.pathResult = 1;
  for (int frame = 0; frame < 20000 && park_.clock.hour == 18; ++frame) manager.UpdateAll(kFrame);
  EXPECT_EQ(manager.GetVisitorCount(), 0);
  EXPECT_FALSE(manager.IsParkClosed());
  EXPECT_EQ(park_.clock.hour, 10);
  EXPECT_EQ(park_.clock.minute, 0);
  EXPECT_EQ(park_.clock.day, 1);
  EXPECT_EQ(park_.clock.month, 1);
  EXPECT_EQ(park_.clock.year, 2027);
  EXPECT_EQ(park_.clock.previousDay, 31);
  EXPECT_EQ(park_.clock.previousMonth, 13);
  EXPECT_EQ(park_.newYears, std::vector<int32_t>{2027});
  EXPECT_EQ(manager.TakeNextId(), CPorvikAiClass::kFirstVisitorId);
}

TEST_F(VisitorPassTest, HourlyFiguresAndMonthlyCostsAreBookedOnce) {
  CPorvikAiClass& manager = Park(0);
  park_.clock = {2026, 4, 3, 12, 0};
  SetHour(12);
  park_.objects = {{false, 7, 1, 1234}, {true, 8, 0, 999}};
  manager.SetHourBookings(11, 12);
  manager.SetMonthBookings(3, 4);
  RunCheck();
  RunCheck();
  ASSERT_EQ(park_.booked.size(), 6u);
  const LedgerRecord& cost = park_.booked[0];
  EXPECT_EQ(cost.category, 2);
  EXPECT_EQ(cost.kind, 10);
  EXPECT_EQ(cost.subject, 7);
  EXPECT_EQ(cost.amount, 123);
  EXPECT_EQ(cost.flag2, 1);
  const int32_t kinds[] = {2, 1, 3, 4, 5};
  for (int i = 0; i < 5; ++i) {
    const LedgerRecord& figure = park_.booked[std::size_t(i + 1)];
    EXPECT_EQ(figure.category, 1);
    EXPECT_EQ(figure.kind, kinds[i]);
    EXPECT_EQ(figure.hour, 12);
    EXPECT_EQ(figure.amount, 0);  // nobody in the park
  }
  EXPECT_EQ(manager.GetNextHourToBook(), 13);
  EXPECT_EQ(manager.GetNextMonthToBook(), 5);
  // A jump of two hours books at once.
  SetHour(15);
  RunCheck();
  EXPECT_EQ(park_.booked.size(), 11u);
}

TEST_F(VisitorPassTest, TheChecksClearTheBookingDueFlagsAndStartTheReserveCounterAgain) {
  CPorvikAiClass& manager = Park(0);
  park_.clock = {2026, 4, 3, 12, 0};
  SetHour(12);
  const auto loaded = [&](int32_t reserve, int32_t nextHour, int32_t nextMonth) {
    ManagerRunState state = manager.GetRunState();
    state.hourBookingDue = state.monthBookingDue = true;
    state.reserveCounter = reserve;
    state.checkWaitMs = 0;
    state.nextHourToBook = nextHour;
    state.nextMonthToBook = nextMonth;
    manager.SetRunState(state);
  };
  // Nothing to book this hour or month: the hour's flag clears all the same.
  loaded(49, 13, 5);
  RunCheck();
  EXPECT_FALSE(manager.GetRunState().hourBookingDue);
  EXPECT_TRUE(manager.GetRunState().monthBookingDue);
  EXPECT_EQ(manager.GetRunState().reserveCounter, 49);
  // Both due: both clear; a reserve counter at its limit starts again.
  loaded(50, 12, 4);
  RunCheck();
  EXPECT_FALSE(manager.GetRunState().hourBookingDue);
  EXPECT_FALSE(manager.GetRunState().monthBookingDue);
  EXPECT_EQ(manager.GetRunState().reserveCounter, 0);
}

// A damaged run-state file's counters at either end of 32 bits: the wait
// toward the next check and the counters start within their range, the
// next check comes within its interval and a visitor who leaves counts
// down without wrapping.
TEST_F(VisitorPassTest, LoadedCountersAtTheEndsOf32BitsStartWithinTheirRange) {
  for (const int32_t loaded : {INT32_MAX, INT32_MIN}) {
    SCOPED_TRACE(loaded);
    manager_.reset();
    CPorvikAiClass& manager = Park(0);
    park_.clock = {2026, 4, 3, 12, 0};
    SetHour(12);
    ManagerRunState state = manager.GetRunState();
    state.checkWaitMs = state.visitorCount = state.reserveCounter = loaded;
    state.lastBookedHour = state.nextHourToBook = state.lastBookedMonth = state.nextMonthToBook = loaded;
    state.hourBookingDue = state.monthBookingDue = true;
    manager.SetRunState(state);
    EXPECT_GE(manager.GetRunState().checkWaitMs, 0);
    EXPECT_LE(manager.GetRunState().checkWaitMs, kCheckIntervalMs);
    EXPECT_GE(manager.GetVisitorCount(), 0);
    EXPECT_LE(manager.GetVisitorCount(), CPorvikAiClass::kMaxCapacity);
    RunCheck();
    EXPECT_FALSE(manager.GetRunState().hourBookingDue);
    EXPECT_FALSE(manager.GetRunState().monthBookingDue);
    EXPECT_EQ(manager.GetNextMonthToBook(), park_.clock.month + 1);
    EXPECT_LT(manager.GetRunState().checkWaitMs, kCheckIntervalMs);
  }
}

TEST_F(VisitorPassTest, CapacityIsFiftyPerObjectBesideTheEntranceAndNeverNegative) {
  CPorvikAiClass& manager = Manager();
  manager.SetCapacity(7);
  manager.UpdateVisitorCapacity();
  EXPECT_EQ(manager.GetCapacity(), 0);
  park_.objects.resize(3);
  manager.UpdateVisitorCapacity();
  EXPECT_EQ(manager.GetCapacity(), 100);
}

}  // namespace
