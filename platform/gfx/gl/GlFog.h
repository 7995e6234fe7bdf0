#pragma once
// Fog after the fragment stage, as the device's fog states set it: the
// built-in stage and every effect's stage blend their colour towards the fog
// colour by the fragment's depth from the eye, as fog follows a pixel
// shader's colour. A floating-point target takes no fog: its pixels are
// values (the shadow map's depths), not colours.
#include "platform/gfx/DeviceState.h"
#include "platform/gfx/gl/GlProgram.h"

namespace plat {

// GLSL for a fragment stage: the fog uniforms and
// `vec3 halvenorFog(vec3 colour, float depth)`, the colour fogged at that
// depth (unchanged while fog is off).
extern const char* const kFogGlsl;

// Sets the program's fog uniforms from the state.
void UploadFog(GlProgram& program, const DeviceState& state);

}  // namespace plat
