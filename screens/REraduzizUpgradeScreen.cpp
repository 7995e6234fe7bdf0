/*
 * Shows one attraction in the upgrade window and handles that window's clicks. The constructor
 * binds each widget by id, and any widget missing from the GUI stays null. ShowAttraction and
 * FillInfo store the attraction's number in shownNumber and then run Fill, which writes the price,
 * picture, name, badges, condition and level. Each click handler looks the attraction up again by
 * that number through FindShown. Because of that, an attraction removed while the window is open
 * turns the handler into a refresh that does nothing.
 */
#include "screens/REraduzizUpgradeScreen.h"

#include <algorithm>
#include <cmath>

#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiStaticText.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/ledger/LedgerKinds.h"
#include "park/objects/CAttraction.h"
#include "screens/BookItem.h"
#include "screens/ScreenBinding.h"
#include "screens/ScreenHost.h"
#include "park/GuiIds.h"
#include "screens/ScreenSet.h"

namespace {

// These labels are passed to BindElement with each id: the screen's name and the kind of widget
// the id should be.
constexpr const char* kScreen = "REraduzizUpgradeScreen";
constexpr const char* kStaticText = "static text";
constexpr const char* kElement = "element";
constexpr const char* kButton = "button";
constexpr int32_t kLevelText = 100163;
constexpr uint32_t kPriceFormat = 2;
constexpr uint32_t kLineFormat = 1;
constexpr GuiColour kNameColour{255, 128, 0, 0};
constexpr GuiColour kConditionColour{255, 255, 255, 0};
constexpr const char* kClearBadge = "\\images\\GuiImages\\alphaPX.png";
// Indexed by badge slot, in the same order as kBadgeIds: slot k shows image k once the level
// passes k.
constexpr const char* kLevelBadges[] = {"\\images\\GuiImages\\ATTR\\ATTR_level_1.png",
                                        "\\images\\GuiImages\\ATTR\\ATTR_level_2.png",
                                        "\\images\\GuiImages\\ATTR\\ATTR_level_3.png"};
constexpr const char* kPictureFolder = "\\images\\GuiImages\\BuildingImages\\";
constexpr const char* kPictureExtension = ".jpg";
// Shown after an upgrade when no further upgrade is possible.
constexpr const char* kNoPrice = "-";

}  // namespace

REraduzizUpgradeScreen::REraduzizUpgradeScreen(ScreenHost& host, CGuiElement* window) : window(window), m_host(host) {
  // With no window, every widget pointer keeps its null default; the Show methods test the widgets
  // they use directly.
  if (!window) return;
  CGuiMainClass& gui = m_host.Gui();
  priceText = screens::BindElement<CGuiStaticText>(gui, kPriceId, kScreen, kStaticText);
  nameText = screens::BindElement<CGuiStaticText>(gui, kNameId, kScreen, kStaticText);
  // badges, speedButtons, kBadgeIds and kSpeedIds all hold three entries, so one index walks them
  // together.
  for (size_t k = 0; k < badges.size(); ++k) {
    badges[k] = screens::BindElement<CGuiElement>(gui, kBadgeIds[k], kScreen, kElement);
    speedButtons[k] = screens::BindElement<CGuiButton>(gui, kSpeedIds[k], kScreen, kButton);
  }
  picture = screens::BindElement<CGuiElement>(gui, kPictureId, kScreen, kElement);
  conditionBar = screens::BindElement<CGuiElement>(gui, kConditionBarId, kScreen, kElement);
  conditionText = screens::BindElement<CGuiStaticText>(gui, kConditionTextId, kScreen, kStaticText);
  upgradeButton = screens::BindElement<CGuiButton>(gui, kUpgradeId, kScreen, kButton);
  levelText = screens::BindElement<CGuiStaticText>(gui, kLevelTextId, kScreen, kStaticText);
  description = screens::BindElement<CGuiTextBox>(gui, kDescriptionId, kScreen, "text box");
}

// The next upgrade costs buildCost times one more than the level: at level 1 with buildCost 500 it
// is 1000, and at level 2 it is 1500.
int32_t REraduzizUpgradeScreen::UpgradePrice(int32_t level, int32_t buildCost) { return (level + 1) * buildCost; }

