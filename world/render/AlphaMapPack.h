#pragma once
// The land's four alpha maps in one texture for drawing: each map's red
// channel becomes one channel of the pack (map 1 red, map 2 green, map 3
// blue, map 4 alpha), so that the ground reads one texel where it read four.
// A channel filters as its map did, texel for texel, as long as the maps
// share their size: the pack takes the first map's, and a map of another size
// is scaled to it by its nearest texels. A missing map, or one of another
// format, leaves its channel zero, as an unbound map read zero.
#include <cstdint>
#include <memory>

#include "platform/gfx/Device.h"
#include "platform/gfx/Texture.h"

inline constexpr int kPackedAlphaMaps = 4;

// Without any map, a pack of one texel with every mask at zero (an unbound
// texture would read alpha one); null when the device makes no texture.
std::shared_ptr<plat::Texture> PackAlphaMaps(plat::Device& device,
                                             const std::shared_ptr<plat::Texture> (&maps)[kPackedAlphaMaps]);
