// The per-kind dispatch and the visitor state machine's own rules: rain,
// litter, patience and a ride that disappears.
#include <gtest/gtest.h>

#include "tests/characters/manager/ManagerTestSupport.h"

namespace {

// The row of the footpath the walks take, and the cell of the park's gate
// on it.
constexpr int32_t kRowJ = 20;
constexpr int32_t kGateI = 10;

plat::Vec3 Centre(int32_t i, int32_t j) { return chartest::FakeCharacterWorld::Centre(i, j); }

class VisitorUpdateTest : public ::testing::Test {
 protected:
  // A visitor walking along a found path toward a far destination, with
  // its patience and detours far off.
  void Walk(REraduzizVisitor& v) {
    v.SetKind(0);
    v.SetActivityState(1, 12);
    v.SetPathFound(true);
    v.SetTargetCell(50, 0, 0);
    v.SetCounterWithTime(REraduzizVisitor::kPatienceTimer, 5000);
    v.SetCounterWithTime(REraduzizVisitor::kDetourTimer, 5000);
  }
  // One frame in the next game second.
  void Frame(REraduzizVisitor& v) {
    ++world_.second;
    v.UpdateByKind(0.05);
  }

  chartest::FakeCharacterWorld world_;
  managertest::FakeHost host_;
};

TEST_F(VisitorUpdateTest, OrdinaryAndUnknownKindsRunTheVisitorUpdate) {
  const struct {
    int32_t kind;
    bool visitor;
  } cases[] = {{-1, true},  {0, true},   {13, true},  {14, true},  {24, true},
               {15, false}, {19, false}, {20, false}, {22, false}, {23, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    REraduzizVisitor v;
    v.SetKind(c.kind);
    // No such state: a visitor chooses again, the others look for their
    // next walk.
    v.SetActivityState(5, 0);
    v.UpdateByKind(0.1);
    EXPECT_EQ(v.GetActivityMode(), 0);
    EXPECT_EQ(v.GetActivityState(), c.visitor ? REraduzizVisitor::kStateDecideAgain : REraduzizVisitor::kStateStart);
  }
}

TEST_F(VisitorUpdateTest, RainCostsAWalkingVisitorAtMostOnePenaltyPerShower) {
  int hit = 0, spared = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    plat::SRand(seed);
    REraduzizVisitor v;
    Walk(v);
    v.GetAttributes().SetAll(50, 50, 80, 50);
    host_.raining = true;
    for (int f = 0; f < 30; ++f) Frame(v);
    const int lost = 80 - v.GetAttributes().GetValue3();
    ASSERT_TRUE(lost == 0 || lost == 20) << lost;
    (lost ? hit : spared)++;
    // A new shower can cost again.
    host_.raining = false;
    Frame(v);
    host_.raining = true;
    for (int f = 0; f < 30; ++f) Frame(v);
    EXPECT_LE(80 - v.GetAttributes().GetValue3(), 40);
  }
  EXPECT_GT(hit, 5);
  EXPECT_GT(spared, 5);
}

TEST_F(VisitorUpdateTest, AWalkerWhosePatienceRunsOutChoosesAgain) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    plat::SRand(seed);
    REraduzizVisitor v;
    Walk(v);
    v.GetAttributes().SetAll(50, 50, 80, 50);
    v.SetCounterWithTime(REraduzizVisitor::kPatienceTimer, 0);
    Frame(v);
    EXPECT_EQ(v.GetActivityMode(), 0);
    EXPECT_EQ(v.GetActivityState(), REraduzizVisitor::kStateDecideAgain);
    EXPECT_EQ(v.GetAttributes().GetValue3(), 73);
    const int32_t patience = v.GetTimer(REraduzizVisitor::kPatienceTimer).counter;
    EXPECT_GE(patience, 1200);
    EXPECT_LE(patience, 3599);
  }
}

TEST_F(VisitorUpdateTest, LitterGoesOnTheTerrainWhileWalkingAndIntoTheCellWhileStanding) {
  REraduzizVisitor walker;
  Walk(walker);
  walker.SetPosition({4, 0, 2});
  walker.SetLitter(true);
  Frame(walker);
  EXPECT_FALSE(walker.HasLitter());
  ASSERT_EQ(host_.litterDropped.size(), 1u);
  EXPECT_EQ(host_.litterDropped[0], (plat::Vec3{4, 0, 2}));

  // Let out of an object's exit, far from the cell it came into the park by.
  REraduzizVisitor stander;
  stander.SetKind(3);
  stander.SetCurrentCell(kGateI, kRowJ);
  stander.SetPosition(Centre(30, 40));
  stander.SetActivityState(0, REraduzizVisitor::kStateDecideAgain);
  stander.SetLitter(true);
  Frame(stander);
  EXPECT_FALSE(stander.HasLitter());
  ASSERT_EQ(host_.litterInCells.size(), 1u);
  EXPECT_EQ(host_.litterInCells[0], (plat::Vec3{30, 0, 40})) << "the cell it stands in";
  EXPECT_EQ(host_.litterDropped.size(), 1u);
}

