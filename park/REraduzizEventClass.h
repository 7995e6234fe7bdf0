#pragma once
// The park-event manager: reads the events description, starts the events
// that the attractions pick, keeps the open events (started and waiting for
// a solver) in the order they opened, and shows them in the event lists of
// the status panel and the repair-event window. The main object owns one;
// the world-loading sequence makes it. Everything else here runs on the
// window thread, the events' runs included (see EventRun).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineString.h"
#include "park/GuiIds.h"

class CAttraction;
class EventRun;
class ParkEvent;
class XmlNode;

class REraduzizEventClass {
 public:
  // Gives a loaded event to the object type its scope names; false when no
  // type takes it (the event is then dropped).
  using Attacher = std::function<bool(const EngineString& scope, ParkEvent& event)>;

  // The event pop-up and its parts, and the pages its commands address.
  static constexpr int32_t kPopupPage = gui_ids::kEventPopupPage;
  static constexpr int32_t kPopupPicture = 10320;
  static constexpr int32_t kPopupText = 10321;
  static constexpr int32_t kPopupCloseButton = 10326;

  REraduzizEventClass();
  // The runs go without a step more: nothing they would touch may still be
  // there.
  ~REraduzizEventClass();
  REraduzizEventClass(const REraduzizEventClass&) = delete;
  REraduzizEventClass& operator=(const REraduzizEventClass&) = delete;

  // Reads the events file ("\Scenes\events\Events_NL.xml" under the base
  // directory); a broken file ends the program with the XML reader's message.
  void LoadXml(const EngineString& path, const Attacher& attach);
  // The same from the file's root element ("EventDescriptor").
  void LoadFromNode(const XmlNode& root, const Attacher& attach);

  // The event begins its run on the attraction: the event camera now, the
  // further steps from UpdateRuns; no other event starts until its pop-up
  // has closed.
  void StartEvent(ParkEvent& event, CAttraction& owner);
  // Once a frame on the window thread, with the game's played time
  // (IParkEventHost::GetPlayedMs): every run takes the steps that are
  // due, and a pop-up that another window hid (or kept from showing) opens
  // again once no window is open, while its event still waits; one whose
  // event no longer waits goes with the event view, and the busy flag drops.
  void UpdateRuns(uint32_t now);
  // The end of an event's run: the event opens and waits for a solver.
  static void EventPopupCallback(void* context, ParkEvent* event);
  void OpenEvent(ParkEvent& event);
  // An event that a saved game kept open opens again on the attraction, at
  // once and without its pop-up; false (and nothing changed) when the event
  // is on its way elsewhere already.
  bool ReopenEvent(ParkEvent& event, CAttraction& owner);
  // The event joins the open events and its pop-up opens with its text and
  // picture; while a message is open the pop-up waits for it to close (the
  // message takes every click until then).
  void HandleEventPopup(ParkEvent& event);
  // The player is done with the pop-up: its Close, or an answer in the
  // event window to its event; the busy flag drops. Nothing without a
  // pop-up.
  void PopupDone();
  // The event was answered in the event window: its pop-up, if it waits to
  // show again, is done.
  void EventAnswered(const ParkEvent& event);
  // A placed object goes: every event on it (running, open or with a solver
  // on the way) is reset, so that none keeps a pointer to it.
  void OnObjectRemoved(const CAttraction& object);
  // The events on the attraction that ask for an engineer (running, open or
  // with a solver on the way): whether there is one, and their end once
  // the attraction was repaired from the repair list, as a solver's job
  // ends them: off the open list and reset.
  bool HasRepairEventOn(const CAttraction& object) const;
  void SolveRepairEventsOn(const CAttraction& object);
  // A job nobody goes to any more: the event is free again, listed once
  // among the open events, and the lists are rebuilt. An event that ended
  // meanwhile (reset: on no attraction, taken by nobody) is left as it is:
  // listed, it would have the player pay for a solver with nothing to do.
  void GiveBackEvent(ParkEvent& event);

  // Rebuilds the status panel's event list and the solver lists from
  // `openEvents`.
  void FillEventLists();
  // The points that sending a solver to the event costs: its price, and
  // nothing in the tutorial, whose park earns no points before its
  // park-event lesson asks for a mascot.
  static int32_t SolutionCost(const ParkEvent& event);
  // Every open or running event back to idle and forgotten, the lists empty.
  void ResetAll();
  // The text of the open event at the position; empty outside the list.
  EngineString GetEventTextAt(int32_t index) const;

  // The events some object type took, in file order.
  const std::vector<std::unique_ptr<ParkEvent>>& GetEvents() const { return m_events; }
  // The events started and not yet open.
  std::vector<ParkEvent*> GetRunningEvents() const;
  // The run of the event; null when it has none.
  const EventRun* FindRun(const ParkEvent& event) const;

  std::vector<ParkEvent*> openEvents;
  // The park-wide event stamp, in the game's played time: the last start,
  // the last refusal by the clock or a modal screen, or the last
  // standstill of the game.
  uint32_t eventStamp = 0;
  // Set while an event's sequence or pop-up is in progress; no event starts.
  uint8_t eventBusy = 0;

 private:
  void PrepareLists();
  std::unique_ptr<ParkEvent> ReadEvent(const XmlNode& element, int32_t index);
  // Drops the event's run, if it has one, and frees the park for the next.
  void DropRun(const ParkEvent& event);
  void WatchPopup();
  void ShowPopup(ParkEvent& event);
  // The pop-up ends without its Close: the event view it came with closes
  // and the next event may start.
  void EndPopup();
  void CloseEventView();
  bool IsOpen(const ParkEvent& event) const;
  // Every event the manager knows of (read from the file, running or open),
  // each once.
  std::vector<ParkEvent*> KnownEvents() const;
  // Those of them on the attraction that ask for an engineer.
  std::vector<ParkEvent*> RepairEventsOn(const CAttraction& object) const;
  // The events end wherever they are (running, open or with a solver on the
  // way): their runs dropped, off the open list and reset.
  void EndEvents(const std::vector<ParkEvent*>& ended);

  std::vector<std::unique_ptr<ParkEvent>> m_events;
  std::vector<std::unique_ptr<EventRun>> m_runs;
  // The event whose pop-up is shown, or waits to be shown again, until the
  // player is done with it; null when none.
  ParkEvent* m_popupEvent = nullptr;
  // Whether that pop-up was last put on the screen (and not yet found
  // hidden).
  bool m_popupShown = false;
};
