// The run-state file's last blocks, which its form (kept in a spare word
// of its clocks) says are there: the park events that wait for a solver,
// and the seats of the riders aboard.
//
// Each waiting event is kept by its name and the attraction it waits on, so
// that a loaded game lists them at once, as the saved one did. An event
// that staff were on their way to waits again: the staff's walk is not kept.
//
// A rider keeps whether its ride has carried it yet, so that a loaded rider
// is neither carried twice nor let off unridden, and its use is booked once.
#include <algorithm>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"

namespace {

// The events that wait, in the list's order, then those that staff were
// sent to.
std::vector<const ParkEvent*> WaitingEvents(const REraduzizEventClass* events,
                                            const std::vector<CAttraction*>& objects) {
  std::vector<const ParkEvent*> waiting;
  if (!events) return waiting;
  for (const ParkEvent* event : events->openEvents) {
    if (event && event->owner) waiting.push_back(event);
  }
  for (const CAttraction* object : objects) {
    const ParkEvent* event = object->currentEvent;
    const bool sent = event && event->owner == object && event->assigned != 0;
    if (sent && std::find(waiting.begin(), waiting.end(), event) == waiting.end()) waiting.push_back(event);
  }
  return waiting;
}

ParkEvent* EventNamed(const CAttraction& object, const EngineString& id) {
  for (ParkEvent* event : object.events) {
    if (event && event->id == id) return event;
  }
  return nullptr;
}

}  // namespace

void VAvazadOvurUrovi::WriteWaitingEvents(SceneStream& stream) const {
  const std::vector<const ParkEvent*> waiting = WaitingEvents(parkEvents, placedObjects.Objects());
  stream.WriteInt32(int32_t(waiting.size()));
  for (const ParkEvent* event : waiting) {
    stream.WriteString(event->id);
    stream.WriteInt32(event->owner->objectNumber);
  }
}

bool VAvazadOvurUrovi::ReadRunStateEnd(SceneStream& stream, int32_t form) {
  RunStateEndTakers takers;
  takers.event = [this](const EngineString& id, int32_t objectNumber) {
    CAttraction* owner = FindObjectById(objectNumber);
    // An event of an object or type the park no longer has is dropped.
    ParkEvent* event = owner ? EventNamed(*owner, id) : nullptr;
    if (event && parkEvents) parkEvents->ReopenEvent(*event, *owner);
  };
  takers.seat = [this](int32_t id, RideSeat seat) { SeatRider(id, seat); };
  takers.olderRiders = [this](RideSeat seat) { SeatOlderRiders(seat); };
  return ReadRunStateEnd(stream, form, takers);
}

bool VAvazadOvurUrovi::ReadWaitingEntries(SceneStream& stream,
                                          const std::function<void(const EngineString&, int32_t)>& take) {
  const int32_t count = stream.ReadCount(kMaxSavedObjects);
  for (int32_t i = 0; i < count && stream.Good(); ++i) {
    const EngineString id = stream.ReadString();
    const int32_t objectNumber = stream.ReadInt32();
    if (stream.Good()) take(id, objectNumber);
  }
  return stream.Good();
}

void VAvazadOvurUrovi::WriteRiderSeats(SceneStream& stream) const {
  std::vector<std::pair<int32_t, RideSeat>> seats;
  if (const CPorvikAiClass* manager = GetAiManager()) {
    for (int32_t id : manager->GetLiveIds()) {
      const REraduzizVisitor* rider = manager->FindCharacterById(id);
      const std::optional<RideSeat> seat = rider ? rider->SeatOnRide() : std::nullopt;
      if (seat) seats.emplace_back(id, *seat);
    }
  }
  stream.WriteInt32(int32_t(seats.size()));
  for (const auto& [id, seat] : seats) {
    stream.WriteInt32(id);
    stream.WriteInt32(int32_t(seat));
  }
}

bool VAvazadOvurUrovi::ReadRiderSeats(SceneStream& stream, const std::function<void(int32_t, RideSeat)>& take) {
  const int32_t count = stream.ReadCount(kMaxSavedCharacters);
  for (int32_t i = 0; i < count && stream.Good(); ++i) {
    const int32_t id = stream.ReadInt32();
    const int32_t seat = stream.ReadInt32();
    if (seat < int32_t(RideSeat::kSeated) || seat > int32_t(RideSeat::kCarriedAndBooked)) return false;
    if (stream.Good()) take(id, RideSeat(seat));
  }
  return stream.Good();
}

bool VAvazadOvurUrovi::ReadRunStateEnd(SceneStream& stream, int32_t form, const RunStateEndTakers& takers) {
  if (form == kRunStateWithSeats) {
    return ReadWaitingEntries(stream, takers.event) && ReadRiderSeats(stream, takers.seat);
  }
  if (form != kOlderRunState) return false;
  // An older game's file may end before its events: one saved before they
  // were kept, and before a ride's use was booked at the get-off, so that
  // its riders' uses were booked when they were let in. The riders of one
  // that holds them wait for a run as they sit.
  const bool eventsKept = !stream.AtEnd();
  if (eventsKept && !ReadWaitingEntries(stream, takers.event)) return false;
  takers.olderRiders(eventsKept ? RideSeat::kSeated : RideSeat::kCarriedAndBooked);
  return true;
}

void VAvazadOvurUrovi::SeatRider(int32_t id, RideSeat seat) {
  // A rider the park has no more, or one that sits no more, is passed over.
  CPorvikAiClass* manager = GetAiManager();
  REraduzizVisitor* rider = manager ? manager->FindCharacterById(id) : nullptr;
  if (rider && rider->SeatOnRide()) rider->RestoreSeat(seat);
}

void VAvazadOvurUrovi::SeatOlderRiders(RideSeat seat) {
  if (const CPorvikAiClass* manager = GetAiManager()) {
    for (int32_t id : manager->GetLiveIds()) SeatRider(id, seat);
  }
}
