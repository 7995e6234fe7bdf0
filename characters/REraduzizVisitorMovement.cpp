// The park character's movement: path requests, the cell walk over the grid,
// following an attraction's path points, and the staff's local cell searches.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "characters/REraduzizVisitor.h"
#include "platform/math/Math.h"
#include "platform/os/Random.h"

namespace {

// The four axis neighbours in the order the cell walk examines them:
// (i, j - 1), (i + 1, j), (i, j + 1), (i - 1, j).
constexpr int32_t kNeighbourCount = 4;
constexpr std::array<int32_t, kNeighbourCount> kNeighbourI = {0, 1, 0, -1};
constexpr std::array<int32_t, kNeighbourCount> kNeighbourJ = {-1, 0, 1, 0};
// The age of a cell never visited.
constexpr int32_t kUnvisitedAge = 8256;
constexpr float kUnusableDistance = 1000000.0f;
constexpr float kCellSize = 4.0f;
// Cell (0, 0) lies at -256 on both axes.
constexpr float kGridHalf = 256.0f;
// A path lane lies this far from the cell centre, less the walker's offset.
constexpr float kLaneShift = 1.0f;
constexpr float kJitterSpan = 0.8f;
constexpr float kJitterHalf = 0.4f;
// Close enough to the destination to step onto it.
constexpr float kArrivalDistance = 1.0f;
// How far a character off the grid is pushed on x and z.
constexpr float kGridNudge = 4.1f;
constexpr float kMaxPathOffset = 2.0f;
// A ride that vanishes under a visitor costs this much of its third value.
constexpr int16_t kRideLostPenalty = -20;
constexpr uint16_t kLitteredLayer = 2;
constexpr uint16_t kPlantedLayer = 1;

// How many rings of cells round a point off the footpaths are searched
// for the footpath near it, and the rings that take in the whole grid.
constexpr int32_t kFootpathSearchRings = 8;
constexpr int32_t kGridRings = 128;
// The game seconds for which a whole grid without a footpath is not
// searched again.
constexpr int32_t kFootpathSearchPause = 60;
// The most cells of a platform's footpath searched for the way out of it.
constexpr std::size_t kMostPlatformCells = 256;
// What the player is told when a character sent to a park event finds no
// way there.
constexpr int32_t kNoWayToEventText = 300009;

// The twelve cells the staff searches look at: the eight neighbours, then
// the four cells two steps away along the axes.
constexpr int32_t kSearchCellCount = 12;
constexpr std::array<int32_t, kSearchCellCount> kSearchI = {-1, 0, 1, -1, 1, -1, 0, 1, 0, 2, 0, -2};
constexpr std::array<int32_t, kSearchCellCount> kSearchJ = {-1, -1, -1, 0, 0, 1, 1, 1, -2, 0, 2, 0};

float HorizontalDistance(const plat::Vec3& a, const plat::Vec3& b) {
  return std::hypot(b.x - a.x, b.z - a.z);
}

float HorizontalDistanceSq(const plat::Vec3& a, const plat::Vec3& b) {
  return (b.x - a.x) * (b.x - a.x) + (b.z - a.z) * (b.z - a.z);
}

// A walker this close to either end of the passing steam train (squared
// distance, about three cells) waits for it.
constexpr float kTrainWaitDistanceSq = 160.0f;

bool IsPathCandidate(const CCharacterWorld::CellView& cell) { return cell.isPath; }

bool IsPlantable(const CCharacterWorld::CellView& cell) {
  return !cell.isPath && !cell.HasObject() && cell.layer2 != kPlantedLayer;
}

// A cell holds what was planted in it in its list of objects (a gardener's
// planting sets no footprint id there): its most worn plant is tended.
bool IsTendable(const CCharacterWorld::CellView& cell) { return !cell.isPath && cell.lowestObject; }

}  // namespace

float REraduzizVisitor::StepLength(double dt) const {
  return float(m_walkFactor * GetTrackSpeed() * dt);
}

