#include "characters/REraduzizVisitor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "engine/animation/CAnimInstance.h"
#include "platform/math/Math.h"
#include "platform/os/Random.h"

namespace {

// RandomRange divides by a little more than the generator's top value so
// that its result stays below b.
constexpr int32_t kEleventhTimerBase = 120;
constexpr int32_t kTwelfthTimerBase = 300;
constexpr int32_t kTimerSpread = 300;
constexpr std::size_t kEleventhTimer = 10;
constexpr std::size_t kTwelfthTimer = 11;

// A job dialog opens this close to the job point; the job starts closer.
constexpr float kJobDialogReach = 10.0f;
constexpr float kJobReach = 4.0f;
// A walk to a job has come to its way's end this near its destination.
constexpr float kWayEnd = 1.0f;
constexpr float kJobCameraRise = 4.0f;
constexpr float kSecondMagicRise = 1.0f;
constexpr const char* kMagicSound = "MAGIC";
constexpr int32_t kTutorialJobText = 401010;
constexpr int32_t kTutorialFollowUpText = 401011;
constexpr int32_t kTutorialAnswer = 2;
constexpr int32_t kStandingMode = 0;
constexpr int32_t kWalkingMode = 1;

// The characters alive, for the screens that forget a job context. Screens
// and characters may be held by statics of other files, which go at exit in
// any order: the list is never destroyed, so that it outlives all of them.
struct LiveCharacters {
  std::mutex mutex;
  std::vector<REraduzizVisitor*> characters;
};

LiveCharacters& Live() {
  static LiveCharacters* const live = new LiveCharacters;
  return *live;
}

}  // namespace

REraduzizVisitor::REraduzizVisitor()
    : m_attributes(std::make_unique<CVisitorAttributes>()), m_initialAttributes(std::make_unique<CAttributes>()) {
  CCharacterWorld* world = CCharacterWorld::Get();
  if (world) m_attributes->SetParkTotals(world->GetMoodTotals());
  m_moodAtEntry = uint16_t(m_attributes->GetMood());
  m_firstMoodAtEntry = uint16_t(m_attributes->GetFirstMood());
  SetActivityState(0, kStateStart);
  const int32_t now = world ? world->GetGameTime() : 0;
  for (TimerPair& timer : m_timers) timer.stamp = now;
  m_timers[0].stamp = 0;
  m_timers[kEleventhTimer].counter = plat::Rand() % kTimerSpread + kEleventhTimerBase;
  m_timers[kTwelfthTimer].counter = plat::Rand() % kTimerSpread + kTwelfthTimerBase;
  ClearJob();
  LiveCharacters& live = Live();
  std::lock_guard lock(live.mutex);
  live.characters.push_back(this);
}

REraduzizVisitor::~REraduzizVisitor() {
  LiveCharacters& live = Live();
  std::lock_guard lock(live.mutex);
  std::erase(live.characters, this);
}

namespace {

constexpr std::ptrdiff_t kCacheLine = 64;
// The lines of an animation instance a frame writes (its world transform).
constexpr std::ptrdiff_t kInstanceFrameBytes = 2 * kCacheLine;
// The counts of a lifetime token (a table pointer and two counts) lie in
// these bytes just before it.
constexpr std::ptrdiff_t kLifetimeCountsBytes = 2 * sizeof(void*);

void PrefetchBytes(const void* start, std::ptrdiff_t size) {
  if (!start) return;
  const char* const first = static_cast<const char*>(start);
  for (const char* line = first; line < first + size; line += kCacheLine) __builtin_prefetch(line);
}

}  // namespace

void REraduzizVisitor::PrefetchFrameState() const {
  // From the object's start (the animated person's state) to the end of
  // the frame state.
  PrefetchBytes(this, reinterpret_cast<const char*>(&m_savedWalkingState + 1) - reinterpret_cast<const char*>(this));
}

void REraduzizVisitor::PrefetchFrameStateTargets() const {
  // Asking for memory never faults, so the instance's address needs no
  // check that it still lives (which would itself wait for memory).
  PrefetchBytes(m_attributes.get(), sizeof(CVisitorAttributes));
  PrefetchBytes(m_animInstance, kInstanceFrameBytes);
  // Whether the instance still lives is the first thing every pass asks.
  if (m_instanceLifetimeToken) {
    PrefetchBytes(static_cast<const char*>(m_instanceLifetimeToken) - kLifetimeCountsBytes, kLifetimeCountsBytes);
  }
}

void REraduzizVisitor::PrefetchAnimationController() const {
  if (const CAnimInstance* instance = GetAnimInstance()) instance->PrefetchController();
}

void REraduzizVisitor::PrefetchAnimationState() const {
  if (const CAnimInstance* instance = GetAnimInstance()) instance->PrefetchControllerState();
}

