// What a second new player met, played with the mouse in halvenor on a
// copy of the demo park, headless: a click shorter than a slow frame
// reaches the game once.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/input/InputSource.h"
#include "screens/REraduzizSummaryScreen.h"
#include "screens/REraduzizTicketScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/ScreenTour.h"

namespace {

using e2e::GameSession;
using e2e::ScreenTour;
using e2e::Start;
using namespace e2e::demo_gui;

// A slow machine's frame, longer than a quick click.
constexpr uint32_t kSlowFrameMs = 150;
// Clicks made inside one frame.
constexpr int kClicksInAFrame = 2;
// Frames in which a click's press and release reach the game, one each.
constexpr int kFramesPerClick = 2;

class SecondNewPlayer : public ::testing::Test {
 protected:
  // Each test's own copy of the park: CTest runs them side by side.
  SecondNewPlayer() : tour(plat::WindowBackend::Headless, e2e::ParkCopy::RunningTestName()) {}

  void SetUp() override {
    ASSERT_EQ(tour.park.Error(), "");
    ASSERT_TRUE(tour.Load());
  }

  VAvazadOvurUrovi& Game() { return tour.Game(); }
  GameSession& Session() { return tour.session; }

  void Click(const std::vector<e2e::Step>& steps) {
    for (const e2e::Step& step : steps) {
      ASSERT_TRUE(tour.Click(step)) << step.element << " is not there to click; shown: " << tour.ShownPages();
    }
  }

  // Clicks on the element whose presses and releases all fall between two
  // slow frames; then the frames that take them in.
  void QuickClicks(int32_t id, int clicks) {
    const CGuiElement* element = Game().FindElement(id);
    ASSERT_TRUE(element && element->IsVisible()) << id;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    element->GetRect(left, top, right, bottom);
    Session().MoveMouseToScreen((left + right) / 2, (top + bottom) / 2);
    for (int n = 0; n < clicks; ++n) {
      plat::InputSource::Shared().SetMouseButton(GameSession::kLeftButton, true);
      plat::InputSource::Shared().SetMouseButton(GameSession::kLeftButton, false);
    }
    for (int n = 0; n < clicks * kFramesPerClick + 1; ++n) ASSERT_TRUE(Session().Frame(kSlowFrameMs));
  }

  ScreenTour tour;
};

// At a few frames a second, a click is over before the next frame: each of
// them still reaches the game, once.
TEST_F(SecondNewPlayer, QuickClicksInsideOneSlowFrameEachReachTheGameOnce) {
  ASSERT_TRUE(tour.Begin(Start::kFreeGame));
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  ASSERT_NO_FATAL_FAILURE(QuickClicks(kFinanceButton, 1));
  ASSERT_NO_FATAL_FAILURE(QuickClicks(REraduzizSummaryScreen::kTicketId, 1));
  ASSERT_TRUE(tour.IsShown(REraduzizTicketScreen::kPlusId)) << tour.ShownPages();
  const int64_t price = tour.TextNumber(REraduzizTicketScreen::kPriceId);
  ASSERT_GT(price, 0);
  ASSERT_NO_FATAL_FAILURE(QuickClicks(REraduzizTicketScreen::kPlusId, kClicksInAFrame));
  EXPECT_EQ(tour.TextNumber(REraduzizTicketScreen::kPriceId), price + kClicksInAFrame);
}

}  // namespace
