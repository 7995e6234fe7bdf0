/*
 * Holds the GLSL fog function that fragment stages append, and sets its uniforms from the device's
 * fog states. FogModeOf picks the mode: none when fog is off, when the first render target is
 * R32F, or when the mode is past Linear. Otherwise it picks the table mode, or the vertex mode
 * when no table mode is set. UploadFog sets all five uniforms on each call.
 */
#include "platform/gfx/gl/GlFog.h"

#include "platform/gfx/Surface.h"
#include "platform/gfx/gl/GlPipelineState.h"

namespace plat {

// Linear fog with start 10, end 50 and depth 30 gives f = 0.5, an even mix. Equal start and end
// give f = 1, no fog. Exp2 squares density times depth, and f = 1 keeps the colour unfogged.
const char* const kFogGlsl = R"GLSL(
uniform int halvenorFogMode;  // 0 none, 1 exp, 2 exp2, 3 linear
uniform vec4 halvenorFogColour;
uniform float halvenorFogStart, halvenorFogEnd, halvenorFogDensity;
vec3 halvenorFog(vec3 colour, float depth) {
  if (halvenorFogMode == 0) return colour;
  float d = max(depth, 0.0);
  float f = 1.0;
  if (halvenorFogMode == 3) {
    f = halvenorFogEnd != halvenorFogStart ? (halvenorFogEnd - d) / (halvenorFogEnd - halvenorFogStart) : 1.0;
  } else if (halvenorFogMode == 1) {
    f = exp(-halvenorFogDensity * d);
  } else {
    f = exp(-(halvenorFogDensity * d) * (halvenorFogDensity * d));
  }
  return mix(halvenorFogColour.rgb, colour, clamp(f, 0.0, 1.0));
}
)GLSL";

namespace {

bool TargetTakesFog(const DeviceState& state) {
  const std::shared_ptr<Surface>& target = state.renderTargets[0];
  // With no render target bound, fog applies.
  return !target || target->Desc().format != Format::R32F;
}

// The table mode, or the vertex mode when no table mode is set; none while
// fog is off, for a target without fog and for a mode the device lacks.
std::uint32_t FogModeOf(const DeviceState& state) {
  if (state.Render(RenderState::FogEnable) == 0 || !TargetTakesFog(state)) return FogMode::None;
  std::uint32_t mode = state.Render(RenderState::FogTableMode);
  if (mode == FogMode::None) mode = state.Render(RenderState::FogVertexMode);
  // Modes past Linear give no fog.
  return mode <= FogMode::Linear ? mode : FogMode::None;
}

}  // namespace

void UploadFog(GlProgram& program, const DeviceState& state) {
  glUniform1i(program.Uniform("halvenorFogMode"), GLint(FogModeOf(state)));
  UploadArgb(program.Uniform("halvenorFogColour"), state.Render(RenderState::FogColor));
  glUniform1f(program.Uniform("halvenorFogStart"), FloatFromBits(state.Render(RenderState::FogStart)));
  glUniform1f(program.Uniform("halvenorFogEnd"), FloatFromBits(state.Render(RenderState::FogEnd)));
  glUniform1f(program.Uniform("halvenorFogDensity"), FloatFromBits(state.Render(RenderState::FogDensity)));
}

}  // namespace plat
