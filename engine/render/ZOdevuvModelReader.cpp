/*
 * Reads a binary model file into a game object and a light manager. The whole file is loaded into
 * memory, and a Stream then reads little-endian values from it. A read past the end, or a charge
 * beyond the allocation budget, sets a broken flag that stays set; after that every read returns
 * zero. ReadBytes reads the header counts, then the mesh objects, the node trees and the lights,
 * in that order. It gives meshes and trees to the game object and lights to the manager. The
 * version text in the last five bytes decides some of the layout.
 */
#include "engine/render/ZOdevuvModelReader.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Globals.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/ZOdevuv3DObject.h"
#include "engine/render/ZOdevuvAssetPaths.h"
#include "engine/render/ZOdevuvGameObject.h"
#include "engine/render/ZOdevuvLightManager.h"
#include "engine/render/ZOdevuvNode.h"
#include "engine/render/ZOdevuvNodeTree.h"
#include "engine/render/ZOdevuvSubMesh.h"
#include "engine/render/TextureEntry.h"
#include "platform/os/MessageBox.h"
#include "platform/os/MissingFile.h"
#include "platform/os/Path.h"

using plat::Vec3;
using Stream = ZOdevuvModelReader::Stream;

namespace {

// A bounds record lists eight corners, each behind its own flag.
constexpr int kCornerCount = 8;
constexpr float kDefaultLightRange = 1000.0f;
// The version text takes up the file's final bytes. No record reads them, so a file that is read
// cleanly ends with exactly this many bytes left.
constexpr std::size_t kVersionBytes = 5;
// Why a file did not read, after its path in the load error.
constexpr const char* kRecordsCutShort = "the file ends inside its records, or a count in it runs past its end";
constexpr const char* kBytesLeftOver = "the file holds more than the records its header tells of";
// A node vertex is six floats: position and normal, with their axes interleaved.
constexpr std::size_t kNodeVertexBytes = 6 * 4;
// An unused key is skipped whole after its flag.
constexpr std::size_t kUnusedKeyBytes = 24;

// Smallest sizes of the records, for checking counts against what is left.
constexpr std::size_t kMinRecordBytes = 1;  // a clear flag

// What one record keeps, charged to the stream's allocation budget. A
// material and its maps are copied into the 3D object and again into the
// sub-mesh that takes it.
constexpr std::size_t kRecordCopies = 3;
// These costs only count toward the stream's budget. Nothing is allocated from them.
constexpr std::size_t kMaterialCost = kRecordCopies * sizeof(ModelMaterialRecord) + sizeof(plat::Material);
constexpr std::size_t kTextureMapCost = kRecordCopies * sizeof(ModelTextureMapRecord);
// Each vertex is charged for the decoded MeshVertex, kMeshVertexStride bytes and one 16-bit value.
constexpr std::size_t kVertexCost = sizeof(MeshVertex) + kMeshVertexStride + sizeof(std::uint16_t);
constexpr std::size_t kPositionKeyCost = sizeof(plat::Vec3) + sizeof(std::int32_t);
constexpr std::size_t kRotationKeyCost = sizeof(plat::Quaternion) + sizeof(std::int32_t);

// On a broken stream, each axis reads as 0.
Vec3 ReadVec3(Stream& file) {
  Vec3 v;
  v.x = file.F32();
  v.y = file.F32();
  v.z = file.F32();
  return v;
}

// The text after the last backslash; the whole text when there is none or
// it ends with one.
std::string_view FilePart(std::string_view path) {
  // Only backslashes split the path. "maps\\wood.bmp" gives "wood.bmp", while "maps\\" and
  // "wood.bmp" come back whole.
  const std::size_t slash = path.rfind('\\');
  if (slash == std::string_view::npos || slash + 1 == path.size()) return path;
  return path.substr(slash + 1);
}

// A key's time truncated toward zero; times beyond the 32-bit range are
// clamped to it, and a time that is no number becomes 0.
std::int32_t KeyTime(float time) {
  constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
  if (std::isnan(time)) return 0;
  // Clamping comes before the cast because converting an out-of-range float to int32 is undefined.
  // 3e9 gives INT32_MAX, and -1.7 truncates to -1.
  if (time >= kLimit) return INT32_MAX;
  if (time <= -kLimit) return INT32_MIN;
  return static_cast<std::int32_t>(time);
}

plat::LightType LightTypeForKind(std::int32_t kind) {
  // Kinds 1 and 3 map to spot, 2 and 4 to directional, and any other value, 0 included, to point.
  switch (kind) {
    case 1:
    case 3: return plat::LightType::Spot;
    case 2:
    case 4: return plat::LightType::Directional;
    default: return plat::LightType::Point;
  }
}

bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes) {
  std::FILE* file = plat::OpenFile(path, "rb");
  if (!file) return false;
  // The size is checked against kMaxFileSize before any buffer is sized. On any failure after
  // opening, bytes is left empty, and an empty buffer then reads as cut short.
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && static_cast<std::size_t>(size) <= ZOdevuvModelReader::kMaxFileSize &&
       std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(size));
    ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  if (!ok) bytes.clear();
  return true;
}

