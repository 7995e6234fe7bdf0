// Drawing a placed object: its parts, a model per ride vehicle where that
// vehicle stands on the track, its figures or the figure of a running park
// event, the flags of its level and the arrows at its gates; and what the
// main view places for the rest of the game (the splash, the water falls).
// The water passes draw the same with the models' default effects and
// nothing else.
#include "engine/animation/ZOdevuvCharacter.h"
#include "engine/core/Globals.h"
#include "engine/particles/ParticleEffects.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvFrustum.h"
#include "park/events/ParkEvent.h"
#include "park/objects/AttractionHelpers.h"
#include "park/objects/CAttraction.h"
#include "park/objects/IAttractionHost.h"
#include "world/objects/CParkModel.h"

namespace {

using attractionhelpers::Identity;
using attractionhelpers::IsOneOf;
using attractionhelpers::kRadiansPerDegree;
using attractionhelpers::RotationY;
using attractionhelpers::TransformPoint;
using attractionhelpers::Translation;

// The models' render modes.
enum RenderMode : int32_t {
  // WaterPassMode uses only modes 0 and 1; MainPassMode picks the scene pair when cameraPass is
  // set and the shadow pair otherwise; a hovered part in RenderStaticPart takes the glow pair.
  kModeDefaultOpaque = 0,
  kModeDefaultTranslucent = 1,
  kModeScene = 2,
  kModeShadow = 3,
  kModeSceneTranslucent = 4,
  kModeShadowTranslucent = 5,
  kModeGlow = 6,
  kModeGlowTranslucent = 7,
};

// Vehicle models are made along another axis than their tracks run: most
// are turned a quarter turn forward, these back, these not at all.
constexpr float kQuarterTurn = 1.5707963705f;
// VehicleAlignmentAngle checks this list before the unturned one, so an id in both would be turned
// back; an id in neither gets +kQuarterTurn.
constexpr const char* kVehiclesTurnedBack[] = {"Attr_Norwhistle", "Attr_Cobbleton", "Attr_Tarvix", "Attr_Fennaclaw",
                                               "Attr_Murrowick"};
constexpr const char* kVehiclesUnturned[] = {"Attr_Ostrivane", "Attr_yarrowin"};

// For this id, RenderStaticPart draws a hovered part solid with the main mode, as if it were not
// hovered.
constexpr const char* kNeverGlows = "Attr_MainEntrance";
// Render skips the level flags for this id, but RenderOffscreen still draws them.
constexpr const char* kSteamTrain = "Attr_Cobbleton";
// The boats of this ride splash where they come down below the water.
constexpr const char* kSplashRide = "Attr_Norwhistle";
constexpr float kSplashHeight = -0.7f;
// The window opens at keyframe kSplashFirstFrame * trackKeysPerFrame: with 2 keys per frame that
// is keyframe 924.
constexpr int32_t kSplashFirstFrame = 462;  // in frames of the track
// Already in keyframes; past it PlaceVehicleEffects switches the splash off. Between the two
// bounds, above the water, it is left as it was.
constexpr int32_t kSplashLastKeyframe = 76112;
// The tower of this ride is carried round a pivot by its last vehicle.
constexpr const char* kTowerRide = "Attr_yarrowin";
// Part index 2 in partObjects; RenderStaticPart moves it only for kTowerRide.
constexpr size_t kTowerPart = 2;
constexpr float kTowerPivot = 23.523f;
// RenderArrows draws the arrows in this state only when gatePosition is set; in state 0 it always
// draws them.
constexpr int32_t kShopState = 6;

// Two rides pour a water fall between two points of their own.
struct WaterFallPlace {
  const char* id;
  plat::Vec3 from, to;
  // Picks waterFallB when true, waterFallA otherwise, in PlaceWaterFall.
  bool second;  // the park's second water fall, else its first
};
const WaterFallPlace kWaterFalls[] = {
    {"ATTR_Tullowmere", {-2.022f, 5.11f, 3.781f}, {2.568f, 5.11f, 5.489f}, false},
    {"ATTR_Kestovar", {50.8503f, 7.6421f, -30.4738f}, {60.847f, 7.6421f, -35.7554f}, true},
};

// Pass 0 is the opaque pass; any other pass value gets the translucent mode.
int32_t MainPassMode(uint8_t pass, uint8_t cameraPass) {
  if (cameraPass != 0) return pass == 0 ? kModeScene : kModeSceneTranslucent;
  return pass == 0 ? kModeShadow : kModeShadowTranslucent;
}

int32_t WaterPassMode(uint8_t pass) { return pass == 0 ? kModeDefaultOpaque : kModeDefaultTranslucent; }

void SetWorld(plat::Device& device, const plat::Matrix& world) {
  device.SetTransform(plat::TransformType::World, world);
}

void SetAdditiveBlend(plat::Device& device) {
  device.SetRenderState(plat::RenderState::SrcBlend, plat::Blend::SrcAlpha);
  device.SetRenderState(plat::RenderState::DestBlend, plat::Blend::One);
}

void SetSolidFill(plat::Device& device) { device.SetRenderState(plat::RenderState::FillMode, plat::Fill::Solid); }

// With no frustum, every point counts as visible; the box is a single point, so only the flag's
// anchor is tested.
bool PointVisible(const plat::Vec3& point) { return !g_frustum || g_frustum->IsBoxVisible(point, point) > 0; }

}  // namespace

