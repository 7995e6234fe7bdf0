/*
 * Keeps a pending hire or dismissal count for each staff kind and carries it out when the commit
 * button is pressed. Plus and minus clicks only change pending and redraw the texts. The commit
 * handler tests the total pending cost against the cash, then either commits or drops every
 * pending change. Commit then hires or dismisses per kind through the host, which creates and
 * removes the characters and keeps the shared list of placed characters.
 */
#include "screens/REraduzizStaffScreen.h"

#include <algorithm>
#include <vector>

#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiStaticText.h"
#include "platform/os/DebugOutput.h"
#include "platform/os/Random.h"
#include "screens/ScreenBinding.h"
#include "screens/ScreenHost.h"
#include "park/GuiIds.h"
#include "screens/ScreenSet.h"

namespace {

constexpr const char* kScreen = "REraduzizStaffScreen";
constexpr const char* kStaticText = "static text";
constexpr uint32_t kTextFormat = 0;
constexpr int32_t kMessageKind = 0;

}  // namespace

// Reset runs before the null-window check, so the entries hold their prices and id bases even when
// nothing gets bound; the Refresh at the end puts them into the texts just bound.
REraduzizStaffScreen::REraduzizStaffScreen(ScreenHost& host, CGuiElement* window) : window(window), m_host(host) {
  Reset();
  if (!window) return;
  for (int k = 0; k < kEntryCount; ++k) {
    plusButtons[k] = screens::BindChild<CGuiButton>(window, kPlusIds[k], kScreen, "button");
    minusButtons[k] = screens::BindChild<CGuiButton>(window, kMinusIds[k], kScreen, "button");
    priceTexts[k] = screens::BindChild<CGuiStaticText>(window, kPriceIds[k], kScreen, kStaticText);
    countTexts[k] = screens::BindChild<CGuiStaticText>(window, kCountIds[k], kScreen, kStaticText);
  }
  commitButton = screens::BindChild<CGuiButton>(window, kCommitId, kScreen, "button");
  Refresh();
}

void REraduzizStaffScreen::Refresh() {
  for (int k = 0; k < kEntryCount; ++k) {
    screens::SetLiteral(priceTexts[k], screens::FormatValue("%d", entries[k].price), kTextFormat, kGuiBlack);
    // The count text shows the count with the pending change applied: 3 cleaners in the park with
    // pending -1 show 2, and with pending 2 show 5.
    screens::SetLiteral(countTexts[k], screens::FormatValue("%d", entries[k].count + entries[k].pending), kTextFormat,
                        kGuiBlack);
  }
}

void REraduzizStaffScreen::Reset() {
  for (int k = 0; k < kEntryCount; ++k) {
    StaffEntry& entry = entries[k];
    entry.price = kPrices[k];
    entry.idBase = kIdBases[k];
    entry.count = 0;
    entry.pending = 0;
    // idsIssued goes back to zero, so a new game hands out ids from each base again.
    entry.idsIssued = 0;
  }
  hireRounds.fill(0);
  Refresh();
}

void REraduzizStaffScreen::ClearPending() {
  for (StaffEntry& entry : entries) entry.pending = 0;
}

int32_t REraduzizStaffScreen::PendingCost() const {
  int32_t cost = 0;
  // Dismissals add nothing: cleaners pending 2 at 2000, gardeners -1 and engineers 1 at 4000 cost
  // 4000 + 0 + 4000 = 8000.
  for (const StaffEntry& entry : entries) cost += std::max(entry.pending, 0) * entry.price;
  return cost;
}

bool REraduzizStaffScreen::FindPlacementNamed(const EngineString& name, plat::Vec3* position) const {
  EngineString pointName;
  for (int32_t index = 0; index < m_host.GetPlacementCount(); ++index) {
    // The first placement with the name wins; the caller reads position only when true comes back.
    if (m_host.GetPlacement(index, &pointName, position) && pointName == name) return true;
  }
  return false;
}

plat::Vec3 REraduzizStaffScreen::StartPosition(int k) const {
  plat::Vec3 position{};
  const int32_t points = m_host.GetPlacementCount();
  // Cleaners look only for their named point, and other kinds take a random placement; the points
  // > 0 test keeps the modulo off zero. Any miss falls to the entrance, and then to the origin.
  if (k == kCleaners) {
    if (FindPlacementNamed(kCleanerStart, &position)) return position;
  } else if (points > 0) {
    EngineString name;
    if (m_host.GetPlacement(plat::Rand() % points, &name, &position)) return position;
  }
  if (FindPlacementNamed(kFallbackStart, &position)) return position;
  plat::OutputDebugString("REraduzizStaffScreen: no start point, staff starts at the origin\n");
  return {};
}

