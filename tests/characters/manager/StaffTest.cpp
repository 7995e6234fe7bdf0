// The staff at work: the cleaner's patrol and sweep, the gardener's
// planting and watering, the engineer's paid repairs. The figures have no
// model here: a test moves them to where their walk heads and ends their
// work animation when it wants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "park/objects/CAttraction.h"
#include "tests/characters/manager/ManagerTestSupport.h"
#include "tests/characters/manager/SmallPark.h"
#include "tests/characters/manager/VisitorParkFake.h"

namespace {

using Staff = REraduzizVisitor;

constexpr int32_t kRow = 64;
constexpr uint16_t kLittered = 2;

class StaffMember : public REraduzizVisitor {
 public:
  StaffMember(int32_t kind, const plat::Vec3& at) {
    SetKind(kind);
    SetId(kFirstStaffId);
    SetPosition(at);
  }
  // One frame of work; then, while it walks, the figure is where it headed.
  int32_t Work() {
    UpdateByKind(0.05);
    if (GetActivityMode() == kWalkingMode) SetPosition(GetTargetPosition());
    return GetActivityState();
  }
  static constexpr int32_t kWalkingMode = 1;
  bool HasActionAnimationEnded(int32_t) const override { return animationEnded; }
  bool animationEnded = false;
};

class StaffTest : public managertest::ManagerTestWith<managertest::ParkWorld, managertest::ParkHost> {
 protected:
  void SetUp() override {
    ManagerTestWith::SetUp();
    world_.LayRow(56, 72, kRow);
    ride_.id = "Attr_wheel";
    ride_.objectNumber = 7;
    ride_.gatePosition = Centre(72);
    ride_.SetPosition(ride_.gatePosition.x, 0, ride_.gatePosition.z);
    host_.objects = {&ride_};
    park_.clock = {2026, 5, 3, 14, 0};
  }
  static plat::Vec3 Centre(int32_t i, int32_t j = kRow) { return chartest::FakeCharacterWorld::Centre(i, j); }
  void AddRideRecord() { Manager().AddPlacement(ride_.gatePosition, ride_.objectNumber, ride_.id, 0, false); }
  std::vector<CAttraction*>& Repairs() { return Manager().GetRepairList(); }

