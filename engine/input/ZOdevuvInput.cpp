/*
 * Wraps the platform keyboard and mouse behind one object that registers itself in g_input. The
 * constructor creates the mouse. Init creates or recreates the keyboard with cooperative flags
 * built from its arguments. Poll, PollMouse and PollMouseMovement read the devices each frame and
 * acquire again a device that could not be read. Keyboard reads fill a list of codes the caller
 * passes in; mouse reads update the owned ZOdevuvMouseState that MouseState() exposes.
 */
#include "engine/input/ZOdevuvInput.h"

#include "engine/core/Globals.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/SdlInput.h"

namespace {

constexpr uint32_t kKeyEventCapacity = 16;

uint32_t KeyboardCooperativeFlags(bool exclusive, bool foreground, bool noWindowsKey) {
  uint32_t flags = exclusive ? plat::kCoopExclusive : plat::kCoopNonExclusive;
  flags |= foreground ? plat::kCoopForeground : plat::kCoopBackground;
  // The flag is added only for a shared foreground keyboard. For example, exclusive=0,
  // foreground=1, noWindowsKey=1 gives NonExclusive|Foreground|NoWinKey, while exclusive=1 leaves
  // it out.
  if (noWindowsKey && !exclusive && foreground) flags |= plat::kCoopNoWinKey;
  return flags;
}

}  // namespace

ZOdevuvInput::ZOdevuvInput(plat::WindowHandle window, plat::InstanceHandle instance)
    : mouseState_(std::make_unique<ZOdevuvMouseState>()) {
  g_input = this;
  // The live window's keyboard and mouse events feed the devices.
  plat::ConnectWindowInput();
  // The result is dropped. A mouse that could not be created leaves mouse_ null, and mouse reads
  // then do nothing.
  InitMouse(instance, window);
}

ZOdevuvInput::~ZOdevuvInput() {
  ReleaseMouse();
  Release();
  if (g_input == this) g_input = nullptr;
}

plat::InputResult ZOdevuvInput::InitMouse(plat::InstanceHandle instance, plat::WindowHandle window) {
  ReleaseMouse();
  plat::InputResult result = plat::InputResult::Ok;
  mouse_ = plat::Mouse::Create(instance, result);
  if (!mouse_) return result;
  // Acquired by the first poll.
  return mouse_->SetCooperativeLevel(window, plat::kCoopNonExclusive | plat::kCoopBackground);
}

plat::InputResult ZOdevuvInput::Init(plat::WindowHandle window, uint8_t exclusive, uint8_t foreground,
                                     uint8_t immediate, uint8_t noWindowsKey) {
  // Both settings are stored before the device is made, so CooperativeFlags reports the request
  // even when creation fails.
  immediate_ = immediate != 0;
  cooperativeFlags_ = KeyboardCooperativeFlags(exclusive != 0, foreground != 0, noWindowsKey != 0);

  // Any earlier keyboard is let go first, so calling Init again replaces it.
  Release();
  plat::InputResult result = plat::InputResult::Ok;
  keyboard_ = plat::Keyboard::Create(plat::ProcessInstance(), result);
  if (!keyboard_) return result;

  result = keyboard_->SetCooperativeLevel(window, cooperativeFlags_);
  if (result == plat::InputResult::NotImplemented && exclusive && !foreground) {
    // A keyboard cannot be held exclusively in the background: go without.
    Release();
    // keyboard_ is now null, so Poll returns false and the game runs without keyboard input.
    return plat::InputResult::Ok;
  }
  if (!plat::InputSucceeded(result)) return result;

  if (!immediate) {
    result = keyboard_->SetBufferSize(kKeyEventCapacity);
    if (!plat::InputSucceeded(result)) return result;
  }
  // The result is ignored: a failed acquire shows up as a failed read in Poll, which acquires
  // again.
  keyboard_->Acquire();
  return plat::InputResult::Ok;
}

bool ZOdevuvInput::Poll(std::vector<int>& codes) {
  if (!keyboard_) return false;
  const bool read = immediate_ ? ReadKeyStates(codes) : ReadKeyEvents(codes);
  if (!read) {
    // One attempt per frame; a device that stays lost is tried again next frame.
    keyboard_->Acquire();
    return false;
  }
  // A good read with no key down or changed also gives false, with codes emptied.
  return !codes.empty();
}

bool ZOdevuvInput::ReadKeyStates(std::vector<int>& codes) {
  uint8_t keys[plat::kKeyCount] = {};
  // Only Ok counts as a read; codes keeps its old contents when the state cannot be fetched.
  if (keyboard_->GetState(keys) != plat::InputResult::Ok) return false;
  codes.clear();
  for (int code = 0; code < plat::kKeyCount; ++code) {
    if (keys[code] & plat::kKeyDownBit) codes.push_back(code);
  }
  return true;
}

bool ZOdevuvInput::ReadKeyEvents(std::vector<int>& codes) {
  plat::KeyEvent events[kKeyEventCapacity];
  // count goes in as the buffer's capacity and comes back as the number of events read.
  uint32_t count = kKeyEventCapacity;
  // An overflowing buffer counts as a failed read too.
  if (keyboard_->GetEvents(events, count) != plat::InputResult::Ok) return false;
  codes.clear();
  for (uint32_t i = 0; i < count; ++i) codes.push_back(static_cast<int>(events[i].code));
  return true;
}

int ZOdevuvInput::PollMouse() {
  ReadMouse(&plat::Mouse::GetState);
  return 0;
}

void ZOdevuvInput::PollMouseMovement() { ReadMouse(&plat::Mouse::GetMovement); }

void ZOdevuvInput::ReadMouse(plat::InputResult (plat::Mouse::*read)(plat::MouseState&)) {
  if (!mouse_) return;
  plat::MouseState state;
  plat::InputResult result = (mouse_.get()->*read)(state);
  // There is one acquire and one retry per call; when the acquire fails, the first result stands.
  if (!plat::InputSucceeded(result) && plat::InputSucceeded(mouse_->Acquire())) {
    result = (mouse_.get()->*read)(state);
  }
  if (!plat::InputSucceeded(result)) {
    // Nothing was measured: no movement, but the buttons keep their last
    // known state so that a held button does not look released.
    mouseState_->dx = 0;
    mouseState_->dy = 0;
    return;
  }
  mouseState_->dx = state.dx;
  mouseState_->dy = state.dy;
  mouseState_->pointer = state.pointer;
  // Buttons 0, 1 and 2 are left, right and middle, and each becomes 1 or 0.
  mouseState_->left = (state.buttons[0] & plat::kKeyDownBit) ? 1 : 0;
  mouseState_->right = (state.buttons[1] & plat::kKeyDownBit) ? 1 : 0;
  mouseState_->middle = (state.buttons[2] & plat::kKeyDownBit) ? 1 : 0;
}

void ZOdevuvInput::Release() {
  if (!keyboard_) return;
  keyboard_->Unacquire();
  keyboard_.reset();
}

void ZOdevuvInput::ReleaseMouse() {
  if (!mouse_) return;
  mouse_->Unacquire();
  mouse_.reset();
}
