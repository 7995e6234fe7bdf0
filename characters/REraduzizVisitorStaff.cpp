// The staff at work. Cleaners patrol the footpaths and sweep the littered
// cells they pass; gardeners plant greenery on free land beside their round
// and, between two plantings, water the plants they pass; engineers take
// the worn attractions of the repair list that are in service, pay for the
// repair and do it.
// All of them walk their rounds by the cell walk and play one work
// animation at the work place. An engineer on its way to a repair, and a
// staff member sent to a park event, walk there by the way the path finder
// lays along the footpaths.
#include <algorithm>
#include <cmath>

#include "characters/CPorvikAiClass.h"
#include "characters/CVisitorPark.h"
#include "characters/REraduzizVisitor.h"
#include "park/objects/CAttraction.h"
#include "platform/os/Random.h"

namespace {

constexpr int32_t kStandingMode = 0;
constexpr int32_t kWalkingMode = 1;
constexpr int32_t kWorkingMode = 2;
// How near counts as there.
constexpr float kPatrolReach = 3.5f;
constexpr float kLitterReach = 2.5f;
constexpr float kGardenReach = 2.0f;
// After planting, the gardener waters for a while before it plants again.
constexpr int32_t kPlantingPauseBase = 120;
constexpr int32_t kPlantingPauseSpread = 300;
constexpr int32_t kAsNew = 100;
constexpr uint16_t kLitteredLayer = 2;
// The ledger's repair by an engineer.
constexpr int32_t kRepairCategory = 2;
constexpr int32_t kRepairKind = 7;

bool IsPlaced(const CAttraction* object) {
  const CCharacterWorld* world = CCharacterWorld::Get();
  return world && world->IsObjectPlaced(object);
}

// The cell search offers any footpath cell when none nearby is littered:
// the cleaner leaves its patrol only for litter.
bool IsLitteredAt(const float point[3]) {
  const CCharacterWorld* world = CCharacterWorld::Get();
  CCharacterWorld::CellView cell;
  int32_t i = 0, j = 0;
  return world && world->WorldToCell({point[0], point[1], point[2]}, &i, &j) && world->GetCell(i, j, &cell) &&
         cell.isPath && cell.layer1 == kLitteredLayer;
}

// Where an engineer repairs an object: at its entrance, on the footpath.
bool GatePoint(const CAttraction* object, plat::Vec3* point) {
  if (!IsPlaced(object)) return false;
  *point = object->gatePosition;
  return true;
}

// A ride in the park's opening hours is in service also while it waits
// closed in its station between two runs or stands still for a park event,
// and so can be repaired (the repair ends a breakdown's event with it);
// only the night shuts it.
bool IsInService(const CAttraction& object) { return object.isClosed == 0 || CVisitorPark::InOpeningHours(); }

// The repair of an attraction costs its worn share of the build price.
int32_t RepairCost(const CAttraction& object) {
  return int32_t(double(kAsNew - object.condition) / kAsNew * object.buildCost);
}

void RemoveFromRepairList(const CAttraction* object) {
  if (CPorvikAiClass* manager = CPorvikAiClass::GetCurrent()) std::erase(manager->GetRepairList(), object);
}

void AddToRepairList(CAttraction* object) {
  CPorvikAiClass* manager = CPorvikAiClass::GetCurrent();
  if (!manager || !IsPlaced(object)) return;
  std::vector<CAttraction*>& repairs = manager->GetRepairList();
  if (std::find(repairs.begin(), repairs.end(), object) == repairs.end()) repairs.push_back(object);
}

}  // namespace

// --- Shared by the three kinds ----------------------------------------------

float REraduzizVisitor::GroundDistanceTo(const plat::Vec3& point) const {
  return std::hypot(point.x - m_position.x, point.z - m_position.z);
}

bool REraduzizVisitor::HasArrived(float reach) const { return GroundDistanceTo(m_destination) < reach; }

bool REraduzizVisitor::EnteredNewCell() {
  TimerPair& previous = m_timers[0];
  if (previous.counter == m_currentCell[0] && previous.stamp == m_currentCell[1]) return false;
  previous = {m_currentCell[0], m_currentCell[1]};
  return true;
}

void REraduzizVisitor::ClearCellMap() {
  m_cellMap.Clear();
  m_stepCounter = 0;
}

void REraduzizVisitor::ResetStaffState() {
  m_walking = 0;
  SetActivityState(kStandingMode, kStateStart);
}

