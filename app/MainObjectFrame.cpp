// The simulation half of every frame, the game speed and the money.
#include <cstdint>
#include <limits>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "engine/core/Globals.h"
#include "engine/particles/ParticleEffects.h"
#include "engine/particles/ZOdevuvParticleManager.h"
#include "park/objects/CAttraction.h"

namespace {

// The ride whose train visitors wait for at its crossings.
constexpr const char* kSteamTrain = "Attr_Cobbleton";

}  // namespace

void VAvazadOvurUrovi::UpdateFrame(double elapsedSeconds) {
  if (!resourcesReady || simulationHalted) return;
  UpdateLayers();
  placedObjects.RemoveDeletedAttraction();
  double seconds = elapsedSeconds;
  // For the first kSettlingFrames frames only the counter advances: characters stay still and
  // particles get the unscaled time.
  if (frameCounter < kSettlingFrames) {
    ++frameCounter;
  } else {
    // The speed scales both characters and particles, e.g. 0.02 s at speed 3 becomes 0.06 s.
    seconds *= double(gameSpeed);
    if (CharactersMayMove()) {
      // The train's ends are noted before the manager updates, so waiting visitors see this
      // frame's positions.
      NoteSteamTrain();
      GetAiManager()->UpdateAll(seconds);
    }
  }
  if (ParticlesMayMove()) UpdateParticles(float(seconds));
}

bool VAvazadOvurUrovi::CharactersMayMove() const {
  return !inGameVideoPlaying && !sceneLoading && GetAiManager() != nullptr;
}

void VAvazadOvurUrovi::NoteSteamTrain() {
  trainRunning = 0;
  for (const CAttraction* object : placedObjects.ObjectsByState()) {
    if (!object || object->deletePending != 0 || object->id != kSteamTrain || !object->IsLapUnderWay()) continue;
    if (object->GetVehicleEnds(&trainFrontPosition, &trainRearPosition)) trainRunning = 1;
    // Only the first running train counts; if its ends cannot be read, trainRunning stays 0.
    return;
  }
}

bool VAvazadOvurUrovi::ParticlesMayMove() const {
  return !inGameVideoPlaying && !sceneLoading && !loadingScreenActive && particlesEnabled;
}

void VAvazadOvurUrovi::UpdateParticles(float seconds) {
  if (g_particleManager) g_particleManager->UpdateAll(seconds);
  if (particleEffects) particleEffects->Update(seconds);
}

void VAvazadOvurUrovi::AddCash(int32_t amount) {
  // Held to the int32 range: a huge booking never wraps a fortune into a debt.
  const int64_t sum = int64_t(cash) + int64_t(amount);
  // For example, a cash of 2147483000 plus 1000 sums to 2147484000 in 64 bits and is held at
  // 2147483647.
  if (sum > std::numeric_limits<int32_t>::max()) cash = std::numeric_limits<int32_t>::max();
  else if (sum < std::numeric_limits<int32_t>::min()) cash = std::numeric_limits<int32_t>::min();
  else cash = int32_t(sum);
}

// Widened so a negative price or deep debt cannot overflow the subtraction.
bool VAvazadOvurUrovi::CanAfford(int32_t price) const { return int64_t(cash) - int64_t(price) >= 0; }
