/*
 * Keeps, for each mouse, the buttons last delivered and a queue of button changes not yet read,
 * each with the movement made before it and the point where it happened. It also keeps the
 * movement made after the last change. The source's callbacks fill these only while the device is
 * readable. GetState drains changes up to any button's second change, while GetMovement hands out
 * movement alone.
 */
#include "platform/input/Mouse.h"

namespace plat {

std::unique_ptr<Mouse> Mouse::Create(InstanceHandle instance, InputResult& result, InputSource& source) {
  result = CreationResult(instance, source);
  // Any creation result other than Ok yields null.
  if (result != InputResult::Ok) return nullptr;
  return std::unique_ptr<Mouse>(new Mouse(source));
}

Mouse::Mouse(InputSource& source) : InputDevice(source) { source_.Register(this); }

Mouse::~Mouse() { source_.Unregister(this); }

InputResult Mouse::GetState(MouseState& state) {
  std::lock_guard<std::mutex> lock(Mutex());
  const InputResult readable = ReadableLocked();
  if (readable != InputResult::Ok) return readable;
  Movement read;
  PointerPoint at = pointer_;
  // Trailing movement goes out only when no changes are waiting; otherwise it stays queued behind
  // them.
  if (changes_.empty()) {
    read = moved_;
    moved_ = Movement{};
  }
  // A read with changes ends at the last of them, where it was made: the
  // way on from there waits for the next read.
  bool changed[kMouseButtonCount] = {};
  // Example: left down, then left up, before a read. The first read delivers the press and stops
  // at the release, because left already changed. The second read delivers the release, and the
  // third delivers the movement after it.
  while (!changes_.empty() && !changed[changes_.front().button]) {
    const Change& change = changes_.front();
    read.Add(change.before);
    at = change.at;
    buttons_[change.button] = change.down ? kKeyDownBit : 0;
    changed[change.button] = true;
    changes_.pop_front();
  }
  state.pointer = at;
  state.dx = read.dx;
  state.dy = read.dy;
  state.dz = read.dz;
  for (int button = 0; button < kMouseButtonCount; ++button) state.buttons[button] = buttons_[button];
  return InputResult::Ok;
}

InputResult Mouse::GetMovement(MouseState& state) {
  std::lock_guard<std::mutex> lock(Mutex());
  const InputResult readable = ReadableLocked();
  if (readable != InputResult::Ok) return readable;
  // next refers to the stored movement, so resetting it clears only that part; buttons_ and the
  // queue are untouched.
  Movement& next = changes_.empty() ? moved_ : changes_.front().before;
  state.pointer = changes_.empty() ? pointer_ : changes_.front().at;
  state.dx = next.dx;
  state.dy = next.dy;
  state.dz = next.dz;
  next = Movement{};
  for (int button = 0; button < kMouseButtonCount; ++button) state.buttons[button] = buttons_[button];
  return InputResult::Ok;
}

// Pending changes and movement are dropped, and the buttons and point are copied from the source,
// so the first read after acquiring starts from the source's present state.
void Mouse::OnAcquiredLocked() {
  changes_.clear();
  moved_ = Movement{};
  source_.CopyButtonsLocked(buttons_);
  pointer_ = source_.PointerLocked();
}

void Mouse::MovedLocked(int32_t dx, int32_t dy, int32_t dz) {
  if (ReadableLocked() != InputResult::Ok) return;
  moved_.Add(Movement{dx, dy, dz});
}

void Mouse::PointerMovedLocked(const PointerPoint& point) {
  if (ReadableLocked() != InputResult::Ok) return;
  pointer_ = point;
}

void Mouse::ButtonChangedLocked(int button, bool down) {
  if (ReadableLocked() != InputResult::Ok) return;
  if (changes_.size() >= kChangeCapacity) DropOldestChangeLocked();
  // The change takes the movement since the previous change, and that movement then restarts from
  // zero.
  changes_.push_back(Change{moved_, pointer_, button, down});
  moved_ = Movement{};
}

// Example: oldest before (5, 0), next before (2, 1). The next change becomes (7, 1), and the
// oldest's button state counts as delivered.
void Mouse::DropOldestChangeLocked() {
  const Change oldest = changes_.front();
  changes_.pop_front();
  buttons_[oldest.button] = oldest.down ? kKeyDownBit : 0;
  (changes_.empty() ? moved_ : changes_.front().before).Add(oldest.before);
}

}  // namespace plat
