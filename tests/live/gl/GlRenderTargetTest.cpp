// Render targets on the OpenGL device keep the device's top-left origin:
// what is drawn at the top of a target is at the top of the texture, for
// drawing with it and for copies.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/live/gl/LiveDevice.h"

namespace live_test {
namespace {

// The field order and packing are what the device reads: DrawPrimitiveUP is given
// sizeof(ScreenVertex) as the stride, and SetFVF names the layout before each draw.
struct ScreenVertex {
  float x, y, z, rhw;
  std::uint32_t diffuse;
  float u, v;
};

// A pre-transformed quad over pixels [left, right) x [top, bottom).
void DrawQuad(plat::Device& d, float left, float top, float right, float bottom, std::uint32_t color) {
  // Each corner is moved half a pixel up and left so the quad's edges fall on pixel edges and it
  // covers exactly columns left..right-1 and rows top..bottom-1; for example, 0..64 covers columns
  // 0 through 63. Texture coordinates run from 0 to 1 between the corners.
  const ScreenVertex quad[] = {{left - 0.5f, top - 0.5f, 0, 1, color, 0, 0},
                               {right - 0.5f, top - 0.5f, 0, 1, color, 1, 0},
                               {right - 0.5f, bottom - 0.5f, 0, 1, color, 1, 1},
                               {left - 0.5f, bottom - 0.5f, 0, 1, color, 0, 1}};
  d.SetFVF(0x144);
  // Four corners drawn as a fan make two triangles. A failed ASSERT here returns only from this
  // helper, not from the calling test.
  ASSERT_TRUE(d.DrawPrimitiveUP(plat::PrimitiveType::TriangleFan, 2, quad, sizeof(ScreenVertex)));
}

TEST_F(LiveDeviceTest, RenderTargetsKeepTheirTopRowFirst) {
  plat::Device& d = *live_;
  auto target = d.CreateTexture(64, 64, 1, plat::Usage::RenderTarget, plat::Format::A8R8G8B8, plat::Pool::Default);
  ASSERT_NE(target, nullptr);
  const std::shared_ptr<plat::Surface> back = d.GetRenderTarget(0);
  // Lighting and depth testing are turned off so that neither changes the colours the quads leave.
  d.SetRenderState(plat::RenderState::Lighting, plat::kFalse);
  d.SetRenderState(plat::RenderState::ZEnable, plat::kFalse);

  ASSERT_TRUE(d.BeginScene());
  // Setting the target resets the viewport to the target's size, so the height is 64 and not the
  // window's 192.
  ASSERT_TRUE(d.SetRenderTarget(0, target->GetSurfaceLevel(0)));
  EXPECT_EQ(d.GetViewport().height, 64u);
  d.Clear(plat::ClearFlags::Target, 0xFF0000FFu, 1, 0);
  // The target is blue with red rows 0 to 15.
  DrawQuad(d, 0, 0, 64, 16, 0xFFFF0000u);  // a red band along the top
  ASSERT_TRUE(d.SetRenderTarget(0, back));
  d.Clear(plat::ClearFlags::Target, 0xFF000000u, 1, 0);
  d.SetTexture(0, target);
  // The 64 by 64 texture goes onto a 64 by 64 screen square, one texel per pixel, so texel row r
  // lands on screen row 50 + r.
  DrawQuad(d, 100, 50, 164, 114, 0xFFFFFFFFu);
  d.SetTexture(0, nullptr);
  const plat::Rect corner{0, 0, 32, 32};
  // The whole target is copied at half scale into the 32 by 32 corner, so the red rows 0 to 15
  // become rows 0 to 7.
  ASSERT_TRUE(d.StretchRect(target->GetSurfaceLevel(0), nullptr, back, &corner));
  ASSERT_TRUE(d.EndScene());

  const std::vector<std::uint32_t> shot = Capture();
  // Screen row 52 is texel row 2, inside the band, and row 100 is texel row 50, blue. In the
  // corner copy, rows 2 and 6 are red and rows 10 and 30 are blue. Column 40 lies outside the
  // corner and keeps the black clear.
  EXPECT_TRUE(NearColor(At(shot, 132, 52), 0xFFFF0000u)) << "drawn with: top band at the top";
  EXPECT_TRUE(NearColor(At(shot, 132, 100), 0xFF0000FFu));
  EXPECT_TRUE(NearColor(At(shot, 16, 2), 0xFFFF0000u)) << "copied: top band at the top, scaled to half";
  EXPECT_TRUE(NearColor(At(shot, 16, 6), 0xFFFF0000u));
  EXPECT_TRUE(NearColor(At(shot, 16, 10), 0xFF0000FFu));
  EXPECT_TRUE(NearColor(At(shot, 16, 30), 0xFF0000FFu));
  EXPECT_TRUE(NearColor(At(shot, 40, 16), 0xFF000000u));
}

TEST_F(LiveDeviceTest, ClearsStayInsideTheViewport) {
  plat::Device& d = *live_;
  d.BeginScene();
  d.Clear(plat::ClearFlags::Target, 0xFF000000u, 1, 0);
  // The viewport is x 10, y 20, width 30, height 40: columns 10 to 39 and rows 20 to 59. The
  // checks probe both corners inside it and the first pixel outside each edge.
  d.SetViewport({10, 20, 30, 40, 0, 1});
  d.Clear(plat::ClearFlags::Target, 0xFF00FF00u, 1, 0);
  d.EndScene();
  const std::vector<std::uint32_t> shot = Capture();
  EXPECT_TRUE(NearColor(At(shot, 10, 20), 0xFF00FF00u));
  EXPECT_TRUE(NearColor(At(shot, 39, 59), 0xFF00FF00u));
  EXPECT_TRUE(NearColor(At(shot, 9, 20), 0xFF000000u));
  EXPECT_TRUE(NearColor(At(shot, 40, 59), 0xFF000000u));
  EXPECT_TRUE(NearColor(At(shot, 10, 60), 0xFF000000u));
}

TEST_F(LiveDeviceTest, TexturesChangedAfterTheirFirstUseAreUploadedAgain) {
  plat::Device& d = *live_;
  // A one-texel texture that is refilled before each frame.
  auto texture = d.CreateTexture(1, 1, 1, plat::Usage::Dynamic, plat::Format::X8R8G8B8, plat::Pool::Default);
  ASSERT_NE(texture, nullptr);
  auto fill = [&](std::uint32_t argb) {
    plat::LockedRect rect;
    // Discard replaces the whole level. The four bytes are the single texel.
    ASSERT_TRUE(texture->LockRect(0, rect, nullptr, plat::Lock::Discard));
    std::memcpy(rect.bits, &argb, 4);
    texture->UnlockRect(0);
  };
  d.SetRenderState(plat::RenderState::Lighting, plat::kFalse);
  d.SetTexture(0, texture);
  for (std::uint32_t color : {0x00FF0000u, 0x000000FFu}) {
    fill(color);  // no alpha: an X8 texture reads opaque
    d.BeginScene();
    d.Clear(plat::ClearFlags::Target | plat::ClearFlags::ZBuffer, 0xFF000000u, 1, 0);
    // The stored colours have alpha 0 and the quad's diffuse is opaque. The test passes with alpha
    // 0x80 or more only if the texel reads as fully opaque; otherwise the quad is dropped and the
    // black clear stays.
    d.SetRenderState(plat::RenderState::AlphaTestEnable, plat::kTrue);
    d.SetRenderState(plat::RenderState::AlphaFunc, plat::Compare::GreaterEqual);
    d.SetRenderState(plat::RenderState::AlphaRef, 0x80);
    DrawQuad(d, 0, 0, 16, 16, 0xFFFFFFFFu);
    d.EndScene();
    // The first pass expects red and the second blue. If the texture were not uploaded again after
    // its first draw, the second pass would still show red.
    EXPECT_TRUE(NearColor(At(Capture(), 8, 8), color | 0xFF000000u));
  }
}

// A stage's sampler states hold for the draws made with them: changed
// between two draws and set back for a third, each draw reads its own.
TEST_F(LiveDeviceTest, EachDrawReadsTheSamplerStatesItWasMadeWith) {
  plat::Device& d = *live_;
  constexpr std::uint32_t kLeft = 0xFFFF0000u, kRight = 0xFF0000FFu;
  // Two texels: red on the left, blue on the right.
  auto texture = d.CreateTexture(2, 1, 1, plat::Usage::Dynamic, plat::Format::X8R8G8B8, plat::Pool::Default);
  ASSERT_NE(texture, nullptr);
  plat::LockedRect rect;
  ASSERT_TRUE(texture->LockRect(0, rect, nullptr, plat::Lock::Discard));
  const std::uint32_t texels[] = {kLeft, kRight};
  std::memcpy(rect.bits, texels, sizeof texels);
  texture->UnlockRect(0);
  d.SetRenderState(plat::RenderState::Lighting, plat::kFalse);
  d.SetTexture(0, texture);
  // Point filtering makes each pixel take a single texel, with no blend between red and blue.
  d.SetSamplerState(0, plat::SamplerState::MagFilter, plat::TextureFilter::Point);
  d.SetSamplerState(0, plat::SamplerState::MinFilter, plat::TextureFilter::Point);
  d.BeginScene();
  d.Clear(plat::ClearFlags::Target | plat::ClearFlags::ZBuffer, 0xFF000000u, 1, 0);
  // Three bands whose texture coordinates run to 2 across: wrapped, the
  // texture shows twice; clamped, its right texel fills the rest.
  const std::uint32_t modes[] = {plat::TextureAddress::Wrap, plat::TextureAddress::Clamp, plat::TextureAddress::Wrap};
  constexpr float kBand = 32;
  for (int band = 0; band < 3; ++band) {
    // The address mode changes between draws inside one scene. Each band must keep the mode it was
    // drawn with.
    d.SetSamplerState(0, plat::SamplerState::AddressU, modes[band]);
    // The bands take rows 0 to 31, 32 to 63 and 64 to 95.
    const float top = kBand * float(band);
    // u runs from 0 at the left edge to 2 at the right edge.
    const ScreenVertex quad[] = {{-0.5f, top - 0.5f, 0, 1, 0xFFFFFFFFu, 0, 0},
                                 {kWidth - 0.5f, top - 0.5f, 0, 1, 0xFFFFFFFFu, 2, 0},
                                 {kWidth - 0.5f, top + kBand - 0.5f, 0, 1, 0xFFFFFFFFu, 2, 1},
                                 {-0.5f, top + kBand - 0.5f, 0, 1, 0xFFFFFFFFu, 0, 1}};
    d.SetFVF(0x144);
    ASSERT_TRUE(d.DrawPrimitiveUP(plat::PrimitiveType::TriangleFan, 2, quad, sizeof(ScreenVertex)));
  }
  d.EndScene();
  const std::vector<std::uint32_t> pixels = Capture();
  // Five eighths across: the second showing's left texel when wrapped.
  const int x = kWidth * 5 / 8;
  EXPECT_TRUE(NearColor(At(pixels, x, int(kBand / 2)), kLeft));
  EXPECT_TRUE(NearColor(At(pixels, x, int(kBand + kBand / 2)), kRight));
  EXPECT_TRUE(NearColor(At(pixels, x, int(2 * kBand + kBand / 2)), kLeft));
}

}  // namespace
}  // namespace live_test
