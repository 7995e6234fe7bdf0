// Ride cycles: one train whose cars follow a single head position (family
// A), or independent vehicles that leave the station one after another
// (family B).
#include <algorithm>
#include <cmath>

#include "park/objects/AttractionHelpers.h"
#include "park/objects/AttractionSounds.h"
#include "park/objects/CAttraction.h"
#include "park/objects/IAttractionHost.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "platform/math/Math.h"

namespace {

using attractionhelpers::IsOneOf;

constexpr const char* kIndependentVehicleRides[] = {"Attr_Norwhistle", "Attr_Plonkett", "ATTR_Kestovar",
                                                    "Attr_Murrowick", "Attr_Tarvix"};
// Trains that brake hard from the file's speed in their first frames.
constexpr const char* kBrakingTrains[] = {"Attr_Cobbleton", "Attr_Velmorra"};
constexpr double kTrainBrakePercent = 20.0;
constexpr const char* kBrakingVehicleRide = "Attr_Murrowick";
constexpr double kVehicleBrakePercent = 15.0;
constexpr double kBrakingRideWaitFactor = 4.0;
constexpr double kMsPerSecond = 1000.0;
// Trains whose sounds follow their last car.
constexpr const char* kLastCarSoundRides[] = {"Attr_Skarloop", "Attr_Fennaclaw", "Attr_Cobbleton"};
constexpr int32_t kSpeedFactors[] = {1, 2, 3};  // by ride kind

int32_t Braked(int32_t speed, double percent) { return speed - static_cast<int32_t>(speed / 100.0 * percent); }

plat::Vec3 Add(const plat::Vec3& a, const plat::Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

}  // namespace

bool CAttraction::HasIndependentVehicles() const { return IsOneOf(id, kIndependentVehicleRides); }

bool CAttraction::AreVehiclesInStation() const {
  if (!HasIndependentVehicles()) return progressIndex == 0;
  return sendingOff == 0 &&
         std::all_of(vehicles.begin(), vehicles.end(), [](const auto& vehicle) { return vehicle->waiting != 0; });
}

bool CAttraction::IsInStation() const { return AreVehiclesInStation() && ArePartsAtRest(); }

bool CAttraction::IsLapUnderWay() const {
  // An open building's turning parts run without end: those of a show its
  // watchers come and go by. Closed, they come to rest.
  if (isClosed != 0 && !ArePartsAtRest()) return true;
  if (vehiclesBuilt == 0) return false;
  if (HasIndependentVehicles()) return !AreVehiclesInStation();
  return cyclePaused == 0 && !(isClosed != 0 && progressIndex == 0);
}

bool CAttraction::IsRunUnderWay() const {
  if (vehiclesBuilt != 0) return IsLapUnderWay();
  // Only an attraction's parts move.
  const bool turnsParts = state == kObjectKindAttraction && !setupRecords.empty();
  return isClosed == 0 && (partsTurned != 0 || !turnsParts);
}

void CAttraction::UpdateRide(float dt) {
  if (isClosed == 1 && AreVehiclesInStation()) return;  // a closed ride waits in the station
  if (HasIndependentVehicles()) {
    UpdateRideCycleB(dt);
  } else {
    UpdateRideCycle(dt);
  }
}

int32_t CAttraction::AdvanceRidePosition(float dt) {
  if (rideKind < 0 || rideKind >= static_cast<int32_t>(std::size(kSpeedFactors))) return progressIndex;
  const double keysPerSecond = static_cast<double>(trackSpeed) * trackKeysPerFrame;
  progress += static_cast<float>(keysPerSecond * kSpeedFactors[rideKind] * dt);
  progressIndex = static_cast<int32_t>(progress);
  return progressIndex;
}

void CAttraction::ShowVehicleAt(RideVehicle& vehicle, int32_t k) {
  const TrackKeyframe& keyframe = keyframes[static_cast<size_t>(k)];
  vehicle.position = keyframe.position;
  plat::MatrixRotationQuaternion(&vehicle.orientation, keyframe.rotationQuat);
  vehicle.keyframe = k;
}

void CAttraction::PlaceVehicleSounds(const RideVehicle& vehicle) {
  const plat::Vec3 at = Add(vehicle.position, position);
  for (const char* suffix : {attractionsound::kNoise, attractionsound::kNoise2, attractionsound::kScream}) {
    attractionsound::Place(id + suffix, at);
  }
}

void CAttraction::UpdateRideCycle(float dt) {
  if (IsOneOf(id, kBrakingTrains)) trackSpeed = Braked(trackSpeed, kTrainBrakePercent);
  const bool wasRunning = cyclePaused == 0;
  const uint32_t now = PlayedMs();
  if (wasRunning) {
    if (isHeld == 1) {
      progressIndex = 0;
    } else {
      RunRideScript(nullptr);
      progressIndex = AdvanceRidePosition(dt);
      if (progressIndex >= keyframeCount) {
        progress = 0.0f;
        progressIndex = 0;
        ++runsDone;
        cyclePaused = 1;
        ClearSlotFlags();
        attractionsound::Stop(id + attractionsound::kNoise);
        pauseStartTick = now;
      }
    }
  } else if (isHeld == 0 && now - pauseStartTick > static_cast<uint32_t>(pauseLengthMs)) {
    cyclePaused = 0;
    attractionsound::Play(id + attractionsound::kNoise, position);
    attractionsound::Play(id + attractionsound::kStarting, position);
  }
  if (!wasRunning || progressIndex == lastShownKeyframe || keyframes.empty()) return;
  trackPreviousPosition = trackPosition;
  trackPreviousMatrix = trackMatrix;
  lastShownKeyframe = progressIndex;
  for (size_t i = 0; i < vehicles.size(); ++i) {
    RideVehicle& vehicle = *vehicles[i];
    int32_t k = progressIndex - vehicle.trackOffset;
    if (k < 0) k += keyframeCount;
    ShowVehicleAt(vehicle, std::clamp(k, 0, keyframeCount));
    if (i + 1 == vehicles.size() && IsOneOf(id, kLastCarSoundRides)) {
      PlaceVehicleSounds(vehicle);
      attractionsound::Place(id + attractionsound::kStarting, position);
    }
  }
}

void CAttraction::UpdateRideCycleB(float dt) {
  const uint32_t now = PlayedMs();
  // An open ride begins to send its vehicles off once one has waited its
  // pause; the run goes on sending them, each at its turn, after the ride
  // closes again. The turns pass in the ride's own time, as its vehicles
  // move, so that they leave a share of a lap apart at every game speed. A
  // vehicle leaves the station only after those ahead of it.
  const bool anyRested = std::any_of(vehicles.begin(), vehicles.end(), [&](const auto& vehicle) {
    return vehicle->waiting != 0 && now - vehicle->waitStartTick > static_cast<uint32_t>(pauseLengthMs);
  });
  if (isClosed == 0 && sendingOff == 0 && anyRested) {
    sendingOff = 1;
    sendOffSeconds = 0;
  } else if (sendingOff != 0) {
    sendOffSeconds += dt;
  }
  bool anyWaiting = false;
  for (size_t i = 0; i < vehicles.size(); ++i) {
    RideVehicle& vehicle = *vehicles[i];
    if (vehicle.waiting == 0) RunRideScript(&vehicle);
    // Each vehicle keeps where it stands between keyframes, so that short
    // frames add up instead of each losing its fraction.
    progress = vehicle.progress;
    if (vehicle.waiting == 0) MoveVehicle(vehicle, dt, now);
    if (vehicle.waiting != 0 && sendingOff != 0 && IsSendOffTurn(vehicle, i) && !IsWaitingAhead(vehicle)) {
      vehicle.waiting = 0;
      attractionsound::Play(id + attractionsound::kNoise, position);
      attractionsound::Play(id + attractionsound::kStarting, position);
      vehicle.speed = baseSpeed;
    }
    anyWaiting |= vehicle.waiting != 0;
  }
  // The run is over once the last vehicle's turn has come.
  if (sendingOff != 0 && !vehicles.empty() && IsSendOffTurn(*vehicles.back(), vehicles.size() - 1)) sendingOff = 0;
  cyclePaused = anyWaiting ? 1 : 0;
}

bool CAttraction::IsWaitingAhead(const RideVehicle& vehicle) const {
  return std::any_of(vehicles.begin(), vehicles.end(), [&](const auto& other) {
    return other->waiting != 0 && other->trackOffset > vehicle.trackOffset;
  });
}

bool CAttraction::IsSendOffTurn(const RideVehicle& vehicle, size_t index) const {
  double wait = vehicle.waitStep;
  if (id == kBrakingVehicleRide) wait *= kBrakingRideWaitFactor;
  return static_cast<double>(sendOffSeconds) * kMsPerSecond >= wait * static_cast<double>(index);
}

void CAttraction::MoveVehicle(RideVehicle& vehicle, float dt, uint32_t now) {
  if (id == kBrakingVehicleRide) trackSpeed = Braked(trackSpeed, kVehicleBrakePercent);
  // The vehicle's place in the station lies behind the lap's start: it
  // comes home there on the lap after the one it left it on.
  const int32_t home = std::clamp(vehicle.trackOffset, 0, keyframeCount);
  const int32_t homecoming = vehicle.keyframe < home ? home : home + keyframeCount;
  int32_t reached = AdvanceRidePosition(dt);
  const bool cameHome = reached >= homecoming;
  if (reached >= keyframeCount) {
    // Round the lap's start: its script begins again.
    progress = std::max(progress - static_cast<float>(keyframeCount), 0.0f);
    reached = std::min(static_cast<int32_t>(progress), keyframeCount);
    std::fill(std::begin(vehicle.stepFlags), std::end(vehicle.stepFlags), 0);
  }
  if (cameHome) {
    reached = home;
    progress = static_cast<float>(home);
    ++runsDone;
    vehicle.waiting = 1;
    attractionsound::Stop(id + attractionsound::kNoise);
    vehicle.waitStartTick = now;
  }
  vehicle.keyframe = progressIndex = reached;
  vehicle.progress = progress;
  if (vehicle.lastKeyframe == vehicle.keyframe || keyframes.empty()) return;
  trackPreviousPosition = trackPosition;
  trackPreviousMatrix = trackMatrix;
  vehicle.lastKeyframe = progressIndex;
  ShowVehicleAt(vehicle, progressIndex);
  PlaceVehicleSounds(vehicle);
}
