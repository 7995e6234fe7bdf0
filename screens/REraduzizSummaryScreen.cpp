/*
 * Builds the finance overview and answers its buttons. The constructor binds the buttons, the six
 * total texts and the mood text and bar, sets the fixed captions, and then calls Refresh. Refresh
 * re-sums the ledger into m_totals and writes each total and the average mood. OnGuiCommand
 * handles clicks. Most buttons first get their side screen ready through the host's ScreenSet,
 * then close the other side pages and show the chosen page with the host's modal flag set.
 */
#include "screens/REraduzizSummaryScreen.h"

#include <algorithm>

#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiStaticText.h"
#include "park/ledger/CLedgerTree.h"
#include "park/ledger/LedgerEntryNode.h"
#include "park/ledger/LedgerKinds.h"
#include "screens/ScreenBinding.h"
#include "screens/ScreenHost.h"
#include "park/GuiIds.h"
#include "screens/ScreenSet.h"

namespace {

constexpr const char* kScreen = "REraduzizSummaryScreen";
constexpr const char* kStaticText = "static text";
constexpr uint32_t kCaptionFormat = 0;
constexpr uint32_t kValueFormat = 0;
constexpr uint32_t kMoodFormat = 1;
constexpr GuiColour kCaptionColour{255, 128, 0, 0};
constexpr GuiColour kMoodColour{255, 255, 255, 0};

struct Caption {
  int32_t id;
  int32_t text;
};
// Pairs of an element id and a text id. The constructor captions each one once; Refresh never
// rewrites them.
constexpr Caption kCaptions[] = {{10159, 100104}, {10161, 100105}, {10162, 100106}, {10163, 100139},
                                 {10160, 100108}, {10172, 100140}, {10173, 100107}, {10171, 100141}};

// The shop's total is shown without the trailing blank of the others.
constexpr const char* kTotalFormats[REraduzizSummaryScreen::kTotalCount] = {"%d ", "%d ", "%d ", "%d", "%d ", "%d "};

// The pages that open beside the overview, in the order they are closed.
constexpr int32_t kSidePages[] = {gui_ids::kShop, gui_ids::kTicket, gui_ids::kBuilUpg, gui_ids::kStaff};

// The total a ledger kind counts in; -1 for the kinds that are no money
// (visitor figures and uses).
int TotalOfKind(int32_t kind) {
  using namespace ledger;
  // Several kinds can share one total. Build, repair, upgrade and running cost all go into
  // kAttractionCosts.
  switch (kind) {
    case kTicket:
      return REraduzizSummaryScreen::kTicketIncome;
    case kKioskFood:
      return REraduzizSummaryScreen::kKioskIncome;
    case kRestaurantMeal:
      return REraduzizSummaryScreen::kRestaurantIncome;
    case kShopProduct:
      return REraduzizSummaryScreen::kShopIncome;
    case kBuild:
    case kRepair:
    case kUpgrade:
    case kRunningCost:
      return REraduzizSummaryScreen::kAttractionCosts;
    case kHireEngineers:
    case kHireGardeners:
    case kHireCleaners:
      return REraduzizSummaryScreen::kStaffCosts;
    default:
      return -1;
  }
}

}  // namespace

REraduzizSummaryScreen::REraduzizSummaryScreen(ScreenHost& host, CGuiElement* window) : window(window), m_host(host) {
  if (!window) return;
  ticketButton = screens::BindChild<CGuiButton>(window, kTicketId, kScreen, "button");
  shopButton = screens::BindChild<CGuiButton>(window, kShopId, kScreen, "button");
  // The texts are bound in the order of kTotalTextIds, so totalTexts[i] shows m_totals[i].
  for (int total = 0; total < kTotalCount; ++total) {
    totalTexts[total] = screens::BindChild<CGuiStaticText>(window, kTotalTextIds[total], kScreen, kStaticText);
  }
  moodText = screens::BindChild<CGuiStaticText>(window, kMoodTextId, kScreen, kStaticText);
  moodBar = screens::BindChild<CGuiElement>(window, kMoodBarId, kScreen, "element");
  for (const Caption& caption : kCaptions) {
    screens::SetCaption(screens::BindChild<CGuiStaticText>(window, caption.id, kScreen, kStaticText), caption.text,
                        kCaptionFormat, kCaptionColour);
  }
  // This is reached only with a window, so the totals and mood are shown before the first click.
  Refresh();
}

