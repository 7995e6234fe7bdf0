/*
 * Collects the opaque parts of a pass and tracks, over passes, how long each identical part has
 * been drawn; a part is identical when it has the same sub-mesh serial, a bitwise-equal world and
 * the same colour map. At End the parts are split between ranges of a kept world-space vertex
 * buffer and parts drawn one by one. Begin records the render states, and Add accepts parts only
 * while those states and the first part's projection hold. End updates the streaks, matches parts
 * to buffer slots, rebuilds the buffer when a still part is missing or gaps exceed kMaxGaps, and
 * then sets the pass states, which RestoreStates undoes after drawing. Streaks, slots and the
 * buffer persist between passes until Reset.
 */
#include "engine/render/StillPartBatch.h"

#include <algorithm>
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
// only such parts can be carried into world space beforehand.
bool KeepsW(const plat::Matrix& m) { return m(0, 3) == 0.0f && m(1, 3) == 0.0f && m(2, 3) == 0.0f && m(3, 3) == 1.0f; }

// The vertices a sub-mesh's draw reads: its triangles' (its indices count up from 0).
std::uint32_t DrawnVertexCount(const ZOdevuvSubMesh& mesh) {
  // A sub-mesh without a buffer counts zero; otherwise the stored count is the buffer's bytes
  // divided by the stride.
  const std::size_t stored = mesh.vertexBuffer ? mesh.vertexBuffer->Length() / kMeshVertexStride : 0;
  // A negative face count counts as zero. Example: 10 faces with a buffer of 36 vertices give
  // min(30, 36) = 30.
  const auto drawn = static_cast<std::size_t>(std::max(mesh.faceCount, 0)) * kVerticesPerTriangle;
  return static_cast<std::uint32_t>(std::min(drawn, stored));
}

// The part's vertices with position and normal carried into the world.
void WriteWorldVertices(const StillPartBatch::Part& part, std::uint32_t count, MeshVertex* out) {
  // Bytes arrive through the buffer's read callback and each vertex is copied out with memcpy, so
  // the raw bytes need no alignment. The loop also stops where size runs out, leaving the rest of
  // out as the caller set it (zeros in Rebuild).
  part.mesh->vertexBuffer->Read([&](const std::uint8_t* bytes, std::size_t size) {
    for (std::uint32_t v = 0; v < count && (v + 1) * std::size_t(kMeshVertexStride) <= size; ++v) {
      MeshVertex vertex;
      std::memcpy(&vertex, bytes + std::size_t(v) * kMeshVertexStride, sizeof vertex);
      plat::Vec3TransformCoord(&vertex.position, plat::Vec3(vertex.position), part.world);
      plat::Vec3TransformNormal(&vertex.normal, plat::Vec3(vertex.normal), part.world);
      std::memcpy(out + v, &vertex, sizeof vertex);
    }
  });
}

}  // namespace

// Worlds compare byte for byte, so matrices equal in value but not in bits (0.0 against -0.0) make
// different keys.
bool StillPartBatch::Key::operator==(const Key& other) const {
  return serial == other.serial && colour == other.colour && std::memcmp(&world, &other.world, sizeof world) == 0;
}

// Hashes the world's bytes and the serial but not the colour; equal keys still hash alike, because
// equality also needs an equal world and serial.
std::size_t StillPartBatch::KeyHash::operator()(const Key& key) const {
  const std::string_view bytes(reinterpret_cast<const char*>(&key.world), sizeof key.world);
  return std::hash<std::string_view>()(bytes) ^ std::hash<std::uint64_t>()(key.serial);
}

StillPartBatch::Key StillPartBatch::KeyOf(const Part& part) { return Key{part.mesh->serial, part.world, part.colour}; }

StillPartBatch::States StillPartBatch::ReadStates(const plat::Device& device) {
  States states{};
  for (std::size_t i = 0; i < kWatchedCount; ++i) states[i] = device.GetRenderState(kWatchedStates[i]);
  return states;
}

void StillPartBatch::ApplyStates(plat::Device& device, const States& states) {
  for (std::size_t i = 0; i < kWatchedCount; ++i) {
    // Only the states that differ from the wanted ones are set.
    if (device.GetRenderState(kWatchedStates[i]) != states[i]) device.SetRenderState(kWatchedStates[i], states[i]);
  }
}

