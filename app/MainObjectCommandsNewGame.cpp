// The start of a new game or a tutorial game from the menu: the park is
// emptied and every value that a running game changes is set back, so that
// nothing of the last game carries over.
#include <algorithm>

#include "engine/core/CIniFile.h"
#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/ManagerRunState.h"
#include "engine/core/Globals.h"
#include "engine/media/SoundManager.h"
#include "gui/core/GuiCommand.h"
#include "park/GuiIds.h"
#include "park/REraduzizEventClass.h"
#include "park/foods/CFoodCatalog.h"
#include "park/objects/CAttraction.h"
#include "park/scenarios/CPorvikScenarios.h"
#include "platform/os/Clock.h"
#include "platform/os/Path.h"
#include "screens/REraduzizBuildBook.h"
#include "screens/REraduzizTutorialScreen.h"
#include "world/CHeightMapHandlerClass.h"

namespace {

using namespace gui_ids;

constexpr int32_t kNoElement = -1;
constexpr int32_t kStartCash = 30000;
constexpr const char* kAmbience = "ATMOSPHERE";
constexpr const char* kFoodsFile = "\\Scenes\\foods\\Foods_NL.xml";
// From this lesson on the tutorial is over.
constexpr int32_t kLessonCount = REraduzizTutorialScreen::kLessonCount;

}  // namespace

void VAvazadOvurUrovi::ResetBuildLevel() {
  if (buildBook) buildBook->highestLevel = REraduzizBuildBook::kFirstBuildLevel;
}

void VAvazadOvurUrovi::ResetRunState() {
  cash = kStartCash;
  if (terrain) terrain->RecountPathCells();
  ResetUnsavedTotals();
  points = 0;
  moodTotals = {kParkMoodSumStart, {}};
  visitorCount = 0;
  gameSpeed = 1;
  scenarioMonths = 0;
  foundVipKinds.clear();
  vipMilestone = 0;
  buildItemSelected = 0;
  firstVisitorsNoticeGiven = 0;
  savedGameLoaded = 0;
  selectedObject = hoveredObject = nullptr;
  pickedCharacter = nullptr;
  PutToolsAway();
  ResetSelectionFlags();
  ShowFirstView();
}

void VAvazadOvurUrovi::ResetUnsavedTotals() {
  salesTotals = {};
  lastCleanPercent = kCleanParkPercent;
  ResetPlantings();
}

void VAvazadOvurUrovi::ResetPlantings() { plantCount = plantingCounter = greeneryPercent = 0; }

void VAvazadOvurUrovi::TakePlantings(int32_t plantings) {
  const int32_t counted = std::clamp(plantings, 0, kMostCountedPlantings);
  plantCount = counted / kPlantingsPerPlant;
  plantingCounter = counted % kPlantingsPerPlant;
  greeneryPercent = std::min(plantCount, kMaxGreeneryPercent);
}

void VAvazadOvurUrovi::CountStartedParkPlants() {
  const auto& objects = placedObjects.Objects();
  TakePlantings(int32_t(std::count_if(objects.begin(), objects.end(),
                                      [](const CAttraction* object) { return object->state == kObjectKindPlant; })));
  CPorvikAiClass* manager = GetAiManager();
  if (!manager) return;
  ManagerRunState state = manager->GetRunState();
  state.greenBand = CPorvikAiClass::RatingBand(greeneryPercent);
  manager->SetRunState(state);
}

void VAvazadOvurUrovi::ClearParkCharacters() {
  CPorvikAiClass* manager = GetAiManager();
  if (!manager) return;
  std::vector<int32_t> placementIds;
  for (const PlacementRecord& record : placedCharacters) placementIds.push_back(record.id);
  manager->ClearCharacters(placementIds);
}

void VAvazadOvurUrovi::StartAiManagerAfresh() {
  CPorvikAiClass* manager = GetAiManager();
  if (!manager) return;
  // Nothing rated, booked or let in yet.
  ManagerRunState state;
  state.nextId = CPorvikAiClass::kFirstVisitorId;
  manager->SetRunState(state);
}

void VAvazadOvurUrovi::ResetAiManagerForNewGame() {
  CPorvikAiClass* manager = GetAiManager();
  if (!manager) return;
  // The rest of the run state is the scene's: a lesson's characters keep
  // their ids and count, and new ones get ids after theirs.
  ManagerRunState state = manager->GetRunState();
  state.greenBand = 0;
  state.cleanBand = 0;
  state.lastBookedHour = gameHour - 1;
  state.nextHourToBook = gameHour;
  state.lastBookedMonth = gameDate.month - 1;
  state.nextMonthToBook = gameDate.month;
  state.capacity = kNewGameCapacity;
  manager->SetRunState(state);
}

