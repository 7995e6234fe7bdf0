// What a visitor does at its target: the arrival, the queue at the placed
// object and its admission, the stay inside and what it brings, the walks
// along the object's own paths, and leaving the park.
#include <cmath>
#include <limits>

#include "characters/CPorvikAiClassHost.h"
#include "characters/CVisitorPark.h"
#include "characters/REraduzizVisitor.h"
#include "park/objects/CAttraction.h"
#include "platform/os/Random.h"

namespace {

// Activity modes passed first to SetActivityState; the queue states are entered with a literal
// mode 0.
constexpr int32_t kWalkingMode = 1;
constexpr int32_t kStayingMode = 2;
// Queue states (mode 0) and the walking states that lead to them.
constexpr int32_t kQueueAttraction = 3;
constexpr int32_t kQueueRestaurant = 4;
constexpr int32_t kQueueSweetShop = 5;
constexpr int32_t kQueueSnackBar = 8;
constexpr int32_t kQueueCashMachine = 9;
constexpr int32_t kPickEntrancePath = 10;
constexpr int32_t kPickExitPath = 11;
constexpr int32_t kToAttraction = 14;
constexpr int32_t kToRestaurant = 15;
constexpr int32_t kToSnackBar = 16;
constexpr int32_t kToSweetShop = 17;
constexpr int32_t kToCashMachine = 25;
// Stays (mode 2).
constexpr int32_t kStaySnackBar = 35;
constexpr int32_t kStayRestaurant = 36;
constexpr int32_t kStaySweetShop = 37;
constexpr int32_t kStayRide = 38;
constexpr int32_t kStayCashMachine = 39;
constexpr int32_t kStayWalkThrough = 40;
constexpr int32_t kStayLeftPark = 41;
constexpr int32_t kStayRestPlace = 42;

// JoinQueue admits only while queueLength is below this, so with six already waiting the seventh
// arrival turns away.
constexpr int32_t kMaxWaiting = 6;
// A ride admits only when its condition is above this, 20 or more; at 19 the visitor is refused
// and loses 5 from its third value.
constexpr int32_t kLowestRideCondition = 19;
// The queue timer is set to Rand() % 210 + 150, so between 150 and 359.
constexpr int32_t kQueueTimerBase = 150;
constexpr int32_t kQueueTimerSpread = 210;
constexpr int32_t kShopStay = 270;
constexpr int32_t kCashMachineStay = 60;
constexpr int32_t kShortRideStay = 2;
constexpr int32_t kRideStay = 600;
constexpr int32_t kBuildingStay = 100;
constexpr int32_t kWalkThroughStay = 600;
constexpr int32_t kLitterDelay = 60;
constexpr int32_t kRestDetourDelay = 10;
constexpr int16_t kRestBonus = 7;
constexpr int32_t kChildAge = 18;
// The cash drawn at the end of a cash machine stay, by age: at 18 or under 30 to 100, otherwise 50
// to 200.
constexpr double kChildCashLow = 30, kChildCashHigh = 100;
constexpr double kAdultCashLow = 50, kAdultCashHigh = 200;
// Ledger: one use of an object.
constexpr int32_t kUseCategory = 2;
constexpr int32_t kUseKind = 9;

// Object states 1 and 2 cut a ride stay down to kShortRideStay in UpdateAttractionQueue.
bool IsShortRideState(int32_t state) { return state == 1 || state == 2; }
// A ride that runs ride cycles carries its riders in runs; a show and a
// shop serve them as they come.
bool RunsRideCycles(const CAttraction& object) { return object.HasVehiclesOrFlag() && !object.continuousService; }
// The world knows whether the object is still placed and not on its way out.
bool IsGone(const CAttraction* object) {
  // A missing world counts as gone, so every caller then drops its target.
  CCharacterWorld* world = CCharacterWorld::Get();
  return !world || !world->IsObjectPlaced(object);
}

// One use of the object goes into the ledger, stamped with the park clock; with no park nothing is
// booked.
void BookUse(const CAttraction& object) {
  CVisitorPark* park = CVisitorPark::Get();
  if (!park) return;
  const CVisitorPark::Clock clock = park->GetClock();
  park->Book({0, kUseCategory, kUseKind, object.objectNumber, clock.year, clock.month, clock.day, clock.hour, 1, 0});
}

// A stay's wear on the object: a hundredth of its riders, rounded.
void Wear(CAttraction& object) {
  // EndStay has already taken this visitor off usedCount; with 150 still counted, lround(1.5)
  // takes 2 off the condition.
  if (object.condition > 0) object.condition -= int32_t(std::lround(object.usedCount / 100.0));
}

// With no host the hour reads 0, so the closing hour checks compare against 0.
int32_t ParkHour() {
  CPorvikAiClassHost* host = CPorvikAiClassHost::Get();
  return host ? host->GetParkHour() : 0;
}

}  // namespace