plat::Vec3 REraduzizVisitor::Jitter() {
  const auto draw = [] {
    return float(plat::Rand() / kRandomRangeDivisor * kJitterSpan - kJitterHalf);
  };
  const float x = draw();
  return {x, 0, draw()};
}

int32_t REraduzizVisitor::FindPathToTarget() { return FindPathFrom(WayStart()); }

plat::Vec3 REraduzizVisitor::WayStart() {
  plat::Vec3 start = m_position;
  if (IsStaff()) FindNearestFootpath(m_position, &start);
  return start;
}

int32_t REraduzizVisitor::FindPathFrom(const plat::Vec3& start) {
  CCharacterWorld* world = CCharacterWorld::Get();
  if (!world) return 0;
  if (!world->WorldToCell(start, &m_ownCell[0], &m_ownCell[1])) return 0;
  int32_t targetI = 0;
  int32_t targetJ = 0;
  if (!world->WorldToCell(m_destination, &targetI, &targetJ)) return 0;
  m_pathOffset = kMaxPathOffset * float(plat::Rand()) / float(plat::kRandMax);
  return world->FindPath(m_id, m_ownCell[0], m_ownCell[1], targetI, targetJ);
}

void REraduzizVisitor::NudgeBackOntoGrid() {
  const float nudge = RandomRange(0, 1) >= 0.5 ? -kGridNudge : kGridNudge;
  m_position.x += nudge;
  m_position.z += nudge;
}

bool REraduzizVisitor::KeepsToFootpaths() const {
  // The gardener crosses the lawns, except on its way to a job.
  return m_kind != kGardener || m_activityState == kStateToJob;
}

bool REraduzizVisitor::IsUsableNeighbour(int32_t i, int32_t j, const WalkPlatforms& platforms) const {
  const CCharacterWorld* world = CCharacterWorld::Get();
  CCharacterWorld::CellView cell;
  if (!world || !world->GetCell(i, j, &cell)) return false;
  // A ride's platform, with the footpath to its gate, is walked only into
  // the object the walk heads for or out of the one it stands in: it is no
  // round's way. The bins, benches and plants on the footpaths and lawns
  // are walked past.
  if (cell.platform && cell.objectId != platforms.own && cell.objectId != platforms.goal) return false;
  return !KeepsToFootpaths() || cell.isPath;
}

int32_t REraduzizVisitor::PlatformAt(int32_t i, int32_t j) const {
  const CCharacterWorld* world = CCharacterWorld::Get();
  CCharacterWorld::CellView cell;
  return world && world->GetCell(i, j, &cell) && cell.platform ? cell.objectId : CCharacterWorld::CellView::kNoObject;
}

bool REraduzizVisitor::FindFootpathNear(const plat::Vec3& point, plat::Vec3* out) const {
  return FindFootpathWithin(point, kFootpathSearchRings, out);
}

bool REraduzizVisitor::FindNearestFootpath(const plat::Vec3& point, plat::Vec3* out) {
  const CCharacterWorld* world = CCharacterWorld::Get();
  if (!world) return false;
  const int32_t now = world->GetGameTime();
  const bool searchedLately = m_footpathMissedAt != kNoFootpathMissed &&
                              CCharacterWorld::WithinGameYear(int64_t(now) - m_footpathMissedAt) < kFootpathSearchPause;
  if (searchedLately) return false;
  const bool found = FindFootpathWithin(point, kGridRings, out);
  m_footpathMissedAt = found ? kNoFootpathMissed : now;
  return found;
}

