/*
 * Tells whether a run of 16-bit indices stays within bounds without walking the whole run. Build
 * scans fixed blocks into a bottom-up segment tree of lowest and highest values. Within scans the
 * run's partial ends directly and takes whole blocks from the tree, so Build must run again
 * whenever the bytes change.
 */
#include "platform/gfx/IndexRangeTable.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Indices per leaf of the tree: a run's ends are scanned within their
// blocks, the whole blocks between them come from the tree.
constexpr std::size_t kBlockIndices = 16;

std::uint16_t IndexAt(const std::uint8_t* bytes, std::size_t i) {
  std::uint16_t index;
  std::memcpy(&index, bytes + i * 2, 2);
  return index;
}

}  // namespace

void IndexRangeTable::Extremes::Add(const Extremes& other) {
  lowest = std::min(lowest, other.lowest);
  highest = std::max(highest, other.highest);
}

IndexRangeTable::Extremes IndexRangeTable::Scan(const std::uint8_t* bytes, std::size_t first,
                                                std::size_t last) {
  Extremes e;
  for (std::size_t i = first; i < last; ++i) {
    const std::uint16_t index = IndexAt(bytes, i);
    e.lowest = std::min(e.lowest, index);
    e.highest = std::max(e.highest, index);
  }
  return e;
}

void IndexRangeTable::Build(const std::uint8_t* bytes, std::size_t count) {
  count_ = count;
  blocks_ = count / kBlockIndices;
  // Leaves sit at blocks_ + b, and node n joins nodes 2n and 2n + 1; slot 0 is unused. Indices
  // past the last whole block belong to no leaf.
  tree_.assign(2 * blocks_, Extremes{});
  for (std::size_t b = 0; b < blocks_; ++b) {
    tree_[blocks_ + b] = Scan(bytes, b * kBlockIndices, (b + 1) * kBlockIndices);
  }
  for (std::size_t n = blocks_; n-- > 1;) {
    tree_[n] = tree_[2 * n];
    tree_[n].Add(tree_[2 * n + 1]);
  }
}

IndexRangeTable::Extremes IndexRangeTable::Blocks(std::size_t first, std::size_t last) const {
  Extremes e;
  // Walks the half-open leaf range upward, taking an edge node whenever a bound is odd.
  for (first += blocks_, last += blocks_; first < last; first /= 2, last /= 2) {
    if (first & 1) e.Add(tree_[first++]);
    if (last & 1) e.Add(tree_[--last]);
  }
  return e;
}

bool IndexRangeTable::Within(const std::uint8_t* bytes, std::uint32_t start, std::uint32_t count,
                             std::uint32_t lowest, std::uint64_t end) const {
  const std::uint64_t last = std::uint64_t(start) + count;
  if (last > count_) return false;
  if (count == 0) return true;
  // Blocks wholly inside the run come from the tree, the rest one by one.
  const std::size_t firstBlock = (std::size_t(start) + kBlockIndices - 1) / kBlockIndices;
  const std::size_t endBlock = std::size_t(last) / kBlockIndices;
  Extremes e;
  if (firstBlock >= endBlock) {
    e = Scan(bytes, start, std::size_t(last));
  } else {
    e = Scan(bytes, start, firstBlock * kBlockIndices);
    e.Add(Blocks(firstBlock, endBlock));
    e.Add(Scan(bytes, endBlock * kBlockIndices, std::size_t(last)));
  }
  return e.lowest >= lowest && e.highest < end;
}

}  // namespace plat
