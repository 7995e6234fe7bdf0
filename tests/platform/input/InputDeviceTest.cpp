/*
 * Exercises the Keyboard and Mouse devices against an InputSource owned by the fixture, which
 * every device made by MakeKeyboard or MakeMouse reads from. Tests feed the source key, button and
 * pointer changes, then check what devices report around SetCooperativeLevel, Acquire and
 * Unacquire, including recovery after the source is lost. The keyboard gives immediate state, or
 * ordered change events with overflow once a buffer size is set before acquisition. The mouse
 * counts movement only while acquired and splits its reads at button changes, and each read
 * carries the movement before its change and a pointer point.
 */
#include <gtest/gtest.h>

#include "platform/input/InputSource.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/ScanCodes.h"

namespace {

using plat::InputResult;

// A window handle for set-ups that need one; devices never look inside it.
plat::WindowHandle FakeWindow() {
  // A static variable's address is non-null and stays valid for the whole run, which is all a
  // handle needs here.
  static char window;
  return reinterpret_cast<plat::WindowHandle>(&window);
}

class InputDeviceTest : public ::testing::Test {
 protected:
  // result starts as Failed, so the Ok check proves Create wrote it. The device reads the
  // fixture's source, which outlives every device a test makes.
  std::unique_ptr<plat::Keyboard> MakeKeyboard() {
    InputResult result = InputResult::Failed;
    auto keyboard = plat::Keyboard::Create(plat::ProcessInstance(), result, source);
    EXPECT_EQ(result, InputResult::Ok);
    return keyboard;
  }
  std::unique_ptr<plat::Mouse> MakeMouse() {
    InputResult result = InputResult::Failed;
    auto mouse = plat::Mouse::Create(plat::ProcessInstance(), result, source);
    EXPECT_EQ(result, InputResult::Ok);
    return mouse;
  }