bool REraduzizVisitor::FindFootpathWithin(const plat::Vec3& point, int32_t rings, plat::Vec3* out) const {
  const CCharacterWorld* world = CCharacterWorld::Get();
  int32_t i = 0, j = 0;
  if (!world || !world->WorldToCell(point, &i, &j)) return false;
  if (IsPathCellAt(i, j)) {
    *out = point;
    return true;
  }
  // Ring by ring out from the point's cell, the nearest footpath cell of
  // the first ring that has one.
  for (int32_t ring = 1; ring <= rings; ++ring) {
    float nearest = 0;
    bool found = false;
    for (int32_t di = -ring; di <= ring; ++di) {
      // The ring's cells only: inside its edges, its two ends.
      const int32_t stride = std::abs(di) == ring ? 1 : 2 * ring;
      for (int32_t dj = -ring; dj <= ring; dj += stride) {
        if (!IsPathCellAt(i + di, j + dj)) continue;
        const plat::Vec3 centre = world->GetCellPosition(i + di, j + dj);
        const float d = HorizontalDistance(centre, point);
        if (found && d >= nearest) continue;
        *out = centre;
        nearest = d;
        found = true;
      }
    }
    if (found) return true;
  }
  return false;
}

void REraduzizVisitor::KeepDestinationOffPlatforms() {
  const CCharacterWorld* world = CCharacterWorld::Get();
  int32_t i = 0, j = 0;
  if (!world || !world->WorldToCell(m_destination, &i, &j)) return;
  if (PlatformAt(i, j) == CCharacterWorld::CellView::kNoObject) return;
  // Breadth first along the footpath cells from the destination's cell.
  std::vector<std::array<int32_t, 2>> cells{{i, j}};
  for (std::size_t n = 0; n < cells.size() && n < kMostPlatformCells; ++n) {
    for (int32_t k = 0; k < kNeighbourCount; ++k) {
      const std::array<int32_t, 2> next{cells[n][0] + kNeighbourI[std::size_t(k)],
                                        cells[n][1] + kNeighbourJ[std::size_t(k)]};
      CCharacterWorld::CellView cell;
      if (std::find(cells.begin(), cells.end(), next) != cells.end() || !world->GetCell(next[0], next[1], &cell) ||
          !cell.isPath) {
        continue;
      }
      if (!cell.platform) {
        m_destination = world->GetCellPosition(next[0], next[1]);
        return;
      }
      cells.push_back(next);
    }
  }
}

int32_t REraduzizVisitor::ChooseNeighbour(int32_t i, int32_t j) const {
  const CCharacterWorld* world = CCharacterWorld::Get();
  constexpr int32_t kNoObject = CCharacterWorld::CellView::kNoObject;
  int32_t goalI = 0, goalJ = 0;
  const int32_t goal = world->WorldToCell(m_destination, &goalI, &goalJ) ? PlatformAt(goalI, goalJ) : kNoObject;
  // The platform it stands on is walked only where no step leads off it.
  const int32_t own = PlatformAt(i, j);
  WalkPlatforms platforms{kNoObject, goal};
  const auto anyUsable = [&] {
    for (int32_t n = 0; n < kNeighbourCount; ++n) {
      if (IsUsableNeighbour(i + kNeighbourI[std::size_t(n)], j + kNeighbourJ[std::size_t(n)], platforms)) return true;
    }
    return false;
  };
  if (own != kNoObject && !anyUsable()) platforms.own = own;
  std::array<bool, kNeighbourCount> usable{};
  std::array<int32_t, kNeighbourCount> age{};
  std::array<float, kNeighbourCount> distance{};
  std::array<bool, kNeighbourCount> unvisited{};
  bool anyUnvisited = false;
  for (int32_t n = 0; n < kNeighbourCount; ++n) {
    const int32_t ni = i + kNeighbourI[std::size_t(n)];
    const int32_t nj = j + kNeighbourJ[std::size_t(n)];
    distance[std::size_t(n)] = kUnusableDistance;
    usable[std::size_t(n)] = IsUsableNeighbour(ni, nj, platforms);
    if (!usable[std::size_t(n)]) continue;
    const uint16_t stamp = GetCellStamp(ni, nj);
    age[std::size_t(n)] = stamp == 0 ? kUnvisitedAge : uint16_t(m_stepCounter - stamp);
    unvisited[std::size_t(n)] = age[std::size_t(n)] == kUnvisitedAge;
    anyUnvisited = anyUnvisited || unvisited[std::size_t(n)];
    const plat::Vec3 centre = world->GetCellPosition(ni, nj);
    distance[std::size_t(n)] =
        HorizontalDistanceTimesTen(centre.x, centre.z, m_destination.x, m_destination.z);
  }
  if (!anyUnvisited) {
    // The cell left longest ago counts as new (ties to the later one).
    int32_t oldest = -1;
    for (int32_t n = 0; n < kNeighbourCount; ++n) {
      if (age[std::size_t(n)] > 0 &&
          (oldest < 0 || age[std::size_t(n)] >= age[std::size_t(oldest)])) {
        oldest = n;
      }
    }
    if (oldest >= 0) unvisited[std::size_t(oldest)] = true;
  }
  int32_t choice = -1;
  for (int32_t n = 0; n < kNeighbourCount; ++n) {
    if (!usable[std::size_t(n)] || !unvisited[std::size_t(n)]) continue;
    if (choice < 0 || distance[std::size_t(n)] < distance[std::size_t(choice)]) choice = n;
  }
  return choice;
}

