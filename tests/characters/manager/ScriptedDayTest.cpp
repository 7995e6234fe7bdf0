// A whole afternoon in a small park: visitors come in for the entrance fee,
// ride, fetch money and walk out at closing; the empty park opens the next
// morning with nothing left over. With trade and staff, visitors also buy
// food and sweets and leave litter, which the cleaner sweeps, while the
// gardener plants and the engineer repairs a worn ride.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "tests/characters/manager/ManagerTestSupport.h"
#include "tests/characters/manager/SmallPark.h"

namespace {

using managertest::SmallPark;

constexpr int kMaxFrames = 60000;
constexpr int32_t kFeeCategory = 5;
constexpr int32_t kFeeKind = 16;
constexpr int32_t kUseCategory = 2;
constexpr int32_t kUseKind = 9;
constexpr int32_t kRepairCategory = 2;
constexpr int32_t kRepairKind = 7;
constexpr int32_t kSweetsCategory = 6;
constexpr int32_t kSweetsKind = 17;
constexpr int32_t kFoodCategory = 4;
constexpr int32_t kSnackKind = 15;
constexpr int32_t kSnackPrice = 3;
constexpr int32_t kStartingCash = 1000;
constexpr int32_t kWornCondition = 40;
constexpr int32_t kQueueSnackBarState = 8;
constexpr int32_t kLastVisitorKind = 13;
constexpr int32_t kFigureCategory = 1;
constexpr int32_t kFirstBandFigure = 3;
constexpr int32_t kStaySnackBarState = 35;

class ScriptedDayTest : public managertest::ManagerTestWith<managertest::ParkWorld, managertest::ParkHost> {
 protected:
  int64_t Uses(const CAttraction& object) const {
    int64_t uses = 0;
    for (const LedgerRecord& r : park_.booked)
      if (r.category == kUseCategory && r.kind == kUseKind && r.subject == object.objectNumber) uses += r.amount;
    return uses;
  }

  // The object goes from the park as the game removes it: the characters
  // forget it, its record and its place in the park's lists go.
  void Remove(CPorvikAiClass& manager, CAttraction& object) {
    manager.ForgetObject(&object);
    manager.RemovePlacement(object.id, object.objectNumber);
    object.deletePending = 1;
    std::erase(host_.objects, &object);
    std::erase_if(park_.objects, [&](const CVisitorPark::ObjectView& v) { return v.number == object.objectNumber; });
  }
  // Runs the park until the clock turns to the next morning; false when it
  // never does.
  bool RunToTheNextMorning(SmallPark& park, CPorvikAiClass& manager) {
    const int32_t today = park_.clock.day;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
      if (park_.clock.day != today) return true;
      park.RunFrame(manager, clock_);
    }
    return false;
  }

  // The small park with its trade, whose snack bar sells one snack, open
  // to two visitors at a time from the hour on.
  void OpenTradingPark(SmallPark& park, int32_t hour) {
    CPorvikAiClass& manager = Manager();
    park.Build(manager);
    auto snack = std::make_unique<FoodRecord>();
    snack->name = "Patat";
    snack->cost = kSnackPrice;
    foods_.kioskFoods.push_back(std::move(snack));
    park.BuildTrade(manager, foods_);
    manager.SetCapacity(2);
    park_.clock = {2026, 3, 21, hour, 0};
    host_.hour = hour;
    park_.cash = kStartingCash;
  }

  managertest::FakeVisitorPark park_;
  CFoodCatalog foods_;
};

