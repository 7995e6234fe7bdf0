#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "park/objects/CAttraction.h"
#include "platform/math/Math.h"
#include "tests/park/objects/RideTestFixture.h"
#include "world/objects/CParkModel.h"

namespace {

using attractiontest::RideFixture;
using plat::Vec3;
using Strings = std::vector<std::string>;

constexpr float kQuarterTurn = 1.5707963f;

class AttractionUpdateTest : public RideFixture {
 protected:
  // A building of one turning part below a root part.
  void AddPart(CAttraction& object, CParkModel& model, const char* name, const char* parent) {
    auto record = std::make_unique<ObjectSetupRecord>();
    record->name = name;
    record->parentName = parent;
    record->rotAxis = {0, 0, 1};
    record->rotateEnd = 720;
    object.setupRecords.push_back(std::move(record));
    object.partObjects.push_back(&model);
  }

  static Vec3 Transform(const plat::Matrix& m, const Vec3& v) {
    Vec3 out;
    plat::Vec3TransformCoord(&out, v, m);
    return out;
  }

  static void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
};

TEST_F(AttractionUpdateTest, ParkClockOpensAndClosesOncePerMinute) {
  const std::string k = "Attr_Carousel";
  const struct {
    int hour, minute;
    uint8_t eventRunning;
    uint8_t closedBefore, closedAfter;
    Strings sounds;
  } cases[] = {
      {17, 30, 0, 0, 0, {}},
      {17, 31, 0, 0, 1, {"stop " + k, "stop " + k + "_NOISE", "stop " + k + "_NOISE2", "stop " + k + "_SCREAM"}},
      {10, 0, 0, 1, 0, {"play " + k, "play " + k + "_NOISE"}},
      {10, 0, 1, 1, 1, {"play " + k, "play " + k + "_NOISE"}},
  };
  for (const auto& c : cases) {
    CAttraction object;
    object.id = k.c_str();
    object.isClosed = c.closedBefore;
    object.eventRunning = c.eventRunning;
    host.clock = {c.hour, c.minute, 1};
    sounds.clear();
    for (int frame = 0; frame < 5; ++frame) object.Update(0.016f);
    EXPECT_EQ(object.isClosed, c.closedAfter) << c.hour << ":" << c.minute;
    EXPECT_EQ(Sounds(), c.sounds) << c.hour << ":" << c.minute << " event " << int(c.eventRunning);
  }
  // Reopened by the visitors in the closing minutes, the ride is shut again.
  CAttraction object;
  object.id = k.c_str();
  host.clock = {17, 45, 1};
  object.Update(0.016f);
  const uint32_t runsBefore = object.runsDone;
  object.StartRun();
  object.Update(0.016f);
  EXPECT_EQ(object.isClosed, 1);
  EXPECT_EQ(object.runsDone, runsBefore + 1) << "the run the closing cut short carried nobody";
  // Shut again in the opening minute (an event that ended in it), the ride
  // opens on the next frame, with no second round of sounds.
  host.clock = {10, 0, 1};
  object.Update(0.016f);
  object.isClosed = 1;
  sounds.clear();
  object.Update(0.016f);
  EXPECT_EQ(object.isClosed, 0);
  EXPECT_TRUE(Sounds().empty());
}

// A plant wears 6 an hour while the park's clock runs, down to 0, where it
// withers: a share of as new, never below.
TEST_F(AttractionUpdateTest, APlantWearsByTheHourDownToNothing) {
  constexpr int32_t kPlant = 4;
  CAttraction plant;
  plant.state = kPlant;
  plant.condition = 16;
  const struct {
    int hour;
    int32_t condition;
    uint8_t withered;
  } hours[] = {{11, 10, 0}, {12, 4, 0}, {13, 0, 1}, {14, 0, 1}};
  for (const auto& h : hours) {
    host.clock = {h.hour, 0, 1};
    plant.Update(0.016f);
    plant.Update(0.016f);  // once an hour
    EXPECT_EQ(plant.condition, h.condition) << h.hour;
    EXPECT_EQ(plant.isBroken, h.withered) << h.hour;
    EXPECT_EQ(plant.isClosed, h.withered) << h.hour;
  }
}

TEST_F(AttractionUpdateTest, GrowInStepsInSinglePrecisionPastOne) {
  CAttraction plant;
  plant.growIn = 1;
  int steps = 0;
  while (plant.grownIn == 0 && steps < 200) {
    clock.AdvanceMs(101);
    plant.Update(0.1f);
    ++steps;
    if (steps == 100) {
      EXPECT_LT(plant.growScale, 1.0f);
    }
  }
  EXPECT_EQ(steps, 101);
  EXPECT_NEAR(plant.worldMatrix.m[0][0], 1.0099994f, 1e-6f);
  plant.Update(0.1f);
  EXPECT_EQ(plant.worldMatrix.m[0][0], 1.0f);  // grown: no scaling any more
}

TEST_F(AttractionUpdateTest, TurningPartFollowsItsParentAboutItsPivot) {
  CAttraction object;
  object.id = "Attr_Carousel";
  CParkModel arm, orphan, base;
  AddPart(object, arm, "arm", "base");
  AddPart(object, orphan, "orphan", "nowhere");
  AddPart(object, base, "base", "");
  arm.position = orphan.position = {0, 3, 0};
  object.setupRecords[0]->angle = object.setupRecords[1]->angle = kQuarterTurn;
  // The parent comes later in the list: its matrix and pivot are the last frame's.
  plat::MatrixTranslation(&object.setupRecords[2]->matrix, 10, 0, 0);
  object.setupRecords[2]->pivot = {0, 1, 0};
  object.Update(0.0f);
  // T(c - p) R T(p - c) X: (1, 3, 0) - (0, 2, 0), a quarter turn about z to
  // (-1, 1, 0), back by (0, 2, 0), then the parent's (10, 0, 0).
  ExpectNear(Transform(arm.partMatrix, {1, 3, 0}), {9, 3, 0});
  EXPECT_EQ(arm.applyPartMatrix, 1);
  // An unknown parent stands at the origin and does not move the part.
  ExpectNear(Transform(orphan.partMatrix, {1, 3, 0}), {0, 4, 0});
}

// Riders board while the ride waits closed in its station: a rotating
// building stops at once when it closes, a track ride once its lap is done.
// A show watched from outside serves without ride cycles.
TEST_F(AttractionUpdateTest, RidersBoardWhileTheRideWaitsClosedInItsStation) {
  CAttraction object;
  object.id = "Attr_Carousel";
  CParkModel top;
  AddPart(object, top, "top", "");
  host.clock = {12, 0, 1};
  object.Update(0.016f);
  EXPECT_EQ(object.visitorFlag, 0) << "open";
  object.StopRun();
  object.Update(0.016f);
  EXPECT_EQ(object.visitorFlag, 1) << "closed";
  object.progressIndex = 40;
  object.Update(0.016f);
  EXPECT_EQ(object.visitorFlag, 0) << "closed on its lap";
  object.progressIndex = 0;
  object.eventRunning = 1;
  object.Update(0.016f);
  EXPECT_EQ(object.visitorFlag, 0) << "an event runs on it";
  object.eventRunning = 0;
  object.StartRun();
  object.Update(0.016f);
  EXPECT_EQ(object.visitorFlag, 0) << "open again";
  EXPECT_EQ(object.continuousService, 0);
  object.id = "ATTR_Zelvaro";
  object.Update(0.016f);
  EXPECT_EQ(object.continuousService, 1) << "a show";
}

// Where a part rests: a swinging one hangs straight, or, when its range
// leaves that out, at the end of its range nearest to it; a turning one at
// 0, or at the start of a turn that leaves 0 out.
struct RestCase {
  const char* what;
  const char* id;
  bool swings;
  float begin, end, angle, rest;  // degrees, the angle and the rest in radians
};
constexpr float kRadians = 0.01745329238474369f;
const RestCase kRestCases[] = {
    {"a boat swung high", "Attr_SwingBoat", true, -40, 40, 40 * kRadians, 0},
    {"a boat swung back", "Attr_SwingBoat", true, -40, 40, -20 * kRadians, 0},
    {"a boat that swings high on one side", "Attr_SwingBoat", true, 20, 60, 50 * kRadians, 20 * kRadians},
    {"a boat that swings high on the other side", "Attr_SwingBoat", true, -60, -20, -50 * kRadians, -20 * kRadians},
    {"horses half round", "Attr_Carousel", false, 0, 360, 3.0f, 0},
    {"a show's figure turned", "ATTR_Quorm", false, 0, 360, 1.0f, 0},
    {"a figure that turns through part of a circle", "ATTR_Quorm", false, 30, 90, 60 * kRadians, 30 * kRadians},
};

// A building of one part on the case's range, turned off its rest.
void MakeTurningBuilding(CAttraction& object, CParkModel& part, const RestCase& c) {
  object.id = c.id;
  auto record = std::make_unique<ObjectSetupRecord>();
  record->name = "part";
  record->rotAxis = {0, 0, 1};
  record->swings = c.swings ? 1 : 0;
  record->rotateBegin = c.begin;
  record->rotateEnd = c.end;
  record->rSpeed = 1.0f;
  record->angle = c.angle;
  object.setupRecords.push_back(std::move(record));
  object.partObjects.push_back(&part);
}

// Closed, a building's swinging or turning part moves on to its rest, and
// the building counts as on its lap, letting nobody on or off, until it
// stands there; an open one's parts may turn without end, as a show's do
// while its watchers come and go.
TEST_F(AttractionUpdateTest, AClosedBuildingStandsOnlyOnceItsPartsRestAndAnOpenOneNeverWaitsForThem) {
  for (const RestCase& c : kRestCases) {
    SCOPED_TRACE(c.what);
    CAttraction object;
    CParkModel part;
    MakeTurningBuilding(object, part, c);
    const ObjectSetupRecord& record = *object.setupRecords[0];
    object.isClosed = 0;
    EXPECT_FALSE(object.IsLapUnderWay()) << "open";
    object.isClosed = 1;
    EXPECT_TRUE(object.IsLapUnderWay()) << "closed off its rest";
    int frames = 0;
    for (; frames < 1000 && object.IsLapUnderWay(); ++frames) {
      EXPECT_EQ(object.visitorFlag, 0) << "boarding while it moves";
      AdvanceMs(16);
      object.Update(0.016f);
    }
    EXPECT_EQ(record.angle, c.rest) << "rests where it hangs straight or started";
    EXPECT_EQ(object.visitorFlag, 1) << "riders board once it stands";
    // At most a whole swing or turn at the part's speed, and a frame.
    EXPECT_LE(frames * 0.016f, (c.end - c.begin) * kRadians + 0.016f);
  }
}

// Riders on their way to their seats hold an open building in the middle of
// its run: its parts come to their rest as they do when it closes, and
// stand there, turning no run, until the riders sit.
TEST_F(AttractionUpdateTest, AHeldBuildingsPartsComeToRestAndStandThere) {
  constexpr int kFramesStanding = 50;
  for (const RestCase& c : kRestCases) {
    SCOPED_TRACE(c.what);
    CAttraction object;
    CParkModel part;
    MakeTurningBuilding(object, part, c);
    const ObjectSetupRecord& record = *object.setupRecords[0];
    object.isClosed = 0;
    object.cyclePaused = 0;
    object.runStartTick = host.clock.playedMs;
    object.holdCount = 1;
    int frames = 0;
    for (; frames < 1000 && record.angle != c.rest; ++frames) {
      AdvanceMs(16);
      object.Update(0.016f);
    }
    EXPECT_EQ(record.angle, c.rest) << "the held parts never came to rest";
    for (int f = 0; f < kFramesStanding; ++f) {
      AdvanceMs(16);
      object.Update(0.016f);
      ASSERT_EQ(record.angle, c.rest) << "a held part moved on from its rest";
    }
    EXPECT_EQ(object.partsTurned, 0);
    EXPECT_EQ(object.isClosed, 0);
  }
}

TEST_F(AttractionUpdateTest, SwingingPartStopsExactlyAtItsEnds) {
  CAttraction object;
  object.id = "Attr_SwingBoat";
  CParkModel boat;
  AddPart(object, boat, "boat", "");
  ObjectSetupRecord& record = *object.setupRecords[0];
  record.swings = 1;
  record.rotateBegin = -40;
  record.rotateEnd = 40;
  record.rSpeed = 1.0f;
  object.runStartTick = host.clock.playedMs;
  object.Update(0.5f);
  object.Update(0.5f);
  EXPECT_EQ(record.angle, 40 * 0.01745329238474369f);
  EXPECT_EQ(object.swingDirection, 1);
  for (int i = 0; i < 3; ++i) object.Update(0.5f);
  EXPECT_EQ(record.angle, -40 * 0.01745329238474369f);
  EXPECT_EQ(object.swingDirection, 0);
}

// The figures show the riders seated; one who has been let in and still
// walks to the seats shows as itself, not also as a figure.
TEST_F(AttractionUpdateTest, SeatsShowAsManyFiguresAsAreAboard) {
  const struct {
    int capacity, used, seated;
    Strings hidden;
  } cases[] = {{8, 3, 3, {"vis_01", "vis_02", "vis_03", "vis_04", "vis_05"}},
               {8, 4, 3, {"vis_01", "vis_02", "vis_03", "vis_04", "vis_05"}},
               {4, 4, 4, {}},
               {2, 5, 5, {}}};
  for (const auto& c : cases) {
    CAttraction object;
    CParkModel seats;
    object.partObjects.push_back(&seats);
    object.visitorCapacity = c.capacity;
    object.usedCount = c.used;
    object.visitorsInside = c.seated;
    object.Update(0.016f);
    Strings hidden;
    for (const EngineString& name : seats.nodeNames) hidden.push_back(name.Std());
    EXPECT_EQ(hidden, c.hidden) << c.capacity << " seats, " << c.used << " let in, " << c.seated << " seated";
  }
}

// A ride that stands once it is closed, as a turning building without
// figures, is silent at once.
TEST_F(AttractionUpdateTest, RunStartsAndStopsTheNoise) {
  CAttraction object;
  object.id = "Attr_Carousel";
  object.isClosed = 1;
  AdvanceMs(500);
  object.StartRun();
  EXPECT_EQ(object.isClosed, 0);
  EXPECT_EQ(object.runTick, host.clock.playedMs);
  object.StopRun();
  EXPECT_EQ(object.isClosed, 1);
  EXPECT_EQ(Sounds(), (Strings{"play Attr_Carousel_NOISE", "stop Attr_Carousel_NOISE"}));
}

// A building's run ends when the service stops it: counted once its parts
// turned, or, when none of them turns, once it was open; a run whose
// turning parts stood still (held, or in their pause, also the pause that
// begins as it opens when their own run ran out while it stood closed)
// carried nobody.
TEST_F(AttractionUpdateTest, ABuildingsRunIsCountedWhenItStopsIfItsPartsTurned) {
  const struct {
    const char* what;
    int32_t state;
    bool parts, held, turningRanOutWhileClosed;
    uint32_t counted;
  } cases[] = {
      {"turning parts that turned", 0, true, false, false, 1},
      {"turning parts held still", 0, true, true, false, 0},
      {"turning parts that pause as it opens", 0, true, false, true, 0},
      {"parts of a kind that never turns", 1, true, false, false, 1},
      {"no parts", 0, false, false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CAttraction object;
    object.id = "Attr_Carousel";
    object.state = c.state;
    CParkModel top;
    if (c.parts) AddPart(object, top, "top", "");
    object.holdCount = c.held ? 1 : 0;
    object.isClosed = 1;
    if (c.turningRanOutWhileClosed) AdvanceMs(uint32_t(object.runLengthMs) + 1);
    object.StartRun();
    for (int f = 0; f < 10; ++f) {
      AdvanceMs(16);
      object.Update(0.016f);
    }
    object.StopRun();
    EXPECT_EQ(object.runsDone, c.counted);
    object.StopRun();
    EXPECT_EQ(object.runsDone, c.counted) << "a closed building stopped again";
  }
}

// A turning building's run and the pause after it are the game's time: at
// four times the speed each passes in a quarter of the real time.
TEST_F(AttractionUpdateTest, ATurningBuildingsRunAndPausePassInTheGamesTime) {
  constexpr uint32_t kFrameMs = 16;
  for (const int speed : {1, 4}) {
    SCOPED_TRACE(speed);
    host.clock.gameSpeed = speed;
    CAttraction object;
    object.id = "Attr_Carousel";
    CParkModel top;
    AddPart(object, top, "top", "");
    const auto play = [&](uint32_t realMs) {
      for (uint32_t ms = 0; ms < realMs; ms += kFrameMs) {
        AdvanceMs(kFrameMs, speed);
        object.Update(0.001f * float(kFrameMs * uint32_t(speed)));
      }
    };
    play(uint32_t(object.runLengthMs) / 4 + 100);
    EXPECT_EQ(object.cyclePaused, speed == 1 ? 0 : 1) << "its run is over";
    if (speed == 1) continue;
    play(uint32_t(object.pauseLengthMs) / 4 + 100);
    EXPECT_EQ(object.cyclePaused, 0) << "its pause is over";
  }
}

// A track ride closed on its lap keeps its noise, placed where it runs at
// every frame, until the lap ends in the station, where it stops.
TEST_F(AttractionUpdateTest, AClosedTrainsNoiseIsPlacedEveryFrameUntilItsLapEnds) {
  WriteTrack("train.txt", 100, 25, 1);  // a lap of 4 s
  CAttraction ride;
  ride.id = "Attr_MiniTrain";
  CParkModel station, car;
  ride.partObjects = {&station, &car};
  ride.setupRecords.push_back(std::make_unique<ObjectSetupRecord>());
  auto record = std::make_unique<ObjectSetupRecord>();
  record->animPath = "train.txt";
  record->itemCount = 1;
  record->itemOffset = 10;
  ride.setupRecords.push_back(std::move(record));
  const auto frame = [&] {
    AdvanceMs(16);
    ride.Update(1.0f / 60);
  };
  for (int f = 0; f < 60 * 11 && ride.progressIndex < 20; ++f) frame();
  ASSERT_GT(ride.progressIndex, 0) << "the train never left";
  ride.StopRun();
  EXPECT_EQ(Sounds("stop"), Strings{}) << "stopped on its lap";
  int frames = 0;
  while (ride.IsLapUnderWay() && frames < 60 * 5) {
    sounds.clear();
    frame();
    ++frames;
    if (ride.IsLapUnderWay()) {
      EXPECT_EQ(Sounds("place Attr_MiniTrain_NOISE"),
                (Strings{"place Attr_MiniTrain_NOISE", "place Attr_MiniTrain_NOISE2"}));
    }
  }
  EXPECT_FALSE(ride.IsLapUnderWay());
  EXPECT_EQ(ride.progressIndex, 0);
  EXPECT_EQ(Sounds("stop"), Strings{"stop Attr_MiniTrain_NOISE"}) << "the lap's end";
}

TEST_F(AttractionUpdateTest, TrackPartBuildsTheVehiclesOnceThenRunsTheRide) {
  WriteTrack("train.txt", 100, 25, 1);
  CAttraction ride;
  ride.id = "Attr_MiniTrain";
  CParkModel station, car0, car1;
  ride.partObjects = {&station, &car0, &car1};
  ride.setupRecords.push_back(std::make_unique<ObjectSetupRecord>());
  for (int i = 0; i < 2; ++i) {
    auto record = std::make_unique<ObjectSetupRecord>();
    record->animPath = "train.txt";
    record->itemCount = 2;
    record->itemOffset = 30;
    ride.setupRecords.push_back(std::move(record));
  }
  ride.Update(0.016f);
  ASSERT_EQ(ride.vehicles.size(), 2u);
  EXPECT_EQ(ride.vehiclesBuilt, 1);
  for (int f = 0; f < 60 * 12; ++f) {
    AdvanceMs(16);
    ride.Update(1.0f / 60);
  }
  EXPECT_EQ(ride.vehicles.size(), 2u);
  // Two track parts, one ride cycle a frame: 25 keyframes a second.
  // The train left after its 10 s pause: 95 frames of 1/60 s at 25 keyframes a second.
  EXPECT_NEAR(ride.progressIndex, 39, 3);
}

TEST_F(AttractionUpdateTest, TheMouseMakesOneObjectTheHoveredOne) {
  CAttraction first, second;
  const auto frame = [&] {
    first.Update(0.016f);
    second.Update(0.016f);
  };
  host.underMouse = &first;
  frame();
  EXPECT_EQ(first.isHovered, 0);  // the game does not test the mouse now
  host.hoverPicking = true;
  frame();
  EXPECT_EQ(first.isHovered, 1);
  EXPECT_EQ(host.hovered, &first);
  host.underMouse = &second;
  frame();
  EXPECT_EQ(first.isHovered, 0);
  EXPECT_EQ(second.isHovered, 1);
  EXPECT_EQ(host.hovered, &second);
  host.underMouse = nullptr;
  frame();
  EXPECT_EQ(second.isHovered, 0);
  EXPECT_EQ(host.hovered, nullptr);
}

}  // namespace
