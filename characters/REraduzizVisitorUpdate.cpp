// The per-kind update and the visitor state machine.
#include "characters/CPorvikAiClassHost.h"
#include "characters/REraduzizVisitor.h"
#include "platform/math/Math.h"
#include "platform/os/Random.h"

namespace {

constexpr int32_t kStandingMode = 0;
constexpr int32_t kWalkingMode = 1;
constexpr int32_t kStayingMode = 2;
constexpr int16_t kRidePenalty = -20;
constexpr int16_t kWalkingRainPenalty = -20;
constexpr int16_t kStandingRainPenalty = -10;
constexpr double kWalkingRainChance = 0.5;
constexpr double kStandingRainChance = 0.382;
constexpr int16_t kLitterPenalty = -1;
constexpr int16_t kImpatiencePenalty = -7;
constexpr int32_t kPatienceBase = 1200;
constexpr int32_t kPatienceSpread = 2400;
constexpr int32_t kBandThoughtSpread = 360;
constexpr int32_t kThoughtBase = 300;
constexpr int32_t kThoughtSpread = 300;

}  // namespace

// The step is stored as a float before dispatch, so every kind's update can read m_timeStep; the
// kinds listed with kPerformer take the park-character update, and every other kind, named or not,
// takes the visitor update.
void REraduzizVisitor::UpdateByKind(double dt) {
  m_timeStep = float(dt);
  switch (m_kind) {
    case kCleaner:
      UpdateCleaner(dt);
      break;
    case kGardener:
      UpdateGardener(dt);
      break;
    case kEngineer:
      UpdateEngineer(dt);
      break;
    case 15:
    case 16:
    case 17:
    case 18:
    case 21:
    case kPerformer:
      UpdateParkCharacter(dt);
      break;
    default:
      UpdateVisitor(dt);
      break;
  }
}

// The two flags are always set opposite, one to 1 and the other to 0.
void REraduzizVisitor::SetWalkFlags(bool walking) {
  m_walking = walking ? 1 : 0;
  m_standing = walking ? 0 : 1;
}

void REraduzizVisitor::UpdateVisitor(double dt) {
  // Litter falls in the cell the visitor stands in, and is found there;
  // one let out of an object or put on its queue spot stands in another
  // cell once its update is done.
  FollowCurrentCell();
  TickVisitorTimers();
  UpdateVisitorMode(dt);
  FollowCurrentCell();
}

void REraduzizVisitor::UpdateVisitorMode(double dt) {
  switch (GetActivityMode()) {
    case kStayingMode: {
      SetWalkFlags(false);
      CPorvikAiClassHost* host = CPorvikAiClassHost::Get();
      const int32_t hour = host ? host->GetParkHour() : 0;
      // A staying visitor waits while the park hour is before kParkClosingHour and its stay timer
      // still counts; at closing, or once the counter reaches zero, its attraction states run.
      if (hour < kParkClosingHour && GetTimer(kStayTimer).counter > 0) return;
      UpdateAttractionStates(dt);
      return;
    }
    case kWalkingMode:
      UpdateWalking(dt);
      return;
    case kStandingMode:
      UpdateStanding(dt);
      return;
    default:
      SetWalkFlags(false);
      SetActivityState(kStandingMode, kStateDecideAgain);
      return;
  }
}

// Only the first draw of a rain spell can cost mood, because m_rainNoted is set after every draw,
// hit or not, and clears only when the rain stops or there is no host. With chance 0.5, a first
// draw of 0.3 costs the penalty once, while a first draw of 0.7 costs nothing until the next
// spell.
bool REraduzizVisitor::NoteRain(double chance, int16_t penalty) {
  CPorvikAiClassHost* host = CPorvikAiClassHost::Get();
  if (!host || !host->IsRaining()) {
    m_rainNoted = 0;
    return false;
  }
  const double r = RandomRange(0, 1);
  const bool hit = r < chance && m_rainNoted == 0;
  if (hit) m_attributes->AddThird(penalty);
  m_rainNoted = 1;
  return hit;
}