int32_t REraduzizUpgradeScreen::ConditionBarWidth(int32_t condition) {
  // full is lround(100 * 2.56) = 256. A condition of 50 gives 128, 120 gives 307 and is cut to
  // 256, and a negative condition gives 0.
  const int32_t full = int32_t(std::lround(kFullCondition * kConditionBarScale));
  return std::clamp(int32_t(std::lround(float(condition) * kConditionBarScale)), 0, full);
}

const BookItem* REraduzizUpgradeScreen::FindBookItem(const EngineString& typeName) const {
  ScreenSet* screens = m_host.GetScreens();
  if (!screens || !screens->buildBook) return nullptr;
  // The book as it was read at the start: a later entry of the same type
  // counts over an earlier one.
  const BookItem* found = nullptr;
  // Every item of every realm is checked, so the last match in reading order is the one returned.
  for (const std::vector<BookItem>& realm : screens->buildBook->GetRealms()) {
    for (const BookItem& item : realm) {
      if (item.geometryName == typeName) found = &item;
    }
  }
  return found;
}

EngineString REraduzizUpgradeScreen::LoadBook(const EngineString& typeName) {
  const BookItem* item = FindBookItem(typeName);
  // No entry: the text box keeps its old text, and the caller falls back to a picture named after
  // the type.
  if (!item) return {};
  EngineString text = item->shortDescription;
  // "XX" in the book text marks a line break.
  text.Replace("XX", "\n");
  if (description) {
    description->Clear();
    description->SetText(-1, text);
  }
  return EngineString(kPictureFolder) + item->imageName;
}

CAttraction* REraduzizUpgradeScreen::FindShown() const {
  for (CAttraction* attraction : m_host.GetAttractions()) {
    // Linear search over the host's list. shownNumber starts at -1, so nothing is found before a
    // first show.
    if (attraction->objectNumber == shownNumber) return attraction;
  }
  return nullptr;
}

void REraduzizUpgradeScreen::ShowAttraction(CAttraction& attraction) {
  // The host closes the upgrade pages once at its next flag-command step, and only then is the
  // panel filled.
  m_host.ArmUpgradePagesClose();
  shownNumber = attraction.objectNumber;
  Fill(attraction, false);
}

void REraduzizUpgradeScreen::FillInfo(int32_t number) {
  m_host.ArmUpgradePagesClose();
  shownNumber = number;
  // Unlike ShowAttraction, an attraction that is no longer in the park leaves the panel as it was.
  if (CAttraction* attraction = FindShown()) Fill(*attraction, true);
}

void REraduzizUpgradeScreen::Fill(CAttraction& attraction, bool afterUpgrade) {
  ShowPrice(attraction, afterUpgrade);
  ShowPicture(attraction);
  screens::SetLiteral(nameText, attraction.displayName, kLineFormat, kNameColour);
  ShowBadges(attraction.level);
  ShowCondition(attraction.condition);
  screens::SetLiteral(levelText, m_host.Gui().GetText(kLevelText) + screens::FormatValue(" %d", attraction.level),
                      kLineFormat, kGuiBlack);
}

void REraduzizUpgradeScreen::ShowPrice(const CAttraction& attraction, bool afterUpgrade) {
  // An upgrade is possible below level 3 and only when the cash covers the cost. Otherwise the
  // button's text colour is fixed.
  const bool possible = attraction.level < kHighestLevel && m_host.CanAfford(attraction.upgradeCost);
  if (upgradeButton) upgradeButton->SetFixedTextColour(!possible);
  const EngineString price =
      possible || !afterUpgrade ? screens::FormatValue("%d", attraction.upgradeCost) : EngineString(kNoPrice);
  screens::SetLiteral(priceText, price, kPriceFormat, kGuiBlack);
}

void REraduzizUpgradeScreen::ShowPicture(const CAttraction& attraction) {
  EngineString path = LoadBook(attraction.id);
  // Book without an entry: the folder plus the type id plus ".jpg".
  if (path.Length() == 0) path = EngineString(kPictureFolder) + attraction.id + kPictureExtension;
  if (picture) picture->SetBackgroundTexture(m_host.GetBaseDirectory() + path);
}

