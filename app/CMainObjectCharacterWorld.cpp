/*
 * Implements the characters' world on top of the main game object. Most methods forward to the
 * terrain, path finder, placed-object list, park events, screens or the sound and camera globals,
 * and give false, null, zero or no change when the part they need is absent. Every query about an
 * object goes through IsObjectPlaced, so an object that was removed or is pending deletion answers
 * like a missing one. FindPlacedObject keeps a mutable map from object number to list index and
 * re-checks that index on every look-up. The constructor installs this object and the destructor
 * uninstalls it only while it is still the installed world.
 */
#include "app/CMainObjectCharacterWorld.h"

#include <algorithm>
#include <limits>

#include "app/VAvazadOvurUrovi.h"
#include "characters/REraduzizVisitor.h"
#include "engine/core/Globals.h"
#include "engine/media/SoundManager.h"
#include "engine/particles/ParticleEffects.h"
#include "park/GameCalendar.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "screens/REraduzizBuilUpgScreen.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizShopScreen.h"
#include "screens/REraduzizTutorialScreen.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/CLandscapeCell.h"
#include "world/CPathFinder.h"

namespace {

// The job dialog's bytes.
constexpr int32_t kEventViewByte = 0;
constexpr int32_t kEventCameraByte = 1;
// The tutorial's messages are shown on the message window's first page and
// answered with the lesson message's tag.
constexpr int32_t kMessageKind = 0;

}  // namespace

CMainObjectCharacterWorld::CMainObjectCharacterWorld(VAvazadOvurUrovi& game) : m_game(game) {
  Install(this);
}

CMainObjectCharacterWorld::~CMainObjectCharacterWorld() {
  if (Get() == this) Install(nullptr);
}

// Counts seconds from the first day of the first month. For example, month 2, day 3, 04:05:06
// gives days = kDaysPerMonth + 2, then minutes = (days * kHoursPerDay + 4) * kMinutesPerHour + 5.
// The result is minutes * kSecondsPerMinute + 6, passed through WithinGameYear.
int32_t CMainObjectCharacterWorld::GetGameTime() const {
  // A date read from a saved game may be any number: the time stays within
  // the year.
  const int64_t days = (int64_t(m_game.gameDate.month) - 1) * kDaysPerMonth + m_game.gameDate.day - 1;
  const int64_t minutes = (days * kHoursPerDay + m_game.gameHour) * kMinutesPerHour + m_game.gameMinute;
  return WithinGameYear(minutes * kSecondsPerMinute + m_game.gameSecond);
}

ParkMoodTotals* CMainObjectCharacterWorld::GetMoodTotals() { return &m_game.moodTotals; }

bool CMainObjectCharacterWorld::WorldToCell(const plat::Vec3& point, int32_t* i, int32_t* j) const {
  // i and j are written through directly, so callers must pass valid pointers.
  return CHeightMapHandlerClass::WorldToCell(point.x, point.y, point.z, *i, *j);
}

plat::Vec3 CMainObjectCharacterWorld::GetCellPosition(int32_t i, int32_t j) const {
  plat::Vec3 centre;
  if (m_game.terrain) m_game.terrain->GetCellPosition(i, j, centre);
  return centre;
}

bool CMainObjectCharacterWorld::GetCell(int32_t i, int32_t j, CellView* out) const {
  CLandscapeCell cell;
  // Returns false with out untouched when there is no terrain or the terrain refuses the cell.
  if (!m_game.terrain || !m_game.terrain->GetCell(i, j, cell)) return false;
  out->isPath = cell.IsPath();
  out->layer1 = cell.GetLayer(1);
  out->layer2 = cell.GetLayer(2);
  out->objectId = cell.GetObjectId();
  // A number with no placed object gives a null object to IsPlatformFootprint.
  out->platform = VAvazadOvurUrovi::IsPlatformFootprint(FindPlacedObject(out->objectId));
  out->lowestObject = m_game.terrain->GetLowestObjectInCell(i, j);
  return true;
}

bool CMainObjectCharacterWorld::IsPathCell(int32_t i, int32_t j) const {
  return m_game.terrain && m_game.terrain->IsPathCell(i, j);
}