// The sum is clamped into the uint16_t range: 20 plus -50 gives 0, and 65500 plus 100 gives 65535.
uint16_t REraduzizVisitor::AddMoney(uint16_t money, int32_t amount) {
  const int32_t sum = int32_t(money) + amount;
  if (sum < 0) return 0;
  return uint16_t(std::min<int32_t>(sum, std::numeric_limits<uint16_t>::max()));
}

// The penalty goes to the third value only; callers pass -5, -10 or -20, depending on how far the
// visitor had got.
void REraduzizVisitor::DropTarget(int16_t penalty) {
  DecideAgain();
  m_attributes->AddAll(0, 0, penalty, 0);
  m_targetAttraction = nullptr;
}

void REraduzizVisitor::ClearRidePath() {
  m_inRide = 0;
  m_rideExitPending = 0;
  m_ridePointIndex = 0;
}

// Picks one of the object's paths at random (3 paths give 0 to 2) from list A, or from list B when
// listB is set, and heads for its first point; on failure m_inRide is not touched, though
// m_ridePathNumber may already be rewritten.
bool REraduzizVisitor::StartObjectPath(bool listB) {
  CCharacterWorld* world = CCharacterWorld::Get();
  const int32_t paths = world ? world->GetPathCount(m_targetAttraction, listB) : 0;
  plat::Vec3 point{};
  if (paths <= 0) return false;
  m_ridePathNumber = plat::Rand() % paths;
  if (!world->GetPathPoint(m_targetAttraction, listB, m_ridePathNumber, 0, &point)) return false;
  SetTargetCell(point.x, point.y, point.z);
  m_inRide = 1;
  m_rideExitPending = 0;
  m_ridePointIndex = 0;
  return true;
}

// Maps each queue state to the stay it leads into; any state it does not know sends the visitor
// back to deciding.
void REraduzizVisitor::UpdateShoppingStates(double) {
  switch (GetActivityState()) {
    case kStateDecideAgain:
      Decide();
      return;
    case kQueueAttraction:
      UpdateAttractionQueue();
      return;
    case kQueueRestaurant:
      UpdateShopQueue(kStayRestaurant);
      return;
    case kQueueSweetShop:
      UpdateShopQueue(kStaySweetShop);
      return;
    case kQueueSnackBar:
      UpdateShopQueue(kStaySnackBar);
      return;
    case kQueueCashMachine:
      UpdateShopQueue(kStayCashMachine);
      return;
    case kPickEntrancePath:
    case kPickExitPath: {
      const bool exit = GetActivityState() == kPickExitPath;
      // An object without such paths sends the visitor on at once: off to
      // deciding, or out of the park.
      if (!StartObjectPath(exit)) {
        if (exit) return LeavePark();
        return DecideAgain();
      }
      m_pathFound = 1;
      SetActivityState(kWalkingMode, exit ? kStateRideListB : kStateRideListA);
      return;
    }
    default:
      DecideAgain();
      return;
  }
}