int32_t REraduzizStaffScreen::Hire(int k) {
  StaffEntry& entry = entries[k];
  // Nobody to hire: no start place is looked for.
  if (entry.pending <= 0) return 0;
  // All characters hired in one commit start at the same position.
  const plat::Vec3 start = StartPosition(k);
  int32_t hired = 0;
  // The loop stops at the pending count, when the kind's 1000 ids are used up, or at the first
  // character the host fails to create. Ids only grow: gardeners (base 2000) with 5 issued get
  // 2005 next, and a dismissal gives no id back.
  for (int32_t n = 0; n < entry.pending && entry.idsIssued < kIdsPerEntry; ++n) {
    const int32_t id = entry.idBase + entry.idsIssued;
    if (!m_host.CreateStaffMember(id, kCharacterKinds[k], start)) break;
    PlacementRecord record;
    record.id = id;
    record.staffEntry = k;
    // The record's staffEntry is what Dismiss searches by.
    m_host.PlacedCharacters().push_back(record);
    ++entry.idsIssued;
    ++hired;
  }
  // Only the characters that came into the park are paid for and counted.
  const int32_t cost = hired * entry.price;
  m_host.AddCash(-cost);
  entry.count += hired;
  if (hired > 0) ++hireRounds[k];
  return cost;
}

void REraduzizStaffScreen::Dismiss(int k) {
  StaffEntry& entry = entries[k];
  std::vector<PlacementRecord>& records = m_host.PlacedCharacters();
  // -pending is how many to send home. Each pass takes the first record of the kind in list order,
  // so the earliest placed goes first, and the loop ends early when the kind has no record left.
  for (int32_t n = 0; n < -entry.pending; ++n) {
    const auto record = std::find_if(records.begin(), records.end(),
                                     [k](const PlacementRecord& placed) { return placed.staffEntry == k; });
    if (record == records.end()) break;
    m_host.DismissStaffMember(record->id);
    records.erase(record);
    --entry.count;
  }
}

void REraduzizStaffScreen::Commit() {
  for (int k = 0; k < kEntryCount; ++k) {
    // Sending staff home is free: the kind books 0 then.
    int32_t cost = 0;
    if (entries[k].pending < 0) {
      Dismiss(k);
    } else {
      cost = Hire(k);
    }
    // Every kind is booked on each commit, with cost 0 when nothing was hired. Pending is cleared
    // even where Hire stopped early.
    m_host.BookLedgerKind(kLedgerKinds[k], -1, cost);
    entries[k].pending = 0;
  }
}

int REraduzizStaffScreen::EntryOfButton(const std::array<int32_t, kEntryCount>& ids, int32_t id) {
  const auto at = std::find(ids.begin(), ids.end(), id);
  // 10308 in kPlusIds gives 1 (gardeners); an unknown id gives -1.
  return at == ids.end() ? -1 : int(at - ids.begin());
}

void REraduzizStaffScreen::OnCommitClicked() {
  ScreenSet* screens = m_host.GetScreens();
  // The whole pending cost is tested at once. If it is too much, every pending change is dropped,
  // dismissals included, and the window still closes.
  const bool affordable = m_host.CanAfford(PendingCost());
  if (affordable) {
    Commit();
  } else {
    ClearPending();
  }
  Refresh();
  // The summary refreshes only after a commit has changed cash and staff.
  if (affordable && screens && screens->summaryScreen) screens->summaryScreen->Refresh();
  m_host.Gui().PostCommand(kCommitId, gui_ids::kStaff, kCmdClosePage, kCommitId, 0);
  if (!screens) return;
  screens->RefreshStatusDisplay();
  if (!affordable && screens->messageWindow) {
    screens->messageWindow->Show(m_host.Gui().GetText(kNoMoneyText), kMessageKind, nullptr,
                                 REraduzizMessageWindow::kNoTag);
  }
}

void REraduzizStaffScreen::OnGuiCommand(GuiCommand& command) {
  if (command.code != kCmdClick) return;
  const int plus = EntryOfButton(kPlusIds, command.sender);
  const int minus = EntryOfButton(kMinusIds, command.sender);
  if (plus >= 0) {
    StaffEntry& entry = entries[plus];
    // No more hires than ids are left for the kind.
    if (entry.idsIssued + std::max(entry.pending, 0) < kIdsPerEntry) ++entry.pending;
    Refresh();
  } else if (minus >= 0) {
    StaffEntry& entry = entries[minus];
    // Pending can fall only as far as the characters in the park: count 2 with pending 0 allows -1
    // and -2, then stops.
    if (entry.count + entry.pending > 0) --entry.pending;
    Refresh();
  } else if (command.sender == kCommitId) {
    OnCommitClicked();
  } else {
    return;
  }
  // A sender of -1 marks the command as handled; other senders return before this and leave it
  // unchanged.
  command.sender = -1;
}