const CAttraction* CMainObjectCharacterWorld::FindPlacedObject(int32_t number) const {
  // The empty-cell marker returns at once and never enters the map.
  if (number == CLandscapeCell::kNoObject) return nullptr;
  const std::vector<CAttraction*>& placed = m_game.placedObjects.Objects();
  const auto holds = [&](std::size_t place) {
    // The check covers bounds, null and the number itself, so a cached place that shifted after
    // placing or removing objects fails it.
    return place < placed.size() && placed[place] && placed[place]->objectNumber == number;
  };
  const auto kept = m_placeOfNumber.find(number);
  if (kept != m_placeOfNumber.end() && holds(kept->second)) return placed[kept->second];
  // For example, number 7 cached at place 3 fails after an earlier object is removed and 7 moves
  // to place 2. The scan then finds place 2 and updates the cache.
  for (std::size_t place = 0; place < placed.size(); ++place) {
    if (!holds(place)) continue;
    m_placeOfNumber[number] = place;
    return placed[place];
  }
  // A number found nowhere keeps any old cache entry; it fails the check again on the next
  // look-up.
  return nullptr;
}

int32_t CMainObjectCharacterWorld::FindPath(int32_t characterId, int32_t fromI, int32_t fromJ,
                                            int32_t toI, int32_t toJ) {
  if (!m_game.pathFinder) return CPathFinder::kNonexistent;
  // Each character id maps to a path-finder slot, and ReadPath and GetPathCursor use the same
  // slot.
  return m_game.pathFinder->FindPath(CPathFinder::SlotForCharacterId(characterId), fromI, fromJ,
                                     toI, toJ);
}

bool CMainObjectCharacterWorld::ReadPath(int32_t characterId, int32_t i, int32_t j, int32_t reach) {
  // Without a path finder there is no path to follow: the walker heads for
  // its destination.
  if (!m_game.pathFinder) return true;
  return m_game.pathFinder->ReadPath(CPathFinder::SlotForCharacterId(characterId), i, j, reach);
}

void CMainObjectCharacterWorld::GetPathCursor(int32_t characterId, int32_t* i, int32_t* j) const {
  // Without a path finder, i and j keep the caller's values.
  if (!m_game.pathFinder) return;
  const int32_t slot = CPathFinder::SlotForCharacterId(characterId);
  *i = m_game.pathFinder->GetXPath(slot);
  *j = m_game.pathFinder->GetYPath(slot);
}

bool CMainObjectCharacterWorld::IsObjectPlaced(const CAttraction* object) const {
  const auto& placed = m_game.placedObjects.Objects();
  // A pending deletion counts as not placed. The list is searched linearly on each call.
  return object && !object->deletePending &&
         std::find(placed.begin(), placed.end(), object) != placed.end();
}

bool CMainObjectCharacterWorld::GetObjectPosition(const CAttraction* object,
                                                  plat::Vec3* out) const {
  if (!IsObjectPlaced(object)) return false;
  *out = object->GetPositionStruct();
  return true;
}

bool CMainObjectCharacterWorld::GetObjectGate(const CAttraction* object, plat::Vec3* out) const {
  if (!IsObjectPlaced(object)) return false;
  *out = object->gatePosition;
  return true;
}

EngineString CMainObjectCharacterWorld::GetObjectAssetName(const CAttraction* object) const {
  return IsObjectPlaced(object) ? object->id : EngineString();
}

const std::vector<CMainObjectCharacterWorld::PointList>* CMainObjectCharacterWorld::Paths(
    const CAttraction* object, bool listB) const {
  if (!IsObjectPlaced(object)) return nullptr;
  return listB ? &object->outPaths : &object->inPaths;
}

const CMainObjectCharacterWorld::PointList* CMainObjectCharacterWorld::Path(
    const CAttraction* object, bool listB, int32_t path) const {
  const std::vector<PointList>* paths = Paths(object, listB);
  // The negative check comes before the size_t cast, which would otherwise turn -1 into a huge
  // index.
  if (!paths || path < 0 || std::size_t(path) >= paths->size()) return nullptr;
  return &(*paths)[std::size_t(path)];
}

int32_t CMainObjectCharacterWorld::GetPathCount(const CAttraction* object, bool listB) const {
  const std::vector<PointList>* paths = Paths(object, listB);
  // Gives 0 for an object that is not placed or a list that is empty.
  return paths ? int32_t(paths->size()) : 0;
}

