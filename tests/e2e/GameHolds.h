#pragma once
// The game's speed set with the speed window, stretches of play undrawn,
// and the three ways a player's game stands still for five minutes of real
// time: the speed window's pause, the pause menu, and one frame of the main
// loop held that long by a load or a system dialog.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "screens/REraduzizSpeedWindow.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/PlayerSteps.h"

namespace e2e {

// How a run under way is held and let go again.
enum class Hold {
  kPausedBySpeed,  // the speed window's pause, then its normal speed
  kPauseMenu,      // the game bar's menu, its pause, then resume
  kLongFrame,      // one frame of the main loop that took that long
};

// The speed window opened from the game bar; its buttons then set the
// speed with a click each.
inline void OpenSpeedWindow(GameSession& session) {
  if (!session.Shown(demo_gui::kSpeed)) ClickButtons(session, {demo_gui::kSpeedButton});
  ASSERT_TRUE(session.Shown(demo_gui::kSpeed));
}
inline void SetSpeed(GameSession& session, int32_t button, int32_t speed) {
  ASSERT_NO_FATAL_FAILURE(OpenSpeedWindow(session));
  ClickButtons(session, {button});
  ASSERT_EQ(session.game->gameSpeed, speed);
}

// Frames of the given length, undrawn, until the test holds.
inline bool PlayUndrawnUntil(GameSession& session, const std::function<bool()>& done, int maxFrames,
                             uint32_t frameMs) {
  session.drawing = false;
  const bool held = session.RunUntil(done, maxFrames, frameMs);
  session.drawing = true;
  return held;
}

// The five minutes held: of frames at the game's frame rate, or one.
inline void HoldFiveMinutes(GameSession& session, Hold hold) {
  constexpr int kFramesPerSecond = 30;
  constexpr uint32_t kFrameMs = 1000 / kFramesPerSecond;
  constexpr int kFiveMinutesOfFrames = 5 * 60 * kFramesPerSecond;
  constexpr uint32_t kFiveMinutesMs = 5 * 60 * 1000;
  const auto never = [] { return false; };
  switch (hold) {
    case Hold::kPausedBySpeed:
      ASSERT_NO_FATAL_FAILURE(SetSpeed(session, REraduzizSpeedWindow::kPauseId, REraduzizSpeedWindow::kPaused));
      PlayUndrawnUntil(session, never, kFiveMinutesOfFrames, kFrameMs);
      ASSERT_NO_FATAL_FAILURE(SetSpeed(session, REraduzizSpeedWindow::kNormalId, REraduzizSpeedWindow::kNormalSpeed));
      break;
    case Hold::kPauseMenu:
      ClickButtons(session, {demo_gui::kMenuButton, demo_gui::kPauseButton});
      ASSERT_TRUE(session.Shown(demo_gui::kPauseMenu));
      ASSERT_EQ(session.game->simulationHalted, 1);
      PlayUndrawnUntil(session, never, kFiveMinutesOfFrames, kFrameMs);
      ClickButtons(session, {demo_gui::kResumeButton});
      ASSERT_EQ(session.game->simulationHalted, 0);
      break;
    case Hold::kLongFrame:
      ASSERT_TRUE(session.Frame(kFiveMinutesMs));
      break;
  }
}

}  // namespace e2e