void REraduzizVisitor::StartStaffRound(bool engineer) {
  m_walking = 0;
  if (GetOneShotFlag()) return;
  const bool repair = engineer && FindWornAttraction();
  if (!repair && !FindRandomWalkTarget()) {
    if (!engineer) return;
    SetWalkFlags(false);
    if (GetAnimationKind() != kIdle) PlayIdle(false);
    return;
  }
  // A round keeps to the footpaths outside the rides' platforms.
  if (!repair) KeepDestinationOffPlatforms();
  SetActivityState(kWalkingMode, engineer && !repair ? kStateToStrollTarget : kStateToJob);
  if (GetAnimationKind() != kWalk) PlayWalk(false);
  SetWalkFlags(true);
}

// Back on the way to the round's target, where the round heads for at it.
bool REraduzizVisitor::HeadBackOnRound(const CAttraction* object) {
  if (!GatePoint(object, &m_destination)) return false;
  KeepDestinationOffPlatforms();
  return true;
}

bool REraduzizVisitor::HasActionAnimationEnded(int32_t set) const { return set < 0 || IsAnimationAtEnd(set); }

bool REraduzizVisitor::PlayActionOnce(bool watering) {
  m_walking = 0;
  if (!GetOneShotFlag()) {
    if (watering) {
      PlayWatering(true);
    } else {
      PlayWork(true);
    }
    SetOneShotFlag(true);
    return true;
  }
  return !HasActionAnimationEnded(watering ? m_wateringSet : m_workSet);
}

void REraduzizVisitor::EndAction() {
  PlayWalk(false);
  m_walking = 1;
  SetOneShotFlag(false);
}

// --- Cleaner -----------------------------------------------------------------

void REraduzizVisitor::UpdateCleaner(double dt) {
  if (!CCharacterWorld::Get()) return SetWalkFlags(false);
  switch (GetActivityState()) {
    case kStateStart:
      return StartStaffRound(false);
    case kStateToJob:
      if (m_jobActive) return WalkToJob(dt);
      return PatrolAsCleaner(dt);
    case kStateToLitter:
      if (!HasArrived(kLitterReach)) return WalkStep(dt);
      ClearCellMap();
      return SetActivityState(kWorkingMode, kStateSweeping);
    case kStateSweeping:
      return Sweep();
    default:
      return ResetStaffState();
  }
}

void REraduzizVisitor::PatrolAsCleaner(double dt) {
  if (HasArrived(kPatrolReach)) {
    ClearCellMap();
    return SetActivityState(kStandingMode, kStateStart);
  }
  if (!EnteredNewCell()) return WalkStep(dt);
  float cell[3];
  if (FindDirtyPathCell(cell) && IsLitteredAt(cell)) {
    SetTargetCell(cell[0], cell[1], cell[2]);
    ClearCellMap();
    return SetActivityState(kWalkingMode, kStateToLitter);
  }
  if (m_walking) WalkStep(dt);
}

void REraduzizVisitor::Sweep() {
  if (PlayActionOnce(false)) return;
  // The cell it was sent to: the walk there ends within reach of its
  // middle, which may still lie in the cell beside it.
  CCharacterWorld::Get()->CleanLitterAt(m_destination);
  EndAction();
  if (HeadBackOnRound(m_targetAttraction)) return SetActivityState(kWalkingMode, kStateToJob);
  SetActivityState(kStandingMode, kStateStart);
}

// --- Gardener ----------------------------------------------------------------

void REraduzizVisitor::UpdateGardener(double dt) {
  if (!CCharacterWorld::Get()) return SetWalkFlags(false);
  TickTimer(kGardenerPauseTimer);
  switch (GetActivityState()) {
    case kStateStart:
      if (GetOneShotFlag()) return FinishBegunPlanting();
      return StartStaffRound(false);
    case kStateToJob:
      if (m_jobActive) return WalkToJob(dt);
      return PatrolAsGardener(dt);
    case kStateToPlantCell:
    case kStateToPlant:
      if (!HasArrived(kGardenReach)) return WalkStep(dt);
      ClearCellMap();
      return SetActivityState(kWorkingMode, GetActivityState() == kStateToPlant ? kStateWatering : kStatePlanting);
    case kStateBackToPatrol:
      // Back on its round as near the point it left it as its round comes
      // to its points: the cell walk may pass a point between its cells
      // farther off than a plant's reach, and so never come back to it.
      if (!HasArrived(kPatrolReach)) return WalkStep(dt);
      return ReturnToPatrol();
    case kStatePlanting:
      return Plant();
    case kStateWatering:
      return Water();
    default:
      return ResetStaffState();
  }
}