void REraduzizVisitor::ForgetJobContext(const void* context) {
  if (!context) return;
  LiveCharacters& live = Live();
  std::lock_guard lock(live.mutex);
  for (REraduzizVisitor* visitor : live.characters) {
    if (visitor->m_jobContext == context) visitor->m_jobContext = nullptr;
    if (visitor->m_jobCallbackContext == context) {
      visitor->m_jobCallbackContext = nullptr;
      visitor->m_jobCallback = nullptr;
    }
  }
}

double REraduzizVisitor::RandomRange(double a, double b) {
  if (a == b) return a;
  return a + (b - a) * plat::Rand() / kRandomRangeDivisor;
}

void REraduzizVisitor::SetCounterWithTime(int32_t timer, int32_t value) {
  if (timer < 0 || timer >= kTimerCount) return;
  const CCharacterWorld* world = CCharacterWorld::Get();
  m_timers[std::size_t(timer)] = {value, world ? world->GetGameTime() : 0};
}

bool REraduzizVisitor::TickTimer(int32_t timer) {
  if (timer < 0 || timer >= kTimerCount) return false;
  const CCharacterWorld* world = CCharacterWorld::Get();
  if (world) TickTimerAt(m_timers[std::size_t(timer)], world->GetGameTime());
  return true;
}

void REraduzizVisitor::TickTimerAt(TimerPair& pair, int32_t now) {
  // The clock turns over at the end of its year, and a stamp read from a
  // saved game may be any number.
  const int64_t passed = CCharacterWorld::WithinGameYear(int64_t(now) - pair.stamp);
  if (passed == 0) return;
  pair.counter = int32_t(std::max<int64_t>(pair.counter - passed, std::numeric_limits<int32_t>::min()));
  pair.stamp = now;
}

void REraduzizVisitor::TickVisitorTimers() {
  // Timers 2 to 7 and 9 to 11 (from 1); the eighth is the gardener's own.
  static constexpr int32_t kTicked[] = {1, 2, 3, 4, 5, 6, 8, 9, 10};
  const CCharacterWorld* world = CCharacterWorld::Get();
  if (!world) return;
  // The clock is read once for all of them.
  const int32_t now = world->GetGameTime();
  for (int32_t timer : kTicked) TickTimerAt(m_timers[std::size_t(timer)], now);
}

void REraduzizVisitor::RestampTimers() {
  const CCharacterWorld* world = CCharacterWorld::Get();
  if (!world) return;
  const int32_t now = world->GetGameTime();
  // The first pair holds the cell walk's previous cell, not a timer.
  for (std::size_t timer = 1; timer < m_timers.size(); ++timer) m_timers[timer].stamp = now;
}

int32_t REraduzizVisitor::PositionsDiffer(const float a[3], const float b[3]) {
  return a[0] != b[0] || a[1] != b[1] || a[2] != b[2] ? 1 : 0;
}

float REraduzizVisitor::HorizontalDistanceTimesTen(float x1, float z1, float x2, float z2) {
  return 10 * std::sqrt((x2 - x1) * (x2 - x1) + (z2 - z1) * (z2 - z1));
}

bool REraduzizVisitor::IsPathCellAt(int32_t i, int32_t j) const {
  const CCharacterWorld* world = CCharacterWorld::Get();
  return world && world->IsPathCell(i, j);
}

void REraduzizVisitor::GetThought(int32_t* category, int32_t* sentence) const {
  if (category) *category = m_thoughtCategory;
  if (sentence) *sentence = m_thoughtSentence;
}

uint16_t REraduzizVisitor::GetCellStamp(int32_t i, int32_t j) const {
  if (i < 0 || j < 0 || i >= kGridSize || j >= kGridSize) return 0;
  return m_cellMap.Get(i * kGridSize + j);
}

void REraduzizVisitor::SetCellStamp(int32_t i, int32_t j, uint16_t stamp) {
  if (i < 0 || j < 0 || i >= kGridSize || j >= kGridSize) return;
  m_cellMap.Set(i * kGridSize + j, stamp);
}

void REraduzizVisitor::SetRide(CAttraction* attraction, int32_t pathNumber, int32_t pointIndex) {
  m_targetAttraction = attraction;
  m_ridePathNumber = pathNumber;
  m_ridePointIndex = pointIndex;
}

void REraduzizVisitor::SetJobCallback(JobCallback callback, void* context, uint32_t parameter) {
  m_jobCallback = callback;
  m_jobCallbackContext = context;
  m_jobParameter = parameter;
}

void REraduzizVisitor::ClearJob() {
  m_jobData = {};
  m_jobPoint = {};
  m_jobCallback = nullptr;
  m_jobContext = nullptr;
  m_jobCallbackContext = nullptr;
  m_jobParameter = 0;
  if (m_jobEvent) {
    if (CCharacterWorld* world = CCharacterWorld::Get()) world->ResetEvent(m_jobEvent);
  }
  m_jobEvent = nullptr;
  m_jobActive = 0;
  m_jobDone = 0;
}

