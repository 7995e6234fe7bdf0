/*
 * Makes the main object, sets up its display, answers window messages and drives the frame loop.
 * SetUpDisplay reads the settings, fits the size to a GUI description and applies the features,
 * then sizes the window and the device to the result. RunMainLoop drains waiting messages first
 * and runs a frame only when none waits. Each frame is timed by FrameClock, then steps the
 * optional input script and saves any screenshot due at that frame. Reaching the frame count, or a
 * failed script, posts the quit message, whose code the loop returns on a later pass.
 */
#include "app/GameShell.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>

#include "app/InputScript.h"
#include "app/VAvazadOvurUrovi.h"
#include "engine/core/Globals.h"
#include "engine/media/ZOdevuvMusic.h"
#include "engine/render/ZOdevuvDevice.h"
#include "platform/gfx/Screenshot.h"
#include "platform/os/Clock.h"
#include "platform/os/Window.h"

namespace {

constexpr int kBitsPerPixel = 32;
constexpr int kFullScreen = 0;

// Seconds since the last call, from the performance counter, or from the
// millisecond ticks where there is none; held to 0..kMaxFrameSeconds.
class FrameClock {
 public:
  FrameClock() {
    const int64_t frequency = plat::PerformanceFrequency();
    // A frequency of 0 or less means no performance counter, so the millisecond tick count is
    // used, at 0.001 s a tick.
    m_useCounter = frequency > 0;
    m_secondsPerTick = m_useCounter ? 1.0 / double(frequency) : kSecondsPerMillisecond;
    m_last = Now();
  }

  float Tick() {
    const int64_t now = Now();
    const double seconds = double(now - m_last) * m_secondsPerTick;
    m_last = now;
    // A clock that stepped back gives 0, and a 2-second stall gives kMaxFrameSeconds, 0.25.
    return float(std::clamp(seconds, 0.0, double(kMaxFrameSeconds)));
  }

 private:
  static constexpr double kSecondsPerMillisecond = 0.001;

  int64_t Now() const { return m_useCounter ? plat::PerformanceCounter() : int64_t(plat::TickCount()); }

  bool m_useCounter = false;
  double m_secondsPerTick = kSecondsPerMillisecond;
  int64_t m_last = 0;
};

// The frame is updated and drawn before input is polled, and the GUI commands that input queued
// run within the same frame before the finished ones are removed.
void RunFrame(VAvazadOvurUrovi& game, float seconds) {
  game.UpdateFrame(seconds);
  game.Frame(seconds);
  game.PollInput();
  game.RunQueuedGuiCommands();
  game.RemoveDoneGuiCommands();
}

void SaveScreenshot(const std::string& folder, int frame) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  char name[32];
  // A frame number is padded to four digits, so frame 7 is saved as frame_0007.png.
  std::snprintf(name, sizeof name, "/frame_%04d.png", frame);
  plat::Device* device = CurrentDevice();
  if (!device || !plat::SaveScreenshot(*device, folder + name)) {
    std::fprintf(stderr, "halvenor: cannot save the screenshot %s%s\n", folder.c_str(), name);
  }
}

// The exit code of a run whose frames are up, or whose script gave up.
int EndOfFrames(const InputScript* script) {
  // No script, or a finished one, gives exit code 0.
  if (!script || script->Finished()) return 0;
  std::fprintf(stderr, "halvenor: the input script did not finish: %s\n", script->Waiting().c_str());
  return kExitScriptUnfinished;
}

}  // namespace

std::unique_ptr<VAvazadOvurUrovi> CreateMainObject() {
  // With nothrow, a failed allocation gives null instead of an exception, and the caller must
  // check for it.
  return std::unique_ptr<VAvazadOvurUrovi>(new (std::nothrow) VAvazadOvurUrovi());
}

DisplaySettings SetUpDisplay(VAvazadOvurUrovi& game, plat::WindowHandle window) {
  DisplaySettings display = ReadDisplaySettings(game.Settings());
  // The size is fitted before the window and the device are sized, so both get the size that may
  // have been reduced.
  FitToGuiDescription(display, game.baseDirectory);
  ApplyDisplaySettings(display, game);
  plat::SetClientSize(window, display.width, display.height);
  game.InitDevice(display.width, display.height, kBitsPerPixel, kFullScreen);
  return display;
}

std::intptr_t MainWndProc(plat::WindowHandle window, unsigned message, std::uintptr_t wParam,
                          std::intptr_t lParam) {
  VAvazadOvurUrovi* game = g_game;
  // The message is kept in the main object so that RouteMessage can be handed its address.
  if (game) game->lastMessage = {message, wParam, lParam, window};
  switch (message) {
    case plat::kWmKeyDown:
      // While the world loads, its thread is still making the elements a
      // key would be offered to.
      if (game && game->TakesPlayerInput()) game->RouteMessage(&game->lastMessage, 0);
      return 0;
    case plat::kWmDestroy:
      // The loading threads write into the main object, which the loop
      // deletes right after the quit message.
      if (game) game->JoinLoadingThreads();
      plat::PostQuitMessage(0);
      return 0;
    case plat::kWmMouseWheel:
      // The wheel's wParam is cut to its low 32 bits and passed whole to the zoom.
      if (game) game->ZoomByWheel(int32_t(uint32_t(wParam)));
      return 0;
    case kMusicGraphNotification:
      if (game && g_music) g_music->HandleGraphEvents();
      return 0;
    default:
      // Painting included: the frame loop draws.
      return 0;
  }
}

int RunMainLoop(VAvazadOvurUrovi& game, const LoopOptions& options) {
  plat::Message message;
  // A quit message already waiting ends the run before the clock starts or any frame runs.
  if (plat::PeekMessage(message, false) && message.message == plat::kWmQuit) return int(message.wParam);
  FrameClock clock;
  int framesRun = 0;
  // Only the next listed frame is compared, so screenshotFrames must be in ascending order. An
  // entry below the one before it is never reached.
  auto nextShot = options.screenshotFrames.begin();
  for (;;) {
    // Every waiting message is handled before the next frame, so a steady stream of messages holds
    // the frames back.
    if (plat::PeekMessage(message)) {
      if (message.message == plat::kWmQuit) return int(message.wParam);
      plat::DispatchMessage(message);
      continue;
    }
    const float seconds = clock.Tick();
    RunFrame(game, seconds);
    ++framesRun;
    if (options.script) options.script->Step(game, seconds);
    if (nextShot != options.screenshotFrames.end() && *nextShot == framesRun) {
      SaveScreenshot(options.screenshotDir, framesRun);
      ++nextShot;
    }
    const bool scriptFailed = options.script && options.script->Failed();
    // Posting does not end the loop by itself: the next pass picks up the quit message and returns
    // its code. With frames at 0 the count never matches, so only a failed script ends the loop
    // here.
    if (framesRun == options.frames || scriptFailed) plat::PostQuitMessage(EndOfFrames(options.script));
  }
}
