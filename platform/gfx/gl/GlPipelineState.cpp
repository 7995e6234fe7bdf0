/*
 * Turns the device's stored render and sampler state values into GL calls. Small switch helpers
 * map each device enumeration to a GL enum, and fall back to a neutral GL value for anything they
 * do not list. The Apply helpers read DeviceState::Render entries and set blending, depth,
 * stencil, polygon offset, culling, fill, colour masks and clip distances. ApplyRenderStates runs
 * them on every call with no caching, while ApplySamplerStates skips a sampler whose merged states
 * match those it last set. The upload functions turn packed device colours and clip planes into
 * uniforms of the current program.
 */
#include "platform/gfx/gl/GlPipelineState.h"

namespace plat {

namespace {

// Unlisted values fall back to GL_ONE. BlendFactor and InvBlendFactor use the constant colour that
// ApplyBlend sets with glBlendColor.
GLenum BlendFactor(std::uint32_t blend) {
  switch (blend) {
    case Blend::Zero: return GL_ZERO;
    case Blend::One: return GL_ONE;
    case Blend::SrcColor: return GL_SRC_COLOR;
    case Blend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case Blend::SrcAlpha: return GL_SRC_ALPHA;
    case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case Blend::DestAlpha: return GL_DST_ALPHA;
    case Blend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case Blend::DestColor: return GL_DST_COLOR;
    case Blend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case Blend::SrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
    case Blend::BlendFactor: return GL_CONSTANT_COLOR;
    case Blend::InvBlendFactor: return GL_ONE_MINUS_CONSTANT_COLOR;
    default: return GL_ONE;
  }
}

// Add is the fallback, so any operation not listed here gives GL_FUNC_ADD.
GLenum BlendEquation(std::uint32_t op) {
  switch (op) {
    case BlendOperation::Subtract: return GL_FUNC_SUBTRACT;
    case BlendOperation::RevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case BlendOperation::Min: return GL_MIN;
    case BlendOperation::Max: return GL_MAX;
    default: return GL_FUNC_ADD;
  }
}

// Always is the fallback, which covers any value not listed here.
GLenum CompareFunc(std::uint32_t compare) {
  switch (compare) {
    case Compare::Never: return GL_NEVER;
    case Compare::Less: return GL_LESS;
    case Compare::Equal: return GL_EQUAL;
    case Compare::LessEqual: return GL_LEQUAL;
    case Compare::Greater: return GL_GREATER;
    case Compare::NotEqual: return GL_NOTEQUAL;
    case Compare::GreaterEqual: return GL_GEQUAL;
    default: return GL_ALWAYS;
  }
}

// Unlisted values keep the stencil value. The saturating device operations map to GL_INCR and
// GL_DECR, which clamp instead of wrapping.
GLenum StencilOperation(std::uint32_t op) {
  switch (op) {
    case StencilOp::Zero: return GL_ZERO;
    case StencilOp::Replace: return GL_REPLACE;
    case StencilOp::IncrSat: return GL_INCR;
    case StencilOp::DecrSat: return GL_DECR;
    case StencilOp::Invert: return GL_INVERT;
    case 7: return GL_INCR_WRAP;
    case 8: return GL_DECR_WRAP;
    default: return GL_KEEP;
  }
}

void Enable(GLenum cap, bool on) {
  if (on) glEnable(cap);
  else glDisable(cap);
}

void ApplyBlend(const DeviceState& s) {
  Enable(GL_BLEND, s.Render(RenderState::AlphaBlendEnable) != 0);
  std::uint32_t src = s.Render(RenderState::SrcBlend), dst = s.Render(RenderState::DestBlend);
  // The two combined modes set both factors from SrcBlend alone and ignore DestBlend. dst is
  // assigned first because it still reads the unchanged src; with the two lines swapped,
  // BothSrcAlpha would become SrcAlpha/SrcAlpha. Example: BothInvSrcAlpha gives src InvSrcAlpha
  // and dst SrcAlpha.
  if (src == Blend::BothSrcAlpha || src == Blend::BothInvSrcAlpha) {
    dst = src == Blend::BothSrcAlpha ? Blend::InvSrcAlpha : Blend::SrcAlpha;
    src = src == Blend::BothSrcAlpha ? Blend::SrcAlpha : Blend::InvSrcAlpha;
  }
  // Without separate alpha blending, the alpha channel reuses the colour factors (after the
  // combined-mode expansion) and BlendOp.
  std::uint32_t srcAlpha = src, dstAlpha = dst, opAlpha = s.Render(RenderState::BlendOp);
  if (s.Render(RenderState::SeparateAlphaBlendEnable) != 0) {
    srcAlpha = s.Render(RenderState::SrcBlendAlpha);
    dstAlpha = s.Render(RenderState::DestBlendAlpha);
    opAlpha = s.Render(RenderState::BlendOpAlpha);
  }
  glBlendFuncSeparate(BlendFactor(src), BlendFactor(dst), BlendFactor(srcAlpha), BlendFactor(dstAlpha));
  // The colour equation always comes from BlendOp; only the alpha equation can differ.
  glBlendEquationSeparate(BlendEquation(s.Render(RenderState::BlendOp)), BlendEquation(opAlpha));
  // The constant colour is packed A8R8G8B8. Example: 0x80FF4000 gives red 1.0, green 64/255 ≈
  // 0.251, blue 0 and alpha 128/255 ≈ 0.502.
  const std::uint32_t f = s.Render(RenderState::BlendFactor);
  glBlendColor(float((f >> 16) & 0xFF) / 255.0f, float((f >> 8) & 0xFF) / 255.0f, float(f & 0xFF) / 255.0f,
               float(f >> 24) / 255.0f);
}

// hasDepth gates both tests. The depth mask, the compare functions, the stencil operations and the
// masks are set whatever hasDepth is.
void ApplyDepthStencil(const DeviceState& s, bool hasDepth) {
  // Any ZEnable value other than ZBuffer::Off turns the depth test on.
  Enable(GL_DEPTH_TEST, hasDepth && s.Render(RenderState::ZEnable) != ZBuffer::Off);
  glDepthMask(s.Render(RenderState::ZWriteEnable) != 0 ? GL_TRUE : GL_FALSE);
  glDepthFunc(CompareFunc(s.Render(RenderState::ZFunc)));
  Enable(GL_STENCIL_TEST, hasDepth && s.Render(RenderState::StencilEnable) != 0);
  glStencilFunc(CompareFunc(s.Render(RenderState::StencilFunc)), GLint(s.Render(RenderState::StencilRef)),
                s.Render(RenderState::StencilMask));
  glStencilOp(StencilOperation(s.Render(RenderState::StencilFail)),
              StencilOperation(s.Render(RenderState::StencilZFail)),
              StencilOperation(s.Render(RenderState::StencilPass)));
  glStencilMask(s.Render(RenderState::StencilWriteMask));
  // Both biases are stored as float bit patterns in 32-bit render states and are reinterpreted
  // here.
  const float bias = FloatFromBits(s.Render(RenderState::DepthBias));
  const float slope = FloatFromBits(s.Render(RenderState::SlopeScaleDepthBias));
  // Polygon offset is on only when either bias is nonzero. When it is off, glPolygonOffset is not
  // called, so the old factors stay but have no effect. Example: a bias of 0.0001 becomes about
  // 1677.7 steps (0.0001 × 2^24).
  const bool offset = bias != 0.0f || slope != 0.0f;
  Enable(GL_POLYGON_OFFSET_FILL, offset);
  Enable(GL_POLYGON_OFFSET_LINE, offset);
  Enable(GL_POLYGON_OFFSET_POINT, offset);
  // The bias is in depth-range units; GL counts steps of the 24-bit buffer.
  if (offset) glPolygonOffset(slope, bias * 16777216.0f);
}

void ApplyRaster(const DeviceState& s) {
  const std::uint32_t cull = s.Render(RenderState::CullMode);
  // Only the two winding modes enable culling; every other value draws both faces.
  Enable(GL_CULL_FACE, cull == Cull::Cw || cull == Cull::Ccw);
  // The upper-left clip origin keeps the screen's sense of turning, so the
  // faces culled by the counter-clockwise mode are GL's counter-clockwise ones.
  glFrontFace(cull == Cull::Ccw ? GL_CW : GL_CCW);
  // GL always culls back faces, and which winding counts as the back is chosen by glFrontFace
  // above.
  glCullFace(GL_BACK);
  const std::uint32_t fill = s.Render(RenderState::FillMode);
  // Fill modes not listed here draw solid.
  glPolygonMode(GL_FRONT_AND_BACK, fill == Fill::Point ? GL_POINT : fill == Fill::Wireframe ? GL_LINE : GL_FILL);
  const std::uint32_t mask = s.Render(RenderState::ColorWriteEnable);
  // Bit 0 enables red, bit 1 green, bit 2 blue and bit 3 alpha. Example: mask 0x7 writes colour
  // but leaves alpha untouched.
  glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
}

void ApplyClipPlanes(const DeviceState& s) {
  const std::uint32_t enabled = s.Render(RenderState::ClipPlaneEnable);
  // Bit i of ClipPlaneEnable switches GL_CLIP_DISTANCE0 + i, and bits at or above kClipPlaneCount
  // are ignored. Example: 0b101 enables distances 0 and 2.
  for (std::uint32_t i = 0; i < kClipPlaneCount; ++i) Enable(GL_CLIP_DISTANCE0 + i, ((enabled >> i) & 1) != 0);
}

// Wrap is the fallback for address modes not listed here.
GLint AddressMode(std::uint32_t address) {
  switch (address) {
    case TextureAddress::Mirror: return GL_MIRRORED_REPEAT;
    case TextureAddress::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureAddress::Border: return GL_CLAMP_TO_BORDER;
    case TextureAddress::MirrorOnce: return GL_MIRROR_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
  }
}

// The min filter only picks nearest or linear sampling within a level: Point and None give
// nearest, and every other value gives linear. Example: min Linear with mip Point gives
// GL_LINEAR_MIPMAP_NEAREST.
GLint MinFilter(std::uint32_t min, std::uint32_t mip) {
  const bool linear = min != TextureFilter::Point && min != TextureFilter::None;
  if (mip == TextureFilter::None) return linear ? GL_LINEAR : GL_NEAREST;
  if (mip == TextureFilter::Point) return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  // Any mip filter other than None and Point blends between levels.
  return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
}

}  // namespace

// Every call sets all of these GL states again, in this fixed order; none of the helpers compare
// against what is already set.
void ApplyRenderStates(const DeviceState& state, bool hasDepth) {
  ApplyBlend(state);
  ApplyDepthStencil(state, hasDepth);
  ApplyRaster(state);
  ApplyClipPlanes(state);
}

// Uses the same A8R8G8B8 unpacking as the blend colour: red from bits 16–23, green from 8–15, blue
// from 0–7 and alpha from 24–31.
void UploadArgb(GLint location, std::uint32_t argb) {
  glUniform4f(location, float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f,
              float(argb & 0xFF) / 255.0f, float(argb >> 24) / 255.0f);
}

void UploadClipPlanes(GLint location, const DeviceState& state) {
  // GL reports a negative location for a uniform the program lacks, and in that case nothing is
  // uploaded.
  if (location < 0) return;
  // A plane that is off goes up as zeros, whose distance 0 cuts nothing, as
  // some drivers clip with every distance a stage writes.
  const std::uint32_t enabled = state.Render(RenderState::ClipPlaneEnable);
  // The array is value-initialized, so every disabled plane stays all zero.
  std::array<float, 4 * kClipPlaneCount> planes{};
  for (std::uint32_t i = 0; i < kClipPlaneCount; ++i) {
    if (((enabled >> i) & 1) == 0) continue;
    const Plane& p = state.clipPlanes[i];
    planes[4 * i] = p.a;
    planes[4 * i + 1] = p.b;
    planes[4 * i + 2] = p.c;
    planes[4 * i + 3] = p.d;
  }
  // All kClipPlaneCount vec4s are uploaded on every call, whether enabled or not.
  glUniform4fv(location, GLsizei(kClipPlaneCount), planes.data());
}

void ApplySamplerStates(GlSampler& target, const std::array<std::uint32_t, kSamplerStateCount>& states,
                        const std::vector<std::pair<SamplerState, std::uint32_t>>& overrides) {
  std::array<std::uint32_t, kSamplerStateCount> s = states;
  // Overrides apply in order, so a later entry for the same key wins. Keys at or above
  // kSamplerStateCount are dropped.
  for (const auto& [key, value] : overrides)
    if (std::uint32_t(key) < kSamplerStateCount) s[std::uint32_t(key)] = value;
  // The comparison uses the merged states, so the same sampler used with different overrides is
  // set again. An empty applied never matches, so the first call always sets everything.
  if (target.applied == s) return;
  target.applied = s;
  const GLuint sampler = target.name;
  auto at = [&s](SamplerState key) { return s[std::uint32_t(key)]; };
  // Only the U and V address modes are set.
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, AddressMode(at(SamplerState::AddressU)));
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, AddressMode(at(SamplerState::AddressV)));
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                      MinFilter(at(SamplerState::MinFilter), at(SamplerState::MipFilter)));
  // Every mag filter other than Point samples linearly.
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                      at(SamplerState::MagFilter) == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
  // The LOD bias is stored as a float's bits.
  glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, FloatFromBits(at(SamplerState::MipMapLodBias)));
  // MaxMipLevel becomes the minimum LOD. Example: with level 2, sampling never uses levels 0 and
  // 1.
  glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, float(at(SamplerState::MaxMipLevel)));
  const std::uint32_t b = at(SamplerState::BorderColor);
  const float border[4] = {float((b >> 16) & 0xFF) / 255.0f, float((b >> 8) & 0xFF) / 255.0f,
                           float(b & 0xFF) / 255.0f, float(b >> 24) / 255.0f};
  glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
}

// Unlisted primitive types draw as separate triangles.
GLenum GlPrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::PointList: return GL_POINTS;
    case PrimitiveType::LineList: return GL_LINES;
    case PrimitiveType::LineStrip: return GL_LINE_STRIP;
    case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

}  // namespace plat
