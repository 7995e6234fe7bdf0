/*
 * Linear searches over the placed-object list, and the mouse-ray test against one object. Every
 * search skips null entries. FindFirst returns the first match in list order, and the
 * nearest-point search keeps the earliest of equal distances.
 */
#include "park/objects/PlacedObjectLookup.h"

#include <algorithm>

#include "park/objects/CAttraction.h"
#include "platform/math/Math.h"

namespace {

// The length of the picked segment, as a multiple of the ray's direction.
constexpr float kPickLength = 1000.0f;
// The fraction of the radius by which the pick sphere's centre sits above the object's position.
constexpr float kSphereRaise = 0.25f;

template <typename Match>
CAttraction* FindFirst(const std::vector<CAttraction*>& objects, Match match) {
  // Null entries are filtered out before the match is called, so a match may dereference freely.
  const auto found = std::find_if(objects.begin(), objects.end(),
                                  [&](const CAttraction* object) { return object && match(*object); });
  return found == objects.end() ? nullptr : *found;
}

}  // namespace

CAttraction* FindObjectByName(const std::vector<CAttraction*>& objects, EngineString name) {
  return FindFirst(objects, [&](const CAttraction& object) { return object.id == name; });
}

CAttraction* FindObjectById(const std::vector<CAttraction*>& objects, int32_t id) {
  return FindFirst(objects, [&](const CAttraction& object) { return object.objectNumber == id; });
}

CAttraction* FindObjectByIdAndName(const std::vector<CAttraction*>& objects, int32_t id, EngineString name) {
  return FindFirst(objects,
                   [&](const CAttraction& object) { return object.objectNumber == id && object.id == name; });
}

CAttraction* FindObjectByNameNear(const std::vector<CAttraction*>& objects, EngineString name,
                                  const plat::Vec3& point) {
  CAttraction* nearest = nullptr;
  // Only read once nearest is set, so its starting value never decides anything.
  float nearestDistance = 0;
  for (CAttraction* object : objects) {
    if (!object || object->id != name) continue;
    // Compares squared lengths, which order the same as true distances. The object's distance is
    // the smaller of its gate's and its position's.
    const float distance =
        std::min(plat::Vec3LengthSq(object->gatePosition - point), plat::Vec3LengthSq(object->position - point));
    // The >= test keeps the earlier object on a tie.
    if (nearest && distance >= nearestDistance) continue;
    nearest = object;
    nearestDistance = distance;
  }
  return nearest;
}

bool ObjectExists(const std::vector<CAttraction*>& objects, EngineString name) {
  return FindObjectByName(objects, name) != nullptr;
}

bool PickObjectAt(const PickRay& ray, const CAttraction& object) {
  const plat::Vec3 reach{ray.direction.x * kPickLength, ray.direction.y * kPickLength, ray.direction.z * kPickLength};
  if (!object.partObjects.empty()) {
    // An object with parts but invalid anchors is never picked, even where its sphere would be
    // hit.
    if (!object.anchorsValid) return false;
    const AxisBox box = SortedBox(object.anchorA, object.anchorB);
    const plat::Vec3 end{ray.origin.x + reach.x, ray.origin.y + reach.y, ray.origin.z + reach.z};
    plat::Vec3 hit;
    // Only the overlap counts; the hit point is discarded.
    return SegmentBoxOverlap(box.min, box.max, ray.origin, end, hit);
  }
  // For example, a largest vehicle value of 4 gives a sphere of radius 4 centred 1 above the
  // position.
  const float radius = object.GetMaxVehicleValue();
  const plat::Vec3 centre{object.position.x, object.position.y + kSphereRaise * radius, object.position.z};
  return RayHitsSphereAhead(ray.origin, reach, centre, radius);
}
