#pragma once
// What every sound buffer backend shares: the volume it keeps, which a value
// outside kVolumeSilent..kVolumeFull leaves as it was. A backend with an
// output gives it the new volume after this class took it.
#include <cstdint>

#include "platform/audio/AudioTypes.h"
#include "platform/audio/SoundBuffer.h"

namespace plat {

class VolumeKeepingSoundBuffer : public SoundBuffer {
 public:
  bool SetVolume(std::int32_t volume) override;
  std::int32_t Volume() const final { return volume_; }

 private:
  std::int32_t volume_ = kVolumeFull;
};

}  // namespace plat