TEST_F(ScriptedDayTest, VisitorsComeRideAndAllLeaveByTheNextMorning) {
  SmallPark park(world_, host_, park_);
  CPorvikAiClass& manager = Manager();
  park.Build(manager);
  manager.SetCapacity(2);
  park_.clock = {2026, 3, 21, 16, 0};
  host_.hour = 16;
  const int64_t cashBefore = park_.cash;

  int32_t mostVisitors = 0;
  int frame = 0;
  for (; frame < kMaxFrames && park_.clock.day == 21; ++frame) {
    park.RunFrame(manager, clock_);
    mostVisitors = std::max(mostVisitors, manager.GetVisitorCount());
  }
  ASSERT_LT(frame, kMaxFrames) << "the park never emptied";

  // Visitors came and were in the park together.
  EXPECT_GE(park_.sales, 5);
  EXPECT_GE(mostVisitors, 3);
  EXPECT_GT(Uses(park.wheel) + Uses(park.carousel), 0);
  // The next morning: nobody left, the ids start again, the gates are clear.
  EXPECT_EQ(park_.clock.day, 22);
  EXPECT_EQ(park_.clock.hour, 10);
  EXPECT_EQ(manager.GetVisitorCount(), 0);
  EXPECT_EQ(park_.visitors, 0);
  EXPECT_TRUE(manager.GetLiveIds().empty());
  EXPECT_FALSE(manager.IsParkClosed());
  EXPECT_EQ(manager.TakeNextId(), CPorvikAiClass::kFirstVisitorId);
  for (const CAttraction* object : {&park.wheel, &park.carousel, &park.cashMachine}) {
    SCOPED_TRACE(object->id.Std());
    EXPECT_EQ(object->queueLength, 0);
    EXPECT_EQ(object->visitorsInside, 0);
    EXPECT_EQ(object->usedCount, 0);
  }
  // Every unit the park took is in the ledger.
  EXPECT_EQ(park_.cash - cashBefore, park_.Total(kFeeCategory, kFeeKind));
  EXPECT_EQ(park_.Total(kFeeCategory, kFeeKind), int64_t(park_.sales) * SmallPark::kPrice);
}

TEST_F(ScriptedDayTest, AWalkThroughRemovedUnderItsVisitorsStillLetsTheParkEmptyAtNight) {
  SmallPark park(world_, host_, park_);
  CPorvikAiClass& manager = Manager();
  park.Build(manager);
  // The wheel becomes a walk-through: a long way in, off the footpath, and
  // a way out back to its gate.
  constexpr int kWalkPoints = 60;
  RidePath inside;
  for (int k = 1; k <= kWalkPoints; ++k) inside.push_back(park.wheel.gatePosition + plat::Vec3{0, 0, float(k)});
  park.wheel.inPaths = {inside};
  park.wheel.outPaths = {{park.wheel.gatePosition}};
  manager.SetCapacity(2);
  park_.clock = {2026, 3, 21, 12, 0};
  host_.hour = 12;

  const auto onTheWalk = [&] {
    std::vector<REraduzizVisitor*> walkers;
    for (int32_t i = 0; i < manager.GetCharacterCount(); ++i) {
      REraduzizVisitor* v = manager.GetCharacter(i);
      if (v && v->IsInRide() && v->GetTargetAttraction() == &park.wheel) walkers.push_back(v);
    }
    return walkers;
  };
  int frame = 0;
  for (; frame < kMaxFrames && onTheWalk().empty(); ++frame) park.RunFrame(manager, clock_);
  ASSERT_LT(frame, kMaxFrames) << "nobody walked through the wheel";
  const std::vector<REraduzizVisitor*> walkers = onTheWalk();

  Remove(manager, park.wheel);
  park.RunFrame(manager, clock_);
  // They are put out where they came in and go on with their day.
  for (const REraduzizVisitor* v : walkers) {
    EXPECT_FALSE(v->IsInRide());
    EXPECT_FALSE(v->IsRideExitPending());
    EXPECT_EQ(v->GetRidePointIndex(), 0);
  }
  ASSERT_TRUE(RunToTheNextMorning(park, manager)) << "the park never emptied";
  EXPECT_EQ(park_.clock.hour, 10);
  EXPECT_EQ(manager.GetVisitorCount(), 0);
  EXPECT_TRUE(manager.GetLiveIds().empty());
}