// A vertex's position and normal, which the files write axis by axis.
void ReadPositionAndNormal(Stream& file, MeshVertex& v) {
  v.position.x = file.F32();
  v.normal.x = file.F32();
  v.position.y = file.F32();
  v.normal.y = file.F32();
  v.position.z = file.F32();
  v.normal.z = file.F32();
}

}  // namespace

bool Stream::Take(std::size_t bytes, const std::uint8_t** at) {
  // The test is written as bytes > m_size - m_pos, not m_pos + bytes, so that a huge request
  // cannot wrap around. It relies on m_pos never passing m_size.
  if (m_broken || bytes > m_size - m_pos) {
    m_broken = true;
    return false;
  }
  *at = m_data + m_pos;
  m_pos += bytes;
  return true;
}

bool Stream::Charge(std::size_t bytes) {
  // The budget only goes down, so the total of all charges for one stream can never exceed its
  // starting budget.
  if (m_broken || bytes > m_budget) {
    m_broken = true;
    return false;
  }
  m_budget -= bytes;
  return true;
}

std::uint8_t Stream::U8() {
  const std::uint8_t* at = nullptr;
  return Take(1, &at) ? *at : 0;
}

std::int32_t Stream::I32() {
  const std::uint8_t* at = nullptr;
  if (!Take(4, &at)) return 0;
  // Bytes are put together in little-endian order whatever the host's order is. The bytes 01 00 00
  // 00 give 1.
  const std::uint32_t v = std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 |
                          std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
  return static_cast<std::int32_t>(v);
}

float Stream::F32() {
  const std::int32_t bits = I32();
  float value = 0;
  // The float takes the int's bit pattern unchanged.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void Stream::Skip(std::size_t bytes) {
  const std::uint8_t* at = nullptr;
  Take(bytes, &at);
}

std::string Stream::String() {
  const std::int32_t length = I32();
  // A negative length breaks the stream, and the string comes back empty.
  if (length < 0) Break();
  const std::uint8_t* at = nullptr;
  if (!Ok() || !Take(static_cast<std::size_t>(length), &at)) return {};
  return std::string(reinterpret_cast<const char*>(at), static_cast<std::size_t>(length));
}

std::int32_t Stream::Count(std::size_t minBytes) {
  const std::int32_t count = I32();
  // A count of zero or less gives 0 without breaking the stream. A count larger than the bytes
  // left could hold breaks it. For example, with 100 bytes left and minBytes 32, at most 3 records
  // pass.
  if (count <= 0) return 0;
  if (static_cast<std::size_t>(count) > Left() / minBytes) {
    Break();
    return 0;
  }
  return count;
}

float ZOdevuvModelReader::ParseVersion(const std::uint8_t* data, std::size_t size) {
  if (size < kVersionBytes) return 0.0f;
  char text[kVersionBytes + 1] = {};
  // The last five bytes are copied into a zero-terminated buffer, so strlen stops at any zero byte
  // inside them. Leading spaces and one '+' are skipped, and text that does not parse gives 0.
  std::memcpy(text, data + size - kVersionBytes, kVersionBytes);
  const char* p = text;
  const char* end = text + std::strlen(text);
  while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
  if (p < end && *p == '+') ++p;
  double value = 0.0;
  if (std::from_chars(p, end, value).ec != std::errc()) return 0.0f;
  return static_cast<float>(value);
}

