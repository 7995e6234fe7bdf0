// Following a found path: lanes along the footpath cells, the destination
// near the end, and a new search (or a job given back) when the way runs off
// the footpaths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/REraduzizVisitor.h"
#include "platform/math/Math.h"
#include "platform/os/Random.h"
#include "tests/characters/FakeCharacterWorld.h"

namespace {

using chartest::FakeCharacterWorld;
using chartest::FakeEvent;
using chartest::FakeObject;
using chartest::Handle;

constexpr int32_t kStaffId = 1001;
constexpr int32_t kVisitorId = 5000;
constexpr double kFrame = 0.1;
constexpr int kMaxSteps = 64;
// The message that a character sent to an event finds no way there.
constexpr int32_t kNoWayToEventText = 300009;

class PathWalker : public REraduzizVisitor {
 public:
  using REraduzizVisitor::FollowPath;
  using REraduzizVisitor::WaitsForTrain;
};

// A footpath from cell (10, 10) east to (14, 10), then south to (14, 14),
// walked on the real path finder. The walker has no model, so it moves only
// where the test puts it: onto each base target in turn.
class PathFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SRand(3);
    world_.realPaths = true;
    world_.LayRow(10, 14, 10);
    world_.LayColumn(14, 10, 14);
  }
  void Place(PathWalker& walker, int32_t id, int32_t i, int32_t j) {
    walker.SetId(id);
    walker.SetRoaming(false);
    const plat::Vec3 at = FakeCharacterWorld::Centre(i, j);
    walker.SetPosition(at);
    walker.SetTargetPosition(at.x, 0, at.z);
  }
  void Aim(PathWalker& walker, int32_t i, int32_t j) {
    const plat::Vec3 to = FakeCharacterWorld::Centre(i, j);
    walker.SetTargetCell(to.x, 0, to.z);
    ASSERT_EQ(walker.FindPathToTarget(), REraduzizVisitor::kPathFound);
  }
  // Steps to each new base target until the walker stands on its
  // destination; the base targets in order.
  static std::vector<plat::Vec3> Walk(PathWalker& walker) {
    std::vector<plat::Vec3> targets;
    for (int n = 0; n < kMaxSteps; ++n) {
      walker.FollowPath(kFrame);
      const plat::Vec3 t = walker.GetTargetPosition();
      targets.push_back(t);
      walker.SetPosition(t);
      if (t.x == walker.GetDestination().x && t.z == walker.GetDestination().z) break;
    }
    return targets;
  }

  FakeCharacterWorld world_;
};

TEST_F(PathFollowTest, WalksItsOwnLaneCellByCellAndEndsOnTheDestination) {
  PathWalker first;
  PathWalker second;
  Place(first, kVisitorId, 10, 10);
  Place(second, kVisitorId + 1, 10, 10);
  Aim(first, 14, 14);
  Aim(second, 14, 14);
  const std::vector<plat::Vec3> route = Walk(first);
  ASSERT_GE(route.size(), 2u);
  EXPECT_FLOAT_EQ(route.back().x, first.GetDestination().x);
  EXPECT_FLOAT_EQ(route.back().z, first.GetDestination().z);
  // Every step before the end is the next cell of the path, shifted along
  // both axes by the walker's lane.
  const float lane = 1.0f - first.GetPathOffset();
  int32_t cells = 0;
  for (std::size_t n = 0; n + 1 < route.size(); ++n) {
    const float i = (route[n].x - lane + 256.0f) / 4.0f;
    const float j = (route[n].z - lane + 256.0f) / 4.0f;
    ASSERT_FLOAT_EQ(i, std::round(i)) << n;
    ASSERT_FLOAT_EQ(j, std::round(j)) << n;
    EXPECT_TRUE(world_.Cell(int32_t(i), int32_t(j)).isPath) << n;
    EXPECT_FLOAT_EQ(route[n].y, 0.0f);
    ++cells;
  }
  // (11, 10) .. (14, 10), then (14, 11) .. (14, 13): once the last cell is
  // the one ahead, the walker heads for the destination itself.
  EXPECT_EQ(cells, 7);
  EXPECT_EQ(first.GetActivityState(), 7);  // no state change on the way

  // The second walker takes the same cells in a lane of its own.
  second.FollowPath(kFrame);
  const float secondLane = 1.0f - second.GetPathOffset();
  EXPECT_NE(first.GetPathOffset(), second.GetPathOffset());
  EXPECT_FLOAT_EQ(second.GetTargetPosition().x - secondLane, route[0].x - lane);
}

