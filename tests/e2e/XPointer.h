#pragma once
// The pointer of the X server that shows the game's window, moved and
// clicked through the server's test extension (XTest): the events reach the
// game as a player's mouse, tablet or remote desktop sends them, through
// the server and the window library, at whatever rate the game draws.
#include <memory>

struct SDL_Window;

namespace e2e {

class XPointer {
 public:
  static constexpr int kLeftButton = 1;
  static constexpr int kMiddleButton = 2;
  static constexpr int kRightButton = 3;

  // On the X display of the window; not Ready() without one (a headless
  // window) or without the extension.
  explicit XPointer(SDL_Window* window);
  ~XPointer();
  XPointer(const XPointer&) = delete;
  XPointer& operator=(const XPointer&) = delete;

  bool Ready() const;
  // The pointer put on the point of the window, as an absolute device puts
  // it; the server has taken it on return.
  void MoveTo(int x, int y);
  // The pointer moved by the way, as a mouse moves it.
  void MoveBy(int dx, int dy);
  // The pointer put on the point of the screen, whether or not the window
  // is still there.
  void MoveToOnScreen(int x, int y);
  // The window's top-left corner on the screen.
  bool WindowOrigin(int* x, int* y) const;
  // The button pressed and let go at once, where the pointer stands: a
  // click shorter than any frame.
  void Click(int button);
  // Where the server has the pointer, in the window's points.
  bool Where(int* x, int* y) const;

 private:
  struct Connection;
  std::unique_ptr<Connection> m_connection;
};

}  // namespace e2e
