/*
 * Shows a grid of the host's attractions, one row each with name, level and upgrade cost, and
 * passes a chosen row on to the upgrade screen. The constructor binds the close button, title and
 * grid from the window, sets the column headers and fills the grid once. Refresh rebuilds every
 * cell from the host's current attraction list. Each cell carries the attraction's object number,
 * which OnRowChosen reads back from column 0 to find the attraction again. OnGuiCommand routes the
 * close click and the grid selection, and marks each command it handles by setting its sender to
 * -1.
 */
#include "screens/REraduzizBuilUpgScreen.h"

#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiStaticText.h"
#include "park/objects/CAttraction.h"
#include "screens/ScreenBinding.h"
#include "screens/ScreenHost.h"
#include "park/GuiIds.h"
#include "screens/ScreenSet.h"

namespace {

constexpr const char* kScreen = "REraduzizBuilUpgScreen";
constexpr int32_t kTitleText = 100128;
constexpr int32_t kCloseText = 100136;
constexpr uint32_t kButtonFormat = 5;
constexpr uint32_t kTitleFormat = 1;
constexpr GuiColour kTitleColour{255, 128, 0, 0};
constexpr uint32_t kHeaderFormat = 4;
// One header text per grid column, in the column order that Refresh fills.
constexpr int32_t kHeaderTexts[REraduzizBuilUpgScreen::kColumnCount] = {100140, 100199, 100200};
constexpr uint32_t kColumnFormats[REraduzizBuilUpgScreen::kColumnCount] = {0, 1, 1};
constexpr int32_t kLiteral = -1;

}  // namespace

// With a null window no control is bound, but Refresh still runs; without a bound list it stops
// after the title step.
REraduzizBuilUpgScreen::REraduzizBuilUpgScreen(ScreenHost& host, CGuiElement* window) : window(window), m_host(host) {
  if (window) {
    closeButton = screens::BindChild<CGuiButton>(window, kCloseId, kScreen, "button");
    screens::SetButtonCaption(m_host.Gui(), closeButton, kCloseText, kButtonFormat);
    title = screens::BindChild<CGuiStaticText>(window, kTitleId, kScreen, "static text");
    list = screens::BindChild<CGuiGrid>(window, kListId, kScreen, "grid");
  }
  if (list) {
    // The grid starts with no rows, so it shows nothing until Refresh sets the count.
    list->SetRowCount(0);
    for (int32_t column = 0; column < kColumnCount; ++column) {
      list->SetColumnHeader(column, m_host.Gui().GetText(kHeaderTexts[column]), kHeaderFormat);
    }
  }
  Refresh();
}

void REraduzizBuilUpgScreen::Refresh() {
  screens::SetCaption(title, kTitleText, kTitleFormat, kTitleColour);
  if (!list) return;
  // Old cells go first; the row count is set only after every cell is added.
  list->ClearCells();
  const std::vector<CAttraction*>& attractions = m_host.GetAttractions();
  for (const CAttraction* attraction : attractions) {
    // The column formats are applied inside the row loop, so an empty attraction list leaves them
    // as they were.
    for (int32_t column = 0; column < kColumnCount; ++column) list->SetColumnTextFormat(column, kColumnFormats[column]);
    const int32_t number = attraction->objectNumber;
    // The object number goes in as the data of every cell of the row; OnRowChosen uses the one in
    // column 0 to map the row back to its attraction.
    list->AddCell(0, kLiteral, attraction->displayName, number, EngineString());
    list->AddCell(1, kLiteral, screens::FormatValue("%d", attraction->level), number, EngineString());
    list->AddCell(2, kLiteral, screens::FormatValue("%d", attraction->upgradeCost), number, EngineString());
  }
  // The row count equals the number of attractions, so an empty list gives 0 rows.
  list->SetRowCount(int32_t(attractions.size()));
  list->UpdateScrollRange(true);
}

// Linear search by object number; on duplicates the first match wins, and a number no longer in
// the list gives null.
CAttraction* REraduzizBuilUpgScreen::FindAttraction(int32_t number) const {
  for (CAttraction* attraction : m_host.GetAttractions()) {
    if (attraction->objectNumber == number) return attraction;
  }
  return nullptr;
}

void REraduzizBuilUpgScreen::OnRowChosen() {
  CGuiMainClass& gui = m_host.Gui();
  // Both pages are closed and modal is cleared first, so they stay closed even when no attraction
  // is found below.
  gui.PostCommand(-1, gui_ids::kSummary, kCmdClosePage, kCloseId, 0);
  gui.PostCommand(-1, gui_ids::kBuilUpg, kCmdClosePage, kCloseId, 0);
  m_host.Flags().modal = 0;
  // A negative row means nothing is selected, as does a missing grid.
  const int32_t row = list ? list->ClampSelection() : -1;
  const GridCell* cell = row < 0 ? nullptr : list->FindCell(0, row);
  CAttraction* attraction = cell ? FindAttraction(cell->data) : nullptr;
  ScreenSet* screens = m_host.GetScreens();
  if (!attraction || !screens || !screens->upgradeScreen) return;
  screens->upgradeScreen->ShowAttraction(*attraction);
  // Modal is set again only once the upgrade screen has been given an attraction to show.
  m_host.Flags().modal = 1;
  gui.PostCommand(kListId, gui_ids::kUpgrade, kCmdShowPage, kListId, 0);
}

void REraduzizBuilUpgScreen::OnGuiCommand(GuiCommand& command) {
  if (command.code == kCmdClick && command.sender == kCloseId) {
    m_host.Gui().PostCommand(-1, gui_ids::kBuilUpg, kCmdClosePage, kCloseId, 0);
  } else if (command.code == kCmdSelect && command.sender == kListId) {
    OnRowChosen();
  } else {
    return;
  }
  // Commands that reach the final else return earlier and keep their sender.
  command.sender = -1;
}
