/*
 * Lists the foods of the restaurant type chosen on the restaurant screen, with their prices, and
 * handles the New, Open and Delete buttons. Refresh rebuilds the grid and sets mode to the del
 * value of the type's last listed food, which decides whether the type is handled as hot meals.
 * OnOpen shows the hot meal page or the food page. OnNew shows the food page for composing. The
 * food page reads this screen's composing and selectedFood fields to decide what it edits.
 * SetButtonLooks fixes or frees the three buttons after each refresh and while a page is open.
 */
#include "screens/REraduzizFastFoodScreen.h"

#include <algorithm>

#include "gui/widgets/CGuiButton.h"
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

constexpr const char* kScreen = "REraduzizFastFoodScreen";
constexpr int32_t kTitleText = 100106;
constexpr int32_t kNewText = 100165;
constexpr int32_t kOpenText = 100166;
constexpr int32_t kDeleteText = 100167;
constexpr int32_t kPriceHeaderText = 100127;
constexpr uint32_t kTitleFormat = 0;
constexpr uint32_t kButtonFormat = 5;
constexpr uint32_t kHeaderFormat = 4;
constexpr GuiColour kTitleColour{255, 128, 0, 0};

}  // namespace

REraduzizFastFoodScreen::REraduzizFastFoodScreen(ScreenHost& host, CGuiElement* window) : window(window), m_host(host) {
  // Without a window no control is bound or captioned.
  if (!window) return;
  CGuiMainClass& gui = m_host.Gui();
  title = screens::BindElement<CGuiStaticText>(gui, kTitleId, kScreen, "static text");
  list = screens::BindElement<CGuiGrid>(gui, kListId, kScreen, "grid");
  newButton = screens::BindElement<CGuiButton>(gui, kNewId, kScreen, "button");
  openButton = screens::BindElement<CGuiButton>(gui, kOpenId, kScreen, "button");
  deleteButton = screens::BindElement<CGuiButton>(gui, kDeleteId, kScreen, "button");
  screens::SetCaption(title, kTitleText, kTitleFormat, kTitleColour);
  screens::SetButtonCaption(gui, newButton, kNewText, kButtonFormat);
  screens::SetButtonCaption(gui, openButton, kOpenText, kButtonFormat);
  screens::SetButtonCaption(gui, deleteButton, kDeleteText, kButtonFormat);
}

int32_t REraduzizFastFoodScreen::ChosenType() const {
  const ScreenSet* screens = m_host.GetScreens();
  // -1 when there is no restaurant screen.
  return screens && screens->restaurantScreen ? screens->restaurantScreen->chosenType : -1;
}

FoodTypeRecord* REraduzizFastFoodScreen::FindChosenType() const {
  const CFoodCatalog* catalog = m_host.GetFoodCatalog();
  return catalog ? catalog->FindFoodType(ChosenType()) : nullptr;
}

void REraduzizFastFoodScreen::Refresh() {
  const int32_t type = ChosenType();
  foodscreens::ClearRows(list);
  // The first column's header text is offset by the chosen type id.
  foodscreens::SetHeader(m_host.Gui(), list, 0, kFirstTypeHeaderText + type, kHeaderFormat);
  foodscreens::SetHeader(m_host.Gui(), list, 1, kPriceHeaderText, kHeaderFormat);
  // With no foods, mode stays composed; otherwise it ends as the del value of the last food added.
  mode = FoodRecord::kComposed;
  int32_t rows = 0;
  if (const CFoodCatalog* catalog = m_host.GetFoodCatalog()) {
    for (const auto& foodType : catalog->restaurantFoodTypes) {
      // Every catalogue type with this id is listed, not only the first one.
      if (foodType->id != type) continue;
      for (const auto& food : foodType->foods) {
        foodscreens::AddNameCell(list, food->name, food->id);
        foodscreens::AddPriceCell(list, food->cost);
        mode = food->del;
        ++rows;
      }
    }
  }
  // Without a grid the selection is -1.
  selectedFood = list ? foodscreens::FinishRows(list, rows) : -1;
  if (mode == FoodRecord::kHotMeal) {
    // For hot meals only Open is left free; for composed foods New stays free and Open and Delete
    // are fixed only when the list is empty.
    SetButtonLooks(true, false, true);
  } else {
    const bool empty = rows == 0;
    SetButtonLooks(false, empty, empty);
  }
}