TEST_F(ScriptedDayTest, TwoSnackBarsOfOneTypeBothServeAndEachLetsItsOwnCustomersOut) {
  SmallPark park(world_, host_, park_);
  CPorvikAiClass& manager = Manager();
  OpenTradingPark(park, 12);
  park.BuildSecondSnackBar(manager);

  const std::vector<CAttraction*> bars = {&park.snackBar, &park.secondSnackBar};
  const auto nearest = [&](const plat::Vec3& p) {
    return plat::Vec3LengthOf(p - bars[0]->gatePosition) <= plat::Vec3LengthOf(p - bars[1]->gatePosition) ? bars[0]
                                                                                                          : bars[1];
  };
  std::map<const REraduzizVisitor*, CAttraction*> served;
  std::map<const CAttraction*, int> letOut;
  for (int frame = 0; frame < kMaxFrames && park_.clock.day == 21; ++frame) {
    park.RunFrame(manager, clock_);
    for (int32_t i = 0; i < manager.GetCharacterCount(); ++i) {
      const REraduzizVisitor* v = manager.GetCharacter(i);
      if (!v) continue;
      const int32_t state = v->GetActivityState();
      CAttraction* target = v->GetTargetAttraction();
      const bool atBar = target && std::find(bars.begin(), bars.end(), target) != bars.end();
      // A customer queues and is served at the bar it walked to.
      if (atBar && (state == kQueueSnackBarState || state == kStaySnackBarState)) {
        ASSERT_EQ(nearest(v->GetPosition()), target) << "a customer moved from one bar to the other";
      }
      if (atBar && state == kStaySnackBarState) {
        served[v] = target;
        continue;
      }
      const auto was = served.find(v);
      if (was == served.end()) continue;
      // Out of the bar that served it, by that bar's exit.
      EXPECT_EQ(v->GetPosition(), was->second->exitPosition);
      ++letOut[was->second];
      served.erase(was);
    }
  }
  EXPECT_EQ(park_.clock.day, 22) << "the park never emptied";
  for (const CAttraction* bar : bars) {
    SCOPED_TRACE(bar->objectNumber);
    EXPECT_GT(Uses(*bar), 0);
    EXPECT_GT(letOut[bar], 0);
    EXPECT_EQ(bar->queueLength, 0);
    EXPECT_EQ(bar->usedCount, 0);
  }
}

TEST_F(ScriptedDayTest, TheParkMoodTotalsEqualARecountAfterEveryFrame) {
  SmallPark park(world_, host_, park_);
  CPorvikAiClass& manager = Manager();
  OpenTradingPark(park, 14);

  // Showers now and then, so that moods also change on the walk.
  constexpr int kShowerEvery = 900;
  constexpr int kShowerFrames = 200;
  int checked = 0;
  for (int frame = 0; frame < kMaxFrames && park_.clock.day == 21; ++frame) {
    host_.raining = frame % kShowerEvery < kShowerFrames;
    park.RunFrame(manager, clock_);
    ParkMoodTotals recount;
    for (int32_t id : manager.GetLiveIds()) {
      const REraduzizVisitor* v = manager.FindCharacterById(id);
      if (!v || v->GetKind() < 0 || v->GetKind() > kLastVisitorKind) continue;
      const int32_t mood = v->GetAttributes().GetMood();
      recount.moodSum += mood;
      ++recount.bandCounts[std::size_t(v->GetAttributes().BandOf(mood))];
    }
    const ParkMoodTotals& totals = *world_.GetMoodTotals();
    ASSERT_EQ(totals.moodSum, recount.moodSum) << "frame " << frame;
    ASSERT_EQ(totals.bandCounts, recount.bandCounts) << "frame " << frame;
    checked += recount.moodSum != 0;
  }
  EXPECT_EQ(park_.clock.day, 22) << "the park never emptied";
  EXPECT_GT(checked, 0);
  // Every hour's band figures are counts of visitors: never below nothing.
  for (const LedgerRecord& r : park_.booked) {
    if (r.category == kFigureCategory && r.kind >= kFirstBandFigure) {
      EXPECT_GE(r.amount, 0);
    }
  }
}