TEST_F(PathFollowTest, AheadOfTheBaseTargetOnlyItsHeightChanges) {
  PathWalker walker;
  Place(walker, kVisitorId, 10, 10);
  Aim(walker, 14, 10);
  walker.SetTargetPosition(-200, 5, -216);
  walker.FollowPath(kFrame);
  EXPECT_FLOAT_EQ(walker.GetTargetPosition().x, -200);
  EXPECT_FLOAT_EQ(walker.GetTargetPosition().y, 0);
  EXPECT_FLOAT_EQ(walker.GetTargetPosition().z, -216);
  EXPECT_EQ(walker.GetOwnCellI(), 10);
}

TEST_F(PathFollowTest, WithinOneUnitTheDestinationIsTheTargetWithoutReadingThePath) {
  PathWalker walker;
  Place(walker, kVisitorId, 10, 10);
  Aim(walker, 14, 10);
  const plat::Vec3 near = walker.GetDestination() + plat::Vec3{0.5f, 0, 0.5f};
  walker.SetPosition(near);
  walker.SetTargetPosition(near.x, 0, near.z);
  walker.FollowPath(kFrame);
  EXPECT_FLOAT_EQ(walker.GetTargetPosition().x, walker.GetDestination().x);
  EXPECT_FLOAT_EQ(walker.GetSecondPoint().z, walker.GetDestination().z);
  EXPECT_EQ(walker.GetOwnCellI(), 10);  // the cursor stayed
}

TEST_F(PathFollowTest, ADiagonalPathPointIsOneStepChangingBothIndices) {
  // A square of footpath east of the corner: the way across it is diagonal.
  for (int32_t i = 14; i <= 16; ++i) world_.LayColumn(i, 10, 12);
  PathWalker walker;
  Place(walker, kVisitorId, 14, 10);
  Aim(walker, 16, 12);
  walker.FollowPath(kFrame);
  EXPECT_EQ(walker.GetOwnCellI(), 15);
  EXPECT_EQ(walker.GetOwnCellJ(), 11);
}

TEST_F(PathFollowTest, OffTheFootpathsItSearchesAgainAndWalksTheNewWay) {
  PathWalker walker;
  Place(walker, kVisitorId, 10, 10);
  Aim(walker, 14, 14);
  walker.SetPathFound(false);
  // The path's next cell stops being a footpath, but the search still finds
  // a way (the finder's map still has the cell).
  world_.Cell(11, 10).isPath = false;
  const std::size_t searches = world_.paths.size();
  walker.FollowPath(kFrame);
  EXPECT_EQ(world_.paths.size(), searches + 1);
  EXPECT_TRUE(walker.IsPathFound());
  EXPECT_FLOAT_EQ(walker.GetTargetPosition().x, walker.GetPosition().x);  // it stands
  EXPECT_EQ(walker.GetActivityState(), 7);
}

