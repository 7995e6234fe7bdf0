#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "park/objects/CAttraction.h"
#include "tests/park/objects/RideTestFixture.h"

namespace {

using attractiontest::RideFixture;
using Strings = std::vector<std::string>;

class RideCycleTest : public RideFixture {};

TEST_F(RideCycleTest, BrakingTrainSettlesAtFourWhateverItsFileSpeed) {
  CAttraction ride;
  MakeRide(ride, "Attr_Cobbleton", 3000, 100, 1, 0, 0);
  const int32_t expected[] = {80, 64, 52, 42, 34, 28, 23, 19, 16, 13, 11, 9, 8, 7, 6, 5, 4, 4, 4};
  for (int32_t speed : expected) {
    ride.UpdateRideCycle(0.001f);
    EXPECT_EQ(ride.trackSpeed, speed);
  }
}

TEST_F(RideCycleTest, TrainRunsItsLapPausesAndStartsAgain) {
  CAttraction ride;
  MakeRide(ride, "Attr_MiniTrain", 100, 25, 1, 3, 30);  // a lap of 4 s
  ASSERT_EQ(ride.cyclePaused, 1);
  RunRide(ride, 10.5, 60);  // the pause after building, then half a second of the lap
  EXPECT_EQ(ride.cyclePaused, 0);
  EXPECT_EQ(Sounds(), (Strings{"play Attr_MiniTrain_NOISE", "play Attr_MiniTrain_STARTING"}));
  RunRide(ride, 2.0, 60);
  EXPECT_NEAR(ride.progressIndex, 62, 1);
  // The cars stand at their distances behind the head, wrapping round the lap.
  EXPECT_EQ(ride.vehicles[0]->keyframe, ride.progressIndex - 70 + 100);
  EXPECT_EQ(ride.vehicles[2]->keyframe, ride.progressIndex - 10);
  EXPECT_EQ(ride.vehicles[2]->position.x, static_cast<float>(ride.vehicles[2]->keyframe));
  RunRide(ride, 2.1, 60);
  EXPECT_EQ(ride.cyclePaused, 1);
  EXPECT_EQ(ride.progressIndex, 0);
  EXPECT_EQ(Sounds().back(), "stop Attr_MiniTrain_NOISE");

  // Held, the train stands in the station and takes up its place when let go.
  RunRide(ride, 10.5, 60);
  RunRide(ride, 1.0, 60);
  const float before = ride.progress;
  ride.isHeld = 1;
  RunRide(ride, 1.0, 60);
  EXPECT_EQ(ride.progressIndex, 0);
  EXPECT_EQ(ride.progress, before);
  ride.isHeld = 0;
  RunRide(ride, 0.5, 60);
  EXPECT_NEAR(ride.progressIndex, before + 12.5f, 1);
}

TEST_F(RideCycleTest, ClosedTrainFinishesItsLapAndStaysInTheStation) {
  CAttraction ride;
  MakeRide(ride, "Attr_MiniTrain", 100, 25, 1, 1, 10);
  RunRide(ride, 12.0, 60);
  ASSERT_GT(ride.progressIndex, 0);
  ride.isClosed = 1;
  RunRide(ride, 3.0, 60);
  EXPECT_EQ(ride.progressIndex, 0);
  RunRide(ride, 30.0, 60);
  EXPECT_EQ(ride.progressIndex, 0);
  ride.isClosed = 0;
  RunRide(ride, 1.0, 60);
  EXPECT_GT(ride.progressIndex, 0);
}

TEST_F(RideCycleTest, RideOfUnknownKindNeverMoves) {
  CAttraction ride;
  MakeRide(ride, "Attr_MiniTrain", 100, 25, 1, 1, 10);
  ride.rideKind = 3;
  RunRide(ride, 30.0, 30);
  EXPECT_EQ(ride.progressIndex, 0);
  EXPECT_EQ(ride.cyclePaused, 0);
}

TEST_F(RideCycleTest, IndependentVehiclesLeaveOneAfterAnother) {
  CAttraction ride;
  MakeRide(ride, "Attr_Plonkett", 300, 10, 1, 3, 50);  // a lap of 30 s
  ASSERT_EQ(ride.vehicles[0]->waitStep, 10000u);
  const struct {
    double until;
    uint8_t waiting[3];
  } steps[] = {{9.9, {1, 1, 1}}, {10.1, {0, 1, 1}}, {19.9, {0, 1, 1}}, {20.1, {0, 0, 1}}, {30.1, {0, 0, 0}}};
  double at = 0;
  for (const auto& step : steps) {
    RunRide(ride, step.until - at, 100);
    at = step.until;
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ride.vehicles[i]->waiting, step.waiting[i]) << step.until << " s, " << i;
  }
  EXPECT_EQ(ride.cyclePaused, 0);
  // Each vehicle runs its own lap from its place in the station, behind
  // the lap's start: the first has come furthest.
  const auto cameFromItsPlace = [&](size_t i) {
    const RideVehicle& vehicle = *ride.vehicles[i];
    return (vehicle.keyframe - vehicle.trackOffset + ride.keyframeCount) % ride.keyframeCount;
  };
  EXPECT_NEAR(cameFromItsPlace(0), 200, 2);
  EXPECT_NEAR(cameFromItsPlace(1), 100, 2);
  EXPECT_NEAR(cameFromItsPlace(2), 0, 2);
}

