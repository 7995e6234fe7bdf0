/*
 * Wraps GpuBuffer for 16-bit indices and keeps an IndexRangeTable in step with the contents. The
 * table is built at construction and after each Unlock, and IndicesWithin queries it under the
 * buffer's mutex.
 */
#include "platform/gfx/IndexBuffer.h"

namespace plat {

std::shared_ptr<IndexBuffer> IndexBuffer::Create(std::uint32_t length, std::uint32_t usage,
                                                 Pool pool) {
  // An odd byte count would leave half an index.
  if (length == 0 || length % 2 != 0) return nullptr;
  return std::shared_ptr<IndexBuffer>(new IndexBuffer(length, usage, pool));
}

IndexBuffer::IndexBuffer(std::uint32_t length, std::uint32_t usage, Pool pool)
    : GpuBuffer(length, usage, pool) {
  // A new buffer holds zeros until its first lock.
  WithContents([this](const std::uint8_t* bytes, std::size_t size) {
    // size / 2 is the number of indices.
    ranges_.Build(bytes, size / 2);
    return true;
  });
}

void IndexBuffer::ContentsWritten(const std::uint8_t* bytes, std::size_t size) {
  ranges_.Build(bytes, size / 2);
}

bool IndexBuffer::IndicesWithin(std::uint32_t start, std::uint32_t count, std::uint32_t lowest,
                                std::uint64_t end) const {
  return WithContents([&](const std::uint8_t* bytes, std::size_t) {
    return ranges_.Within(bytes, start, count, lowest, end);
  });
}

}  // namespace plat
