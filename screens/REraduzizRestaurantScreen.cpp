/*
 * Lists the restaurant food types of the host's food catalogue in a two-column grid of names and
 * prices, with a note under it while none of the listed restaurant objects exists in the park.
 * Refresh rebuilds the rows and takes the chosen type from what the row helper returns. A select
 * command from the grid, while a restaurant stands, stores the selected id and posts the commands
 * that open the menu items pages.
 */
#include "screens/REraduzizRestaurantScreen.h"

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

constexpr const char* kScreen = "REraduzizRestaurantScreen";
constexpr int32_t kNameHeaderText = 100126;
constexpr int32_t kPriceHeaderText = 100103;
constexpr uint32_t kHeaderFormat = 4;
constexpr const char* kRestaurantNames[] = {"restaurant_de_tarrowby", "poffertjeskraam_etterem"};
// Why a choice opens nothing, while no restaurant stands.
constexpr int32_t kNoRestaurantText = 100321;
constexpr uint32_t kNoteFormat = 0;
constexpr GuiColour kNoteColour{255, 128, 0, 0};

}  // namespace

REraduzizRestaurantScreen::REraduzizRestaurantScreen(ScreenHost& host, CGuiElement* window)
    : window(window), m_host(host) {
  if (!window) return;
  // Only bound when a window exists; otherwise list and note stay null.
  list = screens::BindElement<CGuiGrid>(m_host.Gui(), kListId, kScreen, "grid");
  note = screens::BindElement<CGuiStaticText>(m_host.Gui(), kNoteId, kScreen, "static text");
  // Finishes the freshly bound grid with zero rows; the returned id is dropped here and first set
  // by Refresh.
  foodscreens::FinishRows(list, 0);
}

bool REraduzizRestaurantScreen::RestaurantStands() const {
  for (const char* name : kRestaurantNames) {
    if (m_host.ObjectExists(name)) return true;
  }
  return false;
}

void REraduzizRestaurantScreen::Refresh() {
  foodscreens::ClearRows(list);
  foodscreens::SetHeader(m_host.Gui(), list, 0, kNameHeaderText, kHeaderFormat);
  foodscreens::SetHeader(m_host.Gui(), list, 1, kPriceHeaderText, kHeaderFormat);
  int32_t rows = 0;
  if (const CFoodCatalog* catalog = m_host.GetFoodCatalog()) {
    for (const auto& type : catalog->restaurantFoodTypes) {
      foodscreens::AddNameCell(list, type->name, type->id);
      foodscreens::AddPriceCell(list, type->cost);
      ++rows;
    }
  }
  // Without a bound grid no row exists, so the choice falls back to -1.
  chosenType = list ? foodscreens::FinishRows(list, rows) : -1;
  // An empty string clears the note while a restaurant stands; otherwise it holds the reason a
  // choice opens nothing.
  screens::SetLiteral(note, RestaurantStands() ? EngineString() : m_host.Gui().GetText(kNoRestaurantText), kNoteFormat,
                      kNoteColour);
}

void REraduzizRestaurantScreen::OpenMenuItems() {
  ScreenSet* screens = m_host.GetScreens();
  // The fast-food screen is refreshed first, so the page shown below lists current contents.
  if (screens && screens->fastFoodScreen) screens->fastFoodScreen->Refresh();
  CGuiMainClass& gui = m_host.Gui();
  // All three food list pages are closed before the modal flag is raised and the fast-food page is
  // posted to show.
  for (int32_t page : {kFastFood, kFoodFeltet, kHotMeal}) gui.PostCommand(kListId, page, kCmdClosePage, kListId, 0);
  m_host.Flags().modal = 1;
  gui.PostCommand(kFoodMenuButton, kFastFood, kCmdShowPage, kFoodMenuButton, 0);
}

void REraduzizRestaurantScreen::OnGuiCommand(GuiCommand& command) {
  if (command.code != kCmdSelect || command.sender != kListId) return;
  // Cleared before any check, so no later handler treats this select as coming from the grid, even
  // when nothing opens.
  command.sender = -1;
  if (!RestaurantStands()) return;
  const int32_t type = foodscreens::SelectedId(list);
  // With nothing selected the earlier chosenType is kept and no page opens.
  if (type == -1) return;
  chosenType = type;
  OpenMenuItems();
}
