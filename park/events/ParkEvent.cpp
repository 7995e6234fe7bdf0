/*
 * Carries out one park event's effects on its owning attraction. SetDefaults puts a record back to
 * idle values. Begin places the event camera from the owner's position, gate and special location.
 * RunScript then starts the scripted animation, particles, sinking, stopped rides and sound.
 * Reopen puts the same marks back for a saved game, without the camera or sound. Reset undoes all
 * of this through the height that Sink saved and BringBack restores, then releases the owner, so
 * Sink must come before BringBack on the same record.
 */
#include "park/events/ParkEvent.h"

#include "engine/core/Globals.h"
#include "engine/media/SoundManager.h"
#include "engine/particles/ParticleEffects.h"
#include "park/events/EventEffects.h"
#include "park/events/IParkEventHost.h"
#include "park/objects/AttractionSounds.h"
#include "park/objects/CAttraction.h"
#include "platform/math/Math.h"
#include "platform/os/DebugOutput.h"

namespace {

// The attractions that their event closes to visitors open again when it ends.
constexpr const char* kReopenedAtReset[] = {"ATTR_Zelvaro", "ATTR_Quorm"};

// The comparison is exact, so only a location of exactly (0, 0, 0) counts as unset in Begin.
bool IsZero(const plat::Vec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// The events whose camera stands between the attraction and its gate.
bool CameraTowardsGate(const EngineString& id) {
  return id == ParkEvent::kGorbleTunnHungry || id == ParkEvent::kSpeakingDustBins || id == ParkEvent::kVormexSneezes;
}

}  // namespace

// Example: a = (0,0,0), b = (3,0,4), d = 10 gives a + (0.6,0,0.8) × 10 = (6,0,8).
plat::Vec3 PointTowards(const plat::Vec3& a, const plat::Vec3& b, float d) {
  return a + plat::Vec3Normalized(b - a) * d;
}

ParkEvent::ParkEvent() { SetDefaults(); }

// Only the record's own fields are cleared; an owner's event marks are left alone, since Reset is
// what releases an attraction.
ParkEvent::~ParkEvent() { SetDefaults(); }

// RestartPauses stamps both ticks with the current played time (0 without a host), so outside the
// tutorial a freshly set record waits the full retry pause before TriggerRandomEvent may try it.
void ParkEvent::SetDefaults() {
  id = "";
  type = kUnset;
  shortName = "";
  reason = "";
  reasonOperator = "";
  reasonValue = "";
  reasonAdditionalAttrNeeded = "";
  eventText = "";
  solution = "";
  scope = "";
  effect = kUnset;
  soundEffect = "";
  soundEffectName = "";
  index = kUnset;
  bookImage = "";
  solverDistance = kUnset;
  cameraDistance = kUnset;
  twinkleForSolution = 0;
  cameraTallPosition = kDefaultCameraTallPosition;
  cameraOrientation = 0;
  animStopNeeded = 0;
  assigned = 0;
  RestartPauses();
  waitingForAnimEnd = 0;
  owner = nullptr;
  extraObject = nullptr;
  savedHeight = kNoSavedHeight;
  callback = nullptr;
  callbackContext = nullptr;
}

void ParkEvent::SetCallback(ParkEventCallback function, void* context) {
  callback = function;
  callbackContext = context;
}

// The speaking dust bins have no entry here, because RunScript gives them sparkles and silence
// instead of an animation.
EngineString ParkEvent::ScriptedAnimation() const {
  if (id == kZelVaroHungry) return "close_leg";
  if (id == kZelVaroTired) return "sleep";
  if (id == kVormexSneezes) return "sneeze";
  if (id == kDustBins) return "fullTrash";
  return "";
}

// Example: position (0,0,0), gate (0,0,20), cameraDistance 10 on a towards-gate event gives an eye
// at (0,0,10), then (0,5,10) after the default tall position of 5.
void ParkEvent::Begin() {
  if (!owner) return;
  const plat::Vec3 position = owner->position;
  const plat::Vec3 gate = owner->gatePosition;
  // The gate is written into the owner itself, so later runs and RunScript's sparkles use it too.
  if (IsZero(owner->specialEventLocation)) owner->specialEventLocation = gate;
  const plat::Vec3 special = owner->specialEventLocation;
  const auto distance = static_cast<float>(cameraDistance);
  plat::Vec3 eye = CameraTowardsGate(id) ? PointTowards(position, gate, distance)
                                         : PointTowards(position, {special.x, position.y, special.z}, distance);
  eye.y += static_cast<float>(cameraTallPosition);
  // A nonzero orientation aims the camera at the attraction itself; zero aims it at the gate.
  const plat::Vec3 lookAt = cameraOrientation != 0 ? position : gate;
  if (g_parkEventHost) g_parkEventHost->SetEventCameraPath(lookAt, eye);
}

// Events with their own animation, other than the plain bins, leave waitingForAnimEnd as it
// stands, so the run keeps waiting until OnAnimEnd clears it.
void ParkEvent::RunScript() {
  if (!owner) return;
  const EngineString animation = ScriptedAnimation();
  if (id == kSpeakingDustBins) {
    if (ParticleEffects* effects = EventParticleEffects()) LaunchEffect(effects->sparkle2Multi, owner->specialEventLocation);
    attractionsound::Stop(owner->id);
    waitingForAnimEnd = 0;
  } else if (animation.Length() > 0) {
    owner->eventAnimName = animation;
    owner->eventAnimActive = 1;
    owner->RestartNamedPartAnimation(animation);
    // The bins show their animation without holding the run up.
    if (id == kDustBins) waitingForAnimEnd = 0;
  } else {
    waitingForAnimEnd = 0;
  }
  // The additional object sinks only when the event names one and EventCanStart found it.
  if (effect == kEffectSinkExtraObject && reasonAdditionalAttrNeeded.Length() > 0 && extraObject) Sink(*extraObject);
  if (effect == kEffectSinkOwner) Sink(*owner);
  if (animStopNeeded == kStopOwnerRun) owner->StopRun();
  if (animStopNeeded == kStopExtraObjectRun && extraObject) extraObject->StopRun();
  if (HasSound() && g_sound) {
    g_sound->Play(soundEffectName);
    // Only the sneeze is raised to full volume.
    if (IsSneeze()) g_sound->SetVolume(SoundManager::kLevelFull, soundEffectName);
  }
}

// The pauses, the solver mark and the camera are left alone; only the attraction's marks and the
// waiting state of a running script are restored.
bool ParkEvent::Reopen(CAttraction& on, CAttraction* extra) {
  if (on.eventRunning != 0) return false;
  on.currentEvent = this;
  on.eventRunning = 1;
  owner = &on;
  extraObject = extra;
  waitingForAnimEnd = 0;
  if (effect == kEffectSinkExtraObject && extraObject) Sink(*extraObject);
  if (effect == kEffectSinkOwner) Sink(*owner);
  if (animStopNeeded == kStopOwnerRun) owner->StopRun();
  if (animStopNeeded == kStopExtraObjectRun && extraObject) extraObject->StopRun();
  return true;
}

void ParkEvent::RestartPauses() {
  lastStartTick = EventPlayedMs();
  lastMetTick = lastStartTick;
}

void ParkEvent::OnAnimEnd() {
  // The log line appears only when the run was still waiting.
  if (waitingForAnimEnd == 1) plat::OutputDebugString("[" + id.Std() + "] Set Anim End\n");
  waitingForAnimEnd = 0;
}

void ParkEvent::Reset() {
  assigned = 0;
  waitingForAnimEnd = 0;
  RestartPauses();
  if (HasSound() && g_sound) g_sound->Stop(soundEffectName);
  // Bringing the additional object back forgets it, and its ride still has
  // to start again below.
  CAttraction* const extra = extraObject;
  // Litter is cleaned around the owner's position, which must still be set at this point.
  if (effect == kEffectLitter && owner && g_parkEventHost) g_parkEventHost->CleanLitterAt(owner->position);
  if (effect == kEffectSinkExtraObject && extra) BringBack(*extra);
  if (effect == kEffectSinkOwner && owner) BringBack(*owner);
  if (animStopNeeded == kStopOwnerRun && owner) owner->StartRun();
  if (animStopNeeded == kStopExtraObjectRun && extra) extra->StartRun();
  if (owner) {
    for (const char* reopened : kReopenedAtReset) {
      // The match is on the owner's exact id.
      if (owner->id == reopened) owner->isClosed = 0;
    }
  }
  ParticleEffects* effects = EventParticleEffects();
  if (IsSneeze() && effects) {
    // Every fire is switched off, lit or not.
    for (Fire* fire : effects->fires) SwitchOffEffect(fire);
    // A run stopped in the middle of the sneeze leaves its sparkle on.
    SwitchOffEffect(effects->sparkle2Orange);
  }
  if (id == kSpeakingDustBins) {
    if (effects) SwitchOffEffect(effects->sparkle2Multi);
    if (owner) attractionsound::Play(owner->id, owner->position);
  }
  // The attraction may try its events again only once this one has let go.
  if (owner) {
    owner->eventRunning = 0;
    owner->eventAnimActive = 0;
    owner->eventAnimName = "";
    // A currentEvent that points at another record stays in place, though eventRunning is cleared
    // anyway.
    if (owner->currentEvent == this) owner->currentEvent = nullptr;
  }
  owner = nullptr;
  extraObject = nullptr;
}

// The height is kept both on the event and on the object, and BringBack puts the event's copy
// back.
void ParkEvent::Sink(CAttraction& object) {
  savedHeight = object.position.y;
  object.savedHeight = savedHeight;
  object.position.y = kSunkHeight;
  attractionsound::Stop(object.id);
}

void ParkEvent::BringBack(CAttraction& object) {
  // An event with no saved height leaves the object where it stands, so a Reset without an earlier
  // Sink moves nothing.
  if (savedHeight == kNoSavedHeight) return;
  object.position.y = savedHeight;
  object.savedHeight = kNoSavedHeight;
  // Clearing extraObject here is why Reset copies it before any object is brought back.
  extraObject = nullptr;
  savedHeight = kNoSavedHeight;
  attractionsound::Play(object.id, object.position);
}