bool ZOdevuvModelReader::ReadFile(const char* path, ZOdevuvGameObject* object,
                                  ZOdevuvLightManager* lights) {
  m_object = object;
  std::vector<std::uint8_t> bytes;
  if (!path) return false;
  if (!ReadWholeFile(path, bytes)) {
    plat::ReportIfMissing("model", path, "the object is drawn without it");
    return false;
  }
  // The resolved path is used only as the name in the error message.
  ReadBytes(bytes.data(), bytes.size(), plat::ResolvePath(path), object, lights);
  return true;
}

bool ZOdevuvModelReader::ReadBytes(const std::uint8_t* data, std::size_t size, std::string_view name,
                                   ZOdevuvGameObject* object, ZOdevuvLightManager* lights) {
  m_object = object;
  // m_version is set before the header is read, so the layout checks below see this file's
  // version.
  m_version = ParseVersion(data, size);
  Stream file(data, size);
  // The header's counts allocate nothing: each loop stops at the first
  // fault, so the records before a lying count are kept.
  file.I32();
  // The first and fifth header ints are read and ignored.
  const std::int32_t meshCount = file.I32();
  const std::int32_t treeCount = HasNodeTrees() ? file.I32() : 0;
  const std::int32_t lightCount = file.I32();
  file.I32();
  for (std::int32_t i = 0; i < meshCount && file.Ok(); ++i) {
    auto mesh = std::make_unique<ZOdevuv3DObject>();
    // The unique_ptr frees a mesh that fails, that is read from a stream broken along the way, or
    // that has no object to go to.
    if (ReadMeshObject(file, mesh.get()) && file.Ok() && object) object->AddMeshObject(mesh.release());
  }
  for (std::int32_t i = 0; i < treeCount && file.Ok(); ++i) {
    auto root = std::make_unique<ZOdevuvNode>();
    if (ReadNode(file, root.get(), 0) && file.Ok() && object) {
      auto* tree = new ZOdevuvNodeTree();
      // The tree takes ownership of the root before it is handed to the object.
      tree->root = std::move(root);
      object->AddNodeTree(tree);
    }
  }
  for (std::int32_t i = 0; i < lightCount && file.Ok(); ++i) {
    plat::Light light;
    if (!ReadLight(file, &light) || !file.Ok()) continue;
    // A range of zero becomes kDefaultLightRange. Every light is added switched on.
    if (light.range == 0.0f) light.range = kDefaultLightRange;
    if (lights) lights->AddLight(light, 1);
  }
  // The records end where the version text begins: bytes left over mean
  // that the file is not the model its header tells of (one cut short, its
  // version text lost, read in another version's layout, say).
  const char* fault = !file.Ok()                       ? kRecordsCutShort
                      : file.Left() != kVersionBytes   ? kBytesLeftOver
                                                       : nullptr;
  if (!fault) return true;
  plat::MessageBox(std::string(name) + ": " + fault, "Model Load Error", plat::kMbOk);
  return false;
}

bool ZOdevuvModelReader::ReadBounds(Stream& file, Vec3* corners, int count, Vec3* min, Vec3* max) {
  // With the leading flag clear, nothing more is read, and the outputs stay as the caller left
  // them. Each corner carries a fourth float that is dropped, and corners at or beyond count are
  // read but not kept.
  if (!file.Flag()) return false;
  for (int i = 0; i < kCornerCount; ++i) {
    if (!file.Flag()) continue;
    const Vec3 corner = ReadVec3(file);
    file.F32();
    if (i < count) corners[i] = corner;
  }
  if (file.Flag()) *min = ReadVec3(file);
  if (file.Flag()) *max = ReadVec3(file);
  return true;
}

void ZOdevuvModelReader::ReadMatrix(Stream& file, plat::Matrix* matrix) {
  // The sixteen floats are read row by row.
  for (auto& row : matrix->m) {
    for (float& value : row) value = file.F32();
  }
}