void VAvazadOvurUrovi::StartTutorialGame() {
  const int32_t level = Settings().ReadInt(CIniFile::kActualLearnLevelCommand);
  tutorialMode = level < kLessonCount ? 1 : 0;
  if (tutorialScreen) {
    // A level from outside the lessons (the settings may hold anything)
    // never reaches the screen.
    tutorialScreen->lesson = std::clamp(level, 0, kLessonCount);
    ApplyTutorialMarks();
    tutorialScreen->ShowPage();
  }
  if (level > 0) {
    StartTutorial();
  } else {
    LoadModeScene(normalModeScene);
  }
}

EngineString VAvazadOvurUrovi::TutorialGameScene() const {
  const int32_t level = Settings().ReadInt(CIniFile::kActualLearnLevelCommand);
  if (level <= 0) return normalModeScene;
  // The lesson StartTutorialGame gives the tutorial screen.
  return TutorialScenePath(tutorialScreen ? std::clamp(level, 0, kLessonCount) : TutorialLevel());
}

bool VAvazadOvurUrovi::LoadModeScene(const EngineString& scene) {
  // A park that names no mode scene starts on bare land.
  return scene.Length() == 0 || LoadSavedScene(scene);
}

void VAvazadOvurUrovi::OpenParkPages(int32_t control) {
  PostCommand(kNoElement, kGameBar, kCmdOpenPageForced, control, 0);
  PostCommand(kNoElement, kStatusPanel, kCmdOpenPage, control, 0);
}

void VAvazadOvurUrovi::OpenGamePages(int32_t control) {
  OpenParkPages(control);
  if (!tutorialMode) return;
  PostCommand(kNoElement, kGameBar, kCmdClosePage, kTutorialGameButton, 0);
  PostCommand(kNoElement, kStatusPanel, kCmdClosePage, kTutorialGameButton, 0);
  PostCommand(kNoElement, kTutorial, kCmdShowPage, kTutorialGameButton, 0);
  PostCommand(kNoElement, kTutorialMenu, kCmdOpenPage, kTutorialGameButton, 0);
  modalScreenOpen = 1;
}

void VAvazadOvurUrovi::BeginGame(bool tutorial) {
  // A game whose park is missing or does not read starts nothing: the
  // player stays at the menu, told which file and what is wrong with it,
  // and a running game goes on.
  const EngineString scene = tutorial ? TutorialGameScene() : advancedModeScene;
  const bool lesson = tutorial && scene != normalModeScene;
  if (!ParkWouldStart(scene, lesson ? kGameFiles : kSceneFileOnly)) return;
  const bool wasRunning = playMode != 0;
  scenarioRunning = 0;
  ResetBuildLevel();
  SetButtonActive(kTutorialButton, tutorial);
  startTicks = plat::TickCount();
  // The last game's lists and characters go before the scene brings its
  // own (a lesson's hired staff among them).
  ResetGameLists();
  if (parkEvents) parkEvents->ResetAll();
  ClearParkCharacters();
  StartAiManagerAfresh();
  RemoveAllObjects();
  tutorialMode = 0;
  if (tutorial) {
    StartTutorialGame();
  } else if (!LoadModeScene(advancedModeScene)) {
    // The park's file did not read after all, changed since its trial (the
    // message said why): no game on an empty park; the player stays at the
    // menu.
    playMode = 0;
    return;
  }
  ResetRunState();
  ResetAiManagerForNewGame();
  if (!tutorial) CountStartedParkPlants();
  if (wasRunning) {
    DeleteLedgerAndFoods();
    CreateLedgerAndFoods();
    if (foodCatalog) foodCatalog->LoadFoodDescriptorFile(baseDirectory + EngineString(kFoodsFile));
    AddStatisticItems();
    RefreshStatusAfterChange();
    HideGameScreens();
  }
  playMode = 1;
  RefreshStatusDisplay();
  OpenGamePages(tutorial ? kTutorialGameButton : kFreePlayButton);
  if (g_sound) g_sound->Play(kAmbience);
  // The sounds come back at the player's levels (the tutorial's exit, for
  // one, silenced them).
  if (optionsScreen) optionsScreen->PlayAmbientSounds(optionsScreen->effectsEnabled != 0);
  simulationHalted = 0;
  modalScreenOpen = tutorial ? 1 : 0;
  if (scenarios) scenarios->SetCurrent(CPorvikScenarios::kNoScenario);
}
