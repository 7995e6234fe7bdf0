/*
 * Stores a volume only when it is in range; otherwise false.
 */
#include "platform/audio/VolumeKeepingSoundBuffer.h"

namespace plat {

bool VolumeKeepingSoundBuffer::SetVolume(std::int32_t volume) {
  if (!IsVolumeInRange(volume)) return false;
  volume_ = volume;
  return true;
}

}  // namespace plat