bool REraduzizVisitor::FollowCurrentCell(int32_t* i, int32_t* j) {
  const CCharacterWorld* world = CCharacterWorld::Get();
  if (!world || !world->WorldToCell(m_position, i, j)) return false;
  if (*i != m_currentCell[0] || *j != m_currentCell[1]) {
    m_timers[0] = {m_currentCell[0], m_currentCell[1]};
    m_currentCell = {*i, *j};
  }
  return true;
}

bool REraduzizVisitor::FollowCurrentCell() {
  int32_t i = 0, j = 0;
  return FollowCurrentCell(&i, &j);
}

void REraduzizVisitor::WalkStep(double dt) {
  CCharacterWorld* world = CCharacterWorld::Get();
  if (!world) return;
  m_target.y = 0;
  if (HorizontalDistance(m_position, m_target) > StepLength(dt)) return;

  if (ApproachDestination()) return;

  int32_t i = 0;
  int32_t j = 0;
  if (!FollowCurrentCell(&i, &j)) {
    NudgeBackOntoGrid();
    return;
  }
  SetCellStamp(i, j, m_stepCounter);
  const bool onFootpath = IsPathCellAt(i, j);
  const bool offPath = !onFootpath && !IsRoaming();
  // Off the footpaths on a walk that keeps to them, such as a gardener's
  // round after its work took it into a lawn: no neighbour may be taken.
  const bool strayed = !onFootpath && KeepsToFootpaths();
  const int32_t choice = ChooseNeighbour(i, j);
  if (offPath) SetActivityState(0, kStateDecideAgain);
  ++m_stepCounter;

  const plat::Vec3 before{m_position.x, 0, m_position.z};
  plat::Vec3 footpath;
  if (strayed && FindNearestFootpath(before, &footpath)) {
    // Straight back to the footpath nearest it, where the walk goes on.
    m_target = {footpath.x, 0, footpath.z};
  } else if (choice >= 0) {
    // Into the middle of the chosen cell, give or take the jitter: a step
    // measured from where the walker stands would carry each step's jitter
    // on to the next, and the walk would drift sideways off the footpath,
    // over lawns and the rides' platforms.
    plat::Vec3 centre =
        world->GetCellPosition(i + kNeighbourI[std::size_t(choice)], j + kNeighbourJ[std::size_t(choice)]);
    centre.y = 0;
    m_target = centre + Jitter();
  } else if (m_kind == kGardener) {
    m_target = before + Jitter();
  }
  m_secondPoint = before;
}

bool REraduzizVisitor::ApproachDestination() {
  const float d = HorizontalDistance(m_position, m_destination);
  if (d == 0) {
    if (!IsRoaming() && m_activityState == kStateLeftPark) {
      m_finished = 1;
      SetHidden();
    } else if (IsRoaming() && FindRandomWalkTarget()) {
      SetActivityState(0, kStateStart);
      m_walking = 1;
    }
    return true;
  }
  if (d >= kArrivalDistance) return false;
  m_target = m_destination;
  m_secondPoint = m_destination;
  return true;
}

