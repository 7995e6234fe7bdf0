#include <SDL_events.h>
#include <gtest/gtest.h>

#include <utility>

#include "platform/input/Mouse.h"
#include "platform/input/ScanCodes.h"
#include "platform/input/SdlInput.h"

namespace {

constexpr int kHidW = 26, kHidRightCtrl = 228, kHidF24 = 115;

int KeysDown(const plat::InputSource& source) {
  int down = 0;
  for (int code = 0; code < plat::kKeyCount; ++code) down += source.IsKeyDown(code) ? 1 : 0;
  return down;
}

TEST(SdlInput, KeysSetTheGamesScanCodes) {
  plat::InputSource source;
  plat::FeedSdlKey(kHidW, true, source);
  plat::FeedSdlKey(kHidRightCtrl, true, source);
  EXPECT_TRUE(source.IsKeyDown(plat::kKeyW));
  EXPECT_TRUE(source.IsKeyDown(plat::kKeyRControl));
  plat::FeedSdlKey(kHidW, false, source);
  EXPECT_FALSE(source.IsKeyDown(plat::kKeyW));
  ASSERT_EQ(KeysDown(source), 1);
  // A key the game's keyboard lacks leaves the state alone: no code at all
  // goes down, and releasing it lets none go up.
  plat::FeedSdlKey(kHidF24, true, source);
  EXPECT_EQ(KeysDown(source), 1);
  plat::FeedSdlKey(kHidF24, false, source);
  EXPECT_TRUE(source.IsKeyDown(plat::kKeyRControl));
  EXPECT_EQ(KeysDown(source), 1);
}

// The window library numbers the right button 3 and the middle one 2; the
// game's order is left, right, middle.
TEST(SdlInput, ButtonsArriveInTheGamesOrder) {
  plat::InputSource source;
  plat::InputResult result;
  auto mouse = plat::Mouse::Create(plat::ProcessInstance(), result, source);
  ASSERT_NE(mouse, nullptr);
  ASSERT_EQ(mouse->Acquire(), plat::InputResult::Ok);

  const struct {
    int sdlButton;
    int index;
  } cases[] = {{1, 0}, {3, 1}, {2, 2}, {4, 3}};
  for (const auto& c : cases) {
    plat::FeedSdlMouseButton(c.sdlButton, true, source);
    plat::MouseState state;
    ASSERT_EQ(mouse->GetState(state), plat::InputResult::Ok);
    for (int i = 0; i < plat::kMouseButtonCount; ++i) {
      EXPECT_EQ(state.buttons[i], i == c.index ? plat::kKeyDownBit : 0) << c.sdlButton << " " << i;
    }
    plat::FeedSdlMouseButton(c.sdlButton, false, source);
  }
  plat::FeedSdlMouseButton(9, true, source);  // unknown buttons are ignored
  plat::MouseState state;
  ASSERT_EQ(mouse->GetState(state), plat::InputResult::Ok);
  for (uint8_t button : state.buttons) EXPECT_EQ(button, 0);
}

// The mouse moves by the way between the points where the window sees the
// pointer, whatever SDL counted as its movement (nothing for a warp, the
// device's own units for an absolute device); after a focus loss the next
// point only starts a new way.
TEST(SdlInput, ThePointersWayBetweenItsPointsMovesTheMouse) {
  plat::InputSource source;
  plat::InputResult result;
  auto mouse = plat::Mouse::Create(plat::ProcessInstance(), result, source);
  ASSERT_NE(mouse, nullptr);
  ASSERT_EQ(mouse->Acquire(), plat::InputResult::Ok);
  const auto motion = [&](int x, int y, int xrel) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = xrel;
    EXPECT_TRUE(plat::FeedSdlEvent(event, source));
  };
  const auto moved = [&] {
    plat::MouseState state;
    EXPECT_EQ(mouse->GetState(state), plat::InputResult::Ok);
    return std::pair<int, int>(state.dx, state.dy);
  };
  motion(100, 80, 0);
  EXPECT_EQ(moved(), std::make_pair(0, 0)) << "the first point starts the way";
  motion(130, 60, 0);     // a warp: SDL counts nothing
  motion(131, 61, 9000);  // an absolute device's units
  EXPECT_EQ(moved(), std::make_pair(31, -19));

  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_TRUE(plat::FeedSdlEvent(focusLost, source));
  motion(10, 10, -121);
  EXPECT_EQ(moved(), std::make_pair(0, 0)) << "the pointer came back elsewhere";
  motion(12, 15, 0);
  EXPECT_EQ(moved(), std::make_pair(2, 5));
}

}  // namespace
