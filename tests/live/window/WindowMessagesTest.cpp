// The message queue over the headless window: what the game's loop sees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/os/SdlWindow.h"
#include "platform/os/Window.h"

namespace {

// A message code posted as ordinary traffic throughout these tests.
constexpr unsigned kMusicNotification = 0x8001;

class HeadlessWindowTest : public ::testing::Test {
 protected:
  // The queue is reset before and after each test, so no test sees another's messages.
  void SetUp() override {
    plat::ResetMessageQueue();
    window_ = plat::CreateGameWindow("Halvenor porvik", 800, 600, plat::WindowBackend::Headless);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    plat::DestroyGameWindow(window_);
    plat::ResetMessageQueue();
  }

  // Unlike the live suite's Drain, this keeps paint messages too.
  std::vector<plat::Message> Drain() {
    std::vector<plat::Message> out;
    plat::Message m;
    while (plat::PeekMessage(m)) out.push_back(m);
    return out;
  }

  plat::WindowHandle window_ = nullptr;
};

TEST_F(HeadlessWindowTest, HasNoSdlWindowAndAllowsOnlyOneWindow) {
  EXPECT_FALSE(plat::IsLiveWindow(window_));
  EXPECT_EQ(plat::SdlWindowOf(window_), nullptr);
  // While the first window exists, a second one is refused.
  EXPECT_EQ(plat::CreateGameWindow("second", 800, 600, plat::WindowBackend::Headless), nullptr);
}

TEST_F(HeadlessWindowTest, TheShellSizesTheClientArea) {
  int w = 0, h = 0;
  ASSERT_TRUE(plat::GetClientSize(window_, w, h));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_TRUE(plat::SetClientSize(window_, 1280, 1024));
  // A zero width is rejected and leaves the earlier size of 1280 by 1024 in place.
  EXPECT_FALSE(plat::SetClientSize(window_, 0, 1024));
  ASSERT_TRUE(plat::GetClientSize(window_, w, h));
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 1024);
  EXPECT_FALSE(plat::SetClientSize(nullptr, 800, 600));
}

TEST_F(HeadlessWindowTest, PostedMessagesComeInOrderAndQuitComesLast) {
  // Posted first but delivered last: the quit waits until every other message has been taken.
  plat::PostQuitMessage(7);
  ASSERT_TRUE(plat::PostMessage(window_, kMusicNotification, 0, 0));
  ASSERT_TRUE(plat::PostMessage(window_, plat::kWmMouseWheel, 1, 2));

  plat::Message peeked;
  // false looks at the front message without removing it, so Drain still gets all three.
  ASSERT_TRUE(plat::PeekMessage(peeked, false));
  EXPECT_EQ(peeked.message, kMusicNotification);

  const std::vector<plat::Message> got = Drain();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].message, kMusicNotification);
  EXPECT_EQ(got[0].window, window_);
  EXPECT_EQ(got[1].message, plat::kWmMouseWheel);
  EXPECT_EQ(got[1].wParam, 1u);
  EXPECT_EQ(got[1].lParam, 2);
  EXPECT_EQ(got[2].message, plat::kWmQuit);
  EXPECT_EQ(got[2].wParam, 7u);
  plat::Message none;
  EXPECT_FALSE(plat::PeekMessage(none));
}

