#pragma once
// 16-bit indices only: the game uses nothing else.
#include <memory>

#include "platform/gfx/GpuBuffer.h"
#include "platform/gfx/IndexRangeTable.h"

namespace plat {

class IndexBuffer : public GpuBuffer {
 public:
  // Null for a length of 0 or one that is not a whole number of indices.
  static std::shared_ptr<IndexBuffer> Create(std::uint32_t length, std::uint32_t usage, Pool pool);
  std::uint32_t IndexCount() const { return Length() / 2; }

  // Whether the indices [start, start + count) all lie in [lowest, end);
  // false for a run past the buffer and while the buffer is locked. The
  // buffer learns its indices' extremes when it is unlocked, so a check
  // takes a few steps, not a walk of the run.
  bool IndicesWithin(std::uint32_t start, std::uint32_t count, std::uint32_t lowest,
                     std::uint64_t end) const;

 protected:
  void ContentsWritten(const std::uint8_t* bytes, std::size_t size) override;

 private:
  IndexBuffer(std::uint32_t length, std::uint32_t usage, Pool pool);
  IndexRangeTable ranges_;
};

}  // namespace plat