  managertest::FakeVisitorPark park_;
  CAttraction ride_;
};

// The cleaner sweeps the littered cell it was sent to, also where its walk
// there ends within reach of the cell's middle but still in the cell before
// it (a cell is 4 wide, the reach 2.5).
TEST_F(StaffTest, TheCleanerSweepsALitteredCellOnItsPatrolThenGoesOn) {
  constexpr float kShortOfTheMiddle = 2.4f;
  const struct {
    const char* what;
    plat::Vec3 stop;
  } stops[] = {{"on the cell's middle", Centre(62)},
               {"in the cell before it", Centre(62) - plat::Vec3{kShortOfTheMiddle, 0, 0}}};
  AddRideRecord();
  for (const auto& c : stops) {
    SCOPED_TRACE(c.what);
    world_.Cell(62, kRow).layer1 = kLittered;
    world_.cleaned.clear();
    StaffMember cleaner(REraduzizVisitor::kCleaner, Centre(60));
    EXPECT_EQ(cleaner.Work(), Staff::kStateToJob);
    EXPECT_EQ(cleaner.GetDestination(), ride_.gatePosition);
    EXPECT_TRUE(cleaner.IsWalking());
    EXPECT_EQ(cleaner.Work(), Staff::kStateToJob);     // the first cell walked
    EXPECT_EQ(cleaner.Work(), Staff::kStateToLitter);  // the littered cell beside it is taken at once
    EXPECT_EQ(cleaner.GetDestination(), Centre(62));
    cleaner.SetPosition(c.stop);
    EXPECT_EQ(cleaner.Work(), Staff::kStateSweeping);
    // The work animation plays once; the sweep waits for its end.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(cleaner.Work(), Staff::kStateSweeping);
    EXPECT_TRUE(cleaner.GetOneShotFlag());
    EXPECT_FALSE(cleaner.IsWalking());
    EXPECT_EQ(world_.Cell(62, kRow).layer1, kLittered);
    cleaner.animationEnded = true;
    EXPECT_EQ(cleaner.Work(), Staff::kStateToJob);
    EXPECT_EQ(world_.Cell(62, kRow).layer1, 0);
    ASSERT_EQ(world_.cleaned.size(), 1u);
    EXPECT_EQ(world_.cleaned[0], Centre(62));
    EXPECT_FALSE(cleaner.GetOneShotFlag());
    EXPECT_EQ(cleaner.GetDestination(), ride_.gatePosition);

    // A patrol that passes no litter ends at its target.
    cleaner.SetPosition(ride_.gatePosition);
    EXPECT_EQ(cleaner.Work(), Staff::kStateStart);
    EXPECT_EQ(world_.cleaned.size(), 1u);
  }
}

TEST_F(StaffTest, StaffInAStateOfNoRoundGoBackToLookingForWork) {
  for (int32_t kind : {REraduzizVisitor::kCleaner, REraduzizVisitor::kGardener, REraduzizVisitor::kEngineer}) {
    SCOPED_TRACE(kind);
    StaffMember member(kind, Centre(60));
    for (int32_t state : {3, 30, 99}) {
      member.SetActivityState(2, state);
      member.UpdateByKind(0.05);
      EXPECT_EQ(member.GetActivityMode(), 0);
      EXPECT_EQ(member.GetActivityState(), Staff::kStateStart);
      EXPECT_FALSE(member.IsWalking());
    }
  }
}

TEST_F(StaffTest, WithoutAWorldStaffAndParkCharactersStandStill) {
  CCharacterWorld::Install(nullptr);
  for (int32_t kind : {REraduzizVisitor::kCleaner, REraduzizVisitor::kGardener, REraduzizVisitor::kEngineer, 15}) {
    SCOPED_TRACE(kind);
    StaffMember member(kind, Centre(60));
    member.SetActivityState(2, Staff::kStateSweeping);
    member.UpdateByKind(0.05);
    EXPECT_EQ(member.GetActivityState(), Staff::kStateSweeping);
    EXPECT_TRUE(member.IsStanding());
  }
  CCharacterWorld::Install(&world_);
}

TEST_F(StaffTest, TheGardenerPlantsBesideItsRoundThenWatersPlantsUntilThePauseIsOver) {
  AddRideRecord();
  StaffMember gardener(REraduzizVisitor::kGardener, Centre(60));
  EXPECT_EQ(gardener.Work(), Staff::kStateToJob);
  EXPECT_EQ(gardener.Work(), Staff::kStateToJob);
  const plat::Vec3 leftRound = gardener.GetPosition();
  EXPECT_EQ(gardener.Work(), Staff::kStateToPlantCell);
  const plat::Vec3 plot = gardener.GetDestination();
  int32_t i = 0, j = 0;
  ASSERT_TRUE(world_.WorldToCell(plot, &i, &j));
  EXPECT_FALSE(world_.Cell(i, j).isPath);
  gardener.SetPosition(plot);
  EXPECT_EQ(gardener.Work(), Staff::kStatePlanting);
  EXPECT_EQ(gardener.Work(), Staff::kStatePlanting);
  EXPECT_TRUE(world_.plantings.empty());
  gardener.animationEnded = true;
  EXPECT_EQ(gardener.Work(), Staff::kStateBackToPatrol);
  gardener.animationEnded = false;
  ASSERT_EQ(world_.plantings.size(), 1u);
  EXPECT_EQ(world_.plantings[0].point, plot);
  const int32_t pause = gardener.GetTimer(REraduzizVisitor::kGardenerPauseTimer).counter;
  EXPECT_GE(pause, 120);
  EXPECT_LE(pause, 419);
  // Back where it left its round, and on to the round's target.
  EXPECT_EQ(gardener.GetDestination(), leftRound);
  gardener.SetPosition(leftRound);
  EXPECT_EQ(gardener.Work(), Staff::kStateToJob);
  EXPECT_EQ(gardener.GetDestination(), ride_.gatePosition);

  // During the pause it waters the plant it passes, and plants nothing.
  CAttraction plant;
  plant.condition = 40;
  plant.SetPosition(Centre(61, kRow + 1).x, 0, Centre(61, kRow + 1).z);
  world_.Cell(61, kRow + 1).objectId = 1;
  world_.Cell(61, kRow + 1).lowestObject = &plant;
  int32_t state = 23;
  for (int frame = 0; frame < 4 && state == 23; ++frame) state = gardener.Work();
  ASSERT_EQ(state, 28);
  EXPECT_EQ(gardener.GetDestination(), plant.GetPositionStruct());
  gardener.SetPosition(plant.GetPositionStruct());
  EXPECT_EQ(gardener.Work(), Staff::kStateWatering);
  EXPECT_EQ(gardener.Work(), Staff::kStateWatering);
  gardener.animationEnded = true;
  EXPECT_EQ(gardener.Work(), Staff::kStateBackToPatrol);
  EXPECT_EQ(plant.condition, 100);
  EXPECT_EQ(world_.plantings.size(), 1u);
}

TEST_F(StaffTest, EveryPlantKindCanBePlanted) {
  // The gardener draws kinds 0 to 27; the world's last kind is not among them.
  constexpr int32_t kKinds = 28;
  const plat::Vec3 lawn = Centre(60, kRow + 3);
  StaffMember gardener(REraduzizVisitor::kGardener, lawn);
  gardener.animationEnded = true;
  constexpr int kPlantings = 3000;
  for (int n = 0; n < kPlantings; ++n) {
    gardener.SetTargetCell(lawn.x, lawn.y, lawn.z);
    gardener.SetActivityState(2, Staff::kStatePlanting);
    gardener.SetOneShotFlag(true);
    gardener.UpdateByKind(0.05);
  }
  ASSERT_EQ(world_.plantings.size(), std::size_t(kPlantings));
  std::vector<bool> seen(kKinds, false);
  for (const auto& planting : world_.plantings) {
    ASSERT_GE(planting.kind, 0);
    ASSERT_LT(planting.kind, kKinds);
    seen[std::size_t(planting.kind)] = true;
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kKinds);
}

TEST_F(StaffTest, TheGardenerPlantsInTheMiddleOfFreeLandAndNeverOnAFootpath) {
  AddRideRecord();
  // Beside the footpath it walks, where it leaves its round for a cell.
  const auto toPlot = [&](StaffMember& gardener) {
    int32_t state = 23;
    for (int frame = 0; frame < 4 && state != 27; ++frame) state = gardener.Work();
    EXPECT_EQ(state, 27);
    return gardener.GetDestination();
  };
  {
    SCOPED_TRACE("stopped within reach on the footpath's side");
    StaffMember gardener(REraduzizVisitor::kGardener, Centre(60));
    const plat::Vec3 plot = toPlot(gardener);
    const float towardPath = plot.z > Centre(60).z ? -1.9f : 1.9f;
    gardener.SetPosition(plot + plat::Vec3{0, 0, towardPath});
    EXPECT_EQ(gardener.Work(), Staff::kStatePlanting);
    EXPECT_EQ(gardener.Work(), Staff::kStatePlanting);  // the work animation starts
    gardener.animationEnded = true;
    EXPECT_EQ(gardener.Work(), Staff::kStateBackToPatrol);
    ASSERT_EQ(world_.plantings.size(), 1u);
    EXPECT_EQ(world_.plantings[0].point, plot);
  }
  world_.plantings.clear();
  {
    SCOPED_TRACE("a footpath laid on the cell while the gardener works");
    StaffMember gardener(REraduzizVisitor::kGardener, Centre(60));
    const plat::Vec3 plot = toPlot(gardener);
    gardener.SetPosition(plot);
    EXPECT_EQ(gardener.Work(), Staff::kStatePlanting);
    EXPECT_EQ(gardener.Work(), Staff::kStatePlanting);  // the work animation starts
    int32_t i = 0, j = 0;
    ASSERT_TRUE(world_.WorldToCell(plot, &i, &j));
    world_.LayPath(i, j);
    gardener.animationEnded = true;
    EXPECT_EQ(gardener.Work(), Staff::kStateBackToPatrol);
    EXPECT_TRUE(world_.plantings.empty());
  }
  {
    SCOPED_TRACE("a planting begun at an event's gate on the footpath");
    StaffMember gardener(REraduzizVisitor::kGardener, Centre(64));
    gardener.SetOneShotFlag(true);
    gardener.animationEnded = true;
    gardener.UpdateByKind(0.05);
    EXPECT_TRUE(world_.plantings.empty());
    EXPECT_FALSE(gardener.GetOneShotFlag());
  }
}

TEST_F(StaffTest, TheEngineerRepairsAWornAttractionWhenTheCashCoversIt) {
  struct Case {
    int32_t condition, price, cash;
    bool repaired;
    int32_t cost;
  };
  const Case cases[] = {
      {40, 500, 1000, true, 300},
      {40, 500, 300, true, 300},
      {40, 500, 299, false, 300},
      {70, 1000, 5000, true, 300},
      {0, 333, 5000, true, 333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "condition " << c.condition << ", cash " << c.cash);
    park_.booked.clear();
    world_.upgradeRefreshes = 0;
    ride_.condition = c.condition;
    ride_.buildCost = c.price;
    world_.cash = c.cash;
    Repairs() = {&ride_};
    StaffMember engineer(REraduzizVisitor::kEngineer, Centre(68));
    ASSERT_EQ(engineer.Work(), Staff::kStateToJob);
    // The repair is taken off the list by the engineer that takes it.
    EXPECT_TRUE(Repairs().empty());
    EXPECT_EQ(engineer.GetDestination(), ride_.gatePosition);
    engineer.SetPosition(ride_.gatePosition);
    engineer.UpdateByKind(0.05);
    if (!c.repaired) {
      EXPECT_EQ(engineer.GetActivityState(), Staff::kStateStart);
      EXPECT_TRUE(park_.booked.empty());
      EXPECT_EQ(world_.cash, c.cash);
      EXPECT_EQ(ride_.condition, c.condition);
      // Left for later: the repair waits on the list again.
      EXPECT_EQ(Repairs(), std::vector<CAttraction*>{&ride_});
      continue;
    }
    ASSERT_EQ(engineer.GetActivityState(), Staff::kStateRepairing);
    ASSERT_EQ(park_.booked.size(), 1u);
    const LedgerRecord& r = park_.booked[0];
    EXPECT_EQ((std::array<int32_t, 10>{r.flag, r.category, r.kind, r.subject, r.year, r.month, r.day, r.hour,
                                       r.amount, r.flag2}),
              (std::array<int32_t, 10>{0, 2, 7, 7, 2026, 5, 3, 14, c.cost, 1}));
    EXPECT_EQ(world_.cash, c.cash - c.cost);
    EXPECT_EQ(engineer.Work(), Staff::kStateRepairing);
    EXPECT_EQ(ride_.condition, c.condition);
    engineer.animationEnded = true;
    EXPECT_EQ(engineer.Work(), Staff::kStateStart);
    EXPECT_EQ(ride_.condition, 100);
    EXPECT_EQ(world_.upgradeRefreshes, 1);
    EXPECT_EQ(engineer.GetTargetAttraction(), nullptr);
    EXPECT_TRUE(Repairs().empty());
    EXPECT_EQ(park_.booked.size(), 1u);
  }
}

TEST_F(StaffTest, TheEngineerLeavesWhatItCannotRepairOnTheList) {
  StaffMember engineer(REraduzizVisitor::kEngineer, Centre(68));
  ride_.buildCost = 500;
  world_.cash = 10000;

  // Not worn enough: nothing taken, and with nowhere to stroll it stands.
  ride_.condition = 71;
  Repairs() = {&ride_};
  EXPECT_EQ(engineer.Work(), Staff::kStateStart);
  EXPECT_TRUE(engineer.IsStanding());
  EXPECT_EQ(Repairs().size(), 1u);

  // Shut for the night when the engineer comes: the repair goes back on the
  // list, and stays there, with no path sought for it, until the ride
  // serves again.
  ride_.condition = 50;
  const struct {
    const char* what;
    int32_t hour, minute;
  } shut[] = {{"the night", 17, 31}, {"before the opening", 9, 59}};
  for (const auto& c : shut) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(engineer.Work(), Staff::kStateToJob);
    engineer.SetPosition(ride_.gatePosition);
    ride_.isClosed = 1;
    park_.clock.hour = c.hour;
    park_.clock.minute = c.minute;
    EXPECT_EQ(engineer.Work(), Staff::kStateStart);
    EXPECT_EQ(Repairs().size(), 1u);
    const size_t searched = world_.paths.size();
    for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(engineer.Work(), Staff::kStateStart);
    EXPECT_EQ(world_.paths.size(), searched) << "taken and given back again and again";
    EXPECT_EQ(Repairs().size(), 1u);
    EXPECT_TRUE(park_.booked.empty());
    ride_.isClosed = 0;
    park_.clock.hour = 14;
    park_.clock.minute = 0;
  }

