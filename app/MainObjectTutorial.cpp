// The tutorial's scenes and progress, and the start of a new game. The
// tutorial scenes shipped with the game are never written: the player's
// progress goes to a folder of the saved games and is read from there first.
#include <algorithm>
#include <string>

#include "engine/core/CIniFile.h"
#include "app/VAvazadOvurUrovi.h"
#include "park/GuiIds.h"
#include "park/REraduzizEventClass.h"
#include "park/scenarios/CPorvikScenarios.h"
#include "platform/os/Path.h"
#include "screens/REraduzizTutorialScreen.h"

namespace {

EngineString TutorialSceneName(const EngineString& folder, const EngineString& baseName, int32_t level) {
  return folder + baseName + EngineString(std::to_string(level).c_str()) + VAvazadOvurUrovi::kSceneExtension;
}

}  // namespace

EngineString VAvazadOvurUrovi::TutorialScenePath(int32_t level) const {
  const EngineString baseName = Settings().ReadString(CIniFile::kSavedSceneName);
  const EngineString progress = TutorialSceneName(baseDirectory + kTutorialProgressFolder, baseName, level);
  if (plat::FileExists(progress.Std())) return progress;
  return TutorialSceneName(baseDirectory + kTutorialFolder, baseName, level);
}

void VAvazadOvurUrovi::ApplyTutorialSettings() {
  const int32_t level = tutorialScreen ? tutorialScreen->lesson : 0;
  const CIniFile& settings = Settings();
  // A lesson played again ends at its own level, below the level reached.
  if (!settings.WriteString(CIniFile::kActualLearnLevel.section, CIniFile::kActualLearnLevel.key,
                            EngineString(std::to_string(TutorialLevelReached()).c_str()))) {
    ReportSettingsNotSaved("The tutorial's progress");
  }
  // The progress is the tutorial's own: the player's list of saved games
  // leaves it out, as the scan at start does.
  WriteSavedGame(
      TutorialSceneName(baseDirectory + kTutorialProgressFolder, settings.ReadString(CIniFile::kSavedSceneName), level),
      false);
}

int32_t VAvazadOvurUrovi::TutorialLevel() const {
  return tutorialScreen ? tutorialScreen->lesson : Settings().ReadInt(CIniFile::kActualLearnLevel);
}

int32_t VAvazadOvurUrovi::TutorialLevelReached() const {
  const int32_t kept = Settings().ReadInt(CIniFile::kActualLearnLevelCommand);
  const int32_t reached = tutorialScreen ? std::max(kept, tutorialScreen->lesson) : kept;
  // The settings and a saved game may hold anything; a level outside the
  // lessons counts as none or all of them.
  return std::clamp(reached, 0, REraduzizTutorialScreen::kLessonCount);
}

void VAvazadOvurUrovi::StartTutorial() { LoadLessonPark(TutorialScenePath(TutorialLevel())); }

bool VAvazadOvurUrovi::StartNewGame(bool asTutorial) {
  // A lesson or a normal park whose scene is missing or does not read
  // starts nothing: the running park goes on as it was, the game's message
  // says which file and what is wrong with it.
  if (asTutorial ? !ParkWouldStart(TutorialScenePath(TutorialLevel()), kGameFiles)
                 : !ParkWouldStart(normalModeScene, kSceneFileOnly)) {
    return false;
  }
  scenarioRunning = 0;
  ResetBuildLevel();
  if (scenarios && !scenarios->records.empty()) scenarios->current = CPorvikScenarios::kNoScenario;
  if (CGuiElement* window = FindElement(gui_ids::kTutorialButton)) window->Hide(nullptr);
  if (playMode) ResetGameLists();
  gameStartTick = plat::TickCount();
  if (parkEvents) parkEvents->ResetAll();
  cash = kNewGameCash;
  std::fill(std::begin(parkCounters), std::end(parkCounters), 0);
  moodTotals = ParkMoodTotals{};
  ResetUnsavedTotals();
  StartAiManagerAfresh();
  ApplyTutorialMarks();
  if (asTutorial) {
    StartTutorial();
  } else {
    LoadSavedScene(normalModeScene);
  }
  ResetAiManagerForNewGame();
  ShowFirstView();
  if (!playMode) return true;
  DeleteLedgerAndFoods();
  CreateLedgerAndFoods();
  InitLedgerAndFoods();
  RefreshStatusDisplay();
  HideGameScreens();
  return true;
}