float VehicleAlignmentAngle(const EngineString& id) {
  if (IsOneOf(id, kVehiclesTurnedBack)) return -kQuarterTurn;
  if (IsOneOf(id, kVehiclesUnturned)) return 0.0f;
  return kQuarterTurn;
}

// The vehicle counter advances only on drawn vehicle models, so the k-th vehicle model is matched
// with the k-th ride vehicle. lastOrientation carries the orientation of the latest vehicle before
// each static part, which the tower part uses; it stays identity if no vehicle precedes it.
void CAttraction::Render(float dt, uint8_t pass, uint8_t cameraPass) {
  plat::Device* device = CurrentDevice();
  if (!device) return;
  if (const plat::Matrix* projection = g_attractionHost ? g_attractionHost->GetSceneProjection() : nullptr) {
    device->SetTransform(plat::TransformType::Projection, *projection);
  }
  // w0 is kept so the world transform can be restored, and so flags and arrows are placed from it
  // rather than from the turned object matrix.
  const plat::Matrix w0 = device->GetTransform(plat::TransformType::World);
  const plat::Matrix m = ObjectMatrix(w0);
  SetWorld(*device, m);
  const int32_t mode = MainPassMode(pass, cameraPass);
  const bool mainView = cameraPass != 0;
  size_t vehicle = 0;
  plat::Matrix lastOrientation = Identity();
  for (size_t i = 0; i < partObjects.size(); ++i) {
    CParkModel* part = partObjects[i];
    if (!part) continue;
    TakeOwnPartState(*part, i);
    if (!part->IsVehicle()) {
      RenderStaticPart(dt, *part, i, m, lastOrientation, pass, cameraPass);
      continue;
    }
    const RideVehicle* ride = VehicleForModel(vehicle);
    // A vehicle model with no ride vehicle is skipped without advancing the counter.
    if (!ride) continue;
    RenderVehicle(dt, *part, *ride, m, mode);
    lastOrientation = ride->orientation;
    // Effects move only once a frame: in the opaque pass of the main view.
    if (pass == 0 && mainView) PlaceVehicleEffects(*ride, m);
    ++vehicle;
  }
  RenderFigures(dt, mode, pass, true);
  SetWorld(*device, w0);
  // A preview draws no level flags and no arrows.
  if (isPreview == 1) return;
  if (state == 0 && id != kSteamTrain) {
    RenderLevelFlags(dt, w0, mainView ? kModeScene : kModeShadow, mainView ? kModeSceneTranslucent : kModeShadowTranslucent);
  }
  RenderArrows(w0);
}

// Unlike Render, this sets no projection, places no effects, does not pivot the tower and has no
// glow modes. A hovered part only gets additive blending and is drawn with the default modes.
void CAttraction::RenderOffscreen(float dt, uint8_t pass) {
  plat::Device* device = CurrentDevice();
  if (!device) return;
  const plat::Matrix w0 = device->GetTransform(plat::TransformType::World);
  const plat::Matrix m = ObjectMatrix(w0);
  SetWorld(*device, m);
  const int32_t mode = WaterPassMode(pass);
  size_t vehicle = 0;
  for (size_t i = 0; i < partObjects.size(); ++i) {
    CParkModel* part = partObjects[i];
    if (!part) continue;
    TakeOwnPartState(*part, i);
    if (part->IsVehicle()) {
      const RideVehicle* ride = VehicleForModel(vehicle);
      if (!ride) continue;
      RenderVehicle(dt, *part, *ride, m, mode);
      ++vehicle;
      continue;
    }
    if (isHovered == 1) {
      SetAdditiveBlend(*device);
    } else {
      SetSolidFill(*device);
    }
    SetWorld(*device, PartWorld(*part, m));
    part->Render(dt, mode);
    SetWorld(*device, m);
  }
  RenderFigures(dt, mode, pass, false);
  SetWorld(*device, w0);
  if (state == 0) RenderLevelFlags(dt, w0, kModeDefaultOpaque, kModeDefaultTranslucent);
}