  // Sent home on the way: another engineer can take the repair.
  ASSERT_EQ(engineer.Work(), Staff::kStateToJob);
  EXPECT_TRUE(Repairs().empty());
  engineer.ReleaseRepair();
  EXPECT_EQ(Repairs(), std::vector<CAttraction*>{&ride_});
  EXPECT_EQ(engineer.GetTargetAttraction(), nullptr);

  // A ride that waits closed in its station for its riders is in service:
  // it is repaired.
  ride_.isClosed = 1;
  engineer.SetActivityState(0, Staff::kStateStart);
  ASSERT_EQ(engineer.Work(), Staff::kStateToJob);
  engineer.SetPosition(ride_.gatePosition);
  ASSERT_EQ(engineer.Work(), Staff::kStateRepairing);
  EXPECT_EQ(engineer.Work(), Staff::kStateRepairing);
  engineer.animationEnded = true;
  EXPECT_EQ(engineer.Work(), Staff::kStateStart);
  EXPECT_EQ(ride_.condition, 100);
  engineer.animationEnded = false;
  ride_.isClosed = 0;
  ride_.condition = 50;
  Repairs() = {&ride_};
  park_.booked.clear();

  // Sent home while repairing: the paid repair is finished.
  engineer.SetActivityState(0, Staff::kStateStart);
  ASSERT_EQ(engineer.Work(), Staff::kStateToJob);
  engineer.SetPosition(ride_.gatePosition);
  ASSERT_EQ(engineer.Work(), Staff::kStateRepairing);
  engineer.ReleaseRepair();
  EXPECT_EQ(ride_.condition, 100);
  EXPECT_TRUE(Repairs().empty());
  EXPECT_EQ(park_.booked.size(), 1u);
}

