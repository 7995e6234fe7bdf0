// The park events that wait for a solver, kept with the saved game: each
// by its name and the attraction it waits on, so that a loaded game lists
// them at once, as the saved one did. An event that staff were on their way
// to waits again: the staff's walk is not kept.
#include <algorithm>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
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

bool VAvazadOvurUrovi::ReadWaitingEvents(SceneStream& stream) {
  return ReadWaitingEntries(stream, [this](const EngineString& id, int32_t objectNumber) {
    CAttraction* owner = FindObjectById(objectNumber);
    // An event of an object or type the park no longer has is dropped.
    ParkEvent* event = owner ? EventNamed(*owner, id) : nullptr;
    if (event && parkEvents) parkEvents->ReopenEvent(*event, *owner);
  });
}

bool VAvazadOvurUrovi::ReadWaitingEntries(SceneStream& stream,
                                          const std::function<void(const EngineString&, int32_t)>& take) {
  // A game saved before the events were kept ends here.
  if (stream.AtEnd()) return true;
  const int32_t count = stream.ReadCount(kMaxSavedObjects);
  for (int32_t i = 0; i < count && stream.Good(); ++i) {
    const EngineString id = stream.ReadString();
    const int32_t objectNumber = stream.ReadInt32();
    if (stream.Good()) take(id, objectNumber);
  }
  return stream.Good();
}