plat::Matrix CAttraction::ObjectMatrix(const plat::Matrix& w0) const {
  // rotation is kept in degrees: 90 becomes about 1.5708 radians here.
  return worldMatrix * w0 * RotationY(rotation * kRadiansPerDegree) * Translation(position);
}

void CAttraction::TakeOwnPartState(CParkModel& part, size_t index) const {
  // The models are the object type's, shared by every object of the type:
  // each object draws them turned as its own parts turn, with its own riders.
  if (state != 0) return;
  // Done for every part, vehicle or not, each frame the object is drawn in state 0.
  ShowSeatFigures(part);
  // Only static parts with a setup record at the same index take its matrix; others keep whatever
  // partMatrix the last object left.
  if (index < setupRecords.size() && !part.IsVehicle()) part.partMatrix = setupRecords[index]->matrix;
}

plat::Matrix CAttraction::PartWorld(const CParkModel& part, const plat::Matrix& base) {
  // With applyPartMatrix unset, the part is drawn at the base matrix alone.
  return part.applyPartMatrix != 0 ? part.partMatrix * base : base;
}

const RideVehicle* CAttraction::VehicleForModel(size_t k) const {
  // A ride with more vehicle models than vehicles (or none yet) leaves the
  // others out.
  if (vehiclesBuilt == 0 || k >= vehicles.size()) return nullptr;
  return vehicles[k].get();
}

void CAttraction::RenderVehicle(float dt, CParkModel& model, const RideVehicle& vehicle, const plat::Matrix& m,
                                int32_t mode) const {
  plat::Device* device = CurrentDevice();
  // The model is first turned to face along the track, then by the keyframe's orientation, then
  // moved to the keyframe's position inside the object.
  SetWorld(*device, RotationY(VehicleAlignmentAngle(id)) * vehicle.orientation * Translation(vehicle.position) * m);
  model.Render(dt, mode);
  SetWorld(*device, m);
}

void CAttraction::RenderStaticPart(float dt, CParkModel& part, size_t index, const plat::Matrix& m,
                                   const plat::Matrix& lastOrientation, uint8_t pass, uint8_t cameraPass) {
  plat::Device* device = CurrentDevice();
  plat::Matrix base = m;
  if (id == kTowerRide && index == kTowerPart) {
    const plat::Vec3 pivot{kTowerPivot, 0, 0};
    // This moves, but does not turn, the part as if lastOrientation turned it about the pivot.
    // With identity the offset is zero; a half turn about Y maps -pivot to (23.523, 0, 0), giving
    // an offset of (47.046, 0, 0).
    base = Translation(TransformPoint(-pivot, lastOrientation) + pivot) * m;
  }
  SetWorld(*device, PartWorld(part, base));
  if (isHovered == 1 && id != kNeverGlows) {
    // A glowing part casts no shadow.
    if (cameraPass != 0) part.Render(dt, pass == 0 ? kModeGlow : kModeGlowTranslucent);
  } else {
    SetSolidFill(*device);
    part.Render(dt, MainPassMode(pass, cameraPass));
    // The water fall is placed from m, not the pivoted base, and only in the translucent main
    // pass.
    if (pass == 1 && cameraPass != 0) PlaceWaterFall(m);
  }
  SetWorld(*device, m);
}

