#pragma once
// The player's hand in the game's own window: the X server's pointer
// (XTest) put on a point, on an element's middle or on a row of a list, and
// a short click of a button there, each followed by the frames until the
// game has done what the click should do. The system pointer is hidden, as
// the game's entry function hides it: the arrow is the one the player sees.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "gui/widgets/CGuiGrid.h"
#include "platform/gfx/gl/leaks/DisplayLeaks.h"
#include "platform/os/SdlWindow.h"
#include "platform/os/Window.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/XPointer.h"

namespace e2e {

class PointerHand {
 public:
  using Point = VAvazadOvurUrovi::ScreenPoint;
  // The frames the window may take to hand the game the server's pointer
  // events, and a click's command to be carried out.
  static constexpr int kPointerFrames = 100;
  static constexpr int kClickFrames = 100;

  // On the session's live window, its game loaded.
  explicit PointerHand(GameSession& session) : m_session(session) {
    plat::KeepRendererLoaded();
    plat::ShowCursor(false);
    m_window = plat::SdlWindowOf(session.window);
    m_pointer = std::make_unique<XPointer>(m_window);
  }
  ~PointerHand() {
    m_pointer.reset();
    plat::ShowCursor(true);
  }
  PointerHand(const PointerHand&) = delete;
  PointerHand& operator=(const PointerHand&) = delete;

  // The server's pointer drives the window at the picture's size, and the
  // focused window keeps it.
  bool Ready() {
    if (!m_pointer->Ready()) return false;
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    if (width != m_session.game->ScreenWidth() || height != m_session.game->ScreenHeight()) return false;
    SDL_SetWindowInputFocus(m_window);
    return m_session.RunUntil([&] { return SDL_GetWindowGrab(m_window) == SDL_TRUE; }, kPointerFrames);
  }

  Point Cursor() const { return m_session.game->GetCursorPosition(); }
  XPointer& Pointer() { return *m_pointer; }
  // The server's pointer, kept on after the hand and its window are gone.
  std::unique_ptr<XPointer> ReleasePointer() { return std::move(m_pointer); }

  // The pointer put on the point, and the frames until the game's arrow
  // stands there.
  bool ArrowTo(Point at) {
    m_pointer->MoveTo(at.x, at.y);
    return m_session.RunUntil([&] { return Cursor().x == at.x && Cursor().y == at.y; }, kPointerFrames);
  }
  // A short click of the button where the arrow is put, and the frames until
  // it has done what it should.
  bool ClickAt(Point at, int button, const std::function<bool()>& done) {
    if (!ArrowTo(at)) return false;
    m_pointer->Click(button);
    return m_session.RunUntil(done, kClickFrames);
  }
  // A left click on the middle of the shown element.
  bool ClickElement(int32_t id, const std::function<bool()>& done) {
    const CGuiElement* element = m_session.game->FindElement(id);
    if (!element || !element->IsVisible()) return false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    element->GetRect(left, top, right, bottom);
    return ClickAt({(left + right) / 2, (top + bottom) / 2}, XPointer::kLeftButton, done);
  }
  bool ClickOpens(int32_t id, int32_t page) {
    return ClickElement(id, [&] { return m_session.Shown(page); });
  }
  bool ClickCloses(int32_t id, int32_t page) {
    return ClickElement(id, [&] { return !m_session.Shown(page); });
  }
  // A left click on the list's row (of its rows shown), which selects it.
  bool ClickRow(int32_t id, int32_t row) {
    auto* grid = dynamic_cast<CGuiGrid*>(m_session.game->FindElement(id));
    if (!grid || !grid->IsVisible()) return false;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    grid->GetRect(left, top, right, bottom);
    const int32_t shownRow = row - grid->GetTopRow() + (grid->HasHeader() ? 1 : 0);
    const int32_t x = (left + right) / 2;
    for (int32_t y = top; y < bottom; ++y) {
      if (grid->RowAt(x, y) != shownRow || grid->RowAt(x, y + grid->GetRowHeight() / 2) != shownRow) continue;
      return ClickAt({x, y + grid->GetRowHeight() / 2}, XPointer::kLeftButton,
                     [&] { return grid->GetSelectedRow() == row; });
    }
    return false;
  }

 private:
  GameSession& m_session;
  SDL_Window* m_window = nullptr;
  std::unique_ptr<XPointer> m_pointer;
};

}  // namespace e2e
