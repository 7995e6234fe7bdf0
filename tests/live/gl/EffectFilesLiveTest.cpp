// The fifteen effect files of the demo park on the OpenGL device: every
// technique of every file draws a lit, textured cube (a skinned one for the
// characters) with the parameters the game would give it, and the picture
// shows the cube in more than one colour over the background; the
// shadow-mapped ones darken it behind a caster, and read the shadow map the
// same whether the driver gathers its texels or not; the ground reads its
// four masks from one texture's channels as from four textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/Effect.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/math/Math.h"
#include "tests/live/gl/LiveDevice.h"

namespace live_test {
namespace {

using plat::DeclType;
using plat::DeclUsage;
using plat::Matrix;
using plat::Vec3;
using plat::Vec4;

// The 64-byte vertex of static meshes and the water.
struct MeshVertex {
  float position[3], normal[3], uv0[2], uv1[2], tangent[3], binormal[3];
};

// The 76-byte vertex of skinned characters.
struct SkinnedVertex {
  float position[3], normal[3], tangent[3], uv[2], weights[4], indices[4];
};

constexpr std::uint32_t kClear = 0xFF203040u;
const Vec3 kEye{0, 0.5f, -4};
const Vec3 kLight{2, 4, -3};

// A unit cube, two triangles per face, wound clockwise seen from outside.
std::vector<MeshVertex> Cube() {
  std::vector<MeshVertex> vertices;
  const float axes[6][3][3] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  const float corners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
  for (const auto& face : axes) {
    const float* n = face[0];
    const float* t = face[1];
    const float* b = face[2];
    for (const auto& c : corners) {
      MeshVertex v{};
      for (int i = 0; i < 3; ++i) {
        v.position[i] = n[i] + c[0] * t[i] + c[1] * b[i];
        v.normal[i] = n[i];
        v.tangent[i] = t[i];
        v.binormal[i] = -b[i];
      }
      v.uv0[0] = v.uv1[0] = 0.5f + 0.5f * c[0];
      v.uv0[1] = v.uv1[1] = 0.5f - 0.5f * c[1];
      vertices.push_back(v);
    }
  }
  return vertices;
}

std::vector<SkinnedVertex> SkinnedCube() {
  std::vector<SkinnedVertex> skinned;
  for (const MeshVertex& v : Cube()) {
    SkinnedVertex s{};
    std::copy_n(v.position, 3, s.position);
    std::copy_n(v.normal, 3, s.normal);
    std::copy_n(v.tangent, 3, s.tangent);
    std::copy_n(v.uv0, 2, s.uv);
    s.weights[0] = 1;
    s.indices[0] = v.position[1] > 0 ? 1.0f : 0.0f;  // the top follows bone 1
    skinned.push_back(s);
  }
  return skinned;
}

struct Scene {
  Matrix world, view, projection, lightView, lightProjection;
};

Scene MakeScene() {
  Scene s;
  Matrix spinY, spinX;
  plat::MatrixRotationY(&spinY, 0.6f);
  plat::MatrixRotationX(&spinX, 0.4f);
  s.world = spinY * spinX;
  plat::MatrixLookAtLH(&s.view, kEye, Vec3{0, 0, 0}, Vec3{0, 1, 0});
  plat::MatrixPerspectiveFovLH(&s.projection, 0.7853982f, float(kWidth) / float(kHeight), 0.1f, 100);
  plat::MatrixLookAtLH(&s.lightView, kLight, Vec3{0, 0, 0}, Vec3{0, 1, 0});
  plat::MatrixPerspectiveFovLH(&s.lightProjection, 1.5707964f, float(kWidth) / float(kHeight), 0.01f, 10000);
  return s;
}

Matrix Inverse(const Matrix& m) {
  Matrix out = plat::IdentityMatrix();
  plat::MatrixInverse(&out, nullptr, m);
  return out;
}

Vec4 Point(const Vec3& v) { return {v.x, v.y, v.z, 1}; }
Vec4 Direction(const Vec3& v) { return {v.x, v.y, v.z, 0}; }

// Every matrix, position and texture the game would set, by parameter name;
// colours and the rest keep the files' own initial values.
// Shadow-map passes see the scene from the light.
void SetSceneParameters(plat::Effect& e, const Scene& s, const std::shared_ptr<plat::Texture>& texture,
                        bool fromLight = false) {
  const Matrix wvp = s.world * s.view * s.projection;
  Matrix worldInverseTranspose;
  plat::MatrixTranspose(&worldInverseTranspose, Inverse(s.world));
  for (const char* name : {"worldViewProj", "WorldViewProj", "matWVP", "g_matWorldViewProj"}) e.SetMatrix(name, wvp);
  for (const char* name : {"world", "World", "matWorld", "g_matWorld"}) e.SetMatrix(name, s.world);
  e.SetMatrix("worldInverseTranspose", worldInverseTranspose);
  for (const char* name : {"viewInverse", "ViewInv"}) e.SetMatrix(name, Inverse(s.view));
  for (const char* name : {"vecEye", "camPosition", "g_vEyePos"}) e.SetVector(name, Point(kEye));
  const Vec3 lightDirection = plat::Vec3Normalized(Vec3{0, 0, 0} - kLight);
  for (const char* name : {"lightDir", "vecLightDir", "lDir"}) e.SetVector(name, Direction(lightDirection));
  e.SetVector("g_vLightDir", Direction(lightDirection));  // the water's, in world space

  // The shadow-mapped effects take view-space light values. The water
  // declares no view-space ones, so its g_vLightDir stays as set above.
  if (e.Description().FindParameter("g_mViewToLightProj")) {
    Vec3 position, direction;
    plat::Vec3TransformCoord(&position, kLight, s.view);
    plat::Vec3TransformNormal(&direction, lightDirection, s.view);
    e.SetVector("g_vLightPos", Point(position));
    e.SetVector("g_vLightDir", Direction(plat::Vec3Normalized(direction)));
    e.SetMatrix("g_mViewToLightProj", Inverse(s.view) * s.lightView * s.lightProjection);
    e.SetMatrix("g_mWorldView", s.world * (fromLight ? s.lightView : s.view));
    e.SetMatrix("g_mProj", fromLight ? s.lightProjection : s.projection);
  }

  std::vector<Matrix> bones(plat::kMaxEffectMatrixArray, plat::IdentityMatrix());
  plat::MatrixTranslation(&bones[1], 0, 0.3f, 0);
  e.SetMatrixArray("FinalTransforms", bones.data(), std::uint32_t(bones.size()));
  for (const plat::EffectParameter& p : e.Description().parameters) {
    if (p.type == plat::EffectParamType::Texture) e.SetTexture(p.name, texture);
  }
}

struct Shot {
  std::size_t objectPixels = 0;
  std::set<std::uint32_t> colours;
};

class EffectFilesLiveTest : public LiveDeviceTest {
 protected:
  void SetUp() override {
    LiveDeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A colourful checker with varied alpha (cut-outs and blending show)
    // and bright and dark red (lit and shadowed texels of a shadow map).
    checker_ = plat::CreateTexture(*live_, 16, 16, 1, 0, plat::Format::A8R8G8B8, plat::Pool::Managed);
    ASSERT_NE(checker_, nullptr);
    plat::FillTexture(*checker_, [](const plat::Vec2& uv, const plat::Vec2&) {
      const bool odd = (int(uv.x * 4) + int(uv.y * 4)) % 2 == 1;
      return odd ? Vec4{0.9f, 0.8f, 0.3f, 1} : Vec4{0.2f, 0.6f, 0.9f, 0.8f};
    });
    meshDeclaration_ = live_->CreateVertexDeclaration(
        {{0, 0, DeclType::Float3, DeclUsage::Position, 0},  {0, 12, DeclType::Float3, DeclUsage::Normal, 0},
         {0, 24, DeclType::Float2, DeclUsage::TexCoord, 0}, {0, 32, DeclType::Float2, DeclUsage::TexCoord, 1},
         {0, 40, DeclType::Float3, DeclUsage::Tangent, 0},  {0, 52, DeclType::Float3, DeclUsage::Binormal, 0}});
    skinnedDeclaration_ = live_->CreateVertexDeclaration(
        {{0, 0, DeclType::Float3, DeclUsage::Position, 0},     {0, 12, DeclType::Float3, DeclUsage::Normal, 0},
         {0, 24, DeclType::Float3, DeclUsage::Tangent, 0},     {0, 36, DeclType::Float2, DeclUsage::TexCoord, 0},
         {0, 44, DeclType::Float4, DeclUsage::BlendWeight, 0}, {0, 60, DeclType::Float4, DeclUsage::BlendIndices, 0}});
  }
  void TearDown() override {
    checker_.reset();
    meshDeclaration_.reset();
    skinnedDeclaration_.reset();
    LiveDeviceTest::TearDown();
  }

