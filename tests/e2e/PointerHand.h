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
#include <string>

#include "gui/widgets/CGuiGrid.h"
#include "park/GuiIds.h"
#include "platform/gfx/gl/leaks/DisplayLeaks.h"
#include "platform/os/SdlWindow.h"
#include "platform/os/Window.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "tests/e2e/DemoGuiIds.h"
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

  // A free game begun from the main menu, the first visitors' notice closed
  // once it came within the frames, and one of each staff window entry
  // hired; hired says when they stand in the park.
  ::testing::AssertionResult BeginFreeGameAndHire(std::initializer_list<int> entries,
                                                  const std::function<bool()>& hired, int noticeFrames) {
    using namespace demo_gui;
    VAvazadOvurUrovi& game = *m_session.game;
    if (!ClickOpens(kNewGameButton, gui_ids::kNewGameMenu)) return Failed("the new game menu did not open");
    if (!ClickElement(kFreePlayButton, [&] { return game.playMode == 1; })) return Failed("no free game began");
    if (!m_session.RunUntil([&] { return m_session.Shown(kNoticePage); }, noticeFrames)) {
      return Failed("the first visitors never came");
    }
    if (!ClickCloses(kNoticeCloseButton, kNoticePage)) return Failed("the notice did not close");
    if (!ClickOpens(kManagementButton, gui_ids::kStaff)) return Failed("the staff window did not open");
    for (int entry : entries) {
      if (!ClickElement(REraduzizStaffScreen::kPlusIds[size_t(entry)],
                        [&] { return game.staffScreen->entries[size_t(entry)].pending == 1; })) {
        return Failed("the staff window took no one of entry " + std::to_string(entry));
      }
    }
    if (!ClickElement(REraduzizStaffScreen::kCommitId, hired)) return Failed("nobody was hired");
    if (!ClickCloses(REraduzizSummaryScreen::kCloseId, gui_ids::kSummary)) return Failed("the summary did not close");
    return ::testing::AssertionSuccess();
  }

 private:
  static ::testing::AssertionResult Failed(const std::string& what) { return ::testing::AssertionFailure() << what; }

  GameSession& m_session;
  SDL_Window* m_window = nullptr;
  std::unique_ptr<XPointer> m_pointer;
};

}  // namespace e2e