void REraduzizUpgradeScreen::ShowBadges(int32_t level) {
  const EngineString base = m_host.GetBaseDirectory();
  for (size_t k = 0; k < badges.size(); ++k) {
    if (!badges[k]) continue;
    // A level from a damaged saved game shows as many badges as there are.
    const bool reached = int32_t(k) < level;
    badges[k]->SetBackgroundTexture(base + (reached ? kLevelBadges[k] : kClearBadge));
  }
}

void REraduzizUpgradeScreen::ShowCondition(int32_t condition) {
  screens::SetLiteral(conditionText, screens::FormatValue("%d ", condition), kLineFormat, kConditionColour);
  if (conditionBar) conditionBar->SetSize(ConditionBarWidth(condition), kConditionBarHeight);
}

void REraduzizUpgradeScreen::Upgrade() {
  CAttraction* attraction = FindShown();
  // The cash counts at the click: it may have gone down since the window
  // opened.
  if (attraction && attraction->level < kHighestLevel && m_host.CanAfford(attraction->upgradeCost)) {
    const int32_t price = attraction->upgradeCost;
    // The ledger is booked at the old price, before the level and the cost change.
    m_host.BookLedgerKind(ledger::kUpgrade, attraction->objectNumber, price);
    ++attraction->level;
    attraction->condition = kFullCondition;
    m_host.AddCash(-price);
    m_host.RecordSpending(price);
    // The new cost comes from the new level: going from 0 to 1 with buildCost 400 sets it to 800.
    attraction->upgradeCost = UpgradePrice(attraction->level, attraction->buildCost);
  }
  // The panel is refreshed whether or not the upgrade happened, and the status display is
  // refreshed to show the new cash.
  FillInfo(shownNumber);
  if (ScreenSet* screens = m_host.GetScreens()) screens->RefreshStatusDisplay();
}

void REraduzizUpgradeScreen::SetRideKind(int32_t kind) {
  if (CAttraction* attraction = FindShown()) attraction->rideKind = kind;
}

void REraduzizUpgradeScreen::OpenStatistics() {
  CAttraction* attraction = FindShown();
  // The game screens are hidden before the statistics view is filled. The page is posted even when
  // the attraction or the screen is missing.
  m_host.HideGameScreens();
  ScreenSet* screens = m_host.GetScreens();
  if (attraction && screens && screens->statisticScreen) {
    screens->statisticScreen->OpenAttractionView(shownNumber, attraction->displayName);
  }
  m_host.Flags().modal = 1;
  Post(kStatisticsId, gui_ids::kStatistic, kCmdShowPage, kStatisticsId);
}

void REraduzizUpgradeScreen::Post(int32_t sender, int32_t page, int32_t code, int32_t control) {
  m_host.Gui().PostCommand(sender, page, code, control, 0);
}

void REraduzizUpgradeScreen::OnGuiCommand(GuiCommand& command) {
  if (command.code != kCmdClick) return;
  // A speed button's place in kSpeedIds is the ride kind: 10289 is index 1, normal.
  const auto speed = std::find(kSpeedIds.begin(), kSpeedIds.end(), command.sender);
  if (speed != kSpeedIds.end()) {
    // Without the attraction the command goes on down the chain.
    if (!FindShown()) return;
    SetRideKind(int32_t(speed - kSpeedIds.begin()));
    // A sender of -1 matches no later screen in the chain, so the command counts as handled.
    command.sender = -1;
    return;
  }
  switch (command.sender) {
    case kUpgradeId:
      Upgrade();
      break;
    case kRepairId:
      if (CAttraction* attraction = FindShown()) m_host.AddToManagerAttractions(*attraction);
      break;
    case kAboutId:
      m_host.Flags().modal = 1;
      Post(-1, kAboutPage, kCmdShowPage, kAboutId);
      break;
    // Closes the about page and then the upgrade window, and gives the park its mouse input back.
    case kCloseId:
      Post(-1, kAboutPage, kCmdClosePage, kCloseId);
      Post(-1, gui_ids::kUpgrade, kCmdClosePage, kCloseId);
      m_host.Flags().modal = 0;
      break;
    // Back closes only the about page; the upgrade window stays open and modal.
    case kBackId:
      Post(-1, kAboutPage, kCmdClosePage, kCloseId);
      break;
    case kStatisticsId:
      OpenStatistics();
      break;
    default:
      // Ids that are not this window's keep their sender for the screens after it.
      return;
  }
  command.sender = -1;
}