TEST_F(ScriptedDayTest, VisitorsBuyAndLitterWhileTheStaffCleanPlantAndRepair) {
  SmallPark park(world_, host_, park_);
  CPorvikAiClass& manager = Manager();
  OpenTradingPark(park, 16);
  park.wheel.condition = kWornCondition;
  manager.GetRepairList().push_back(&park.wheel);

  // The staff start at the entrance; their work animations run with the frames.
  std::vector<REraduzizVisitor*> staff;
  int32_t id = REraduzizVisitor::kFirstStaffId;
  for (int32_t kind : {REraduzizVisitor::kCleaner, REraduzizVisitor::kGardener, REraduzizVisitor::kEngineer}) {
    REraduzizVisitor* member = manager.CreateVisitor(id, kind, SmallPark::Centre(SmallPark::kEntranceCell));
    ASSERT_NE(member, nullptr) << kind;
    manager.AddLiveId(id++);
    staff.push_back(member);
  }

  int frame = 0;
  for (; frame < kMaxFrames && park_.clock.day == 21; ++frame) {
    park.RunFrame(manager, clock_);
    for (REraduzizVisitor* member : staff) member->AdvanceTime(SmallPark::kFrame, nullptr);
  }
  ASSERT_LT(frame, kMaxFrames) << "the park never emptied";

  // Visitors bought snacks and sweets, and their litter went on the path
  // or into the bin.
  EXPECT_GT(park_.Total(kFoodCategory, kSnackKind), 0);
  EXPECT_GT(park_.Total(kSweetsCategory, kSweetsKind), 0);
  const std::size_t binned = std::size_t(std::count(world_.sounds.begin(), world_.sounds.end(), "beszelokuka_NOISE2"));
  EXPECT_GT(host_.litterDropped.size() + host_.litterInCells.size() + binned, 0u);
  // The cleaner swept, the gardener planted, the engineer repaired the ride.
  EXPECT_FALSE(world_.cleaned.empty());
  EXPECT_FALSE(world_.plantings.empty());
  // Every plant stands in the middle of a lawn cell, none on the footpath.
  for (const auto& planting : world_.plantings) {
    int32_t i = 0, j = 0;
    ASSERT_TRUE(world_.WorldToCell(planting.point, &i, &j));
    EXPECT_FALSE(world_.Cell(i, j).isPath) << i << "," << j;
    EXPECT_EQ(planting.point, chartest::FakeCharacterWorld::Centre(i, j)) << i << "," << j;
  }
  EXPECT_EQ(park.wheel.condition, 100);
  EXPECT_TRUE(manager.GetRepairList().empty());
  const int64_t repairs = park_.Total(kRepairCategory, kRepairKind);
  EXPECT_EQ(repairs, int64_t(0.6 * park.wheel.buildCost));

  // Every unit of cash that came and went is in the ledger.
  int64_t booked = -repairs;
  for (const auto& [category, kind] : {std::pair{kFeeCategory, kFeeKind}, std::pair{kSweetsCategory, kSweetsKind},
                                       std::pair{kFoodCategory, kSnackKind}}) {
    booked += park_.Total(category, kind);
  }
  EXPECT_EQ(park_.cash - kStartingCash, booked);
  EXPECT_EQ(world_.salesTotals[std::size_t(CCharacterWorld::SalesTotal::kSnacks)],
            park_.Total(kFoodCategory, kSnackKind));
  EXPECT_EQ(world_.salesTotals[std::size_t(CCharacterWorld::SalesTotal::kSweets)],
            park_.Total(kSweetsCategory, kSweetsKind));
}

}  // namespace
