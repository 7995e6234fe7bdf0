/*
 * Holds the key and button state of one input source under a single mutex and forwards each change
 * to the Keyboard and Mouse objects registered on it. Setters drop requests that change nothing,
 * update the arrays, and then call the devices' Locked callbacks while the mutex is still held.
 * Those callbacks must therefore not call locking methods of the source, since std::mutex is not
 * recursive. Absolute pointer points are turned into relative mouse movement from the previous
 * point.
 */
#include "platform/input/InputSource.h"

#include <algorithm>
#include <cstring>

#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"

namespace plat {

// A function-local static, built on the first call; C++ makes that initialisation thread-safe, and
// every call returns the same object.
InputSource& InputSource::Shared() {
  static InputSource source;
  return source;
}

InputSource::InputSource() = default;
InputSource::~InputSource() = default;

// Out-of-range codes return before locking. Keyboards hear only real changes, so a repeated press
// is not sent twice.
void InputSource::SetKey(int code, bool down) {
  if (code < 0 || code >= kKeyCount) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const uint8_t state = down ? kKeyDownBit : 0;
  if (keys_[code] == state) return;  // auto-repeat changes nothing
  keys_[code] = state;
  for (Keyboard* keyboard : keyboards_) keyboard->KeyChangedLocked(static_cast<uint32_t>(code), down);
}

void InputSource::MoveMouse(int32_t dx, int32_t dy, int32_t dz) {
  std::lock_guard<std::mutex> lock(mutex_);
  MoveMiceLocked(dx, dy, dz);
}

void InputSource::MoveMiceLocked(int32_t dx, int32_t dy, int32_t dz) {
  for (Mouse* mouse : mice_) mouse->MovedLocked(dx, dy, dz);
}

void InputSource::MovePointerTo(int32_t x, int32_t y, int32_t areaWidth, int32_t areaHeight) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Example: last point (100, 50) and new point (110, 45) give dx 10 and dy -5. Right after
  // ReleaseAll, both are 0.
  const int32_t dx = wayStarted_ ? x - pointer_.x : 0;
  const int32_t dy = wayStarted_ ? y - pointer_.y : 0;
  wayStarted_ = true;
  pointer_ = PointerPoint{true, x, y, areaWidth, areaHeight};
  // Mice get the new point before the movement to it, and zero movement is not sent at all.
  for (Mouse* mouse : mice_) mouse->PointerMovedLocked(pointer_);
  if (dx != 0 || dy != 0) MoveMiceLocked(dx, dy, 0);
}

void InputSource::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtonCount) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const uint8_t state = down ? kKeyDownBit : 0;
  if (buttons_[button] == state) return;
  buttons_[button] = state;
  for (Mouse* mouse : mice_) mouse->ButtonChangedLocked(button, down);
}

// Each SetKey and SetMouseButton call locks on its own, so another thread can see a partly
// released state. Only keys and buttons still down notify devices.
void InputSource::ReleaseAll() {
  for (int code = 0; code < kKeyCount; ++code) SetKey(code, false);
  for (int button = 0; button < kMouseButtonCount; ++button) SetMouseButton(button, false);
  std::lock_guard<std::mutex> lock(mutex_);
  // Clearing wayStarted_ makes the next MovePointerTo only a starting point, with no movement.
  wayStarted_ = false;
}

void InputSource::LoseDevices(int refusedAcquires) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Keyboard* keyboard : keyboards_) keyboard->LoseLocked(refusedAcquires);
  for (Mouse* mouse : mice_) mouse->LoseLocked(refusedAcquires);
}

void InputSource::SetDevicesAvailable(bool available) {
  std::lock_guard<std::mutex> lock(mutex_);
  devicesAvailable_ = available;
}

// ReleaseAll runs first, and the pointer is then made unknown.
void InputSource::Reset() {
  ReleaseAll();
  SetDevicesAvailable(true);
  std::lock_guard<std::mutex> lock(mutex_);
  pointer_ = PointerPoint{};
}

bool InputSource::IsKeyDown(int code) const {
  if (code < 0 || code >= kKeyCount) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return (keys_[code] & kKeyDownBit) != 0;
}

bool InputSource::DevicesAvailable() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return devicesAvailable_;
}

// Devices are held as raw pointers and are not owned; each Mouse registers in its constructor and
// unregisters in its destructor.
void InputSource::Register(Keyboard* keyboard) {
  std::lock_guard<std::mutex> lock(mutex_);
  keyboards_.push_back(keyboard);
}

void InputSource::Register(Mouse* mouse) {
  std::lock_guard<std::mutex> lock(mutex_);
  mice_.push_back(mouse);
}

void InputSource::Unregister(Keyboard* keyboard) {
  std::lock_guard<std::mutex> lock(mutex_);
  // std::erase removes every copy of the pointer, and does nothing for one that is not registered.
  std::erase(keyboards_, keyboard);
}

void InputSource::Unregister(Mouse* mouse) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase(mice_, mouse);
}

// The caller must already hold mutex_; the whole array is copied.
void InputSource::CopyKeysLocked(uint8_t (&keys)[kKeyCount]) const { std::memcpy(keys, keys_, sizeof keys_); }

void InputSource::CopyButtonsLocked(uint8_t (&buttons)[kMouseButtonCount]) const {
  std::memcpy(buttons, buttons_, sizeof buttons_);
}

}  // namespace plat
