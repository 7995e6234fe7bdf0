/*
 * Shows one slot per scenario of the host's catalogue, up to four, and starts the scenario behind
 * a clicked start button. BindControls must run before FillGoals or RefreshGoals, because slots
 * whose text box is still null are skipped. Both fill methods share FillSlots and differ only in
 * how a scenario's record maps to a result text. A start click resets nothing here itself: it asks
 * the host to start the scenario, then posts page changes, clears the modal and tutorial flags,
 * starts the sounds and shows the goal.
 */
#include "screens/REraduzizScenarioWindow.h"

#include "engine/core/Globals.h"
#include "engine/media/SoundManager.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/scenarios/CPorvikScenarios.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/ScreenBinding.h"
#include "park/GuiIds.h"
#include "screens/ScreenSet.h"

namespace {

using namespace gui_ids;

constexpr const char* kScreen = "REraduzizScenarioWindow";
constexpr uint32_t kSlotDrawFormat = 4;
constexpr int32_t kSilent = 0;
constexpr const char* kAtmosphere = "ATMOSPHERE";
constexpr int32_t kMessageKind = 0;

}  // namespace

REraduzizScenarioWindow::REraduzizScenarioWindow(ScreenHost& host, CGuiElement* window)
    : window(window), m_host(host) {}

void REraduzizScenarioWindow::BindControls() {
  for (int32_t k = 0; k < kSlotCount; ++k) {
    slotTexts[k] = screens::BindChild<CGuiTextBox>(window, kSlotTextIds[k], kScreen, "text box");
    startButtons[k] = screens::BindChild<CGuiButton>(window, kFirstStartButton + k, kScreen, "button");
  }
}

// The succeeded flag only counts once finished: finished and not succeeded gives kLostText, and
// unfinished gives kNotPlayedText whatever succeeded says.
int32_t REraduzizScenarioWindow::ResultText(bool finished, bool succeeded) {
  if (!finished) return kNotPlayedText;
  return succeeded ? kWonText : kLostText;
}

template <class ResultOf>
void REraduzizScenarioWindow::FillSlots(ResultOf resultOf) {
  const CPorvikScenarios* scenarios = m_host.GetScenarios();
  // A missing catalogue counts as zero scenarios, so every slot takes the empty branch and the
  // catalogue is never read.
  scenarioCount = scenarios ? scenarios->Count() : 0;
  CGuiMainClass& gui = m_host.Gui();
  for (int32_t k = 0; k < kSlotCount; ++k) {
    if (k >= scenarioCount) {
      // A slot without a scenario keeps its text, and its start button gets a fixed text colour.
      if (startButtons[k]) startButtons[k]->SetFixedTextColour(true);
      continue;
    }
    if (!slotTexts[k]) continue;
    // The text is name, description and the label followed by the result text, one per line.
    const EngineString text = scenarios->GetName(k) + "\n" + scenarios->GetDescription(k) + "\n" +
                              gui.GetText(kResultLabelText) + gui.GetText(resultOf(*scenarios->GetRecord(k)));
    slotTexts[k]->Clear();
    slotTexts[k]->SetDrawFormat(kSlotDrawFormat);
    slotTexts[k]->SetText(-1, text);
  }
}

void REraduzizScenarioWindow::FillGoals() {
  // Right after the catalogue is read no record is looked at; every slot says not played.
  FillSlots([](const ScenarioRecord&) { return kNotPlayedText; });
}

void REraduzizScenarioWindow::RefreshGoals() {
  FillSlots([](const ScenarioRecord& record) { return ResultText(record.finished, record.succeeded); });
}

bool REraduzizScenarioWindow::OnGuiCommand(GuiCommand& command) {
  if (command.code != kCmdClick) return false;
  if (command.sender == kBackButton) {
    GoBack(command);
    return true;
  }
  // Start buttons have consecutive ids, so sender 10115 gives slot 2; any id outside 10113 to
  // 10116 falls outside the range and is not consumed.
  const int32_t slot = command.sender - kFirstStartButton;
  if (slot < 0 || slot >= kSlotCount) return false;
  StartSlot(command, slot);
  return true;
}

void REraduzizScenarioWindow::GoBack(GuiCommand& command) {
  CGuiMainClass& gui = m_host.Gui();
  gui.PostCommand(kBackButton, gui_ids::kScenario, kCmdClosePage, kBackButton, 0);
  gui.PostCommand(kBackButton, kNewGameMenu, kCmdOpenPage, kBackButton, 0);
  command.sender = -1;
}

void REraduzizScenarioWindow::StartSlot(GuiCommand& command, int32_t slot) {
  // The button id is kept before the sender is cleared, because the posted commands below carry
  // it.
  const int32_t button = command.sender;
  command.sender = -1;
  // An empty slot, or a scenario whose scene cannot be loaded, starts nothing.
  if (slot >= scenarioCount || !m_host.StartScenario(page + slot)) return;
  CGuiMainClass& gui = m_host.Gui();
  // Once the scenario has started, the game bar is opened with the forced open command and the
  // status panel with the plain one.
  gui.PostCommand(-1, gui_ids::kGameBar, kCmdOpenPageForced, button, 0);
  gui.PostCommand(-1, gui_ids::kStatusPanel, kCmdOpenPage, button, 0);
  ScreenFlags& flags = m_host.Flags();
  flags.modal = 0;
  gui.PostCommand(-1, gui_ids::kScenario, kCmdClosePage, kScenarioButton, 0);
  flags.tutorialMode = 0;
  PlayScenarioSounds();
  ShowGoal(page + slot);
}

void REraduzizScenarioWindow::ShowGoal(int32_t index) {
  ScreenSet* set = m_host.GetScreens();
  const CPorvikScenarios* scenarios = m_host.GetScenarios();
  // When the message window, catalogue or index is missing, no goal is shown and nothing else
  // happens.
  if (!set || !set->messageWindow || !scenarios || !scenarios->IsValidIndex(index)) return;
  set->messageWindow->Show(scenarios->GetName(index) + "\n" + scenarios->GetDescription(index), kMessageKind, nullptr,
                           REraduzizMessageWindow::kNoTag);
}

void REraduzizScenarioWindow::PlayScenarioSounds() {
  // Without a sound manager no sound is played and no volume is changed.
  if (!g_sound) return;
  g_sound->Play(kAtmosphere);
  ScreenSet* set = m_host.GetScreens();
  REraduzizOptionsScreen* options = set ? set->optionsScreen.get() : nullptr;
  if (!options) {
    // With no options screen the atmosphere still starts, but every volume is set to zero.
    g_sound->SetVolumeAll(kSilent);
    return;
  }
  // The ambient sounds follow the options screen's effects setting: any nonzero value counts as
  // enabled.
  options->PlayAmbientSounds(options->effectsEnabled != 0);
}