// A planting begun where the gardener stands (its work at a park event):
// the plant goes in once the work animation has played. The event's end
// takes the gardener on.
void REraduzizVisitor::FinishBegunPlanting() {
  if (!HasActionAnimationEnded(m_workSet)) return;
  PlantOnFreeLand(m_position, plat::Rand() % kPlantKindCount);
  if (!m_jobActive) EndAction();
}

// The player may have laid a footpath or built on the cell while the
// gardener walked or worked, and an event's work is done at a gate on the
// footpath: a plant goes on free land only.
void REraduzizVisitor::PlantOnFreeLand(const plat::Vec3& point, int32_t kind) {
  if (IsFreeForPlanting(point)) CCharacterWorld::Get()->PlantAt(point, kind);
}

void REraduzizVisitor::PatrolAsGardener(double dt) {
  if (HasArrived(kPatrolReach)) {
    ClearCellMap();
    return SetActivityState(kStandingMode, kStateStart);
  }
  if (!EnteredNewCell()) return WalkStep(dt);
  float cell[3];
  if (GetTimer(kGardenerPauseTimer).counter > 0) {
    m_savedAttraction = m_targetAttraction;
    if (!FindTendCell(cell)) return;
    m_patrolPoint = m_position;
    SetTargetCell(cell[0], cell[1], cell[2]);
    CCharacterWorld::Get()->GetObjectPosition(m_targetAttraction, &m_destination);
    ClearCellMap();
    return SetActivityState(kWalkingMode, kStateToPlant);
  }
  if (FindPlantCell(cell)) {
    m_savedAttraction = m_targetAttraction;
    m_patrolPoint = m_position;
    SetTargetCell(cell[0], cell[1], cell[2]);
    ClearCellMap();
    return SetActivityState(kWalkingMode, kStateToPlantCell);
  }
  if (m_walking) WalkStep(dt);
}

void REraduzizVisitor::Plant() {
  if (PlayActionOnce(false)) return;
  const int32_t kind = int32_t(RandomRange(0, kPlantKindCount));
  // In the middle of the cell the search found: the gardener stops as soon
  // as it is within reach, on the side it came from, which is often the
  // footpath's, where a tree's crown would stand over the footpath.
  PlantOnFreeLand(m_destination, kind);
  EndAction();
  SetCounterWithTime(kGardenerPauseTimer, plat::Rand() % kPlantingPauseSpread + kPlantingPauseBase);
  m_destination = m_patrolPoint;
  SetActivityState(kWalkingMode, kStateBackToPatrol);
}

void REraduzizVisitor::Water() {
  if (PlayActionOnce(true)) return;
  EndAction();
  if (IsPlaced(m_targetAttraction)) m_targetAttraction->condition = kAsNew;
  m_destination = m_patrolPoint;
  SetActivityState(kWalkingMode, kStateBackToPatrol);
}

void REraduzizVisitor::ReturnToPatrol() {
  ClearCellMap();
  if (!HeadBackOnRound(m_savedAttraction)) return SetActivityState(kStandingMode, kStateStart);
  m_targetAttraction = m_savedAttraction;
  SetActivityState(kWalkingMode, kStateToJob);
}

// --- Engineer ----------------------------------------------------------------

void REraduzizVisitor::UpdateEngineer(double dt) {
  if (!CCharacterWorld::Get()) return SetWalkFlags(false);
  switch (GetActivityState()) {
    case kStateStart:
      return StartStaffRound(true);
    case kStateToStrollTarget:
      if (HasArrived(kPatrolReach)) {
        ClearCellMap();
        return SetActivityState(kStandingMode, kStateStart);
      }
      if (EnteredNewCell() && TakeRepairOnTheWay()) return;
      return WalkStep(dt);
    case kStateToJob:
      if (m_jobActive) return WalkToJob(dt);
      if (!HasArrived(kPatrolReach)) return WalkToRepair(dt);
      return ArriveAtRepair();
    case kStateRepairing:
      return Repair();
    default:
      return ResetStaffState();
  }
}

// To the ride by the way the path finder laid when the engineer took it,
// along the footpaths, as an engineer sent to a breakdown walks: the cell
// walk, which prefers cells it has not walked, could set out along the
// park's loop the long way round and then walk it all. A way that is lost
// (the player took a footpath of it away) gives the repair back.
void REraduzizVisitor::WalkToRepair(double dt) {
  FollowPath(dt);
  if (GetActivityState() == kStateToJob) return;
  GiveBackRepair();
  ResetStaffState();
}

