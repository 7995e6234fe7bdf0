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

// A world that keeps w at one maps a point as the shader would after it:
// only such casters can be carried into world space beforehand.
bool KeepsW(const plat::Matrix& m) { return m(0, 3) == 0.0f && m(1, 3) == 0.0f && m(2, 3) == 0.0f && m(3, 3) == 1.0f; }

std::uint32_t DrawnVertexCount(const ZOdevuvSubMesh& mesh) {
  const auto drawn = static_cast<std::size_t>(mesh.faceCount) * 3;
  return static_cast<std::uint32_t>(drawn < mesh.positions.size() ? drawn : mesh.positions.size());
}

// The buffer's length in bytes must fit the device's 32-bit lengths.
constexpr std::size_t kMaxMergedVertices = UINT32_MAX / kMeshVertexStride;

}  // namespace

bool ShadowCasterBatch::Key::operator==(const Key& other) const {
  return serial == other.serial && std::memcmp(&world, &other.world, sizeof world) == 0;
}

std::size_t ShadowCasterBatch::KeyHash::operator()(const Key& key) const {
  const std::string_view bytes(reinterpret_cast<const char*>(&key.world), sizeof key.world);
  return std::hash<std::string_view>()(bytes) ^ std::hash<std::uint64_t>()(key.serial);
}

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
  if (!m_collecting || mesh.positions.empty() || !KeepsW(world) || ReadStates(device) != m_passStates) return false;
  m_casters.push_back({&mesh, world});
  return true;
}

ShadowCasterBatch::KeyCounts ShadowCasterBatch::Count(const std::vector<Caster>& casters) {
  KeyCounts counts;
  for (const Caster& caster : casters) ++counts[Key{caster.mesh->serial, caster.world}];
  return counts;
}

std::vector<bool> ShadowCasterBatch::Take(const std::vector<Caster>& casters, KeyCounts counts) {
  std::vector<bool> taken(casters.size(), false);
  for (std::size_t i = 0; i < casters.size(); ++i) {
    const auto found = counts.find(Key{casters[i].mesh->serial, casters[i].world});
    if (found == counts.end() || found->second == 0) continue;
    --found->second;
    taken[i] = true;
  }
  return taken;
}

ShadowCasterBatch::Plan ShadowCasterBatch::End(plat::Device& device) {
  m_collecting = false;
  std::vector<bool> merged = Take(m_casters, m_cached);
  const std::vector<bool> still = Take(m_casters, m_previous);
  std::size_t mergedCount = 0;
  bool stillOutside = false;
  for (std::size_t i = 0; i < m_casters.size(); ++i) {
    mergedCount += merged[i] ? 1 : 0;
    stillOutside = stillOutside || (still[i] && !merged[i]);
  }
  // A cached caster gone (or moved) would leave its shadow behind; one that
  // stands still outside the buffer would cost a draw of its own for good.
  if (mergedCount != m_cachedCount || stillOutside) merged = Rebuild(device, still);
  m_previous = Count(m_casters);
  Plan plan;
  plan.merged = m_mergedTriangles > 0 ? m_merged : nullptr;
  plan.declaration = m_declaration;
  plan.mergedTriangles = m_mergedTriangles;
  for (std::size_t i = 0; i < m_casters.size(); ++i) {
    if (!merged[i]) plan.single.push_back(m_casters[i]);
  }
  m_casters.clear();
  m_endStates = ReadStates(device);
  ApplyStates(device, m_passStates);
  return plan;
}

void ShadowCasterBatch::RestoreStates(plat::Device& device) const { ApplyStates(device, m_endStates); }

std::vector<bool> ShadowCasterBatch::Rebuild(plat::Device& device, const std::vector<bool>& still) {
  m_merged.reset();
  m_mergedTriangles = 0;
  m_cached.clear();
  m_cachedCount = 0;
  std::size_t vertices = 0;
  std::vector<Caster> kept;
  for (std::size_t i = 0; i < m_casters.size(); ++i) {
    if (!still[i]) continue;
    kept.push_back(m_casters[i]);
    vertices += DrawnVertexCount(*m_casters[i].mesh);
  }
  const std::vector<bool> none(m_casters.size(), false);
  if (vertices > kMaxMergedVertices) return none;
  m_cached = Count(kept);
  m_cachedCount = kept.size();
  if (vertices == 0) return still;
  if (!m_declaration) m_declaration = device.CreateVertexDeclaration(MeshVertexElements());
  m_merged = device.CreateVertexBuffer(static_cast<std::uint32_t>(vertices * kMeshVertexStride), plat::Usage::WriteOnly,
                                       0, plat::Pool::Managed);
  void* data = nullptr;
  if (!m_merged || !m_merged->Lock(0, 0, &data)) {
    // Without the buffer every caster is drawn by itself.
    m_merged.reset();
    m_cached.clear();
    m_cachedCount = 0;
    return none;
  }
  auto* out = static_cast<MeshVertex*>(data);
  for (const Caster& caster : kept) {
    const std::uint32_t count = DrawnVertexCount(*caster.mesh);
    for (std::uint32_t v = 0; v < count; ++v) {
      MeshVertex vertex;
      plat::Vec3TransformCoord(&vertex.position, caster.mesh->positions[v], caster.world);
      std::memcpy(out++, &vertex, sizeof vertex);
    }
  }
  m_merged->Unlock();
  m_mergedTriangles = static_cast<std::uint32_t>(vertices / 3);
  return still;
}

void ShadowCasterBatch::Reset() {
  m_collecting = false;
  m_casters.clear();
  m_previous.clear();
  m_cached.clear();
  m_cachedCount = 0;
  m_merged.reset();
  m_declaration.reset();
  m_mergedTriangles = 0;
}
