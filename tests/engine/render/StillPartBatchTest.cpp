// The opaque parts of the shadow pass and the main pass: those that stood
// still for a while go to the picture in one draw of world-space vertices
// for each colour map, the rest one by one, and parts the merged buffer
// cannot stand for are drawn at once.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/render/StillPartBatch.h"
#include "engine/render/MeshVertex.h"
#include "platform/gfx/TextureLoader.h"
#include "tests/engine/render/ModelTestSupport.h"

namespace {

using modeltest::EffectSpec;
using modeltest::EngineFixture;
using modeltest::Vertex;

const EffectSpec kShadowEffect = {
    "Default_shadow",
    {"RenderScene", "RenderSceneTransparency", "RenderShadow", "RenderShadowTransparency"},
    {"float4 g_vMaterial", "texture g_txScene", "texture g_txShadow", "float4 g_vLightDiffuse", "float4 g_vLightAmbient",
     "float g_fCosTheta", "float4 g_vLightPos", "float4 g_vLightDir", "float4x4 g_mWorldView", "float4x4 g_mProj",
     "float4x4 g_mViewToLightProj"}};

plat::Matrix Moved(float x, float y, float z) {
  plat::Matrix m;
  plat::MatrixTranslation(&m, x, y, z);
  return m;
}

class StillPartBatchTest : public EngineFixture {
 protected:
  using Caster = std::pair<ZOdevuvSubMesh*, plat::Matrix>;

  void SetUp() override {
    EngineFixture::SetUp();
    LoadEffect(kShadowEffect);
    m_one.Init(1, 3, modeltest::NewVertices({Vertex({0, 0, 0}, 0, 0), Vertex({1, 0, 0}, 1, 0), Vertex({0, 1, 0}, 0, 1)}));
    m_two.Init(2, 6, modeltest::NewVertices({Vertex({0, 0, 1}, 0, 0), Vertex({2, 0, 1}, 1, 0), Vertex({0, 2, 1}, 0, 1),
                                             Vertex({2, 2, 1}, 1, 1), Vertex({0, 2, 1}, 0, 1), Vertex({2, 0, 1}, 1, 0)}));
    ASSERT_EQ(m_one.GetSubMeshCount(), 1);
    ASSERT_EQ(m_two.GetSubMeshCount(), 1);
  }

  ZOdevuvSubMesh& One() { return *m_one.GetSubMeshes()[0]; }
  ZOdevuvSubMesh& Two() { return *m_two.GetSubMeshes()[0]; }

  void StartRecord() {
    Device().Record().Clear();
    Device().Record().Enable(true);
    if (!Device().InScene()) Device().BeginScene();
  }

  static void Cast(ZOdevuvSubMesh& mesh, const plat::Matrix& world, int32_t mode = kModeShadowMap) {
    g_device->GetDevice()->SetTransform(plat::TransformType::World, world);
    mesh.RenderSubMeshWithEffect(mode);
  }

  // One shadow pass over the casters; the draws it made.
  std::vector<plat::DrawRecord> Pass(const std::vector<Caster>& casters) {
    StartRecord();
    BeginShadowCasters();
    for (const auto& [mesh, world] : casters) Cast(*mesh, world);
    EndShadowCasters();
    return Device().Record().Draws();
  }

  // One main pass over the parts, in the shadowed-scene mode.
  std::vector<plat::DrawRecord> ScenePass(const std::vector<Caster>& parts) {
    StartRecord();
    BeginSceneParts();
    for (const auto& [mesh, world] : parts) Cast(*mesh, world, kModeShadowedScene);
    EndSceneParts();
    return Device().Record().Draws();
  }

  // Passes over the same casters until they stand still; the last pass's draws.
  std::vector<plat::DrawRecord> Settle(const std::vector<Caster>& casters) {
    std::vector<plat::DrawRecord> draws;
    for (int pass = 0; pass < StillPartBatch::kStillPasses; ++pass) draws = Pass(casters);
    return draws;
  }

  // The world-view matrix the last effect draw was given.
  std::vector<float> LastWorldView() const {
    const auto sets = g_device->GetDevice()->Record().EffectSets("g_mWorldView");
    return sets.empty() ? std::vector<float>{} : sets.back().value.floats;
  }

  // The world-view matrix a caster in this world is drawn with by itself.
  std::vector<float> WorldViewOutsideAPass(const plat::Matrix& world) {
    StartRecord();
    Cast(One(), world);
    return LastWorldView();
  }

  static std::vector<plat::Vec3> Positions(const ZOdevuvSubMesh& mesh) {
    std::vector<plat::Vec3> out;
    mesh.vertexBuffer->Read([&](const std::uint8_t* bytes, std::size_t size) {
      for (std::size_t at = 0; at + kMeshVertexStride <= size; at += kMeshVertexStride) {
        plat::Vec3 p;
        std::memcpy(&p, bytes + at, sizeof p);
        out.push_back(p);
      }
    });
    return out;
  }

