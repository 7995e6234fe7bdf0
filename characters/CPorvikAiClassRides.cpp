// The rides' service of the visitors' pass. A ride or animated building
// waits closed in its station while its riders board; once they are
// complete, once those aboard have waited the ride's boarding pause, or
// after a long idle time with nobody aboard, it starts its run and closes
// again shortly after, so that a track ride finishes its lap and waits for
// the next riders in its station. The shows watched from outside
// serve without it.
#include <algorithm>

#include "characters/CPorvikAiClass.h"
#include "characters/CVisitorPark.h"
#include "characters/PrefetchAhead.h"
#include "characters/REraduzizVisitor.h"
#include "park/objects/CAttraction.h"
#include "platform/os/Random.h"

namespace {

// A run starts no sooner than this after the last start or stop, and an
// open ride closes this long after its start (milliseconds of the game's
// played time, as are all the service's times).
constexpr uint32_t kBoardingMs = 1500;
// An empty ride runs on its own after this much idle time and a random
// part of the same again.
constexpr uint32_t kIdleMs = 35000;
constexpr int32_t kWalkingMode = 1;

// Of the rides and animated buildings, the shows serve without the
// service, and an event closes and opens the object it runs on itself.
bool IsServed(const CAttraction& ride) { return !ride.IsWatchedShow() && ride.eventRunning == 0; }

// Riders aboard a ride that is not full ride once its boarding pause is
// over, since it last stopped and since its last lap ended, and once
// nobody is on the way to a seat.
bool RidersWaitedTheirTurn(const CAttraction& ride, uint32_t since, uint32_t sinceLap) {
  const uint32_t pause = uint32_t(std::max(ride.pauseLengthMs, 0));
  return ride.visitorsInside > 0 && ride.holdCount == 0 && since > pause && (ride.cyclePaused == 0 || sinceLap > pause);
}

// The times are the game's played time, which at a faster speed passes as
// much sooner as the visitors' stays and the park's hours, and stands while
// the game does: a rider waits as many park minutes for its ride at every
// speed, and a pause, a load or a dialog cuts no wait short.
void ServeRide(CAttraction& ride, uint32_t now) {
  const uint32_t since = now - ride.runTick;
  if (ride.isClosed == 0) {
    if (since > kBoardingMs) ride.StopRun();
    return;
  }
  // A train out on its lap comes home before it is sent off again: opened
  // on the way, the end of its building's run would stop it where it
  // stands for a pause, again at every start, and its riders would sit
  // out the lap for hours.
  if (ride.cyclePaused == 0 && !ride.IsInStation()) return;
  const bool complete = since >= kBoardingMs && ride.visitorsInside == ride.visitorCapacity;
  // The idle time's random part is drawn only once the fixed part is over.
  const bool idle =
      ride.visitorsInside == 0 && since > kIdleMs && since > kIdleMs + uint32_t(plat::Rand() % int32_t(kIdleMs));
  if (complete || idle || RidersWaitedTheirTurn(ride, since, now - ride.pauseStartTick)) {
    ride.StartRun();
  }
}

}  // namespace

void CPorvikAiClass::UpdateRideService() {
  CVisitorPark* park = CVisitorPark::Get();
  if (!park) return;
  m_rides.clear();
  for (const CVisitorPark::ObjectView& view : park->GetObjects()) {
    if (view.object && view.object->HasVehiclesOrFlag()) m_rides.push_back(view.object);
  }
  // Every ride's riders hold it, also while it serves without the service.
  CountRideHolds(m_rides);
  // The park clock closes the rides for the night, and the service does
  // not open them again.
  if (!CVisitorPark::InOpeningHours()) return;
  const uint32_t now = park->GetClock().playedMs;
  for (CAttraction* ride : m_rides) {
    if (IsServed(*ride)) ServeRide(*ride, now);
  }
}

void CPorvikAiClass::CountRideHolds(const std::vector<CAttraction*>& rides) const {
  for (CAttraction* ride : rides) ride->holdCount = 0;
  for (std::size_t i = 0; i < m_characters.size(); ++i) {
    // A pass over thousands: the state of one some places on is asked for ahead.
    if (i + kPrefetchDistance < m_characters.size()) m_characters[i + kPrefetchDistance]->PrefetchFrameState();
    const REraduzizVisitor* character = m_characters[i].get();
    if (character->IsFinished() || character->GetActivityMode() != kWalkingMode ||
        character->GetActivityState() != REraduzizVisitor::kStateRideListAVisible) {
      continue;
    }
    // Only a ride still placed is counted: the pointer of a visitor whose
    // ride went is never followed.
    const auto ride = std::find(rides.begin(), rides.end(), character->GetTargetAttraction());
    if (ride != rides.end()) ++(*ride)->holdCount;
  }
}
