/*
 * Edits the price of the kiosk food chosen on the buffet screen, following the same pending-change
 * flow as the hot meal page. Up and down step priceChange, Refresh shows the resulting price, and
 * OK writes it into the food's cost, refreshes the buffet screen and posts the close. Unlike that
 * page, the steps are skipped while PricesLocked holds, which is whenever no object named
 * kSnackBarName exists in the host. In that state Refresh shows the note text and fixes the price
 * buttons' text colour.
 */
#include "screens/REraduzizKioskScreen.h"

#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiStaticText.h"
#include "park/foods/CFoodCatalog.h"
#include "screens/FoodScreenLists.h"
#include "screens/ScreenBinding.h"
#include "screens/ScreenHost.h"
#include "park/GuiIds.h"
#include "screens/ScreenSet.h"

namespace {

constexpr const char* kScreen = "REraduzizKioskScreen";
constexpr int32_t kTitleText = 100124;
constexpr int32_t kNameCaptionText = 100126;
constexpr int32_t kPriceCaptionText = 100103;
constexpr int32_t kOkText = 100154;
constexpr uint32_t kButtonFormat = 5;
constexpr uint32_t kTextFormat = 0;
// Why the price buttons take no clicks, while they take none.
constexpr int32_t kNoSnackBarText = 100323;
constexpr GuiColour kNoteColour{255, 128, 0, 0};

}  // namespace

REraduzizKioskScreen::REraduzizKioskScreen(ScreenHost& host, CGuiElement* window) : window(window), m_host(host) {
  // Without a window nothing is bound, and the member pointers keep their null defaults.
  if (!window) return;
  CGuiMainClass& gui = m_host.Gui();
  title = screens::BindElement<CGuiStaticText>(gui, kTitleId, kScreen, "static text");
  caption = screens::BindElement<CGuiStaticText>(gui, kNameCaptionId, kScreen, "static text");
  foodNameText = screens::BindElement<CGuiStaticText>(gui, kFoodNameId, kScreen, "static text");
  priceText = screens::BindElement<CGuiStaticText>(gui, kPriceId, kScreen, "static text");
  okButton = screens::BindElement<CGuiButton>(gui, kOkId, kScreen, "button");
  note = screens::BindElement<CGuiStaticText>(gui, kNoteId, kScreen, "static text");
  screens::SetCaption(title, kTitleText, kTextFormat, kGuiBlack);
  screens::SetCaption(caption, kNameCaptionText, kTextFormat, kGuiBlack);
  screens::SetCaption(screens::BindElement<CGuiStaticText>(gui, kPriceCaptionId, kScreen, "static text"),
                      kPriceCaptionText, kTextFormat, kGuiBlack);
  screens::SetButtonCaption(gui, okButton, kOkText, kButtonFormat);
}

FoodRecord* REraduzizKioskScreen::FindSelectedBuilding() const {
  const ScreenSet* screens = m_host.GetScreens();
  const CFoodCatalog* catalog = m_host.GetFoodCatalog();
  // A null catalog, a missing buffet screen or a negative selection each give null, so callers
  // only need to test the result.
  if (!catalog || !screens || !screens->buffetScreen || screens->buffetScreen->selectedFood < 0) return nullptr;
  return catalog->FindKioskFood(screens->buffetScreen->selectedFood);
}

// Checked on each call, so placing or removing the snack bar takes effect at the next click or
// refresh without this screen being told.
bool REraduzizKioskScreen::PricesLocked() const { return !m_host.ObjectExists(kSnackBarName); }

void REraduzizKioskScreen::Refresh() {
  // The food texts are skipped when nothing is chosen, but the lock state below is still shown.
  if (const FoodRecord* food = FindSelectedBuilding()) {
    screens::SetLiteral(foodNameText, food->name, kTextFormat, kGuiBlack);
    screens::SetLiteral(priceText, screens::FormatValue("%d", foodscreens::PendingCost(*food, priceChange)),
                        kTextFormat, kGuiBlack);
  }
  const bool locked = PricesLocked();
  // The empty string clears the note once the snack bar exists.
  screens::SetLiteral(note, locked ? m_host.Gui().GetText(kNoSnackBarText) : EngineString(), kTextFormat, kNoteColour);
  auto* up = dynamic_cast<CGuiButton*>(m_host.Gui().FindElement(kUpId));
  auto* down = dynamic_cast<CGuiButton*>(m_host.Gui().FindElement(kDownId));
  // If either price button is missing, neither one's colour is changed.
  if (!up || !down) return;
  // Locked buttons keep one look and ignore the mouse.
  up->SetFixedTextColour(locked);
  down->SetFixedTextColour(locked);
}

void REraduzizKioskScreen::Commit() {
  FoodRecord* food = FindSelectedBuilding();
  if (!food) return;
  food->cost = foodscreens::PendingCost(*food, priceChange);
  // Applied once: a second OK before the page closes adds nothing.
  priceChange = 0;
  ScreenSet* screens = m_host.GetScreens();
  // The buffet screen is refreshed so that it shows the new cost.
  if (screens && screens->buffetScreen) screens->buffetScreen->Refresh();
}

void REraduzizKioskScreen::OnGuiCommand(GuiCommand& command) {
  if (command.code != kCmdClick) return;
  switch (command.sender) {
    case kUpId:
      if (!PricesLocked()) foodscreens::RaisePending(FindSelectedBuilding(), priceChange);
      // Refresh runs on every click, including a locked one, so the note and the button looks
      // follow the snack bar as it appears or goes.
      Refresh();
      break;
    case kDownId:
      if (!PricesLocked()) foodscreens::LowerPending(FindSelectedBuilding(), priceChange);
      Refresh();
      break;
    case kOkId:
      Commit();
      // Commit runs first, so the cost is stored before the close is posted.
      m_host.Gui().PostCommand(-1, gui_ids::kKiosk, kCmdClosePage, kOkId, 0);
      break;
    default:
      return;
  }
  command.sender = -1;
}
