#pragma once
// The display settings the entry function reads before the device exists:
// the screen size and the render features of section "VISUAL".
#include <cstdint>

#include "engine/core/EngineString.h"
#include "screens/RenderFeatures.h"

class CIniFile;
class VAvazadOvurUrovi;

struct DisplaySettings {
  int32_t width = 0;
  int32_t height = 0;
  // Each feature is on only for the value 1 exactly.
  RenderFeatures features;
  // On for any value but 0.
  uint8_t highResolution = 0;
};

// "Resolution" 0 (also when missing) is 800x600, 2 is 1280x1024, anything
// else 1024x768.
DisplaySettings ReadDisplaySettings(const CIniFile& settings);
// The standard GUI description is laid out for 1024x768; one for another
// size is read in its place (VAvazadOvurUrovi::LoadGuiDescription). A size
// whose description is missing or does not read becomes 1024x768, so that
// the game bar and every screen lie within the picture, and the description
// is named on the standard error and in a message box with the size the
// game runs at.
void FitToGuiDescription(DisplaySettings& settings, const EngineString& baseDirectory);
// Into the main object's feature bytes and its high-resolution byte.
void ApplyDisplaySettings(const DisplaySettings& settings, VAvazadOvurUrovi& game);
