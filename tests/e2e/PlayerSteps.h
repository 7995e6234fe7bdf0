#pragma once
// Steps a player takes in every play-through: clicking buttons and list
// rows where they show, and beginning a free game from the main menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "characters/REraduzizVisitor.h"
#include "gui/core/GuiCommand.h"
#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiVScroll.h"
#include "park/objects/CAttraction.h"
#include "screens/REraduzizBuilUpgScreen.h"
#include "screens/REraduzizPickFiveScreen.h"
#include "screens/REraduzizPickFourScreen.h"
#include "screens/REraduzizPickOneScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "screens/REraduzizUpgradeScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"

namespace e2e {

// A headless game on the park's copy, loaded as at start without the intro.
inline std::unique_ptr<GameSession> StartHeadless(const ParkCopy& park) {
  EXPECT_EQ(park.Error(), "");
  auto session = std::make_unique<GameSession>(plat::WindowBackend::Headless, park.Folder());
  if (session->Started()) {
    EXPECT_TRUE(session->Load(true));
  }
  return session;
}

// The buttons clicked one after another, each where it shows.
inline void ClickButtons(GameSession& session, std::initializer_list<int32_t> buttons) {
  for (int32_t button : buttons) ASSERT_TRUE(session.ClickElement(button)) << button;
}

// A click on the list's row, scrolled into view with the list's scroll bar
// first.
inline void ClickGridRow(GameSession& session, int32_t id, int32_t row) {
  auto* grid = dynamic_cast<CGuiGrid*>(session.game->FindElement(id));
  ASSERT_NE(grid, nullptr) << id;
  ASSERT_GE(row, 0);
  const int32_t headerRows = grid->HasHeader() ? 1 : 0;
  const int32_t shownRows = grid->GetVisibleRows() - headerRows;
  for (int scrolls = 0; scrolls < grid->GetTotalRows() && row >= grid->GetTopRow() + shownRows; ++scrolls) {
    CGuiVScroll* bar = grid->GetScrollBar();
    ASSERT_TRUE(bar && session.ClickWhere(*bar, [&](int32_t x, int32_t y) { return bar->InDownArrow(x, y); }));
  }
  ASSERT_TRUE(session.ClickWhere(
      *grid, [&](int32_t x, int32_t y) { return grid->RowAt(x, y) == row - grid->GetTopRow() + headerRows; }))
      << id << " row " << row;
}

// The ride chosen in the finance overview's attraction list, and its
// repair bought in its upgrade window: the ride is put on the repair list.
inline void PutOnTheRepairList(GameSession& session, const CAttraction& ride) {
  ClickButtons(session, {demo_gui::kFinanceButton, REraduzizSummaryScreen::kAttractionListId});
  auto* list = dynamic_cast<CGuiGrid*>(session.game->FindElement(REraduzizBuilUpgScreen::kListId));
  ASSERT_NE(list, nullptr);
  int32_t row = -1;
  for (int32_t n = 0; n < list->GetTotalRows(); ++n) {
    const GridCell* cell = list->FindCell(0, n);
    if (cell && cell->data == ride.objectNumber) row = n;
  }
  ASSERT_GE(row, 0) << ride.id.Std() << " in the attraction list";
  ASSERT_NO_FATAL_FAILURE(ClickGridRow(session, REraduzizBuilUpgScreen::kListId, row));
  ASSERT_TRUE(session.Shown(demo_gui::kUpgrade));
  ClickButtons(session, {REraduzizUpgradeScreen::kRepairId, REraduzizUpgradeScreen::kCloseId});
}

// The command of the game's start page once loading is done: the main
// menu shows; and the frame that carries it out.
inline void OpenMainMenu(VAvazadOvurUrovi& game) {
  game.PostCommand(-1, demo_gui::kMainMenu, kCmdShowPage, demo_gui::kNewGameButton, 0);
}
inline void ShowMainMenu(GameSession& session) {
  OpenMainMenu(*session.game);
  ASSERT_TRUE(session.Frame());
}

// A free game from the main menu on the started park.
inline void BeginFreeGame(GameSession& session) {
  ASSERT_NO_FATAL_FAILURE(ShowMainMenu(session));
  ClickButtons(session, {demo_gui::kNewGameButton, demo_gui::kFreePlayButton});
  ASSERT_EQ(session.game->playMode, 1);
}

// The first visitors' notice waited for and closed: it covers the windows
// until its button is clicked, and when the visitors come depends on how
// long the loading took.
inline void CloseFirstVisitorsNotice(GameSession& session) {
  VAvazadOvurUrovi& game = *session.game;
  ASSERT_TRUE(session.RunUntil([&] { return game.firstVisitorsNoticeGiven != 0; }, demo_gui::kFirstVisitorsFrames));
  ClickButtons(session, {demo_gui::kNoticeCloseButton});
}

// A free game from the main menu, its first visitors' notice closed.
inline void BeginFreeGameFromMenu(GameSession& session) {
  ASSERT_NO_FATAL_FAILURE(BeginFreeGame(session));
  ASSERT_NO_FATAL_FAILURE(CloseFirstVisitorsNotice(session));
}

// The pages that a picked character opens, with their close buttons: the
// event lists of the mascots and the staff, the three park characters' and
// the visitor's.
struct PickedPage {
  int32_t page, close;
};
inline constexpr PickedPage kPickedPages[] = {{demo_gui::kFizzledaPage, demo_gui::kFizzledaClose},
                                              {demo_gui::kFizzwickPage, demo_gui::kFizzwickClose},
                                              {demo_gui::kCleanerPage, demo_gui::kCleanerClose},
                                              {demo_gui::kGardenerPage, demo_gui::kGardenerClose},
                                              {demo_gui::kRepairPage, demo_gui::kRepairClose},
                                              {demo_gui::kPickOne, REraduzizPickOneScreen::kCloseButton},
                                              {demo_gui::kPickFive, REraduzizPickFiveScreen::kCloseButton},
                                              {demo_gui::kPickFour, REraduzizPickFourScreen::kCloseButton},
                                              {demo_gui::kVisitorPanel, demo_gui::kVisitorCloseButton}};

// A character picked as a player picks a walking figure: the game bar's
// select tool, then a right click on the figure. A click the figure walked
// away from puts the tool away, and one that met another figure walking
// past opens that one's page, which the player closes; a figure that others
// hide is waited for. Each time the player lets the figures walk on a
// little, takes the tool again and aims anew.
inline constexpr int kPickTries = 8;
inline constexpr int kFramesBetweenPicks = 100;
inline void PickCharacter(GameSession& session, int32_t id, int32_t opens) {
  int aimed = 0;
  for (int tries = 0; tries < kPickTries && !session.Shown(opens); ++tries) {
    for (const PickedPage& other : kPickedPages) {
      if (session.Shown(other.page)) ClickButtons(session, {other.close});
    }
    for (int n = 0; tries > 0 && n < kFramesBetweenPicks; ++n) ASSERT_TRUE(session.Frame());
    ClickButtons(session, {demo_gui::kSelectButton});
    if (session.ClickCharacter(id, GameSession::kRightButton)) ++aimed;
  }
  ASSERT_GT(aimed, 0) << id << " never showed where the player could aim at it";
  ASSERT_TRUE(session.Shown(opens)) << opens << " after picking " << id << "; picked "
                                    << (session.game->pickedCharacter ? session.game->pickedCharacter->GetId() : -1);
}

}  // namespace e2e
