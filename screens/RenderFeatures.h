#pragma once
// The render features that section "VISUAL" of the settings file switches,
// as values: the start-up reads them into the main object, the options
// screen keeps them beside its video level.
#include <cstdint>

struct RenderFeatures {
  uint8_t shadow = 0;
  uint8_t reflection = 0;
  uint8_t refraction = 0;
  uint8_t particles = 0;
  uint8_t fog = 0;
  uint8_t animals = 0;
};