  static void ExpectMergedVertices(const plat::DrawRecord& draw, const std::vector<Caster>& casters) {
    EXPECT_FALSE(draw.indexed);
    std::uint32_t at = 0;
    for (const auto& [mesh, world] : casters) {
      for (const plat::Vec3& p : Positions(*mesh)) {
        plat::Vec3 expected;
        plat::Vec3TransformCoord(&expected, p, world);
        const auto got = draw.Read<plat::Vec3>(at++, 0);
        EXPECT_EQ(got.x, expected.x);
        EXPECT_EQ(got.y, expected.y);
        EXPECT_EQ(got.z, expected.z);
      }
    }
    EXPECT_EQ(draw.VertexCount(), at);
    EXPECT_EQ(draw.primitiveCount, at / 3);
  }

  ZOdevuv3DObject m_one, m_two;
};

TEST_F(StillPartBatchTest, TheMainPassDrawsStillPartsOnceForEachColourMapWithWorldNormals) {
  auto first = plat::CreateTexture(Device(), 2, 2, 1, 0, plat::Format::A8R8G8B8, plat::Pool::Managed);
  auto second = plat::CreateTexture(Device(), 2, 2, 1, 0, plat::Format::A8R8G8B8, plat::Pool::Managed);
  TextureEntry entries[2];
  entries[0].Set(first, nullptr, nullptr);
  entries[1].Set(second, nullptr, nullptr);
  One().colourMap = &entries[0];
  Two().colourMap = &entries[1];
  plat::Matrix turned;
  plat::MatrixRotationY(&turned, 1.0f);
  const plat::Matrix moved = Moved(3, 0, 0);
  const std::vector<Caster> parts = {{&One(), turned}, {&Two(), moved}, {&One(), moved}};
  for (int pass = 1; pass < StillPartBatch::kStillPasses; ++pass) ASSERT_EQ(ScenePass(parts).size(), 3u);

  const auto draws = ScenePass(parts);
  ASSERT_EQ(draws.size(), 2u);
  // The buffer holds the parts by colour map: both of the first map's, then the second's.
  ExpectMergedVertices(draws[0], {parts[0], parts[2]});
  ExpectMergedVertices(draws[1], {parts[1]});
  for (const plat::DrawRecord& draw : draws) EXPECT_EQ(draw.technique, "RenderScene");
  const auto maps = Device().Record().EffectSets("g_txScene");
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps[0].value.texture, first);
  EXPECT_EQ(maps[1].value.texture, second);
  // The normals turn with the part: the shader lights them in the view alone.
  plat::Vec3 normal;
  plat::Vec3TransformNormal(&normal, {0, 0, -1}, turned);
  const auto got = draws[0].Read<plat::Vec3>(0, offsetof(MeshVertex, normal));
  EXPECT_EQ(got.x, normal.x);
  EXPECT_EQ(got.z, normal.z);
  const std::vector<float> mergedView = LastWorldView();
  StartRecord();
  Cast(One(), plat::IdentityMatrix(), kModeShadowedScene);
  EXPECT_EQ(mergedView, LastWorldView());
}

TEST_F(StillPartBatchTest, CastersThatStoodStillGoToTheMapInOneDrawOfWorldSpaceVertices) {
  const std::vector<Caster> casters = {{&One(), Moved(5, 0, 0)}, {&Two(), Moved(0, 3, -2)}, {&One(), Moved(-4, 1, 0)}};
  // Until they have stood still for a while each caster is drawn by itself.
  for (int pass = 1; pass < StillPartBatch::kStillPasses; ++pass) {
    const auto draws = Pass(casters);
    ASSERT_EQ(draws.size(), casters.size()) << pass;
    for (const plat::DrawRecord& draw : draws) EXPECT_TRUE(draw.indexed);
  }
  for (int pass = 0; pass < 2; ++pass) {
    const auto draws = Pass(casters);
    ASSERT_EQ(draws.size(), 1u) << pass;
    ExpectMergedVertices(draws[0], casters);
    EXPECT_EQ(draws[0].technique, "RenderShadow");
  }
  // The vertices are in the world already: the map sees them through the
  // light's view alone, as a caster whose world is the identity.
  EXPECT_EQ(LastWorldView(), WorldViewOutsideAPass(plat::IdentityMatrix()));
}

TEST_F(StillPartBatchTest, ACasterThatLeavesIsSkippedAndOneThatStandsStillJoins) {
  const plat::Matrix home = Moved(5, 0, 0), away = Moved(0, 0, 9), moved = Moved(7, 7, 7);
  ASSERT_EQ(Settle({{&One(), home}, {&Two(), away}}).size(), 1u);

  // The second caster moves: the merged draw leaves it out, and it is
  // drawn by itself in its new world.
  auto draws = Pass({{&One(), home}, {&Two(), moved}});
  ASSERT_EQ(draws.size(), 2u);
  ExpectMergedVertices(draws[0], {{&One(), home}});
  EXPECT_TRUE(draws[1].indexed);
  EXPECT_EQ(LastWorldView(), WorldViewOutsideAPass(moved));

  // Gone: the merged draw still leaves it out.
  draws = Pass({{&One(), home}});
  ASSERT_EQ(draws.size(), 1u);
  ExpectMergedVertices(draws[0], {{&One(), home}});

  // Once it has stood still where it went, it joins the merged draw.
  draws = Settle({{&One(), home}, {&Two(), moved}});
  ASSERT_EQ(draws.size(), 1u);
  ExpectMergedVertices(draws[0], {{&One(), home}, {&Two(), moved}});
}

