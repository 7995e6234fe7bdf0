#include "characters/CellStampMap.h"

namespace {

// A cell's first place in the table: a multiplicative hash spreads the
// neighbouring cells a walk visits over the table.
constexpr uint32_t kHashFactor = 2654435761u;

}  // namespace

CellStampMap::CellStampMap(int32_t side) : m_cells(side > 0 ? side * side : 0) {}

std::size_t CellStampMap::Slot(int32_t cell) const {
  const std::size_t mask = m_table.size() - 1;
  const uint32_t key = KeyOf(cell);
  for (std::size_t at = (key * kHashFactor) & mask;; at = (at + 1) & mask) {
    const uint32_t held = m_table[at] >> kStampBits;
    if (held == key || held == 0) return at;
  }
}

uint16_t CellStampMap::Get(int32_t cell) const {
  if (!InGrid(cell)) return 0;
  if (!m_dense.empty()) return m_dense[std::size_t(cell)];
  if (m_table.empty()) return 0;
  return uint16_t(m_table[Slot(cell)] & kStampMask);
}

void CellStampMap::Set(int32_t cell, uint16_t stamp) {
  if (!InGrid(cell)) return;
  if (m_dense.empty() && !PutInTable(cell, stamp)) MakeDense();
  if (!m_dense.empty()) m_dense[std::size_t(cell)] = stamp;
}

bool CellStampMap::PutInTable(int32_t cell, uint16_t stamp) {
  if (m_cells > kMostTableCells) return false;
  if (m_table.empty()) m_table.assign(kFirstTableSize, 0);
  std::size_t at = Slot(cell);
  if (m_table[at] == 0) {
    // At most half the table in use, so that a look-up stays short.
    if (2 * (m_used + 1) > m_table.size()) {
      const std::size_t grown = m_table.size() * 2;
      // A table entry takes the room of two of the array's cells.
      if (grown * sizeof(uint32_t) >= std::size_t(m_cells) * sizeof(uint16_t)) return false;
      Rehash(grown);
      at = Slot(cell);
    }
    ++m_used;
  }
  m_table[at] = KeyOf(cell) << kStampBits | stamp;
  return true;
}

void CellStampMap::Rehash(std::size_t size) {
  std::vector<uint32_t> previous(size, 0);
  previous.swap(m_table);
  for (const uint32_t entry : previous) {
    if (entry != 0) m_table[Slot(int32_t(entry >> kStampBits) - 1)] = entry;
  }
}

void CellStampMap::MakeDense() {
  m_dense.assign(std::size_t(m_cells), 0);
  for (const uint32_t entry : m_table) {
    if (entry != 0) m_dense[std::size_t(entry >> kStampBits) - 1] = uint16_t(entry & kStampMask);
  }
  std::vector<uint32_t>().swap(m_table);
  m_used = 0;
}

void CellStampMap::Clear() {
  std::vector<uint32_t>().swap(m_table);
  std::vector<uint16_t>().swap(m_dense);
  m_used = 0;
}

std::size_t CellStampMap::HeldBytes() const {
  return m_table.capacity() * sizeof(uint32_t) + m_dense.capacity() * sizeof(uint16_t);
}
