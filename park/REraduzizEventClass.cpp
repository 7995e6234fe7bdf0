/*
 * Takes park events from their description file to the player's answer. LoadFromNode turns each
 * Event element into a ParkEvent that the attacher keeps in m_events or drops. StartEvent gives an
 * event an EventRun that UpdateRuns advances each frame; the event's callback then comes back
 * through OpenEvent into HandleEventPopup, which appends it to openEvents, rebuilds the lists and
 * shows the pop-up. A start raises eventBusy, and the paths that end a run or a pop-up lower it.
 * The grids are looked up by id through g_guiMain on every call.
 */
#include "park/REraduzizEventClass.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>

#include "engine/core/XmlNode.h"
#include "gui/core/CGuiMainClass.h"
#include "gui/core/GuiCommand.h"
#include "gui/widgets/CGuiGrid.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "park/events/EventRules.h"
#include "park/events/EventRun.h"
#include "park/events/IParkEventHost.h"
#include "park/events/ParkEvent.h"

namespace {

using namespace gui_ids;

// The solver lists in the order their row counts are set.
constexpr int32_t kSolverLists[] = {kFizzwickList, kFizzledaList, kRepairList, kCleanerList, kGardenerList};
constexpr uint32_t kSolverHeaderStyle = 4;
constexpr int32_t kLiteralText = -1;
// This is passed to SetSelectedRow for an empty list and to SelectOpenEvent on reset, and means no
// row.
constexpr int32_t kNoRow = -1;
constexpr int32_t kNoSender = -1;
// The pages the pop-up's commands address, and the control they name.

CGuiGrid* FindGrid(int32_t id) {
  if (g_guiMain == nullptr) return nullptr;
  // The result is null both without a GUI and when the element with that id is not a grid.
  return dynamic_cast<CGuiGrid*>(g_guiMain->FindElement(id));
}

void ClearRows(CGuiGrid& grid) {
  grid.ClearCells();
  grid.SetRowCount(0);
  grid.UpdateScrollRange(true);
}

void SetRows(CGuiGrid* grid, int32_t rows) {
  if (grid == nullptr) return;
  grid->SetRowCount(rows);
  grid->UpdateScrollRange(true);
  // An emptied list selects no row; any other list selects its first row, whatever was selected
  // before.
  grid->SetSelectedRow(rows > 0 ? 0 : kNoRow, true);
}

void AddRow(CGuiGrid& grid, const ParkEvent& event, int32_t position, const EngineString& second, int32_t value) {
  // Column 0 shows the event's short name and column 1 the given text; FillEventLists passes the
  // event's index in openEvents as the position.
  grid.AddCell(0, kLiteralText, event.shortName, position, "");
  grid.AddCell(1, kLiteralText, second, value, "");
}


// The value of the field's `value` attribute; null when the field or the
// attribute is missing, so that the field keeps its default.
const char* FieldText(const XmlNode& fields, const char* name) {
  return fields.GetChildNode(name).GetAttribute("value");
}

void ReadText(const XmlNode& fields, const char* name, EngineString& out) {
  if (const char* text = FieldText(fields, name)) out = text;
}

// Numbers as the C library's atoi reads them, but held to the int32 range.
void ReadNumber(const XmlNode& fields, const char* name, int32_t& out) {
  const char* text = FieldText(fields, name);
  if (text == nullptr) return;
  // strtol stops at the first non-digit, so "12abc" gives 12. A non-number gives 0, which replaces
  // the default, and "3000000000" clamps to 2147483647.
  const long value = std::strtol(text, nullptr, 10);
  out = static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// PrepareLists reaches only the grids the GUI already holds, so the GUI has to be loaded before
// the manager is made.
REraduzizEventClass::REraduzizEventClass() { PrepareLists(); }

REraduzizEventClass::~REraduzizEventClass() = default;

void REraduzizEventClass::PrepareLists() {
  for (int32_t id : kSolverLists) {
    CGuiGrid* grid = FindGrid(id);
    if (grid == nullptr) continue;
    grid->ClearCells();
    grid->SetColumnHeader(0, "", kSolverHeaderStyle);
    grid->SetColumnHeader(1, "", kSolverHeaderStyle);
  }
  if (CGuiGrid* status = FindGrid(kEventList)) ClearRows(*status);
}

void REraduzizEventClass::LoadXml(const EngineString& path, const Attacher& attach) {
  LoadFromNode(XmlNode::OpenFileHelper(path.CStr(), "EventDescriptor"), attach);
}

void REraduzizEventClass::LoadFromNode(const XmlNode& root, const Attacher& attach) {
  const XmlNode dictionary = root.GetChildNode("DataDictionary");
  const int count = dictionary.CountChildNodes("Event");
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<ParkEvent> event = ReadEvent(dictionary.GetChildNodeAt("Event", i), i);
    // The scope is copied because the event may be moved into m_events within the same condition.
    const EngineString scope = event->scope;
    // An event that no type takes is destroyed at the end of this pass, and so is every event when
    // attach is empty. Its index stays the file position, so if the second of three is rejected,
    // the kept events have indices 0 and 2.
    if (attach && attach(scope, *event)) m_events.push_back(std::move(event));
  }
}

std::unique_ptr<ParkEvent> REraduzizEventClass::ReadEvent(const XmlNode& element, int32_t index) {
  auto event = std::make_unique<ParkEvent>();
  if (const char* id = element.GetAttribute("id")) event->id = id;
  const XmlNode fields = element.GetChildNode("DataField");
  ReadNumber(fields, "Type", event->type);
  ReadText(fields, "ShortName", event->shortName);
  ReadText(fields, "Reason", event->reason);
  ReadText(fields, "ReasonOperator", event->reasonOperator);
  // "<" cannot stand unescaped in an attribute, so the file may spell it.
  if (event->reasonOperator == "less") event->reasonOperator = "<";
  ReadText(fields, "ReasonValue", event->reasonValue);
  ReadText(fields, "ReasonAdditionalAttrNeeded", event->reasonAdditionalAttrNeeded);
  ReadText(fields, "event", event->eventText);
  ReadText(fields, "Solution", event->solution);
  ReadText(fields, "Scope", event->scope);
  ReadNumber(fields, "Effect", event->effect);
  ReadText(fields, "SoundEffect", event->soundEffect);
  ReadText(fields, "SoundEffectName", event->soundEffectName);
  ReadText(fields, "BookImage", event->bookImage);
  ReadNumber(fields, "SolverDistance", event->solverDistance);
  ReadNumber(fields, "CameraDistance", event->cameraDistance);
  ReadNumber(fields, "CameraTallPosition", event->cameraTallPosition);
  ReadNumber(fields, "CameraOrientation", event->cameraOrientation);
  ReadNumber(fields, "AnimStopNeeded", event->animStopNeeded);
  ReadNumber(fields, "TwinkleForSolution", event->twinkleForSolution);
  event->index = index;
  // The callback carries this manager as its context, which EventPopupCallback casts back.
  event->SetCallback(&REraduzizEventClass::EventPopupCallback, this);
  return event;
}

void REraduzizEventClass::StartEvent(ParkEvent& event, CAttraction& owner) {
  // A restart first replaces any run the event still has, so an event never has two runs.
  DropRun(event);
  event.owner = &owner;
  eventBusy = 1;
  const uint32_t now = EventPlayedMs();
  m_runs.push_back(std::make_unique<EventRun>(event, now));
  m_runs.back()->Advance(now);
}

void REraduzizEventClass::UpdateRuns(uint32_t now) {
  WatchPopup();
  // The index advances only when the run stays, because erasing shifts the next run into place i.
  for (size_t i = 0; i < m_runs.size();) {
    EventRun& run = *m_runs[i];
    // An event reset while it ran (its owner gone) ends its run quietly.
    const bool cancelled = run.GetEvent().owner == nullptr;
    if (cancelled) {
      eventBusy = 0;
      CloseEventView();
    }
    // Advance returning true means the run is finished, and the run is removed.
    if (cancelled || run.Advance(now)) {
      m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void REraduzizEventClass::WatchPopup() {
  if (m_popupEvent == nullptr) return;
  const CGuiElement* page = g_guiMain ? g_guiMain->FindElement(kPopupPage) : nullptr;
  // The pop-up ends when its page is gone or its event has left openEvents, for instance through
  // EndEvents.
  if (page == nullptr || !IsOpen(*m_popupEvent)) {
    EndPopup();
    return;
  }
  if (page->IsVisible()) return;
  IParkEventHost* host = g_parkEventHost;
  if (m_popupShown) {
    // Another window hid it: the event view waits with it, off the screen.
    m_popupShown = false;
    if (host) host->QueueDialogCommand(false);
  }
  // While the page stays hidden this is retried every frame, and the pop-up shows once no modal
  // window is up; without a host it shows at once.
  if (!host || !host->IsModal()) ShowPopup(*m_popupEvent);
}

void REraduzizEventClass::EndPopup() {
  PopupDone();
  CloseEventView();
}

void REraduzizEventClass::CloseEventView() {
  if (g_parkEventHost) g_parkEventHost->QueueDialogCommand(false);
}

void REraduzizEventClass::PopupDone() {
  // The guard keeps a second call, such as from EventAnswered after Close, from clearing an
  // eventBusy that a newer start has set.
  if (m_popupEvent == nullptr) return;
  m_popupEvent = nullptr;
  m_popupShown = false;
  eventBusy = 0;
}

void REraduzizEventClass::EventAnswered(const ParkEvent& event) {
  if (&event == m_popupEvent) PopupDone();
}

bool REraduzizEventClass::IsOpen(const ParkEvent& event) const {
  return std::find(openEvents.begin(), openEvents.end(), &event) != openEvents.end();
}

void REraduzizEventClass::DropRun(const ParkEvent& event) {
  const auto run = std::find_if(m_runs.begin(), m_runs.end(),
                                [&](const std::unique_ptr<EventRun>& r) { return &r->GetEvent() == &event; });
  if (run == m_runs.end()) return;
  // eventBusy drops and the event view closes only when a run was actually removed.
  m_runs.erase(run);
  eventBusy = 0;
  CloseEventView();
}

std::vector<ParkEvent*> REraduzizEventClass::GetRunningEvents() const {
  std::vector<ParkEvent*> running;
  for (const auto& run : m_runs) running.push_back(&run->GetEvent());
  return running;
}

const EventRun* REraduzizEventClass::FindRun(const ParkEvent& event) const {
  for (const auto& run : m_runs) {
    if (&run->GetEvent() == &event) return run.get();
  }
  return nullptr;
}

void REraduzizEventClass::EventPopupCallback(void* context, ParkEvent* event) {
  if (context == nullptr || event == nullptr) return;
  // The context is the manager that ReadEvent registered.
  static_cast<REraduzizEventClass*>(context)->OpenEvent(*event);
}

void REraduzizEventClass::OpenEvent(ParkEvent& event) {
  // A run that was cancelled meanwhile opens nothing.
  if (FindRun(event) == nullptr || event.owner == nullptr) return;
  HandleEventPopup(event);
}

bool REraduzizEventClass::ReopenEvent(ParkEvent& event, CAttraction& owner) {
  // This is refused while the event is on an attraction, taken by a solver, or still running.
  if (event.owner != nullptr || event.assigned != 0 || FindRun(event) != nullptr) return false;
  CAttraction* extra = nullptr;
  if (event.reasonAdditionalAttrNeeded.Length() > 0 && g_parkEventHost) {
    // The second object that the event's reason needs is looked up by its name.
    extra = g_parkEventHost->FindObjectByName(event.reasonAdditionalAttrNeeded);
  }
  // Only a successful Reopen lists the event, and the open-event selection is left unchanged.
  if (!event.Reopen(owner, extra)) return false;
  openEvents.push_back(&event);
  FillEventLists();
  return true;
}

void REraduzizEventClass::HandleEventPopup(ParkEvent& event) {
  IParkEventHost* host = g_parkEventHost;
  openEvents.push_back(&event);
  // The newest event is the last row: with two already open, row 2 is selected.
  if (host) host->SelectOpenEvent(static_cast<int32_t>(openEvents.size()) - 1);
  FillEventLists();
  if (g_guiMain == nullptr) {
    eventBusy = 0;  // no pop-up can show, so none will close
    return;
  }
  m_popupEvent = &event;
  m_popupShown = false;
  // The pop-up stays pending with m_popupShown false; WatchPopup shows it later, when it finds the
  // page hidden and no modal window open.
  if (host && host->IsMessageOpen()) return;
  ShowPopup(event);
}

void REraduzizEventClass::ShowPopup(ParkEvent& event) {
  IParkEventHost* host = g_parkEventHost;
  // g_guiMain is set here: HandleEventPopup returns earlier without it, and WatchPopup found the
  // page through it.
  if (auto* text = dynamic_cast<CGuiTextBox*>(g_guiMain->FindElement(kPopupText))) {
    text->Clear();
    text->SetText(kLiteralText, event.eventText);
  }
  if (host) {
    host->QueueFlagCommands();
    host->RefreshStatusDisplay();
  }
  g_guiMain->PostCommand(kNoSender, kGameBar, kCmdOpenPageForced, kBookBackButton, 0);
  g_guiMain->PostCommand(kNoSender, kStatusPanel, kCmdOpenPage, kBookBackButton, 0);
  if (host) host->EnterEventPopupMode();
  g_guiMain->PostCommand(kNoSender, kPopupPage, kCmdShowPage, kPopupCloseButton, 0);
  if (host) host->QueueDialogCommand(true);
  if (CGuiElement* picture = g_guiMain->FindElement(kPopupPicture)) {
    EngineString path;
    // Without a book image the path stays empty; otherwise it is the host's base directory plus
    // the image name, or the name alone when there is no host.
    if (event.bookImage.Length() > 0) path = (host ? host->GetBaseDirectory() : EngineString()) + event.bookImage;
    picture->SetBackgroundTexture(path);
  }
  // The flag is set only after the page was posted, so WatchPopup can tell a later hide from this
  // show.
  m_popupShown = true;
}

void REraduzizEventClass::OnObjectRemoved(const CAttraction& object) {
  std::vector<ParkEvent*> on = KnownEvents();
  // The events kept are those whose owner or extra object is the removed object; KnownEvents
  // covers file, running and open events alike.
  std::erase_if(on, [&](const ParkEvent* event) { return event->owner != &object && event->extraObject != &object; });
  EndEvents(on);
}

void REraduzizEventClass::EndEvents(const std::vector<ParkEvent*>& ended) {
  for (ParkEvent* event : ended) {
    DropRun(*event);
    // std::erase removes every copy of the pointer from the open list.
    std::erase(openEvents, event);
    event->Reset();
  }
  // The lists are rebuilt once, and not at all when nothing ended.
  if (!ended.empty()) FillEventLists();
}

std::vector<ParkEvent*> REraduzizEventClass::RepairEventsOn(const CAttraction& object) const {
  std::vector<ParkEvent*> found = KnownEvents();
  std::erase_if(found,
                [&](const ParkEvent* event) { return event->owner != &object || !IsRepairSolution(event->solution); });
  return found;
}

bool REraduzizEventClass::HasRepairEventOn(const CAttraction& object) const { return !RepairEventsOn(object).empty(); }

void REraduzizEventClass::SolveRepairEventsOn(const CAttraction& object) { EndEvents(RepairEventsOn(object)); }

void REraduzizEventClass::GiveBackEvent(ParkEvent& event) {
  if (!event.owner || event.assigned == 0) return;
  event.assigned = 0;
  // The event is appended only when it is not open already, so it never shows twice.
  if (!IsOpen(event)) openEvents.push_back(&event);
  FillEventLists();
}

std::vector<ParkEvent*> REraduzizEventClass::KnownEvents() const {
  std::vector<ParkEvent*> known = openEvents;
  for (const auto& run : m_runs) known.push_back(&run->GetEvent());
  for (const auto& event : m_events) known.push_back(event.get());
  std::erase(known, nullptr);
  // Duplicates go by sorting the pointers, so the result is in address order, not file or open
  // order.
  std::sort(known.begin(), known.end());
  known.erase(std::unique(known.begin(), known.end()), known.end());
  return known;
}

int32_t REraduzizEventClass::SolutionCost(const ParkEvent& event) {
  const IParkEventHost* host = g_parkEventHost;
  return host && host->IsTutorialMode() ? 0 : event.twinkleForSolution;
}

void REraduzizEventClass::FillEventLists() {
  CGuiGrid* status = FindGrid(kEventList);
  // Without the status list nothing is rebuilt, and that includes the solver lists.
  if (status == nullptr) return;
  CGuiGrid* fizzwick = FindGrid(kFizzwickList);
  CGuiGrid* fizzleda = FindGrid(kFizzledaList);
  CGuiGrid* cleaner = FindGrid(kCleanerList);
  CGuiGrid* gardener = FindGrid(kGardenerList);
  CGuiGrid* repair = FindGrid(kRepairList);
  for (CGuiGrid* grid : {fizzwick, fizzleda, cleaner, gardener, repair}) {
    if (grid != nullptr) grid->ClearCells();
  }
  status->ClearCells();
  int32_t mascotRows = 0, cleanerRows = 0, gardenerRows = 0, repairRows = 0;
  const EngineString dash = "-";
  const auto addTo = [&](CGuiGrid* grid, const ParkEvent& event, int32_t position, int32_t& rows) {
    if (grid == nullptr) return;
    AddRow(*grid, event, position, dash, 0);
    ++rows;
  };
  // Rows follow openEvents. With [mascot A, repair B, mascot C], the status list gets three rows,
  // both mascot lists get rows for positions 0 and 2 with the cost, and the repair list gets one
  // row for position 1 showing "-". The first matching solution kind wins, and an event that
  // matches none appears only in the status list.
  for (size_t i = 0; i < openEvents.size(); ++i) {
    const ParkEvent& event = *openEvents[i];
    const auto position = static_cast<int32_t>(i);
    status->AddCell(0, kLiteralText, event.shortName, position, "");
    if (IsMascotSolution(event.solution)) {
      EngineString cost;
      cost.Format("%d", SolutionCost(event));
      for (CGuiGrid* grid : {fizzwick, fizzleda}) {
        if (grid != nullptr) AddRow(*grid, event, position, cost, SolutionCost(event));
      }
      // Each event is counted once even when a mascot grid is missing, because both mascot lists
      // take this count.
      ++mascotRows;
    } else if (IsRepairSolution(event.solution)) {
      addTo(repair, event, position, repairRows);
    } else if (IsCleanerSolution(event.solution)) {
      addTo(cleaner, event, position, cleanerRows);
    } else if (IsGardenerSolution(event.solution)) {
      addTo(gardener, event, position, gardenerRows);
    }
  }
  SetRows(status, static_cast<int32_t>(openEvents.size()));
  SetRows(fizzwick, mascotRows);
  SetRows(fizzleda, mascotRows);
  SetRows(repair, repairRows);
  SetRows(cleaner, cleanerRows);
  SetRows(gardener, gardenerRows);
}

void REraduzizEventClass::ResetAll() {
  // Running events and those with a solver on the way are reset too: none
  // may open, or keep its attraction, in a game that is gone.
  std::vector<ParkEvent*> reset;
  // The events are collected before the runs and the open list are cleared, because KnownEvents
  // and FindRun read both.
  for (ParkEvent* event : KnownEvents()) {
    const bool open = std::find(openEvents.begin(), openEvents.end(), event) != openEvents.end();
    if (open || FindRun(*event) || event->owner != nullptr || event->assigned != 0) reset.push_back(event);
  }
  // The event view that a run or a pop-up opened goes with them.
  const bool viewOpen = !m_runs.empty() || m_popupEvent != nullptr;
  m_runs.clear();
  openEvents.clear();
  for (ParkEvent* event : reset) event->Reset();
  eventBusy = 0;
  // The pop-up of an event that is gone goes with it.
  if (m_popupShown && g_guiMain) g_guiMain->PostCommand(kNoSender, kPopupPage, kCmdClosePage, kPopupCloseButton, 0);
  PopupDone();
  if (viewOpen) CloseEventView();
  // FillEventLists then runs on an empty openEvents, and every list it reaches ends with zero rows
  // and no selection.
  if (CGuiGrid* status = FindGrid(kEventList)) ClearRows(*status);
  FillEventLists();
  if (g_parkEventHost) g_parkEventHost->SelectOpenEvent(kNoRow);
}

EngineString REraduzizEventClass::GetEventTextAt(int32_t index) const {
  // A negative index, one past the end, or a null entry gives an empty string.
  if (index < 0 || static_cast<size_t>(index) >= openEvents.size() || openEvents[index] == nullptr) return "";
  return openEvents[index]->eventText;
}
