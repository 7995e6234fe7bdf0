/*
 * Owns every game screen, creates them in a fixed order and routes GUI commands to them. CreateAll
 * builds the build book first and loads it only when the host gives a book host. It then builds
 * the screens, each with the host and its window looked up by id; a missing window is logged and
 * the screen is still built with null. Commands go to OfferExclusive first. When it declines,
 * RouteToScreens lets OpenScreen handle the top-level buttons and otherwise passes the command
 * through OfferToChain. A screen that handles a command sets the sender to -1 so that no later
 * screen matches it.
 */
#include "screens/ScreenSet.h"

#include <string>

#include "gui/core/CGuiMainClass.h"
#include "gui/widgets/CGuiGrid.h"
#include "platform/os/DebugOutput.h"
#include "screens/REraduzizBuildBookHost.h"
#include "park/GuiIds.h"

using namespace gui_ids;

ScreenSet::ScreenSet(ScreenHost& host) : m_host(host) {}

ScreenSet::~ScreenSet() { DestroyAll(); }

// Returns null when the id is not in the GUI, after writing the screen's name and the id to the
// debug output.
CGuiElement* ScreenSet::FindWindow(int32_t id, const char* screen) {
  CGuiElement* window = m_host.Gui().FindElement(id);
  if (!window) {
    plat::OutputDebugString(std::string(screen) + ": window " + std::to_string(id) + " is missing\n");
  }
  return window;
}

// For screen types built from their window alone.
template <class T>
void ScreenSet::Create(std::unique_ptr<T>& member, const char* logLine, int32_t windowId, const char* screen) {
  plat::OutputDebugString(logLine);
  member = std::make_unique<T>(FindWindow(windowId, screen));
}

// For screen types built from the host and their window.
template <class T>
void ScreenSet::CreateHosted(std::unique_ptr<T>& member, const char* logLine, int32_t windowId, const char* screen) {
  plat::OutputDebugString(logLine);
  member = std::make_unique<T>(m_host, FindWindow(windowId, screen));
}

void ScreenSet::CreateAll() {
  // The screens come before the panels. The status panel's cash box gets its first value when it
  // is created.
  CreateBookAndScreens();
  CreatePanels();
}

void ScreenSet::CreateBookAndScreens() {
  plat::OutputDebugString("Init REraduzizBuildBook\n");
  REraduzizBuildBookHost* bookHost = m_host.GetBuildBookHost();
  // The book is built even without a book host, but it reads its file only from a host's base
  // directory.
  buildBook = std::make_unique<REraduzizBuildBook>(FindWindow(kBuildBook, "REraduzizBuildBook"), m_host, bookHost);
  if (bookHost) buildBook->LoadBook(bookHost->GetBaseDirectory());
  CreateHosted(buffetScreen, "Init REraduzizBuffetScreen\n", kBuffet, "REraduzizBuffetScreen");
  CreateHosted(fastFoodScreen, "Init REraduzizFastFoodScreen\n", kFastFood, "REraduzizFastFoodScreen");
  CreateHosted(restaurantScreen, "Init REraduzizRestaurantScreen\n", kRestaurant, "REraduzizRestaurantScreen");
  CreateHosted(foodFeltetScreen, "Init REraduzizFoodFeltetScreen\n", kFoodFeltet, "REraduzizFoodFeltetScreen");
  CreateHosted(summaryScreen, "Init REraduzizSummaryScreen\n", kSummary, "REraduzizSummaryScreen");
  CreateHosted(ticketScreen, "Init REraduzizTicketScreen\n", kTicket, "REraduzizTicketScreen");
  CreateHosted(shopScreen, "Init REraduzizShopScreen\n", kShop, "REraduzizShopScreen");
  CreateHosted(staffScreen, "Init REraduzizStaffScreen\n", kStaff, "REraduzizStaffScreen");
  CreateHosted(repairEventScreen, "Init REraduzizRepairEventScreen\n", kRepairEvent, "REraduzizRepairEventScreen");
  CreateHosted(builUpgScreen, "Init REraduzizBuilUpgScreen\n", kBuilUpg, "REraduzizBuilUpgScreen");
  CreateHosted(upgradeScreen, "Init REraduzizUpgradeScreen\n", kUpgrade, "REraduzizUpgradeScreen");
  CreateHosted(speedWindow, "Init REraduzizSpeedWindow\n", kSpeed, "REraduzizSpeedWindow");
  CreateHosted(kioskScreen, "Init REraduzizKioskScreen\n", kKiosk, "REraduzizKioskScreen");
  CreateHosted(optionsScreen, "Init REraduzizOptionsScreen\n", kOptions, "REraduzizOptionsScreen");
  CreateHosted(statisticScreen, "Init REraduzizStatisticScreen\n", kStatistic, "REraduzizStatisticScreen");
  CreateHosted(hotMealScreen, "Init REraduzizHotMealScreen\n", kHotMeal, "REraduzizHotMealScreen");
  CreateHosted(pickOneScreen, "Init REraduzizPellwhistleScreen\n", kPickOne, "REraduzizPickOneScreen");
  CreateHosted(pickFiveScreen, "Init REraduzizMarivelleScreen\n", kPickFive, "REraduzizPickFiveScreen");
  CreateHosted(pickFourScreen, "Init REraduzizTembriskScreen\n", kPickFour, "REraduzizPickFourScreen");
  CreateHosted(tutorialScreen, "Init eventRenderWindow\n", kTutorial, "REraduzizTutorialScreen");
}