// The splash turns on while a boat's world position is below kSplashHeight inside the keyframe
// window, and off once the boat is past its end.
void CAttraction::PlaceVehicleEffects(const RideVehicle& vehicle, const plat::Matrix& m) const {
  if (!g_attractionHost) return;
  const plat::Vec3 at = TransformPoint(vehicle.position, m);
  ParticleEffects* effects = g_attractionHost->GetParticleEffects();
  if (id != kSplashRide || !effects || !effects->splashSparkle) return;
  const bool inWindow = vehicle.keyframe >= kSplashFirstFrame * trackKeysPerFrame && vehicle.keyframe <= kSplashLastKeyframe;
  if (at.y < kSplashHeight && inWindow) {
    effects->splashSparkle->SetOrigin(at.x, at.y, at.z);
    effects->splashSparkle->active = true;
  } else if (vehicle.keyframe > kSplashLastKeyframe) {
    effects->splashSparkle->active = false;
  }
}

void CAttraction::PlaceWaterFall(const plat::Matrix& m) {
  // The flag is set only after a fall is placed; this function never clears it, so the fall stays
  // at its first place.
  if (waterEffectPlaced != 0 || isPreview != 0 || !g_attractionHost) return;
  ParticleEffects* effects = g_attractionHost->GetParticleEffects();
  if (!effects) return;
  for (const WaterFallPlace& place : kWaterFalls) {
    if (id != place.id) continue;
    WaterFall* fall = place.second ? effects->waterFallB : effects->waterFallA;
    // With no such fall, nothing is set, so the next frame tries again.
    if (!fall) return;
    const plat::Vec3 from = TransformPoint(place.from, m);
    const plat::Vec3 to = TransformPoint(place.to, m);
    fall->SetEmitterLine(from.x, from.y, from.z, to.x, to.y, to.z);
    fall->Reset();
    fall->active = true;
    waterEffectPlaced = 1;
    return;
  }
}

// Ordinary figures are drawn only in pass 0. An event figure is drawn on every call, in main and
// water passes alike, and each call may end its animation.
void CAttraction::RenderFigures(float dt, int32_t mode, uint8_t pass, bool mainPass) {
  plat::Device* device = CurrentDevice();
  if (eventAnimActive == 0) {
    for (ZOdevuvCharacter* figure : figures) {
      if (!figure) continue;
      if (isHovered == 1) {
        SetAdditiveBlend(*device);
      } else {
        SetSolidFill(*device);
      }
      // The water passes show the figures as the main view last left them.
      if (mainPass && pass == 0) figure->SetGhost(isHovered == 1);
      if (pass == 0) figure->Render(0);
    }
    return;
  }
  const EngineString name = eventAnimName;
  if (ZOdevuvCharacter* figure = GetNamedPart(name)) {
    figure->Render(0);
    // Once near its end, the animation is paused and the running event, if any, is told.
    if (AnimationNearEnd(figure)) {
      figure->PauseAnimation();
      if (currentEvent) currentEvent->OnAnimEnd();
    }
  } else if (CParkModel* model = mainPass ? GetNamedPartModel(name) : nullptr) {
    model->Render(dt, mode);
  }
}

void CAttraction::RenderLevelFlags(float dt, const plat::Matrix& w0, int32_t firstMode, int32_t secondMode) const {
  // Level 2, for example, draws level1Flag and level2Flag, each at its own point and in both
  // modes.
  if (level < 1 || level > kLevelCount) return;
  plat::Device* device = CurrentDevice();
  CParkModel* const flags[kLevelCount] = {level1Flag, level2Flag, level3Flag};
  for (int32_t i = 0; i < level; ++i) {
    const plat::Vec3& point = levelFlagPositions[i];
    if (!flags[i] || !PointVisible(point)) continue;
    SetWorld(*device, Translation(point) * w0);
    flags[i]->Render(dt, firstMode);
    flags[i]->Render(dt, secondMode);
    SetWorld(*device, w0);
  }
}

void CAttraction::RenderArrows(const plat::Matrix& w0) const {
  // A gate counts as set only when no coordinate is zero: (5, 0, 3) counts as unset.
  const bool gateSet = gatePosition.x != 0.0f && gatePosition.y != 0.0f && gatePosition.z != 0.0f;
  if (!g_attractionHost || !(state == 0 || (state == kShopState && gateSet))) return;
  plat::Device* device = CurrentDevice();
  const std::pair<ZOdevuvCharacter*, plat::Vec3> arrows[] = {{g_attractionHost->GetEntranceArrow(), gatePosition},
                                                             {g_attractionHost->GetExitArrow(), exitPosition}};
  for (const auto& [arrow, point] : arrows) {
    if (!arrow) continue;
    SetWorld(*device, Translation(point) * w0);
    arrow->Render(0);
    SetWorld(*device, w0);
  }
}
