// A present hands the frame to the driver and returns: the window shows the
// frame once its back buffer is about to be drawn again (or the window is
// read, or another frame is presented), never a frame still being drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/live/gl/LiveDevice.h"

namespace {

using live_test::LiveDeviceTest;
using live_test::NearColor;

constexpr std::uint32_t kFirstFrame = 0xFFC02010;
constexpr std::uint32_t kSecondFrame = 0xFF10C040;
constexpr std::uint32_t kElsewhere = 0xFF2040C0;
constexpr int kTargetSide = 64;
constexpr int kMiddleX = live_test::kWidth / 2;
constexpr int kMiddleY = live_test::kHeight / 2;

}  // namespace

TEST_F(LiveDeviceTest, TheWindowShowsEachPresentedFrameAndNeverOneBeingDrawn) {
  plat::Device& d = *live_;
  const std::shared_ptr<plat::Surface> back = d.GetRenderTarget(0);
  auto target = d.CreateTexture(kTargetSide, kTargetSide, 1, plat::Usage::RenderTarget, plat::Format::A8R8G8B8,
                                plat::Pool::Default);
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(d.Clear(plat::ClearFlags::Target, kFirstFrame, 1.0f, 0));
  d.Present();

  // The next frame draws into another target first, then into the back
  // buffer: the first frame reaches the window whole.
  ASSERT_TRUE(d.SetRenderTarget(0, target->GetSurfaceLevel(0)));
  ASSERT_TRUE(d.Clear(plat::ClearFlags::Target, kElsewhere, 1.0f, 0));
  ASSERT_TRUE(d.SetRenderTarget(0, back));
  ASSERT_TRUE(d.Clear(plat::ClearFlags::Target, kSecondFrame, 1.0f, 0));
  EXPECT_TRUE(NearColor(At(Shown(), kMiddleX, kMiddleY), kFirstFrame, 1)) << "the frame being drawn reached the window";

  d.Present();
  EXPECT_TRUE(NearColor(At(Shown(), kMiddleX, kMiddleY), kSecondFrame, 1));
  // Presented again with nothing drawn between: the same picture.
  d.Present();
  d.Present();
  EXPECT_TRUE(NearColor(At(Shown(), kMiddleX, kMiddleY), kSecondFrame, 1));
  ExpectNoGlErrors();
}
