// The demo park's rides run their cycles with their sounds, the same way at
// every frame rate; their vehicles stand and run on their rails as trains,
// facing along the track, and their riders sit on what moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
#include "engine/core/Globals.h"
#include "engine/media/SoundManager.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/ZOdevuv3DObject.h"
#include "engine/render/ZOdevuvSubMesh.h"
#include "park/CBillboardIcon.h"
#include "park/objects/AttractionSounds.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectTypeSetup.h"
#include "platform/audio/AudioDevice.h"
#include "platform/gfx/VertexBuffer.h"
#include "platform/math/Math.h"
#include "platform/os/Clock.h"
#include "tests/park/objects/RailPoints.h"
#include "tests/platform/os/TempTree.h"
#include "world/objects/CParkModel.h"

namespace {

const char* const kRides[] = {"Attr_Carousel", "Attr_MiniTrain", "Attr_SwingBoat", "Attr_Skarloop", "Attr_Norwhistle"};
const char* const kSuffixes[] = {"", "_NOISE", "_STARTING"};
constexpr double kGameSeconds = 40.0;

struct RideRun {
  std::vector<std::string> sounds;  // played and stopped
  int32_t trainKeyframe = 0;
  size_t trainCars = 0;
  bool trainNoisePlaying = false;
  float boatAngle = 0;
  float boatLowest = 0, boatHighest = 0;
  float carouselTurn = 0, carouselMostTurned = 0;
};

class DemoRidesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetClock(&clock);
    clock.AdvanceMs(1);
    game = std::make_unique<VAvazadOvurUrovi>();
    game->Init(nullptr, nullptr);
    game->InitDevice(800, 600, 32, 1);
    game->baseDirectory = HALVENOR_PARK_DIR;
    game->LoadObjectDescriptors();
    game->gameHour = 12;
    if (!g_sound) ownSound = std::make_unique<SoundManager>(nullptr);
    if (!g_sound->GetDevice()) {
      ASSERT_TRUE(g_sound->Init(plat::OpenHeadlessAudioDevice()));
    }
    game->LoadRideSounds();
    for (const char* ride : kRides) {
      for (const char* suffix : kSuffixes) {
        const std::string key = std::string(ride) + suffix;
        const SoundRecord* sound = g_sound->Find(key.c_str());
        ASSERT_NE(sound, nullptr) << key;
        // The running noises loop for as long as the ride runs.
        EXPECT_EQ(sound->looping, std::string(suffix) != "_STARTING" ? 1 : 0) << key;
      }
    }
  }

  void TearDown() override {
    attractionsound::SetObserver(nullptr);
    game.reset();
    ownSound.reset();
    plat::SetClock(nullptr);
  }

  CAttraction* Place(const char* name, float x) {
    int32_t index = -1;
    ObjectTypeDescriptor type;
    if (!game->FindObjectTypeByName(name, &type, &index)) return nullptr;
    CAttraction preview;
    SetUpPlacementTemplate(preview, type, index, type.buildCost);
    preview.SetPosition(x, 0, 0);
    CAttraction* placed = game->placedObjects.Place(std::make_unique<CAttraction>());
    placed->InitFromTemplate(preview);
    return placed;
  }

  // A frame's milliseconds on the real clock and on the game's played time,
  // which the rides are timed on.
  void AdvanceMs(uint32_t ms) {
    clock.AdvanceMs(ms);
    game->playedMicros += ms * VAvazadOvurUrovi::kMicrosPerMs;
  }

  RideRun Run(int framesPerSecond) {
    RideRun run;
    attractionsound::SetObserver([&](const char* operation, const EngineString& key) {
      if (std::string(operation) != "place") run.sounds.push_back(std::string(operation) + " " + key.Std());
    });
    CAttraction* carousel = Place("Attr_Carousel", 0);
    CAttraction* train = Place("Attr_MiniTrain", 40);
    CAttraction* boat = Place("Attr_SwingBoat", 80);
    EXPECT_TRUE(carousel && train && boat);
    if (!carousel || !train || !boat) return run;
    const int frames = static_cast<int>(kGameSeconds * framesPerSecond);
    int64_t micros = 0;
    for (int f = 0; f < frames; ++f) {
      micros += 1000000 / framesPerSecond;
      AdvanceMs(static_cast<uint32_t>(micros / 1000));
      micros %= 1000;
      for (CAttraction* ride : {carousel, train, boat}) ride->Update(1.0f / static_cast<float>(framesPerSecond));
      run.boatLowest = std::min(run.boatLowest, boat->setupRecords.back()->angle);
      run.boatHighest = std::max(run.boatHighest, boat->setupRecords.back()->angle);
      run.carouselMostTurned = std::max(run.carouselMostTurned, carousel->setupRecords.back()->angle);
    }
    run.trainKeyframe = train->progressIndex;
    run.trainCars = train->vehicles.size();
    run.trainNoisePlaying = g_sound->Find("Attr_MiniTrain_NOISE")->buffers[0]->IsPlaying();
    run.boatAngle = boat->setupRecords.back()->angle;
    run.carouselTurn = carousel->setupRecords.back()->angle;
    attractionsound::SetObserver(nullptr);
    game->placedObjects.RemoveAllObjects();
    return run;
  }

  plat::FakeClock clock;
  plat::test::TempTree workFolder;  // the engine writes its log into the working folder
  std::unique_ptr<VAvazadOvurUrovi> game;
  std::unique_ptr<SoundManager> ownSound;
};