TEST_F(PathFollowTest, WithoutANewWayAVisitorDecidesAgainAndStaffGiveTheirJobBack) {
  struct Case {
    const char* what;
    int32_t id;
    bool givesBack;
  };
  const Case cases[] = {
      {"staff member", kStaffId, true},
      {"park character", 4, true},
      {"visitor", kVisitorId, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_.givenBack.clear();
    world_.messages.clear();
    world_.dialogCommands.clear();
    world_.dialogBytes[0] = world_.dialogBytes[1] = 9;
    world_.realPaths = true;
    FakeObject object;
    object.position = FakeCharacterWorld::Centre(14, 10);
    FakeEvent event{&object};
    PathWalker walker;
    Place(walker, c.id, 10, 10);
    walker.SendToObject(Handle(event));
    ASSERT_TRUE(event.taken);
    // The footpath is cut ahead of the walker and no way is left.
    world_.Cell(11, 10).isPath = false;
    world_.realPaths = false;
    world_.pathResult = 2;
    walker.FollowPath(kFrame);
    EXPECT_EQ(walker.GetActivityMode(), 0);
    EXPECT_EQ(walker.GetActivityState(), REraduzizVisitor::kStateDecideAgain);
    EXPECT_EQ(event.taken, !c.givesBack);
    EXPECT_EQ(world_.givenBack.size(), c.givesBack ? 1u : 0u);
    // The player is told why the one sent never comes.
    ASSERT_EQ(world_.messages.size(), c.givesBack ? 1u : 0u);
    if (c.givesBack) {
      EXPECT_EQ(world_.messages[0].textId, kNoWayToEventText);
    }
    EXPECT_EQ(walker.GetJobEvent() == nullptr, c.givesBack);
    EXPECT_EQ(walker.IsJobActive(), !c.givesBack);
    if (c.givesBack) {
      EXPECT_EQ(world_.dialogCommands, std::vector<bool>{false});
      EXPECT_EQ(world_.dialogBytes[0], 0);
      EXPECT_EQ(world_.dialogBytes[1], 0);
      EXPECT_EQ(event.resets, 0);  // given back, not reset
    }
    world_.Cell(11, 10).isPath = true;
  }
}

// Sent to a park event, a staff member walks the footpath the path finder
// lays straight to the event's attraction, as a park character walks to its
// stroll target: neither the cells its round walked toward the attraction
// nor a dead end that points at it turn it aside (the round's cell walk
// would take the unwalked cells first). A gate off the footpath is reached
// from the footpath nearest it, and one sent from a lawn walks to the
// footpath nearest it first. It works once within the job's reach of the
// gate.
TEST_F(PathFollowTest, StaffSentToAnEventWalkTheWayToItWhereverTheirRoundWent) {
  constexpr int32_t kRowEnd = 24;
  constexpr int kStepsToSpare = 2;
  constexpr float kJobReach = 4.0f;
  struct Case {
    const char* what;
    int32_t gateI, gateJ, fromI, fromJ;
    // Cells of the way there (the walk may take one fewer: the gate's
    // own cell is within reach).
    int cells;
  };
  // The row (10..24, 10) with the corner's column (14, 10..14) as a dead end
  // north; the second case goes on round the corner (10, 10..20) to a gate
  // east of it, which the dead end points at.
  const Case cases[] = {
      {"back along the footpath its round came by", 12, 10, 20, 10, 8},
      {"past a dead end that points at the gate", 12, 20, 24, 10, 26},
      {"to a gate on the lawn beside the footpath", 16, 8, 24, 10, 10},
      {"from three cells into the lawn beside the footpath", 12, 10, 20, 13, 11},
  };
  world_.LayRow(14, kRowEnd, 10);
  world_.LayColumn(10, 10, 20);
  world_.LayRow(10, 12, 20);
  for (const Case& c : cases) {
    FakeObject object;
    object.position = FakeCharacterWorld::Centre(c.gateI, c.gateJ);
    FakeEvent event{&object};
    for (int32_t kind : {REraduzizVisitor::kCleaner, REraduzizVisitor::kGardener, REraduzizVisitor::kEngineer}) {
      SCOPED_TRACE(testing::Message() << c.what << ", kind " << kind);
      PathWalker member;
      member.SetKind(kind);
      Place(member, kStaffId, c.fromI, c.fromJ);
      // Its round came east along the row to where it is sent from.
      for (int32_t i = 10; i <= c.fromI; ++i) member.SetCellStamp(i, 10, uint16_t(i - 9));
      member.SetStepCounter(uint16_t(c.fromI - 8));
      member.SendToObject(Handle(event));
      ASSERT_EQ(member.GetActivityState(), REraduzizVisitor::kStateToJob);
      const auto away = [&] { return plat::Vec3LengthOf(member.GetPosition() - object.position); };
      int steps = 0;
      for (; away() >= kJobReach && steps < c.cells + kStepsToSpare; ++steps) {
        member.UpdateByKind(kFrame);
        member.SetPosition(member.GetTargetPosition());
      }
      EXPECT_LT(away(), kJobReach) << "after " << steps << " steps";
      member.ClearJob();
    }
  }
}

// Sent from a lawn, a member of staff walks straight back to the footpath
// nearest it and takes the way to the event from there: no step of its
// walk cuts across the lawn toward the event's gate.
TEST_F(PathFollowTest, StaffSentFromALawnWalkBackToTheFootpathBeforeTheirWay) {
  constexpr int32_t kFromI = 20, kFromJ = 13, kRowJ = 10, kGateI = 12;
  constexpr int kMostSteps = 16;
  constexpr float kJobReach = 4.0f;
  constexpr float kSampleSpacing = 0.25f;
  world_.LayRow(14, 24, kRowJ);
  FakeObject object;
  object.position = FakeCharacterWorld::Centre(kGateI, kRowJ);
  FakeEvent event{&object};
  for (int32_t kind : {REraduzizVisitor::kCleaner, REraduzizVisitor::kGardener, REraduzizVisitor::kEngineer}) {
    SCOPED_TRACE(kind);
    PathWalker member;
    member.SetKind(kind);
    Place(member, kStaffId, kFromI, kFromJ);
    world_.paths.clear();
    member.SendToObject(Handle(event));
    ASSERT_FALSE(world_.paths.empty());
    EXPECT_EQ(world_.paths[0].fromI, kFromI);
    EXPECT_EQ(world_.paths[0].fromJ, kRowJ) << "the way starts on the footpath nearest it";
    // Each step is walked in a straight line to its base target: every
    // cell along it is a footpath's, or on the line back to the footpath.
    const auto expectOnTheWay = [&](const plat::Vec3& from, const plat::Vec3& to) {
      const int points = int(std::ceil(plat::Vec3LengthOf(to - from) / kSampleSpacing));
      for (int n = 0; n <= points; ++n) {
        const plat::Vec3 at = from + (to - from) * (float(n) / float(std::max(points, 1)));
        int32_t i = 0, j = 0;
        ASSERT_TRUE(world_.WorldToCell(at, &i, &j));
        const bool backToTheFootpath = i == kFromI && j > kRowJ && j <= kFromJ;
        EXPECT_TRUE(world_.Cell(i, j).isPath || backToTheFootpath) << "across the lawn at (" << i << ", " << j << ")";
      }
    };
    int steps = 0;
    for (; plat::Vec3LengthOf(member.GetPosition() - object.position) >= kJobReach && steps < kMostSteps; ++steps) {
      member.UpdateByKind(kFrame);
      const plat::Vec3 from = member.GetPosition();
      member.SetPosition(member.GetTargetPosition());
      expectOnTheWay(from, member.GetPosition());
    }
    EXPECT_LT(steps, kMostSteps) << "it never came to the gate";
    EXPECT_TRUE(world_.givenBack.empty());
    member.ClearJob();
  }
}

// A gate off the footpaths is reached from the footpath nearest it as far
// as eight cells off, straight or diagonally; a gate farther off cannot be
// reached, and the job goes back with a word to the player.
TEST_F(PathFollowTest, AGateUpToEightCellsOffTheFootpathsIsReachedFromTheNearestOne) {
  constexpr int32_t kCorner = 10;
  struct Case {
    const char* what;
    int32_t gateI, gateJ;
    bool reached;
  };
  const Case cases[] = {
      {"eight cells south of the row", kCorner, kCorner - 8, true},
      {"eight cells off diagonally", kCorner - 8, kCorner - 8, true},
      {"nine cells south of the row", kCorner, kCorner - 9, false},
      {"nine cells off diagonally", kCorner - 9, kCorner - 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_.givenBack.clear();
    world_.messages.clear();
    FakeObject object;
    object.position = FakeCharacterWorld::Centre(c.gateI, c.gateJ);
    FakeEvent event{&object};
    PathWalker member;
    member.SetKind(REraduzizVisitor::kCleaner);
    Place(member, kStaffId, 14, 12);
    member.SendToObject(Handle(event));
    member.UpdateByKind(kFrame);
    EXPECT_EQ(member.IsPathFound(), c.reached);
    EXPECT_EQ(world_.givenBack.size(), c.reached ? 0u : 1u);
    EXPECT_EQ(world_.messages.size(), c.reached ? 0u : 1u);
    if (c.reached) {
      EXPECT_EQ(member.GetDestination(), FakeCharacterWorld::Centre(kCorner, kCorner)) << "the footpath nearest it";
      member.ClearJob();
    }
  }
}

// A walker at (0, 0) heading east for (4, 0) and the steam train's ends
// somewhere about it: it stands only while heading toward an end within
// about three cells (a squared distance below 160).
TEST_F(PathFollowTest, AWalkerStandsForTheSteamTrainOnlyWhenHeadingForItNearby) {
  struct Case {
    const char* what;
    bool running;
    plat::Vec3 front, rear;
    bool waits;
  };
  const Case cases[] = {
      {"no train on its lap", false, {6, 0, 0}, {8, 0, 0}, false},
      {"the engine ahead", true, {6, 0, 0}, {30, 0, 0}, true},
      {"the last car ahead", true, {-30, 0, 0}, {7, 0, 2}, true},
      {"both ends behind", true, {-6, 0, 0}, {-9, 0, 0}, false},
      {"ahead but far", true, {13, 0, 0}, {20, 0, 0}, false},
      {"beside, not ahead", true, {0, 0, 9}, {0, 0, 11}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_.trainRunning = c.running;
    world_.trainFront = c.front;
    world_.trainRear = c.rear;
    PathWalker walker;
    walker.SetId(kVisitorId);
    walker.SetPosition({0, 0, 0});
    walker.SetTargetPosition(4, 0, 0);
    EXPECT_EQ(walker.WaitsForTrain(), c.waits);
  }
}

}  // namespace
