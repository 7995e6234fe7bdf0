/*
 * Batches a shadow pass's casters. Each caster is keyed by its mesh's serial and its world matrix,
 * and a key seen in kStillPasses passes in a row counts as still. Still casters are copied into
 * one world-space vertex buffer, one slot each, and End draws the slots whose casters came back as
 * contiguous triangle ranges. It writes the buffer again when a still caster has no slot or the
 * ranges exceed kMaxRanges; every other caster is handed back to be drawn by itself. Begin notes
 * the watched render states, and End puts them back.
 */
#include "engine/render/ShadowCasterBatch.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/render/MeshVertex.h"
#include "engine/render/ZOdevuvSubMesh.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/VertexBuffer.h"
#include "platform/math/Math.h"

namespace {

// The buffer's length in bytes must fit the device's 32-bit lengths.
constexpr std::size_t kMaxMergedVertices = UINT32_MAX / kMeshVertexStride;
constexpr std::uint32_t kVerticesPerTriangle = 3;

// A world that keeps w at one maps a point as the shader would after it:
// only such casters can be carried into world space beforehand.
bool KeepsW(const plat::Matrix& m) { return m(0, 3) == 0.0f && m(1, 3) == 0.0f && m(2, 3) == 0.0f && m(3, 3) == 1.0f; }

std::uint32_t DrawnVertexCount(const ZOdevuvSubMesh& mesh) {
  const auto drawn = static_cast<std::size_t>(mesh.faceCount) * kVerticesPerTriangle;
  // Treated as a triangle list without indices: 100 faces over 400 positions give 300 vertices,
  // capped by the positions held.
  return static_cast<std::uint32_t>(drawn < mesh.positions.size() ? drawn : mesh.positions.size());
}

}  // namespace

bool ShadowCasterBatch::Key::operator==(const Key& other) const {
  // Matrices must match byte for byte, which is also how the hash reads them, so 0.0 and -0.0
  // differ.
  return serial == other.serial && std::memcmp(&world, &other.world, sizeof world) == 0;
}

std::size_t ShadowCasterBatch::KeyHash::operator()(const Key& key) const {
  const std::string_view bytes(reinterpret_cast<const char*>(&key.world), sizeof key.world);
  return std::hash<std::string_view>()(bytes) ^ std::hash<std::uint64_t>()(key.serial);
}

ShadowCasterBatch::Key ShadowCasterBatch::KeyOf(const Caster& caster) { return Key{caster.mesh->serial, caster.world}; }

ShadowCasterBatch::States ShadowCasterBatch::ReadStates(const plat::Device& device) {
  States states{};
  for (std::size_t i = 0; i < kWatchedCount; ++i) states[i] = device.GetRenderState(kWatchedStates[i]);
  return states;
}

void ShadowCasterBatch::ApplyStates(plat::Device& device, const States& states) {
  for (std::size_t i = 0; i < kWatchedCount; ++i) {
    if (device.GetRenderState(kWatchedStates[i]) != states[i]) device.SetRenderState(kWatchedStates[i], states[i]);
  }
}

void ShadowCasterBatch::Begin(plat::Device& device) {
  m_collecting = true;
  m_casters.clear();
  m_passStates = ReadStates(device);
}

bool ShadowCasterBatch::Add(const plat::Device& device, ZOdevuvSubMesh& mesh, const plat::Matrix& world) {
  // The states are read again for each caster, so a caster drawn under different states is drawn
  // at once.
  if (!m_collecting || mesh.positions.empty() || !KeepsW(world) || ReadStates(device) != m_passStates) return false;
  // Only the mesh's address is kept, so the mesh must live until End.
  m_casters.push_back({&mesh, world});
  return true;
}

void ShadowCasterBatch::CountStreaks() {
  std::unordered_map<Key, int, KeyHash> streaks;
  for (const Caster& caster : m_casters) {
    const Key key = KeyOf(caster);
    // A key repeated within one pass counts once. A key seen in this pass and the two before gets
    // 3, and a key missing from this pass is forgotten.
    const auto [entry, added] = streaks.try_emplace(key, 1);
    if (!added) continue;
    const auto before = m_streaks.find(key);
    if (before != m_streaks.end()) entry->second = before->second + 1;
  }
  m_streaks = std::move(streaks);
}

bool ShadowCasterBatch::IsStill(const Key& key) const {
  const auto found = m_streaks.find(key);
  return found != m_streaks.end() && found->second >= kStillPasses;
}

