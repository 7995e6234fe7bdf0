// The placed objects each frame, and what their rides read of the game: the
// park's clock with the played time, the sound-effects switch and their
// sounds.
#include <cmath>

#include "app/VAvazadOvurUrovi.h"
#include "engine/core/Globals.h"
#include "engine/media/SoundManager.h"
#include "park/objects/AttractionSounds.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "platform/os/MissingFile.h"
#include "platform/os/Path.h"

namespace {

constexpr const char* kRideSoundFolder = "\\Music\\Effects\\rides\\";
constexpr const char* kRideSoundExtension = ".wav";
constexpr double kMicrosPerSecond = 1e6;

// The keys of a ride's sounds; the hum and the noises loop while they play.
struct RideSoundKey {
  const char* suffix;
  bool looping;
};
constexpr RideSoundKey kRideSoundKeys[] = {{"", true},
                                           {attractionsound::kNoise, true},
                                           {attractionsound::kNoise2, true},
                                           {attractionsound::kScream, false},
                                           {attractionsound::kStarting, false}};

}  // namespace

ParkClockReading VAvazadOvurUrovi::GetParkClock() const { return {gameHour, gameMinute, gameSpeed, PlayedMs()}; }

// The options screen keeps the effects switch; without it the effects play.
bool VAvazadOvurUrovi::AreSoundEffectsOn() const { return !optionsScreen || optionsScreen->effectsEnabled != 0; }

void VAvazadOvurUrovi::UpdatePlacedObjects(float seconds) {
  if (seconds > 0) playedMicros += uint64_t(std::llround(double(seconds) * kMicrosPerSecond));
  for (CAttraction* object : placedObjects.Objects()) object->Update(seconds);
  UpdateParkEvents();
}

void VAvazadOvurUrovi::LoadRideSounds() {
  if (!g_sound || !g_sound->GetDevice()) return;
  for (int32_t i = 0; i < objectTypes.Count(); ++i) {
    const ObjectTypeDescriptor* type = objectTypes.At(i);
    for (const RideSoundKey& key : kRideSoundKeys) {
      const EngineString name = type->name + key.suffix;
      const EngineString file = baseDirectory + kRideSoundFolder + name + kRideSoundExtension;
      if (g_sound->Find(name)) continue;
      // Every ride has its own sound; the others are its extras, if any.
      const bool ridesOwn = type->objType == kObjectKindAttraction && *key.suffix == '\0';
      if (ridesOwn ? plat::ReportIfMissing("ride sound", file.Std(), "the ride runs without it")
                   : !plat::FileExists(file.Std())) {
        continue;
      }
      if (key.looping) {
        g_sound->LoadLoopingSound(file, name);
      } else {
        g_sound->LoadSound(file, name, false);
      }
    }
  }
}
