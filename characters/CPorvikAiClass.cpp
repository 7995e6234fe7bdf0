/*
 * Runs the manager's side of a frame and keeps its character lists and their id indexes in step.
 * Every character joins through AdoptCharacter, which fills the list, m_byId and m_firstById
 * together. RemoveCharacterById moves a character to m_retired instead of deleting it, so pointers
 * taken earlier in the pass stay valid until DeleteRetired runs at the end of UpdateAll. UpdateAll
 * updates every character, then runs the visitors' pass and removes at most one finished
 * character. DrawCharacters advances the animations, sets people on the terrain, and either draws
 * each one or lets its job go on out of sight.
 */
#include "characters/CPorvikAiClass.h"

#include <algorithm>

#include "characters/CPorvikAiClassHost.h"
#include "characters/CharacterTemplate.h"
#include "characters/PrefetchAhead.h"
#include "characters/REraduzizVisitor.h"
#include "engine/animation/CMultiAnim.h"
#include "engine/animation/CMultiAnimAllocateHierarchy.h"
#include "platform/math/Math.h"
#include "platform/os/Path.h"

namespace {

// The follow camera sits this far behind the followed character, at a
// fixed height above the ground plane.
constexpr float kFollowDistance = 6.0f;
constexpr float kFollowHeight = 3.0f;

// The character first, as it lets go of what it gave its instance, then
// the instance, which its model would otherwise keep until the model goes.
void DeleteCharacter(std::unique_ptr<REraduzizVisitor> character) {
  CMultiAnim* model = character->GetModel();
  CAnimInstance* instance = character->GetAnimInstance();
  // The model and instance are read first because the character that holds them is gone after the
  // reset.
  character.reset();
  if (model && instance) model->ReleaseInstance(instance);
}

// Set by each constructor; a destructor clears it only when it still points at that manager.
CPorvikAiClass* g_currentManager = nullptr;

}  // namespace

// Only these kinds pass: kEntranceType and types 0, 1, 2, 3 and 6. AddPlacement drops every other
// kind, so the records never hold them.
bool CPorvikAiClass::IsWalkableType(int32_t type) {
  switch (type) {
    case CPorvikAiClass::kEntranceType:
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
      return true;
    default:
      return false;
  }
}

CPorvikAiClass* CPorvikAiClass::GetCurrent() { return g_currentManager; }

// m_busy stays 1 while Init runs, so DeleteRetired does nothing during set-up. The fields set
// after Init overwrite whatever Init left in them. With a host in game month 5, the last booked
// month is 4 and the next to book is 5.
CPorvikAiClass::CPorvikAiClass()
    : m_workingFolder(plat::CurrentDirectory().c_str()), m_hierarchy(std::make_unique<CMultiAnimAllocateHierarchy>()) {
  m_spawn.objectId = kNoSpawnPoint;
  if (CPorvikAiClassHost* host = CPorvikAiClassHost::Get()) {
    SetMonthBookings(host->GetGameMonth() - 1, host->GetGameMonth());
  }
  m_busy = 1;
  Init();
  m_timeStep = 0;
  m_busy = 0;
  m_drawing = 0;
  m_parkClosed = 0;
  m_capacity = 0;
  g_currentManager = this;
}

CPorvikAiClass::~CPorvikAiClass() {
  if (g_currentManager == this) g_currentManager = nullptr;
  // The characters' animation instances belong to the models, so the
  // characters go first.
  m_retired.clear();
  m_byId.clear();
  m_firstById.clear();
  m_characters.clear();
  // Each model is cleaned up with the shared hierarchy before the models are dropped.
  for (ModelEntry& entry : m_models) entry.model->Cleanup(m_hierarchy.get());
  m_models.clear();
}

void CPorvikAiClass::SetMonthBookings(int32_t lastBooked, int32_t nextToBook) {
  m_lastBookedMonth = lastBooked;
  m_nextMonthToBook = nextToBook;
}

void CPorvikAiClass::UpdateAll(double dt) {
  // The pass runs on this frame's time, which is also what the drawing is
  // given (the game speed scales both once), so that a pass with no drawing
  // before it does not run on a stale or zero step.
  m_timeStep = float(dt);
  // Characters that join during the pass take part from the next one.
  const std::size_t count = m_characters.size();
  // The second bound guards against an update that removes characters and shortens the list below
  // the count taken at the start.
  for (std::size_t i = 0; i < count && i < m_characters.size(); ++i) {
    PrefetchAhead(i, m_characters.size(), [this](std::size_t n) { return m_characters[n].get(); });
    m_characters[i]->Update(dt);
  }
  // The removal runs after every update, and the retired characters are deleted last, so no
  // pointer taken during the pass dangles before the pass ends.
  RemoveFinishedCharacter();
  if (CVisitorPark* park = CVisitorPark::Get()) park->SetVisitorCount(m_visitorCount);
  DeleteRetired();
}

