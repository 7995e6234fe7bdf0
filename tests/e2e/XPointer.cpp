/*
 * Drives the X server's pointer through the XTest extension so tests send input that the game
 * receives like a user's. The constructor creates the Connection only when the window is on X11, a
 * separate display opens and XTest answers. Without it, every method returns early or reports
 * false. Moves and clicks end with XSync, so the server has handled them by the time the call
 * returns.
 */
#include "tests/e2e/XPointer.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace e2e {

struct XPointer::Connection {
  Display* display = nullptr;
  Window window = 0;
  Window root = 0;

  // The window's top-left corner on the screen.
  bool Origin(int* x, int* y) const {
    Window child = 0;
    return XTranslateCoordinates(display, window, root, 0, 0, x, y, &child) != 0;
  }
};

XPointer::XPointer(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // Any early return leaves m_connection empty, so Ready() is false.
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // A connection of its own: the window library's is read by the game.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    // No Connection will own this display, so the destructor would never close it.
    XCloseDisplay(display);
    return;
  }
  m_connection = std::make_unique<Connection>();
  m_connection->display = display;
  m_connection->window = info.info.x11.window;
  m_connection->root = DefaultRootWindow(display);
}

XPointer::~XPointer() {
  if (m_connection) XCloseDisplay(m_connection->display);
}

bool XPointer::Ready() const { return m_connection != nullptr; }

void XPointer::MoveTo(int x, int y) {
  int left = 0, top = 0;
  // A window at (100, 50) and a point (10, 20) give the screen point (110, 70); if the origin
  // can't be found, nothing moves.
  if (WindowOrigin(&left, &top)) MoveToOnScreen(left + x, top + y);
}

void XPointer::MoveToOnScreen(int x, int y) {
  if (!m_connection) return;
  Display* display = m_connection->display;
  XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
  XSync(display, False);
}

bool XPointer::WindowOrigin(int* x, int* y) const { return m_connection && m_connection->Origin(x, y); }

void XPointer::MoveBy(int dx, int dy) {
  if (!m_connection) return;
  XTestFakeRelativeMotionEvent(m_connection->display, dx, dy, CurrentTime);
  XSync(m_connection->display, False);
}

void XPointer::Click(int button) {
  if (!m_connection) return;
  Display* display = m_connection->display;
  XTestFakeButtonEvent(display, unsigned(button), True, CurrentTime);
  XTestFakeButtonEvent(display, unsigned(button), False, CurrentTime);
  XSync(display, False);
}

bool XPointer::Where(int* x, int* y) const {
  if (!m_connection) return false;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0;
  unsigned mask = 0;
  // Querying against the game's window makes XQueryPointer write window coordinates into x and y;
  // the root coordinates are dropped.
  return XQueryPointer(m_connection->display, m_connection->window, &root, &child, &rootX, &rootY, x, y, &mask) != 0;
}

}  // namespace e2e
