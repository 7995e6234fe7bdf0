/*
 * Edits the price of the food chosen on the fast food screen. FindSelectedItem reaches the food
 * through the fast food screen's chosen type and selected index in the host's food catalog. The up
 * and down buttons step a pending change held in priceChange, and Refresh shows the price with
 * that change applied. OK passes the pending change to Commit, which writes the resulting cost
 * into the food and refreshes the fast food screen, and then the page's close is posted.
 */
#include "screens/REraduzizHotMealScreen.h"

#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiStaticText.h"
#include "park/foods/CFoodCatalog.h"
#include "screens/FoodScreenLists.h"
#include "screens/ScreenBinding.h"
#include "screens/ScreenHost.h"
#include "park/GuiIds.h"
#include "screens/ScreenSet.h"

namespace {

constexpr const char* kScreen = "REraduzizHotMealScreen";
constexpr int32_t kPriceCaptionText = 100103;
constexpr int32_t kNameCaptionText = 100126;
constexpr int32_t kOkText = 100154;
constexpr uint32_t kButtonFormat = 5;
constexpr uint32_t kTextFormat = 0;

}  // namespace

REraduzizHotMealScreen::REraduzizHotMealScreen(ScreenHost& host, CGuiElement* window) : window(window), m_host(host) {
  // Without a window nothing is bound or captioned.
  if (!window) return;
  CGuiMainClass& gui = m_host.Gui();
  foodNameText = screens::BindElement<CGuiStaticText>(gui, kFoodNameId, kScreen, "static text");
  priceText = screens::BindElement<CGuiStaticText>(gui, kPriceId, kScreen, "static text");
  typeNameText = screens::BindElement<CGuiStaticText>(gui, kTypeNameId, kScreen, "static text");
  screens::SetCaption(screens::BindElement<CGuiStaticText>(gui, kPriceCaptionId, kScreen, "static text"),
                      kPriceCaptionText, kTextFormat, kGuiBlack);
  screens::SetCaption(screens::BindElement<CGuiStaticText>(gui, kNameCaptionId, kScreen, "static text"),
                      kNameCaptionText, kTextFormat, kGuiBlack);
  okButton = screens::BindElement<CGuiButton>(gui, kOkId, kScreen, "button");
  screens::SetButtonCaption(gui, okButton, kOkText, kButtonFormat);
}

FoodRecord* REraduzizHotMealScreen::FindSelectedItem() {
  const ScreenSet* screens = m_host.GetScreens();
  // A negative selectedFood means nothing is chosen on the fast food screen.
  if (!screens || !screens->fastFoodScreen || screens->fastFoodScreen->selectedFood < 0) return nullptr;
  // typeName is cleared before each lookup and set only when a food is found, so a failed lookup
  // never leaves an earlier type's name behind.
  typeName = EngineString();
  const FoodTypeRecord* type = screens->fastFoodScreen->FindChosenType();
  if (!type) return nullptr;
  const CFoodCatalog* catalog = m_host.GetFoodCatalog();
  // The food is found by the chosen type's id and the fast food screen's selected index together.
  FoodRecord* food = catalog->FindRestaurantFood(type->id, screens->fastFoodScreen->selectedFood);
  if (food) typeName = type->name;
  return food;
}

void REraduzizHotMealScreen::Refresh() {
  const FoodRecord* food = FindSelectedItem();
  if (!food) return;
  // typeName holds the right name here only because FindSelectedItem above has just found a food.
  screens::SetLiteral(typeNameText, typeName, kTextFormat, kGuiBlack);
  screens::SetLiteral(foodNameText, food->name, kTextFormat, kGuiBlack);
  // The price shown is the food's cost with the pending change, as Commit would store it; nothing
  // is written to the food here.
  screens::SetLiteral(priceText, screens::FormatValue("%d", foodscreens::PendingCost(*food, priceChange)), kTextFormat,
                      kGuiBlack);
}

void REraduzizHotMealScreen::Commit() {
  FoodRecord* food = FindSelectedItem();
  if (!food) return;
  food->cost = foodscreens::PendingCost(*food, priceChange);
  // Applied once: a second OK before the page closes adds nothing.
  priceChange = 0;
  ScreenSet* screens = m_host.GetScreens();
  // The fast food screen is refreshed so that it shows the new cost.
  if (screens && screens->fastFoodScreen) screens->fastFoodScreen->Refresh();
}

void REraduzizHotMealScreen::OnGuiCommand(GuiCommand& command) {
  if (command.code != kCmdClick) return;
  switch (command.sender) {
    case kUpId:
      // Refresh runs only when RaisePending reports that it took the step; RaisePending gets
      // FindSelectedItem's result, which may be null.
      if (foodscreens::RaisePending(FindSelectedItem(), priceChange)) Refresh();
      break;
    case kDownId:
      if (foodscreens::LowerPending(FindSelectedItem(), priceChange)) Refresh();
      break;
    case kOkId:
      Commit();
      // Commit runs before the close is posted, so the new cost is already in place when the page
      // closes.
      m_host.Gui().PostCommand(-1, gui_ids::kHotMeal, kCmdClosePage, kOkId, 0);
      break;
    default:
      return;
  }
  // Marks the click as handled; clicks from any other sender return above and keep their sender.
  command.sender = -1;
}
