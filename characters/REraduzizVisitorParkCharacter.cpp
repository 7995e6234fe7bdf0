// The park characters and the performer: no needs and no money, they stroll
// from one park object to another. Their walk targets are the ones the
// staff's rounds start from too.
#include <cmath>

#include "characters/CPorvikAiClass.h"
#include "characters/CPorvikAiClassHost.h"
#include "characters/REraduzizVisitor.h"
#include "platform/math/Math.h"

namespace {

// The activity modes passed to SetActivityState: standing while a target is chosen, walking once a
// path is found.
constexpr int32_t kStandingMode = 0;
constexpr int32_t kWalkingMode = 1;
// The record types a stroll may head for, besides the manager's entrance type.
constexpr int32_t kAttractionType = 0;
constexpr int32_t kServiceType = 1;

bool IsStrollTarget(const AiObjectRecord& record) {
  return record.type == kAttractionType || record.type == kServiceType ||
         record.type == CPorvikAiClass::kEntranceType;
}

// Exact float equality, so it holds only for a character standing precisely on a record's point.
bool SamePoint(const plat::Vec3& a, const plat::Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Looks the record's object up by id and name. The entrance position the host fills in is dropped,
// and with no host the result is null.
CAttraction* FindRecordObject(const AiObjectRecord& record) {
  CPorvikAiClassHost* host = CPorvikAiClassHost::Get();
  plat::Vec3 entrance{};
  return host ? host->FindObjectByIdAndName(record.objectId, record.name, &entrance) : nullptr;
}

}  // namespace

bool REraduzizVisitor::FindRandomWalkTarget() {
  const CPorvikAiClass* manager = CPorvikAiClass::GetCurrent();
  if (!manager || manager->GetPlacementCount() == 0) return false;
  const int32_t last = manager->GetPlacementCount() - 1;
  // The scan goes forward from a random start, then backward below it, and the first qualifying
  // record wins. With five placements and a start of 3, it tries 3, 4, 2, 1, 0. Skipping
  // m_lastTarget keeps the same object from being picked twice running.
  const int32_t start = int32_t(std::lround(RandomRange(0, last)));
  const auto qualifies = [&](int32_t i) {
    const AiObjectRecord* record = manager->GetPlacement(i);
    return record && IsStrollTarget(*record) && record->name != m_lastTarget;
  };
  int32_t chosen = -1;
  for (int32_t i = start; i <= last && chosen < 0; ++i)
    if (qualifies(i)) chosen = i;
  for (int32_t i = start - 1; i >= 0 && chosen < 0; --i)
    if (qualifies(i)) chosen = i;
  if (chosen < 0) return false;
  const AiObjectRecord& record = *manager->GetPlacement(chosen);
  // Already on the point: the target becomes where it stands, and no path search is made.
  if (SamePoint(m_position, record.position)) {
    SetTargetPosition(m_position.x, m_position.y, m_position.z);
    return true;
  }
  TakeTarget(record.position, record.name, FindRecordObject(record));
  return SearchPathToTarget();
}

void REraduzizVisitor::UpdateParkCharacter(double dt) {
  if (!CCharacterWorld::Get()) return SetWalkFlags(false);
  switch (GetActivityState()) {
    case kStateStart:
      m_walking = 0;
      // An animation in progress (a job) keeps the character where it is.
      if (GetOneShotFlag() || !FindRandomWalkTarget()) return;
      // A target with a path starts the walk. Without one the character idles, still in
      // kStateStart, and tries again next update.
      if (m_pathFound) {
        SetActivityState(kWalkingMode, kStateToJob);
        if (GetAnimationKind() != kWalk) PlayWalk(false);
        SetWalkFlags(true);
        return;
      }
      if (GetAnimationKind() != kIdle) PlayIdle(false);
      SetActivityState(kStandingMode, kStateStart);
      SetWalkFlags(false);
      return;
    case kStateToJob:
      if (m_jobActive) return WalkToJob(dt);
      m_walking = 1;
      // m_walkFactor serves as the arrival radius. Clearing the step counter and m_pathFound sends
      // the next update back to choosing a new target.
      if (plat::Vec3LengthOf(m_destination - m_position) < m_walkFactor) {
        m_stepCounter = 0;
        SetActivityState(kStandingMode, kStateStart);
        m_pathFound = 0;
        return;
      }
      FollowPath(dt);
      return;
    // Any other state falls back to standing in kStateStart.
    default:
      m_walking = 0;
      SetActivityState(kStandingMode, kStateStart);
      return;
  }
}