// Refused when six are waiting, when a ride's condition is 19 or lower, or, for the other kinds,
// when the visitor's third value is above the object's condition. An accepted visitor gets the
// object's next ticket (1, 2, 3 and so on, per object) and a queue timer.
void REraduzizVisitor::JoinQueue(int32_t arrivalState) {
  CAttraction* object = m_targetAttraction;
  if (IsGone(object)) return DropTarget(-5);
  const bool admits = object->queueLength < kMaxWaiting &&
                      (arrivalState == kToAttraction ? object->condition > kLowestRideCondition
                                                     : m_attributes->GetValue3() <= object->condition);
  if (!admits) {
    DecideAgain();
    if (arrivalState == kToAttraction) m_attributes->AddAll(0, 0, -5, 0);
    if (arrivalState == kToCashMachine) m_attributes->AddAll(0, 0, -10, 0);
    return;
  }
  ++object->queueLength;
  m_ticket = ++object->visitorCounter;
  SetCounterWithTime(kQueueTimer, plat::Rand() % kQueueTimerSpread + kQueueTimerBase);
  switch (arrivalState) {
    case kToAttraction:
      SetActivityState(0, kQueueAttraction);
      return ThinkOnQueueEntry();
    case kToRestaurant:
      return SetActivityState(0, kQueueRestaurant);
    case kToSnackBar:
      return SetActivityState(0, kQueueSnackBar);
    case kToSweetShop:
      return SetActivityState(0, kQueueSweetShop);
    default:
      return SetActivityState(0, kQueueCashMachine);
  }
}

// Admits tickets up to the free places after the last admitted one: with lastAdmittedPlace 10,
// usedCount 3 and visitorCapacity 5, tickets 11 and 12 may go in; a full object admits nobody.
bool REraduzizVisitor::MayGoIn(const CAttraction& object) const {
  return m_ticket <= object.lastAdmittedPlace - object.usedCount + object.visitorCapacity &&
         object.usedCount != object.visitorCapacity;
}

// Keeps lastAdmittedPlace at the highest ticket passed, so a ticket that comes after a higher one
// never lowers it.
void REraduzizVisitor::RaiseAdmitted(CAttraction& object) const {
  if (m_ticket > object.lastAdmittedPlace) object.lastAdmittedPlace = m_ticket;
}

void REraduzizVisitor::Admit(CAttraction& object) {
  m_beforeFirstAdmission = 0;
  --object.queueLength;
  RaiseAdmitted(object);
  ++object.visitorsInside;
  ++object.usedCount;
}

// The run count at boarding; WasCarried reads any later count as a finished run. The use is then
// booked when the rider gets off, not at admission.
void REraduzizVisitor::TakeSeat(const CAttraction& object) {
  m_seatedAtRun = object.runsDone;
  m_useBookedAtAdmission = 0;
}

bool REraduzizVisitor::WasCarried(const CAttraction& object) const { return object.runsDone != m_seatedAtRun; }

bool REraduzizVisitor::IsSeatedOnCyclingRide() const {
  const int32_t state = GetActivityState();
  const bool riding = GetActivityMode() == kStayingMode && (state == kStayRide || state == kStayWalkThrough);
  return riding && m_targetAttraction && RunsRideCycles(*m_targetAttraction);
}

bool REraduzizVisitor::RidesRunUnderWay() const {
  return IsSeatedOnCyclingRide() && !WasCarried(*m_targetAttraction) && m_targetAttraction->IsRunUnderWay();
}

// A rider aboard a run that is under way is reported as carried, so restoring the seat never makes
// it wait for a second run.
std::optional<RideSeat> REraduzizVisitor::SeatOnRide() const {
  if (!IsSeatedOnCyclingRide()) return std::nullopt;
  if (!WasCarried(*m_targetAttraction) && !RidesRunUnderWay()) return RideSeat::kSeated;
  return m_useBookedAtAdmission ? RideSeat::kCarriedAndBooked : RideSeat::kCarried;
}