// A round to a ride whose gate lies on its platform, at the end of the
// footpath into it, ends where that footpath leaves the park's footpath:
// the staff member strolls past the ride and never walks among its seats.
TEST_F(StaffTest, ARoundToARidesGateOnItsPlatformEndsOnTheFootpathOutside) {
  constexpr int32_t kRideId = 9;
  constexpr int32_t kGateCell = 64;
  constexpr int kMostFrames = 40;
  for (int32_t j : {kRow - 1, kRow - 2}) {
    world_.LayPath(kGateCell, j);
    world_.Cover(kGateCell, j, kRideId, true);
  }
  Manager().AddPlacement(Centre(kGateCell, kRow - 2), kRideId, "Attr_carousel", 0, false);
  for (int32_t kind : {REraduzizVisitor::kEngineer, REraduzizVisitor::kCleaner}) {
    SCOPED_TRACE(kind);
    StaffMember member(kind, Centre(70));
    member.SetTargetPosition(Centre(70).x, 0, Centre(70).z);
    member.Work();
    ASSERT_EQ(member.GetActivityMode(), StaffMember::kWalkingMode);
    EXPECT_EQ(member.GetDestination(), Centre(kGateCell));
    int frame = 0;
    for (; frame < kMostFrames && member.GetActivityMode() == StaffMember::kWalkingMode; ++frame) {
      member.Work();
      int32_t i = 0, j = 0;
      ASSERT_TRUE(world_.WorldToCell(member.GetPosition(), &i, &j));
      ASSERT_FALSE(world_.Cell(i, j).HasObject()) << "on the ride's platform after " << frame << " frames";
    }
    EXPECT_LT(frame, kMostFrames) << "the round never ended";
  }
}

