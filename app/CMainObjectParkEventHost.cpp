/*
 * Serves the park-event system from the main game object. The constructor registers it in the
 * global g_parkEventHost, and the destructor clears that only while it still points here. Counts,
 * clock values and flags are read straight from game fields or screens, with 0, -1 or false when a
 * screen or the AI manager is absent. The park events and the played time stay withheld (null and
 * 0) until the game's initialLoadingDone flag is set. The camera and popup methods set several
 * game flags in a fixed order.
 */
#include "app/CMainObjectParkEventHost.h"

#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "platform/math/Math.h"
#include "screens/REraduzizRepairEventScreen.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizTutorialScreen.h"
#include "world/CHeightMapHandlerClass.h"

namespace {

constexpr size_t kEventCameraView = VAvazadOvurUrovi::kEventCameraView;
constexpr plat::Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
// The tutorial lesson whose task is a solved park event.
constexpr int32_t kEventLesson = 4;

}  // namespace

CMainObjectParkEventHost::CMainObjectParkEventHost(VAvazadOvurUrovi& game) : m_game(game) {
  g_parkEventHost = this;
}

CMainObjectParkEventHost::~CMainObjectParkEventHost() {
  if (g_parkEventHost == this) g_parkEventHost = nullptr;
}

REraduzizEventClass* CMainObjectParkEventHost::GetParkEvents() {
  // The flag is read with load(), and the events are handed out only once loading has marked it
  // done.
  return m_game.initialLoadingDone.load() != 0 ? m_game.parkEvents : nullptr;
}

uint32_t CMainObjectParkEventHost::GetPlayedMs() const {
  return m_game.initialLoadingDone.load() != 0 ? m_game.PlayedMs() : 0;
}

bool CMainObjectParkEventHost::IsTutorialMode() const { return m_game.tutorialMode != 0; }

bool CMainObjectParkEventHost::IsModal() const { return m_game.modalScreenOpen != 0; }

bool CMainObjectParkEventHost::IsMessageOpen() const { return m_game.messageWindowOpen != 0; }

int32_t CMainObjectParkEventHost::GetClockHour() const { return m_game.gameHour; }

int32_t CMainObjectParkEventHost::GetClockMinute() const { return m_game.gameMinute; }

int32_t CMainObjectParkEventHost::GetPathCellCount() const { return m_game.pathCells; }

int32_t CMainObjectParkEventHost::GetDirtyPathCellCount() const { return m_game.litteredPathCells; }

int32_t CMainObjectParkEventHost::GetCharacterCount() const {
  const CPorvikAiClass* manager = m_game.GetAiManager();
  return manager ? manager->GetCharacterCount() : 0;
}

int32_t CMainObjectParkEventHost::GetHiredGardenerCount() const {
  const REraduzizStaffScreen* staff = m_game.staffScreen;
  // Gives 0 hired gardeners without a staff screen.
  return staff ? staff->entries[REraduzizStaffScreen::kGardeners].count : 0;
}

CAttraction* CMainObjectParkEventHost::FindObjectByName(const EngineString& name) const {
  return m_game.FindObjectByName(name);
}

bool CMainObjectParkEventHost::IsTutorialEventAllowed() const {
  return m_game.tutorialScreen && m_game.tutorialScreen->eventAllowed != 0;
}

void CMainObjectParkEventHost::MarkTutorialEventStarted() {
  if (m_game.tutorialScreen) m_game.tutorialScreen->eventStarted = 1;
}

bool CMainObjectParkEventHost::IsTutorialAtEventStep() const {
  const REraduzizTutorialScreen* tutorial = m_game.tutorialScreen;
  // True only at lesson 4 before its event starts; MarkTutorialEventStarted makes this false
  // afterwards.
  return tutorial && tutorial->lesson == kEventLesson && tutorial->eventStarted == 0;
}

int32_t CMainObjectParkEventHost::GetLiveVisitorCount() const {
  const CPorvikAiClass* manager = m_game.GetAiManager();
  // Gives -1 without an AI manager, which callers can tell apart from zero visitors.
  return manager ? manager->GetVisitorCount() : -1;
}

void CMainObjectParkEventHost::SetEventCameraPath(const plat::Vec3& lookAt, const plat::Vec3& eye) {
  m_game.eventViewOpen = 1;
  m_game.QueueDialogCommand(true);
  m_game.eventCameraActive = 1;
  // The view and dialog flags are set even when the camera view list is too short to update.
  if (m_game.cameraViews.size() <= kEventCameraView) return;
  CameraViewRecord& view = m_game.cameraViews[kEventCameraView];
  view.eye = eye;
  // The target is the unit direction from eye to lookAt. For example, eye (0,0,0) and lookAt
  // (0,0,5) give (0,0,1).
  view.target = plat::Vec3Normalized(lookAt - eye);
  view.up = kWorldUp;
}

ParticleEffects* CMainObjectParkEventHost::GetParticleEffects() { return m_game.particleEffects; }

void CMainObjectParkEventHost::CleanLitterAt(const plat::Vec3& position) {
  if (m_game.terrain) m_game.terrain->CleanLitterAt(position.x, position.y, position.z);
}

void CMainObjectParkEventHost::QueueDialogCommand(bool open) { m_game.QueueDialogCommand(open); }

void CMainObjectParkEventHost::SelectOpenEvent(int32_t index) {
  if (m_game.repairEventScreen) m_game.repairEventScreen->chosenEvent = index;
}

void CMainObjectParkEventHost::QueueFlagCommands() { m_game.QueueFlagCommands(); }

void CMainObjectParkEventHost::RefreshStatusDisplay() { m_game.RefreshStatusDisplay(); }

void CMainObjectParkEventHost::EnterEventPopupMode() {
  // The build book flag is cleared before the screens are hidden.
  m_game.buildBookOpen = 0;
  m_game.HideGameScreens();
  // After the hide-all, which leaves the modal mode.
  m_game.modalScreenOpen = 1;
}

EngineString CMainObjectParkEventHost::GetBaseDirectory() const { return m_game.baseDirectory; }