TEST_F(HeadlessWindowTest, OnlyOnePaintWaitsAtATime) {
  plat::PostMessage(window_, plat::kWmPaint, 0, 0);
  plat::PostMessage(window_, plat::kWmPaint, 0, 0);
  // A second paint posted while one waits is merged into it.
  EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(HeadlessWindowTest, PostingToAMissingOrDestroyedWindowFails) {
  EXPECT_FALSE(plat::PostMessage(nullptr, kMusicNotification, 0, 0));
  plat::PostMessage(window_, kMusicNotification, 0, 0);
  plat::WindowHandle gone = window_;
  plat::DestroyGameWindow(window_);
  window_ = nullptr;
  EXPECT_FALSE(plat::PostMessage(gone, kMusicNotification, 0, 0));
  // The message posted before the destroy is dropped along with the window.
  EXPECT_TRUE(Drain().empty()) << "messages of a destroyed window are dropped";
}

TEST_F(HeadlessWindowTest, MessagesPostedFromOtherThreadsAllArrive) {
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([this, t] {
      for (int i = 0; i < kEach; ++i) plat::PostMessage(window_, kMusicNotification, t, i);
    });
  // next[t] is the count expected from thread t. Only each thread's own order is checked, not how
  // the threads interleave.
  std::vector<int> next(kThreads, 0);
  int received = 0;
  // Read while the others post, as the window thread does.
  while (received < kThreads * kEach) {
    plat::Message m;
    if (!plat::PeekMessage(m)) continue;
    ASSERT_EQ(m.message, kMusicNotification);
    EXPECT_EQ(m.lParam, next[m.wParam]++) << "each thread's messages stay in order";
    ++received;
  }
  for (std::thread& t : threads) t.join();
  EXPECT_TRUE(Drain().empty());
}

// Written by the procedure below. It is a global because the procedure is a plain function.
std::intptr_t g_lastMessage = 0;

std::intptr_t RecordingProcedure(plat::WindowHandle, unsigned message, std::uintptr_t wParam,
                                 std::intptr_t lParam) {
  g_lastMessage = message;
  if (message == plat::kWmDestroy) plat::PostQuitMessage(0);
  // The result lets the test see what a dispatch returned; for example, 40 and 2 give 42.
  return static_cast<std::intptr_t>(wParam) + lParam;
}

TEST_F(HeadlessWindowTest, TheGameLoopEndsOnDestroyThroughItsWindowProcedure) {
  plat::SetWindowProcedure(window_, RecordingProcedure);
  plat::PostMessage(window_, kMusicNotification, 40, 2);
  plat::PostMessage(window_, plat::kWmDestroy, 0, 0);
  std::vector<std::intptr_t> results;
  plat::Message m;
  int frames = 0;
  // Runs like the game's loop. An empty peek counts as a frame, and ten empty frames mean the quit
  // never came.
  for (;;) {
    if (plat::PeekMessage(m)) {
      if (m.message == plat::kWmQuit) break;
      results.push_back(plat::DispatchMessage(m));
    } else {
      ++frames;
    }
    ASSERT_LT(frames, 10) << "the quit message never came";
  }
  EXPECT_EQ(m.wParam, 0u);
  EXPECT_EQ(g_lastMessage, static_cast<std::intptr_t>(plat::kWmDestroy));
  // The two results are the music message and the destroy; the quit itself is never dispatched.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], 42);
}

TEST_F(HeadlessWindowTest, TheCursorCountsShowsAndHides) {
  // Each call returns the count after the change, starting from 0. The test ends back at 0 for
  // later tests.
  EXPECT_EQ(plat::ShowCursor(false), -1);
  EXPECT_EQ(plat::ShowCursor(false), -2);
  EXPECT_EQ(plat::ShowCursor(true), -1);
  EXPECT_EQ(plat::ShowCursor(true), 0);
}

struct SwallowCase {
  int virtualKey;
  bool altHeld;
  bool swallowed;
};

TEST_F(HeadlessWindowTest, SwallowedKeysNeverReachTheGame) {
  // Tab, the Windows keys, Apps, Menu and F10 are swallowed alone; any key with Alt held is
  // swallowed. Plain letters, Escape, F1, Return, Shift and Control pass.
  const SwallowCase cases[] = {
      {plat::kVkTab, false, true},    {plat::kVkLWin, false, true},   {plat::kVkRWin, false, true},
      {plat::kVkApps, false, true},   {plat::kVkMenu, false, true},   {plat::kVkF10, false, true},
      {plat::kVkF1 + 3, true, true},  {'A', true, true},              {plat::kVkTab, true, true},
      {'A', false, false},            {plat::kVkEscape, false, false}, {plat::kVkF1, false, false},
      {plat::kVkReturn, false, false}, {plat::kVkShift, false, false}, {plat::kVkControl, false, false},
  };
  for (const SwallowCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "key " << c.virtualKey << " alt " << c.altHeld);
    EXPECT_EQ(plat::IsSwallowedKey(c.virtualKey, c.altHeld), c.swallowed);
    // DeliverKey's arguments are the key, down, repeat and Alt held. It returns whether the key
    // reached the queue, so a down and an up make either two messages or none.
    EXPECT_EQ(plat::DeliverKey(c.virtualKey, true, false, c.altHeld), !c.swallowed);
    EXPECT_EQ(plat::DeliverKey(c.virtualKey, false, false, c.altHeld), !c.swallowed);
    EXPECT_EQ(Drain().size(), c.swallowed ? 0u : 2u);
    EXPECT_EQ(plat::GetKeyState(c.virtualKey) & 0x8000, 0);
  }
}

TEST_F(HeadlessWindowTest, KeysBecomeKeyMessagesWithStateAndTransitionBits) {
  ASSERT_TRUE(plat::DeliverKey('S', true, false, false));
  EXPECT_NE(plat::GetKeyState('S') & 0x8000, 0);
  // The second delivery is a repeat, so it still gives a key-down.
  ASSERT_TRUE(plat::DeliverKey('S', true, true, false));
  ASSERT_TRUE(plat::DeliverKey('S', false, false, false));
  EXPECT_EQ(plat::GetKeyState('S') & 0x8000, 0);

  const std::vector<plat::Message> got = Drain();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].message, plat::kWmKeyDown);
  EXPECT_EQ(got[0].wParam, static_cast<std::uintptr_t>('S'));
  EXPECT_EQ(got[0].lParam, 0x00000001);
  EXPECT_EQ(got[1].message, plat::kWmKeyDown);
  // On a repeat, 0x40000000 is added to the count of 1. A key-up carries 0x80000000 as well.
  EXPECT_EQ(got[1].lParam, 0x40000001) << "an auto-repeat says the key was down before";
  EXPECT_EQ(got[2].message, plat::kWmKeyUp);
  EXPECT_EQ(got[2].lParam, static_cast<std::intptr_t>(0xC0000001u));
}

