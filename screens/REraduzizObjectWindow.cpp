/*
 * Fills the status panel's texts from values the host supplies. BindControls has to run first,
 * since until then the text pointers stay null. It also empties the event grid, sets the two
 * captions and resets the host's point counter. Each update method formats one number, or the game
 * clock, into its text. ShowScenario rewrites the status caption with the current scenario's name
 * and month, or falls back to the fixed caption when there is no valid scenario.
 */
#include "screens/REraduzizObjectWindow.h"

#include <algorithm>

#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiStaticText.h"
#include "park/GuiIds.h"
#include "park/scenarios/CPorvikScenarios.h"
#include "screens/ScreenBinding.h"

namespace {

constexpr const char* kScreen = "REraduzizObjectWindow";
constexpr const char* kStaticText = "static text";
constexpr int32_t kEventsCaptionText = 100122;
constexpr int32_t kStatusCaptionText = 100123;
constexpr uint32_t kEventsCaptionFormat = 1;
constexpr uint32_t kStatusCaptionFormat = 0;
// The month being played of all the scenario's months, after its name; the
// text names them with the marks below (it comes from a data file, so it is
// never a format).
constexpr int32_t kScenarioMonthText = 100322;
constexpr const char* kMonthMark = "[MONTH]";
constexpr const char* kMonthsMark = "[MONTHS]";
constexpr const char* kScenarioSeparator = ": ";

}  // namespace

// Only stores the window and the host; nothing is bound here.
REraduzizObjectWindow::REraduzizObjectWindow(ScreenHost& host, CGuiElement* window) : window(window), m_host(host) {}

void REraduzizObjectWindow::BindControls() {
  eventList = screens::BindElement<CGuiGrid>(m_host.Gui(), gui_ids::kEventList, kScreen, "grid");
  if (eventList) {
    // The grid starts with no rows, and its scroll range is recomputed for that empty state.
    eventList->SetRowCount(0);
    eventList->UpdateScrollRange(true);
  }
  // These texts are looked up as children of window, unlike the event grid, which is found across
  // the whole GUI.
  cash = screens::BindChild<CGuiStaticText>(window, kCashId, kScreen, kStaticText);
  visitors = screens::BindChild<CGuiStaticText>(window, kVisitorsId, kScreen, kStaticText);
  date = screens::BindChild<CGuiStaticText>(window, kDateId, kScreen, kStaticText);
  time = screens::BindChild<CGuiStaticText>(window, kTimeId, kScreen, kStaticText);
  screens::SetCaption(screens::BindChild<CGuiStaticText>(window, kEventsCaptionId, kScreen, kStaticText),
                      kEventsCaptionText, kEventsCaptionFormat, kCaptionColour);
  statusCaption = screens::BindChild<CGuiStaticText>(window, kStatusCaptionId, kScreen, kStaticText);
  screens::SetCaption(statusCaption, kStatusCaptionText, kStatusCaptionFormat, kCaptionColour);
  points = screens::BindChild<CGuiStaticText>(window, kPointsId, kScreen, kStaticText);
  // The counter is reset before UpdatePoints, so the panel starts by showing 0.
  m_host.PointCounter() = 0;
  UpdatePoints();
}

void REraduzizObjectWindow::UpdateCashbox(int32_t cashValue) {
  // The formatted cash is also kept in cashText.
  cashText = screens::FormatValue("%d", cashValue);
  screens::SetLiteral(cash, cashText, kValueFormat, kValueColour);
}

void REraduzizObjectWindow::SetVisitorCount(int32_t count) {
  screens::SetLiteral(visitors, screens::FormatValue("%d", count), kValueFormat, kValueColour);
}

void REraduzizObjectWindow::SetDateTime() {
  const StatusDateTime clock = m_host.GetGameClock();
  screens::SetLiteral(date, FormatDate(clock), kValueFormat, kValueColour);
  screens::SetLiteral(time, FormatTime(clock), kValueFormat, kValueColour);
}

void REraduzizObjectWindow::UpdatePoints() {
  screens::SetLiteral(points, screens::FormatValue("%d", m_host.PointCounter()), kPointsFormat, kCaptionColour);
}

void REraduzizObjectWindow::ShowScenario() {
  const int32_t months = m_host.ScenarioMonthsPlayed();
  const CPorvikScenarios* scenarios = m_host.GetScenarios();
  // A negative months value, missing scenarios or an invalid current index put back the fixed
  // caption text.
  if (months < 0 || !scenarios || !scenarios->IsValidIndex(scenarios->current)) {
    screens::SetCaption(statusCaption, kStatusCaptionText, kStatusCaptionFormat, kCaptionColour);
    return;
  }
  EngineString caption = scenarios->GetName(scenarios->current);
  // The scenario is decided once the months played pass its limit: it runs
  // through month limit + 1.
  const int32_t limit = scenarios->GetTimeLimit(scenarios->current);
  // Without a positive limit, only the scenario name is shown.
  if (limit > 0) {
    EngineString month = m_host.Gui().GetText(kScenarioMonthText);
    // Months played are capped at the limit before adding 1; for example, a limit of 11 with 15
    // months played shows month 12 of 12.
    month.Replace(kMonthMark, screens::FormatValue("%d", std::min(months, limit) + 1).CStr());
    month.Replace(kMonthsMark, screens::FormatValue("%d", limit + 1).CStr());
    // The separator goes between the scenario name and the month text.
    caption += kScenarioSeparator + month;
  }
  screens::SetLiteral(statusCaption, caption, kStatusCaptionFormat, kCaptionColour);
}

EngineString REraduzizObjectWindow::FormatDate(const StatusDateTime& clock) {
  EngineString text;
  // Zero-padded to at least two, two and four digits, day first; a day of 5 shows as 05.
  text.Format("%.2d-%.2d-%.4d", clock.day, clock.month, clock.year);
  return text;
}

EngineString REraduzizObjectWindow::FormatTime(const StatusDateTime& clock) {
  EngineString text;
  // Hours and minutes are zero-padded to two digits, so 9 and 5 show as 09:05.
  text.Format("%.2d:%.2d", clock.hour, clock.minute);
  return text;
}