  // Shared by every device in a test, so each change fed to it reaches all of them.
  plat::InputSource source;
  plat::MouseState state_;
};

TEST_F(InputDeviceTest, CreationNeedsAnInstanceAndAvailableDevices) {
  InputResult result = InputResult::Ok;
  // A null instance is refused as InvalidParam, and with devices unavailable creation returns
  // Failed. result starts as Ok here, so both values must have been written by Create.
  EXPECT_EQ(plat::Keyboard::Create(nullptr, result, source), nullptr);
  EXPECT_EQ(result, InputResult::InvalidParam);
  source.SetDevicesAvailable(false);
  EXPECT_EQ(plat::Mouse::Create(plat::ProcessInstance(), result, source), nullptr);
  EXPECT_EQ(result, InputResult::Failed);
}

// One combination of cooperative flags, whether a window handle is passed, and the result expected
// from each device.
struct CoopCase {
  uint32_t flags;
  bool window;
  InputResult keyboard;
  InputResult mouse;
};

TEST_F(InputDeviceTest, CooperativeLevelsAreCheckedPerDevice) {
  // The table shows that exclusive together with non-exclusive, or neither foreground nor
  // background, is invalid. It also shows that foreground needs a window, while background works
  // without one.
  const CoopCase cases[] = {
      {plat::kCoopNonExclusive | plat::kCoopBackground, false, InputResult::Ok, InputResult::Ok},
      {plat::kCoopNonExclusive | plat::kCoopForeground, true, InputResult::Ok, InputResult::Ok},
      {plat::kCoopExclusive | plat::kCoopForeground, true, InputResult::Ok, InputResult::Ok},
      // A keyboard cannot be held exclusively in the background.
      {plat::kCoopExclusive | plat::kCoopBackground, true, InputResult::NotImplemented, InputResult::Ok},
      {plat::kCoopNonExclusive | plat::kCoopForeground, false, InputResult::InvalidParam,
       InputResult::InvalidParam},
      {plat::kCoopExclusive | plat::kCoopNonExclusive | plat::kCoopBackground, true,
       InputResult::InvalidParam, InputResult::InvalidParam},
      {plat::kCoopNonExclusive, true, InputResult::InvalidParam, InputResult::InvalidParam},
  };
  for (const CoopCase& c : cases) {
    plat::WindowHandle window = c.window ? FakeWindow() : nullptr;
    // Each call makes a new device, destroyed at the end of the statement, so no case inherits an
    // earlier level.
    EXPECT_EQ(MakeKeyboard()->SetCooperativeLevel(window, c.flags), c.keyboard) << "flags " << c.flags;
    EXPECT_EQ(MakeMouse()->SetCooperativeLevel(window, c.flags), c.mouse) << "flags " << c.flags;
  }
}

TEST_F(InputDeviceTest, KeyboardReadsOnlyWhileAcquired) {
  auto keyboard = MakeKeyboard();
  // The key is pressed before acquisition; immediate state shows it once acquired, because it
  // reports the source's current keys.
  source.SetKey(plat::kKeyW, true);
  uint8_t keys[plat::kKeyCount] = {};
  EXPECT_EQ(keyboard->GetState(keys), InputResult::NotAcquired);

  EXPECT_EQ(keyboard->Acquire(), InputResult::Ok);
  // A second Acquire on an acquired device returns NoEffect rather than an error.
  EXPECT_EQ(keyboard->Acquire(), InputResult::NoEffect);
  ASSERT_EQ(keyboard->GetState(keys), InputResult::Ok);
  EXPECT_EQ(keys[plat::kKeyW], plat::kKeyDownBit);
  EXPECT_EQ(keys[plat::kKeyS], 0);

  EXPECT_EQ(keyboard->Unacquire(), InputResult::Ok);
  EXPECT_EQ(keyboard->GetState(keys), InputResult::NotAcquired);
}

TEST_F(InputDeviceTest, LostDeviceRefusesTheGivenNumberOfAcquisitions) {
  auto keyboard = MakeKeyboard();
  ASSERT_EQ(keyboard->Acquire(), InputResult::Ok);
  // Only Acquire attempts use up the two refusals. GetState keeps returning InputLost until an
  // Acquire succeeds.
  source.LoseDevices(2);
  uint8_t keys[plat::kKeyCount] = {};
  EXPECT_EQ(keyboard->GetState(keys), InputResult::InputLost);
  EXPECT_EQ(keyboard->Acquire(), InputResult::InputLost);
  EXPECT_EQ(keyboard->Acquire(), InputResult::InputLost);
  EXPECT_EQ(keyboard->GetState(keys), InputResult::InputLost);
  EXPECT_EQ(keyboard->Acquire(), InputResult::Ok);
  EXPECT_EQ(keyboard->GetState(keys), InputResult::Ok);
}

TEST_F(InputDeviceTest, BufferedKeyboardDeliversChangesInOrderAndReportsOverflow) {
  auto keyboard = MakeKeyboard();
  ASSERT_EQ(keyboard->SetBufferSize(3), InputResult::Ok);
  source.SetKey(plat::kKeyA, true);  // before acquisition: not buffered
  ASSERT_EQ(keyboard->Acquire(), InputResult::Ok);
  // Buffering has to be set up before acquisition; a resize while acquired fails.
  EXPECT_EQ(keyboard->SetBufferSize(8), InputResult::Failed);

  source.SetKey(plat::kKeyS, true);
  source.SetKey(plat::kKeyS, true);  // a repeat changes nothing
  source.SetKey(plat::kKeyA, false);
  plat::KeyEvent events[8];
  uint32_t count = 8;
  // Only changes made while acquired arrive, in order: S down, then A up. A's press before
  // acquisition gives no event, although its later release does.
  ASSERT_EQ(keyboard->GetEvents(events, count), InputResult::Ok);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(events[0].code, plat::kKeyS);
  EXPECT_EQ(events[0].state, plat::kKeyDownBit);
  EXPECT_EQ(events[1].code, plat::kKeyA);
  EXPECT_EQ(events[1].state, 0);

  // Four presses into a buffer of three: codes 2, 3 and 4 are kept, and code 5 is never delivered.
  for (int code : {2, 3, 4, 5}) source.SetKey(code, true);
  count = 2;  // smaller than what is waiting: the rest stays for the next read
  // This read reports the overflow and takes the two oldest events, 2 and 3; the next read gets
  // the remaining 4.
  EXPECT_EQ(keyboard->GetEvents(events, count), InputResult::BufferOverflow);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(events[0].code, 2u);
  count = 8;
  EXPECT_EQ(keyboard->GetEvents(events, count), InputResult::Ok);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(events[0].code, 4u);
}

TEST_F(InputDeviceTest, ImmediateKeyboardHasNoEvents) {
  auto keyboard = MakeKeyboard();
  ASSERT_EQ(keyboard->Acquire(), InputResult::Ok);
  plat::KeyEvent events[1];
  uint32_t count = 1;
  // Without SetBufferSize the keyboard is in immediate mode: GetEvents returns NotImplemented and
  // sets count to 0.
  EXPECT_EQ(keyboard->GetEvents(events, count), InputResult::NotImplemented);
  EXPECT_EQ(count, 0u);
}

TEST_F(InputDeviceTest, MouseAccumulatesMovementWhileAcquiredAndResetsOnRead) {
  auto mouse = MakeMouse();
  source.MoveMouse(50, 50);  // not acquired yet: not counted
  ASSERT_EQ(mouse->Acquire(), InputResult::Ok);
  source.MoveMouse(3, -4);
  // The third argument is wheel movement, which adds up into dz.
  source.MoveMouse(2, 1, 120);
  source.SetMouseButton(1, true);
  source.SetMouseButton(7, true);  // no such button: ignored

  plat::MouseState state;
  // The read sums the moves made after acquisition: dx is 3 + 2 = 5, dy is -4 + 1 = -3.
  ASSERT_EQ(mouse->GetState(state), InputResult::Ok);
  EXPECT_EQ(state.dx, 5);
  EXPECT_EQ(state.dy, -3);
  EXPECT_EQ(state.dz, 120);
  EXPECT_EQ(state.buttons[0], 0);
  EXPECT_EQ(state.buttons[1], plat::kKeyDownBit);

  // Deltas reset after each read, while button states persist.
  ASSERT_EQ(mouse->GetState(state), InputResult::Ok);
  EXPECT_EQ(state.dx, 0);
  EXPECT_EQ(state.dy, 0);
  EXPECT_EQ(state.buttons[1], plat::kKeyDownBit);
}

TEST_F(InputDeviceTest, ReleaseAllLetsGoOfKeysAndButtons) {
  auto keyboard = MakeKeyboard();
  auto mouse = MakeMouse();
  ASSERT_EQ(keyboard->Acquire(), InputResult::Ok);
  ASSERT_EQ(mouse->Acquire(), InputResult::Ok);
  source.SetKey(plat::kKeyLControl, true);
  source.SetMouseButton(0, true);
  // Reads the press first, so the read after ReleaseAll reflects only the release.
  ASSERT_EQ(mouse->GetState(state_), InputResult::Ok);
  source.ReleaseAll();
  EXPECT_FALSE(source.IsKeyDown(plat::kKeyLControl));
  ASSERT_EQ(mouse->GetState(state_), InputResult::Ok);
  EXPECT_EQ(state_.buttons[0], 0);
}

// Reads of one mouse, each as the buttons' high bits (left, right, middle,
// fourth) and the movement read with them.
struct MouseRead {
  int buttons[plat::kMouseButtonCount];
  int32_t dx;
};

TEST_F(InputDeviceTest, EveryPressAndReleaseBetweenTwoReadsIsReadInItsOrder) {
  auto mouse = MakeMouse();
  ASSERT_EQ(mouse->Acquire(), InputResult::Ok);
  // Between two reads: a move, a left click, a move, a second left click
  // with a right press inside it, a move.
  source.MoveMouse(1, 0);
  source.SetMouseButton(0, true);
  source.MoveMouse(2, 0);
  source.SetMouseButton(0, false);
  source.MoveMouse(4, 0);
  source.SetMouseButton(0, true);
  source.SetMouseButton(1, true);
  source.SetMouseButton(0, false);
  source.MoveMouse(8, 0);
  // As these reads show, a read ends when a button that already changed in it changes again. The
  // right press joins the second left press in one read, but each release starts a new read. Each
  // read's dx is the movement made before its changes.
  const MouseRead expected[] = {
      {{1, 0, 0, 0}, 1},  // the first press, where it was made
      {{0, 0, 0, 0}, 2},  // its release
      {{1, 1, 0, 0}, 4},  // the second press, and the right one after it
      {{0, 1, 0, 0}, 0},  // the release
      {{0, 1, 0, 0}, 8},  // the move after it
      {{0, 1, 0, 0}, 0},  // nothing new: the right button stays down
  };
  for (const MouseRead& read : expected) {
    ASSERT_EQ(mouse->GetState(state_), InputResult::Ok);
    for (int button = 0; button < plat::kMouseButtonCount; ++button)
      EXPECT_EQ(state_.buttons[button] != 0, read.buttons[button] != 0) << "button " << button << " dx " << read.dx;
    EXPECT_EQ(state_.dx, read.dx);
  }
}

TEST_F(InputDeviceTest, AMouseKeepsItsNewestChangesWhenNobodyReadsIt) {
  auto mouse = MakeMouse();
  ASSERT_EQ(mouse->Acquire(), InputResult::Ok);
  // Each click adds a press and a release, so kChangeCapacity clicks make twice as many changes as
  // the mouse keeps.
  const int clicks = int(plat::Mouse::kChangeCapacity);  // twice the changes kept
  for (int n = 0; n < clicks; ++n) {
    source.MoveMouse(1, 0);
    source.SetMouseButton(0, true);
    source.SetMouseButton(0, false);
  }
  int32_t moved = 0;
  // The changes that are kept begin with a press, so the reads alternate between down and up.
  for (size_t read = 0; read < plat::Mouse::kChangeCapacity; ++read) {
    ASSERT_EQ(mouse->GetState(state_), InputResult::Ok);
    moved += state_.dx;
    EXPECT_EQ(state_.buttons[0] != 0, read % 2 == 0) << "read " << read << ": presses and releases take turns";
  }
  ASSERT_EQ(mouse->GetState(state_), InputResult::Ok);
  EXPECT_EQ(state_.buttons[0], 0);
  // No movement is lost along with the dropped changes: the dx values of all reads add up to one
  // step per click.
  EXPECT_EQ(moved + state_.dx, clicks) << "no movement is lost";
}

// The pointer's point comes with every read: the point where the read's
// last button change was made, or the newest one; a mouse acquired after
// the pointer was seen starts from that point.
TEST_F(InputDeviceTest, EachReadCarriesThePointWhereItsLastChangeWasMade) {
  auto mouse = MakeMouse();
  // This point, seen before acquisition, is where the mouse's movement starts, so the first dx is
  // 10 - 5 = 5.
  source.MovePointerTo(5, 5, 800, 600);  // before the mouse is acquired
  ASSERT_EQ(mouse->Acquire(), InputResult::Ok);
  source.MovePointerTo(10, 20, 800, 600);
  source.SetMouseButton(0, true);
  source.MovePointerTo(30, 40, 800, 600);
  source.SetMouseButton(0, false);
  source.MovePointerTo(50, 60, 800, 600);
  // GetMovement returns the movement up to the first pending button change, together with its
  // point. It leaves the press itself for the next GetState.
  ASSERT_EQ(mouse->GetMovement(state_), InputResult::Ok);
  EXPECT_EQ(state_.pointer, (plat::PointerPoint{true, 10, 20, 800, 600})) << "the movement before the press";
  EXPECT_EQ(state_.dx, 5);
  struct Read {
    const char* what;
    bool left;
    int32_t x, y, dx;
  };
  // The release carries 30 - 10 = 20 and the point where it was made. The later move adds 50 - 30
  // = 20. A read with nothing pending keeps the newest point, with dx 0.
  const Read reads[] = {{"the press", true, 10, 20, 0},
                        {"the release", false, 30, 40, 20},
                        {"the way on", false, 50, 60, 20},
                        {"nothing new", false, 50, 60, 0}};
  for (const Read& read : reads) {
    ASSERT_EQ(mouse->GetState(state_), InputResult::Ok);
    EXPECT_EQ(state_.buttons[0] != 0, read.left) << read.what;
    EXPECT_EQ(state_.pointer, (plat::PointerPoint{true, read.x, read.y, 800, 600})) << read.what;
    EXPECT_EQ(state_.dx, read.dx) << read.what;
  }

  // A mouse made later starts, once acquired, from the source's last seen point, 50, 60.
  auto late = MakeMouse();
  ASSERT_EQ(late->GetState(state_), InputResult::NotAcquired);
  ASSERT_EQ(late->Acquire(), InputResult::Ok);
  ASSERT_EQ(late->GetState(state_), InputResult::Ok);
  EXPECT_EQ(state_.pointer, (plat::PointerPoint{true, 50, 60, 800, 600}));
  // Reset forgets the pointer, so a new mouse reports it as unknown.
  source.Reset();
  auto fresh = MakeMouse();
  ASSERT_EQ(fresh->Acquire(), InputResult::Ok);
  ASSERT_EQ(fresh->GetState(state_), InputResult::Ok);
  EXPECT_FALSE(state_.pointer.known) << "a reset source has not seen the pointer";
}

TEST_F(InputDeviceTest, AButtonHeldWhileTheMouseIsAcquiredReadsAsDown) {
  auto mouse = MakeMouse();
  // The button is held before acquisition, and the mouse still reports it as down on its first
  // read.
  source.SetMouseButton(2, true);
  ASSERT_EQ(mouse->Acquire(), InputResult::Ok);
  ASSERT_EQ(mouse->GetState(state_), InputResult::Ok);
  EXPECT_EQ(state_.buttons[2], plat::kKeyDownBit);
}

TEST_F(InputDeviceTest, OutOfRangeKeysAreIgnored) {
  // Codes outside the key table are neither stored nor reported as down.
  source.SetKey(-1, true);
  source.SetKey(256, true);
  EXPECT_FALSE(source.IsKeyDown(-1));
  EXPECT_FALSE(source.IsKeyDown(256));
}

}  // namespace