// A dead-end spur leaves the footpath north through a one-cell neck. What
// stands on the neck for the visitors, a dust bin, a bench or a plant,
// shuts no staff member in: each walks out of the spur on its round.
TEST_F(StaffTest, StaffInASpurWalkOutPastWhatStandsOnItsNeck) {
  constexpr int32_t kSpur = 60;
  constexpr int32_t kNeck = kRow + 1;
  constexpr int32_t kSpurEnd = kRow + 8;
  constexpr int kMostFrames = 40;
  const struct {
    const char* what;
    int32_t objectId;
  } onTheNeck[] = {{"a dust bin", 3}, {"a bench", 4}, {"a plant as new", 5}};
  world_.LayColumn(kSpur, kNeck, kSpurEnd);
  AddRideRecord();
  for (const auto& object : onTheNeck) {
    world_.Cover(kSpur, kNeck, object.objectId, false);
    for (int32_t kind : {REraduzizVisitor::kCleaner, REraduzizVisitor::kEngineer}) {
      SCOPED_TRACE(testing::Message() << object.what << ", kind " << kind);
      StaffMember member(kind, Centre(kSpur, kSpurEnd - 2));
      int frame = 0;
      int32_t i = 0, j = kSpurEnd;
      for (; frame < kMostFrames && j != kRow; ++frame) {
        member.Work();
        ASSERT_TRUE(world_.WorldToCell(member.GetPosition(), &i, &j));
      }
      EXPECT_EQ(j, kRow) << "still in the spur after " << frame << " frames";
    }
  }
}

// A gardener that its work left three cells into a lawn, where no round's
// way begins, walks back to the footpath and on along its round.
TEST_F(StaffTest, AGardenerInALawnWalksItsRound) {
  constexpr int32_t kIntoTheLawn = 3;
  constexpr int kFrames = 60;
  constexpr std::size_t kFewestCells = 8;
  AddRideRecord();
  StaffMember gardener(REraduzizVisitor::kGardener, Centre(64, kRow + kIntoTheLawn));
  gardener.animationEnded = true;
  std::set<int32_t> footpathCells;
  for (int frame = 0; frame < kFrames; ++frame) {
    gardener.Work();
    int32_t i = 0, j = 0;
    ASSERT_TRUE(world_.WorldToCell(gardener.GetPosition(), &i, &j));
    if (world_.Cell(i, j).isPath) footpathCells.insert(i);
  }
  EXPECT_GE(footpathCells.size(), kFewestCells);
}

