// The shop's prices and the staff window's entries in a saved game. The
// park file keeps them as slots; a load hands them back to the screens, and
// once the staff have been read the staff window counts the staff it finds
// in the park and issues ids only after theirs.
#include <algorithm>

#include "app/VAvazadOvurUrovi.h"
#include "screens/REraduzizShopScreen.h"
#include "screens/REraduzizStaffScreen.h"

namespace {

// The order of the park file's staff totals: cleaners, engineers, gardeners.
constexpr REraduzizStaffScreen::Entry kTotalsOrder[SavedScreenSlots::kStaffTotalCount] = {
    REraduzizStaffScreen::kCleaners, REraduzizStaffScreen::kEngineers, REraduzizStaffScreen::kGardeners};

}  // namespace

SavedScreenSlots VAvazadOvurUrovi::ScreenSettingsToSave() const {
  SavedScreenSlots saved;
  if (shopScreen) {
    for (int k = 0; k < SavedScreenSlots::kShopSlotCount; ++k) {
      saved.shop[k] = {shopScreen->slots[k].price, shopScreen->slots[k].name};
    }
  }
  if (staffScreen) {
    for (int k = 0; k < SavedScreenSlots::kStaffSlotCount; ++k) {
      const REraduzizStaffScreen::StaffEntry& entry = staffScreen->entries[k];
      saved.staff[k] = {{entry.price, entry.count, entry.pending, entry.idBase, entry.idsIssued}, entry.name};
    }
    for (int i = 0; i < SavedScreenSlots::kStaffTotalCount; ++i) {
      saved.staffTotals[i] = staffScreen->hireRounds[kTotalsOrder[i]];
    }
  }
  return saved;
}

// Prices the window could not have set are brought into its range. The
// staff's prices and id ranges are the window's own (the picked-item
// handler tells a kind by its range), and a loaded game has nothing pending.
void VAvazadOvurUrovi::RestoreScreenSettings(const SavedScreenSlots& saved) {
  if (shopScreen) {
    for (int k = 0; k < SavedScreenSlots::kShopSlotCount; ++k) {
      shopScreen->slots[k].price =
          std::clamp(saved.shop[k].value, REraduzizShopScreen::kMinPrice, REraduzizShopScreen::kMaxPrice);
      shopScreen->slots[k].name = saved.shop[k].name;
    }
    shopScreen->ClearPending();
    shopScreen->FillProducts();
  }
  if (!staffScreen) return;
  for (int k = 0; k < SavedScreenSlots::kStaffSlotCount; ++k) {
    REraduzizStaffScreen::StaffEntry& entry = staffScreen->entries[k];
    const StaffHireSlot& slot = saved.staff[k];
    entry.name = slot.name;
    entry.count = std::clamp(slot.fields[StaffHireSlot::kCount], 0, REraduzizStaffScreen::kIdsPerEntry);
    entry.idsIssued = std::clamp(slot.fields[StaffHireSlot::kIdsIssued], 0, REraduzizStaffScreen::kIdsPerEntry);
    entry.pending = 0;
  }
  for (int i = 0; i < SavedScreenSlots::kStaffTotalCount; ++i) {
    staffScreen->hireRounds[kTotalsOrder[i]] = std::max(saved.staffTotals[i], 0);
  }
  staffScreen->Refresh();
}

void VAvazadOvurUrovi::MatchStaffWindowToPark() {
  if (!staffScreen) return;
  for (int k = 0; k < REraduzizStaffScreen::kEntryCount; ++k) {
    REraduzizStaffScreen::StaffEntry& entry = staffScreen->entries[k];
    entry.count = 0;
    for (const PlacementRecord& record : placedCharacters) {
      if (record.staffEntry != k) continue;
      ++entry.count;
      const int32_t issued = record.id - entry.idBase + 1;
      if (issued > 0 && issued <= REraduzizStaffScreen::kIdsPerEntry) entry.idsIssued = std::max(entry.idsIssued, issued);
    }
  }
  staffScreen->Refresh();
}