bool REraduzizVisitor::WaitsForTrain() {
  const int32_t kind = GetAnimationKind();
  if (kind == kWork || kind == kMagic) return false;
  const CCharacterWorld* world = CCharacterWorld::Get();
  plat::Vec3 front, rear;
  bool waits = false;
  if (world && world->GetRunningTrain(&front, &rear)) {
    // Heading toward either end of the train, and close to one of them.
    const float fromFront = HorizontalDistanceSq(m_position, front);
    const float fromRear = HorizontalDistanceSq(m_position, rear);
    const bool towards =
        HorizontalDistanceSq(m_target, front) < fromFront || HorizontalDistanceSq(m_target, rear) < fromRear;
    waits = towards && (fromFront < kTrainWaitDistanceSq || fromRear < kTrainWaitDistanceSq);
  }
  if (waits && kind != kIdle) PlayIdle(false);
  if (!waits && kind != kWalk) PlayWalk(false);
  return waits;
}

void REraduzizVisitor::FollowPath(double dt) {
  CCharacterWorld* world = CCharacterWorld::Get();
  FollowCurrentCell();
  if (!world || WaitsForTrain()) return;
  m_pathStep = 1;
  m_target.y = 0;
  if (StepLength(dt) < HorizontalDistance(m_position, m_target)) return;
  if (ApproachDestination()) return;
  if (world->ReadPath(m_id, m_ownCell[0], m_ownCell[1], m_pathStep)) {
    m_target = m_destination;
    return;
  }
  int32_t pathI = m_ownCell[0];
  int32_t pathJ = m_ownCell[1];
  world->GetPathCursor(m_id, &pathI, &pathJ);
  const auto stepToward = [this](int32_t cursor, int32_t point) {
    if (cursor > point) return cursor - m_pathStep;
    if (cursor < point) return cursor + m_pathStep;
    return cursor;
  };
  m_ownCell = {stepToward(m_ownCell[0], pathI), stepToward(m_ownCell[1], pathJ)};
  if (IsPathCellAt(m_ownCell[0], m_ownCell[1])) {
    // Each walker keeps its own lane, shifted from the cell centres.
    const float lane = kLaneShift - m_pathOffset;
    m_target = {kCellSize * float(m_ownCell[0]) - kGridHalf + lane, 0,
                kCellSize * float(m_ownCell[1]) - kGridHalf + lane};
    return;
  }
  // The way ran off the footpaths: stand and look for a new one.
  m_target = m_position;
  if (FindPathToTarget() == kPathFound) {
    m_pathFound = 1;
    return;
  }
  GiveBackUnreachableJob(*world);
  SetActivityState(0, kStateDecideAgain);
}

void REraduzizVisitor::GiveBackUnreachableJob(CCharacterWorld& world) {
  const ParkEvent* held = m_jobEvent;
  GiveBackJob(world);
  // The player learns why the one sent never comes, and may send another.
  if (held && !m_jobEvent) world.ShowMessage(kNoWayToEventText, nullptr, nullptr);
}

void REraduzizVisitor::GiveBackJob(CCharacterWorld& world) {
  if (m_id >= kFirstVisitorId || !m_jobEvent || m_jobActive != 1) return;
  world.GiveBackEvent(m_jobEvent);
  m_jobActive = 0;
  m_jobContext = nullptr;
  m_jobCallback = nullptr;
  m_jobCallbackContext = nullptr;
  m_jobParameter = 0;
  CloseWorkView(false);
  m_jobEvent = nullptr;
}

bool REraduzizVisitor::IsOnObjectPath() const {
  return m_activityState == kStateRideListA || m_activityState == kStateRideListB ||
         m_activityState == kStateRideListAVisible || m_activityState == kStateRideListBVisible;
}

