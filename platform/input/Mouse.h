#pragma once
// The system mouse: relative movement accumulated since the previous read,
// its buttons and the pointer's point. Every press and release made between
// two reads reaches the reader: a read stops before a button's second
// change, which the next read delivers, so a click shorter than a frame
// still shows as one read with the button down and one with it up, each
// read ending at the point where its last change was made.
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/input/InputDevice.h"
#include "platform/input/InputSource.h"

namespace plat {

class Mouse : public InputDevice {
 public:
  // Fails (null, result set) without a module instance or when the source
  // offers no devices.
  static std::unique_ptr<Mouse> Create(InstanceHandle instance, InputResult& result,
                                       InputSource& source = InputSource::Shared());
  ~Mouse() override;

  // Movement since the previous successful read (then reset), the buttons
  // and the newest point; a read that delivers changes ends at the last of
  // them, with the point where it was made, and leaves the way on from
  // there to the next read.
  InputResult GetState(MouseState& state);
  // The movement made before the next button change not yet read (then
  // reset), the point before that change, and the buttons as last read:
  // the changes wait for GetState.
  InputResult GetMovement(MouseState& state);

  // Button changes kept between two reads; past this the oldest is given
  // up (its movement is kept).
  static constexpr size_t kChangeCapacity = 64;

 private:
  friend class InputSource;
  struct Movement {
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t dz = 0;
    void Add(const Movement& more) {
      dx += more.dx;
      dy += more.dy;
      dz += more.dz;
    }
  };
  // A button's change, the movement made before it and where it was made.
  struct Change {
    Movement before;
    PointerPoint at;
    int button = 0;
    bool down = false;
  };

  explicit Mouse(InputSource& source);
  void OnAcquiredLocked() override;
  // Called by the source with Mutex() held.
  void MovedLocked(int32_t dx, int32_t dy, int32_t dz);
  void PointerMovedLocked(const PointerPoint& point);
  void ButtonChangedLocked(int button, bool down);
  // Makes the oldest change the delivered state, its movement going to the
  // change after it (or to the movement not yet followed by a change).
  void DropOldestChangeLocked();

  // Buttons as the reader last got them.
  uint8_t buttons_[kMouseButtonCount] = {};
  std::deque<Change> changes_;
  // Movement made after the last kept change, and the newest point.
  Movement moved_;
  PointerPoint pointer_;
};

}  // namespace plat
