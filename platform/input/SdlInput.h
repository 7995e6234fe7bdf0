#pragma once
// The live window's event pump hands every event to FeedSdlEvent; keyboard,
// mouse and focus events update the input source, the rest are ignored.
#include "platform/input/InputSource.h"

union SDL_Event;

namespace plat {

// True when the event was keyboard or mouse input, a focus loss (which
// lets go of every key and button so that none stays stuck down), or the
// window showing, moving or changing its size, or the pointer entering it
// (after which the window system is asked where the pointer stands: no
// motion tells of a window that came under a still pointer). The pointer's
// point in the window, with the window's size, goes to the mouse, which also
// moves by the way the pointer went, whatever moved it: a mouse, an absolute
// device or a warp.
bool FeedSdlEvent(const SDL_Event& event, InputSource& source = InputSource::Shared());

// Has the live window's event pump hand every event to FeedSdlEvent on the
// shared source. Harmless without a live window; calling it again changes
// nothing.
void ConnectWindowInput();

// The pieces of FeedSdlEvent, in the window library's numbers: a key by its
// scan code, a button by its number (1 left, 2 middle, 3 right, 4 first extra).
void FeedSdlKey(int sdlScancode, bool down, InputSource& source = InputSource::Shared());
void FeedSdlMouseButton(int sdlButton, bool down, InputSource& source = InputSource::Shared());

}  // namespace plat