// With runsDone 4 a carried seat is stored as 3, so WasCarried is true at once.
void REraduzizVisitor::RestoreSeat(RideSeat seat) {
  if (!m_targetAttraction) return;
  m_seatedAtRun = m_targetAttraction->runsDone;
  // Any other count than the ride's own reads as a run since the seat.
  if (seat != RideSeat::kSeated) --m_seatedAtRun;
  m_useBookedAtAdmission = seat == RideSeat::kCarriedAndBooked ? 1 : 0;
}

// Called on each update while the ticket may not go in: the object places the visitor at its queue
// spot and turns it toward the gate.
void REraduzizVisitor::WaitInQueue(const CAttraction& object) {
  plat::Vec3 spot = m_position;
  object.AcceptsVisitor(m_ticket, &spot);
  SetPosition(spot);
  SetTargetCell(spot.x, spot.y, spot.z);
  SetTargetPosition(object.gatePosition.x, object.gatePosition.y, object.gatePosition.z);
  PlayIdle(false);
}

// Raising lastAdmittedPlace to the leaver's ticket frees its place, so the tickets behind it pass
// the MayGoIn bound as if it had been admitted.
void REraduzizVisitor::GiveUpPlace(CAttraction& object) {
  if (object.queueLength > 0) {
    --object.queueLength;
    RaiseAdmitted(object);
  }
}

void REraduzizVisitor::LeaveQueue(CAttraction& object) {
  GiveUpPlace(object);
  DecideAgain();
  PlayWalk(false);
}

// A cash machine keeps serving after closing hour, and the other shops send their queue away. Its
// stay is 60 against 270, and it also drops any ride path.
void REraduzizVisitor::UpdateShopQueue(int32_t stayState) {
  CAttraction* object = m_targetAttraction;
  if (IsGone(object)) return DropTarget(-10);
  const bool cashMachine = stayState == kStayCashMachine;
  if (!cashMachine && ParkHour() >= kParkClosingHour) return LeaveQueue(*object);
  if (!MayGoIn(*object)) return WaitInQueue(*object);
  Admit(*object);
  BookUse(*object);
  if (!cashMachine) SetVisibleAtObject(object->id);
  if (cashMachine) ClearRidePath();
  SetCounterWithTime(kStayTimer, cashMachine ? kCashMachineStay : kShopStay);
  m_exitPosition = object->exitPosition;
  SetActivityState(kStayingMode, stayState);
}

// An object without list A paths admits the rider straight into its stay. Otherwise the rider is
// counted in usedCount and walks the entrance path, and visitorsInside rises only when that walk
// ends.
void REraduzizVisitor::UpdateAttractionQueue() {
  CAttraction* object = m_targetAttraction;
  if (IsGone(object)) return DropTarget(-10);
  if (ParkHour() >= kParkClosingHour) return LeaveQueue(*object);
  // An event stops the ride for as long as it runs, and no rider boards
  // meanwhile: the queue gives up at once instead of waiting at the gate
  // for a place the event never frees.
  if (object->eventRunning) {
    GiveUpPlace(*object);
    DecideAgain();
    m_attributes->AddAll(0, 0, -10, 0);
    return;
  }
  const bool cycles = RunsRideCycles(*object);
  // A ride shut for the night would never carry a rider it seated.
  if (cycles && (!object->visitorFlag || !CVisitorPark::InOpeningHours())) return WaitInQueue(*object);
  if (cycles && object->queueLength > 0) PlayWalk(false);
  if (!MayGoIn(*object)) return WaitInQueue(*object);
  if (GetAnimationKind() == kIdle) PlayWalk(false);
  m_exitPosition = object->exitPosition;
  if (object->GetPathCountA() == 0) {
    Admit(*object);
    // A ride's use is booked once it has carried its rider.
    if (cycles) {
      TakeSeat(*object);
    } else {
      BookUse(*object);
    }
    SetActivityState(kStayingMode, kStayRide);
    SetVisibleAtObject(object->id);
    // State 1 or 2 gives a stay of 2; otherwise a cycling ride gives 600 and anything else 100.
    const int32_t stay = IsShortRideState(object->state) ? kShortRideStay : cycles ? kRideStay : kBuildingStay;
    SetCounterWithTime(kStayTimer, stay);
    m_inRide = 0;
    return;
  }
  ++object->usedCount;
  --object->queueLength;
  m_beforeFirstAdmission = 0;
  RaiseAdmitted(*object);
  StartObjectPath(false);
  m_pathFound = 1;
  ++object->pathUsers;
  SetActivityState(kWalkingMode, kStateRideListAVisible);
}