void CPorvikAiClass::ForgetObject(const CAttraction* object) {
  for (const std::unique_ptr<REraduzizVisitor>& character : m_characters) character->ForgetObject(object);
}

void CPorvikAiClass::RemoveFinishedCharacter() {
  // The old record is cleared before the visitors' pass fills it, so the finder never reads what
  // an earlier frame noted.
  m_passFinished = {};
  UpdateVisitors(m_timeStep);
  REraduzizVisitor* character = FindFinishedLiveCharacter();
  if (!character) return;
  // Only a counted visitor lowers the count and leaves the mood totals; other characters are
  // removed without touching them.
  if (character->IsCountedVisitor()) {
    --m_visitorCount;
    character->GetAttributes().RemoveFromParkTotals();
  }
  RemoveCharacterById(character->GetId());
}

void CPorvikAiClass::CountVisitor(REraduzizVisitor& visitor) {
  // A second call for the same visitor changes nothing, so the count never takes anyone twice.
  if (visitor.IsCountedVisitor()) return;
  visitor.SetCountedVisitor(true);
  ++m_visitorCount;
}

REraduzizVisitor* CPorvikAiClass::FindCharacterById(int32_t id) const {
  // Ids from 0 below kIndexedIds are one vector read; for example, id 5000 reads
  // m_firstById[5000]. Negative and larger ids go through the hash map.
  if (id >= 0 && id < kIndexedIds) return std::size_t(id) < m_firstById.size() ? m_firstById[std::size_t(id)] : nullptr;
  const auto at = m_byId.find(id);
  return at == m_byId.end() ? nullptr : at->second.front();
}

// Keeps m_firstById[id] equal to the front of m_byId[id]. The vector grows only when there is a
// character to store. For example, adopting id 5000 into an empty vector resizes it to 5001, while
// removing a character whose id lies past the end leaves the vector as it is.
void CPorvikAiClass::IndexFirstById(int32_t id) {
  if (id < 0 || id >= kIndexedIds) return;
  const auto at = m_byId.find(id);
  REraduzizVisitor* first = at == m_byId.end() ? nullptr : at->second.front();
  if (std::size_t(id) >= m_firstById.size()) {
    if (!first) return;
    m_firstById.resize(std::size_t(id) + 1, nullptr);
  }
  m_firstById[std::size_t(id)] = first;
}

REraduzizVisitor* CPorvikAiClass::AdoptCharacter(std::unique_ptr<REraduzizVisitor> character) {
  REraduzizVisitor* adopted = character.get();
  // New characters go to the back of their id's list, so the front stays the earliest character
  // adopted with that id.
  m_byId[adopted->GetId()].push_back(adopted);
  IndexFirstById(adopted->GetId());
  m_characters.push_back(std::move(character));
  return adopted;
}

REraduzizVisitor* CPorvikAiClass::GetCharacter(int32_t index) const {
  if (index < 0 || index >= GetCharacterCount()) return nullptr;
  return m_characters[std::size_t(index)].get();
}

void CPorvikAiClass::RemoveCharacterById(int32_t id) {
  // Characters with the visitor template's id are never removed.
  if (id == CharacterTemplate::kVisitorTemplateId) return;
  const auto indexed = m_byId.find(id);
  if (indexed == m_byId.end()) return;
  REraduzizVisitor* first = indexed->second.front();
  const auto at = std::find_if(m_characters.begin(), m_characters.end(),
                               [first](const auto& character) { return character.get() == first; });
  // Moved rather than deleted, so the character lives on until DeleteRetired.
  m_retired.push_back(std::move(*at));
  m_characters.erase(at);
  indexed->second.erase(indexed->second.begin());
  // Another character may carry the same id; the live id stays for it.
  if (indexed->second.empty()) {
    m_byId.erase(indexed);
    // The id leaves the live ids only when no character with that id remains.
    std::erase(m_liveIds, id);
  }
  IndexFirstById(id);
}

void CPorvikAiClass::DeleteRetired() {
  // While busy, retired characters wait for a later call.
  if (m_busy != 0) return;
  for (auto& character : m_retired) DeleteCharacter(std::move(character));
  m_retired.clear();
}

