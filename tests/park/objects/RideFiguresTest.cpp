// A ride's animated figures when the rides' service closes it: they play
// on to the start of their loop and stand there, and the ride's noise stops
// with them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ZOdevuvCharacter.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "park/objects/CAttraction.h"
#include "tests/park/objects/RideTestFixture.h"
#include "tests/platform/mesh/XFixture.h"
#include "world/objects/CParkModel.h"

namespace {

using Strings = std::vector<std::string>;

// The fixture figure's idle loop: 0.5 s played at speed 0.8.
constexpr double kLoopSeconds = 0.625;
constexpr double kFrameSeconds = 0.05;

class RideFiguresTest : public attractiontest::RideFixture {
 protected:
  void SetUp() override {
    RideFixture::SetUp();
    device_->InitEngineDevice(800, 600, 32, 0, 1);
    tree.Write("models/figure.X", xfixture::ModelText());
    ASSERT_EQ(figure_.Load("models\\figure.X"), plat::kMeshOk);
    figure_.SetAnimationSet(1);
    ride_.id = "Attr_Carousel";
    ride_.figures = {&figure_};
  }
  void TearDown() override {
    device_.reset();
    g_shadowMapSurface.reset();
    g_shadowDepthSurface.reset();
    RideFixture::TearDown();
  }
  // The figure plays as its drawing advances it, then the ride's frame.
  void Frame(double seconds) {
    figure_.AdvanceAnimation(seconds);
    ride_.Update(float(seconds));
  }

  std::unique_ptr<ZOdevuvDevice> device_ = std::make_unique<ZOdevuvDevice>(nullptr);
  ZOdevuvCharacter figure_;
  CAttraction ride_;
};

TEST_F(RideFiguresTest, AClosedRidesFiguresPlayToTheStartOfTheirLoopAndTheNoiseStopsThere) {
  ride_.StartRun();
  // A loop and a half: in the middle of its second loop.
  double played = 1.5 * kLoopSeconds;
  figure_.AdvanceAnimation(played);
  ride_.StopRun();
  EXPECT_FALSE(figure_.IsPaused()) << "stopped in the middle of its loop";
  EXPECT_EQ(Sounds("stop"), Strings{});
  while (!figure_.IsPaused() && played < 3 * kLoopSeconds) {
    Frame(kFrameSeconds);
    played += kFrameSeconds;
  }
  EXPECT_TRUE(figure_.IsPaused()) << "the figure played on";
  EXPECT_GE(played, 2 * kLoopSeconds - 1e-9);
  EXPECT_LT(played, 2 * kLoopSeconds + kFrameSeconds);
  EXPECT_EQ(Sounds("stop"), Strings{"stop Attr_Carousel_NOISE"});
  for (int i = 0; i < 20; ++i) Frame(kFrameSeconds);
  EXPECT_TRUE(figure_.IsPaused());
  EXPECT_EQ(Sounds("stop"), Strings{"stop Attr_Carousel_NOISE"}) << "stopped once";

  // Started again, the figure plays; stopped right at its loop's start, it
  // stands there at once, and so does the noise.
  ride_.StartRun();
  EXPECT_FALSE(figure_.IsPaused());
  Frame(3 * kLoopSeconds - played + 0.01);
  ride_.StopRun();
  EXPECT_TRUE(figure_.IsPaused());
  EXPECT_EQ(Sounds("stop"), (Strings{"stop Attr_Carousel_NOISE", "stop Attr_Carousel_NOISE"}));
}

// A ride with figures that also runs a lap or swings: closed by the rides'
// service while its train is out on its lap, or while its boat swings high,
// it keeps its noise until the train is home or the boat hangs straight,
// although its figures come round to the start of their loop before that;
// then the noise stops and the figures stand.
TEST_F(RideFiguresTest, AClosedRideKeepsItsNoiseWhileItsLapOrSwingGoesOnThoughItsFiguresStand) {
  constexpr float kArc = 40.0f;
  constexpr int kMostFrames = 20 * 20;  // 20 s
  struct Case {
    const char* what;
    bool track;
  };
  for (const Case& c : {Case{"a train on its lap", true}, Case{"a boat swinging", false}}) {
    SCOPED_TRACE(c.what);
    CAttraction ride;
    ride.figures = {&figure_};
    CParkModel base, moving;
    ride.partObjects = {&base, &moving};
    ride.setupRecords.push_back(std::make_unique<ObjectSetupRecord>());
    auto record = std::make_unique<ObjectSetupRecord>();
    if (c.track) {
      ride.id = "Attr_MiniTrain";
      WriteTrack("train.txt", 100, 25, 1);  // a lap of 4 s
      record->animPath = "train.txt";
      record->itemCount = 1;
      record->itemOffset = 10;
    } else {
      ride.id = "Attr_SwingBoat";
      record->swings = 1;
      record->rotateBegin = -kArc;
      record->rotateEnd = kArc;
      record->rSpeed = 1.2f;
      record->rotAxis = {0, 0, 1};
    }
    const ObjectSetupRecord& part = *record;
    ride.setupRecords.push_back(std::move(record));
    const auto frame = [&] {
      AdvanceMs(uint32_t(kFrameSeconds * 1000));
      figure_.AdvanceAnimation(kFrameSeconds);
      ride.Update(float(kFrameSeconds));
    };
    const auto underWay = [&] { return c.track ? ride.progressIndex != 0 : part.angle != 0; };
    ride.StartRun();
    // Out on its lap, or swung high; the figures a frame before they come
    // round to the start of their loop.
    double played = 0;
    for (int f = 0; f < kMostFrames && !(c.track ? ride.progressIndex > 10 : part.angle >= kArc * 0.0174f); ++f) {
      frame();
      played += kFrameSeconds;
    }
    ASSERT_TRUE(underWay());
    figure_.AdvanceAnimation(kLoopSeconds - std::fmod(played, kLoopSeconds) - kFrameSeconds);
    sounds.clear();
    ride.StopRun();
    int stopsUnderWay = 0;
    for (int f = 0; f < kMostFrames && (underWay() || !figure_.IsPaused()); ++f) {
      frame();
      if (!underWay()) continue;
      stopsUnderWay += int(Sounds("stop").size());
      sounds.clear();
    }
    EXPECT_FALSE(underWay()) << "never came to rest";
    EXPECT_TRUE(figure_.IsPaused()) << "the figure played on";
    EXPECT_EQ(stopsUnderWay, 0) << "the noise stopped while the ride still moved";
    EXPECT_FALSE(Sounds("stop").empty()) << "the noise never stopped";
    figure_.ResumeAnimation();
  }
}

}  // namespace