// A ride stopped for its breakdown waits closed in the opening hours: the
// engineer that takes it from the repair list repairs it, the player
// watches the repair in the event view as a solver's work, and the repair
// ends the breakdown's event. A park without a clock has no night: a
// closed ride there is in service too, as it is for its riders.
TEST_F(StaffTest, TheEngineerRepairsARideStoppedForItsBreakdownAndEndsTheEvent) {
  constexpr int32_t kStaffId = REraduzizVisitor::kFirstStaffId;
  const struct {
    const char* what;
    bool breakdown, clock;
  } cases[] = {{"a breakdown's event on it", true, true}, {"no clock in the park", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.clock) CVisitorPark::Install(nullptr);
    world_.dialogCommands.clear();
    world_.solvedOn.clear();
    world_.repairEventsOn.clear();
    if (c.breakdown) world_.repairEventsOn = {&ride_};
    ride_.condition = 40;
    ride_.buildCost = 500;
    ride_.isClosed = 1;
    ride_.eventRunning = c.breakdown ? 1 : 0;
    world_.cash = 10000;
    Repairs() = {&ride_};
    StaffMember engineer(REraduzizVisitor::kEngineer, Centre(68));
    ASSERT_EQ(engineer.Work(), Staff::kStateToJob) << "the repair was not taken";
    engineer.SetPosition(ride_.gatePosition);
    ASSERT_EQ(engineer.Work(), Staff::kStateRepairing);
    EXPECT_EQ(engineer.Work(), Staff::kStateRepairing);  // at work
    EXPECT_EQ(world_.dialogCommands, c.breakdown ? std::vector<bool>{true} : std::vector<bool>{});
    if (c.breakdown) {
      EXPECT_EQ(world_.focused, kStaffId);
    }
    engineer.animationEnded = true;
    EXPECT_EQ(engineer.Work(), Staff::kStateStart);
    EXPECT_EQ(ride_.condition, 100);
    EXPECT_TRUE(Repairs().empty());
    EXPECT_EQ(world_.solvedOn,
              c.breakdown ? std::vector<const CAttraction*>{&ride_} : std::vector<const CAttraction*>{});
    EXPECT_EQ(world_.dialogCommands, c.breakdown ? (std::vector<bool>{true, false}) : std::vector<bool>{});
    CVisitorPark::Install(&park_);
  }
}

// An engineer sent to a ride's breakdown through the event window repairs
// the ride with its job: the ride is as new and leaves the repair list, so
// that no engineer comes to repair it again, and the job's event ends.
TEST_F(StaffTest, AnEngineersBreakdownJobRepairsTheRideAndTakesItOffTheRepairList) {
  constexpr int kMostFrames = 40;
  ride_.condition = 40;
  Repairs() = {&ride_};
  chartest::FakeEvent breakdown;
  breakdown.attraction = &ride_;
  StaffMember engineer(REraduzizVisitor::kEngineer, Centre(60));
  engineer.animationEnded = true;
  engineer.SendToObject(chartest::Handle(breakdown));
  ASSERT_EQ(engineer.GetActivityState(), REraduzizVisitor::kStateToJob);
  int frame = 0;
  for (; frame < kMostFrames && breakdown.resets == 0; ++frame) {
    engineer.Work();
    engineer.CarryOutJob();
  }
  ASSERT_EQ(breakdown.resets, 1) << "the job never ended";
  EXPECT_EQ(ride_.condition, 100);
  EXPECT_TRUE(Repairs().empty());
  EXPECT_EQ(world_.upgradeRefreshes, 1);
  EXPECT_FALSE(engineer.IsJobActive());
}