  // Draws the cube through every pass of the technique and reads the picture.
  Shot Draw(plat::Effect& effect, const std::string& technique, bool skinned) {
    EXPECT_TRUE(effect.SetTechnique(technique));
    SetSceneParameters(effect, MakeScene(), checker_, technique.rfind("RenderShadow", 0) == 0);
    live_->BeginScene();
    live_->Clear(plat::ClearFlags::Target | plat::ClearFlags::ZBuffer, kClear, 1, 0);
    live_->SetVertexDeclaration(skinned ? skinnedDeclaration_ : meshDeclaration_);
    const std::vector<MeshVertex> mesh = Cube();
    const std::vector<SkinnedVertex> skin = SkinnedCube();
    std::uint32_t passes = 0;
    EXPECT_TRUE(effect.Begin(&passes));
    for (std::uint32_t p = 0; p < passes; ++p) {
      EXPECT_TRUE(effect.BeginPass(p));
      if (skinned) {
        live_->DrawPrimitiveUP(plat::PrimitiveType::TriangleList, 12, skin.data(), sizeof(SkinnedVertex));
      } else {
        live_->DrawPrimitiveUP(plat::PrimitiveType::TriangleList, 12, mesh.data(), sizeof(MeshVertex));
      }
      effect.EndPass();
    }
    effect.End();
    live_->EndScene();
    Shot shot;
    for (std::uint32_t pixel : Capture()) {
      shot.colours.insert(pixel | 0xFF000000u);
      if (!NearColor(pixel, kClear, 2)) ++shot.objectPixels;
    }
    return shot;
  }