bool REraduzizVisitor::ApproachJobPoint(float x, float y, float z) {
  const plat::Vec3 point{x, y, z};
  const float d = plat::Vec3LengthOf(point - m_position);
  const float s = GetTrackSpeed() * m_walkFactor * m_timeStep;
  CCharacterWorld* world = CCharacterWorld::Get();
  if (s + kJobDialogReach >= d && !m_jobDone && world) {
    m_jobPoint = point;
    ShowAtWork(point);
    m_jobDone = 1;
  }
  return s + kJobReach >= d;
}

void REraduzizVisitor::ShowAtWork(const plat::Vec3& point) {
  CCharacterWorld* world = CCharacterWorld::Get();
  world->QueueDialogCommand(true);
  world->SetDialogByte(0, 0);
  world->SetFocusedCharacter(m_id);
  world->SetEventCameraPoint(point + plat::Vec3{0, kJobCameraRise, 0});
}

void REraduzizVisitor::CloseWorkView(bool staff) {
  CCharacterWorld* world = CCharacterWorld::Get();
  world->QueueDialogCommand(false);
  world->SetDialogByte(0, staff ? 1 : 0);
  world->SetDialogByte(1, 0);
  world->SetFocusedCharacter(CCharacterWorld::kNoCharacter);
}

bool REraduzizVisitor::ShowsAtWork() const {
  const CCharacterWorld* world = CCharacterWorld::Get();
  return world && world->GetFocusedCharacter() == m_id;
}

void REraduzizVisitor::LeaveWorkView() {
  if (ShowsAtWork()) CloseWorkView(false);
}

void REraduzizVisitor::ForgetObject(const CAttraction* object) {
  if (m_targetAttraction == object) {
    if (HoldsRepair()) LeaveWorkView();
    m_targetAttraction = nullptr;
  }
  if (m_savedAttraction == object) m_savedAttraction = nullptr;
}

void REraduzizVisitor::SendToObject(ParkEvent* event) {
  CCharacterWorld* world = CCharacterWorld::Get();
  if (!event || !world) return;
  ReleaseRepair();
  // A character sent on while it still holds another event leaves that one
  // to another solver: it waits among the open events again, unsolved.
  if (m_jobEvent && m_jobEvent != event) world->GiveBackEvent(m_jobEvent);
  // The view of the work it leaves closes, and the next job's opens there;
  // the magic it worked stops.
  LeaveWorkView();
  m_jobDone = 0;
  StopMagic();
  m_jobEvent = event;
  world->MarkEventTaken(event);
  m_jobActive = 1;
  // Whatever it did breaks off: a sweep or a planting left half done would
  // hold it where it stands.
  SetOneShotFlag(false);
  HeadForJob();
}

// To the attraction's gate, where the job is done, by the way the path
// finder lays along the footpaths, as a park character walks to its stroll
// target: the way ends on the footpath nearest the gate (the middle of a
// ride, and some gates, lie off the footpaths), and the last steps lead
// from there to the gate. It begins where the character's ways begin (a
// gardener in a lawn walks to the footpath first). A job with no way to it
// is given back by the next update, once the event window has taken the
// event off the open list, and the player is told.
void REraduzizVisitor::HeadForJob() {
  CCharacterWorld* world = CCharacterWorld::Get();
  const CAttraction* object = world->GetEventObject(m_jobEvent);
  plat::Vec3 gate;
  const plat::Vec3 start = WayStart();
  m_pathFound = 0;
  if (object && world->GetObjectGate(object, &gate) && FindFootpathNear(gate, &m_destination)) {
    m_pathFound = FindPathFrom(start) == kPathFound ? 1 : 0;
  }
  // The way starts there, not at the step it was taking.
  m_target = start;
  SetActivityState(kWalkingMode, kStateToJob);
  if (GetAnimationKind() != kWalk) PlayWalk(false);
  SetWalkFlags(true);
}

void REraduzizVisitor::WalkToJob(double dt) {
  CCharacterWorld* world = CCharacterWorld::Get();
  // The job's work has begun where it stands: its round's start waits for
  // the work's end.
  if (GetOneShotFlag()) {
    m_target = m_position;
    return SetActivityState(kStandingMode, kStateStart);
  }
  // It waits where it stands for the job's own step to end a job whose
  // object went, and at the gate for the job to begin.
  plat::Vec3 gate;
  const CAttraction* object = world->GetEventObject(m_jobEvent);
  if (!object || !world->GetObjectGate(object, &gate) || GroundDistanceTo(gate) < kJobReach) {
    m_target = m_position;
    return;
  }
  if (!m_pathFound) {
    GiveBackUnreachableJob(*world);
    return SetActivityState(kStandingMode, kStateDecideAgain);
  }
  m_walking = 1;
  // At the way's end on the footpath: the last steps to the gate.
  if (HasArrived(kWayEnd)) {
    m_target = {gate.x, 0, gate.z};
    return;
  }
  FollowPath(dt);
}

