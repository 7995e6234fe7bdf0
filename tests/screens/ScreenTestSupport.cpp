/*
 * Helpers for the screen tests. DebugCapture collects debug output lines while it lives.
 * LoadDemoGui loads the demo park's XML GUI and string table. BuildFrameworkGui hand-builds only
 * the pages and controls the screens bind to. ScreenWorld joins a GUI kit, a fake host and the
 * screens, and routes each command first to the exclusive handler, then to the screens.
 */
#include "tests/screens/ScreenTestSupport.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/XmlNode.h"
#include "gui/loader/CGuiXmlLoader.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiStaticText.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "platform/os/DebugOutput.h"
#include "platform/os/Path.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizObjectWindow.h"

using namespace gui_ids;

namespace screentest {

// The sink captures this object, so the destructor resets it to an empty sink; two captures alive
// at once would leave only the newer one receiving lines.
DebugCapture::DebugCapture() {
  plat::SetDebugOutputSink([this](std::string_view text) { lines.emplace_back(text); });
}

DebugCapture::~DebugCapture() { plat::SetDebugOutputSink({}); }

// Substring match against each captured line, so a report passes even if it ends with a newline.
bool DebugCapture::Contains(const std::string& piece) const {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(piece) != std::string::npos; });
}

namespace {

// Top-level 600x400 page at 100,100, hidden unless asked, so IsShown is false until a pass shows
// it.
CGuiElement* Page(guitest::GuiTestKit& kit, int32_t id, bool shown = false) {
  CGuiElement* page = kit.Add(nullptr, id, 100, 100, 600, 400);
  if (!shown) page->Hide(nullptr);
  return page;
}

}  // namespace

namespace {

// Discards the loader's actions: these tests need only the elements.
class NoActions : public GuiActionSink {
 public:
  void QueueRecord20(GuiAction) override {}
};

}  // namespace

// The working directory is moved to the park folder for loading and then restored, and the path
// cache is cleared both times so lookups cached against the other directory are not reused. An
// empty description uses the loader's own Load; otherwise the defines are read before the named
// file under guifiles.
void LoadDemoGui(CGuiMainClass& gui, const std::string& description) {
  namespace fs = std::filesystem;
  const fs::path previous = fs::current_path();
  fs::current_path(HALVENOR_PARK_DIR);
  plat::ClearPathCache();
  NoActions actions;
  CGuiXmlLoader loader(&actions, &gui);
  if (description.empty()) {
    loader.Load();
  } else {
    const EngineString folder = EngineString(HALVENOR_PARK_DIR) + "\\guifiles\\";
    loader.SetWorkingDirectory(HALVENOR_PARK_DIR);
    loader.ReadDefines(folder + "guidefines.h");
    loader.LoadFromNode(XmlNode::OpenFileHelper((folder + description.c_str()).CStr(), "GUI"));
  }
  gui.LoadStringTable(EngineString(HALVENOR_PARK_DIR) + "\\GuiFiles\\langFile.gui.nl");
  fs::current_path(previous);
  plat::ClearPathCache();
}

// All screen pages start hidden, while the main menu bar and the status panel start shown. The
// event list is a 1 by 5 grid, and each of the three message kinds gets a page holding a text box
// and a close button.
void BuildFrameworkGui(guitest::GuiTestKit& kit) {
  for (int32_t id : {kGameBar, kFoodMenuPage, kBuffet, kRestaurant, kFastFood, kFoodFeltet, kKiosk, kHotMeal, kSummary,
                     kStaff, kSpeed, kRepairEvent, kScenario, kBuildBook}) {
    Page(kit, id);
  }
  // The main object's buttons, which the opened pages name as their control.
  CGuiElement* bar = Page(kit, kMainMenu, true);
  for (int32_t id : {kFoodMenuButton, kManagementButton, kBuffetButton, kRestaurantButton, kSpeedButton, kFinanceButton,
                     kBookBackButton}) {
    kit.Add<CGuiButton>(bar, id, 0, 0, 50, 20, 7, 4);
  }
  using Panel = REraduzizObjectWindow;
  CGuiElement* panel = Page(kit, kStatusPanel, true);
  for (int32_t id : {Panel::kCashId, Panel::kStatusCaptionId, Panel::kEventsCaptionId, Panel::kDateId, Panel::kTimeId,
                     Panel::kVisitorsId, Panel::kPointsId, Panel::kFirstGaugeId, Panel::kSecondGaugeId}) {
    kit.Add<CGuiStaticText>(panel, id, 0, 0, 100, 20);
  }
  kit.Add<CGuiGrid>(panel, kEventList, 0, 40, 300, 100, 3)->SetDimensions(1, 5);
  using Message = REraduzizMessageWindow;
  const int32_t pages[3][3] = {{Message::kPageKind2, Message::kTextKind2, Message::kCloseKind2},
                               {Message::kPageKind1, Message::kTextKind1, Message::kCloseKind1},
                               {Message::kPageKind0, Message::kTextKind0, Message::kCloseKind0}};
  for (const auto& ids : pages) {
    CGuiElement* page = Page(kit, ids[0]);
    kit.Add<CGuiTextBox>(page, ids[1], 10, 10, 500, 300);
    kit.Add<CGuiButton>(page, ids[2], 10, 350, 100, 30, 7, 4);
  }
}

// host.screens points back at the screens so the host can reach them; the destructor clears it
// before the screens go.
ScreenWorld::ScreenWorld(bool withGui) : host(kit.Gui()), screens(host) {
  if (withGui) BuildFrameworkGui(kit);
  host.screens = &screens;
}

ScreenWorld::~ScreenWorld() { host.screens = nullptr; }

// A command the exclusive handler takes never reaches the screens, which is how message and book
// modes block other windows.
void ScreenWorld::Route(GuiCommand& command) {
  if (screens.OfferExclusive(command)) return;
  screens.RouteToScreens(command);
}

// Removing done commands after the pass leaves only what the pass posted, ready for the next
// frame.
void ScreenWorld::RunPass() {
  kit.Gui().RunCommandPass([this](GuiCommand* command) { Route(*command); });
  kit.Gui().RemoveDoneCommands();
}

// Posts a click whose sender is the control id and whose target is -1.
void ScreenWorld::Click(int32_t sender) { kit.Gui().PostCommand(sender, -1, kCmdClick, 0, 0); }

void ScreenWorld::Select(int32_t sender, int32_t row) { kit.Gui().PostCommand(sender, -1, kCmdSelect, row, 0); }

std::vector<GuiCommand> ScreenWorld::Queue() { return kit.Gui().GetCommandQueue().Snapshot(); }

// A missing id counts as not shown.
bool ScreenWorld::IsShown(int32_t id) {
  CGuiElement* element = kit.Gui().FindElement(id);
  return element && element->IsVisible();
}

}  // namespace screentest