void ScreenSet::CreatePanels() {
  plat::OutputDebugString("Init objectWindow\n");
  objectWindow = std::make_unique<REraduzizObjectWindow>(m_host, FindWindow(kStatusPanel, "REraduzizObjectWindow"));
  // Controls are bound after construction, and the cash box is filled right after that.
  objectWindow->BindControls();
  plat::OutputDebugString("Init objectWindow UpdateCashbox\n");
  objectWindow->UpdateCashbox(m_host.GetCash());

  plat::OutputDebugString("Init REraduzizMessageWindow\n");
  // The message window is built without a window id.
  messageWindow = std::make_unique<REraduzizMessageWindow>(m_host);

  CreateHosted(scenarioWindow, "Init REraduzizScenarioWindow\n", kScenario, "REraduzizScenarioWindow");
  scenarioWindow->BindControls();
}

// The destructor calls this. Calling it again only resets null pointers, which does nothing.
void ScreenSet::DestroyAll() {
  buildBook.reset();
  scenarioWindow.reset();
  objectWindow.reset();
  messageWindow.reset();
  buffetScreen.reset();
  fastFoodScreen.reset();
  restaurantScreen.reset();
  foodFeltetScreen.reset();
  summaryScreen.reset();
  ticketScreen.reset();
  shopScreen.reset();
  staffScreen.reset();
  repairEventScreen.reset();
  builUpgScreen.reset();
  upgradeScreen.reset();
  speedWindow.reset();
  kioskScreen.reset();
  optionsScreen.reset();
  statisticScreen.reset();
  hotMealScreen.reset();
  pickOneScreen.reset();
  pickFiveScreen.reset();
  pickFourScreen.reset();
  tutorialScreen.reset();
}

bool ScreenSet::OfferExclusive(GuiCommand& command) {
  const ScreenFlags& flags = m_host.Flags();
  // The message window outranks the book. Either flag claims the command even when its owner is
  // missing, so no other screen sees it.
  if (flags.messageOpen) {
    if (messageWindow) messageWindow->OnGuiCommand(command);
    return true;
  }
  if (flags.bookOpen) {
    if (buildBook) buildBook->OnGuiCommand(command);
    return true;
  }
  return false;
}

