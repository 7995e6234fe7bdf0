/*
 * Adapts the main game object to the screens. Each member reads, returns a reference to, or
 * forwards to a field or method of the VAvazadOvurUrovi held by reference, so the host must not
 * outlive that object. Members that go through the character manager answer 0, null or false when
 * there is no manager, so screens can call them before a park exists. The reference accessors
 * (points, ticket price, game speed, placed characters) let a screen write game state directly,
 * and the next frame sees the change.
 */
#include "app/MainObjectScreenHost.h"

#include <algorithm>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "park/GuiIds.h"
#include "platform/gfx/Device.h"
#include "platform/os/Window.h"

// Binds the flag and render groups to the game's own fields. The book host is built on the same
// game object.
MainObjectScreenHost::MainObjectScreenHost(VAvazadOvurUrovi& game)
    : m_game(game), m_flags{game.modalScreenOpen,  game.messageWindowOpen,
                            game.buildBookOpen,    game.playMode,
                            game.returnToScenario, game.placingItem,
                            game.tutorialMode,     game.foodMenuOpen,
                            game.foodMenuBuffet,   game.firstVisitorsNoticeGiven,
                            game.savedGameLoaded},
      m_render{game.videoLevel, game.shadowEnabled, game.reflectionEnabled, game.refractionEnabled,
               game.particlesEnabled, game.fogEnabled, game.animalsEnabled, game.farCutEnabled,
               game.highResolution},
      m_bookHost(game) {}

CGuiMainClass& MainObjectScreenHost::Gui() { return m_game; }

void MainObjectScreenHost::HideGameScreens() { m_game.HideGameScreens(); }

int32_t MainObjectScreenHost::GetCash() const { return m_game.cash; }

int32_t& MainObjectScreenHost::PointCounter() { return m_game.points; }

int32_t MainObjectScreenHost::GetFirstParkPercentage() const { return m_game.greeneryPercent; }

int32_t MainObjectScreenHost::GetSecondParkPercentage() const { return m_game.lastCleanPercent; }

namespace {

// A running scenario reports 0 months right after StartScenarioGoals, so -1 marks that no scenario
// is running.
constexpr int32_t kNoScenarioMonths = -1;

}  // namespace

int32_t MainObjectScreenHost::ScenarioMonthsPlayed() const {
  return m_game.scenarioRunning ? m_game.scenarioMonths : kNoScenarioMonths;
}

// Minute is the finest unit reported. The clock's seconds stay inside the game.
StatusDateTime MainObjectScreenHost::GetGameClock() const {
  return {m_game.gameDate.year, m_game.gameDate.month, m_game.gameDate.day, m_game.gameHour, m_game.gameMinute};
}

bool MainObjectScreenHost::HasCharacterManager() const { return m_game.GetAiManager() != nullptr; }

int32_t MainObjectScreenHost::GetVisitorCount() const {
  const CPorvikAiClass* manager = m_game.GetAiManager();
  return manager ? manager->GetVisitorCount() : 0;
}

ParticleEffects* MainObjectScreenHost::GetParticleEffects() { return m_game.particleEffects; }

// Stores the real start tick and the timer, and stamps the game minute at arming, so both real and
// game time are recorded.
void MainObjectScreenHost::ArmParkEvents(uint32_t startTick, int32_t eventTimer) {
  m_game.eventStartTick = startTick;
  m_game.eventTimer = eventTimer;
  m_game.eventTimerMinute = m_game.gameMinute;
}

// Without a manager no visitor can be found, so the answer is null.
REraduzizVisitor* MainObjectScreenHost::FindCharacterById(int32_t id) {
  const CPorvikAiClass* manager = m_game.GetAiManager();
  return manager ? manager->FindCharacterById(id) : nullptr;
}
ScreenSet* MainObjectScreenHost::GetScreens() { return m_game.screens.get(); }

bool MainObjectScreenHost::CanAfford(int32_t price) const { return m_game.CanAfford(price); }

void MainObjectScreenHost::AddCash(int32_t amount) { m_game.AddCash(amount); }

void MainObjectScreenHost::BookLedgerKind(int32_t kind, int32_t subject, int32_t amount) {
  m_game.BookLedgerKind(kind, subject, amount);
}

const CLedgerTree* MainObjectScreenHost::GetLedgerTree() const { return m_game.ledgerTree; }

int32_t MainObjectScreenHost::GetStartYear() const { return m_game.systemYear; }

int32_t& MainObjectScreenHost::TicketPrice() { return m_game.entrancePrice; }

int32_t& MainObjectScreenHost::GameSpeed() { return m_game.gameSpeed; }

ParkMoodTotals MainObjectScreenHost::GetMoodTotals() const { return m_game.moodTotals; }

bool MainObjectScreenHost::ObjectExists(const EngineString& name) const { return m_game.ObjectExists(name); }

void MainObjectScreenHost::ArmManagementPagesClose() { m_game.closeFlagSummary = 1; }

void MainObjectScreenHost::ArmUpgradePagesClose() { m_game.closeFlagUpgrade = 1; }