void REraduzizVisitor::UpdateWalking(double dt) {
  if (m_inRide) {
    UpdateRiding(dt);
    return;
  }
  if (!m_pathFound) {
    SetActivityState(kStandingMode, kStateDecideAgain);
    if (GetAnimationKind() != kIdle) PlayIdle(false);
    return;
  }
  SetWalkFlags(true);
  // Being within one walk factor of the destination counts as arriving; clearing the path flag
  // makes the next walking update fall back to standing.
  if (plat::Vec3LengthOf(m_destination - GetPosition()) <= GetWalkFactor()) {
    UpdateDustBinStates(dt);
    m_pathFound = 0;
    return;
  }
  NoteRain(kWalkingRainChance, kWalkingRainPenalty);
  CPorvikAiClassHost* host = CPorvikAiClassHost::Get();
  // Each walking update on a littered cell costs 1 more of the third value.
  if (host && host->IsCellLittered(m_currentCell[0], m_currentCell[1])) m_attributes->AddThird(kLitterPenalty);
  // When patience runs out and the visitor is not leaving, the walk is dropped at a cost of 7, and
  // the timer restarts at 1200 to 3599 (Rand() % 2400 + 1200).
  if (IsTimerDone(kPatienceTimer) && !IsLeaving()) {
    SetActivityState(kStandingMode, kStateDecideAgain);
    m_attributes->AddThird(kImpatiencePenalty);
    SetCounterWithTime(kPatienceTimer, plat::Rand() % kPatienceSpread + kPatienceBase);
    return;
  }
  ThinkWhileWalking();
  StartDetours(host);
  // The walk's step plays the walk, or stands while the steam train passes.
  FollowPath(dt);
}

void REraduzizVisitor::UpdateRiding(double dt) {
  // Only an object's own path is ridden; a ride byte left over in any other
  // walk (as a saved game may carry) would hold the visitor still for good.
  if (!IsOnObjectPath()) {
    ClearRidePath();
    UpdateWalking(dt);
    return;
  }
  SetWalkFlags(true);
  CCharacterWorld* world = CCharacterWorld::Get();
  // If the ridden attraction is gone or no longer placed, the visitor is put back at its exit
  // position, made visible, charged the ride penalty and left standing with no target.
  if (!world || !m_targetAttraction || !world->IsObjectPlaced(m_targetAttraction)) {
    SetPosition(m_exitPosition);
    m_destination = m_exitPosition;
    SetVisible();
    m_attributes->AddThird(kRidePenalty);
    SetActivityState(kStandingMode, kStateDecideAgain);
    m_targetAttraction = nullptr;
    ClearRidePath();
    return;
  }
  if (GetAnimationKind() == kIdle) PlayWalk(false);
  if (m_rideExitPending == 0) {
    MoveSpecial(dt);
  } else {
    // The end of the object's own path, as arriving ends an ordinary walk:
    // no later finder that stands on its point follows this path again.
    UpdateDustBinStates(dt);
    m_pathFound = 0;
  }
}

void REraduzizVisitor::ThinkWhileWalking() {
  // Each band timer restarts at 0 to 359 and the periodic timer at 300 to 599; a band thought is
  // only taken when the band differs from the one last seen.
  if (IsTimerDone(kGreenThoughtTimer)) {
    ThinkAboutGreenBand();
    SetCounterWithTime(kGreenThoughtTimer, plat::Rand() % kBandThoughtSpread);
  }
  if (IsTimerDone(kCleanThoughtTimer)) {
    ThinkAboutCleanBand();
    SetCounterWithTime(kCleanThoughtTimer, plat::Rand() % kBandThoughtSpread);
  }
  if (IsTimerDone(kThoughtTimer)) {
    MakeThought();
    SetCounterWithTime(kThoughtTimer, plat::Rand() % kThoughtSpread + kThoughtBase);
  }
}

void REraduzizVisitor::StartDetours(CPorvikAiClassHost* host) {
  plat::Vec3 point{};
  if (IsTimerDone(kDetourTimer) && !IsLeaving() && GetActivityState() != kStateToRestPlace &&
      FindNearbyObjectOfType3(&point)) {
    // The state is read before SetTargetCell, and that earlier value is the one saved for the
    // return from the detour.
    const int32_t before = GetActivityState();
    SetTargetCell(point.x, point.y, point.z);
    m_savedWalkingState = before;
    SetActivityState(kWalkingMode, kStateToRestPlace);
  }
  // Litter is handled only when it is carried, its timer is done and no dust-bin walk is under
  // way; if the rest detour began in this same call, the rest-place state is what gets saved here.
  if (!m_litter || !IsTimerDone(kLitterTimer) || GetActivityState() == kStateToDustBin) return;
  if (FindNearbyDustBin(&point)) {
    m_savedWalkingState = GetActivityState();
    SetTargetCell(point.x, point.y, point.z);
    SetActivityState(kWalkingMode, kStateToDustBin);
    return;
  }
  // With no bin nearby, the litter drops where the visitor stands and is cleared even without a
  // host.
  if (host) host->DropLitterAt(GetPosition());
  m_litter = 0;
}

void REraduzizVisitor::UpdateStanding(double dt) {
  NoteRain(kStandingRainChance, kStandingRainPenalty);
  SetWalkFlags(false);
  // Standing drops litter into the current cell, not at the exact position used while walking.
  if (m_litter && IsTimerDone(kLitterTimer)) {
    if (CPorvikAiClassHost* host = CPorvikAiClassHost::Get())
      host->DropLitterInCell(m_currentCell[0], m_currentCell[1]);
    m_litter = 0;
  }
  UpdateShoppingStates(dt);
}
