#pragma once
// The shell around the main object: its creation, the window procedure and
// the message and frame loop. The entry function (Main.cpp) opens the
// window, makes the main object, reads the display settings, sets up the
// device and the resources, and then runs the loop until the quit message.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/DisplaySettings.h"
#include "platform/os/Handles.h"

class InputScript;
class VAvazadOvurUrovi;

// The window's title.
constexpr const char* kGameWindowTitle = "Halvenor porvik";
// The longest frame time the park moves on by: a stall (a slow disk, a
// debugger) must not move everything at once.
constexpr float kMaxFrameSeconds = 0.25f;
// The music's graph notification.
constexpr unsigned kMusicGraphNotification = 0x8001;

// The main object; null when it cannot be made.
std::unique_ptr<VAvazadOvurUrovi> CreateMainObject();

// The display as the entry function sets it up once the engine exists: the
// settings' screen size (FitToGuiDescription) and render features, the
// window's client area of that size, and the device.
DisplaySettings SetUpDisplay(VAvazadOvurUrovi& game, plat::WindowHandle window);

// The game's window procedure: key downs go to the GUI, the wheel zooms,
// the music's notification drains its graph, destruction joins the loading
// threads and posts the quit message. Before and after the main object
// exists it only answers WM_DESTROY.
std::intptr_t MainWndProc(plat::WindowHandle window, unsigned message, std::uintptr_t wParam,
                          std::intptr_t lParam);

struct LoopOptions {
  int frames = 0;                     // quit after this many frames; 0: never
  std::vector<int> screenshotFrames;  // save the back buffer after these frames
  std::string screenshotDir = ".";
  InputScript* script = nullptr;  // the player's clicks, moved on after each frame
};

// A run of --frames that ended before its input script did, or whose
// script gave up on a step that waited past its limit.
constexpr int kExitScriptUnfinished = 3;

// Takes one waiting message at a time and dispatches it; when none waits,
// runs one frame: UpdateFrame, Frame, PollInput, RunQueuedGuiCommands,
// RemoveDoneGuiCommands. Ends on the quit message and returns its code; an
// input script that gave up on a step, or was still waiting at the last of
// --frames, is reported on stderr with the step and what it waited for,
// and ends the run with kExitScriptUnfinished.
int RunMainLoop(VAvazadOvurUrovi& game, const LoopOptions& options);