// Parts left from an unfinished pass are dropped; the states read here are what every later Add
// must find on the device.
void StillPartBatch::Begin(plat::Device& device) {
  m_collecting = true;
  m_parts.clear();
  m_passStates = ReadStates(device);
}

bool StillPartBatch::Add(const plat::Device& device, const Part& part, const plat::Matrix& projection) {
  if (!m_collecting || !part.mesh || !part.mesh->vertexBuffer || !KeepsW(part.world) ||
      ReadStates(device) != m_passStates) {
    return false;
  }
  // The first accepted part fixes the projection and later ones must match it byte for byte, since
  // the Plan carries one projection for the whole pass.
  if (m_parts.empty()) {
    m_projection = projection;
  } else if (std::memcmp(&projection, &m_projection, sizeof projection) != 0) {
    return false;
  }
  m_parts.push_back(part);
  return true;
}

StillPartBatch::KeyCounts StillPartBatch::CountParts() const {
  KeyCounts counts;
  for (const Part& part : m_parts) ++counts[KeyOf(part)];
  return counts;
}

// Each key seen this pass gets its streak from the last pass plus one, or 1 if it was absent; keys
// missing this pass are dropped, so a part that skips a pass starts again at 1. Duplicates count
// once because try_emplace keeps the first entry. Example: a part drawn in passes 1 to 8 reaches
// 8, and IsStill holds from pass 8.
void StillPartBatch::CountStreaks() {
  std::unordered_map<Key, int, KeyHash> streaks;
  for (const Part& part : m_parts) {
    const Key key = KeyOf(part);
    const auto [entry, added] = streaks.try_emplace(key, 1);
    if (!added) continue;
    const auto before = m_streaks.find(key);
    if (before != m_streaks.end()) entry->second = before->second + 1;
  }
  m_streaks = std::move(streaks);
}

bool StillPartBatch::IsStill(const Key& key) const {
  const auto found = m_streaks.find(key);
  return found != m_streaks.end() && found->second >= kStillPasses;
}

// Each collected part consumes one slot with its key, so two identical parts need two slots; a
// slot with no parts left for its key stays undrawn.
std::vector<bool> StillPartBatch::TakeSlots(KeyCounts& counts) const {
  std::vector<bool> drawn(m_slots.size(), false);
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const auto found = counts.find(m_slots[i].key);
    if (found == counts.end() || found->second == 0) continue;
    --found->second;
    drawn[i] = true;
  }
  return drawn;
}

std::vector<StillPartBatch::Range> StillPartBatch::RangesOf(const std::vector<bool>& drawn) const {
  std::vector<Range> ranges;
  bool open = false;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    const Slot& slot = m_slots[i];
    // An empty slot adds no triangles and does not break the open range.
    if (slot.vertexCount == 0) continue;
    // An undrawn slot closes the open range, leaving a gap in the buffer.
    if (!drawn[i]) {
      open = false;
      continue;
    }
    // A new range starts after a gap or where the colour changes. Example: X at 0 (36 vertices), X
    // at 36 undrawn and X at 72 (36 vertices) give {0,12,X} and {72,12,X}.
    if (!open || ranges.back().colour != slot.key.colour) ranges.push_back({slot.firstVertex, 0, slot.key.colour});
    ranges.back().triangles += slot.vertexCount / kVerticesPerTriangle;
    open = true;
  }
  return ranges;
}

std::vector<StillPartBatch::Range> StillPartBatch::PlanRanges(KeyCounts& left) const {
  // left starts as every part's count and ends holding only those that no slot took.
  left = CountParts();
  return RangesOf(TakeSlots(left));
}

bool StillPartBatch::NeedsRebuild(const KeyCounts& left, const std::vector<Range>& ranges) const {
  for (const auto& [key, count] : left) {
    // A still part with nothing in the buffer to draw it from forces a rebuild, so it joins the
    // buffer.
    if (count > 0 && IsStill(key)) return true;
  }
  // Each colour map takes a range of its own; the ranges beyond those are gaps.
  std::size_t colours = 0;
  for (std::size_t i = 0; i < ranges.size(); ++i) colours += (i == 0 || ranges[i].colour != ranges[i - 1].colour) ? 1 : 0;
  // Example: ranges X, X, Y, Y, Y hold 2 colours, so there are 3 gaps, which does not exceed
  // kMaxGaps.
  return ranges.size() - colours > kMaxGaps;
}