void REraduzizSummaryScreen::SumLedger() {
  // Zeroing first means that a host without a ledger tree shows all totals as 0 rather than the
  // previous sums.
  m_totals.fill(0);
  const CLedgerTree* tree = m_host.GetLedgerTree();
  if (!tree) return;
  for (const auto& entry : tree->Entries()) {
    // The entries kept per subject count the same bookings again.
    if (entry->Head().flag == 1) continue;
    const int total = TotalOfKind(entry->Head().kind);
    // Entries whose kind maps to -1 are skipped, so visitor figures never reach a money total.
    if (total >= 0) m_totals[total] = ledger::AddAmount(m_totals[total], entry->Amount());
  }
}

// Integer division truncates, so a sum of 250 over 3 visitors gives 83. A sum of 450 over 3 gives
// 150, which is clamped to 100.
int32_t REraduzizSummaryScreen::AverageMood(int32_t moodSum, int32_t visitors) {
  // With no visitors the mood reads as full, and the division by zero is avoided.
  if (visitors == 0) return kMaxMood;
  // The park's sum carries a base that few visitors cannot outweigh; the
  // figure and the bar stay within their scale.
  return std::clamp(moodSum / visitors, 0, kMaxMood);
}

int32_t REraduzizSummaryScreen::MoodBarWidth(int32_t mood) {
  // The float product is truncated to an int, and the clamp keeps the width within
  // 0..kMoodBarFullWidth.
  return std::clamp(int32_t(float(mood) * kMoodBarScale), 0, kMoodBarFullWidth);
}

void REraduzizSummaryScreen::ShowMood() {
  const int32_t mood = AverageMood(m_host.GetMoodTotals().moodSum, m_host.GetVisitorCount());
  screens::SetLiteral(moodText, screens::FormatValue("%d ", mood), kMoodFormat, kMoodColour);
  // Only the width follows the mood; the height stays fixed. A missing bar is skipped.
  if (moodBar) moodBar->SetSize(MoodBarWidth(mood), kMoodBarHeight);
}

void REraduzizSummaryScreen::Refresh() {
  m_host.ArmManagementPagesClose();
  SumLedger();
  for (int total = 0; total < kTotalCount; ++total) {
    screens::SetLiteral(totalTexts[total], screens::FormatValue(kTotalFormats[total], m_totals[total]), kValueFormat,
                        kGuiBlack);
  }
  ShowMood();
}

void REraduzizSummaryScreen::CloseSidePages(int32_t button) {
  // Every side page gets a close, even the one about to be opened, with the clicked button as
  // sender and control. OpenSidePage then shows the chosen page after these closes.
  for (int32_t page : kSidePages) m_host.Gui().PostCommand(button, page, kCmdClosePage, button, 0);
}

void REraduzizSummaryScreen::OpenSidePage(int32_t button, int32_t page) {
  // The modal flag is set before the show command is posted.
  m_host.Flags().modal = 1;
  m_host.Gui().PostCommand(button, page, kCmdShowPage, button, 0);
}

void REraduzizSummaryScreen::OnGuiCommand(GuiCommand& command) {
  if (command.code != kCmdClick) return;
  const int32_t button = command.sender;
  ScreenSet* screens = m_host.GetScreens();
  switch (button) {
    case kStatisticsId:
      m_host.HideGameScreens();
      // Statistics does not close the side pages. It hides the game screens and opens the
      // statistic screen before showing its page.
      if (screens && screens->statisticScreen) screens->statisticScreen->Open();
      OpenSidePage(button, gui_ids::kStatistic);
      break;
    case kCloseId:
      m_host.HideGameScreens();
      break;
    case kTicketId:
      CloseSidePages(button);
      if (screens && screens->ticketScreen) {
        // Dropping the unconfirmed change before Refresh makes the ticket page show the host's
        // current price.
        screens->ticketScreen->pendingChange = 0;
        screens->ticketScreen->Refresh();
      }
      OpenSidePage(button, gui_ids::kTicket);
      break;
    case kShopId:
      CloseSidePages(button);
      if (screens && screens->shopScreen) {
        // Pending choices are cleared before the product list is filled.
        screens->shopScreen->ClearPending();
        screens->shopScreen->FillProducts();
      }
      OpenSidePage(button, gui_ids::kShop);
      break;
    case kAttractionListId:
      CloseSidePages(button);
      if (screens && screens->builUpgScreen) screens->builUpgScreen->Refresh();
      OpenSidePage(button, gui_ids::kBuilUpg);
      break;
    case kStaffId:
      CloseSidePages(button);
      if (screens && screens->staffScreen) {
        screens->staffScreen->ClearPending();
        screens->staffScreen->Refresh();
      }
      OpenSidePage(button, gui_ids::kStaff);
      break;
    default:
      // Other senders return here and keep their sender.
      return;
  }
  // Setting the sender to -1 marks the click as handled by this screen.
  command.sender = -1;
}
