/*
 * Keeps a music graph's volume and refuses a value outside the range without changing the kept
 * one.
 */
#include "platform/media/VolumeKeepingMusicGraph.h"

namespace plat {

MediaResult VolumeKeepingMusicGraph::SetVolume(std::int32_t volume) {
  if (!IsVolumeInRange(volume)) return kMediaInvalidArg;
  volume_ = volume;
  return kMediaOk;
}

}  // namespace plat
