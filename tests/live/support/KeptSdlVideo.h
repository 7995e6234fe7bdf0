// A window made after SDL's video was shut down and started again can stay
// unmapped on a busy X server, and then never takes the focus. A suite that
// opens a window for each test keeps the video up across them, as the game
// keeps its one window for the whole run.
#pragma once

#include <SDL.h>

#include "platform/os/SdlWindow.h"

namespace livetest {

class KeptSdlVideo {
 public:
  void Keep() { kept_ = kept_ || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
  void Release() {
    if (kept_) plat::ReleaseSdlVideo();
    kept_ = false;
  }

 private:
  bool kept_ = false;
};

}  // namespace livetest
