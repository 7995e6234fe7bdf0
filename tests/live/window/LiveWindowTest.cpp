// The live window turns SDL's events into the game's window messages.
// Skipped when no display can be opened.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/gl/leaks/DisplayLeaks.h"
#include "platform/os/SdlWindow.h"
#include "platform/os/Window.h"
#include "tests/live/support/KeptSdlVideo.h"

namespace {

// Counted by the hook set in SetUp. It is a global because that hook captures nothing.
int g_hookedEvents = 0;

// Each test makes and destroys its own window, while SDL's video stays up for the whole suite.
class LiveWindowTest : public ::testing::Test {
 protected:
  // Keeping the video across tests means later windows are not made after a video restart.
  static void SetUpTestSuite() { video_.Keep(); }
  static void TearDownTestSuite() { video_.Release(); }

  void SetUp() override {
    // The queue is emptied before the window is made, so no earlier test's messages are drained
    // here.
    plat::ResetMessageQueue();
    window_ = plat::CreateGameWindow("Halvenor porvik", 320, 240, plat::WindowBackend::Live);
    if (window_ == nullptr) GTEST_SKIP() << "no display for a live window";
    plat::KeepRendererLoaded();
    g_hookedEvents = 0;
    // The hook is installed after the window exists, so it counts only this test's events.
    plat::SetSdlEventHook([](const SDL_Event&) { ++g_hookedEvents; });
    Drain();  // what the desktop says about the new window
  }
  void TearDown() override {
    plat::SetSdlEventHook(nullptr);
    plat::DestroyGameWindow(window_);
    plat::ResetMessageQueue();
  }

  // Builds a key event and puts it on SDL's queue, as a real key would arrive. SDL_PushEvent
  // returns 1 when the event was queued, and a failure ends only this helper.
  static void PushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = keycode;
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  // Messages other than the desktop's paints.
  std::vector<plat::Message> Drain() {
    std::vector<plat::Message> out;
    plat::Message m;
    while (plat::PeekMessage(m))
      if (m.message != plat::kWmPaint) out.push_back(m);
    return out;
  }

  plat::WindowHandle window_ = nullptr;
  // Shared by the whole suite through its static setup and teardown.
  static inline livetest::KeptSdlVideo video_;
};

TEST_F(LiveWindowTest, HasAnSdlWindowOfTheClientSizeWithoutDecorations) {
  SDL_Window* sdl = plat::SdlWindowOf(window_);
  ASSERT_NE(sdl, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl, &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  EXPECT_NE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_BORDERLESS, 0u);
  EXPECT_STREQ(SDL_GetWindowTitle(sdl), "Halvenor porvik");
  // Resizing the client area resizes the SDL window itself.
  ASSERT_TRUE(plat::SetClientSize(window_, 400, 300));
  SDL_GetWindowSize(sdl, &w, &h);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 300);
}

TEST_F(LiveWindowTest, KeysBecomeKeyMessagesAndSystemKeysAreSwallowed) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT);  // Alt+F4
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_TAB, SDLK_TAB);
  PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  // Four events go in and two messages come out: Escape down and Escape up. Alt+F4 and Tab are
  // swallowed.
  const std::vector<plat::Message> got = Drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, plat::kWmKeyDown);
  EXPECT_EQ(got[0].wParam, std::uintptr_t(plat::kVkEscape));
  EXPECT_EQ(got[0].window, window_);
  EXPECT_EQ(got[1].message, plat::kWmKeyUp);
  // The hook count is at least four rather than exactly four, since the desktop may send events of
  // its own.
  EXPECT_GE(g_hookedEvents, 4) << "the input service sees every event, swallowed keys too";
}

TEST_F(LiveWindowTest, TheWheelAndAQuitRequestBecomeTheirMessages) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  ASSERT_EQ(SDL_PushEvent(&wheel), 1);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  const std::vector<plat::Message> got = Drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, plat::kWmMouseWheel);
  // With y = -1, wParam read as a signed 32-bit value is negative, so its upper half holds a
  // negative amount. The next line pins that half exactly.
  EXPECT_LT(static_cast<std::int32_t>(got[0].wParam), 0) << "towards the user";
  EXPECT_EQ(got[0].wParam >> 16, 0xFF88u);
  // A quit request from SDL arrives as the window's destroy message.
  EXPECT_EQ(got[1].message, plat::kWmDestroy);
}

// A window of another program, to which the focus can go.
class OtherWindow {
 public:
  // Opens shown and borderless at the top-left. window_ stays null if SDL fails, and the test
  // checks for that.
  OtherWindow() : window_(SDL_CreateWindow("other", 0, 0, 64, 64, SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS)) {}
  ~OtherWindow() {
    // Copies are deleted so that the window is destroyed once only.
    if (window_) SDL_DestroyWindow(window_);
  }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;
  SDL_Window* Native() const { return window_; }