// The repair list is looked at in each cell a stroll enters, as a cleaner
// looks for litter on its patrol: a ride the player lists is taken on the
// way, where a stroll across the park to a random target held it for up to
// such a walk before the engineer even set out. A ride with no way to it
// stays on the list, and the stroll goes on to its target.
bool REraduzizVisitor::TakeRepairOnTheWay() {
  const plat::Vec3 strollTarget = m_destination;
  CAttraction* strollObject = m_targetAttraction;
  const EngineString lastTarget = m_lastTarget;
  if (FindWornAttraction()) {
    ClearCellMap();
    SetActivityState(kWalkingMode, kStateToJob);
    return true;
  }
  m_destination = strollTarget;
  m_targetAttraction = strollObject;
  m_lastTarget = lastTarget;
  if (GetAnimationKind() != kWalk) PlayWalk(false);
  return false;
}

// The repair list holds what the player asked to be repaired; a worn
// attraction on it is taken off the list by the engineer that takes it.
bool REraduzizVisitor::FindWornAttraction() {
  CPorvikAiClass* manager = CPorvikAiClass::GetCurrent();
  if (!manager) return false;
  std::vector<CAttraction*>& repairs = manager->GetRepairList();
  for (auto it = repairs.begin(); it != repairs.end(); ++it) {
    CAttraction* object = *it;
    // A ride shut for now waits on the list until it serves again.
    if (!IsPlaced(object) || object->condition > kWornCondition || !IsInService(*object)) continue;
    repairs.erase(it);
    m_lastTarget = object->id;
    m_targetAttraction = object;
    GatePoint(object, &m_destination);
    if (FindPathToTarget() == kPathFound) {
      // The way starts in the cell it stands in, not at the step it was
      // taking; a load lays it again, as the file keeps no way.
      m_pathFound = 1;
      m_target = m_position;
      return true;
    }
    if (GetAnimationKind() != kIdle) PlayIdle(false);
    GiveBackRepair();
    return false;
  }
  return false;
}

void REraduzizVisitor::ArriveAtRepair() {
  ClearCellMap();
  SetActivityState(kStandingMode, kStateStart);
  CAttraction* object = m_targetAttraction;
  if (!IsPlaced(object) || !IsInService(*object)) return GiveBackRepair();
  const int32_t cost = RepairCost(*object);
  CCharacterWorld* world = CCharacterWorld::Get();
  if (world->GetCash() < cost) return GiveBackRepair();
  if (CVisitorPark* park = CVisitorPark::Get()) {
    const CVisitorPark::Clock clock = park->GetClock();
    park->Book({0, kRepairCategory, kRepairKind, object->objectNumber, clock.year, clock.month, clock.day, clock.hour,
                cost, 1});
  }
  world->AddCash(-cost);
  SetActivityState(kWorkingMode, kStateRepairing);
  // A breakdown waits on the ride: the player watches its repair as a
  // solver's work at a park event.
  if (world->HasRepairEvent(object)) ShowAtWork(m_position);
}

void REraduzizVisitor::Repair() {
  if (PlayActionOnce(false)) return;
  EndAction();
  FinishRepair();
  SetActivityState(kStandingMode, kStateStart);
}

void REraduzizVisitor::FinishRepair() {
  const bool breakdown = CCharacterWorld::Get()->HasRepairEvent(m_targetAttraction);
  FinishRepairAt(m_targetAttraction);
  if (breakdown) CloseWorkView(true);
  m_targetAttraction = nullptr;
}

// A repair done, from the repair list or at a breakdown's park event: the
// ride is as new, off the repair list, and the events that asked for an
// engineer on it end, so that neither way leaves the other's call standing.
void REraduzizVisitor::FinishRepairAt(CAttraction* object) {
  if (!IsPlaced(object)) return;
  object->condition = kAsNew;
  RemoveFromRepairList(object);
  CCharacterWorld* world = CCharacterWorld::Get();
  world->RefreshUpgradeList();
  world->SolveRepairEvents(object);
}

void REraduzizVisitor::GiveBackRepair() {
  AddToRepairList(m_targetAttraction);
  m_targetAttraction = nullptr;
}

bool REraduzizVisitor::HoldsRepair() const {
  const int32_t state = GetActivityState();
  return m_kind == kEngineer && !m_jobActive && m_targetAttraction &&
         (state == kStateToJob || state == kStateRepairing);
}

void REraduzizVisitor::ReleaseRepair() {
  if (!HoldsRepair()) return;
  if (GetActivityState() == kStateRepairing) return FinishRepair();
  GiveBackRepair();
}