TEST_F(HeadlessWindowTest, CapsLockTogglesWithEachPressNotWithRepeats) {
  EXPECT_EQ(plat::GetKeyState(plat::kVkCapital) & 1, 0);
  plat::DeliverKey(plat::kVkCapital, true, false, false);
  plat::DeliverKey(plat::kVkCapital, true, true, false);
  plat::DeliverKey(plat::kVkCapital, false, false, false);
  // Only the first press toggles. Had the repeat toggled too, the state would be back at 0 here.
  EXPECT_EQ(plat::GetKeyState(plat::kVkCapital), 1);
  plat::DeliverKey(plat::kVkCapital, true, false, false);
  // The second press sets the down bit and toggles back off.
  EXPECT_EQ(static_cast<unsigned short>(plat::GetKeyState(plat::kVkCapital)), 0x8000u);
  // Sets the toggle without a press, so the key reads as down and toggled.
  plat::SetKeyToggled(plat::kVkCapital, true);
  EXPECT_EQ(static_cast<unsigned short>(plat::GetKeyState(plat::kVkCapital)), 0x8001u);
}

// Keys delivered faster than the game takes its messages: while each key
// message is dispatched, Shift answers as it was when that key came.
TEST_F(HeadlessWindowTest, AKeyMessageIsHandledWithTheModifiersItCameWith) {
  // Static so the captureless procedure can reach it. It is cleared because it outlives each run.
  static std::vector<std::pair<int, bool>> seen;
  seen.clear();
  plat::SetWindowProcedure(
      window_, [](plat::WindowHandle, unsigned message, std::uintptr_t wParam, std::intptr_t) -> std::intptr_t {
        if (message == plat::kWmKeyDown)
          seen.emplace_back(int(wParam), (plat::GetKeyState(plat::kVkShift) & 0x8000) != 0);
        return 0;
      });
  // Every key is delivered before any dispatch. Shift is released before Q, so P must still see
  // Shift held and Q must not.
  plat::DeliverKey(plat::kVkShift, true, false, false);
  plat::DeliverKey('P', true, false, false);
  plat::DeliverKey('P', false, false, false);
  plat::DeliverKey(plat::kVkShift, false, false, false);
  plat::DeliverKey('Q', true, false, false);
  plat::Message m;
  while (plat::PeekMessage(m)) plat::DispatchMessage(m);
  const std::vector<std::pair<int, bool>> want = {{plat::kVkShift, true}, {'P', true}, {'Q', false}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(plat::GetKeyState(plat::kVkShift) & 0x8000, 0) << "outside a dispatch the key is as it is now";
}

TEST(HeadlessWindow, KeysAndOutOfRangeCodesNeedAWindow) {
  plat::ResetMessageQueue();
  // After the reset no window exists, so the key is not delivered and leaves no state.
  EXPECT_FALSE(plat::DeliverKey('A', true, false, false));
  EXPECT_EQ(plat::GetKeyState('A'), 0);
  EXPECT_EQ(plat::GetKeyState(-1), 0);
  // Codes outside the key table read as 0.
  EXPECT_EQ(plat::GetKeyState(300), 0);
}

TEST(HeadlessWindow, TheEnvironmentOrTheSwitchChoosesHeadless) {
  const char* saved = std::getenv("HALVENOR_HEADLESS");
  // The variable's value is saved so the test can put the environment back as it found it.
  const std::string restore = saved ? saved : "";
  const struct {
    const char* value;
    bool headless;
  } cases[] = {{"1", true}, {"yes", true}, {"0", false}, {"", false}, {nullptr, false}};
  for (const auto& c : cases) {
    // A null value stands for the variable being unset.
    if (c.value) setenv("HALVENOR_HEADLESS", c.value, 1);
    else unsetenv("HALVENOR_HEADLESS");
    EXPECT_EQ(plat::HeadlessRequestedByEnvironment(), c.headless) << (c.value ? c.value : "(unset)");
  }
  const char* plain[] = {"halvenor"};
  const char* switched[] = {"halvenor", "--frames", "--headless"};
  setenv("HALVENOR_HEADLESS", "0", 1);
  EXPECT_EQ(plat::BackendFromCommandLine(1, plain), plat::WindowBackend::Live);
  // The switch anywhere in the arguments gives headless, even with the environment saying 0.
  EXPECT_EQ(plat::BackendFromCommandLine(3, switched), plat::WindowBackend::Headless);
  setenv("HALVENOR_HEADLESS", "1", 1);
  EXPECT_EQ(plat::BackendFromCommandLine(1, plain), plat::WindowBackend::Headless);
  // With no backend given, window creation follows the environment, which now says headless.
  plat::WindowHandle window = plat::CreateGameWindow("t", 640, 480);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(plat::IsLiveWindow(window));
  plat::DestroyGameWindow(window);
  if (saved) setenv("HALVENOR_HEADLESS", restore.c_str(), 1);
  else unsetenv("HALVENOR_HEADLESS");
}

}  // namespace