void ScreenSet::RouteToScreens(GuiCommand& command) {
  // While no game runs, the scenario window sees the command before the top-level buttons are
  // checked. It is also the last stop of OfferToChain.
  if (!m_host.Flags().gameRunning && scenarioWindow) scenarioWindow->OnGuiCommand(command);
  if (OpenScreen(command)) return;
  OfferToChain(command);
}

// Every present screen gets the command in this order, whether or not an earlier screen handled
// it. The options screen takes it through OnCommand.
void ScreenSet::OfferToChain(GuiCommand& command) {
  if (buffetScreen) buffetScreen->OnGuiCommand(command);
  if (fastFoodScreen) fastFoodScreen->OnGuiCommand(command);
  if (restaurantScreen) restaurantScreen->OnGuiCommand(command);
  if (foodFeltetScreen) foodFeltetScreen->OnGuiCommand(command);
  if (summaryScreen) summaryScreen->OnGuiCommand(command);
  if (ticketScreen) ticketScreen->OnGuiCommand(command);
  if (shopScreen) shopScreen->OnGuiCommand(command);
  if (staffScreen) staffScreen->OnGuiCommand(command);
  if (repairEventScreen) repairEventScreen->OnGuiCommand(command);
  if (builUpgScreen) builUpgScreen->OnGuiCommand(command);
  if (upgradeScreen) upgradeScreen->OnGuiCommand(command);
  if (speedWindow) speedWindow->OnGuiCommand(command);
  if (kioskScreen) kioskScreen->OnGuiCommand(command);
  if (optionsScreen) optionsScreen->OnCommand(command);
  if (statisticScreen) statisticScreen->OnGuiCommand(command);
  if (hotMealScreen) hotMealScreen->OnGuiCommand(command);
  if (pickOneScreen) pickOneScreen->OnGuiCommand(command);
  if (pickFiveScreen) pickFiveScreen->OnGuiCommand(command);
  if (pickFourScreen) pickFourScreen->OnGuiCommand(command);
  if (tutorialScreen) tutorialScreen->OnGuiCommand(command);
  if (scenarioWindow) scenarioWindow->OnGuiCommand(command);
}

void ScreenSet::ShowPicker(int32_t page) {
  // Only the screen matching the page is shown; any other page id does nothing.
  if (page == kPickOne && pickOneScreen) pickOneScreen->Show();
  if (page == kPickFive && pickFiveScreen) pickFiveScreen->Show();
  if (page == kPickFour && pickFourScreen) pickFourScreen->Show();
}

void ScreenSet::Post(int32_t sender, int32_t target, int32_t code, int32_t control) {
  m_host.Gui().PostCommand(sender, target, code, control, 0);
}

bool ScreenSet::OpenScreen(GuiCommand& command) {
  // Top-level buttons react only to clicks, and the event list only to a selection. Anything else
  // returns false and goes down the chain.
  const bool click = command.code == kCmdClick;
  if (click && command.sender == kFoodMenuButton) {
    ToggleFoodMenu(command);
  } else if (click && (command.sender == kBuffetButton || command.sender == kRestaurantButton)) {
    OpenFoodPage(command, command.sender == kBuffetButton);
  } else if (click && command.sender == kManagementButton) {
    OpenManagement(command);
  } else if (click && command.sender == kFinanceButton) {
    OpenSummary(command);
  } else if (click && command.sender == kSpeedButton) {
    ToggleSpeedWindow(command);
  } else if (command.code == kCmdSelect && command.sender == kEventList) {
    OpenChosenEvent(command);
  } else {
    return false;
  }
  command.sender = -1;
  return true;
}