  // The textures that setTextures gives replace the checker.
  std::vector<std::uint32_t> ShadowedShot(plat::Effect& effect, const std::shared_ptr<plat::Texture>& map,
                                          const std::function<void(plat::Effect&)>& setTextures = nullptr);
  std::shared_ptr<plat::Texture> ShadowMap(const std::function<float(const plat::Vec2&)>& depth);

  std::shared_ptr<plat::Texture> checker_;
  std::shared_ptr<plat::VertexDeclaration> meshDeclaration_, skinnedDeclaration_;
};

// Shadow-map distances (/ 60000): the cleared map, and a caster half a unit
// from the light.
constexpr float kClearedMap = 1.0f;
constexpr float kNearCaster = 0.5f / 60000.0f;

std::string ReadParkFile(const std::string& path) {
  std::ifstream in(std::string(HALVENOR_PARK_DIR) + "/" + path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct File {
  const char* name;  // as the game asks for it
  bool skinned;
};

const File kFiles[] = {{"ps_shaders.fx", false},   {"bump_reflection.fx", false},
                       {"sh.fx", false},           {"specular.fx", false},
                       {"diffuse.fx", false},      {"character_diffuseVxBlend.fx", true},
                       {"sample.fx", false},       {"diffuse_old.fx", false},
                       {"diffuse_normal.fx", false}, {"Water2.fx", false},
                       {"ground_shadow.fx ", false}, {"Soft Shadows.fx", false},
                       {"Landscape.fx", false},    {"baseVx.fx", false},
                       {"ShadowMap.fx", false}};

TEST_F(EffectFilesLiveTest, EveryTechniqueOfEveryFileDrawsTheObjectInMoreThanOneColour) {
  constexpr std::size_t kPixels = std::size_t(kWidth) * kHeight;
  for (const File& file : kFiles) {
    std::string error;
    auto effect = plat::CreateEffectFromFile(live_, std::string(HALVENOR_PARK_DIR) + "\\effects\\" + file.name, &error);
    ASSERT_NE(effect, nullptr) << error;
    for (const std::string& technique : effect->TechniqueNames()) {
      SCOPED_TRACE(std::string(file.name) + " / " + technique);
      // Shadow-map passes write distances (near black here) and see the
      // cube smaller, from the light; the others shade it.
      const bool caster = technique.rfind("RenderShadow", 0) == 0;
      const Shot shot = Draw(*effect, technique, file.skinned);
      EXPECT_GT(shot.objectPixels, kPixels / (caster ? 100 : 20)) << "the cube covers a good part of the picture";
      EXPECT_LT(shot.objectPixels, kPixels / 2);
      EXPECT_GE(shot.colours.size(), caster ? 2u : 3u) << "background and the cube's shades";
    }
  }
  for (const std::string& line : debugOutput_) ADD_FAILURE() << line;
}

// A shadow-mapped effect's "RenderScene" picture of the cube over the
// shadow map; and a map of 16 x 16 texels whose distances the function
// gives by texel centre.
std::vector<std::uint32_t> EffectFilesLiveTest::ShadowedShot(plat::Effect& effect,
                                                             const std::shared_ptr<plat::Texture>& map,
                                                             const std::function<void(plat::Effect&)>& setTextures) {
  SetSceneParameters(effect, MakeScene(), checker_);
  if (setTextures) setTextures(effect);
  effect.SetTexture("g_txShadow", map);
  effect.SetTechnique("RenderScene");
  live_->BeginScene();
  live_->Clear(plat::ClearFlags::Target | plat::ClearFlags::ZBuffer, 0xFF000000u, 1, 0);
  live_->SetVertexDeclaration(meshDeclaration_);
  const std::vector<MeshVertex> mesh = Cube();
  std::uint32_t passes = 0;
  effect.Begin(&passes);
  for (std::uint32_t p = 0; p < passes; ++p) {
    effect.BeginPass(p);
    live_->DrawPrimitiveUP(plat::PrimitiveType::TriangleList, 12, mesh.data(), sizeof(MeshVertex));
    effect.EndPass();
  }
  effect.End();
  live_->EndScene();
  return Capture();
}

std::shared_ptr<plat::Texture> EffectFilesLiveTest::ShadowMap(const std::function<float(const plat::Vec2&)>& depth) {
  constexpr int kSide = 16;
  auto map = plat::CreateTexture(*live_, kSide, kSide, 1, 0, plat::Format::R32F, plat::Pool::Managed);
  plat::FillTexture(*map, [&](const plat::Vec2& uv, const plat::Vec2&) { return Vec4{depth(uv), 0, 0, 1}; });
  return map;
}

// The shadow-mapped effects darken what lies behind a caster: the same
// scene drawn over a shadow map that holds a near caster everywhere comes
// out darker than over one that holds nothing.
TEST_F(EffectFilesLiveTest, ShadowMappedScenesAreDarkerBehindACaster) {
  const auto nothing = ShadowMap([](const plat::Vec2&) { return kClearedMap; });
  const auto caster = ShadowMap([](const plat::Vec2&) { return kNearCaster; });
  for (const char* name : {"ShadowMap.fx", "Soft Shadows.fx", "ground_shadow.fx ", "Landscape.fx"}) {
    SCOPED_TRACE(name);
    auto effect = plat::CreateEffectFromFile(live_, std::string(HALVENOR_PARK_DIR) + "\\effects\\" + name);
    ASSERT_NE(effect, nullptr);
    auto brightness = [&](const std::shared_ptr<plat::Texture>& map) {
      long sum = 0;
      for (std::uint32_t pixel : ShadowedShot(*effect, map))
        sum += long((pixel >> 16) & 0xFF) + long((pixel >> 8) & 0xFF) + long(pixel & 0xFF);
      return sum;
    };
    const long lit = brightness(nothing);
    const long shadowed = brightness(caster);
    EXPECT_LT(shadowed * 10, lit * 9) << "lit " << lit << ", shadowed " << shadowed;
  }
  for (const std::string& line : debugOutput_) ADD_FAILURE() << line;
}

// The ground and the shadowed objects read the shadow map two by two texels
// where the driver gathers, one by one where it does not: over a map of
// casters in squares of two by two texels, whose edges the filter fades,
// both ways give the same picture, and one that the casters shade.
TEST_F(EffectFilesLiveTest, GatheredShadowMapReadsWeighTheTexelsAsSingleReadsDo) {
  const auto squares = ShadowMap([](const plat::Vec2& uv) {
    const int column = int(uv.x * 8), row = int(uv.y * 8);
    return (column + row) % 2 == 0 ? kNearCaster : kClearedMap;
  });
  const auto nothing = ShadowMap([](const plat::Vec2&) { return kClearedMap; });
  for (const char* name : {"ShadowMap.fx", "Landscape.fx"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadParkFile(std::string("effects/") + name);
    const std::string gathered = "#ifdef GL_ARB_texture_gather";
    const std::size_t at = text.find(gathered);
    ASSERT_NE(at, std::string::npos);
    std::string single = text;
    single.replace(at, gathered.size(), "#if 0");
    auto gathering = plat::CreateEffectFromMemory(live_, name, text);
    auto reading = plat::CreateEffectFromMemory(live_, name, single);
    ASSERT_NE(gathering, nullptr);
    ASSERT_NE(reading, nullptr);
    const std::vector<std::uint32_t> gatheredShot = ShadowedShot(*gathering, squares);
    const std::vector<std::uint32_t> singleShot = ShadowedShot(*reading, squares);
    EXPECT_NE(gatheredShot, ShadowedShot(*gathering, nothing)) << "the casters shade the cube";
    ASSERT_EQ(gatheredShot.size(), singleShot.size());
    int differing = 0;
    for (std::size_t i = 0; i < gatheredShot.size(); ++i) differing += NearColor(gatheredShot[i], singleShot[i], 1) ? 0 : 1;
    EXPECT_EQ(differing, 0);
  }
  for (const std::string& line : debugOutput_) ADD_FAILURE() << line;
}

// The ground takes its four masks from the channels of one texture (red,
// green, blue, alpha: masks 1 to 4) and draws the same picture as the same
// masks in the red channels of four textures, each filtered on its own.
TEST_F(EffectFilesLiveTest, TheGroundReadsItsPackedMasksAsFourSeparateMasks) {
  const std::string packed = ReadParkFile("effects/Landscape.fx");
  std::string separate = packed;
  // Each separate mask filters as the pack does.
  const std::size_t statesAt = packed.find("texture  masks_tex {");
  ASSERT_NE(statesAt, std::string::npos);
  const std::string states = packed.substr(statesAt + 18, packed.find('\n', statesAt) - statesAt - 18) + "\ntexture ";
  const std::pair<std::string, std::string> edits[] = {
      {"texture  masks_tex {", "texture  mask_1_tex" + states + " mask_2_tex" + states + " mask_3_tex" + states +
                                   " mask_4_tex {"},
      {"uniform sampler2D masks_tex;", "uniform sampler2D mask_1_tex, mask_2_tex, mask_3_tex, mask_4_tex;"},
      {"vec4 masks = texture(masks_tex, uv);",
       "vec4 masks = vec4(texture(mask_1_tex, uv).r, texture(mask_2_tex, uv).r, texture(mask_3_tex, uv).r, "
       "texture(mask_4_tex, uv).r);"}};
  for (const auto& [from, to] : edits) {
    const std::size_t at = separate.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    separate.replace(at, from.size(), to);
  }
  // Masks that change over a few texels, each its own way, and five layers
  // of their own colours.
  const std::function<float(const plat::Vec2&)> masks[4] = {
      [](const plat::Vec2& uv) { return uv.x; }, [](const plat::Vec2& uv) { return uv.y > 0.5f ? 1.0f : 0.0f; },
      [](const plat::Vec2& uv) { return (int(uv.x * 8) + int(uv.y * 8)) % 2 ? 0.7f : 0.1f; },
      [](const plat::Vec2& uv) { return uv.x * uv.y; }};
  constexpr int kMaskSide = 8;
  auto MaskTexture = [&](const std::function<Vec4(const plat::Vec2&)>& texel) {
    auto texture = plat::CreateTexture(*live_, kMaskSide, kMaskSide, 1, 0, plat::Format::A8R8G8B8, plat::Pool::Managed);
    plat::FillTexture(*texture, [&](const plat::Vec2& uv, const plat::Vec2&) { return texel(uv); });
    return texture;
  };
  const auto pack = MaskTexture(
      [&](const plat::Vec2& uv) { return Vec4{masks[0](uv), masks[1](uv), masks[2](uv), masks[3](uv)}; });
  auto packedEffect = plat::CreateEffectFromMemory(live_, "Landscape.fx", packed);
  auto separateEffect = plat::CreateEffectFromMemory(live_, "Landscape.fx", separate);
  ASSERT_NE(packedEffect, nullptr);
  ASSERT_NE(separateEffect, nullptr);
  const auto nothing = ShadowMap([](const plat::Vec2&) { return kClearedMap; });
  auto SetTextures = [&](plat::Effect& effect) {
    for (int n = 0; n < 5; ++n) {
      auto layer = plat::CreateTexture(*live_, 16, 16, 0, 0, plat::Format::A8R8G8B8, plat::Pool::Managed);
      plat::FillTexture(*layer, [n](const plat::Vec2& uv, const plat::Vec2&) {
        const bool odd = (int(uv.x * 4) + int(uv.y * 4)) % 2 == 1;
        return Vec4{0.2f * float(n), odd ? 0.9f : 0.3f, 1.0f - 0.2f * float(n), 1};
      });
      effect.SetTexture("layer_" + std::to_string(n) + "_tex", layer);
    }
    for (int n = 0; n < 4; ++n) {
      effect.SetTexture("mask_" + std::to_string(n + 1) + "_tex",
                        MaskTexture([&](const plat::Vec2& uv) { return Vec4{masks[n](uv), 0.5f, 0.25f, 1}; }));
    }
    effect.SetTexture("masks_tex", pack);
  };
  const std::vector<std::uint32_t> separateShot = ShadowedShot(*separateEffect, nothing, SetTextures);
  const std::vector<std::uint32_t> packedShot = ShadowedShot(*packedEffect, nothing, SetTextures);
  EXPECT_GE(std::set<std::uint32_t>(packedShot.begin(), packedShot.end()).size(), 100u) << "the layers show";
  EXPECT_TRUE(packedShot == separateShot);
  for (const std::string& line : debugOutput_) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace live_test
