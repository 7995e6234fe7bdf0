// The parts of the screen set that the main object calls outside the
// command pass: the hide-all and the status refreshes.
#include <algorithm>

#include "engine/particles/ParticleEffects.h"
#include "gui/core/CGuiMainClass.h"
#include "gui/widgets/CGuiStaticText.h"
#include "platform/os/Clock.h"
#include "platform/os/Random.h"
#include "screens/ScreenBinding.h"
#include "park/GuiIds.h"
#include "screens/ScreenSet.h"

using namespace gui_ids;

namespace {

// Points per lit spirograph in ApplyLights: 3500 points light 3.
constexpr int32_t kPointsPerLight = 1000;
// The notice joins this text and the next with a newline.
constexpr int32_t kFirstVisitorsText = 100184;
constexpr int32_t kFirstVisitorsSecondText = 100185;
// The park events are armed this long after the notice: the base plus Rand() modulo the spread, so
// 10000 to 19999 for a non-negative Rand.
constexpr int32_t kEventTimerBase = 10000;
constexpr int32_t kEventTimerSpread = 10000;

// The panel's texts are found anew each time, so that the refresh works
// without the panel object.
void SetAt(CGuiMainClass& gui, int32_t id, const EngineString& literal,
           uint32_t format = REraduzizObjectWindow::kValueFormat,
           const GuiColour& colour = REraduzizObjectWindow::kValueColour) {
  // dynamic_cast gives null for an id that is missing or names no static text; the defaults are
  // the object window's value format and colour.
  screens::SetLiteral(dynamic_cast<CGuiStaticText*>(gui.FindElement(id)), literal, format, colour);
}

}  // namespace

// An open book is closed first, with placing set and the status refreshed before bookOpen is
// cleared; then each page of kHideAllPages gets a close command from the finance button.
void ScreenSet::HideAll() {
  ScreenFlags& flags = m_host.Flags();
  if (flags.bookOpen) {
    flags.placing = 1;
    RefreshStatusDisplay();
    REraduzizBuildBook::PostReturnToGame(m_host.Gui());
    flags.bookOpen = 0;
  }
  if (statisticScreen) statisticScreen->ShowParkView();
  flags.modal = 0;
  for (int32_t page : kHideAllPages) Post(kFinanceButton, page, kCmdClosePage, kFinanceButton);
}

void ScreenSet::RefreshCashDisplay() {
  if (!m_host.HasCharacterManager()) return;
  const int32_t visitors = m_host.GetVisitorCount();
  if (objectWindow) {
    objectWindow->SetDateTime();
    objectWindow->ShowScenario();
    objectWindow->SetVisitorCount(visitors);
    objectWindow->UpdateCashbox(m_host.GetCash());
  }
  ScreenFlags& flags = m_host.Flags();
  // The notice comes once, never after a saved game was loaded, and only when the park has a
  // visitor.
  if (flags.firstVisitorsNoticeGiven || flags.savedGameLoaded || visitors <= 0) return;
  // A message the player has not closed yet (a scenario's goal) is not
  // replaced: the notice waits for it.
  if (flags.messageOpen && !flags.tutorialMode) return;
  CGuiMainClass& gui = m_host.Gui();
  const EngineString text = gui.GetText(kFirstVisitorsText) + "\n" + gui.GetText(kFirstVisitorsSecondText);
  // In tutorial mode nothing is shown, yet the notice still counts as given and the events are
  // armed.
  if (!flags.tutorialMode && messageWindow) messageWindow->Show(text, 0, nullptr, REraduzizMessageWindow::kNoTag);
  flags.firstVisitorsNoticeGiven = 1;
  m_host.ArmParkEvents(plat::TickCount(), kEventTimerBase + plat::Rand() % kEventTimerSpread);
}

void ScreenSet::ApplyLights(const std::vector<Spirograf*>& lights, int32_t points) {
  const int32_t count = int32_t(lights.size());
  // Clamped to the list's size, then raised to 1: with five spirographs, 9000 points light 5 and 0
  // or negative points light 1. An empty list lights nothing, as the loop never runs.
  const int32_t lit = std::max(std::min(points / kPointsPerLight, count), 1);
  for (int32_t i = 0; i < count; ++i) {
    // Every index from lit on is switched off, so lights go out again when points fall; a null
    // entry is skipped but keeps its place in the count.
    if (lights[size_t(i)]) lights[size_t(i)]->active = i < lit;
  }
}

void ScreenSet::RefreshStatusDisplay() {
  using Panel = REraduzizObjectWindow;
  CGuiMainClass& gui = m_host.Gui();
  SetAt(gui, Panel::kSecondGaugeId, screens::FormatValue("%d%%", m_host.GetSecondParkPercentage()));
  SetAt(gui, Panel::kFirstGaugeId, screens::FormatValue("%d%%", m_host.GetFirstParkPercentage()));
  const int32_t points = m_host.PointCounter();
  SetAt(gui, Panel::kPointsId, screens::FormatValue("%d", points), Panel::kPointsFormat, Panel::kCaptionColour);
  if (ParticleEffects* effects = m_host.GetParticleEffects()) ApplyLights(effects->spirografs, points);
  const StatusDateTime clock = m_host.GetGameClock();
  SetAt(gui, Panel::kDateId, Panel::FormatDate(clock));
  SetAt(gui, Panel::kTimeId, Panel::FormatTime(clock));
  // Without a character manager the visitor text keeps its last value, while cash is still
  // written.
  if (m_host.HasCharacterManager())
    SetAt(gui, Panel::kVisitorsId, screens::FormatValue("%d", m_host.GetVisitorCount()));
  SetAt(gui, Panel::kCashId, screens::FormatValue("%d", m_host.GetCash()));
}

void ScreenSet::RefreshStatusAfterChange() {
  if (summaryScreen) summaryScreen->Refresh();
  RefreshStatusDisplay();
}
