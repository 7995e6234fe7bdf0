#pragma once
// The settings of the shop and staff screens as the park file keeps them:
// the shop's six product slots and the staff screen's three hire slots with
// its three totals. A load reads them here first and hands them to the
// screens only when the whole file has read.
#include <cstdint>

#include "engine/core/EngineString.h"

struct ShopProductSlot {
  int32_t value = 0;
  EngineString name;
};

struct StaffHireSlot {
  // The slot's numbers in the staff entry's order.
  enum Field { kPrice, kCount, kPending, kIdBase, kIdsIssued, kFieldCount };
  int32_t fields[kFieldCount] = {};
  EngineString name;
};

struct SavedScreenSlots {
  static constexpr int kShopSlotCount = 6;
  static constexpr int kStaffSlotCount = 3;
  static constexpr int kStaffTotalCount = 3;
  ShopProductSlot shop[kShopSlotCount];
  StaffHireSlot staff[kStaffSlotCount];
  // How often cleaners, engineers and gardeners were hired (in this order).
  int32_t staffTotals[kStaffTotalCount] = {};
};
