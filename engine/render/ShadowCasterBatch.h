#pragma once
// The opaque casters of one shadow pass. Each sub-mesh drawn into the
// shadow map costs the driver a draw of its own, and most of them are the
// parts of buildings that stand where they stood in the last frame. Between
// Begin and End the casters are collected; End draws those that stood still
// since the last pass from one vertex buffer that holds them in world space,
// kept from frame to frame and written again only when that set changes,
// and hands back the rest (moving rides, things that just appeared) to be
// drawn one by one. Opaque casters keep only the nearest depth of each
// texel, so their order does not change the map.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gfx/DeviceTypes.h"
#include "platform/math/Types.h"

namespace plat {
class Device;
class VertexBuffer;
class VertexDeclaration;
}  // namespace plat

class ZOdevuvSubMesh;

class ShadowCasterBatch {
 public:
  struct Caster {
    ZOdevuvSubMesh* mesh = nullptr;
    plat::Matrix world;
  };
  // What End leaves to draw: the still casters in one buffer of world-space
  // vertices (null when there are none) and the others one by one.
  struct Plan {
    std::shared_ptr<plat::VertexBuffer> merged;
    std::shared_ptr<plat::VertexDeclaration> declaration;
    std::uint32_t mergedTriangles = 0;
    std::vector<Caster> single;
  };

  // Opens the pass and notes the render states its casters are drawn with.
  void Begin(plat::Device& device);
  bool Collecting() const { return m_collecting; }
  // Keeps the caster for End; false when it must be drawn now: no pass is
  // open, the device's render states are not the pass's, the sub-mesh has
  // no positions or its world does not keep w at one.
  bool Add(const plat::Device& device, ZOdevuvSubMesh& mesh, const plat::Matrix& world);
  // Closes the pass, writing the merged buffer again when the still set
  // changed, and sets the pass's render states for the draws that follow.
  Plan End(plat::Device& device);
  // Puts back the render states End found, after the plan is drawn.
  void RestoreStates(plat::Device& device) const;
  // Drops the buffers and what is remembered of the last pass.
  void Reset();

  // The render states a caster must meet to be collected.
  static constexpr plat::RenderState kWatchedStates[] = {
      plat::RenderState::CullMode,        plat::RenderState::FillMode,        plat::RenderState::ZEnable,
      plat::RenderState::ZWriteEnable,    plat::RenderState::ZFunc,           plat::RenderState::AlphaTestEnable,
      plat::RenderState::StencilEnable,   plat::RenderState::ColorWriteEnable, plat::RenderState::DepthBias,
      plat::RenderState::SlopeScaleDepthBias, plat::RenderState::ScissorTestEnable};
  static constexpr std::size_t kWatchedCount = sizeof kWatchedStates / sizeof kWatchedStates[0];

 private:
  struct Key {
    std::uint64_t serial = 0;
    plat::Matrix world;
    bool operator==(const Key& other) const;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  using KeyCounts = std::unordered_map<Key, int, KeyHash>;
  using States = std::array<std::uint32_t, kWatchedCount>;

  static States ReadStates(const plat::Device& device);
  static void ApplyStates(plat::Device& device, const States& states);
  static KeyCounts Count(const std::vector<Caster>& casters);
  // Marks the casters whose key is still left in counts, taking each once.
  static std::vector<bool> Take(const std::vector<Caster>& casters, KeyCounts counts);
  // Writes the still casters into a new merged buffer; marks those it holds.
  std::vector<bool> Rebuild(plat::Device& device, const std::vector<bool>& still);

  bool m_collecting = false;
  States m_passStates, m_endStates;
  std::vector<Caster> m_casters;
  KeyCounts m_previous;  // the last pass's casters
  KeyCounts m_cached;    // the casters in the merged buffer
  std::size_t m_cachedCount = 0;
  std::shared_ptr<plat::VertexBuffer> m_merged;
  std::shared_ptr<plat::VertexDeclaration> m_declaration;
  std::uint32_t m_mergedTriangles = 0;
};