void CPorvikAiClass::AddPlacement(const plat::Vec3& position, int32_t objectId, const EngineString& name, int32_t type,
                                  bool spawn) {
  if (!IsWalkableType(type)) return;
  auto record = std::make_unique<AiObjectRecord>();
  record->objectId = objectId;
  record->position = position;
  record->spawnFlag = spawn ? 1 : 0;
  record->name = name;
  record->type = type;
  CPorvikAiClassHost* host = CPorvikAiClassHost::Get();
  // onPath is 0 without a host, and HasFlaggedObjectNamed matches only records whose onPath is
  // set.
  record->onPath = host && host->IsPathCellAt(position) ? 1 : 0;
  // m_spawn gets a copy of the record, so RemovePlacement on the record leaves the spawn record
  // unchanged.
  if (spawn) m_spawn = *record;
  m_objects.push_back(std::move(record));
}

void CPorvikAiClass::RemovePlacement(const EngineString& name, int32_t objectId) {
  const auto at = std::find_if(m_objects.begin(), m_objects.end(), [&](const auto& record) {
    return record->name == name && record->objectId == objectId;
  });
  // Only the first record matching both name and id is removed.
  if (at != m_objects.end()) m_objects.erase(at);
}

AiObjectRecord* CPorvikAiClass::GetPlacement(int32_t index) const {
  if (index < 0 || index >= GetPlacementCount()) return nullptr;
  return m_objects[std::size_t(index)].get();
}

bool CPorvikAiClass::HasFlaggedObjectNamed(const EngineString& name) const {
  return std::any_of(m_objects.begin(), m_objects.end(),
                     [&](const auto& record) { return record->onPath && record->name == name; });
}

void CPorvikAiClass::DrawCharacters(double dt) {
  CPorvikAiClassHost* host = CPorvikAiClassHost::Get();
  plat::Vec3 camera{};
  if (host) camera = host->GetCameraPosition();
  m_timeStep = float(dt);
  m_drawing = 1;
  // By index: a character's job may take a character out of the list.
  for (std::size_t i = 0; i < m_characters.size(); ++i) {
    PrefetchDrawingAhead(i, m_characters.size(), [this](std::size_t n) { return m_characters[n].get(); });
    REraduzizVisitor* character = m_characters[i].get();
    character->AdvanceTime(dt, nullptr);
    if (!character->IsVisible()) continue;
    if (host && !character->IsInRide()) {
      plat::Vec3 position = character->GetPosition();
      // Characters in a ride keep their height; everyone else, and their target, is put on the
      // terrain.
      position.y = host->GetTerrainHeight(position.x, position.z);
      character->SetPosition(position);
      const plat::Vec3 target = character->GetTargetPosition();
      character->SetTargetPosition(target.x, host->GetTerrainHeight(target.x, target.z), target.z);
    }
    // A job goes on out of sight: the camera decides only what is drawn.
    if (plat::Vec3LengthSq(camera - character->GetPosition()) > kDrawDistance * kDrawDistance) {
      character->CarryOutJob();
      continue;
    }
    character->Render();
    if (host && !host->IsFollowSuppressed() && host->GetFollowedCharacterId() == character->GetId()) {
      FollowWithCamera(*character);
    }
  }
  m_drawing = 0;
}

// Called only from DrawCharacters after it has checked that the host exists. For a character at
// (10,0,10) heading for (10,0,14), n is (0,0,1) and the eye is at (10,3,4). The direction passes
// unnormalised, and because n is horizontal the up vector comes out vertical.
void CPorvikAiClass::FollowWithCamera(const REraduzizVisitor& character) {
  const plat::Vec3& position = character.GetPosition();
  const plat::Vec3& target = character.GetTargetPosition();
  const plat::Vec3 direction{target.x - position.x, 0, target.z - position.z};
  // Standing on its target the character faces nowhere: the view stays.
  if (plat::Vec3LengthSq(direction) == 0) return;
  const plat::Vec3 n = plat::Vec3Normalized(direction);
  const plat::Vec3 eye{position.x - kFollowDistance * n.x, kFollowHeight, position.z - kFollowDistance * n.z};
  const plat::Vec3 side = plat::Vec3Normalized(plat::Vec3Cross({0, 1, 0}, n));
  CPorvikAiClassHost::Get()->SetFollowView(eye, direction, plat::Vec3Normalized(plat::Vec3Cross(n, side)));
}
