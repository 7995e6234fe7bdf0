// The park characters' stroll from one park object to another.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/characters/manager/ManagerTestSupport.h"
#include "tests/characters/manager/SmallPark.h"

namespace {

// SetUp lays cells 56 to 72 on this row, and every placement and character in these tests stands
// on it.
constexpr int32_t kRow = 64;
constexpr int32_t kMascot = 15;
constexpr int32_t kMascotId = 1;
constexpr int32_t kWalkingMode = 1;
// The state a character takes once a stroll to a target has begun.
constexpr int32_t kStrolling = 23;
// A state that the arrival at a stroll's end leaves for the start of the next.
constexpr int32_t kArrivedState = 19;

class ParkCharacterTest : public managertest::ManagerTestWith<managertest::ParkWorld, managertest::ParkHost> {
 protected:
  void SetUp() override {
    ManagerTestWith::SetUp();
    world_.LayRow(56, 72, kRow);
  }
  static plat::Vec3 Centre(int32_t i) { return chartest::FakeCharacterWorld::Centre(i, kRow); }
  void AddRecord(const char* name, int32_t cell, int32_t type) {
    // Each placement takes the next id, one past the current count, so ids run 1, 2, 3 in the
    // order records are added.
    Manager().AddPlacement(Centre(cell), Manager().GetPlacementCount() + 1, name, type, false);
  }
};

// Of the five records, only the entrance, the wheel and cashFotel (type 1) are ever picked; the
// dust bin and bufe_zarp (type 6) never are. Each pick differs from the one before, which becomes
// the previous target name.
TEST_F(ParkCharacterTest, StrollTargetsAreAttractionsAndTheEntranceNeverTheLastOne) {
  AddRecord("Attr_MainEntrance", 56, CPorvikAiClass::kEntranceType);
  AddRecord("trash_01", 60, REraduzizVisitor::kDustBinType);
  AddRecord("Attr_wheel", 66, 0);
  AddRecord("bufe_zarp", 68, 6);
  AddRecord("cashFotel", 72, 1);
  REraduzizVisitor mascot;
  mascot.SetKind(kMascot);
  mascot.SetId(kMascotId);
  mascot.SetPosition(Centre(64));
  std::set<std::string> chosen;
  // Forty draws give all three candidates a chance to appear.
  for (int n = 0; n < 40; ++n) {
    const std::string last = mascot.GetLastTargetName().Std();
    ASSERT_TRUE(mascot.FindRandomWalkTarget());
    const std::string name = mascot.GetLastTargetName().Std();
    EXPECT_NE(name, last);
    EXPECT_EQ(mascot.GetPreviousTargetName().Std(), last);
    chosen.insert(name);
    EXPECT_TRUE(mascot.IsPathFound());
  }
  EXPECT_EQ(chosen, (std::set<std::string>{"Attr_MainEntrance", "Attr_wheel", "cashFotel"}));
}

// A walker in the arrived state, already on its target cell, picks a new target within one
// WalkStep: mode 0, start state, still walking, and headed for the only attraction.
TEST_F(ParkCharacterTest, ARoamingCharacterAtItsDestinationStrollsOnToAnAttraction) {
  AddRecord("Attr_wheel", 70, 0);
  REraduzizVisitor roamer;
  roamer.SetKind(kMascot);
  roamer.SetId(kMascotId);
  const plat::Vec3 here = Centre(60);
  roamer.SetPosition(here);
  roamer.SetTargetPosition(here.x, 0, here.z);
  roamer.SetTargetCell(here.x, 0, here.z);
  roamer.SetActivityState(kWalkingMode, kArrivedState);
  roamer.WalkStep(0.05);
  EXPECT_EQ(roamer.GetActivityMode(), 0);
  EXPECT_EQ(roamer.GetActivityState(), REraduzizVisitor::kStateStart);
  EXPECT_TRUE(roamer.IsWalking());
  EXPECT_FALSE(roamer.IsFinished());
  EXPECT_EQ(roamer.GetLastTargetName().Std(), "Attr_wheel");
}

TEST_F(ParkCharacterTest, AParkCharacterWalksToItsTargetAndStandsThere) {
  AddRecord("Attr_wheel", 70, 0);
  REraduzizVisitor mascot;
  mascot.SetKind(kMascot);
  mascot.SetId(kMascotId);
  mascot.SetPosition(Centre(60));
  // The first update picks the only attraction and sets off toward its centre in walking mode and
  // the strolling state.
  mascot.UpdateByKind(0.05);
  EXPECT_EQ(mascot.GetActivityMode(), kWalkingMode);
  EXPECT_EQ(mascot.GetActivityState(), kStrolling);
  EXPECT_TRUE(mascot.IsWalking());
  EXPECT_EQ(mascot.GetDestination(), Centre(70));

  // Standing half a unit from the target counts as arrival: the next update returns to the start
  // state and drops the path.
  mascot.SetPosition(Centre(70) + plat::Vec3{0.5f, 0, 0});
  mascot.UpdateByKind(0.05);
  EXPECT_EQ(mascot.GetActivityMode(), 0);
  EXPECT_EQ(mascot.GetActivityState(), REraduzizVisitor::kStateStart);
  EXPECT_FALSE(mascot.IsPathFound());
}

TEST_F(ParkCharacterTest, ACharacterOnItsOnlyTargetOrInAnAnimationStaysInPlace) {
  AddRecord("Attr_wheel", 70, 0);
  REraduzizVisitor mascot;
  mascot.SetKind(kMascot);
  mascot.SetId(kMascotId);
  mascot.SetPosition(Centre(70));
  // Already on the only target, there is nowhere else to go, so the character stands still and no
  // path is asked of the world.
  mascot.UpdateByKind(0.05);
  EXPECT_EQ(mascot.GetActivityState(), REraduzizVisitor::kStateStart);
  EXPECT_TRUE(mascot.IsStanding());
  EXPECT_TRUE(world_.paths.empty());

  mascot.SetPosition(Centre(60));
  // With the one-shot flag set, no path is asked for even away from the target.
  mascot.SetOneShotFlag(true);
  mascot.UpdateByKind(0.05);
  EXPECT_EQ(mascot.GetActivityState(), REraduzizVisitor::kStateStart);
  EXPECT_TRUE(world_.paths.empty());
}

TEST_F(ParkCharacterTest, AnUnexpectedStateBecomesTheStartState) {
  REraduzizVisitor performer;
  performer.SetKind(REraduzizVisitor::kPerformer);
  // Mode 2, state 38 is no state the performer expects; one update resets it to mode 0 and the
  // start state, standing.
  performer.SetActivityState(2, 38);
  performer.UpdateByKind(0.05);
  EXPECT_EQ(performer.GetActivityMode(), 0);
  EXPECT_EQ(performer.GetActivityState(), REraduzizVisitor::kStateStart);
  EXPECT_FALSE(performer.IsWalking());
}

}  // namespace