// Queues the flag commands before raising the close flag, so the commands are already queued
// whenever the raised flag is seen.
void MainObjectScreenHost::ArmFoodPagesClose() {
  m_game.QueueFlagCommands();
  m_game.closeFlagCommands = 1;
}

int32_t MainObjectScreenHost::GetPlacementCount() const {
  const CPorvikAiClass* manager = m_game.GetAiManager();
  return manager ? manager->GetPlacementCount() : 0;
}

// Writes name and position only when a placement exists. On false both outputs are left untouched,
// so callers must not read them then.
bool MainObjectScreenHost::GetPlacement(int32_t index, EngineString* name, plat::Vec3* position) const {
  const CPorvikAiClass* manager = m_game.GetAiManager();
  const AiObjectRecord* point = manager ? manager->GetPlacement(index) : nullptr;
  if (!point) return false;
  *name = point->name;
  *position = point->position;
  return true;
}

bool MainObjectScreenHost::CreateStaffMember(int32_t id, int32_t kind, const plat::Vec3& position) {
  return m_game.CreateStaffMember(id, kind, position);
}

void MainObjectScreenHost::DismissStaffMember(int32_t id) { m_game.DismissStaffMember(id); }

std::vector<PlacementRecord>& MainObjectScreenHost::PlacedCharacters() { return m_game.placedCharacters; }

const std::vector<CAttraction*>& MainObjectScreenHost::GetAttractions() const {
  return m_game.placedObjects.ObjectsByState();
}

EngineString MainObjectScreenHost::GetBaseDirectory() const { return m_game.baseDirectory; }

CIniFile& MainObjectScreenHost::GetSettings() { return m_game.Settings(); }

CFoodCatalog* MainObjectScreenHost::GetFoodCatalog() { return m_game.foodCatalog; }

void MainObjectScreenHost::ApplyTutorialSettings() { m_game.ApplyTutorialSettings(); }

// Books the amount as a kind-4 record with an empty name, dated by the game calendar rather than
// the real one.
void MainObjectScreenHost::RecordSpending(int32_t amount) {
  constexpr int32_t kSpendingRecord = 4;
  const GameDate& date = m_game.gameDate;
  m_game.AddPlacedRecord(false, amount, date.year, date.month, date.day, kSpendingRecord, "");
}

// The repair list holds each attraction at most once. A repeated call changes nothing, and without
// a manager the call does nothing.
void MainObjectScreenHost::AddToManagerAttractions(CAttraction& attraction) {
  CPorvikAiClass* manager = m_game.GetAiManager();
  if (!manager) return;
  std::vector<CAttraction*>& attractions = manager->GetRepairList();
  if (std::find(attractions.begin(), attractions.end(), &attraction) == attractions.end()) {
    attractions.push_back(&attraction);
  }
}

// The park counts as in view only while a game is playing, options are closed, and the main menu
// is either absent or hidden.
bool MainObjectScreenHost::IsParkInView() const {
  const CGuiElement* startMenu = m_game.FindElement(gui_ids::kMainMenu);
  return m_game.playMode && !m_game.optionsOpen && !(startMenu && startMenu->IsVisible());
}

// The device shows its frames through the ramp; the display's own ramp,
// which windowing systems seldom let a window set, is the way left for a
// device that cannot.
bool MainObjectScreenHost::SetGammaRamp(const GammaChannel& ramp) {
  // Every channel gets the same ramp, and the display fallback receives that one array three
  // times.
  plat::GammaRamp channels;
  channels.red = channels.green = channels.blue = ramp;
  plat::Device* device = CurrentDevice();
  // The device is tried first. The display's ramp is used only when there is no device or the
  // device refuses.
  if (device && device->SetGammaRamp(channels)) return true;
  return plat::SetGammaRamp(m_game.GetWindow(), ramp.data(), ramp.data(), ramp.data());
}

// StartScenario clears this same field to 0, so starting a scenario also restarts a stopped world.
void MainObjectScreenHost::SetWorldStopped(bool stopped) { m_game.simulationHalted = stopped ? 1 : 0; }

// A lesson starts a new game. The flag chooses the tutorial scene and is passed straight through.
bool MainObjectScreenHost::ResetForLesson(bool tutorialScene) { return m_game.StartNewGame(tutorialScene); }

const CPorvikScenarios* MainObjectScreenHost::GetScenarios() const { return m_game.scenarios; }

bool MainObjectScreenHost::StartScenario(int32_t index) { return m_game.StartScenario(index); }

// The green band comes from the character manager, and 0 without one, the same as the clean band
// below.
int32_t MainObjectScreenHost::GetFirstParkRating() const {
  const CPorvikAiClass* manager = m_game.GetAiManager();
  return manager ? manager->GetGreenBand() : 0;
}

int32_t MainObjectScreenHost::GetSecondParkRating() const {
  const CPorvikAiClass* manager = m_game.GetAiManager();
  return manager ? manager->GetCleanBand() : 0;
}

const CharacterTexts* MainObjectScreenHost::GetCharacterTexts() const { return &m_game.characterTexts; }
