// The demo GUI's element ids that the play-throughs click: the game's table
// (park/GuiIds.h) and the screens' own controls, with the numbers the
// play-throughs wait for.
#pragma once

#include <cstdint>

#include "park/GuiIds.h"
#include "screens/REraduzizBuildBook.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizScenarioWindow.h"
#include "screens/REraduzizSpeedWindow.h"

namespace e2e::demo_gui {

using namespace gui_ids;

// The scenario window's first slot's text and start button.
constexpr int32_t kFirstScenarioText = REraduzizScenarioWindow::kSlotTextIds[0];
constexpr int32_t kFirstScenarioStart = REraduzizScenarioWindow::kFirstStartButton;
// The message page of a notice, such as the first visitors' one or a
// scenario's result, its text and its close button.
constexpr int32_t kNoticePage = REraduzizMessageWindow::kPageKind0;
constexpr int32_t kNoticeText = REraduzizMessageWindow::kTextKind0;
constexpr int32_t kNoticeCloseButton = REraduzizMessageWindow::kCloseKind0;
// The speed page's fast button.
constexpr int32_t kFastSpeedButton = REraduzizSpeedWindow::kFastId;
// The book's second slot: the pancake stall, which the started park lacks
// (the carousel of the first slot stands in it already).
constexpr int32_t kStallBuyButton = REraduzizBuildBook::kBuyButtons + 1;
constexpr const char* kStallItem = "poffertjeskraam_etterem";
// The book's tab of its last realm, the general buildings: once that realm
// is open, the second set of tabs shows every earlier one.
constexpr int32_t kGeneralBuildingsTab = REraduzizBuildBook::kTabsA + REraduzizBuildBook::kRealmCount - 1;
// On the first page of the general buildings, the buy button of a young
// tree, whose type has no events of its own.
constexpr int32_t kTreeBuyButton = REraduzizBuildBook::kBuyButtons + 3;
constexpr const char* kTreeItem = "fa_05_a";
// The game's fast speed; the frames a new park may take to let its first
// visitors in, and those a click's command takes to be carried out.
constexpr int32_t kFastSpeed = 4;
constexpr int kFirstVisitorsFrames = 20000;
constexpr int kCommandFrames = 10;

}  // namespace e2e::demo_gui