TEST_F(StillPartBatchTest, CastersLeftOutOfAPassAreDrawnAroundAndComeBackWithoutADrawOfTheirOwn) {
  std::vector<Caster> row;
  for (int i = 0; i < 6; ++i) row.push_back({i % 2 ? &Two() : &One(), Moved(float(i), 0, 0)});
  Settle(row);
  // The third and fifth are out of sight: the rest in three ranges.
  const std::vector<Caster> seen = {row[0], row[1], row[3], row[5]};
  const auto draws = Pass(seen);
  ASSERT_EQ(draws.size(), 3u);
  ExpectMergedVertices(draws[0], {row[0], row[1]});
  ExpectMergedVertices(draws[1], {row[3]});
  ExpectMergedVertices(draws[2], {row[5]});
  // Back in sight, they are drawn from the buffer again at once.
  const auto back = Pass(row);
  ASSERT_EQ(back.size(), 1u);
  ExpectMergedVertices(back[0], row);
}

TEST_F(StillPartBatchTest, ManyGapsGetTheBufferWrittenAgainWithoutThem) {
  std::vector<Caster> row, everyOther;
  for (std::size_t i = 0; i < 2 * (StillPartBatch::kMaxGaps + 2); ++i) {
    row.push_back({&One(), Moved(float(i), 0, 0)});
    if (i % 2 == 0) everyOther.push_back(row.back());
  }
  Settle(row);
  const auto draws = Pass(everyOther);
  ASSERT_EQ(draws.size(), 1u);
  ExpectMergedVertices(draws[0], everyOther);
}

TEST_F(StillPartBatchTest, CastersTheMergedDrawCannotStandForAreDrawnAtOnce) {
  plat::Matrix projective = plat::IdentityMatrix();
  projective.m[2][3] = 1.0f;
  projective.m[3][3] = 0.0f;
  struct Case {
    const char* what;
    plat::Matrix world;
    int32_t mode;
    bool otherCulling;
  };
  const Case cases[] = {
      {"a world that does not keep w at one", projective, kModeShadowMap, false},
      {"render states other than the pass's", Moved(1, 2, 3), kModeShadowMap, true},
      {"a transparent caster", Moved(1, 2, 3), kModeShadowMapTransparent, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int pass = 0; pass < 3; ++pass) {
      StartRecord();
      BeginShadowCasters();
      const std::uint32_t culling = Device().GetRenderState(plat::RenderState::CullMode);
      if (c.otherCulling) Device().SetRenderState(plat::RenderState::CullMode, plat::Cull::None);
      Cast(One(), c.world, c.mode);
      EXPECT_EQ(Device().Record().Draws().size(), 1u) << pass;
      Device().SetRenderState(plat::RenderState::CullMode, culling);
      EndShadowCasters();
      EXPECT_EQ(Device().Record().Draws().size(), 1u) << pass;
    }
  }
  // Outside a pass a caster is drawn at once as well.
  StartRecord();
  Cast(One(), Moved(1, 2, 3));
  EXPECT_EQ(Device().Record().Draws().size(), 1u);
}

TEST_F(StillPartBatchTest, TheEndDrawsWithThePassStatesAndLeavesTheDeviceAsItFoundIt) {
  const std::vector<Caster> casters = {{&One(), Moved(5, 0, 0)}, {&Two(), Moved(0, 3, -2)}};
  for (int pass = 1; pass < StillPartBatch::kStillPasses; ++pass) Pass(casters);
  StartRecord();
  BeginShadowCasters();
  const std::uint32_t passCulling = Device().GetRenderState(plat::RenderState::CullMode);
  for (const auto& [mesh, world] : casters) Cast(*mesh, world);
  // What ran after the casters left other states and another world.
  Device().SetRenderState(plat::RenderState::CullMode, plat::Cull::None);
  const plat::Matrix later = Moved(9, 9, 9);
  Device().SetTransform(plat::TransformType::World, later);
  Device().Record().Clear();
  EndShadowCasters();

  ASSERT_EQ(Device().Record().Draws().size(), 1u);
  const auto culling = Device().Record().RenderStateValues(plat::RenderState::CullMode);
  ASSERT_EQ(culling.size(), 2u);
  EXPECT_EQ(culling[0], passCulling);
  EXPECT_EQ(culling[1], plat::Cull::None);
  EXPECT_EQ(Device().GetRenderState(plat::RenderState::CullMode), plat::Cull::None);
  const plat::Matrix world = Device().GetTransform(plat::TransformType::World);
  EXPECT_EQ(std::vector<float>(&world.m[0][0], &world.m[0][0] + 16), std::vector<float>(&later.m[0][0], &later.m[0][0] + 16));
}

}  // namespace
