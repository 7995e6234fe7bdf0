/*
 * Unit tests for REraduzizVisitor. Each test runs against a fresh FakeCharacterWorld, with the
 * platform generator seeded to 1 and the world clock at second 42. The tests cover a new
 * character's defaults, the seeded random range, and the per-second timers with their night
 * restamp. They also cover path requests from cell to cell, sending a character to a job and
 * clearing it, the job dialog's reach, and tutorial answers. A character with no world and one in
 * a BareWorld, whose queries all answer empty, must stand still or end its job at once. Finally, a
 * saved record reads back bound to a placed object by the point it heads for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "characters/REraduzizVisitor.h"
#include "engine/core/SceneStream.h"
#include "park/GameCalendar.h"
#include "park/objects/CAttraction.h"
#include "platform/math/Math.h"
#include "platform/os/Random.h"
#include "tests/characters/FakeCharacterWorld.h"

namespace {

// Spacing between the seeds of the path offset test: with k up to 1999 the largest seed is 1999 ×
// 7919 = 15,830,081, well inside unsigned.
constexpr unsigned kSeedSpacing = 7919;
// A park character of the mascots' kind, which strolls and can be sent.
constexpr int32_t kParkCharacterKind = 16;
// The message that a character sent to an event finds no way there.
constexpr int32_t kNoWayToEventText = 300009;

using chartest::FakeCharacterWorld;
using chartest::FakeEvent;
using chartest::FakeObject;
using chartest::Handle;

// Fixture giving each test its own fake world and a known starting seed and clock.
class VisitorTest : public ::testing::Test {
 protected:
  // Seed 1 makes every test's draws repeat from run to run, and second 42 is the stamp a new
  // character's timers 1 on take, as the first test checks.
  void SetUp() override {
    plat::SRand(1);
    world_.second = 42;
  }
  // The world the visitor talks to: tests set its clock, path result and laid paths, then read
  // back the path requests, messages, dialog commands and focus it recorded.
  FakeCharacterWorld world_;
};

TEST_F(VisitorTest, NewCharacterStartsUnassignedAndUncounted) {
  REraduzizVisitor v;
  EXPECT_EQ(v.GetKind(), REraduzizVisitor::kNoKind);
  EXPECT_FALSE(v.IsVisible());
  EXPECT_EQ(v.GetActivityMode(), 0);
  EXPECT_EQ(v.GetActivityState(), REraduzizVisitor::kStateStart);
  EXPECT_EQ(v.GetAttributes().GetBand(), CVisitorAttributes::kNoBand);
  EXPECT_EQ(v.GetAttributes().GetMood(), 0);
  EXPECT_EQ(v.GetId(), -1);
  EXPECT_TRUE(v.IsRoaming());
  EXPECT_FALSE(v.IsJobActive());
  EXPECT_EQ(v.GetCellStamp(64, 64), 0);
  EXPECT_EQ(v.GetTimer(0).stamp, 0);
  // Timer 0 holds the cell walk's previous cell rather than a time, so only timers 1 on carry the
  // clock's 42 as their stamp.
  for (int32_t t = 1; t < REraduzizVisitor::kTimerCount; ++t) EXPECT_EQ(v.GetTimer(t).stamp, 42);
  // Timers 10 and 11 start with a counter drawn at random; the test pins only the bounds, [120,
  // 420) and [300, 600).
  EXPECT_GE(v.GetTimer(10).counter, 120);
  EXPECT_LT(v.GetTimer(10).counter, 420);
  EXPECT_GE(v.GetTimer(11).counter, 300);
  EXPECT_LT(v.GetTimer(11).counter, 600);
  // A new character with mood 0 is counted into band 0 of the world's totals.
  v.GetAttributes().AddToParkTotals();
  EXPECT_EQ(world_.totals.bandCounts[0], 1);  // counted into the world's totals
}

TEST(VisitorRandom, RandomRangeStaysBelowItsTopAndRepeatsForASeed) {
  plat::SRand(3);
  const int next = plat::Rand();
  plat::SRand(3);
  // Equal bounds return the bound without drawing: after reseeding with 3, the next Rand is still
  // the first one of that seed.
  EXPECT_EQ(REraduzizVisitor::RandomRange(5, 5), 5.0);  // draws nothing
  EXPECT_EQ(plat::Rand(), next);

  std::vector<double> first;
  plat::SRand(99);
  // A hundred thousand draws check that the top of [0, 1) is never reached, while the first 50 are
  // kept for the replay below.
  for (int i = 0; i < 100000; ++i) {
    const double r = REraduzizVisitor::RandomRange(0, 1);
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    if (i < 50) first.push_back(r);
  }
  // Reseeding with 99 must replay the same 50 values exactly.
  plat::SRand(99);
  for (double r : first) EXPECT_EQ(REraduzizVisitor::RandomRange(0, 1), r);
  EXPECT_NEAR(REraduzizVisitor::RandomRange(-3, 3), 0.0, 3.0);
}

// The game clock runs 60 game seconds a real second times the game speed:
// a timer loses the game seconds that passed, whether a frame spans a part
// of a game second or a whole game minute.
TEST_F(VisitorTest, TimersLoseTheGameSecondsPassedAtEverySpeedAndFrameLength) {
  constexpr int kRealSeconds = 10;
  constexpr double kGameSecondsPerRealSecond = 60;
  const struct {
    int speed;
    double frameSeconds;
  } cases[] = {{0, 1 / 60.0}, {1, 1 / 60.0}, {4, 1 / 60.0}, {1, 0.02}, {4, 0.02}, {1, 0.25}, {4, 0.25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", frames of " << c.frameSeconds << " s");
    world_.second = 0;
    REraduzizVisitor v;
    constexpr int32_t kStart = 100000;
    v.SetCounterWithTime(1, kStart);
    // Frames in ten real seconds: 600 at 1/60 s, 500 at 0.02 s and 40 at 0.25 s; lround absorbs
    // the rounding of the division.
    const int frames = int(std::lround(kRealSeconds / c.frameSeconds));
    double clock = 0;
    for (int frame = 0; frame < frames; ++frame) {
      // The clock grows in fractional game seconds, for example 1.2 a frame at speed 1 and 0.02 s,
      // or 60 at speed 4 and 0.25 s; the 1e-9 keeps a sum like 0.9999999 from losing a whole
      // second to floor.
      clock += c.speed * kGameSecondsPerRealSecond * c.frameSeconds;
      world_.second = int32_t(std::floor(clock + 1e-9));
      v.TickVisitorTimers();
    }
    // The loss is speed × 600 game seconds: speed 4 leaves 100000 − 2400 = 97600, and speed 0
    // leaves the counter untouched.
    EXPECT_EQ(v.GetTimer(1).counter, kStart - c.speed * kGameSecondsPerRealSecond * kRealSeconds);
  }
}

TEST_F(VisitorTest, TimersCountOnAcrossTheTurnOfTheGameYear) {
  // Stamped 10 seconds before the year's end and ticked at second 5 of the next, the timer loses
  // 10 + 5 = 15 seconds, from 100 to 85, and takes 5 as its new stamp.
  world_.second = kSecondsPerGameYear - 10;
  REraduzizVisitor v;
  v.SetCounterWithTime(1, 100);
  world_.second = 5;
  v.TickVisitorTimers();
  EXPECT_EQ(v.GetTimer(1).counter, 85);
  EXPECT_EQ(v.GetTimer(1).stamp, 5);
}

TEST_F(VisitorTest, VisitorTimersSkipTheCellPairThePlantingPauseAndTheDetour) {
  REraduzizVisitor v;
  // Every counter is set to 5 with the clock still at 42, so each stamp is 42.
  for (int32_t t = 0; t < REraduzizVisitor::kTimerCount; ++t) v.SetCounterWithTime(t, 5);
  world_.second = 43;
  v.TickVisitorTimers();
  v.TickVisitorTimers();  // same second: no further loss
  for (int32_t t = 0; t < REraduzizVisitor::kTimerCount; ++t) {
    // Timers 0, 7 and 11 keep their 5; every other one loses the single second from 42 to 43.
    const bool ticked = t != 0 && t != 7 && t != 11;
    EXPECT_EQ(v.GetTimer(t).counter, ticked ? 4 : 5) << "timer " << t + 1;
  }
  // Index 12 and index −1 are refused with false.
  EXPECT_FALSE(v.TickTimer(12));
  EXPECT_FALSE(v.TickTimer(-1));
  // A counter of 1 stamped at 43 and ticked at 44 reaches its end.
  v.SetCounterWithTime(3, 1);
  world_.second = 44;
  v.TickTimer(3);
  EXPECT_TRUE(v.IsTimerDone(3));
}

// The night is not played: the morning's clock restamps every timer, which
// keeps its count, while the first pair, the cell walk's previous cell
// (i, j), stays as the walk left it.
TEST_F(VisitorTest, TheNightsRestampKeepsEveryCountAndThePreviousCell) {
  constexpr int32_t kPreviousI = 12, kPreviousJ = 34;
  constexpr int32_t kMorning = 36000;
  REraduzizVisitor v;
  // SetCounterWithTime stores the current second as the stamp, so the clock carries the previous
  // cell's j and timer 0 ends as the pair (12, 34).
  world_.second = kPreviousJ;
  v.SetCounterWithTime(0, kPreviousI);
  for (int32_t t = 1; t < REraduzizVisitor::kTimerCount; ++t) v.SetCounterWithTime(t, 100 + t);
  world_.second = kMorning;
  v.RestampTimers();
  EXPECT_EQ(v.GetTimer(0).counter, kPreviousI);
  EXPECT_EQ(v.GetTimer(0).stamp, kPreviousJ) << "the previous cell was taken for a timer";
  // Ticked at the same second as the restamp, no timer loses the 36000 − 34 seconds that passed
  // overnight.
  v.TickVisitorTimers();
  for (int32_t t = 1; t < REraduzizVisitor::kTimerCount; ++t) {
    EXPECT_EQ(v.GetTimer(t).counter, 100 + t) << "timer " << t + 1 << " lost the night";
    EXPECT_EQ(v.GetTimer(t).stamp, kMorning) << "timer " << t + 1;
  }
}

TEST_F(VisitorTest, PathRequestGoesFromTheOwnCellToTheDestinationCell) {
  REraduzizVisitor v;
  v.SetId(5003);
  v.SetPosition(FakeCharacterWorld::Centre(10, 20));
  // These world coordinates fall in cell (30, 40), as the request's toI and toJ check.
  v.SetTargetCell(4 * 30 - 256, 0, 4 * 40 - 256);
  // FindPathToTarget returns the world's path result as it is, here 2.
  world_.pathResult = 2;
  EXPECT_EQ(v.FindPathToTarget(), 2);
  ASSERT_EQ(world_.paths.size(), 1u);
  const chartest::PathRequest& r = world_.paths[0];
  // The request's slot is the character's id.
  EXPECT_EQ(r.slot, 5003);
  EXPECT_EQ(r.fromI, 10);
  EXPECT_EQ(r.fromJ, 20);
  EXPECT_EQ(r.toI, 30);
  EXPECT_EQ(r.toJ, 40);
  // The own cell is taken from the position during the request and kept.
  EXPECT_EQ(v.GetOwnCellI(), 10);

  // With either end off the grid, no request reaches the world and 0 comes back; the request count
  // stays at one.
  v.SetTargetCell(300, 0, 0);  // off the grid
  EXPECT_EQ(v.FindPathToTarget(), 0);
  v.SetTargetCell(0, 0, 0);
  v.SetPosition({-300, 0, 0});
  EXPECT_EQ(v.FindPathToTarget(), 0);
  EXPECT_EQ(world_.paths.size(), 1u);
}

TEST_F(VisitorTest, PathOffsetsStayInZeroToTwoOverManySeeds) {
  REraduzizVisitor v;
  v.SetTargetCell(10, 0, 10);
  bool low = false;
  bool high = false;
  // Seeds far apart: the generator's first draws of neighbouring seeds lie
  // close together.
  for (unsigned k = 0; k < 2000; ++k) {
    const unsigned seed = k * kSeedSpacing;
    plat::SRand(seed);
    // Each call under the world's default result returns 1 and takes a new offset from the freshly
    // seeded generator.
    ASSERT_EQ(v.FindPathToTarget(), 1);
    const float offset = v.GetPathOffset();
    ASSERT_GE(offset, 0.0f) << seed;
    ASSERT_LE(offset, 2.0f) << seed;
    low = low || offset < 0.5f;
    high = high || offset > 1.5f;
  }
  // Offsets below 0.5 and above 1.5 both occur across the 2000 seeds, so the offset is spread over
  // [0, 2] and not fixed.
  EXPECT_TRUE(low && high);
}

TEST_F(VisitorTest, ClearJobResetsTheEventOnlyWhenThereIsOne) {
  REraduzizVisitor v;
  int context = 0;
  // With a callback and context but no event, ClearJob drops both and resets nothing.
  v.SetJobCallback([](void*, ParkEvent*, uint32_t) {}, &context, 3);
  v.SetJobContext(0, &context);
  v.ClearJob();
  EXPECT_EQ(v.GetJobContext(), nullptr);
  EXPECT_EQ(v.GetJobCallbackContext(), nullptr);

  FakeObject object;
  FakeEvent event{&object};
  // Sending to an event marks it taken in the world.
  v.SendToObject(Handle(event));
  EXPECT_TRUE(event.taken);
  // Clearing with an event resets it once, frees it and drops it; a second clear finds no event
  // and resets nothing more.
  v.ClearJob();
  EXPECT_EQ(event.resets, 1);
  EXPECT_FALSE(event.taken);
  EXPECT_EQ(v.GetJobEvent(), nullptr);
  v.ClearJob();
  EXPECT_EQ(event.resets, 1);
}

TEST_F(VisitorTest, SendToObjectWalksToTheEventsObjectWhenAPathIsFound) {
  REraduzizVisitor v;
  v.SetId(1001);
  FakeObject object;
  object.position = FakeCharacterWorld::Centre(12, 14);
  // A path laid to the object's cell lets the path search succeed.
  world_.LayPath(12, 14);
  FakeEvent event{&object};
  v.SendToObject(Handle(event));
  EXPECT_EQ(v.GetDestination(), object.position);
  EXPECT_EQ(v.GetActivityMode(), 1);
  EXPECT_EQ(v.GetActivityState(), REraduzizVisitor::kStateToJob);
  EXPECT_TRUE(v.IsJobActive());
  EXPECT_TRUE(event.taken);

  // Sent on to another event, it leaves the first to another solver: the
  // first waits among the open events again, unsolved.
  FakeEvent other{&object};
  v.SendToObject(Handle(other));
  // The first event is given back to the world, not reset: its resets stay 0 while givenBack lists
  // it.
  EXPECT_EQ(event.resets, 0);
  EXPECT_FALSE(event.taken);
  EXPECT_EQ(world_.givenBack, std::vector<FakeEvent*>{&event});
  EXPECT_EQ(v.GetJobEvent(), Handle(other));

  // With no way to the event, the send is taken as the event window takes
  // it (the window then drops the event from its list), and the next
  // update gives it back instead of leaving it held by a stroll and tells
  // the player: for each kind of staff and for a park character.
  world_.pathResult = 2;
  for (const int32_t kind :
       {REraduzizVisitor::kEngineer, REraduzizVisitor::kCleaner, REraduzizVisitor::kGardener, kParkCharacterKind}) {
    SCOPED_TRACE(kind);
    REraduzizVisitor w;
    w.SetId(kind == kParkCharacterKind ? 2 : 1002);
    w.SetKind(kind);
    FakeEvent third{&object};
    w.SendToObject(Handle(third));
    EXPECT_TRUE(third.taken);
    EXPECT_TRUE(w.IsJobActive());
    world_.messages.clear();
    // One update of 0.1 seconds gives the event back, posts the message with no callback and ends
    // the job.
    w.UpdateByKind(0.1);
    EXPECT_FALSE(third.taken);
    EXPECT_EQ(world_.givenBack.back(), &third);
    ASSERT_EQ(world_.messages.size(), 1u);
    EXPECT_EQ(world_.messages[0].textId, kNoWayToEventText);
    EXPECT_EQ(world_.messages[0].callback, nullptr);
    EXPECT_FALSE(w.IsJobActive());
    EXPECT_NE(w.GetActivityState(), REraduzizVisitor::kStateToJob);
  }
  REraduzizVisitor idle;
  // Sending to nullptr starts no job.
  idle.SendToObject(nullptr);
  EXPECT_FALSE(idle.IsJobActive());
}

TEST_F(VisitorTest, JobDialogOpensOnceWithinReach) {
  REraduzizVisitor v;
  v.SetId(1002);
  v.SetPosition({0, 0, 0});
  // At 20 units nothing happens. At 8 the dialog opens once with byte 0 set to 0, the character is
  // focused, and the camera is put at the point raised by 4. At 3 the point counts as reached,
  // with no second open.
  EXPECT_FALSE(v.ApproachJobPoint(20, 0, 0));
  EXPECT_TRUE(world_.dialogCommands.empty());
  EXPECT_FALSE(v.ApproachJobPoint(8, 0, 0));
  ASSERT_EQ(world_.dialogCommands, std::vector<bool>{true});
  EXPECT_EQ(world_.dialogBytes[0], 0);
  EXPECT_EQ(world_.focused, 1002);
  EXPECT_EQ(world_.cameraPoint, (plat::Vec3{8, 4, 0}));
  EXPECT_TRUE(v.ApproachJobPoint(3, 0, 0));
  EXPECT_EQ(world_.dialogCommands.size(), 1u);
}

TEST_F(VisitorTest, TutorialAnswerTwoTwoShowsTheFollowUp) {
  int context = 0;
  // Only the answer pair (2, 2) shows text 401011, with the same context passed on and the message
  // made modal.
  REraduzizVisitor::OnTutorialAnswer(&context, 1, 2);
  REraduzizVisitor::OnTutorialAnswer(&context, 2, 1);
  EXPECT_TRUE(world_.messages.empty());
  REraduzizVisitor::OnTutorialAnswer(&context, 2, 2);
  ASSERT_EQ(world_.messages.size(), 1u);
  EXPECT_EQ(world_.messages[0].textId, 401011);
  EXPECT_EQ(world_.messages[0].context, &context);
  EXPECT_TRUE(world_.modal);
}

TEST(VisitorWithoutWorld, StandsStillAndTouchesNothing) {
  REraduzizVisitor v;
  v.SetPosition({1, 0, 1});
  v.SetTargetCell(50, 0, 50);
  // With no world installed, a path search gives 0, and walking, special moves, the dirty-cell
  // search, render and timer ticks leave the position as set.
  EXPECT_EQ(v.FindPathToTarget(), 0);
  v.WalkStep(0.1);
  v.MoveSpecial(0.1);
  float out[3];
  EXPECT_FALSE(v.FindDirtyPathCell(out));
  v.Render();
  v.TickVisitorTimers();
  EXPECT_EQ(v.GetPosition(), (plat::Vec3{1, 0, 1}));
}

}  // namespace

// A world with a grid and objects but no park events, dialogs, effects or
// tutorial: a job sent there ends at once and quietly.
class BareWorld : public CCharacterWorld {
 public:
  // Installs itself as the characters' world for its lifetime and takes itself out on destruction.
  BareWorld() { Install(this); }
  ~BareWorld() override { Install(nullptr); }
  int32_t GetGameTime() const override { return 0; }
  ParkMoodTotals* GetMoodTotals() override { return nullptr; }
  bool WorldToCell(const plat::Vec3&, int32_t* i, int32_t* j) const override {
    *i = *j = 0;
    return true;
  }
  plat::Vec3 GetCellPosition(int32_t, int32_t) const override { return {}; }
  bool GetCell(int32_t, int32_t, CellView*) const override { return false; }
  bool IsPathCell(int32_t, int32_t) const override { return false; }
  // Every path search answers 2, the result the fake world is given for a failed search in the
  // tests above.
  int32_t FindPath(int32_t, int32_t, int32_t, int32_t, int32_t) override { return 2; }
  bool ReadPath(int32_t, int32_t, int32_t, int32_t) override { return true; }
  void GetPathCursor(int32_t, int32_t*, int32_t*) const override {}
  bool IsObjectPlaced(const CAttraction*) const override { return false; }
  bool GetObjectPosition(const CAttraction*, plat::Vec3*) const override { return false; }
  EngineString GetObjectAssetName(const CAttraction*) const override { return {}; }
  int32_t GetPathCount(const CAttraction*, bool) const override { return 0; }
  int32_t GetPathPointCount(const CAttraction*, bool, int32_t) const override { return 0; }
  bool GetPathPoint(const CAttraction*, bool, int32_t, int32_t, plat::Vec3*) const override {
    return false;
  }
  bool GetObjectGate(const CAttraction*, plat::Vec3*) const override { return false; }
  bool GetRunningTrain(plat::Vec3*, plat::Vec3*) const override { return false; }
  // No event has an object, so a job sent here has nothing to go to.
  CAttraction* GetEventObject(ParkEvent*) const override { return nullptr; }
  void MarkEventTaken(ParkEvent*) override {}
  void ResetEvent(ParkEvent*) override {}
  void GiveBackEvent(ParkEvent*) override {}
  bool HasRepairEvent(const CAttraction*) const override { return false; }
  void SolveRepairEvents(const CAttraction*) override {}
  void QueueDialogCommand(bool) override {}
  void SetDialogByte(int32_t, uint8_t) override {}
  void SetFocusedCharacter(int32_t) override {}
  int32_t GetFocusedCharacter() const override { return kNoCharacter; }
  void SetEventCameraPoint(const plat::Vec3&) override {}
  void StartMagicEffect(int32_t, const plat::Vec3&) override {}
  void StopMagicEffect(int32_t) override {}
  void PlaySound(const char*) override {}
  bool IsTutorialWaitingForJob() const override { return false; }
  void FinishTutorialJobStep() override {}
  void ApplyTutorialSettings() override {}
  void ShowMessage(int32_t, MessageCallback, void*) override {}
  void SetModal() override {}
  void ReturnToTutorialMenu() override {}
  const CFoodCatalog* GetFoodCatalog() const override { return nullptr; }
  std::vector<ShopItem> GetSweetShopItems() const override { return {}; }
  int32_t GetCash() const override { return 0; }
  void AddCash(int32_t) override {}
  void AddSalesTotal(SalesTotal, int32_t) override {}
  void AddSalesRecord(int32_t, int32_t, int32_t, int32_t, int32_t, const EngineString&) override {}
  void CleanLitterAt(const plat::Vec3&) override {}
  void PlantAt(const plat::Vec3&, int32_t) override {}
  void RefreshUpgradeList() override {}
  bool AreEffectSoundsOn() const override { return false; }
  void SetSoundVolumeAt(const plat::Vec3&, const char*) override {}
};

TEST(VisitorInABareWorld, AJobEndsAtOnceAndTheWalkFindsNoStrollTarget) {
  BareWorld world;
  REraduzizVisitor staff;
  staff.SetId(1000);
  int token = 0;
  staff.SendToObject(reinterpret_cast<ParkEvent*>(&token));
  EXPECT_TRUE(staff.IsJobActive());
  // One render ends the job, because the event has no object, and leaves the character deciding
  // again.
  staff.Render();
  EXPECT_FALSE(staff.IsJobActive());
  EXPECT_EQ(staff.GetActivityState(), REraduzizVisitor::kStateDecideAgain);
  staff.WalkStep(0.1);  // at its destination, roaming: no stroll target
  EXPECT_EQ(staff.GetActivityState(), REraduzizVisitor::kStateDecideAgain);
}

namespace {

// A visitor's record names its target by the object's type name, which two
// snack bars share: read back among the placed objects, it binds to the bar
// by the point it heads for, in whichever order the objects stand; a name
// no placed object has binds to none.
TEST_F(VisitorTest, ALoadedVisitorIsBoundToTheObjectOfItsNameByThePointItHeadsFor) {
  CAttraction first, second, wheel;
  // Both bars share one type name, so the name alone cannot pick between them.
  first.id = second.id = "bufe_zarp";
  wheel.id = "Attr_wheel";
  first.position = {-20, 0, 0};
  first.gatePosition = {-20, 0, 3};
  second.position = {20, 0, 0};
  second.gatePosition = {20, 0, 3};
  wheel.position = wheel.gatePosition = {0, 0, 40};
  struct Case {
    const char* what;
    CAttraction* target;
    plat::Vec3 headsFor;
    std::vector<CAttraction*> placed;
    CAttraction* bound;
  };
  // Each case gives the target saved, the point it heads for, the objects placed at load time in
  // some order, and the object expected to be bound.
  const Case cases[] = {
      {"the second bar, listed second", &second, {20, 0, 4}, {&first, &second, &wheel}, &second},
      {"the second bar, listed first", &second, {20, 0, 4}, {&second, &first, &wheel}, &second},
      {"the first bar, from near its body", &first, {-19, 0, 0}, {&second, &first}, &first},
      {"a bar no longer placed", &first, {-20, 0, 3}, {&wheel}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    REraduzizVisitor saved;
    saved.SetTargetAttraction(c.target);
    saved.SetTargetCell(c.headsFor.x, c.headsFor.y, c.headsFor.z);
    char* buffer = nullptr;
    size_t length = 0;
    {
      // open_memstream sets buffer and length when the stream is flushed or closed, so the writer
      // lives in its own scope and ends before they are read.
      SceneStream out(open_memstream(&buffer, &length));
      saved.WriteRecord(out);
    }
    REraduzizVisitor loaded;
    {
      SceneStream in(fmemopen(buffer, length, "rb"));
      EXPECT_TRUE(loaded.ReadRecord(in, c.placed));
    }
    // The buffer that open_memstream allocates is the caller's to free.
    std::free(buffer);
    EXPECT_EQ(loaded.GetTargetAttraction(), c.bound);
    // The destination read back matches the saved point, whichever object was bound.
    EXPECT_EQ(loaded.GetDestination().x, c.headsFor.x);
  }
}

}  // namespace