// A visitor's current cell follows it along the way the path finder laid,
// whatever cell it came into the park by: the litter on its way costs it a
// point a frame only while it stands in the littered cell, and the litter
// it drops where it stops falls in the cell it stands in.
TEST_F(VisitorUpdateTest, AVisitorsCellFollowsItAlongItsWayForTheLitterItMeetsAndDrops) {
  constexpr int32_t kShopI = kGateI + 8, kLitteredI = kGateI + 4;
  constexpr int kMostFrames = 40;
  world_.realPaths = true;
  world_.LayRow(kGateI, kShopI, kRowJ);
  host_.litteredCells = {{kLitteredI, kRowJ}};
  REraduzizVisitor v;
  Walk(v);
  v.SetId(REraduzizVisitor::kFirstVisitorId);
  v.GetAttributes().SetAll(50, 50, 80, 50);
  v.SetPosition(Centre(kGateI, kRowJ));
  v.SetCurrentCell(kGateI, kRowJ);
  const plat::Vec3 shop = Centre(kShopI, kRowJ);
  v.SetTargetCell(shop.x, 0, shop.z);
  ASSERT_EQ(v.FindPathToTarget(), REraduzizVisitor::kPathFound);
  std::pair<int32_t, int32_t> before{kGateI, kRowJ};
  int framesOnTheLitter = 0;
  for (int frame = 0; frame < kMostFrames && v.GetActivityMode() == 1; ++frame) {
    Frame(v);
    int32_t i = 0, j = 0;
    ASSERT_TRUE(world_.WorldToCell(v.GetPosition(), &i, &j));
    ASSERT_EQ(std::make_pair(v.GetCurrentCellI(), v.GetCurrentCellJ()), std::make_pair(i, j)) << "frame " << frame;
    if (std::make_pair(i, j) != before) {
      const REraduzizVisitor::TimerPair& previous = v.GetTimer(0);
      EXPECT_EQ(std::make_pair(previous.counter, previous.stamp), before) << "the previous cell";
      before = {i, j};
    }
    if (i == kLitteredI && v.GetActivityMode() == 1) ++framesOnTheLitter;
    v.SetPosition(v.GetTargetPosition());
  }
  ASSERT_EQ(v.GetActivityMode(), 0) << "it never arrived";
  EXPECT_GT(framesOnTheLitter, 0);
  EXPECT_EQ(v.GetAttributes().GetValue3(), 80 - framesOnTheLitter);
  v.SetLitter(true);
  Frame(v);
  ASSERT_EQ(host_.litterInCells.size(), 1u);
  EXPECT_EQ(host_.litterInCells[0], (plat::Vec3{float(kShopI), 0, float(kRowJ)})) << "where it stopped";
}

TEST_F(VisitorUpdateTest, LitterUnderfootCostsAPointEveryFrame) {
  REraduzizVisitor v;
  Walk(v);
  v.GetAttributes().SetAll(50, 50, 80, 50);
  host_.littered = true;
  for (int f = 0; f < 3; ++f) Frame(v);
  EXPECT_EQ(v.GetAttributes().GetValue3(), 77);
}

TEST_F(VisitorUpdateTest, ARiderWhoseAttractionGoesReappearsAtTheExit) {
  chartest::FakeObject ride;
  ride.placed = false;
  REraduzizVisitor v;
  Walk(v);
  v.GetAttributes().SetAll(50, 50, 80, 50);
  v.SetInRide(true);
  v.SetTargetAttraction(chartest::Handle(ride));
  v.SetExitPosition({7, 0, 9});
  Frame(v);
  EXPECT_EQ(v.GetPosition(), (plat::Vec3{7, 0, 9}));
  EXPECT_EQ(v.GetDestination(), (plat::Vec3{7, 0, 9}));
  EXPECT_TRUE(v.IsVisible());
  EXPECT_EQ(v.GetAttributes().GetValue3(), 60);
  EXPECT_EQ(v.GetActivityState(), REraduzizVisitor::kStateDecideAgain);
  EXPECT_EQ(v.GetTargetAttraction(), nullptr);
  EXPECT_FALSE(v.IsInRide());
}

TEST_F(VisitorUpdateTest, ARideByteLeftOverOnAnOrdinaryWalkDoesNotHoldTheVisitor) {
  chartest::FakeObject ride;
  REraduzizVisitor v;
  Walk(v);
  v.SetActivityState(1, 14);
  v.SetInRide(true);
  v.SetTargetAttraction(chartest::Handle(ride));
  v.GetAttributes().SetAll(50, 50, 80, 50);
  // The ordinary walk is the one that minds the litter underfoot.
  host_.littered = true;
  Frame(v);
  EXPECT_FALSE(v.IsInRide());
  EXPECT_EQ(v.GetActivityState(), 14);
  EXPECT_EQ(v.GetAttributes().GetValue3(), 79);
}

TEST_F(VisitorUpdateTest, TheEndOfAnObjectsOwnPathEndsThePathFound) {
  chartest::FakeObject ride;
  for (int32_t state : {REraduzizVisitor::kStateRideListA, REraduzizVisitor::kStateRideListBVisible}) {
    SCOPED_TRACE(state);
    REraduzizVisitor v;
    Walk(v);
    v.SetActivityState(1, state);
    v.SetInRide(true);
    v.SetTargetAttraction(chartest::Handle(ride));
    v.SetRideExitPending(true);
    Frame(v);
    EXPECT_EQ(v.GetActivityState(), REraduzizVisitor::kStateDecideAgain);
    EXPECT_FALSE(v.IsInRide());
    EXPECT_FALSE(v.IsPathFound());
  }
}

TEST_F(VisitorUpdateTest, AWalkerWithoutAPathChoosesAgain) {
  REraduzizVisitor v;
  Walk(v);
  v.SetPathFound(false);
  Frame(v);
  EXPECT_EQ(v.GetActivityMode(), 0);
  EXPECT_EQ(v.GetActivityState(), REraduzizVisitor::kStateDecideAgain);
}

}  // namespace