bool REraduzizVisitor::IsMagicCharacter() const {
  return m_id == kFirstMagicCharacter || m_id == kSecondMagicCharacter;
}

void REraduzizVisitor::CallJobCallback() {
  if (m_jobCallback && m_jobCallbackContext) {
    m_jobCallback(m_jobCallbackContext, m_jobEvent, m_jobParameter);
  }
}

void REraduzizVisitor::StartJobAnimation() {
  m_standing = 1;
  SetOneShotFlag(true);
  if (IsStaff()) {
    PlayWork(true);
    return;
  }
  PlayIdle(true);
  PlayMagic(true);
  CCharacterWorld* world = CCharacterWorld::Get();
  if (!world || !IsMagicCharacter()) return;
  if (m_id == kFirstMagicCharacter) {
    world->StartMagicEffect(CCharacterWorld::kFirstMagicEffect, m_position);
  } else {
    world->StartMagicEffect(CCharacterWorld::kSecondMagicEffect, m_position + plat::Vec3{0, kSecondMagicRise, 0});
  }
  world->PlaySound(kMagicSound);
}

void REraduzizVisitor::StopMagic() {
  CCharacterWorld* world = CCharacterWorld::Get();
  if (!world || !IsMagicCharacter()) return;
  world->StopMagicEffect(m_id == kFirstMagicCharacter ? CCharacterWorld::kFirstMagicEffect
                                                      : CCharacterWorld::kSecondMagicEffect);
}

bool REraduzizVisitor::JobAnimationEnded() const { return HasActionAnimationEnded(IsStaff() ? m_workSet : m_magicSet); }

void REraduzizVisitor::EndJob(bool objectGone) {
  CCharacterWorld* world = CCharacterWorld::Get();
  // An object that went took its events' hold on it along: nothing of the
  // event is looked up again. The magic stops either way.
  StopMagic();
  CallJobCallback();
  // An engineer's job is a breakdown's: the ride is repaired with it.
  if (!objectGone && m_kind == kEngineer) FinishRepairAt(world->GetEventObject(m_jobEvent));
  PlayWalk(false);
  SetOneShotFlag(false);
  SetActivityState(kStandingMode, kStateDecideAgain);
  const bool staff = IsStaff();
  ClearJob();
  CloseWorkView(!objectGone && staff);
  m_jobActive = 0;
}

void REraduzizVisitor::FinishTutorialJobStep() {
  CCharacterWorld* world = CCharacterWorld::Get();
  if (!world->IsTutorialWaitingForJob()) return;
  world->FinishTutorialJobStep();
  world->ShowMessage(kTutorialJobText, &REraduzizVisitor::OnTutorialAnswer, this);
  world->ApplyTutorialSettings();
}

void REraduzizVisitor::OnTutorialAnswer(void* context, int32_t answer, int32_t code) {
  CCharacterWorld* world = CCharacterWorld::Get();
  if (!world || answer != kTutorialAnswer || code != kTutorialAnswer) return;
  // The follow-up has an answer of its own: shown with this one, it would
  // come back at every close and hold the player in the message.
  world->ShowMessage(kTutorialFollowUpText, &REraduzizVisitor::OnTutorialFollowUpAnswer, context);
  world->SetModal();
}

void REraduzizVisitor::OnTutorialFollowUpAnswer(void*, int32_t answer, int32_t code) {
  CCharacterWorld* world = CCharacterWorld::Get();
  if (!world || answer != kTutorialAnswer || code != kTutorialAnswer) return;
  world->ReturnToTutorialMenu();
}

plat::MeshResult REraduzizVisitor::Render() {
  const plat::MeshResult result = DIridadIvavororu::Render();
  CarryOutJob();
  return result;
}

void REraduzizVisitor::CarryOutJob() {
  CCharacterWorld* world = CCharacterWorld::Get();
  if (!m_jobActive || !world) return;
  const CAttraction* object = world->GetEventObject(m_jobEvent);
  if (!object) return EndJob(true);
  // The job is done where the character was sent: the attraction's gate,
  // on the ground the character walks, whatever height the gate is given.
  plat::Vec3 position;
  world->GetObjectGate(object, &position);
  if (!ApproachJobPoint(position.x, m_position.y, position.z)) return;
  if (!m_standing) return StartJobAnimation();
  if (!JobAnimationEnded()) return;
  EndJob(false);
  FinishTutorialJobStep();
}