void REraduzizFastFoodScreen::SetButtonLooks(bool newFixed, bool openFixed, bool deleteFixed) {
  if (newButton) newButton->SetFixedTextColour(newFixed);
  if (openButton) openButton->SetFixedTextColour(openFixed);
  if (deleteButton) deleteButton->SetFixedTextColour(deleteFixed);
}

void REraduzizFastFoodScreen::DeleteSelectedFood() {
  // -1 means no food is selected.
  if (selectedFood == -1) return;
  FoodTypeRecord* type = FindChosenType();
  if (!type) return;
  const int32_t id = selectedFood;
  const auto at =
      std::find_if(type->foods.begin(), type->foods.end(), [id](const auto& food) { return food->id == id; });
  // Only the first food with the id is erased; if none matches, the list is unchanged, and the
  // selection is cleared either way.
  if (at != type->foods.end()) type->foods.erase(at);
  selectedFood = -1;
}

void REraduzizFastFoodScreen::CloseFoodPages(int32_t sender) {
  // Both food pages are closed so that only the page about to be shown is open.
  for (int32_t page : {kFoodFeltet, kHotMeal}) m_host.Gui().PostCommand(sender, page, kCmdClosePage, sender, 0);
}

void REraduzizFastFoodScreen::OnDelete() {
  // Hot meals stay on the menu.
  if (mode != FoodRecord::kComposed) return;
  // The grid's current selection replaces selectedFood only when there is one.
  const int32_t id = foodscreens::SelectedId(list);
  if (id == -1) return;
  selectedFood = id;
  DeleteSelectedFood();
  Refresh();
}

void REraduzizFastFoodScreen::OnOpen() {
  const int32_t id = foodscreens::SelectedId(list);
  if (id == -1) return;
  selectedFood = id;
  ScreenSet* screens = m_host.GetScreens();
  CloseFoodPages(kOpenId);
  // All three buttons stay fixed while a food page is open.
  SetButtonLooks(true, true, true);
  int32_t page = kFoodFeltet;
  if (mode == FoodRecord::kHotMeal) {
    page = kHotMeal;
    if (screens && screens->hotMealScreen) {
      screens->hotMealScreen->priceChange = 0;
      screens->hotMealScreen->Refresh();
    }
  } else {
    // Cleared before ShowOutlet, which reads it and then edits selectedFood instead of composing.
    composing = 0;
    if (screens && screens->foodFeltetScreen) screens->foodFeltetScreen->ShowOutlet();
  }
  m_host.Flags().modal = 1;
  m_host.Gui().PostCommand(kOpenId, page, kCmdShowPage, kOpenId, 0);
}

void REraduzizFastFoodScreen::OnNew() {
  // New foods are composed of toppings: a hot meal type and a type that is
  // not in the catalogue take none.
  if (mode == FoodRecord::kHotMeal || !FindChosenType()) return;
  // Set before ShowOutlet reads it.
  composing = 1;
  // Here the pages are closed with the restaurant list's id as sender, while OnOpen uses kOpenId.
  CloseFoodPages(REraduzizRestaurantScreen::kListId);
  SetButtonLooks(true, true, true);
  ScreenSet* screens = m_host.GetScreens();
  if (screens && screens->foodFeltetScreen) screens->foodFeltetScreen->ShowOutlet();
  m_host.Flags().modal = 1;
  m_host.Gui().PostCommand(kNewId, kFoodFeltet, kCmdShowPage, kNewId, 0);
}

void REraduzizFastFoodScreen::OnGuiCommand(GuiCommand& command) {
  if (command.code != kCmdClick) return;
  switch (command.sender) {
    case kDeleteId:
      OnDelete();
      break;
    case kOpenId:
      OnOpen();
      break;
    case kNewId:
      OnNew();
      break;
    default:
      return;
  }
  // Only commands handled above are marked consumed; any other sender returns unchanged.
  command.sender = -1;
}