// Each independent vehicle comes home to its own place in the station,
// where it stood when it was made, one behind another: none stands on
// another in the station, and each runs the whole lap.
TEST_F(RideCycleTest, IndependentVehiclesComeHomeToTheirOwnPlacesInTheStation) {
  CAttraction ride;
  MakeRide(ride, "Attr_Norwhistle", 300, 10, 1, 3, 50);  // a lap of 30 s, leaving every 10 s
  std::vector<int32_t> places;
  for (const auto& vehicle : ride.vehicles) places.push_back(vehicle->keyframe);
  EXPECT_EQ(places, (std::vector<int32_t>{250, 200, 150})) << "made at their places";
  // Once all three are out, the ride closes: they come home and stay.
  for (int frame = 0; frame < 100 * 40 && ride.cyclePaused != 0; ++frame) RunRide(ride, 0.01, 100);
  ASSERT_EQ(ride.cyclePaused, 0) << "the vehicles were never all on the track at once";
  ride.isClosed = 1;
  for (int frame = 0; frame < 100 * 40 && !ride.IsInStation(); ++frame) RunRide(ride, 0.01, 100);
  EXPECT_EQ(ride.runsDone, 3u) << "not every vehicle ran its lap";
  for (size_t i = 0; i < 3; ++i) {
    const RideVehicle& vehicle = *ride.vehicles[i];
    EXPECT_EQ(vehicle.waiting, 1) << i;
    EXPECT_EQ(vehicle.keyframe, places[i]) << i;
    EXPECT_EQ(vehicle.position.x, static_cast<float>(places[i])) << i;
  }
}