int32_t CMainObjectCharacterWorld::GetPathPointCount(const CAttraction* object, bool listB,
                                                     int32_t path) const {
  const PointList* points = Path(object, listB, path);
  return points ? int32_t(points->size()) : 0;
}

bool CMainObjectCharacterWorld::GetPathPoint(const CAttraction* object, bool listB, int32_t path,
                                             int32_t point, plat::Vec3* out) const {
  const PointList* points = Path(object, listB, path);
  // out is written only for a valid path and point index.
  if (!points || point < 0 || std::size_t(point) >= points->size()) return false;
  *out = (*points)[std::size_t(point)];
  return true;
}

CAttraction* CMainObjectCharacterWorld::GetEventObject(ParkEvent* event) const {
  return event ? event->owner : nullptr;
}

void CMainObjectCharacterWorld::MarkEventTaken(ParkEvent* event) {
  // A null event is ignored.
  if (event) event->assigned = 1;
}

void CMainObjectCharacterWorld::ResetEvent(ParkEvent* event) {
  if (event) event->Reset();
}

void CMainObjectCharacterWorld::GiveBackEvent(ParkEvent* event) {
  // Needs both the event and the game's park-event system; otherwise nothing is given back.
  if (event && m_game.parkEvents) m_game.parkEvents->GiveBackEvent(*event);
}

bool CMainObjectCharacterWorld::HasRepairEvent(const CAttraction* object) const {
  return object && m_game.parkEvents && m_game.parkEvents->HasRepairEventOn(*object);
}

void CMainObjectCharacterWorld::SolveRepairEvents(const CAttraction* object) {
  if (object && m_game.parkEvents) m_game.parkEvents->SolveRepairEventsOn(*object);
}

void CMainObjectCharacterWorld::QueueDialogCommand(bool open) { m_game.QueueDialogCommand(open); }

void CMainObjectCharacterWorld::SetDialogByte(int32_t index, uint8_t value) {
  // Indices other than the two bytes are ignored.
  if (index == kEventViewByte) m_game.eventViewOpen = value;
  if (index == kEventCameraByte) m_game.eventCameraActive = value;
}

void CMainObjectCharacterWorld::SetFocusedCharacter(int32_t id) { m_game.focusedCharacter = id; }

int32_t CMainObjectCharacterWorld::GetFocusedCharacter() const { return m_game.focusedCharacter; }

void CMainObjectCharacterWorld::SetEventCameraPoint(const plat::Vec3& point) {
  // If the view list is too short to hold the event camera, nothing changes.
  if (m_game.cameraViews.size() <= VAvazadOvurUrovi::kEventCameraView) return;
  m_game.cameraViews[VAvazadOvurUrovi::kEventCameraView].eye = point;
}

ZOdevuvParticleSystem* CMainObjectCharacterWorld::MagicEffect(int32_t effect) const {
  const ParticleEffects* effects = m_game.particleEffects;
  if (!effects) return nullptr;
  // Any other effect index gives null.
  if (effect == kFirstMagicEffect) return effects->magicSparkle;
  if (effect == kSecondMagicEffect) return effects->sparkleA;
  return nullptr;
}

void CMainObjectCharacterWorld::StartMagicEffect(int32_t effect, const plat::Vec3& origin) {
  ZOdevuvParticleSystem* system = MagicEffect(effect);
  if (!system) return;
  // The origin is set and the system reset before it is made active, so it starts afresh at the
  // new point.
  system->SetOrigin(origin.x, origin.y, origin.z);
  system->Reset();
  system->active = true;
}

void CMainObjectCharacterWorld::StopMagicEffect(int32_t effect) {
  // Stopping only clears active; the origin stays for the next start.
  if (ZOdevuvParticleSystem* system = MagicEffect(effect)) system->active = false;
}

bool CMainObjectCharacterWorld::IsTutorialWaitingForJob() const {
  return m_game.tutorialScreen && m_game.tutorialScreen->IsWaitingForEventJob();
}