std::vector<StillPartBatch::Part> StillPartBatch::SinglesOf(KeyCounts& left) const {
  std::vector<Part> single;
  // Walks the parts in collection order and gives each remaining count of a key to that many
  // parts.
  for (const Part& part : m_parts) {
    const auto found = left.find(KeyOf(part));
    if (found == left.end() || found->second == 0) continue;
    --found->second;
    single.push_back(part);
  }
  return single;
}

StillPartBatch::Plan StillPartBatch::End(plat::Device& device) {
  m_collecting = false;
  // Streaks must be current before planning, because IsStill decides both the rebuild and what
  // Rebuild writes.
  CountStreaks();
  KeyCounts left;
  std::vector<Range> ranges = PlanRanges(left);
  if (NeedsRebuild(left, ranges)) {
    // Rebuild reads m_parts and replanning matches against the new slots, so both come before
    // m_parts is cleared. After a rebuild without a buffer there are no slots, and every part ends
    // up in left.
    Rebuild(device);
    ranges = PlanRanges(left);
  }
  Plan plan;
  plan.projection = m_projection;
  // Without ranges the buffer is not handed out, even when it exists.
  if (!ranges.empty()) {
    plan.merged = m_merged;
    plan.declaration = m_declaration;
    plan.ranges = std::move(ranges);
  }
  plan.single = SinglesOf(left);
  m_parts.clear();
  // The device's current states are saved for RestoreStates, and then the pass's states are set so
  // that ranges and singles draw as they were collected.
  m_endStates = ReadStates(device);
  ApplyStates(device, m_passStates);
  return plan;
}

void StillPartBatch::RestoreStates(plat::Device& device) const { ApplyStates(device, m_endStates); }

void StillPartBatch::Rebuild(plat::Device& device) {
  m_slots.clear();
  m_merged.reset();
  std::vector<const Part*> still;
  std::size_t vertices = 0;
  for (const Part& part : m_parts) {
    // Only parts whose streak has reached kStillPasses are written; the others stay singles.
    if (!IsStill(KeyOf(part))) continue;
    still.push_back(&part);
    vertices += DrawnVertexCount(*part.mesh);
  }
  // Without a buffer every part is drawn by itself.
  if (vertices == 0 || vertices > kMaxMergedVertices) return;
  // The stable sort groups parts by colour-map pointer, with std::less giving pointers a total
  // order, and keeps collection order within a colour, so each colour's slots are contiguous.
  std::stable_sort(still.begin(), still.end(),
                   [](const Part* a, const Part* b) { return std::less<const TextureEntry*>()(a->colour, b->colour); });
  // The declaration is made once and kept across rebuilds until Reset.
  if (!m_declaration) m_declaration = device.CreateVertexDeclaration(MeshVertexElements());
  m_merged = device.CreateVertexBuffer(static_cast<std::uint32_t>(vertices * kMeshVertexStride), plat::Usage::WriteOnly,
                                       0, plat::Pool::Managed);
  void* data = nullptr;
  if (!m_merged || !m_merged->Lock(0, 0, &data)) {
    m_merged.reset();
    return;
  }
  // Zeroed first, so any vertex a source buffer cannot supply stays at zero.
  std::memset(data, 0, vertices * kMeshVertexStride);
  auto* out = static_cast<MeshVertex*>(data);
  std::uint32_t first = 0;
  for (const Part* part : still) {
    const std::uint32_t count = DrawnVertexCount(*part->mesh);
    // Slots follow buffer order. Example: still parts of 36 and 24 vertices get slots at 0 and 36
    // in a 60-vertex buffer.
    m_slots.push_back({KeyOf(*part), first, count});
    WriteWorldVertices(*part, count, out + first);
    first += count;
  }
  m_merged->Unlock();
}

// With the streaks cleared, every part must stand still for kStillPasses passes again before it is
// merged.
void StillPartBatch::Reset() {
  m_collecting = false;
  m_parts.clear();
  m_streaks.clear();
  m_slots.clear();
  m_merged.reset();
  m_declaration.reset();
}
