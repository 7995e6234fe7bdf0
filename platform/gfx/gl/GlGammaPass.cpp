#include "platform/gfx/gl/GlGammaPass.h"

#include <cstdint>
#include <string>

namespace plat {
namespace {

// One triangle over the whole framebuffer, made from the vertex number.
const char* const kVertex = R"GLSL(#version 330 core
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// The source holds its top row first, the framebuffer its bottom row first.
// A source of the window's size is read texel for texel; another size takes
// the scaled form, whose integer divisions a software driver pays for at
// every pixel.
const char* const kSameSizeSource = R"GLSL(#version 330 core
ivec2 SourceTexel(ivec2 at, ivec2 sourceSize, ivec2 size) { return ivec2(at.x, size.y - 1 - at.y); }
)GLSL";
const char* const kScaledSource = R"GLSL(#version 330 core
ivec2 SourceTexel(ivec2 at, ivec2 sourceSize, ivec2 size) {
  return ivec2(at.x * sourceSize.x / size.x, (size.y - 1 - at.y) * sourceSize.y / size.y);
}
)GLSL";
const char* const kFragment = R"GLSL(
uniform sampler2D uSource;
uniform sampler2D uRamp;
uniform int uLevel;
uniform ivec2 uSourceSize;
uniform ivec2 uSize;
out vec4 colour;

float Through(float value, int channel) {
  int level = int(clamp(value, 0.0, 1.0) * 255.0 + 0.5);
  return texelFetch(uRamp, ivec2(level, channel), 0).r;
}

void main() {
  vec4 c = texelFetch(uSource, SourceTexel(ivec2(gl_FragCoord.xy), uSourceSize, uSize), uLevel);
  colour = vec4(Through(c.r, 0), Through(c.g, 1), Through(c.b, 2), c.a);
}
)GLSL";

constexpr GLint kRampChannels = 3;

}  // namespace

GlGammaPass::~GlGammaPass() {
  if (ramp_) glDeleteTextures(1, &ramp_);
  if (sampler_) glDeleteSamplers(1, &sampler_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlGammaPass::SetRamp(const GammaRamp& ramp) {
  values_ = ramp;
  hasRamp_ = true;
  rampChanged_ = true;
}

bool GlGammaPass::Build(std::string& error) {
  if (sameSize_.Valid()) return true;
  if (!sameSize_.Build(kVertex, std::string(kSameSizeSource) + kFragment, error) ||
      !scaled_.Build(kVertex, std::string(kScaledSource) + kFragment, error))
    return false;
  glGenVertexArrays(1, &vao_);
  // Without filtering a texture of one level is complete, whatever its own
  // settings say; the look-ups read texels anyway.
  glGenSamplers(1, &sampler_);
  glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenTextures(1, &ramp_);
  glBindTexture(GL_TEXTURE_2D, ramp_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R16, GLsizei(kGammaRampSize), kRampChannels, 0, GL_RED, GL_UNSIGNED_SHORT,
               nullptr);
  rampChanged_ = true;
  return true;
}

// One row per channel: red, green, blue.
void GlGammaPass::UploadRamp() {
  glBindTexture(GL_TEXTURE_2D, ramp_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  const std::array<std::uint16_t, kGammaRampSize>* rows[] = {&values_.red, &values_.green, &values_.blue};
  for (GLint row = 0; row < kRampChannels; ++row) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, GLsizei(kGammaRampSize), 1, GL_RED, GL_UNSIGNED_SHORT,
                    rows[row]->data());
  }
  rampChanged_ = false;
}

bool GlGammaPass::Draw(GLuint source, GLint level, int sourceWidth, int sourceHeight, int width, int height,
                       std::string& error) {
  if (width <= 0 || height <= 0 || !Build(error)) return false;
  glActiveTexture(GL_TEXTURE1);
  if (rampChanged_) UploadRamp();
  glBindTexture(GL_TEXTURE_2D, ramp_);
  glBindSampler(1, sampler_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  glBindSampler(0, sampler_);
  GlProgram& program = sourceWidth == width && sourceHeight == height ? sameSize_ : scaled_;
  glUseProgram(program.Name());
  glUniform1i(program.Uniform("uSource"), 0);
  glUniform1i(program.Uniform("uRamp"), 1);
  glUniform1i(program.Uniform("uLevel"), level);
  glUniform2i(program.Uniform("uSourceSize"), sourceWidth, sourceHeight);
  glUniform2i(program.Uniform("uSize"), width, height);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  return true;
}

}  // namespace plat