void CMainObjectCharacterWorld::FinishTutorialJobStep() {
  if (!m_game.tutorialScreen) return;
  m_game.tutorialScreen->FinishEventLesson();
  // The game screens are hidden after the lesson is marked finished.
  m_game.HideGameScreens();
}

void CMainObjectCharacterWorld::ApplyTutorialSettings() { m_game.ApplyTutorialSettings(); }

void CMainObjectCharacterWorld::ShowMessage(int32_t textId, MessageCallback callback, void* context) {
  REraduzizMessageWindow* window = m_game.messageWindow;
  if (!window) return;
  constexpr int32_t kTag = REraduzizTutorialScreen::kLessonMessageTag;
  // Without a callback, whatever callback the window already holds is left in place.
  if (callback) {
    // The answer and its code are both the message's tag.
    window->SetCallback(
        [callback](void* answered, int32_t, int32_t tag, int32_t, int32_t) { callback(answered, tag, tag); }, context,
        0, 0, 0);
  }
  window->Show(m_game.GetText(textId), kMessageKind, nullptr, kTag);
}

void CMainObjectCharacterWorld::SetModal() { m_game.modalScreenOpen = 1; }

void CMainObjectCharacterWorld::ReturnToTutorialMenu() {
  // Without a tutorial screen nothing happens.
  if (m_game.tutorialScreen) m_game.tutorialScreen->NextStep();
}

void CMainObjectCharacterWorld::PlaySound(const char* name) {
  if (g_sound) g_sound->Play(name);
}

// The frame looks the train up once, before the characters move.
bool CMainObjectCharacterWorld::GetRunningTrain(plat::Vec3* front, plat::Vec3* rear) const {
  // Returns false with front and rear untouched while no train runs.
  if (m_game.trainRunning == 0) return false;
  *front = m_game.trainFrontPosition;
  *rear = m_game.trainRearPosition;
  return true;
}

const CFoodCatalog* CMainObjectCharacterWorld::GetFoodCatalog() const { return m_game.foodCatalog; }

std::vector<CCharacterWorld::ShopItem> CMainObjectCharacterWorld::GetSweetShopItems() const {
  std::vector<ShopItem> items;
  if (!m_game.shopScreen) return items;
  // Each shop slot gives its name and price, in slot order.
  for (const REraduzizShopScreen::ProductSlot& slot : m_game.shopScreen->slots) items.push_back({slot.name, slot.price});
  return items;
}

int32_t CMainObjectCharacterWorld::GetCash() const { return m_game.cash; }

void CMainObjectCharacterWorld::AddCash(int32_t amount) { m_game.AddCash(amount); }

void CMainObjectCharacterWorld::AddSalesTotal(SalesTotal total, int32_t amount) {
  VAvazadOvurUrovi::SalesTotals& totals = m_game.salesTotals;
  // Snacks and meals pick their own sums; any other kind adds to sweets.
  int32_t& sum = total == SalesTotal::kSnacks ? totals.snacks : total == SalesTotal::kMeals ? totals.meals : totals.sweets;
  // A sum held to the int32 range, as the cash is.
  sum = int32_t(std::clamp<int64_t>(int64_t(sum) + amount, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max()));
}

void CMainObjectCharacterWorld::AddSalesRecord(int32_t price, int32_t year, int32_t month, int32_t day,
                                               int32_t code, const EngineString& name) {
  m_game.AddPlacedRecord(true, price, year, month, day, code, name);
}

void CMainObjectCharacterWorld::CleanLitterAt(const plat::Vec3& point) {
  if (m_game.terrain) m_game.terrain->CleanLitterAt(point.x, point.y, point.z);
}

void CMainObjectCharacterWorld::PlantAt(const plat::Vec3& point, int32_t kind) {
  m_game.PlantAt(point.x, point.y, point.z, kind);
}

void CMainObjectCharacterWorld::RefreshUpgradeList() {
  if (m_game.builUpgScreen) m_game.builUpgScreen->Refresh();
}

// False whenever the global sound manager is missing, whatever the setting.
bool CMainObjectCharacterWorld::AreEffectSoundsOn() const { return g_sound && m_game.AreSoundEffectsOn(); }

void CMainObjectCharacterWorld::SetSoundVolumeAt(const plat::Vec3& point, const char* name) {
  m_game.SetSoundVolumeAt(point, name, false);
}