 private:
  SDL_Window* window_;
};

// The game hides the system pointer while it runs; the count is the
// process's, so a test gives it back however it ends.
class HiddenPointer {
 public:
  // Hides on construction and gives the pointer back at most once, so each hide in this test is
  // matched by one show, even if the test ends early.
  HiddenPointer() { plat::ShowCursor(false); }
  ~HiddenPointer() { Show(); }
  HiddenPointer(const HiddenPointer&) = delete;
  HiddenPointer& operator=(const HiddenPointer&) = delete;
  void Show() {
    if (hidden_) plat::ShowCursor(true);
    hidden_ = false;
  }

 private:
  bool hidden_ = true;
};

// The desktop answers a focus change with events; this many rounds of
// draining them are more than it ever needs.
constexpr int kFocusRounds = 400;
// Together with 400 rounds, this bounds the waiting at about two seconds of pauses.
constexpr Uint32 kRoundPauseMs = 5;
constexpr int kFarBeyond = 200;

TEST_F(LiveWindowTest, WhileTheFocusIsOnTheWindowTheHiddenPointerIsKeptToIt) {
  SDL_Window* game = plat::SdlWindowOf(window_);
  ASSERT_NE(game, nullptr);
  HiddenPointer pointer;  // the game draws its own arrow
  // Drains messages until the grab state matches kept, pausing only while it does not, and reports
  // whether it ever matched.
  auto pumpUntil = [&](bool kept) {
    for (int round = 0; round < kFocusRounds && (SDL_GetWindowGrab(game) == SDL_TRUE) != kept; ++round) {
      Drain();
      if ((SDL_GetWindowGrab(game) == SDL_TRUE) != kept) SDL_Delay(kRoundPauseMs);
    }
    return (SDL_GetWindowGrab(game) == SDL_TRUE) == kept;
  };

  ASSERT_EQ(SDL_SetWindowInputFocus(game), 0) << SDL_GetError();
  EXPECT_TRUE(pumpUntil(true)) << "the focus came and the pointer stayed free";
  EXPECT_NE(SDL_GetWindowFlags(game) & SDL_WINDOW_INPUT_FOCUS, 0u);
  // A hand that goes far beyond the window leaves the pointer at its edge.
  int left = 0, top = 0, width = 0, height = 0;
  SDL_GetWindowPosition(game, &left, &top);
  SDL_GetWindowSize(game, &width, &height);
  // A grabbed pointer cannot leave the window, so it must end up inside [left, left + width) by
  // [top, top + height).
  ASSERT_EQ(SDL_WarpMouseGlobal(left + width + kFarBeyond, top + height + kFarBeyond), 0) << SDL_GetError();
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  EXPECT_GE(x, left);
  EXPECT_LT(x, left + width);
  EXPECT_GE(y, top);
  EXPECT_LT(y, top + height);

  {
    // Scoped so the other window is destroyed before the focus is asked back.
    OtherWindow other;
    ASSERT_NE(other.Native(), nullptr) << SDL_GetError();
    Drain();  // the other window shows before it can take the focus
    ASSERT_EQ(SDL_SetWindowInputFocus(other.Native()), 0) << SDL_GetError();
    // Losing the focus must release the grab.
    EXPECT_TRUE(pumpUntil(false)) << "another window took the focus and the pointer stayed held";
    EXPECT_EQ(SDL_GetKeyboardFocus(), other.Native());
  }

  ASSERT_EQ(SDL_SetWindowInputFocus(game), 0) << SDL_GetError();
  EXPECT_TRUE(pumpUntil(true)) << "the focus came back and the pointer stayed free";

  // Showing the pointer must release the grab even while the window keeps the focus.
  pointer.Show();
  EXPECT_EQ(SDL_GetWindowGrab(game), SDL_FALSE) << "a shown pointer is the player's to move anywhere";
}

TEST_F(LiveWindowTest, AFocusedWindowWithThePointerShownLeavesThePointerFree) {
  SDL_Window* game = plat::SdlWindowOf(window_);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(SDL_SetWindowInputFocus(game), 0) << SDL_GetError();
  // There is no HiddenPointer here, so the pointer stays shown. Only the focus is waited for.
  for (int round = 0; round < kFocusRounds && (SDL_GetWindowFlags(game) & SDL_WINDOW_INPUT_FOCUS) == 0; ++round) {
    Drain();
    SDL_Delay(kRoundPauseMs);
  }
  ASSERT_NE(SDL_GetWindowFlags(game) & SDL_WINDOW_INPUT_FOCUS, 0u);
  EXPECT_EQ(SDL_GetWindowGrab(game), SDL_FALSE);
}

}  // namespace