// A cleaner sent to a park event halfway through a sweep breaks the sweep
// off and walks to the job: a sweep left waiting for its animation would
// hold it where it stands, with its event never solved.
TEST_F(StaffTest, ACleanerSentWhileSweepingLeavesTheSweepAndDoesTheJob) {
  constexpr int kMostFrames = 40;
  AddRideRecord();
  world_.Cell(62, kRow).layer1 = kLittered;
  StaffMember cleaner(REraduzizVisitor::kCleaner, Centre(62));
  cleaner.SetActivityState(2, Staff::kStateSweeping);
  cleaner.SetOneShotFlag(true);
  ASSERT_EQ(cleaner.Work(), Staff::kStateSweeping) << "the sweep waits for its animation";
  chartest::FakeEvent bins;
  bins.attraction = &ride_;
  cleaner.SendToObject(chartest::Handle(bins));
  for (int frame = 0; frame < kMostFrames && world_.dialogCommands.empty(); ++frame) {
    cleaner.Work();
    cleaner.CarryOutJob();
  }
  ASSERT_EQ(world_.dialogCommands, std::vector<bool>{true}) << "the cleaner never began the job";
  const auto toGate = [&](const plat::Vec3& from) {
    return std::hypot(from.x - ride_.gatePosition.x, from.z - ride_.gatePosition.z);
  };
  EXPECT_LT(toGate(cleaner.GetPosition()), toGate(Centre(62))) << "the job began where the sweep was";
  cleaner.animationEnded = true;
  for (int frame = 0; frame < kMostFrames && bins.resets == 0; ++frame) {
    cleaner.Work();
    cleaner.CarryOutJob();
  }
  EXPECT_EQ(bins.resets, 1) << "the job never ended";
  EXPECT_FALSE(cleaner.IsJobActive());
  EXPECT_EQ(world_.Cell(62, kRow).layer1, kLittered) << "the broken-off sweep cleaned the cell";
}

// The cell walk starts afresh with each leg: an engineer whose stroll has
// just ended takes a repair that lies behind it and goes straight back
// along the footpath it came by, instead of first walking the footpath
// beyond, which it has not walked yet.
TEST_F(StaffTest, TheEngineerHeadsStraightForARepairBehindTheStrollItEnded) {
  constexpr int32_t kStrollEnd = 60;
  constexpr int32_t kMostFrames = 40;
  Manager().AddPlacement(Centre(kStrollEnd), 8, "Attr_kiosk", 0, false);
  StaffMember engineer(REraduzizVisitor::kEngineer, Centre(70));
  ASSERT_EQ(engineer.Work(), Staff::kStateToStrollTarget);
  for (int frame = 0; frame < kMostFrames && engineer.GetActivityState() == 19; ++frame) engineer.Work();
  ASSERT_EQ(engineer.GetActivityState(), Staff::kStateStart) << "the stroll never ended";
  ride_.condition = 40;
  ride_.buildCost = 500;
  world_.cash = 10000;
  Repairs() = {&ride_};
  ASSERT_EQ(engineer.Work(), Staff::kStateToJob);
  const auto toGate = [&] {
    return std::hypot(ride_.gatePosition.x - engineer.GetPosition().x, ride_.gatePosition.z - engineer.GetPosition().z);
  };
  float left = toGate();
  for (int frame = 0; frame < kMostFrames && engineer.Work() == 23; ++frame) {
    EXPECT_LT(toGate(), left) << "a step away from the repair";
    left = toGate();
  }
  EXPECT_EQ(engineer.GetActivityState(), Staff::kStateRepairing);
}

// An engineer on a stroll looks at the repair list in each cell it enters:
// a ride listed behind it is taken at once, and the engineer turns back for
// it instead of walking its stroll to the end first.
TEST_F(StaffTest, TheEngineerTakesARideListedWhileItStrollsAtTheNextCell) {
  constexpr int32_t kStrollEnd = 56;
  constexpr int32_t kStart = 66;
  constexpr int32_t kGateCell = 72;
  Manager().AddPlacement(Centre(kStrollEnd), 8, "Attr_kiosk", 0, false);
  StaffMember engineer(REraduzizVisitor::kEngineer, Centre(kStart));
  ASSERT_EQ(engineer.Work(), 19);
  engineer.Work();
  ride_.condition = 40;
  ride_.buildCost = 500;
  world_.cash = 10000;
  Repairs() = {&ride_};
  // The stroll's step under way ends in the next cell, where the repair is
  // taken.
  engineer.Work();
  ASSERT_EQ(engineer.Work(), 23) << "the repair was not taken on the way";
  EXPECT_TRUE(Repairs().empty());
  EXPECT_EQ(engineer.GetTargetAttraction(), &ride_);
  EXPECT_EQ(engineer.GetDestination(), ride_.gatePosition);
  // Straight back east, a cell a frame, past where the stroll began.
  int32_t i = 0, j = 0;
  ASSERT_TRUE(world_.WorldToCell(engineer.GetPosition(), &i, &j));
  const int cellsToGate = kGateCell - i;
  int frame = 0;
  for (; frame <= cellsToGate && engineer.Work() == 23; ++frame) {
  }
  ASSERT_EQ(engineer.GetActivityState(), REraduzizVisitor::kStateRepairing) << "not at the ride after " << frame << " frames";
  EXPECT_EQ(engineer.Work(), REraduzizVisitor::kStateRepairing);  // at work
  engineer.animationEnded = true;
  EXPECT_EQ(engineer.Work(), 7);
  EXPECT_EQ(ride_.condition, 100);
}