bool ZOdevuvModelReader::ReadMeshObject(Stream& file, ZOdevuv3DObject* object) {
  if (!file.Flag() || !file.Charge(sizeof(ZOdevuv3DObject))) return false;
  file.I32();
  object->SetName(file.String().c_str());
  object->kind = file.I32();
  Vec3 corners[kCornerCount], min, max;
  ReadBounds(file, corners, kCornerCount, &min, &max);
  // A mesh with exactly this name gets a zero box and zero corners.
  if (std::strcmp(object->GetName(), "Particle View 01") == 0) {
    for (Vec3& corner : corners) corner = Vec3{};
    min = max = Vec3{};
  }
  object->SetBoxCorners(corners, kCornerCount);
  object->SetBoxExtents(min, max);
  object->FillBoxVertexBuffer();
  ReadMatrix(file, &object->worldMatrix);
  // Without a geometry flag, the mesh is reported as read only when its kind is 4. ReadBytes keeps
  // only those.
  if (!file.Flag()) return object->kind == 4;
  const std::int32_t materialCount = file.Count(kMinRecordBytes);
  for (std::int32_t i = 0; i < materialCount && file.Ok(); ++i) {
    ModelMaterialRecord record;
    // The material is added even when ReadMaterial stops part way through.
    ReadMaterial(file, &record, 0);
    object->AddMaterial(&record, 0);
  }
  ReadMeshes(file, object);
  return true;
}

void ZOdevuvModelReader::ReadMeshes(Stream& file, ZOdevuv3DObject* object) {
  // A vertex is eight floats, or ten when there is a second texture coordinate pair.
  const std::size_t vertexBytes = HasSecondTexCoords() ? 40 : 32;
  const std::int32_t meshCount = file.Count(4);
  for (std::int32_t m = 0; m < meshCount && file.Ok(); ++m) {
    const std::int32_t n = file.Count(vertexBytes);
    // An oversized count breaks the stream, so the Charge below fails and nothing is allocated.
    if (n > ZOdevuv3DObject::kMaxSubMeshVertices) file.Break();
    if (!file.Charge(sizeof(ZOdevuvSubMesh) + kMaterialCost + std::size_t(n) * kVertexCost)) return;
    auto* vertices = new MeshVertex[static_cast<std::size_t>(n)];
    for (std::int32_t i = 0; i < n; ++i) {
      MeshVertex& v = vertices[i];
      ReadPositionAndNormal(file, v);
      v.u = file.F32();
      v.v = file.F32();
      // Without a second pair in the file, the second coordinates copy the first.
      v.su = HasSecondTexCoords() ? file.F32() : v.u;
      v.sv = HasSecondTexCoords() ? file.F32() : v.v;
    }
    // The vertices are taken as a triangle list. Seven vertices give 2 faces, with one vertex left
    // over.
    object->Init(n / 3, n, vertices);
  }
}

bool ZOdevuvModelReader::ReadMaterial(Stream& file, ModelMaterialRecord* record, int depth) {
  // Going too deep breaks the stream, so the Charge fails and the recursion stops.
  if (depth > kMaxMaterialDepth) file.Break();
  if (!file.Charge(kMaterialCost) || !file.Flag()) return false;
  float* f = record->floats;
  record->number = file.I32();
  CopyTextField(record->name, sizeof record->name, file.String());
  for (int i = 0; i < 8; ++i) f[i] = file.F32();  // ambient, diffuse
  file.Skip(4 * 4);
  for (int i = 8; i < 12; ++i) f[i] = file.F32();  // specular
  // After the specular colour, the file's five floats go to slots 13, 14, 12, 16 and 15 in that
  // order.
  f[13] = file.F32();  // power
  f[14] = file.F32();
  f[12] = file.F32();
  f[16] = file.F32();
  f[15] = file.F32();
  const std::int32_t mapCount = file.Count(kMinRecordBytes);
  for (std::int32_t i = 0; i < mapCount && file.Ok(); ++i) {
    record->textureMaps.emplace_back();
    ReadTextureMap(file, &record->textureMaps.back());
  }
  // One byte between the maps and the sub-materials is skipped.
  file.U8();
  const std::int32_t subCount = file.Count(kMinRecordBytes);
  for (std::int32_t i = 0; i < subCount && file.Ok(); ++i) {
    record->subMaterials.emplace_back();
    ReadMaterial(file, &record->subMaterials.back(), depth + 1);
  }
  return true;
}

