/*
 * Turns vertex lists into sub-meshes and draws them. Init checks a list, registers the object's
 * light maps and copies the material record whose index is the sub-mesh's position. It then
 * creates a vertex buffer and a 16-bit index buffer, gives each triangle a tangent frame, writes
 * the buffers and resolves texture maps from the record, so AddMaterial must be called for the
 * records before their sub-meshes. Render rotates the device's world transform by the object's
 * rotation, draws each sub-mesh with an effect in the mode chosen for renderPass, and then
 * restores the transform. The bounding box is drawn as lines from eight corners.
 */
#include "engine/render/ZOdevuv3DObject.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvAssetPaths.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvSubMesh.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/IndexBuffer.h"
#include "platform/gfx/VertexBuffer.h"
#include "platform/math/Math.h"
#include "platform/os/AsciiText.h"
#include "platform/os/Path.h"

using plat::Vec3;

namespace {

constexpr float kDegreesToRadians = 0.01745329238474369f;
constexpr float kFlatTexCoords = 0.0001f;

// Tangent and binormal of one triangle from its positions and first
// texture coordinates; a triangle whose coordinates are (nearly) collinear,
// or whose frame is degenerate, gets the texture axes.
void TriangleFrame(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, Vec3& tangent,
                   Vec3& binormal) {
  tangent = {1, 0, 0};
  binormal = {0, 1, 0};
  const Vec3 e1 = b.position - a.position;
  const Vec3 e2 = c.position - a.position;
  const float du1 = b.u - a.u, dv1 = b.v - a.v;
  const float du2 = c.u - a.u, dv2 = c.v - a.v;
  const float det = du1 * dv2 - du2 * dv1;
  // A near-zero determinant of the texture-coordinate edges gives no usable directions, so the
  // default axes stay. Example: uv edges (1,0) and (2,0) give det 0.
  if (det > -kFlatTexCoords && det < kFlatTexCoords) return;
  // Solves e1 = t*du1 + bi*dv1 and e2 = t*du2 + bi*dv2 for t and bi.
  const Vec3 t = (e1 * dv2 - e2 * dv1) / det;
  const Vec3 bi = (e2 * du1 - e1 * du2) / det;
  const Vec3 n = plat::Vec3Cross(t, bi);
  const Vec3 bn = plat::Vec3Cross(bi, n);
  const Vec3 nt = plat::Vec3Cross(n, t);
  const Vec3 tb = plat::Vec3Cross(t, bi);
  const float d = plat::Vec3Dot(t, bn);  // the determinant of the rows t, bi, n
  // d is zero only when t and bi are parallel or one of them is zero; such a frame cannot be
  // inverted, so the defaults stay.
  if (d == 0.0f) return;
  // Both results are normalised, so only their directions reach the vertices.
  plat::Vec3NormalizeTo(&tangent, Vec3{bn.x, -nt.x, tb.x} / d);
  plat::Vec3NormalizeTo(&binormal, Vec3{-bn.y, nt.y, -tb.y} / d);
}

constexpr const char* kMeshIdLightMapSuffix = "LightingMap.tga";

// The number of a file name made of prefix, a mesh id as "%d" writes it and
// the suffix, compared without regard to case; -1 for any other name.
int32_t MeshIdOfLightMap(std::string_view file, std::string_view prefix) {
  const std::string_view suffix = kMeshIdLightMapSuffix;
  // The name must be longer than prefix and suffix together, so at least one character lies
  // between them; both ends compare without case.
  if (file.size() <= prefix.size() + suffix.size() || !plat::EqualsNoCase(file.substr(0, prefix.size()), prefix) ||
      !plat::EqualsNoCase(file.substr(file.size() - suffix.size()), suffix)) {
    return -1;
  }
  const std::string_view digits = file.substr(prefix.size(), file.size() - prefix.size() - suffix.size());
  // A leading zero is refused because "%d" never writes one; a lone "0" passes.
  if (digits.size() > 1 && digits[0] == '0') return -1;
  int32_t id = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  // The whole middle must parse, so a sign, a trailing character, overflow or a negative value
  // gives -1. Example: prefix "Name_" and "name_12lightingmap.TGA" give 12.
  if (error != std::errc() || end != digits.data() + digits.size() || id < 0) return -1;
  return id;
}

// The mesh ids of the light maps "<prefix><id>LightingMap.tga" that exist,
// ascending; prefix is a game path whose last part starts the file names.
std::vector<int32_t> ListLightMapIds(const std::string& prefix) {
  const std::size_t slash = prefix.find_last_of("\\/");
  // Without a slash the folder is empty and the whole prefix starts the file names.
  const std::string folder = slash == std::string::npos ? std::string() : prefix.substr(0, slash);
  const std::string_view filePrefix = std::string_view(prefix).substr(slash == std::string::npos ? 0 : slash + 1);
  std::vector<int32_t> ids;
  std::error_code error;
  // With an error code the iterator does not throw, and a folder that cannot be read yields no
  // ids.
  for (const auto& item : std::filesystem::directory_iterator(plat::ResolvePath(folder), error)) {
    const int32_t id = MeshIdOfLightMap(item.path().filename().string(), filePrefix);
    if (id >= 0) ids.push_back(id);
  }
  // Sorted and deduplicated, since names that differ only in case can give the same id.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

bool FileOpens(const EngineString& path) {
  // Opening the file for reading is the existence test; the file is closed at once.
  std::FILE* file = plat::OpenFile(path.CStr(), "r");
  if (!file) return false;
  std::fclose(file);
  return true;
}

}  // namespace

void ComputeTangents(int32_t vertexCount, MeshVertex* vertices) {
  if (!vertices) return;
  // Each three consecutive vertices form a triangle, and one or two left over at the end keep
  // their tangents. All three vertices of a triangle take the same frame, with no averaging across
  // triangles.
  for (int32_t t = 0; t + 2 < vertexCount; t += 3) {
    Vec3 tangent, binormal;
    TriangleFrame(vertices[t], vertices[t + 1], vertices[t + 2], tangent, binormal);
    for (int32_t k = t; k < t + 3; ++k) {
      vertices[k].tangent = tangent;
      vertices[k].binormal = binormal;
    }
  }
}

ZOdevuv3DObject::ZOdevuv3DObject() {
  plat::MatrixIdentity(&worldMatrix);
  // Without a current device there is no line buffer, and both FillBoxVertexBuffer and
  // DrawBoundingBox do nothing.
  if (plat::Device* device = CurrentDevice()) {
    m_boxLines = device->CreateVertexBuffer(kBoxLineVertices * kMeshVertexStride,
                                            plat::Usage::WriteOnly, kBoxLineFvf,
                                            plat::Pool::Default);
  }
}

ZOdevuv3DObject::~ZOdevuv3DObject() {
  // The object owns its sub-meshes: each one's data is released before it is deleted.
  for (ZOdevuvSubMesh* subMesh : m_subMeshes) {
    subMesh->ReleaseSubMeshData();
    delete subMesh;
  }
}

void ZOdevuv3DObject::SetName(const char* text) { CopyTextField(m_name, sizeof m_name, text ? text : ""); }

void ZOdevuv3DObject::AddMaterial(const ModelMaterialRecord* record, uint8_t flag) {
  if (record) {
    // The record is copied, so the caller keeps its own. Only non-null records are stored, while a
    // material is pushed on every call, so records and materials line up by index only when no
    // null is passed.
    auto copy = std::make_unique<ModelMaterialRecord>();
    CopyMaterialRecord(*record, *copy);
    m_records.push_back(std::move(copy));
  }
  plat::Material material;
  // With a record and flag 0 the material comes from the record, a zero power becoming 128.
  // Without a record it is a mid-grey default, and a record with a nonzero flag leaves the
  // material default-constructed.
  if (record && flag == 0) {
    material = MaterialFromRecord(record);
    if (material.power == 0.0f) material.power = 128.0f;
  } else if (!record) {
    material.diffuse = material.ambient = {0.5f, 0.5f, 0.5f, 0.5f};
    material.power = 128.0f;
  }
  m_materials.push_back(material);
}

void ZOdevuv3DObject::TakeMaterialRecord(ZOdevuvSubMesh& subMesh, plat::Vec2& tiling,
                                         plat::Vec2& offset) {
  // The record index is the number of sub-meshes made so far. Once records run out the sub-mesh
  // gets none, tiling and offset stay as passed, and ConvertMaterials later does nothing.
  if (static_cast<std::size_t>(m_subMeshCount) >= m_records.size()) return;
  subMesh.materialRecord = std::make_unique<ModelMaterialRecord>();
  CopyMaterialRecord(*m_records[static_cast<std::size_t>(m_subMeshCount)], *subMesh.materialRecord);
  const ModelMaterialRecord& record = *subMesh.materialRecord;
  // Tiling and offset are taken only from a record with exactly one map; FillBuffers then bakes
  // them into the first texture coordinates.
  if (record.textureMaps.size() == 1) {
    const ModelTextureMapRecord& map = record.textureMaps.front();
    tiling = {map.TilingU(), map.TilingV()};
    offset = {map.OffsetU(), map.OffsetV()};
  }
  subMesh.material = MaterialFromRecord(&record);
}

void ZOdevuv3DObject::FillBuffers(ZOdevuvSubMesh& subMesh, const MeshVertex* vertices,
                                  bool lightMapped, const plat::Vec2& tiling,
                                  const plat::Vec2& offset) {
  // The index buffer receives 0..count-1, so draws read vertices in list order; Init's limit on
  // the count keeps each index within 16 bits.
  const auto count = static_cast<std::uint32_t>(subMesh.vertexCount);
  void* data = nullptr;
  // A missing buffer or a failed lock skips only that buffer.
  if (subMesh.indexBuffer && subMesh.indexBuffer->Lock(0, 0, &data)) {
    auto* indices = static_cast<std::uint16_t*>(data);
    for (std::uint32_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint16_t>(i);
    subMesh.indexBuffer->Unlock();
  }
  if (!subMesh.vertexBuffer || !subMesh.vertexBuffer->Lock(0, 0, &data)) return;
  auto* out = static_cast<MeshVertex*>(data);
  for (std::uint32_t i = 0; i < count; ++i) {
    MeshVertex v = vertices[i];
    // Example: tiling (2,2), offset (0.5,0) and u = 0.25 give u = 1.0.
    v.u = v.u * tiling.x + offset.x;
    v.v = v.v * tiling.y + offset.y;
    // Without a light map the second texture coordinates are zeroed.
    if (!lightMapped) v.su = v.sv = 0.0f;
    std::memcpy(&out[i], &v, sizeof v);
  }
  subMesh.vertexBuffer->Unlock();
}

void ZOdevuv3DObject::Init(int32_t faceCount, int32_t vertexCount, MeshVertex* vertices) {
  // A list beyond what 16-bit indices reach (or a nonsensical count) would
  // draw scrambled triangles: it is refused. Writers split such lists.
  const bool usable = vertexCount >= 0 && vertexCount <= kMaxSubMeshVertices && faceCount >= 0 &&
                      faceCount <= vertexCount / 3 && (vertices || vertexCount == 0);
  // Init takes ownership of vertices and frees them on refusal as well as at the end. Example: 9
  // vertices with 3 faces pass, while 9 vertices with 4 faces are refused.
  if (!usable) {
    delete[] vertices;
    return;
  }
  // The mesh id is recorded before LoadLightMap, so this sub-mesh's id is among those tried.
  m_meshIds.push_back(TakeMeshId());
  auto* subMesh = new ZOdevuvSubMesh();
  subMesh->vertexCount = vertexCount;
  subMesh->faceCount = faceCount;
  // Only a return of 1 counts as light-mapped; the light map is registered before ConvertMaterials
  // looks one up.
  const bool lightMapped = LoadLightMap(m_name) == 1;
  plat::Vec2 tiling{1, 1}, offset{0, 0};
  // Called before m_subMeshCount grows, so it takes the record at this sub-mesh's index.
  TakeMaterialRecord(*subMesh, tiling, offset);
  // Buffers are made only with a device and at least one vertex; otherwise FillBuffers finds none
  // and writes nothing.
  if (plat::Device* device = CurrentDevice(); device && vertexCount > 0) {
    const auto n = static_cast<std::uint32_t>(vertexCount);
    subMesh->vertexBuffer = device->CreateVertexBuffer(n * kMeshVertexStride, plat::Usage::WriteOnly,
                                                       0, plat::Pool::Managed);
    // Two bytes per 16-bit index, one index per vertex.
    subMesh->indexBuffer = device->CreateIndexBuffer(n * 2, 0, plat::Pool::Managed);
  }
  m_faceCount += faceCount;
  m_vertexCount += vertexCount;
  // Tangents are computed before the copy so that the buffer receives them.
  ComputeTangents(vertexCount, vertices);
  FillBuffers(*subMesh, vertices, lightMapped, tiling, offset);
  // Counting up here makes the next Init take the next record.
  ++m_subMeshCount;
  ConvertMaterials(subMesh);
  m_subMeshes.push_back(subMesh);
  delete[] vertices;
}

uint8_t ZOdevuv3DObject::RegisterLightMap(const EngineString& folder, const EngineString& file,
                                          const EngineString& name) {
  const EngineString path = folder + "\\" + file;
  if (!FileOpens(path)) return 0;
  auto entry = std::make_unique<TextureEntry>();
  CopyTextField(entry->fileName, sizeof entry->fileName, file.Std());
  CopyTextField(entry->ownerName, sizeof entry->ownerName, name.Std());
  entry->lightMap = 1;
  // The entry is loaded, then handed to the asset registry, which owns it from here on.
  g_assetPaths->LoadTexture(path.CStr(), entry.get());
  g_assetPaths->AddEntry(std::move(entry));
  return 1;
}

uint8_t ZOdevuv3DObject::LoadLightMap(const EngineString& name) {
  if (!g_assetPaths) return 0;
  const EngineString folder = g_assetPaths->GetLightMapFolder();
  if (folder.Length() == 0) return 0;
  // The .dds name is tried first, then the .tga name, then the per-mesh-id names; the first two
  // return as soon as one registers.
  if (RegisterLightMap(folder, name + "LightingMap.dds", name)) return 1;
  if (RegisterLightMap(folder, name + "LightingMap.tga", name)) return 1;
  // One listing of the folder per object and name instead of one file look-up
  // per earlier sub-mesh: a model of many sub-meshes loads in linear time.
  const EngineString listKey = folder + "\\" + name;
  // The listing is cached per folder and name and is made again only when either changes.
  if (!m_lightMapIdsListed || m_lightMapListKey.Std() != listKey.Std()) {
    m_lightMapIds = ListLightMapIds(listKey.Std() + "_");
    m_lightMapListKey = listKey;
    m_lightMapIdsListed = true;
  }
  // The ids are in the order of this object's sub-meshes, which take
  // ascending ids; only those with a material of their own are tried.
  const auto tried = m_meshIds.begin() + std::ptrdiff_t(std::min(m_materials.size(), m_meshIds.size()));
  uint8_t found = 0;
  for (const int32_t listed : m_lightMapIds) {
    // binary_search relies on m_meshIds being ascending.
    if (!std::binary_search(m_meshIds.begin(), tried, listed)) continue;
    EngineString id;
    id.Format("_%d", listed);
    // Every matching file is registered, and found stays 1 once any one succeeds.
    if (RegisterLightMap(folder, name + id + kMeshIdLightMapSuffix, name)) found = 1;
  }
  return found;
}

namespace {

TextureEntry* EntryOf(const ModelTextureMapRecord& map) {
  // Null when there is no asset registry.
  return g_assetPaths ? g_assetPaths->GetTextureByIndex(map.registryIndex) : nullptr;
}

// A map of a record that has its own maps.
void TakeDirectMap(ZOdevuvSubMesh& subMesh, const ModelTextureMapRecord& map, TextureEntry* entry) {
  // Unlisted kinds are ignored, and only bump maps also take tiling and offset.
  switch (map.kind) {
    case 1: subMesh.colourMap = entry; break;
    case 3: subMesh.glossMap = entry; break;
    case 2: subMesh.specularMap = entry; break;
    case 8:
      subMesh.bumpMap = entry;
      subMesh.bumpTiling = {map.TilingU(), map.TilingV()};
      subMesh.bumpOffset = {map.OffsetU(), map.OffsetV()};
      break;
    case 6: subMesh.opacityMap = entry; break;
    default: break;
  }
}

// A map of a sub-material: the kinds are numbered differently there.
void TakeSubMaterialMap(ZOdevuvSubMesh& subMesh, const ModelTextureMapRecord& map) {
  TextureEntry* entry = EntryOf(map);
  // Here kind 3 is the specular map and kind 4 the gloss map, unlike in TakeDirectMap; no tiling
  // or offset is kept.
  switch (map.kind) {
    case 1: subMesh.colourMap = entry; break;
    case 4: subMesh.glossMap = entry; break;
    case 3: subMesh.specularMap = entry; break;
    case 8: subMesh.bumpMap = entry; break;
    case 6: subMesh.opacityMap = entry; break;
    default: break;
  }
}

// The material ends as the last sub-material's. Maps without a registry index are skipped, and
// those beyond kCompositeCapacity are dropped, with the count starting from zero on each call.
void TakeCompositeMaps(ZOdevuvSubMesh& subMesh, const ModelMaterialRecord& record) {
  subMesh.compositeFlag = 1;
  subMesh.compositeCount = 0;
  for (const ModelMaterialRecord& sub : record.subMaterials) {
    subMesh.material = MaterialFromRecord(&sub);
    for (const ModelTextureMapRecord& map : sub.textureMaps) {
      if (map.registryIndex == -1 || subMesh.compositeCount >= ZOdevuvSubMesh::kCompositeCapacity) {
        continue;
      }
      const int i = subMesh.compositeCount++;
      subMesh.compositeTextures[i] = EntryOf(map);
      subMesh.compositeTiling[i] = {map.TilingU(), map.TilingV()};
      subMesh.compositeOffset[i] = {map.OffsetU(), map.OffsetV()};
    }
  }
}

}  // namespace

void ZOdevuv3DObject::ConvertMaterials(ZOdevuvSubMesh* subMesh) {
  if (!subMesh || !subMesh->materialRecord) return;
  const ModelMaterialRecord& record = *subMesh->materialRecord;
  // The light map is looked up by the object's name and is null without a registry.
  subMesh->lightMap = g_assetPaths ? g_assetPaths->FindTexture(m_name) : nullptr;
  if (!record.textureMaps.empty()) {
    // Base textures are used only when the record holds exactly kBaseCount maps, so a map's
    // position always indexes baseTextures within bounds.
    const bool threeBase = record.textureMaps.size() == ZOdevuvSubMesh::kBaseCount;
    for (std::size_t i = 0; i < record.textureMaps.size(); ++i) {
      const ModelTextureMapRecord& map = record.textureMaps[i];
      if (map.registryIndex == -1) continue;
      TextureEntry* entry = EntryOf(map);
      // Other kinds, and kind 12 when the map count differs, go to the direct slots.
      if (map.kind == 12 && threeBase) {
        subMesh->baseFlag = 1;
        subMesh->baseTextures[i] = entry;
        subMesh->baseTiling[i] = {map.TilingU(), map.TilingV()};
        subMesh->baseOffset[i] = {map.OffsetU(), map.OffsetV()};
      } else {
        TakeDirectMap(*subMesh, map, entry);
      }
    }
    // A record with maps of its own ignores its sub-materials.
    return;
  }
  // A record named "composite" gathers its sub-materials' maps into the composite slots.
  if (std::strcmp(record.name, "composite") == 0) {
    TakeCompositeMaps(*subMesh, record);
    return;
  }
  // Otherwise each sub-material overwrites the material and every slot its maps name, so the last
  // one wins.
  for (const ModelMaterialRecord& sub : record.subMaterials) {
    subMesh->material = MaterialFromRecord(&sub);
    for (const ModelTextureMapRecord& map : sub.textureMaps) TakeSubMaterialMap(*subMesh, map);
  }
}

void ZOdevuv3DObject::SetBoxExtents(const Vec3& min, const Vec3& max) {
  m_boxMin = m_boxMinCopy = min;
  m_boxMax = m_boxMaxCopy = max;
}

void ZOdevuv3DObject::SetBoxCorners(const Vec3* corners, int count) {
  // At most eight corners are taken; the rest keep their earlier values.
  for (int i = 0; i < count && i < 8; ++i) m_corners[i] = corners[i];
}

void ZOdevuv3DObject::FillBoxVertexBuffer() {
  // The two corners of each pair differ in one bit of the corner index (bit 0, 1 or 2), so with
  // corners numbered that way the twelve pairs are the box's edges.
  static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}, {4, 5}, {6, 7},
                                        {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  void* data = nullptr;
  if (!m_boxLines || !m_boxLines->Lock(0, 0, &data)) return;
  auto* bytes = static_cast<std::uint8_t*>(data);
  for (int e = 0; e < 12; ++e) {
    for (int end = 0; end < 2; ++end) {
      // Only the position at the start of each stride-wide vertex is written.
      std::memcpy(bytes + (e * 2 + end) * kMeshVertexStride, &m_corners[kEdges[e][end]], sizeof(Vec3));
    }
  }
  m_boxLines->Unlock();
}

void ZOdevuv3DObject::DrawBoundingBox() {
  plat::Device* device = CurrentDevice();
  if (!device || !m_boxLines) return;
  device->SetMaterial(ZOdevuvDevice::FillMaterial(1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1000.0f));
  device->SetTexture(0, nullptr);
  device->SetStreamSource(0, m_boxLines, 0, kMeshVertexStride);
  device->SetFVF(kBoxLineFvf);
  // Twelve lines of two vertices each, as FillBoxVertexBuffer writes them, so the buffer must be
  // filled first.
  device->DrawPrimitive(plat::PrimitiveType::LineList, 0, 12);
}

int32_t ZOdevuv3DObject::SelectRenderMode(int32_t pass, const ZOdevuvSubMesh& s) {
  const bool colour = s.colourMap, opacity = s.opacityMap, bump = s.bumpMap;
  const bool gloss = s.glossMap, specular = s.specularMap;
  // Pass 0 takes the first match in this order, so a composite sub-mesh draws as composite
  // whatever maps it has. Each later pass draws either the sub-meshes with an opacity map or those
  // without.
  switch (pass) {
    case 0:
      if (s.compositeFlag) return kModeComposite;
      if (s.baseFlag) return kModeBaseBlend;
      if (!colour) return kModeWithoutColour;
      if (bump) return kModeBump;
      if (specular) return kModeSpecularAdded;
      if (gloss) return kModeSpecularMapped;
      if (!opacity) return kModePlainTextured;
      return kModeNone;  // colour with opacity: only the transparent passes draw it
    case 1: return colour && opacity ? kModeTransparent : kModeNone;
    case 2: return opacity ? kModeNone : kModeShadowedScene;
    case 3: return opacity ? kModeNone : kModeShadowMap;
    case 4: return colour && opacity ? kModeShadowedSceneTransparent : kModeNone;
    case 5: return colour && opacity ? kModeShadowMapTransparent : kModeNone;
    case 6: return colour && !opacity ? kModeAddedOpaque : kModeNone;
    case 7: return colour && opacity ? kModeAddedTransparent : kModeNone;
    default: return kModeNone;
  }
}

void ZOdevuv3DObject::SetSubMeshFilters(plat::Device& device) {
  // Stages 0 and 1 filter linearly, and only stage 0 gets the mip filter and bias.
  for (std::uint32_t stage = 0; stage < 2; ++stage) {
    device.SetSamplerState(stage, plat::SamplerState::MinFilter, plat::TextureFilter::Linear);
    device.SetSamplerState(stage, plat::SamplerState::MagFilter, plat::TextureFilter::Linear);
  }
  // The bias comes from g_device when there is one, else the default.
  const float lodBias = g_device ? g_device->GetMipLodBias() : ZOdevuvDevice::kDefaultMipLodBias;
  device.SetSamplerState(0, plat::SamplerState::MipMapLodBias, plat::FloatBits(lodBias));
  device.SetSamplerState(0, plat::SamplerState::MipFilter, plat::TextureFilter::Linear);
}

void ZOdevuv3DObject::Render() {
  plat::Device* device = CurrentDevice();
  if (!device) return;
  // The caller's world transform is kept and put back at the end, so the rotation does not reach
  // later draws.
  const plat::Matrix kept = device->GetTransform(plat::TransformType::World);
  plat::Matrix rx, ry, rz;
  plat::MatrixRotationX(&rx, rotation.x * kDegreesToRadians);
  plat::MatrixRotationY(&ry, rotation.y * kDegreesToRadians);
  plat::MatrixRotationZ(&rz, rotation.z * kDegreesToRadians);
  // Rotation is in degrees; the three rotations are multiplied before the kept world in the order
  // shown.
  device->SetTransform(plat::TransformType::World, rz * ry * rx * kept);
  for (ZOdevuvSubMesh* subMesh : m_subMeshes) {
    // Sub-meshes without a main effect are skipped, including the filter setup.
    if (!subMesh->mainEffect) continue;
    SetSubMeshFilters(*device);
    subMesh->simpleFlag = simpleFlag;
    const int32_t mode = SelectRenderMode(renderPass, *subMesh);
    // A negative mode draws nothing.
    if (mode >= 0) subMesh->RenderSubMeshWithEffect(mode);
    // Texture stages 0 to 2 are cleared after each sub-mesh so the next one does not inherit its
    // textures.
    for (std::uint32_t stage = 0; stage < 3; ++stage) device->SetTexture(stage, nullptr);
  }
  // Fill mode is set to solid after the draws.
  device->SetRenderState(plat::RenderState::FillMode, plat::Fill::Solid);
  device->SetTransform(plat::TransformType::World, kept);
}
