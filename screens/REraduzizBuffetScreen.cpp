/*
 * Shows the host catalog's kiosk foods as a grid of names and prices, and turns a selection in
 * that grid into opening the kiosk page. The constructor binds the caption and the grid once,
 * Refresh rebuilds every row with its headers, and OnGuiCommand reacts to the grid's select
 * command.
 */
#include "screens/REraduzizBuffetScreen.h"

#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiStaticText.h"
#include "park/foods/CFoodCatalog.h"
#include "screens/FoodScreenLists.h"
#include "screens/ScreenBinding.h"
#include "screens/ScreenHost.h"
#include "park/GuiIds.h"
#include "screens/ScreenSet.h"

using namespace gui_ids;

namespace {

constexpr const char* kScreen = "REraduzizBuffetScreen";
constexpr int32_t kCaptionText = 100105;
constexpr int32_t kNameHeaderText = 100126;
constexpr int32_t kPriceHeaderText = 100127;
constexpr uint32_t kCaptionFormat = 1;
constexpr uint32_t kHeaderFormat = 4;
constexpr GuiColour kCaptionColour{255, 128, 0, 0};

}  // namespace

REraduzizBuffetScreen::REraduzizBuffetScreen(ScreenHost& host, CGuiElement* window) : window(window), m_host(host) {
  // Without a window, nothing is bound and no caption is set.
  if (!window) return;
  caption = screens::BindElement<CGuiStaticText>(m_host.Gui(), kCaptionId, kScreen, "static text");
  list = screens::BindElement<CGuiGrid>(m_host.Gui(), kListId, kScreen, "grid");
  screens::SetCaption(caption, kCaptionText, kCaptionFormat, kCaptionColour);
  foodscreens::FinishRows(list, 0);
}

void REraduzizBuffetScreen::Refresh() {
  foodscreens::ClearRows(list);
  foodscreens::SetHeader(m_host.Gui(), list, 0, kNameHeaderText, kHeaderFormat);
  foodscreens::SetHeader(m_host.Gui(), list, 1, kPriceHeaderText, kHeaderFormat);
  int32_t rows = 0;
  if (const CFoodCatalog* catalog = m_host.GetFoodCatalog()) {
    for (const auto& food : catalog->kioskFoods) {
      foodscreens::AddNameCell(list, food->name, food->id);
      foodscreens::AddPriceCell(list, food->cost);
      ++rows;
    }
  }
  // The value is -1 without a grid; otherwise it is whatever FinishRows returns for the rebuilt
  // rows.
  selectedFood = list ? foodscreens::FinishRows(list, rows) : -1;
}

void REraduzizBuffetScreen::OpenKiosk() {
  CGuiMainClass& gui = m_host.Gui();
  // The buffet page is closed first. The kiosk screen is then reset and refreshed, and the modal
  // flag is set, before its page is shown.
  gui.PostCommand(kBuffetButton, kKiosk, kCmdClosePage, kBuffetButton, 0);
  ScreenSet* screens = m_host.GetScreens();
  if (screens && screens->kioskScreen) {
    screens->kioskScreen->priceChange = 0;
    screens->kioskScreen->Refresh();
  }
  m_host.Flags().modal = 1;
  gui.PostCommand(kListId, kKiosk, kCmdShowPage, kListId, 0);
}

void REraduzizBuffetScreen::OnGuiCommand(GuiCommand& command) {
  if (command.code != kCmdSelect || command.sender != kListId) return;
  // Clears the sender so the command no longer matches kListId for whatever handles it next.
  command.sender = -1;
  const int32_t food = foodscreens::SelectedId(list);
  // With no selected row, the earlier selectedFood stays and the kiosk is not opened.
  if (food == -1) return;
  selectedFood = food;
  OpenKiosk();
}