bool ZOdevuvModelReader::ReadTextureMap(Stream& file, ModelTextureMapRecord* record) {
  if (!file.Charge(kTextureMapCost) || !file.Flag()) return false;
  CopyTextField(record->name, sizeof record->name, file.String());
  record->kind = file.I32();
  const std::string fileName = file.String();
  // A texture entry is registered only when the stream is intact, asset paths exist and the budget
  // allows it. Otherwise registryIndex keeps its earlier value.
  if (file.Ok() && g_assetPaths && file.Charge(sizeof(TextureEntry))) {
    auto entry = std::make_unique<TextureEntry>();
    CopyTextField(entry->fileName, sizeof entry->fileName, FilePart(fileName));
    CopyTextField(entry->mapName, sizeof entry->mapName, record->name);
    record->registryIndex = g_assetPaths->AddEntry(std::move(entry));
  }
  for (float& value : record->values) {
    // Each value is preceded by an int flag. When the flag is zero, the value keeps whatever it
    // held before.
    if (file.I32() != 0) value = file.F32();
  }
  for (int i = 0; i < 6; ++i) {
    if (file.I32() != 0) file.F32();
  }
  // This is an optional block of up to four 16-byte groups, each with its own flag.
  if (file.Flag()) {
    for (int i = 0; i < 4; ++i) {
      if (file.Flag()) file.Skip(4 * 4);
    }
  }
  return true;
}

bool ZOdevuvModelReader::ReadNode(Stream& file, ZOdevuvNode* node, int depth) {
  // Going too deep breaks the stream, so the flag or the Charge fails and the node reads nothing.
  if (depth > kMaxNodeDepth) file.Break();
  if (!file.Flag() || !file.Charge(sizeof(ZOdevuv3DObject))) return false;
  auto* object = new ZOdevuv3DObject();
  file.I32();
  const std::string name = file.String();
  object->SetName(name.c_str());
  object->kind = file.I32();
  Vec3 corners[kCornerCount], min, max;
  ReadBounds(file, corners, kCornerCount, &min, &max);
  object->SetBoxCorners(corners, kCornerCount);
  object->SetBoxExtents(min, max);
  object->FillBoxVertexBuffer();
  ReadMatrix(file, &object->worldMatrix);
  if (file.Flag()) ReadNodeGeometry(file, object);
  // The mesh is attached even when its geometry was cut short.
  node->SetMesh(object);
  const std::int32_t childCount = file.Count(kMinRecordBytes);
  // Each child is charged before it is made. A child is linked into the tree before it is read, so
  // a child that fails still stays in the tree.
  for (std::int32_t i = 0; i < childCount && file.Charge(sizeof(ZOdevuvNode)); ++i) {
    auto* child = new ZOdevuvNode();
    node->AddChild(child);
    child->SetParent(node);
    ReadNode(file, child, depth + 1);
  }
  // The keys come after all the children in the file.
  ReadKeys(file, node, name);
  return true;
}

void ZOdevuvModelReader::ReadNodeGeometry(Stream& file, ZOdevuv3DObject* object) {
  const std::int32_t n = file.Count(kNodeVertexBytes);
  if (n > ZOdevuv3DObject::kMaxSubMeshVertices) file.Break();
  if (!file.Charge(sizeof(ZOdevuvSubMesh) + std::size_t(n) * kVertexCost)) return;
  // With zero vertices, the object is initialised empty and nothing is allocated.
  if (n < 1) {
    object->Init(0, 0, nullptr);
    return;
  }
  auto* vertices = new MeshVertex[static_cast<std::size_t>(n)];
  for (std::int32_t i = 0; i < n; ++i) {
    ReadPositionAndNormal(file, vertices[i]);
  }
  // Only positions and normals come from the file. Texture coordinates keep MeshVertex's defaults.
  object->Init(n / 3, n, vertices);
}