// Both m_finished and m_visible are cleared or set here, so the visitor is hidden at once;
// UpdateAttractionStates finishes it off in kStayLeftPark.
void REraduzizVisitor::LeavePark() {
  SetActivityState(kStayingMode, kStayLeftPark);
  ClearRidePath();
  m_finished = 1;
  m_visible = 0;
}

// Arrivals: a walk that has ended decides what follows at its end point.
void REraduzizVisitor::UpdateDustBinStates(double) {
  const int32_t state = GetActivityState();
  switch (state) {
    case kToAttraction:
    case kToRestaurant:
    case kToSnackBar:
    case kToSweetShop:
    case kToCashMachine:
      return JoinQueue(state);
    case kStateRideListA:
      ClearRidePath();
      return DecideAgain();
    case kStateRideListB:
      return LeavePark();
    case kStateLeftPark:
      if (IsGone(m_targetAttraction)) {
        m_targetAttraction = nullptr;
        return DecideAgain();
      }
      return SetActivityState(0, kPickExitPath);
    // The end of the entrance path: only now is the rider counted inside, and pathUsers drops
    // again.
    case kStateRideListAVisible: {
      CAttraction* object = m_targetAttraction;
      if (IsGone(object)) return DropTarget(-5);
      ++object->visitorsInside;
      if (RunsRideCycles(*object)) {
        TakeSeat(*object);
      } else {
        BookUse(*object);
      }
      SetActivityState(kStayingMode, kStayWalkThrough);
      --object->pathUsers;
      ClearRidePath();
      SetCounterWithTime(kStayTimer, kWalkThroughStay);
      return;
    }
    case kStateRideListBVisible:
      if (IsGone(m_targetAttraction)) return DropTarget(-5);
      ClearRidePath();
      SetVisible();
      return DecideAgain();
    case kStateToDustBin:
      return ArriveAtDustBin();
    case kStateToRestPlace:
      return ArriveAtRestPlace();
    default:
      return DecideAgain();
  }
}

void REraduzizVisitor::LeaveByExit(const CAttraction& object) {
  SetPosition(object.exitPosition);
  m_destination = object.exitPosition;
  SetVisible();
  DecideAgain();
}

// Called only for stays from 35 to 39, so the default case below is reached only by the cash
// machine, which causes no wear.
void REraduzizVisitor::EndStay(CAttraction& object, int32_t state) {
  --object.usedCount;
  --object.visitorsInside;
  if (state != kStayCashMachine) Wear(object);
  switch (state) {
    case kStaySnackBar:
      if (BuySnack()) {
        m_attributes->AddAll(5, 10, 2, 0);
        StartLitter();
      } else {
        m_attributes->AddAll(0, 0, -2, 0);
      }
      ThinkAfterSnack();
      break;
    case kStayRestaurant: {
      MealPurchase meal;
      if (BuyMeal(&meal)) {
        m_attributes->AddAll(10, 20, 5, 0);
        StartLitter();
        ThinkAfterMeal();
      } else {
        m_attributes->AddAll(0, 0, -5, 0);
      }
      break;
    }
    case kStaySweetShop:
      if (BuySweets()) {
        m_attributes->AddAll(0, 0, 7, 0);
        StartLitter();
      } else {
        m_attributes->AddAll(0, 0, -7, 0);
      }
      break;
    case kStayRide:
      m_attributes->AddAll(-7, 0, 10, 0);
      break;
    default: {
      m_attributes->AddAll(0, 0, 10, 0);
      const bool child = m_age <= kChildAge;
      // The drawn amount is truncated, so 75.9 adds 75.
      const double cash = child ? RandomRange(kChildCashLow, kChildCashHigh) : RandomRange(kAdultCashLow, kAdultCashHigh);
      m_money = AddMoney(m_money, int32_t(cash));
      break;
    }
  }
  LeaveByExit(object);
}