bool Has(const std::vector<std::string>& sounds, const std::string& sound) {
  return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

TEST_F(DemoRidesTest, RidesRunTheirCyclesWithTheirSoundsAtEveryFrameRate) {
  std::vector<RideRun> runs;
  for (int fps : {30, 60, 144}) {
    runs.push_back(Run(fps));
    const RideRun& run = runs.back();
    // The train: three cars, a lap of 12 s after a pause of 10 s, a second
    // departure at 32 s, and 8 s into its second lap at the end.
    EXPECT_EQ(run.trainCars, 3u) << fps;
    EXPECT_TRUE(Has(run.sounds, "play Attr_MiniTrain_STARTING")) << fps;
    EXPECT_TRUE(Has(run.sounds, "stop Attr_MiniTrain_NOISE")) << fps;
    EXPECT_TRUE(run.trainNoisePlaying) << fps;
    EXPECT_NEAR(run.trainKeyframe, 160, 3) << fps << " frames per second";
    // The carousel turns and the boat swings its whole arc, and no further,
    // for their run of 30 s; 10 s into their pause the carousel stands at
    // its start and the boat hangs straight.
    constexpr float kArc = 40 * 0.01745329238474369f;
    EXPECT_GT(run.carouselMostTurned, 0.0f) << fps;
    EXPECT_FLOAT_EQ(run.boatLowest, -kArc) << fps;
    EXPECT_FLOAT_EQ(run.boatHighest, kArc) << fps;
    EXPECT_EQ(run.carouselTurn, 0.0f) << fps;
    EXPECT_EQ(run.boatAngle, 0.0f) << fps;
  }
  EXPECT_NEAR(runs[0].trainKeyframe, runs[2].trainKeyframe, 2);
}

// The coaster follows its script round its lap; the flume's boats leave
// the station one after another; both the same at every frame rate.
TEST_F(DemoRidesTest, TheCoasterAndTheFlumeRunTheirScriptsAndDepartures) {
  std::vector<int32_t> coasterKeyframes;
  for (int fps : {30, 60, 144}) {
    std::vector<std::string> sounds;
    attractionsound::SetObserver([&](const char* operation, const EngineString& key) {
      if (std::string(operation) != "place") sounds.push_back(std::string(operation) + " " + key.Std());
    });
    CAttraction* coaster = Place("Attr_Skarloop", 0);
    CAttraction* flume = Place("Attr_Norwhistle", 60);
    ASSERT_TRUE(coaster && flume);
    coaster->visitorsInside = flume->visitorsInside = 4;
    const float dt = 1.0f / static_cast<float>(fps);
    int64_t micros = 0;
    std::vector<int32_t> coasterSpeeds;
    std::vector<uint32_t> departures;  // game ms when a boat left the station
    uint32_t elapsed = 0;
    for (int f = 0; f < 40 * fps; ++f) {
      micros += 1000000 / fps;
      AdvanceMs(static_cast<uint32_t>(micros / 1000));
      elapsed += static_cast<uint32_t>(micros / 1000);
      micros %= 1000;
      std::vector<uint8_t> waitingBefore;
      for (const auto& boat : flume->vehicles) waitingBefore.push_back(boat->waiting);
      coaster->Update(dt);
      flume->Update(dt);
      if (coasterSpeeds.empty() || coasterSpeeds.back() != coaster->trackSpeed) coasterSpeeds.push_back(coaster->trackSpeed);
      for (size_t i = 0; i < waitingBefore.size(); ++i) {
        if (waitingBefore[i] && !flume->vehicles[i]->waiting) departures.push_back(elapsed);
      }
    }
    attractionsound::SetObserver(nullptr);
    EXPECT_EQ(coaster->vehicles.size(), 4u);
    // Slow up the lift, faster down the drop, fastest over the hills, back
    // to its own speed before the station.
    const std::vector<int32_t> firstLap(coasterSpeeds.begin(), coasterSpeeds.begin() + std::min<size_t>(5, coasterSpeeds.size()));
    EXPECT_EQ(firstLap, (std::vector<int32_t>{50, 20, 75, 120, 50})) << fps;
    EXPECT_TRUE(Has(sounds, "play Attr_Skarloop_NOISE2")) << fps;
    EXPECT_TRUE(Has(sounds, "play Attr_Skarloop_SCREAM")) << fps;
    EXPECT_TRUE(Has(sounds, "stop Attr_Skarloop_NOISE")) << fps;
    EXPECT_TRUE(Has(sounds, "play Attr_Norwhistle_SCREAM")) << fps;
    // Three boats, 4000 ms apart after the pause of 10000 ms.
    ASSERT_GE(departures.size(), 3u) << fps;
    const double frameMs = 1000.0 / fps;
    EXPECT_NEAR(departures[0], 10000.0, 3 * frameMs) << fps;  // the first frame builds the boats
    for (size_t i = 1; i < 3; ++i) EXPECT_NEAR(departures[i] - departures[0], 4000.0 * double(i), frameMs + 1) << fps;
    coasterKeyframes.push_back(coaster->progressIndex);
    game->placedObjects.RemoveAllObjects();
  }
  EXPECT_NEAR(coasterKeyframes[0], coasterKeyframes[2], 8);
}

TEST_F(DemoRidesTest, EveryIconOfAKindDrawsTheOnePictureReadForIt) {
  CAttraction* carousel = Place("Attr_Carousel", 0);
  CAttraction* boat = Place("Attr_SwingBoat", 80);
  ASSERT_TRUE(carousel && boat);
  for (int32_t kind : {0, 1}) {
    game->AddBillboardIcon(*carousel, {0, 4, 0}, kind);
    game->AddBillboardIcon(*boat, {80, 4, 0}, kind);
  }
  const std::vector<BillboardEntry>& icons = game->billboards;
  ASSERT_GE(icons.size(), 4u);
  for (const BillboardEntry& entry : icons) {
    EXPECT_EQ(entry.icon->halfSize, 1.0f);
    ASSERT_NE(entry.icon->texture, nullptr) << entry.kind;
    EXPECT_EQ(entry.icon->texture, game->GetBillboardIconTexture(entry.kind));
  }
  EXPECT_NE(game->GetBillboardIconTexture(0), game->GetBillboardIconTexture(1));
  EXPECT_EQ(game->GetBillboardIconTexture(2), nullptr);
}

// The track rides of the demo park, each with whether its vehicles run as
// one train (the others leave their station one by one).
struct TrackRide {
  const char* id;
  bool oneTrain;
};
const TrackRide kTrackRides[] = {
    {"Attr_MiniTrain", true}, {"Attr_Skarloop", true}, {"Attr_Norwhistle", false}, {"Attr_Cobbleton", true}};
// Neighbouring cars of a train keep their distance within this share, and
// never come closer than a car is long.
constexpr float kTrainSlack = 0.1f;
constexpr float kShortestCar = 1.5f;
// A vehicle's length points along its track within this angle's cosine.
constexpr float kFacingAlong = 0.95f;
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr uint32_t kFrameMs = 33;
// Long enough for every ride's first laps and rests.
constexpr int kWatchedFrames = 90 * 30;

TEST_F(DemoRidesTest, EveryTrackRidesVehiclesStandAndRunOnTheirRailsAsTrains) {
  for (const TrackRide& track : kTrackRides) {
    SCOPED_TRACE(track.id);
    CAttraction* ride = Place(track.id, 0);
    ASSERT_NE(ride, nullptr);
    ride->visitorsInside = 1;
    ride->Update(kFrameSeconds);  // builds the vehicles
    ASSERT_GE(ride->vehicles.size(), 3u);
    const std::vector<plat::Vec3> rails = RailPoints(*ride);
    ASSERT_FALSE(rails.empty());
    float farthest = 0, steepest = 0, lowestAtRest = 1e9f, leastAlong = 1;
    float nearestCars = 1e9f, farthestCars = 0;
    int restFrames = 0;
    std::set<int32_t> keyframesSeen;
    std::vector<plat::Vec3> before;
    for (const auto& vehicle : ride->vehicles) before.push_back(vehicle->position);
    for (int frame = 0; frame < kWatchedFrames; ++frame) {
      bool still = true;
      for (size_t i = 0; i < ride->vehicles.size(); ++i) {
        const RideVehicle& vehicle = *ride->vehicles[i];
        float railHeight = 0;
        farthest = std::max(farthest, FromRails(rails, vehicle.position, &railHeight));
        steepest = std::max(steepest, std::fabs(vehicle.position.y - railHeight));
        keyframesSeen.insert(vehicle.keyframe);
        // Along the track: the way the vehicle came since the last frame.
        const plat::Vec3 ahead = vehicle.position - before[i];
        if (plat::Vec3LengthOf(ahead) == 0) lowestAtRest = std::min(lowestAtRest, vehicle.position.y);
        plat::Vec3 length;
        plat::Vec3TransformNormal(&length, plat::Vec3{1, 0, 0}, vehicle.orientation);
        if (plat::Vec3LengthOf(ahead) > 0 && plat::Vec3LengthOf(ahead) < kOnRails) {
          leastAlong = std::min(leastAlong, plat::Vec3Dot(plat::Vec3Normalized(length), plat::Vec3Normalized(ahead)));
        }
        before[i] = vehicle.position;
        if (plat::Vec3LengthOf(ahead) > 0) still = false;
        if (track.oneTrain && i > 0) {
          const float gap = plat::Vec3LengthOf(vehicle.position - ride->vehicles[i - 1]->position);
          nearestCars = std::min(nearestCars, gap);
          farthestCars = std::max(farthestCars, gap);
        }
      }
      if (still) ++restFrames;
      AdvanceMs(kFrameMs);
      ride->Update(kFrameSeconds);
    }
    EXPECT_GT(*keyframesSeen.rbegin(), ride->keyframeCount * 3 / 4) << "the ride never ran a lap";
    EXPECT_GT(restFrames, 0);
    EXPECT_LE(farthest, kOnRails) << "a vehicle left its rails";
    EXPECT_LE(steepest, kOnRailsHeight) << "a vehicle rode above or below its rails";
    EXPECT_GE(lowestAtRest, 0.0f) << "a vehicle waits sunk into the ground";
    EXPECT_GE(leastAlong, kFacingAlong) << "a vehicle runs turned off its track's way";
    if (track.oneTrain) {
      EXPECT_GE(nearestCars, kShortestCar) << "cars run into each other";
      EXPECT_LE(farthestCars, nearestCars * (1.0f + kTrainSlack)) << "the train's cars drift apart";
    }
    game->placedObjects.RemoveAllObjects();
  }
}

// The flume's channel holds water that its boats float in, all round the
// course: the water stands above a boat's keel and below its top, and the
// boat's upper part shows above the channel's sides.
TEST_F(DemoRidesTest, TheFlumesBoatsFloatInTheWaterOfItsChannel) {
  constexpr float kBoatShowing = 0.2f;
  constexpr float kSameSpot = 1e-3f;
  constexpr int32_t kEveryKeyframes = 400;
  CAttraction* flume = Place("Attr_Norwhistle", 0);
  ASSERT_NE(flume, nullptr);
  flume->Update(kFrameSeconds);  // builds the boats on the track
  ASSERT_FALSE(flume->keyframes.empty());
  std::vector<plat::Vec3> water, sides;
  float keel = 1e9f, top = -1e9f;
  for (const CParkModel* part : flume->partObjects) {
    for (const ZOdevuv3DObject* object : part->GetMeshObjects()) {
      const std::string name = object->GetName();
      const std::vector<plat::Vec3> points = MeshObjectPoints(*object);
      if (name == "Attr_Norwhistle_channel_water") water = points;
      if (name == "Attr_Norwhistle_channel_channel") sides = points;
      if (!part->IsVehicle() || name.find("_log") == std::string::npos) continue;
      for (const plat::Vec3& p : points) {
        keel = std::min(keel, p.y);
        top = std::max(top, p.y);
      }
    }
  }
  ASSERT_FALSE(water.empty()) << "the channel holds no water";
  ASSERT_FALSE(sides.empty());
  ASSERT_LT(keel, top) << "no boat";
  for (size_t k = 0; k < flume->keyframes.size(); k += kEveryKeyframes) {
    const plat::Vec3 at = flume->keyframes[k].position;
    float waterLevel = 0, floor = 0;
    FromRails(water, at, &waterLevel);
    // The channel's side beside the boat: the top of the wall that rises
    // from the channel's nearest point.
    FromRails(sides, at, &floor);
    const auto nearest = std::min_element(sides.begin(), sides.end(), [&](const plat::Vec3& a, const plat::Vec3& b) {
      return std::hypot(a.x - at.x, a.z - at.z) < std::hypot(b.x - at.x, b.z - at.z);
    });
    float sideTop = floor;
    for (const plat::Vec3& p : sides) {
      if (std::hypot(p.x - nearest->x, p.z - nearest->z) < kSameSpot) sideTop = std::max(sideTop, p.y);
    }
    EXPECT_GT(waterLevel, at.y + keel) << "keyframe " << k << ": the boat sits dry";
    EXPECT_LT(waterLevel, at.y + top) << "keyframe " << k << ": the boat sinks";
    EXPECT_LT(sideTop, at.y + top - kBoatShowing) << "keyframe " << k << ": the sides hide the boat";
  }
}

// Every ride of the demo park seats as many riders as it holds, each on a
// vehicle or on a part that turns or swings, so that they move with it.
TEST_F(DemoRidesTest, EveryRideSeatsItsRidersOnWhatMoves) {
  for (const char* id : {"Attr_Carousel", "Attr_MiniTrain", "Attr_SwingBoat", "Attr_Skarloop", "Attr_Norwhistle",
                         "Attr_Cobbleton"}) {
    SCOPED_TRACE(id);
    CAttraction* ride = Place(id, 0);
    ASSERT_NE(ride, nullptr);
    std::multiset<std::string> seats;
    for (size_t i = 0; i < ride->partObjects.size(); ++i) {
      const CParkModel* part = ride->partObjects[i];
      const bool moves = part->IsVehicle() || (i < ride->setupRecords.size() && ride->setupRecords[i]->rSpeed != 0);
      std::set<std::string> onThisPart;
      for (const ZOdevuv3DObject* object : part->GetMeshObjects()) {
        const std::string name = object->GetName();
        if (name.rfind("vis_", 0) != 0) continue;
        EXPECT_TRUE(moves) << name << " sits on a part that stands still";
        onThisPart.insert(name);
      }
      seats.insert(onThisPart.begin(), onThisPart.end());
    }
    std::multiset<std::string> wanted;
    for (int32_t seat = 1; seat <= ride->visitorCapacity; ++seat) {
      char name[16];
      std::snprintf(name, sizeof(name), "vis_%02d", seat);
      wanted.insert(name);
    }
    EXPECT_EQ(seats, wanted);
    game->placedObjects.RemoveAllObjects();
  }
}

}  // namespace
