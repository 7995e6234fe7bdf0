/*
 * Creates, copies and tears down one park object. The constructor stamps the run start and looks
 * up the level-flag models through the host's object types. InitFromTemplate copies a template's
 * placement fields and takes over its part, figure and named-part pointers, copying each set-up
 * record without its run state. It then plays the placed sounds, reads the ride paths and adds
 * billboard icons. EmptyLists, which Reset, FreeObjects and the destructor all reach, drops every
 * list and the event state.
 */
#include "park/objects/CAttraction.h"

#include <algorithm>
#include <string>

#include "engine/animation/ZOdevuvCharacter.h"
#include "engine/core/Globals.h"
#include "engine/media/SoundManager.h"
#include "engine/render/ZOdevuvGameObject.h"
#include "park/objects/AttractionHelpers.h"
#include "park/objects/CObjectTypeCatalog.h"
#include "park/objects/IAttractionHost.h"
#include "park/objects/RidePathFile.h"
#include "platform/math/Math.h"
#include "platform/os/Path.h"
#include "world/objects/CParkModel.h"

namespace {

using attractionhelpers::kRadiansPerDegree;
using attractionhelpers::RotationY;
using attractionhelpers::TransformPoint;
using attractionhelpers::Translation;

// AnimationNearEnd accepts a periodic position from this many seconds before the period's end up
// to the end itself, both inclusive: a period of 2.0 gives the window 1.7 to 2.0.
constexpr double kAnimationEndWindow = 0.3;  // seconds
// A movie name equal to this marker means no film, so HasFilm is false and no film icon is added.
constexpr const char* kNoFilm = "movie";
// An object with this id gets neither billboard icon.
constexpr const char* kNoIconsId = "Attr_Cobbleton";
constexpr const char* kPathFolder = "\\objects\\paths\\";
constexpr const char* kNoiseSuffix = "_NOISE";
// The destructor switches off the host's water effect only for objects with one of these ids.
constexpr const char* kWaterEffectIds[] = {"ATTR_Tullowmere", "ATTR_Kestovar"};
// These offsets are added to the position without rotation: an object at (10,0,5) gets its upgrade
// icon at (10,4,5) and its film icon at (13,4,5).
const plat::Vec3 kUpgradeIconOffset{0, 4.0f, 0};
const plat::Vec3 kFilmIconOffset{3.0f, 4.0f, 0};

plat::Vec3 Add(const plat::Vec3& a, const plat::Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

plat::Matrix IdentityMatrix() {
  plat::Matrix m;
  plat::MatrixIdentity(&m);
  return m;
}

void CopyOut(const plat::Vec3& v, float out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}

}  // namespace

CAttraction::CAttraction()
    : trackMatrix(IdentityMatrix()), trackPreviousMatrix(IdentityMatrix()), worldMatrix(IdentityMatrix()) {
  // The stamp is taken before the host check, so an object made without a host still has a run
  // start.
  runStartTick = PlayedMs();
  const CObjectTypeCatalog* types = g_attractionHost ? g_attractionHost->GetObjectTypes() : nullptr;
  if (!types) return;
  // A missing flag type leaves its flag empty: the flag is then not drawn.
  level1Flag = types->FirstModelOf(kLevelFlagTypes[0]);
  level2Flag = types->FirstModelOf(kLevelFlagTypes[1]);
  level3Flag = types->FirstModelOf(kLevelFlagTypes[2]);
}

CAttraction::~CAttraction() {
  EmptyLists();
  if (!g_attractionHost) return;
  // Each water id is compared with this object's id, and a match switches the effect off by that
  // id.
  for (const char* waterId : kWaterEffectIds) {
    if (id == waterId) g_attractionHost->SwitchOffWaterEffectOf(id);
  }
}

void CAttraction::EmptyLists() {
  setupRecords.clear();
  namedParts.clear();
  vehicles.clear();
  events.clear();
  // The saved height goes back to the kNoSavedHeight sentinel (-1000).
  savedHeight = kNoSavedHeight;
  currentEvent = nullptr;
  hasEvents = 0;
  keyframes.clear();
  inPathNames.clear();
  outPathNames.clear();
  inPaths.clear();
  outPaths.clear();
  partObjects.clear();
  animatedObjects.clear();
  figures.clear();
  ClearSlotFlags();
}

void CAttraction::Reset() {
  position = {};
  rotation = 0;
  // Reset leaves objectNumber, state, level and the event list untouched, though EmptyLists below
  // clears events and currentEvent.
  hasVehicleModels = isMainEntrance = hasEffects = isPreview = eventRunning = deletePending = 0;
  gatePosition = {};
  visitorCapacity = buildCost = 0;
  movieName = "";
  id = "";
  isClosed = 0;
  EmptyLists();
  isHovered = 0;
}

void CAttraction::FreeObjects() { EmptyLists(); }

void CAttraction::CopyPlacementFields(const CAttraction& source) {
  objectNumber = source.objectNumber;
  position = source.position;
  rotation = source.rotation;
  objectName = source.objectName;
  hasVehicleModels = source.hasVehicleModels;
  hasEffects = source.hasEffects;
  randomRotation = source.randomRotation;
  isMainEntrance = source.isMainEntrance;
  // A copy never starts as the preview or with an event running, whatever the template's flags.
  isPreview = 0;
  eventRunning = 0;
  state = source.state;
  specialEventLocation = source.specialEventLocation;
  specPosition = source.specPosition;
  specRotation = source.specRotation;
  scenarioMark = source.scenarioMark;
  specFlag = source.specFlag;
  for (int i = 0; i < kLevelCount; ++i) levelFlagPositions[i] = source.levelFlagPositions[i];
  effectFile = source.effectFile;
  animTime = source.animTime;
  gatePosition = source.gatePosition;
  exitPosition = source.exitPosition;
  visitorCapacity = source.visitorCapacity;
  buildCost = source.buildCost;
  id = source.id;
  displayName = source.displayName;
  movieName = source.movieName;
  pathValue = source.pathValue;
  placeX = source.placeX;
  placeY = source.placeY;
  // Copies the event pointers only, so both objects point at the same ParkEvent objects.
  events = source.events;
  // Uses this object's own level, which is not copied from the source: level 1 and buildCost 500
  // give (1+1)*500 = 1000.
  upgradeCost = (level + 1) * buildCost;
  currentEvent = source.currentEvent;
  savedHeight = source.savedHeight;
}

void CAttraction::InitFromTemplate(const CAttraction& source) {
  CopyPlacementFields(source);
  // A set-up record is copied only where a part object has the same index, so record i stays
  // paired with part i. Records beyond the part count are dropped.
  const bool withSetups = !source.setupRecords.empty();
  if (withSetups) hasVehicleModels = 1;
  for (size_t i = 0; i < source.partObjects.size(); ++i) {
    partObjects.push_back(source.partObjects[i]);
    if (withSetups && i < source.setupRecords.size()) {
      setupRecords.push_back(std::make_unique<ObjectSetupRecord>(source.setupRecords[i]->CopyWithoutRunState()));
    }
  }
  animatedObjects.insert(animatedObjects.end(), source.animatedObjects.begin(), source.animatedObjects.end());
  figures.insert(figures.end(), source.figures.begin(), source.figures.end());
  namedParts.insert(namedParts.end(), source.namedParts.begin(), source.namedParts.end());
  pauseStartTick = PlayedMs();
  // Sounds, ride paths and icons read the id, position, rotation and state copied above, so
  // CopyPlacementFields must run first.
  PlayPlacedSounds();
  LoadRidePaths(source);
  AddIcons();
}

void CAttraction::PlayPlacedSounds() {
  if (!g_sound) return;
  // Id "X" plays both "X" and "X_NOISE". With a host each is placed at the object's position;
  // without one its volume is set to 0.
  for (const EngineString& name : {id, id + kNoiseSuffix}) {
    g_sound->Play(name);
    if (g_attractionHost) {
      g_attractionHost->PlaySoundAt(position, name, 0);
    } else {
      g_sound->SetVolume(0, name);
    }
  }
}

bool CAttraction::HasFilm() const { return movieName.Length() > 0 && movieName != kNoFilm; }

void CAttraction::AddIcons() {
  if (!g_attractionHost || state != kObjectKindAttraction || id == kNoIconsId) return;
  g_attractionHost->AddBillboardIcon(*this, Add(position, kUpgradeIconOffset), 0);
  if (HasFilm()) g_attractionHost->AddBillboardIcon(*this, Add(position, kFilmIconOffset), 1);
}

RidePath CAttraction::ReadRidePath(const EngineString& name) const {
  RidePath path;
  // An empty name or a file that does not read gives an empty path.
  if (name.Length() == 0) return path;
  const EngineString base = g_attractionHost ? g_attractionHost->GetBaseDirectory() : EngineString();
  std::string text;
  if (!plat::ReadWholeFile((base + kPathFolder + name).Std(), text)) return path;
  plat::Matrix turn;
  // Rotation is in degrees. Each parsed point is turned about the local origin, then moved by the
  // position, so the path follows the object's placement.
  plat::MatrixRotationY(&turn, rotation * kRadiansPerDegree);
  for (const plat::Vec3& local : ridepath::ParseRidePath(text)) {
    plat::Vec3 turned;
    plat::Vec3TransformCoord(&turned, local, turn);
    path.push_back(Add(turned, position));
  }
  return path;
}

void CAttraction::LoadRidePaths(const CAttraction& source) {
  // Every name, even an empty or unreadable one, adds a path, so path i always belongs to name i.
  for (const EngineString& name : source.inPathNames) inPaths.push_back(ReadRidePath(name));
  for (const EngineString& name : source.outPathNames) outPaths.push_back(ReadRidePath(name));
}

void CAttraction::FindListEntryByName(EngineString name, plat::Matrix* matrix, plat::Vec3* pivot) const {
  for (const auto& record : setupRecords) {
    // The first record with the name wins, and a null matrix or pivot pointer skips that output.
    if (record->name != name) continue;
    if (matrix) *matrix = record->matrix;
    if (pivot) *pivot = record->pivot;
    return;
  }
}

bool CAttraction::HasNamedPart(EngineString name) const {
  for (const NamedPart& part : namedParts) {
    // A part whose object and model are both null counts as absent here, but the getters below
    // still stop at the first entry with the name, even when its pointer is null.
    if (part.name == name && (part.object || part.model)) return true;
  }
  return false;
}

ZOdevuvCharacter* CAttraction::GetNamedPart(EngineString name) const {
  for (const NamedPart& part : namedParts) {
    if (part.name == name) return part.object;
  }
  return nullptr;
}

uint32_t CAttraction::GetNamedPartValue(EngineString name) const {
  for (const NamedPart& part : namedParts) {
    if (part.name == name) return part.value;
  }
  return 0;
}

CParkModel* CAttraction::GetNamedPartModel(EngineString name) const {
  for (const NamedPart& part : namedParts) {
    if (part.name == name) return part.model;
  }
  return nullptr;
}

void CAttraction::UpdateAnchorPoints() {
  // Cleared first, so a list with no non-null, non-vehicle part leaves the anchors marked invalid.
  anchorsValid = 0;
  for (const CParkModel* part : partObjects) {
    if (!part || part->IsVehicle()) continue;
    // Only the first qualifying part sets the anchors, by adding its local anchors to the position
    // with no rotation.
    anchorA = Add(position, part->localAnchorA);
    anchorB = Add(position, part->localAnchorB);
    anchorsValid = 1;
    return;
  }
}

void CAttraction::ResetTransform(ZOdevuvGameObject* object) {
  worldMatrix = IdentityMatrix();
  // The identity is stored in the object's first transform as well as in worldMatrix.
  if (object) object->transforms[0] = worldMatrix;
}

void CAttraction::AddSubObject(ZOdevuvGameObject* object) { animatedObjects.push_back(object); }

void CAttraction::ClearSlotFlags() {
  for (uint8_t& flag : stepFlags) flag = 0;
}

bool CAttraction::GetVehicleEnds(plat::Vec3* front, plat::Vec3* rear) const {
  // Returns false with both outputs unwritten. Otherwise both pointers must be non-null.
  if (vehiclesBuilt == 0 || vehicles.empty()) return false;
  // Each vehicle point is turned about the object's origin first and then moved to the position.
  const plat::Matrix placed = RotationY(rotation * kRadiansPerDegree) * Translation(position);
  *front = TransformPoint(vehicles.front()->position, placed);
  *rear = TransformPoint(vehicles.back()->position, placed);
  return true;
}

void CAttraction::GetPosition(float out[3]) const { CopyOut(position, out); }

void CAttraction::GetSecondPosition(float out[3]) const { CopyOut(exitPosition, out); }

bool AnimationNearEnd(const ZOdevuvCharacter* character) {
  // Reads track 0 only, and returns false when there is no controller, no animation set on track 0
  // or no track description.
  if (!character || !character->GetController()) return false;
  const plat::AnimationController& controller = *character->GetController();
  const auto set = controller.GetTrackAnimationSet(0);
  plat::TrackDesc track;
  if (!set || !controller.GetTrackDesc(0, &track)) return false;
  const double period = set->GetPeriod();
  const double at = set->GetPeriodicPosition(track.position);
  // The position is first wrapped into the period, so a periodic position of 1.8 in a 2.0 period
  // counts as near the end.
  return at >= period - kAnimationEndWindow && at <= period;
}