void ZOdevuvModelReader::ReadKeys(Stream& file, ZOdevuvNode* node, const std::string& name) {
  const std::int32_t positionCount = file.Count(kMinRecordBytes);
  const std::int32_t rotationCount = file.Count(kMinRecordBytes);
  const std::int32_t unusedCount = file.Count(kMinRecordBytes);
  // Position and rotation keys are charged together before any slots are allocated.
  if (!file.Charge(std::size_t(positionCount) * kPositionKeyCost + std::size_t(rotationCount) * kRotationKeyCost)) {
    return;
  }
  node->AllocateKeys(name.c_str(), positionCount, rotationCount);
  for (std::int32_t i = 0; i < positionCount && file.Ok(); ++i) {
    // A key whose flag is clear leaves slot i as AllocateKeys made it.
    if (!file.Flag()) continue;
    file.I32();
    const float time = file.F32();
    const Vec3 p = ReadVec3(file);
    // The fourth float of a position key is dropped.
    file.F32();
    node->SetPositionKey(p.x, p.y, p.z, i, KeyTime(time));
  }
  for (std::int32_t i = 0; i < rotationCount && file.Ok(); ++i) {
    if (!file.Flag()) continue;
    file.I32();
    const float time = file.F32();
    const Vec3 r = ReadVec3(file);
    const float w = file.F32();
    node->SetRotationKey(r.x, r.y, r.z, w, i, KeyTime(time));
  }
  for (std::int32_t i = 0; i < unusedCount && file.Ok(); ++i) {
    if (file.Flag()) file.Skip(kUnusedKeyBytes);
  }
}

bool ZOdevuvModelReader::ReadLightProperty(Stream& file, plat::Light* light, int index) {
  const std::int32_t type = file.I32();
  // Type 0 carries no value and returns false. ReadLight ignores the result and moves on to the
  // next index.
  if (type == 0) return false;
  float value = -1.0f;
  plat::Color colour{-1.0f, -1.0f, -1.0f, -1.0f};
  switch (type) {
    case 1: value = file.F32(); break;
    case 2: file.I32(); break;
    case 3:
      if (file.U8() == 1) {
        colour.r = file.F32();
        colour.g = file.F32();
        colour.b = file.F32();
        file.F32();
      }
      break;
    case 4: file.String(); break;
    default: break;
  }
  // Index 0 sets the colours: alpha 255 for diffuse and ambient, 0 for specular. Components stay
  // at -1 when no colour was read. Indexes 2 to 4 get -1 unless the property was type 1, and
  // indexes 1, 5, 6 and 7 are read and dropped.
  switch (index) {
    case 0:
      light->diffuse = {colour.r, colour.g, colour.b, 255.0f};
      light->specular = {colour.r, colour.g, colour.b, 0.0f};
      light->ambient = {colour.r, colour.g, colour.b, 255.0f};
      break;
    case 2: light->attenuation0 = value; break;
    case 3: light->attenuation2 = value; break;
    case 4: light->falloff = value; break;
    default: break;
  }
  return true;
}

bool ZOdevuvModelReader::ReadLight(Stream& file, plat::Light* light) {
  if (!file.Flag()) return false;
  file.I32();
  file.String();
  light->type = LightTypeForKind(file.I32());
  Vec3 corners[kCornerCount], min, max;
  ReadBounds(file, corners, kCornerCount, &min, &max);
  plat::Matrix matrix;
  ReadMatrix(file, &matrix);
  // The light's position is the fourth row of its matrix.
  light->position = {matrix.m[3][0], matrix.m[3][1], matrix.m[3][2]};
  if (!file.Flag()) return false;
  file.U8();
  file.Skip(4 * 4);
  // Exactly eight properties are read for every light.
  for (int index = 0; index < 8; ++index) ReadLightProperty(file, light, index);
  // A byte other than 1 means there is no transform block, and the direction stays at its default.
  if (file.U8() != 1) return true;
  // The direction is the fourth row; without it the light keeps its default.
  for (int row = 0; row < 4; ++row) {
    if (!file.Flag()) continue;
    float values[4];
    for (float& value : values) value = file.F32();
    if (row == 3) light->direction = {values[0], values[1], values[2]};
  }
  return true;
}