// Closed while it sends its vehicles off, a ride of independent vehicles
// still sends off the one whose turn has not come (the rides' service
// closes a ride soon after it starts it), and stands only once every one
// is home; it sends none off again until it opens.
TEST_F(RideCycleTest, AClosedRideOfIndependentVehiclesEndsItsRunAndStandsOnlyOnceEveryOneIsHome) {
  CAttraction ride;
  MakeRide(ride, "Attr_Norwhistle", 300, 10, 1, 3, 50);  // a lap of 30 s, leaving every 10 s
  ride.vehiclesBuilt = 1;
  RunRide(ride, 20.5, 100);
  ASSERT_EQ(ride.vehicles[0]->waiting, 0);
  ASSERT_EQ(ride.vehicles[1]->waiting, 0);
  ASSERT_EQ(ride.vehicles[2]->waiting, 1);
  ride.isClosed = 1;
  bool thirdLeft = false;
  bool laterOneHomeFirst = false;
  int framesOut = 0;
  for (int frame = 0; frame < 100 * 60 && !ride.IsInStation(); ++frame) {
    EXPECT_TRUE(ride.IsLapUnderWay()) << "a vehicle is still out or still to leave";
    RunRide(ride, 0.01, 100);
    thirdLeft |= ride.vehicles[2]->waiting == 0;
    laterOneHomeFirst |= ride.vehicles[1]->waiting != 0 && ride.vehicles[0]->waiting == 0;
    ++framesOut;
  }
  EXPECT_TRUE(ride.IsInStation()) << "a vehicle never came home";
  EXPECT_TRUE(thirdLeft) << "the closed ride's run did not send its last vehicle off";
  EXPECT_FALSE(laterOneHomeFirst);
  EXPECT_GT(framesOut, 100 * 35) << "the last vehicle stopped before its lap was done";
  EXPECT_FALSE(ride.IsLapUnderWay());
  for (const auto& vehicle : ride.vehicles) EXPECT_EQ(vehicle->keyframe, vehicle->trackOffset);
  RunRide(ride, 40.0, 100);
  EXPECT_TRUE(ride.IsInStation()) << "the closed ride left its station";
  ride.isClosed = 0;
  RunRide(ride, 0.1, 100);
  EXPECT_FALSE(ride.IsInStation()) << "the opened ride stayed";
}

// A train's pause in its station and a boat's wait there are the game's
// time: at four times the speed they pass in a quarter of the real time, and
// last as long in park time as at the normal speed.
TEST_F(RideCycleTest, ATrainsPauseAndABoatsWaitPassInTheGamesTime) {
  constexpr int kFramesPerSecond = 60;
  constexpr double kQuarterPause = 2.5;  // of the 10 s pause, in real seconds
  const struct {
    const char* id;
    int vehicles, spacing;
  } rides[] = {{"Attr_MiniTrain", 1, 10}, {"Attr_Plonkett", 3, 50}};
  for (const auto& r : rides) {
    for (const int speed : {1, 4}) {
      SCOPED_TRACE(std::string(r.id) + " at speed " + std::to_string(speed));
      host.clock.gameSpeed = speed;
      CAttraction ride;
      MakeRide(ride, r.id, 300, 25, 1, r.vehicles, r.spacing);
      ride.pauseStartTick = host.clock.playedMs;  // the train's pause begins as it is built
      RunRide(ride, kQuarterPause - 0.1, kFramesPerSecond, speed);
      EXPECT_TRUE(ride.IsInStation()) << "left before its pause was over";
      RunRide(ride, 0.2, kFramesPerSecond, speed);
      EXPECT_EQ(ride.IsInStation(), speed == 1) << "the pause passed on the real clock alone";
    }
  }
}

TEST_F(RideCycleTest, SlowVehiclesCoverTheSameTrackAtEveryFrameRate) {
  // Six keyframes a second: less than one per frame at every rate here.
  for (int fps : {30, 60, 144}) {
    CAttraction ride;
    MakeRide(ride, "Attr_Plonkett", 600, 6, 1, 1, 0);
    RunRide(ride, 10.5, fps);  // leaves after 10 s
    ASSERT_EQ(ride.vehicles[0]->waiting, 0) << fps;
    RunRide(ride, 20.0, fps);
    EXPECT_NEAR(ride.vehicles[0]->keyframe, 123, 2) << fps << " frames per second";
  }
}

TEST_F(RideCycleTest, BrakingVehicleRideWaitsFourTimesLongerAndStillMoves) {
  CAttraction ride;
  MakeRide(ride, "Attr_Murrowick", 400, 20, 1, 2, 100);  // 20 s lap, waitStep 10 s
  RunRide(ride, 10.5, 144);
  EXPECT_EQ(ride.vehicles[0]->waiting, 0);
  RunRide(ride, 39.0, 144);
  EXPECT_EQ(ride.vehicles[1]->waiting, 1);  // leaves after 4 x 10000 + 10000 ms
  RunRide(ride, 1.0, 144);
  EXPECT_EQ(ride.vehicles[1]->waiting, 0);
  EXPECT_EQ(ride.trackSpeed, 6);
  EXPECT_GT(ride.vehicles[0]->keyframe, 0);
}

}  // namespace
