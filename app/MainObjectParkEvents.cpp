// The main object's park events: the event manager made at world loading,
// the events handed to the object types, and the runs stepped every frame.
#include "app/VAvazadOvurUrovi.h"
#include "engine/core/Globals.h"
#include "park/REraduzizEventClass.h"
#include "park/events/AttachEventToType.h"
#include "park/events/ParkEvent.h"
#include "park/objects/CAttraction.h"
#include "platform/os/DebugOutput.h"

namespace {

constexpr const char* kEventsFile = "\\Scenes\\events\\Events_NL.xml";

}  // namespace

void VAvazadOvurUrovi::InitParkEvents() {
  plat::OutputDebugString("Init REraduzizEventClass\n");
  // Deleting first lets a second call replace the earlier event manager; on the first call the
  // pointer may still be null, which delete ignores.
  delete parkEvents;
  parkEvents = new REraduzizEventClass();
  // The loader hands each event and its scope to AttachEventToType through this callback.
  parkEvents->LoadXml(baseDirectory + EngineString(kEventsFile),
                      [this](const EngineString& scope, ParkEvent& event) { return AttachEventToType(scope, &event); });
}

bool VAvazadOvurUrovi::AttachEventToType(EngineString scope, ParkEvent* event) {
  // A null event is refused before the object types are searched.
  return event != nullptr && ::AttachEventToType(objectTypes, scope, *event, g_sound, baseDirectory);
}

void VAvazadOvurUrovi::UpdateParkEvents() {
  // Steps the runs with the played milliseconds; nothing happens while the host has no event
  // manager.
  if (REraduzizEventClass* events = parkEventHost->GetParkEvents()) events->UpdateRuns(parkEventHost->GetPlayedMs());
}

bool VAvazadOvurUrovi::StartParkEvent(const EngineString& id) {
  // Only one event may be started while the manager reports one busy.
  if (!parkEvents || parkEvents->eventBusy != 0) return false;
  for (CAttraction* object : placedObjects.Objects()) {
    if (object->eventRunning != 0) continue;
    for (ParkEvent* event : object->events) {
      // The first free event with this id, in placed-object order, is begun; taken or assigned
      // events are passed over.
      if (!event || event->id != id || event->owner != nullptr || event->assigned != 0) continue;
      object->BeginEvent(*event, *parkEvents);
      return true;
    }
  }
  return false;
}
