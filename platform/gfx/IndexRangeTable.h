#pragma once
// The lowest and highest index of any run of an index buffer, without a
// walk of the run: built once when the buffer's contents change, it keeps
// each block's extremes in a tree, so that a draw's check of its indices
// costs a few steps however many indices it draws.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

class IndexRangeTable {
 public:
  // Takes the extremes of count 16-bit indices (native byte order).
  void Build(const std::uint8_t* bytes, std::size_t count);
  // Whether every index of [start, start + count) of the same bytes lies in
  // [lowest, end); false for a run past the indices the table was built on.
  bool Within(const std::uint8_t* bytes, std::uint32_t start, std::uint32_t count,
              std::uint32_t lowest, std::uint64_t end) const;

 private:
  struct Extremes {
    std::uint16_t lowest = 0xFFFF;
    std::uint16_t highest = 0;
    void Add(const Extremes& other);
  };
  // Extremes of the indices [first, last) of bytes, one by one.
  static Extremes Scan(const std::uint8_t* bytes, std::size_t first, std::size_t last);
  // Extremes of the whole blocks [first, last).
  Extremes Blocks(std::size_t first, std::size_t last) const;

  std::size_t count_ = 0;
  std::size_t blocks_ = 0;
  // A tree over the blocks: leaves at [blocks_, 2 * blocks_), node n holds
  // the extremes of nodes 2n and 2n + 1.
  std::vector<Extremes> tree_;
};

}  // namespace plat
