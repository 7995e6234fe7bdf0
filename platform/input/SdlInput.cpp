#include "platform/input/SdlInput.h"

#include <SDL_events.h>
#include <SDL_mouse.h>
#include <SDL_video.h>

#include "platform/input/ScanCodes.h"
#include "platform/os/SdlWindow.h"

namespace plat {
namespace {

constexpr int kWheelNotch = 120;

int ButtonIndex(int sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    default:
      return -1;
  }
}

void FeedShared(const SDL_Event& event) { FeedSdlEvent(event); }

// The point in the window's size, which the game's picture fills however
// large the desktop made the window.
void MovePointer(const SDL_MouseMotionEvent& motion, InputSource& source) {
  int width = 0, height = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(motion.windowID)) SDL_GetWindowSize(window, &width, &height);
  source.MovePointerTo(motion.x, motion.y, width, height);
}

// Where the pointer stands in the window, asked of the window system: a
// window that shows, moves or changes its size under a pointer that stays
// still hears of no motion, and would keep the point it saw before (or none).
// A pointer outside the window is left to the motion that brings it in.
void FindPointer(const SDL_WindowEvent& shown, InputSource& source) {
  SDL_Window* window = SDL_GetWindowFromID(shown.windowID);
  if (!window) return;
  int screenX = 0, screenY = 0, left = 0, top = 0, width = 0, height = 0;
  SDL_GetGlobalMouseState(&screenX, &screenY);
  SDL_GetWindowPosition(window, &left, &top);
  SDL_GetWindowSize(window, &width, &height);
  const int x = screenX - left, y = screenY - top;
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  source.MovePointerTo(x, y, width, height);
}

bool ChangesWherePointerStands(Uint8 windowEvent) {
  switch (windowEvent) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_ENTER:
      return true;
    default:
      return false;
  }
}

}  // namespace

void ConnectWindowInput() { SetSdlEventHook(&FeedShared); }

void FeedSdlKey(int sdlScancode, bool down, InputSource& source) {
  const ScanCode code = ScanCodeFromSdl(sdlScancode);
  if (code != kKeyNone) source.SetKey(code, down);
}

void FeedSdlMouseButton(int sdlButton, bool down, InputSource& source) {
  source.SetMouseButton(ButtonIndex(sdlButton), down);
}

bool FeedSdlEvent(const SDL_Event& event, InputSource& source) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      FeedSdlKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN, source);
      return true;
    case SDL_MOUSEMOTION:
      // The point, not SDL's own movement: SDL counts none for a warp, and
      // an absolute device's point is all there is of its movement.
      MovePointer(event.motion, source);
      return true;
    case SDL_MOUSEWHEEL:
      source.MoveMouse(0, 0, event.wheel.y * kWheelNotch);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      FeedSdlMouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN, source);
      return true;
    case SDL_WINDOWEVENT:
      if (ChangesWherePointerStands(event.window.event)) {
        FindPointer(event.window, source);
        return true;
      }
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      source.ReleaseAll();
      return true;
    default:
      return false;
  }
}

}  // namespace plat
