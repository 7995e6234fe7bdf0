/*
 * Checks ZOdevuv3DObject as the model reader drives it. Materials are queued with AddMaterial, and
 * each Init call then builds one sub-mesh from the next queued material and a vertex list. The
 * cases cover tangents per triangle, default material values, texture-map kinds mapped to sub-mesh
 * slots, and light maps found in g_assetPaths' second folder and shared between entries. The rest
 * covers the vertex limit, the bounding-box line buffer, and the world transform that Render sets
 * and restores on the recording device.
 */
#include "engine/render/ZOdevuv3DObject.h"

#include <algorithm>
#include <cmath>

#include "tests/engine/render/ModelTestSupport.h"

namespace {

using modeltest::EngineFixture;
using modeltest::NewVertices;
using modeltest::Vertex;
using plat::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Vertices are taken three at a time. The second triangle's edges are 4 long with texture steps of
// 2, the first's are 2 long with steps of 1, so after normalising both give tangent +x and
// binormal +z.
TEST(ComputeTangents, FollowTheTextureAxesOfEachTriangle) {
  // u grows along +x and v along +z; the second triangle is the first one
  // larger, with a larger texture on it, and has the same unit frame.
  MeshVertex v[8] = {Vertex({0, 0, 0}, 0, 0), Vertex({2, 0, 0}, 1, 0), Vertex({0, 0, 2}, 0, 1),
                     Vertex({1, 1, 1}, 0, 0), Vertex({5, 1, 1}, 2, 0), Vertex({1, 1, 5}, 0, 2),
                     Vertex({5, 5, 5}, 0, 0), Vertex({6, 5, 5}, 1, 1)};
  // Sentinel values that show whether the two leftover vertices are written.
  v[6].tangent = v[7].tangent = {9, 9, 9};
  ComputeTangents(8, v);
  for (int i = 0; i < 6; ++i) {
    ExpectNear(v[i].tangent, {1, 0, 0});
    ExpectNear(v[i].binormal, {0, 0, 1});
  }
  // The two vertices after the last whole triangle keep what they had.
  EXPECT_EQ(v[6].tangent, (Vec3{9, 9, 9}));
  EXPECT_EQ(v[7].tangent, (Vec3{9, 9, 9}));
}

TEST(ComputeTangents, DegenerateTrianglesGetTheTextureAxes) {
  // Collinear texture coordinates, and a triangle whose positions all meet
  // in one point (a zero frame that must not be divided by).
  MeshVertex v[6] = {Vertex({0, 0, 0}, 0, 0), Vertex({1, 0, 0}, 0.5f, 0.5f), Vertex({0, 1, 0}, 1, 1),
                     Vertex({3, 3, 3}, 0, 0), Vertex({3, 3, 3}, 1, 0), Vertex({3, 3, 3}, 0, 1)};
  // Both fallbacks are exact constants, so EXPECT_EQ is used rather than a tolerance.
  ComputeTangents(6, v);
  for (const MeshVertex& vertex : v) {
    EXPECT_EQ(vertex.tangent, (Vec3{1, 0, 0}));
    EXPECT_EQ(vertex.binormal, (Vec3{0, 1, 0}));
  }
}

// Builds a record whose maps carry only a kind and a registry index. Other tests pass -1 as the
// index.
ModelMaterialRecord RecordWithMaps(std::vector<std::pair<int, int>> kindsAndEntries) {
  ModelMaterialRecord record;
  for (auto [kind, entry] : kindsAndEntries) {
    ModelTextureMapRecord map;
    map.kind = kind;
    map.registryIndex = entry;
    record.textureMaps.push_back(map);
  }
  return record;
}

class Object3DTest : public EngineFixture {
 protected:
  // The returned index is where g_assetPaths stored the entry, which GetTextureByIndex later
  // resolves.
  int AddEntry(const char* file) {
    auto entry = std::make_unique<TextureEntry>();
    CopyTextField(entry->fileName, sizeof entry->fileName, file);
    return g_assetPaths->AddEntry(std::move(entry));
  }
  // The u values 0.25 and 1 and the v values 0.5 and 1 are chosen so that offset and tiling
  // visibly move them.
  std::vector<MeshVertex> Triangle() {
    return {Vertex({0, 0, 0}, 0.25f, 0.5f), Vertex({1, 0, 0}, 1, 0.5f), Vertex({0, 1, 0}, 0.25f, 1)};
  }
};

// Power 0 becomes 128. A null record gives diffuse and ambient of 0.5 and power 128. Only the two
// non-null records are kept in GetMaterialRecords.
TEST_F(Object3DTest, MaterialsWithoutPowerOrRecordGetDefaults) {
  ZOdevuv3DObject object;
  ModelMaterialRecord record;
  record.floats[4] = 0.7f;  // diffuse red
  record.floats[0] = 0.3f;  // ambient red
  object.AddMaterial(&record, 0);
  object.AddMaterial(nullptr, 0);
  record.floats[13] = 12;
  object.AddMaterial(&record, 0);
  const auto& m = object.GetMaterials();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_FLOAT_EQ(m[0].power, 128.0f);
  EXPECT_FLOAT_EQ(m[0].diffuse.r, 0.7f);
  EXPECT_FLOAT_EQ(m[0].ambient.r, 0.3f);
  EXPECT_FLOAT_EQ(m[1].diffuse.g, 0.5f);
  EXPECT_FLOAT_EQ(m[1].ambient.a, 0.5f);
  EXPECT_FLOAT_EQ(m[1].power, 128.0f);
  EXPECT_FLOAT_EQ(m[2].power, 12.0f);
  EXPECT_EQ(object.GetMaterialRecords().size(), 2u);
}

// With tiling 2 and offset 0.5, u 0.25 becomes 0.25 × 2 + 0.5 = 1, and v 0.5 becomes 0.5 × 2 + 0 =
// 1. The second coordinate set 0.75 is zeroed, because no light map exists for "Tiled". The
// indices are 16-bit little-endian: 0,1,2 is stored as the bytes 0,0,1,0,2,0.
TEST_F(Object3DTest, SingleMapTilingMovesCoordinatesAndNoLightMapClearsTheSecondSet) {
  ZOdevuv3DObject object;
  object.SetName("Tiled");
  ModelMaterialRecord record = RecordWithMaps({{1, AddEntry("stone.png")}});
  record.textureMaps[0].values[0] = 0.5f;  // offset u
  record.textureMaps[0].values[2] = 2.0f;  // tiling u
  record.textureMaps[0].values[3] = 2.0f;  // tiling v
  object.AddMaterial(&record, 0);
  std::vector<MeshVertex> vertices = Triangle();
  vertices[0].su = vertices[0].sv = 0.75f;
  object.Init(1, 3, NewVertices(vertices));
  ASSERT_EQ(object.GetSubMeshCount(), 1);
  const ZOdevuvSubMesh& subMesh = *object.GetSubMeshes()[0];
  const auto stored = modeltest::BufferVertices(subMesh);
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_FLOAT_EQ(stored[0].u, 1.0f);
  EXPECT_FLOAT_EQ(stored[0].v, 1.0f);
  EXPECT_FLOAT_EQ(stored[0].su, 0.0f);
  EXPECT_FLOAT_EQ(stored[0].sv, 0.0f);
  EXPECT_EQ(subMesh.colourMap, g_assetPaths->GetTextureByIndex(0));
  std::vector<std::uint8_t> indices;
  ASSERT_TRUE(subMesh.indexBuffer->CopyOut(0, 6, indices));
  EXPECT_EQ(indices, (std::vector<std::uint8_t>{0, 0, 1, 0, 2, 0}));
}

// Top-level kinds: 1 colour, 2 specular, 3 gloss, 6 opacity and 8 bump. Inside sub-materials, kind
// 4 fills gloss and kind 3 fills specular.
TEST_F(Object3DTest, MapKindsGoToTheirSlots) {
  const int a = AddEntry("a.png"), b = AddEntry("b.png"), c = AddEntry("c.png");
  struct Case {
    const char* what;
    ModelMaterialRecord record;
    // A pointer to member, so one loop can check a different slot for each case.
    TextureEntry* ZOdevuvSubMesh::*slot;
    int entry;
  };
  ModelMaterialRecord sub = RecordWithMaps({{4, b}, {3, c}});
  ModelMaterialRecord parent;
  parent.subMaterials = {RecordWithMaps({{1, a}}), sub};
  const Case cases[] = {
      {"colour", RecordWithMaps({{1, a}, {2, b}}), &ZOdevuvSubMesh::colourMap, a},
      {"specular", RecordWithMaps({{1, a}, {2, b}}), &ZOdevuvSubMesh::specularMap, b},
      {"gloss", RecordWithMaps({{3, c}, {6, a}}), &ZOdevuvSubMesh::glossMap, c},
      {"opacity", RecordWithMaps({{3, c}, {6, a}}), &ZOdevuvSubMesh::opacityMap, a},
      {"bump", RecordWithMaps({{8, b}}), &ZOdevuvSubMesh::bumpMap, b},
      {"sub-material colour", parent, &ZOdevuvSubMesh::colourMap, a},
      {"sub-material gloss is kind 4", parent, &ZOdevuvSubMesh::glossMap, b},
      {"sub-material specular is kind 3", parent, &ZOdevuvSubMesh::specularMap, c},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ZOdevuv3DObject object;
    object.AddMaterial(&k.record, 0);
    object.Init(1, 3, NewVertices(Triangle()));
    ASSERT_EQ(object.GetSubMeshCount(), 1);
    EXPECT_EQ(object.GetSubMeshes()[0]->*k.slot, g_assetPaths->GetTextureByIndex(k.entry));
  }
}

// Kind 12 maps fill the base textures, with values[2] as their tiling. The composite's maps are
// gathered over its sub-materials, skipping the -1 entry: e0, e1, e2, e0 gives count 4, slot 1
// holds e1 and slot 3 holds e0.
TEST_F(Object3DTest, ThreeBaseMapsAndCompositeMaterials) {
  const int e0 = AddEntry("m0.png"), e1 = AddEntry("m1.png"), e2 = AddEntry("m2.png");
  ZOdevuv3DObject object;
  ModelMaterialRecord base = RecordWithMaps({{12, e0}, {12, e1}, {12, e2}});
  base.textureMaps[2].values[2] = 4;
  ModelMaterialRecord composite;
  CopyTextField(composite.name, sizeof composite.name, "composite");
  ModelMaterialRecord first = RecordWithMaps({{1, e0}, {1, -1}, {1, e1}});
  ModelMaterialRecord second = RecordWithMaps({{1, e2}, {5, e0}});
  second.floats[4] = 0.25f;
  composite.subMaterials = {first, second};
  object.AddMaterial(&base, 0);
  object.AddMaterial(&composite, 0);
  object.Init(1, 3, NewVertices(Triangle()));
  // The second Init builds the second sub-mesh from the second queued material, the composite.
  object.Init(1, 3, NewVertices(Triangle()));
  ASSERT_EQ(object.GetSubMeshCount(), 2);

  const ZOdevuvSubMesh& b = *object.GetSubMeshes()[0];
  EXPECT_TRUE(b.baseFlag);
  EXPECT_EQ(b.baseTextures[2], g_assetPaths->GetTextureByIndex(e2));
  EXPECT_FLOAT_EQ(b.baseTiling[2].x, 4);
  EXPECT_EQ(b.colourMap, nullptr);

  const ZOdevuvSubMesh& c = *object.GetSubMeshes()[1];
  EXPECT_TRUE(c.compositeFlag);
  EXPECT_EQ(c.compositeCount, 4);
  EXPECT_EQ(c.compositeTextures[1], g_assetPaths->GetTextureByIndex(e1));
  EXPECT_EQ(c.compositeTextures[3], g_assetPaths->GetTextureByIndex(e0));
  // The sub-mesh's diffuse red comes out as the second sub-material's 0.25.
  EXPECT_FLOAT_EQ(c.material.diffuse.r, 0.25f);
}

// The file is named after the object with "LightingMap.tga" appended. Three sub-meshes give three
// entries: the first owns the texture, and the other two borrow that same texture. With a light
// map present, the second coordinate set is kept (su 0.5).
TEST_F(Object3DTest, LightMapsAreFoundByObjectNameAndShared) {
  WriteImage("lm/HouseLightingMap.tga");
  g_assetPaths->SetSecondPath(PathOf("lm").c_str());
  ZOdevuv3DObject house;
  house.SetName("House");
  std::vector<MeshVertex> vertices = Triangle();
  vertices[1].su = 0.5f;
  for (int list = 0; list < 3; ++list) house.Init(1, 3, NewVertices(vertices));
  ASSERT_EQ(g_assetPaths->GetEntryCount(), 3);
  const TextureEntry* first = g_assetPaths->GetTextureByIndex(0);
  EXPECT_STREQ(first->fileName, "HouseLightingMap.tga");
  EXPECT_STREQ(first->ownerName, "House");
  EXPECT_TRUE(first->lightMap);
  ASSERT_TRUE(first->HasTexture());
  for (int i = 1; i < 3; ++i) {
    const TextureEntry* other = g_assetPaths->GetTextureByIndex(i);
    EXPECT_TRUE(other->borrowed);
    EXPECT_EQ(other->GetTexture(), first->GetTexture());
  }
  EXPECT_FLOAT_EQ(modeltest::BufferVertices(*house.GetSubMeshes()[0])[1].su, 0.5f);

  // A second object of that name finds the first one's light map.
  ZOdevuv3DObject again;
  again.SetName("House");
  again.AddMaterial(nullptr, 0);
  ModelMaterialRecord record = RecordWithMaps({{1, -1}});
  again.AddMaterial(&record, 0);
  again.Init(1, 3, NewVertices(Triangle()));
  EXPECT_EQ(again.GetSubMeshes()[0]->lightMap, first);
}

// The id-based name is the object name, an underscore, the mesh id, then "LightingMap.tga". The
// file exists before Init runs, so the first sub-mesh finds it.
TEST_F(Object3DTest, LightMapsNamedByMeshIdAreTriedPerMaterial) {
  ZOdevuv3DObject object;
  object.SetName("Shed");
  object.AddMaterial(nullptr, 0);
  g_assetPaths->SetSecondPath(PathOf("lm").c_str());
  // The first sub-mesh of this engine gets id 0.
  WriteImage("lm/Shed_0LightingMap.tga");
  object.Init(1, 3, NewVertices(Triangle()));
  ASSERT_EQ(object.GetMeshIds().size(), 1u);
  ASSERT_EQ(object.GetMeshIds()[0], 0);
  ASSERT_EQ(g_assetPaths->GetEntryCount(), 1);
  EXPECT_STREQ(g_assetPaths->GetTextureByIndex(0)->fileName, "Shed_0LightingMap.tga");
}

// The file name is matched without regard to case, and the entry stores the capitalised name. "01"
// does not match id 1, and another object's file is ignored. The entry count after each Init is 0,
// 1 and 2, and every entry is named Shed_1LightingMap.tga.
TEST_F(Object3DTest, MeshIdLightMapsOfSubMeshesWithMaterialsAreFoundWhateverTheirCase) {
  ZOdevuv3DObject object;
  object.SetName("Shed");
  object.AddMaterial(nullptr, 0);
  object.AddMaterial(nullptr, 0);
  g_assetPaths->SetSecondPath(PathOf("lm").c_str());
  WriteImage("lm/shed_1lightingmap.TGA");  // the second sub-mesh's id
  WriteImage("lm/Shed_01LightingMap.tga");  // not how an id is written
  WriteImage("lm/Shed_2LightingMap.tga");   // the third sub-mesh has no material
  WriteImage("lm/Barn_0LightingMap.tga");   // another object's
  const int entriesAfter[] = {0, 1, 2};
  for (int i = 0; i < 3; ++i) {
    object.Init(1, 3, NewVertices(Triangle()));
    EXPECT_EQ(g_assetPaths->GetEntryCount(), entriesAfter[i]) << "sub-mesh " << i;
  }
  ASSERT_EQ(object.GetMeshIds(), (std::vector<int32_t>{0, 1, 2}));
  for (int i = 0; i < g_assetPaths->GetEntryCount(); ++i) {
    EXPECT_STREQ(g_assetPaths->GetTextureByIndex(i)->fileName, "Shed_1LightingMap.tga");
  }
}

namespace {

// The game paths looked up while an object of empty sub-meshes loads with
// the light-map folder set.
uint64_t LookupsToLoad(int subMeshes) {
  // Each call uses a fresh object, so the two counts can be compared. "Crowd" has no light-map
  // file, and each Init builds an empty sub-mesh.
  ZOdevuv3DObject object;
  object.SetName("Crowd");
  const uint64_t before = plat::PathLookupCount();
  for (int i = 0; i < subMeshes; ++i) {
    object.AddMaterial(nullptr, 0);
    object.Init(0, 0, nullptr);
  }
  EXPECT_EQ(object.GetSubMeshCount(), subMeshes);
  return plat::PathLookupCount() - before;
}

}  // namespace

// The folder holds one unrelated image, so every look-up searches a non-empty folder and finds
// nothing.
TEST_F(Object3DTest, ManySubMeshesLoadWithFileLookUpsLinearInTheirCountWithALightMapFolder) {
  // Each sub-mesh looks for the light maps of every earlier one: done file by
  // file, the look-ups grow with the square of the sub-mesh count. Three
  // times the sub-meshes must take at most three times the look-ups, not
  // nine. (engine_bench's BM_SubMeshLoadWithALightMapFolder times the same.)
  constexpr int kFewSubMeshes = 100;
  g_assetPaths->SetSecondPath(PathOf("lm").c_str());
  WriteImage("lm/Other.tga");
  const uint64_t few = LookupsToLoad(kFewSubMeshes);
  const uint64_t many = LookupsToLoad(3 * kFewSubMeshes);
  EXPECT_GE(few, uint64_t(kFewSubMeshes)) << "each sub-mesh looks for its light map";
  EXPECT_LE(many, 3 * few) << few << " look-ups, then " << many;
}

// kMaxSubMeshVertices + 3 vertices, and 5 faces over 3 vertices, are both refused without adding a
// sub-mesh or vertices. Exactly kMaxSubMeshVertices is accepted.
TEST_F(Object3DTest, ListsBeyondSixteenBitIndicesAreRefused) {
  ZOdevuv3DObject object;
  std::vector<MeshVertex> many(ZOdevuv3DObject::kMaxSubMeshVertices + 3);
  object.Init(static_cast<int32_t>(many.size() / 3), static_cast<int32_t>(many.size()), NewVertices(many));
  object.Init(5, 3, NewVertices(Triangle()));  // more faces than vertices make
  EXPECT_EQ(object.GetSubMeshCount(), 0);
  EXPECT_EQ(object.GetVertexCount(), 0);
  many.resize(ZOdevuv3DObject::kMaxSubMeshVertices);
  object.Init(static_cast<int32_t>(many.size() / 3), static_cast<int32_t>(many.size()), NewVertices(many));
  EXPECT_EQ(object.GetSubMeshCount(), 1);
}

// Corner i holds (i, 10+i, 20+i), so every vertex shows which corner it came from. The twelve
// edges join corners that differ in exactly one bit: bit 0, then bit 1, then bit 2.
TEST_F(Object3DTest, BoxLinesJoinTheCornersAlongTheTwelveEdges) {
  ZOdevuv3DObject object;
  Vec3 corners[8];
  for (int i = 0; i < 8; ++i) corners[i] = {float(i), float(10 + i), float(20 + i)};
  object.SetBoxCorners(corners, 8);
  object.FillBoxVertexBuffer();
  std::vector<std::uint8_t> bytes;
  // 12 edges × 2 ends = 24 vertices of 64 bytes each. The position sits at the start of each
  // vertex.
  ASSERT_TRUE(object.GetBoxLineBuffer()->CopyOut(0, 24 * 64, bytes));
  const int edges[12][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {4, 5}, {6, 7},
                            {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (int e = 0; e < 12; ++e) {
    for (int end = 0; end < 2; ++end) {
      Vec3 p;
      std::memcpy(&p, bytes.data() + (e * 2 + end) * 64, sizeof p);
      EXPECT_EQ(p, corners[edges[e][end]]) << e;
    }
  }
  // The box must draw as a single line list of 12 lines with the same 64-byte stride.
  Device().Record().Enable(true);
  Device().BeginScene();
  object.DrawBoundingBox();
  const auto draws = Device().Record().Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].type, plat::PrimitiveType::LineList);
  EXPECT_EQ(draws[0].primitiveCount, 12u);
  EXPECT_EQ(draws[0].stride, 64u);
}

// The rotation is in degrees. While drawing, the world becomes rotate-Y(90°) times the caller's
// world, and afterwards the caller's world is set back. The recorded sampler bias -4.8 is compared
// as float bits.
TEST_F(Object3DTest, RenderTurnsTheWorldAndPutsItBack) {
  modeltest::EffectSpec base{"BaseEffects", {"BaseShaders"}, {}};
  LoadEffect(base);
  ZOdevuv3DObject object;
  object.Init(1, 3, NewVertices(Triangle()));
  object.rotation = {0, 90, 0};
  plat::Matrix world;
  plat::MatrixTranslation(&world, 1, 2, 3);
  Device().SetTransform(plat::TransformType::World, world);
  Device().Record().Enable(true);
  Device().BeginScene();
  object.Render();  // pass 0 without a colour map: mode 6
  std::vector<plat::Matrix> worlds;
  for (const auto& e : Device().Record().Events()) {
    // Only world transforms are kept, so other transform events do not disturb the count of two.
    if (const auto* t = e.Get<plat::TransformEvent>(); t && t->type == plat::TransformType::World) {
      worlds.push_back(t->matrix);
    }
  }
  ASSERT_EQ(worlds.size(), 2u);
  plat::Matrix turn;
  // 0.01745329... is π/180, the degrees-to-radians factor.
  plat::MatrixRotationY(&turn, 90 * 0.01745329238474369f);
  EXPECT_EQ(worlds[0], turn * world);
  EXPECT_EQ(worlds[1], world);
  EXPECT_EQ(Device().Record().Draws().size(), 1u);
  EXPECT_EQ(Device().GetSamplerState(0, plat::SamplerState::MipMapLodBias), plat::FloatBits(-4.8f));
}

}  // namespace