void ScreenSet::ToggleFoodMenu(GuiCommand&) {
  ScreenFlags& flags = m_host.Flags();
  if (!flags.gameRunning) return;
  // Whether it shows now: a close of everything hides the page and leaves
  // the byte as it was.
  const CGuiElement* menu = m_host.Gui().FindElement(kFoodMenuPage);
  flags.foodMenuOpen = menu && menu->IsVisible() ? 1 : 0;
  if (!flags.foodMenuOpen) {
    // Opening: the food pages armed earlier are closed first, then the menu is shown and the park
    // is made modal.
    m_host.ArmFoodPagesClose();
    flags.foodMenuOpen = 1;
    flags.modal = 1;
    Post(-1, kFoodMenuPage, kCmdShowPage, kFoodMenuButton);
    return;
  }
  flags.foodMenuOpen = 0;
  flags.modal = 0;
  Post(-1, kFoodMenuPage, kCmdClosePage, kFoodMenuButton);
  // Closing: the food page shown last closes too. That is the buffet when foodMenuBuffet is 1, or
  // else the restaurant, fast food and feltet pages.
  if (flags.foodMenuBuffet) {
    Post(-1, kBuffet, kCmdClosePage, kFoodMenuButton);
    return;
  }
  for (int32_t page : {kRestaurant, kFastFood, kFoodFeltet}) Post(-1, page, kCmdClosePage, kFoodMenuButton);
}

void ScreenSet::OpenFoodPage(GuiCommand& command, bool buffet) {
  ScreenFlags& flags = m_host.Flags();
  // Food pages open only from an open food menu in a running game.
  if (!flags.gameRunning || !flags.foodMenuOpen) return;
  const int32_t button = command.sender;
  // Every food page is closed before the chosen one is refreshed and shown. The clicked button is
  // both sender and control.
  for (int32_t page : kFoodPages) Post(button, page, kCmdClosePage, button);
  if (buffet) {
    if (buffetScreen) buffetScreen->Refresh();
  } else if (restaurantScreen) {
    restaurantScreen->Refresh();
  }
  flags.foodMenuBuffet = buffet ? 1 : 0;
  flags.modal = 1;
  Post(button, buffet ? kBuffet : kRestaurant, kCmdShowPage, button);
}

void ScreenSet::OpenManagement(GuiCommand&) {
  if (!m_host.Flags().gameRunning) return;
  // Each page is refreshed before its show is posted. Unlike OpenSummary, this does nothing while
  // no game runs.
  if (summaryScreen) summaryScreen->Refresh();
  Post(-1, kSummary, kCmdShowPage, kManagementButton);
  if (staffScreen) staffScreen->Refresh();
  Post(-1, kStaff, kCmdShowPage, kManagementButton);
  m_host.Flags().modal = 1;
}

void ScreenSet::OpenSummary(GuiCommand&) {
  if (summaryScreen) summaryScreen->Refresh();
  m_host.Flags().modal = 1;
  Post(-1, kSummary, kCmdShowPage, kFinanceButton);
}

void ScreenSet::ToggleSpeedWindow(GuiCommand&) {
  ScreenFlags& flags = m_host.Flags();
  if (!flags.gameRunning || !speedWindow) return;
  // Whether it is open now, however it was closed before.
  const bool open = speedWindow->IsShown();
  if (!open) {
    speedWindow->Refresh();
    flags.modal = 1;
    Post(kSpeedButton, kSpeed, kCmdShowPage, kSpeedButton);
    return;
  }
  flags.modal = 0;
  Post(kSpeedButton, kSpeed, kCmdClosePage, kSpeedButton);
}

void ScreenSet::OpenChosenEvent(GuiCommand&) {
  auto* list = dynamic_cast<CGuiGrid*>(m_host.Gui().FindElement(kEventList));
  if (!list || !repairEventScreen) return;
  // The selection is clamped first. A negative row means nothing is selected, and nothing opens.
  const int32_t row = list->ClampSelection();
  const GridCell* cell = row < 0 ? nullptr : list->FindCell(0, row);
  // The cell's data goes to the event screen in column 0 of that row. The page opens only when the
  // screen accepts the event.
  if (!cell || !repairEventScreen->SelectEvent(cell->data)) return;
  m_host.Flags().modal = 1;
  Post(kEventList, kRepairEvent, kCmdShowPage, kEventList);
}