// Sets m_litter and starts the litter timer at 60.
void REraduzizVisitor::StartLitter() {
  m_litter = 1;
  SetCounterWithTime(kLitterTimer, kLitterDelay);
}

void REraduzizVisitor::EndWalkThrough(CAttraction& object) {
  m_attributes->AddAll(-7, 0, 10, 0);
  ThinkAfterRide();
  LeaveWalkThrough(object);
}

// Leaves by a random exit path of list B; an object without one lets the visitor decide right
// where it stands.
void REraduzizVisitor::LeaveWalkThrough(CAttraction& object) {
  --object.usedCount;
  --object.visitorsInside;
  SetVisible();
  if (!StartObjectPath(true)) return DecideAgain();
  m_pathFound = 1;
  SetActivityState(kWalkingMode, kStateRideListBVisible);
}

// Stays end only once the object is closed and no lap is under way, so this is checked again on
// each update until then.
void REraduzizVisitor::UpdateAttractionStates(double) {
  const int32_t state = GetActivityState();
  if (state == kStayLeftPark) {
    m_flags[kLeavingFlag] = 1;
    SetWalkFlags(false);
    m_finished = 1;
    return;
  }
  CAttraction* object = m_targetAttraction;
  // A rest place adds 7 to the third value and sends the visitor back to its saved walk toward the
  // object's gate, with a detour timer of 10.
  if (state == kStayRestPlace) {
    if (IsGone(object)) return DropTarget(-20);
    m_attributes->AddThird(kRestBonus);
    SetTargetCell(object->gatePosition.x, object->gatePosition.y, object->gatePosition.z);
    SetActivityState(kWalkingMode, m_savedWalkingState);
    SetCounterWithTime(kDetourTimer, kRestDetourDelay);
    return;
  }
  if (state < kStaySnackBar || state > kStayWalkThrough) return DecideAgain();
  if (IsGone(object)) {
    SetPosition(m_exitPosition);
    m_destination = m_exitPosition;
    SetVisible();
    return DropTarget(-20);
  }
  // Riders never get off a train that is still on its lap.
  if (!object->IsClosed() || object->IsLapUnderWay()) return;
  const bool riding = state == kStayRide || state == kStayWalkThrough;
  if (riding && RunsRideCycles(*object)) {
    // A rider is carried before it gets off, unless the ride is shut for
    // the night first.
    if (!WasCarried(*object)) {
      // The rider leaves without a run only when closing hour has come or the opening hours are
      // over; until then it waits for its run.
      if (ParkHour() >= kParkClosingHour || !CVisitorPark::InOpeningHours()) LeaveUncarried(*object, state);
      return;
    }
    // A carried rider's use is booked once, here, unless it was booked at admission.
    if (!m_useBookedAtAdmission) BookUse(*object);
  }
  if (state == kStayWalkThrough) return EndWalkThrough(*object);
  EndStay(*object, state);
}

// No wear, no booking and no change to the visitor's values, since the ride never carried it.
void REraduzizVisitor::LeaveUncarried(CAttraction& object, int32_t state) {
  if (state == kStayWalkThrough) return LeaveWalkThrough(object);
  --object.usedCount;
  --object.visitorsInside;
  LeaveByExit(object);
}
