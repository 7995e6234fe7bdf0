// A ride's animated figures when the rides' service closes it: they play
// on to the start of their loop and stand there, and the ride's noise stops
// with them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/ZOdevuvCharacter.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "park/objects/CAttraction.h"
#include "tests/park/objects/RideTestFixture.h"
#include "tests/platform/mesh/XFixture.h"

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

}  // namespace