void REraduzizVisitor::LeaveRide() {
  m_position = m_destination = m_exitPosition;
  SetVisible();
  SetActivityState(0, kStateDecideAgain);
  ClearRidePath();
  m_attributes->AddAll(0, 0, kRideLostPenalty, 0);
}

void REraduzizVisitor::MoveSpecial(double dt) {
  CCharacterWorld* world = CCharacterWorld::Get();
  if (!world) return;
  if (!m_targetAttraction || !world->IsObjectPlaced(m_targetAttraction)) {
    LeaveRide();
    return;
  }
  if (!IsOnObjectPath()) return;
  const bool visibleAtEnd =
      m_activityState == kStateRideListAVisible || m_activityState == kStateRideListBVisible;
  const bool listB =
      m_activityState == kStateRideListB || m_activityState == kStateRideListBVisible;

  const int32_t count = world->GetPathPointCount(m_targetAttraction, listB, m_ridePathNumber);
  plat::Vec3 point;
  plat::Vec3 last;
  // A path that changed or vanished under the visitor ends the ride.
  bool onPath =
      world->GetPathPoint(m_targetAttraction, listB, m_ridePathNumber, m_ridePointIndex, &point) &&
      world->GetPathPoint(m_targetAttraction, listB, m_ridePathNumber, count - 1, &last);
  if (onPath) {
    m_target = point;
    m_secondPoint = last;
    const float distance = plat::Vec3LengthOf(m_target - m_position);
    if (distance > StepLength(dt)) return;
    ++m_ridePointIndex;
    if (m_ridePointIndex < count) return;
  }
  m_rideExitPending = 1;
  m_ridePointIndex = 0;
  if (visibleAtEnd) SetVisibleAtObject(world->GetObjectAssetName(m_targetAttraction));
}

bool REraduzizVisitor::SearchNearbyCells(float out[3], CellTest test, bool takeLittered,
                                         CCharacterWorld::CellView* chosen) const {
  const CCharacterWorld* world = CCharacterWorld::Get();
  if (!world) return false;
  bool found = false;
  plat::Vec3 centre;
  for (int32_t n = 0; n < kSearchCellCount; ++n) {
    const int32_t i = m_currentCell[0] + kSearchI[std::size_t(n)];
    const int32_t j = m_currentCell[1] + kSearchJ[std::size_t(n)];
    CCharacterWorld::CellView cell;
    if (!world->GetCell(i, j, &cell)) continue;
    const bool littered = takeLittered && cell.isPath && cell.layer1 == kLitteredLayer;
    if (!littered && !test(cell)) continue;
    // The first candidate is held; each later one takes its place at even odds.
    if (littered || !found || RandomRange(0, 1) < 0.5) {
      centre = world->GetCellPosition(i, j);
      if (chosen) *chosen = cell;
      found = true;
    }
    if (littered) break;
  }
  if (found) {
    out[0] = centre.x;
    out[1] = centre.y;
    out[2] = centre.z;
  }
  return found;
}

bool REraduzizVisitor::FindDirtyPathCell(float out[3]) {
  return SearchNearbyCells(out, &IsPathCandidate, true);
}

bool REraduzizVisitor::FindPlantCell(float out[3]) {
  return SearchNearbyCells(out, &IsPlantable, false);
}

bool REraduzizVisitor::IsFreeForPlanting(const plat::Vec3& point) const {
  const CCharacterWorld* world = CCharacterWorld::Get();
  int32_t i = 0, j = 0;
  CCharacterWorld::CellView cell;
  return world && world->WorldToCell(point, &i, &j) && world->GetCell(i, j, &cell) && IsPlantable(cell);
}

bool REraduzizVisitor::FindTendCell(float out[3]) {
  CCharacterWorld::CellView cell;
  if (!SearchNearbyCells(out, &IsTendable, false, &cell)) return false;
  m_targetAttraction = cell.lowestObject;
  return true;
}
