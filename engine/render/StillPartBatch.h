#pragma once
// The opaque parts of one pass that may be drawn together. Each sub-mesh
// costs the driver a draw of its own, and most of those in a frame are the
// parts of buildings that stand where they stood in the last frames.
// Between Begin and End the parts are collected, each with the colour map
// it is drawn with. End draws those that have stood still for a while from
// one vertex buffer that holds them in world space, grouped by colour map
// and kept from frame to frame: a part that leaves (moved, gone, or out of
// the camera's sight) is skipped by drawing the buffer in ranges round it,
// and the buffer is written again only when a part that stands still is
// not in it or the ranges grow many. The rest (moving rides, what just
// appeared) are handed back to be drawn one by one. Opaque parts drawn with
// the depth test keep the nearest surface of each pixel, so their order
// does not change the picture.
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
struct TextureEntry;

class StillPartBatch {
 public:
  // Passes in a row a part must be drawn in the same place to join the
  // merged buffer: a ride that stops for a frame or two stays out of it.
  static constexpr int kStillPasses = 8;
  // Beyond this many gaps in what is drawn of it the buffer is written
  // again without them.
  static constexpr std::size_t kMaxGaps = 8;

  struct Part {
    ZOdevuvSubMesh* mesh = nullptr;
    plat::Matrix world;
    const TextureEntry* colour = nullptr;
  };
  struct Range {
    std::uint32_t firstVertex = 0;
    std::uint32_t triangles = 0;
    const TextureEntry* colour = nullptr;
  };
  // What End leaves to draw: ranges of the buffer of world-space vertices
  // (none when no part in it was drawn), each of one colour map, and the
  // other parts one by one.
  struct Plan {
    plat::Matrix projection;  // the one every part of the pass came with
    std::shared_ptr<plat::VertexBuffer> merged;
    std::shared_ptr<plat::VertexDeclaration> declaration;
    std::vector<Range> ranges;
    std::vector<Part> single;
  };

  // Opens the pass and notes the render states its parts are drawn with.
  void Begin(plat::Device& device);
  bool Collecting() const { return m_collecting; }
  // Keeps the part for End; false when it must be drawn now: no pass is
  // open, the device's render states are not the pass's, the projection is
  // not the first part's, the sub-mesh has no vertex buffer or its world
  // does not keep w at one.
  bool Add(const plat::Device& device, const Part& part, const plat::Matrix& projection);
  // Closes the pass, writing the merged buffer again when needed, and sets
  // the pass's render states for the draws that follow.
  Plan End(plat::Device& device);
  // Puts back the render states End found, after the plan is drawn.
  void RestoreStates(plat::Device& device) const;
  // Drops the buffers and what is remembered of the past passes.
  void Reset();

  // The render states a part must meet to be collected.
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
    const TextureEntry* colour = nullptr;
    bool operator==(const Key& other) const;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  using KeyCounts = std::unordered_map<Key, int, KeyHash>;
  using States = std::array<std::uint32_t, kWatchedCount>;
  // A part in the merged buffer and where its vertices lie.
  struct Slot {
    Key key;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
  };

  static Key KeyOf(const Part& part);
  static States ReadStates(const plat::Device& device);
  static void ApplyStates(plat::Device& device, const States& states);
  KeyCounts CountParts() const;
  void CountStreaks();
  bool IsStill(const Key& key) const;
  // Marks the slots drawn in this pass; what is left of counts is not in the buffer.
  std::vector<bool> TakeSlots(KeyCounts& counts) const;
  std::vector<Range> RangesOf(const std::vector<bool>& drawn) const;
  // The buffer's ranges this pass draws; left takes the parts it does not hold.
  std::vector<Range> PlanRanges(KeyCounts& left) const;
  // A still part outside the buffer, or too many gaps in it.
  bool NeedsRebuild(const KeyCounts& left, const std::vector<Range>& ranges) const;
  // The parts of left, drawn one by one.
  std::vector<Part> SinglesOf(KeyCounts& left) const;
  // Writes the still parts into a new buffer; without one (none still,
  // too many vertices, a failed lock) there are no slots either.
  void Rebuild(plat::Device& device);

  bool m_collecting = false;
  States m_passStates{}, m_endStates{};
  std::vector<Part> m_parts;
  plat::Matrix m_projection;
  std::unordered_map<Key, int, KeyHash> m_streaks;  // passes in a row each was drawn
  std::vector<Slot> m_slots;                        // the buffer's parts, in its order
  std::shared_ptr<plat::VertexBuffer> m_merged;
  std::shared_ptr<plat::VertexDeclaration> m_declaration;
};
