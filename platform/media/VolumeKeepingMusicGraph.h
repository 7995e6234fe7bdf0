#pragma once
// What both music graphs share: the volume they keep, which a value outside
// kVolumeSilent..kVolumeFull leaves as it was. A graph with an output gives
// it the new volume after this class took it.
#include <cstdint>

#include "platform/audio/AudioTypes.h"
#include "platform/media/MusicGraph.h"

namespace plat {

class VolumeKeepingMusicGraph : public MusicGraph {
 public:
  MediaResult SetVolume(std::int32_t volume) override;
  std::int32_t Volume() const final { return volume_; }

 private:
  std::int32_t volume_ = kVolumeFull;
};

}  // namespace plat
