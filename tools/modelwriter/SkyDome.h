#pragma once
// The demo park's sky: a dome painted with a blue gradient, fair-weather
// clouds and a line of distant woods round its horizon.
#include <cstdint>

#include "tools/modelwriter/ParkShapes.h"

namespace parkshapes {

// The sky's colour at (u, v) of the dome's texture: u goes once round the
// horizon, v from the zenith (0) down to the dome's lowest ring (1).
std::uint32_t SkyTexel(float u, float v);
ParkModel SkyDomeModel();

}  // namespace parkshapes