std::vector<bool> ShadowCasterBatch::TakeSlots(KeyCounts& casts) const {
  // Each slot uses up one caster of its key; any counts left afterwards are casters with no slot.
  std::vector<bool> cast(m_slots.size(), false);
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const auto found = casts.find(m_slots[i].key);
    if (found == casts.end() || found->second == 0) continue;
    --found->second;
    cast[i] = true;
  }
  return cast;
}

std::vector<ShadowCasterBatch::Range> ShadowCasterBatch::RangesOf(const std::vector<bool>& cast) const {
  std::vector<Range> ranges;
  bool open = false;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    // An empty slot holds no vertices, so skipping it keeps its neighbours contiguous.
    if (m_slots[i].vertexCount == 0) continue;
    if (!cast[i]) {
      open = false;
      continue;
    }
    if (!open) ranges.push_back({m_slots[i].firstVertex, 0});
    ranges.back().triangles += m_slots[i].vertexCount / kVerticesPerTriangle;
    open = true;
  }
  return ranges;
}

ShadowCasterBatch::Plan ShadowCasterBatch::End(plat::Device& device) {
  m_collecting = false;
  CountStreaks();
  KeyCounts casts;
  for (const Caster& caster : m_casters) ++casts[KeyOf(caster)];
  std::vector<bool> cast = TakeSlots(casts);
  std::vector<Range> ranges = RangesOf(cast);
  bool stillOutside = false;
  // A still caster without a slot means the buffer is out of date.
  for (const auto& [key, left] : casts) stillOutside = stillOutside || (left > 0 && IsStill(key));
  if (stillOutside || ranges.size() > kMaxRanges) {
    Rebuild(device);
    casts.clear();
    for (const Caster& caster : m_casters) ++casts[KeyOf(caster)];
    // The slots have changed, so the matching is done again.
    cast = TakeSlots(casts);
    ranges = RangesOf(cast);
  }
  Plan plan;
  if (!ranges.empty()) {
    plan.merged = m_merged;
    plan.declaration = m_declaration;
    plan.ranges = std::move(ranges);
  }
  // Casters whose key was not used up by the slots are drawn one by one.
  for (const Caster& caster : m_casters) {
    const auto left = casts.find(KeyOf(caster));
    if (left == casts.end() || left->second == 0) continue;
    --left->second;
    plan.single.push_back(caster);
  }
  m_casters.clear();
  // The states End found are kept for RestoreStates before the pass's own states are set for
  // drawing the plan.
  m_endStates = ReadStates(device);
  ApplyStates(device, m_passStates);
  return plan;
}

void ShadowCasterBatch::RestoreStates(plat::Device& device) const { ApplyStates(device, m_endStates); }

void ShadowCasterBatch::Rebuild(plat::Device& device) {
  m_slots.clear();
  m_merged.reset();
  std::vector<const Caster*> still;
  std::size_t vertices = 0;
  // Each still caster gets a slot in collection order, so a repeated key gets one slot per caster.
  for (const Caster& caster : m_casters) {
    if (!IsStill(KeyOf(caster))) continue;
    still.push_back(&caster);
    vertices += DrawnVertexCount(*caster.mesh);
  }
  // Without a buffer every caster is drawn by itself.
  if (vertices == 0 || vertices > kMaxMergedVertices) return;
  // The declaration is made once and kept until Reset.
  if (!m_declaration) m_declaration = device.CreateVertexDeclaration(MeshVertexElements());
  m_merged = device.CreateVertexBuffer(static_cast<std::uint32_t>(vertices * kMeshVertexStride), plat::Usage::WriteOnly,
                                       0, plat::Pool::Managed);
  void* data = nullptr;
  // A failed lock leaves no slots, so every caster is drawn by itself.
  if (!m_merged || !m_merged->Lock(0, 0, &data)) {
    m_merged.reset();
    return;
  }
  auto* out = static_cast<MeshVertex*>(data);
  std::uint32_t first = 0;
  for (const Caster* caster : still) {
    const std::uint32_t count = DrawnVertexCount(*caster->mesh);
    m_slots.push_back({KeyOf(*caster), first, count});
    for (std::uint32_t v = 0; v < count; ++v) {
      MeshVertex vertex;
      // Only positions are written; KeepsW holds w at one, so the transform divides by 1.
      plat::Vec3TransformCoord(&vertex.position, caster->mesh->positions[v], caster->world);
      std::memcpy(out++, &vertex, sizeof vertex);
    }
    first += count;
  }
  m_merged->Unlock();
}

void ShadowCasterBatch::Reset() {
  m_collecting = false;
  m_casters.clear();
  // Forgets every streak, so each caster must stand still for kStillPasses passes again before it
  // is merged.
  m_streaks.clear();
  m_slots.clear();
  m_merged.reset();
  m_declaration.reset();
}
