#pragma once
// The step stamps of the cell walk: per cell of a side x side grid, the step
// at which a character last stood there (0 for never). Most characters stand
// on few cells or none, so the map holds only the cells it was given, in a
// small open-addressed table, and takes a plain array of every cell only
// once so many cells were given that the table would be the larger.
#include <cstdint>
#include <vector>

class CellStampMap {
 public:
  explicit CellStampMap(int32_t side);

  // 0 for a cell never given a stamp (and for cells outside the grid).
  uint16_t Get(int32_t cell) const;
  // Cells outside the grid are ignored.
  void Set(int32_t cell, uint16_t stamp);
  // Every cell back to 0, and the memory given back.
  void Clear();

  // The bytes the map holds now (for tests of its size).
  std::size_t HeldBytes() const;

 private:
  // A table entry: the cell + 1 in the high half (0 for a free entry), the
  // stamp in the low half.
  static constexpr int32_t kStampBits = 16;
  static constexpr uint32_t kStampMask = 0xFFFFu;
  static constexpr std::size_t kFirstTableSize = 8;
  // Grids with more cells than a key can name take the array at once.
  static constexpr int32_t kMostTableCells = int32_t(kStampMask) - 1;

  bool InGrid(int32_t cell) const { return cell >= 0 && cell < m_cells; }
  static uint32_t KeyOf(int32_t cell) { return uint32_t(cell) + 1; }
  // The entry of the cell in the table, or the free entry where it belongs.
  std::size_t Slot(int32_t cell) const;
  // False when the cell cannot go into the table: the grid is too large
  // for its keys, or the table would outgrow the array.
  bool PutInTable(int32_t cell, uint16_t stamp);
  void Rehash(std::size_t size);
  void MakeDense();

  int32_t m_cells;
  std::vector<uint32_t> m_table;
  std::size_t m_used = 0;
  std::vector<uint16_t> m_dense;
};
