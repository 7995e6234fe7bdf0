// The device's gamma: once a ramp is set, the window shows every presented
// frame through it, channel by channel; before, the frame as it was drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/live/gl/LiveDevice.h"

namespace {

using live_test::LiveDeviceTest;
using live_test::NearColor;

constexpr std::uint32_t kTopColour = 0xFF804020;
constexpr std::uint32_t kBottomColour = 0xFF20A0C0;
constexpr std::uint16_t kRampTop = 0xFFFF;
constexpr int kLevels = 256;

class GlGammaTest : public LiveDeviceTest {
 protected:
  // The top half in one colour, the bottom half in another, presented; what
  // the window then shows at the middle of each half.
  void PresentHalves(std::uint32_t* top, std::uint32_t* bottom) {
    const int half = live_test::kHeight / 2;
    for (const auto& [y, colour] : {std::pair{0, kTopColour}, std::pair{half, kBottomColour}}) {
      live_->SetViewport({0, std::uint32_t(y), live_test::kWidth, std::uint32_t(half), 0.0f, 1.0f});
      ASSERT_TRUE(live_->Clear(plat::ClearFlags::Target, colour, 1.0f, 0));
    }
    live_->Present();
    const std::vector<std::uint32_t> shown = Shown();
    *top = At(shown, live_test::kWidth / 2, half / 2);
    *bottom = At(shown, live_test::kWidth / 2, half + half / 2);
  }
};

}  // namespace

TEST_F(GlGammaTest, TheWindowShowsThePresentedFrameThroughTheRampOnceOneIsSet) {
  std::uint32_t top = 0, bottom = 0;
  PresentHalves(&top, &bottom);
  EXPECT_TRUE(NearColor(top, kTopColour, 1));
  EXPECT_TRUE(NearColor(bottom, kBottomColour, 1));

  // Red turned round, green kept, blue put out.
  plat::GammaRamp ramp;
  for (int level = 0; level < kLevels; ++level) {
    ramp.red[level] = std::uint16_t((kLevels - 1 - level) * kRampTop / (kLevels - 1));
    ramp.green[level] = std::uint16_t(level * kRampTop / (kLevels - 1));
    ramp.blue[level] = 0;
  }
  ASSERT_TRUE(live_->SetGammaRamp(ramp));
  PresentHalves(&top, &bottom);
  EXPECT_TRUE(NearColor(top, 0xFF7F4000, 1));
  EXPECT_TRUE(NearColor(bottom, 0xFFDFA000, 1));
  for (const std::string& line : debugOutput_) EXPECT_EQ(line.find("gamma"), std::string::npos) << line;

  EXPECT_FALSE(headless_->SetGammaRamp(ramp)) << "a device without a picture shows no ramp";
}
