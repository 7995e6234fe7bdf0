/*
 * Keeps the game's one window and a process-wide message queue that the window thread and posting
 * threads share behind one mutex. CreateGameWindow makes the window, with an SdlWindow behind it
 * unless headless, and registers it in the queue. PeekMessage pumps the live window's events,
 * which turn into queued messages, then takes the oldest one, and DispatchMessage hands it to the
 * window procedure. Each queued key message is paired with a snapshot of the modifier keys, so
 * that GetKeyState can answer as of that key while it is being dispatched.
 */
#include "platform/os/Window.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>

#include "platform/os/SdlWindow.h"
#include "platform/os/WindowKeys.h"

namespace plat {

// What a WindowHandle points to. The queue's window field owns it from CreateGameWindow until
// DestroyGameWindow deletes it. The size fields are the recorded client size, which GetClientSize
// reads instead of asking SDL.
struct NativeWindow {
  std::string title;
  int clientWidth = 0;
  int clientHeight = 0;
  WindowProcedure procedure = nullptr;
  std::unique_ptr<SdlWindow> live;  // null for the headless window
};

namespace {

// Bits of each keys[] byte: 0x80 while the key is down, and 0x01 flipped by every press. KeyState
// maps them to 0x8000 and 1.
constexpr std::uint8_t kKeyDown = 0x80;
constexpr std::uint8_t kKeyToggled = 0x01;

// The modifier keys whose states a key message keeps.
constexpr int kModifierKeys[] = {kVkShift, kVkControl, kVkMenu, kVkCapital};
constexpr std::size_t kModifierCount = std::size(kModifierKeys);

// A queued key message with the modifiers' states of its time.
struct KeyMessageState {
  // Matched with SameMessage against the message that TakeLocked pops, which pairs the snapshot
  // with its queued message.
  Message message;
  std::array<std::uint8_t, kModifierCount> modifiers{};
};

// Everything shared with posting threads sits behind one lock. The window
// pointer is only written on the window thread, but posting threads compare
// against it.
struct Queue {
  std::mutex mutex;
  std::deque<Message> messages;
  bool quitPending = false;
  int quitCode = 0;
  WindowHandle window = nullptr;
  // Indexed by virtual key. Slot 0 stays unused because ValidKey only takes 1 to 255.
  std::uint8_t keys[256] = {};
  // The key messages in the queue, in order, with their modifiers.
  std::deque<KeyMessageState> keyMessages;
  // Starts at 0, so the cursor is shown; one ShowCursor(false) makes it -1 and hides it.
  int cursorCount = 0;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

bool ValidKey(int virtualKey) { return virtualKey > 0 && virtualKey < 256; }

bool IsKeyMessage(unsigned message) { return message == kWmKeyDown || message == kWmKeyUp; }

bool SameMessage(const Message& a, const Message& b) {
  return a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam && a.window == b.window;
}

// For example, the byte 0x81 (down and toggled) gives 0x8001 as a short, which is negative, so
// callers can test the sign for "down".
short KeyState(std::uint8_t key) {
  return static_cast<short>(((key & kKeyDown) ? 0x8000 : 0) | ((key & kKeyToggled) ? 1 : 0));
}

// The key message this thread took last, with its modifiers; and whether
// this thread dispatches it now.
thread_local KeyMessageState t_takenKey;
// Per thread, so each dispatching thread checks only against the key it took itself.
thread_local bool t_dispatchingTakenKey = false;

// Posted messages come first; WM_QUIT only once the queue is empty, so that
// the game's loop sees every message posted before it.
bool TakeLocked(Queue& q, Message& out, bool remove) {
  if (!q.messages.empty()) {
    out = q.messages.front();
    if (!remove) return true;
    q.messages.pop_front();
    // Only a removed key message moves its snapshot into t_takenKey; peeking without removing
    // leaves both queues as they were.
    if (IsKeyMessage(out.message) && !q.keyMessages.empty() && SameMessage(out, q.keyMessages.front().message)) {
      t_takenKey = q.keyMessages.front();
      q.keyMessages.pop_front();
    }
    return true;
  }
  if (!q.quitPending) return false;
  // The int goes through intptr_t so that a negative code sign-extends; for example, -1 becomes
  // all ones in wParam.
  out = Message{kWmQuit, static_cast<std::uintptr_t>(static_cast<std::intptr_t>(q.quitCode)), 0,
                nullptr};
  // Peeking without removing keeps the quit pending, so the next call reports it again.
  if (remove) q.quitPending = false;
  return true;
}

}  // namespace

bool HeadlessRequestedByEnvironment() {
  const char* value = std::getenv("HALVENOR_HEADLESS");
  // For example, "1" or "yes" gives headless; unset, "" or "0" gives live.
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

WindowBackend BackendFromCommandLine(int argc, const char* const* argv) {
  // Starts at 1 to skip the program name. The argument wins over the environment, and the result
  // is never FromEnvironment.
  for (int i = 1; i < argc; ++i)
    if (argv[i] != nullptr && std::strcmp(argv[i], "--headless") == 0) return WindowBackend::Headless;
  return HeadlessRequestedByEnvironment() ? WindowBackend::Headless : WindowBackend::Live;
}

WindowHandle CreateGameWindow(std::string_view title, int clientWidth, int clientHeight,
                              WindowBackend backend) {
  Queue& q = TheQueue();
  {
    std::lock_guard lock(q.mutex);
    // A second window is refused while one exists, and so is a size below 1.
    if (q.window != nullptr || clientWidth <= 0 || clientHeight <= 0) return nullptr;
  }
  auto window = std::make_unique<NativeWindow>();
  window->title = std::string(title);
  window->clientWidth = clientWidth;
  window->clientHeight = clientHeight;
  // The window is live only for Live, or for FromEnvironment when the environment does not ask for
  // headless.
  const bool headless = backend == WindowBackend::Headless ||
                        (backend == WindowBackend::FromEnvironment && HeadlessRequestedByEnvironment());
  if (!headless) {
    window->live = SdlWindow::Create(title, clientWidth, clientHeight);
    // On failure the unique_ptr frees the NativeWindow, and nothing is registered.
    if (!window->live) return nullptr;
  }
  std::lock_guard lock(q.mutex);
  q.window = window.release();
  return q.window;
}

void DestroyGameWindow(WindowHandle window) {
  Queue& q = TheQueue();
  {
    std::lock_guard lock(q.mutex);
    // A null handle or a handle that is not the current window is ignored.
    if (window == nullptr || window != q.window) return;
    q.window = nullptr;
    // Messages for a window that is gone have nobody to go to.
    std::erase_if(q.messages, [window](const Message& m) { return m.window == window; });
  }
  // Deleted outside the lock; the SdlWindow goes with it through its unique_ptr.
  delete window;
}

bool IsLiveWindow(WindowHandle window) { return window != nullptr && window->live != nullptr; }

bool SetClientSize(WindowHandle window, int clientWidth, int clientHeight) {
  if (window == nullptr || clientWidth <= 0 || clientHeight <= 0) return false;
  if (IsLiveWindow(window)) window->live->SetClientSize(clientWidth, clientHeight);
  // The size is recorded for both backends, so a headless window reports it too.
  window->clientWidth = clientWidth;
  window->clientHeight = clientHeight;
  return true;
}

bool SetGammaRamp(WindowHandle window, const std::uint16_t* red, const std::uint16_t* green,
                  const std::uint16_t* blue) {
  return IsLiveWindow(window) && window->live->SetGammaRamp(red, green, blue);
}

bool GetClientSize(WindowHandle window, int& clientWidth, int& clientHeight) {
  if (window == nullptr) return false;
  clientWidth = window->clientWidth;
  clientHeight = window->clientHeight;
  return true;
}

SDL_Window* SdlWindowOf(WindowHandle window) {
  return IsLiveWindow(window) ? window->live->Native() : nullptr;
}

void SetWindowProcedure(WindowHandle window, WindowProcedure procedure) {
  if (window != nullptr) window->procedure = procedure;
}

bool PeekMessage(Message& out, bool remove) {
  Queue& q = TheQueue();
  WindowHandle window;
  {
    std::lock_guard lock(q.mutex);
    window = q.window;
  }
  // The pump runs without the lock because the deliveries it makes lock the same mutex, and
  // std::mutex is not recursive.
  if (IsLiveWindow(window)) window->live->PumpEvents(window);
  std::lock_guard lock(q.mutex);
  return TakeLocked(q, out, remove);
}

std::intptr_t DispatchMessage(const Message& message) {
  WindowHandle window = message.window;
  if (window == nullptr || window->procedure == nullptr) return 0;
  // Saves the outer flag so that a dispatch nested inside the procedure restores it on return.
  const bool outer = t_dispatchingTakenKey;
  // True only when this message equals the key message that this thread took last.
  t_dispatchingTakenKey = IsKeyMessage(message.message) && SameMessage(message, t_takenKey.message);
  const std::intptr_t result = window->procedure(window, message.message, message.wParam, message.lParam);
  t_dispatchingTakenKey = outer;
  return result;
}

bool PostMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  if (window == nullptr || window != q.window) return false;
  if (message == kWmPaint) {
    // One pending paint is enough; the frame loop draws anyway.
    for (const Message& m : q.messages)
      if (m.message == kWmPaint) return true;
  }
  q.messages.push_back(Message{message, wParam, lParam, window});
  return true;
}

void PostQuitMessage(int exitCode) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.quitPending = true;
  q.quitCode = exitCode;
}

int ShowCursor(bool show) {
  Queue& q = TheQueue();
  int count;
  WindowHandle window;
  {
    std::lock_guard lock(q.mutex);
    // The calls nest: two hides need two shows to bring the count back to 0 and show the cursor.
    count = q.cursorCount += show ? 1 : -1;
    window = q.window;
  }
  if (IsLiveWindow(window)) window->live->SetCursorVisible(count >= 0);
  return count;
}

short GetKeyState(int virtualKey) {
  if (!ValidKey(virtualKey)) return 0;
  // Only the four modifiers come from the snapshot; every other key reads the live table under the
  // lock.
  if (t_dispatchingTakenKey) {
    const int* modifier = std::find(std::begin(kModifierKeys), std::end(kModifierKeys), virtualKey);
    if (modifier != std::end(kModifierKeys)) return KeyState(t_takenKey.modifiers[modifier - kModifierKeys]);
  }
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  return KeyState(q.keys[virtualKey]);
}

void SetKeyToggled(int virtualKey, bool toggled) {
  if (!ValidKey(virtualKey)) return;
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  std::uint8_t& key = q.keys[virtualKey];
  // Changes only the toggle bit; the down bit stays as it was.
  key = static_cast<std::uint8_t>(toggled ? (key | kKeyToggled) : (key & ~kKeyToggled));
}

bool IsSwallowedKey(int virtualKey, bool altHeld) {
  switch (virtualKey) {
    case kVkTab:
    case kVkLWin:
    case kVkRWin:
    case kVkApps:
    case kVkMenu:
    case kVkF10:
      return true;
    default:
      // With Alt held, every key is swallowed.
      return altHeld;
  }
}

bool DeliverKey(int virtualKey, bool down, bool repeat, bool altHeld) {
  if (!ValidKey(virtualKey) || IsSwallowedKey(virtualKey, altHeld)) return false;
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  if (q.window == nullptr) return false;
  std::uint8_t& key = q.keys[virtualKey];
  const bool wasDown = (key & kKeyDown) != 0;
  // Only a press from the up state flips the toggle bit, so auto-repeat does not. For example, a
  // Caps Lock press takes 0x00 to 0x81, and its release leaves 0x01.
  if (down && !wasDown) key ^= kKeyToggled;
  key = static_cast<std::uint8_t>(down ? (key | kKeyDown) : (key & ~kKeyDown));
  q.messages.push_back(Message{down ? kWmKeyDown : kWmKeyUp, static_cast<std::uintptr_t>(virtualKey),
                               KeyMessageLParam(down, down && (repeat || wasDown)), q.window});
  KeyMessageState kept{q.messages.back(), {}};
  // The snapshot is taken after this key's own update, so a Shift press records Shift as down.
  for (std::size_t n = 0; n < kModifierCount; ++n) kept.modifiers[n] = q.keys[kModifierKeys[n]];
  q.keyMessages.push_back(kept);
  return true;
}

// The window, the cursor count and the procedure are left as they are.
void ResetMessageQueue() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.messages.clear();
  q.keyMessages.clear();
  q.quitPending = false;
  q.quitCode = 0;
  std::memset(q.keys, 0, sizeof q.keys);
}

}  // namespace plat