// A listed ride with no way to it stays on the list for another engineer,
// and the stroll goes on to its own target as it was.
TEST_F(StaffTest, AStrollingEngineerLeavesARideWithNoWayToItOnTheListAndStrollsOn) {
  constexpr int32_t kStrollEnd = 56;
  constexpr int kMostFrames = 40;
  Manager().AddPlacement(Centre(kStrollEnd), 8, "Attr_kiosk", 0, false);
  // The ride's gate lies on a footpath of its own, joined to no other.
  const plat::Vec3 cutOff = Centre(64, kRow + 6);
  world_.LayPath(64, kRow + 6);
  ride_.gatePosition = cutOff;
  ride_.SetPosition(cutOff.x, 0, cutOff.z);
  StaffMember engineer(REraduzizVisitor::kEngineer, Centre(66));
  ASSERT_EQ(engineer.Work(), 19);
  ride_.condition = 40;
  Repairs() = {&ride_};
  int frame = 0;
  for (; frame < kMostFrames && engineer.Work() == 19; ++frame) {
    ASSERT_EQ(engineer.GetDestination(), Centre(kStrollEnd));
    ASSERT_EQ(Repairs(), std::vector<CAttraction*>{&ride_});
    EXPECT_EQ(engineer.GetLastTargetName(), "Attr_kiosk");
  }
  EXPECT_LT(frame, kMostFrames) << "the stroll never ended";
  EXPECT_EQ(engineer.GetActivityState(), 7);
  EXPECT_EQ(ride_.condition, 40);
}

// The footpaths run round a loop, and the ride's gate lies on its far side
// a little east of the engineer: the way along the loop's west side is the
// short one. The engineer walks it, where a walk that heads for the nearer
// of the cells beside it and then only for cells it has not walked set out
// east and walked the loop's whole east side.
TEST_F(StaffTest, TheEngineerWalksToARepairTheShortWayRoundALoop) {
  constexpr int32_t kWest = 56, kEast = 72, kNorth = kRow + 10;
  constexpr int32_t kStart = kWest + 2, kGate = kWest + 4;
  // Two cells west, up the west side, four cells east.
  constexpr int kShortWay = 2 + (kNorth - kRow) + (kGate - kWest);
  world_.LayColumn(kWest, kRow, kNorth);
  world_.LayColumn(kEast, kRow, kNorth);
  world_.LayRow(kWest, kEast, kNorth);
  ride_.gatePosition = Centre(kGate, kNorth);
  ride_.SetPosition(ride_.gatePosition.x, 0, ride_.gatePosition.z);
  ride_.condition = 40;
  ride_.buildCost = 500;
  world_.cash = 10000;
  Repairs() = {&ride_};
  StaffMember engineer(REraduzizVisitor::kEngineer, Centre(kStart));
  ASSERT_EQ(engineer.Work(), 23);
  int frame = 0;
  for (; frame <= kShortWay && engineer.Work() == 23; ++frame) {
    int32_t i = 0, j = 0;
    ASSERT_TRUE(world_.WorldToCell(engineer.GetPosition(), &i, &j));
    ASSERT_LT(i, kEast - 1) << "on the loop's long way round after " << frame << " frames";
  }
  EXPECT_EQ(engineer.GetActivityState(), REraduzizVisitor::kStateRepairing) << "not at the ride after " << frame << " frames";
}

// A footpath of the way taken away while the engineer walks it: with no
// other way to the ride the repair goes back on the list for later.
TEST_F(StaffTest, AnEngineerWhoseWayToARepairIsCutGivesTheRepairBack) {
  constexpr int32_t kCut = 68;
  constexpr int kMostFrames = 40;
  ride_.condition = 40;
  ride_.buildCost = 500;
  world_.cash = 10000;
  Repairs() = {&ride_};
  StaffMember engineer(REraduzizVisitor::kEngineer, Centre(60));
  ASSERT_EQ(engineer.Work(), 23);
  engineer.Work();
  world_.Cell(kCut, kRow).isPath = false;
  world_.Finder().SetWalkable(kCut, kRow, 0);
  int frame = 0;
  for (; frame < kMostFrames && engineer.Work() == 23; ++frame) {
  }
  EXPECT_EQ(engineer.GetActivityState(), 7) << "still on its way after " << frame << " frames";
  EXPECT_EQ(engineer.GetTargetAttraction(), nullptr);
  EXPECT_EQ(Repairs(), std::vector<CAttraction*>{&ride_});
  EXPECT_EQ(ride_.condition, 40);
  EXPECT_EQ(world_.cash, 10000);
}

}  // namespace
