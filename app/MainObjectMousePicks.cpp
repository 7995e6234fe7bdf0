// What the mouse points at: a billboard icon over a placed object, or a
// character of the park: a visitor, a special park character or a hired
// staff member.
#include <algorithm>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/animation/CAnimInstance.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvDevice.h"
#include "park/CBillboardIcon.h"
#include "platform/gfx/Device.h"
#include "platform/math/Math.h"
#include "world/PickGeometry.h"

namespace {

// The special park characters after the visitors: these two with the ray
// test, then these three with the segment test.
constexpr int32_t kRaySpecialIds[] = {2, 3};
constexpr int32_t kSegmentSpecialIds[] = {5, 4, 1};
// The segment test's far end lies this far along the ray.
constexpr float kPickSegmentLength = 100000.0f;
// Where a figure is looked for on the screen: this far to each side of
// where its feet show and below them, twice as far above, in steps of this
// many pixels.
constexpr int32_t kFigureReach = 40;
constexpr int32_t kFigureAbove = 2 * kFigureReach;
constexpr int32_t kFigureScanStep = 2;

// The character's world bounding sphere met by the ray ahead of the eye, or
// with the segment test by the part of it up to the far end, and how far
// along the ray its middle lies. A character that does not exist (or has no
// animation instance) is never hit, nor one the park does not show: a
// special character waiting to come out, or sent away, keeps its sphere
// where it stood, and a click on the empty spot must not pick it.
bool CharacterHit(const PickRay& ray, const REraduzizVisitor* character, bool segment, float* distance) {
  if (character && !character->IsVisible()) return false;
  const CAnimInstance* instance = character ? character->GetAnimInstance() : nullptr;
  if (!instance) return false;
  plat::Vec3 centre;
  instance->GetWorldSphereCenter(&centre);
  const plat::Vec3 ahead = centre - ray.origin;
  *distance = ahead.x * ray.direction.x + ahead.y * ray.direction.y + ahead.z * ray.direction.z;
  const float radius = instance->GetSphereRadius();
  if (!segment) return RayHitsSphereAhead(ray.origin, ray.direction, centre, radius);
  double t1 = 0, t2 = 0;
  const plat::Vec3 far = ray.origin + ray.direction * kPickSegmentLength;
  return IntersectSegmentSphere(ray.origin, far, centre, radius, t1, t2) > 0 && t1 >= 0.0 && t2 <= 1.0;
}

}  // namespace

CAttraction* VAvazadOvurUrovi::HitTestObjects(int32_t x, int32_t y, int32_t* kind) const {
  const PickRay ray = GetPickRay(x, y);
  for (const BillboardEntry& entry : billboards) {
    if (!entry.icon || !RayHitsSphereAhead(ray.origin, ray.direction, entry.icon->position, entry.icon->halfSize)) {
      continue;
    }
    *kind = entry.kind;
    return entry.object;
  }
  return nullptr;
}

REraduzizVisitor* VAvazadOvurUrovi::HitTestCharacters(int32_t x, int32_t y) const {
  const CPorvikAiClass* manager = GetAiManager();
  if (!manager) return nullptr;
  const PickRay ray = GetPickRay(x, y);
  // Of the characters under the cursor the player means the one in front:
  // a visitor behind a staff member or a mascot does not take the click.
  // The order below decides only between characters equally far.
  REraduzizVisitor* nearest = nullptr;
  float nearestDistance = 0.0f;
  const auto consider = [&](int32_t id, bool segment) {
    REraduzizVisitor* character = manager->FindCharacterById(id);
    float distance = 0.0f;
    if (!CharacterHit(ray, character, segment, &distance)) return;
    if (nearest && distance >= nearestDistance) return;
    nearest = character;
    nearestDistance = distance;
  };
  for (int32_t id : manager->GetLiveIds()) consider(id, false);
  for (int32_t id : kRaySpecialIds) consider(id, false);
  for (int32_t id : kSegmentSpecialIds) consider(id, true);
  for (const PlacementRecord& record : placedCharacters) consider(record.id, true);
  return nearest;
}

bool VAvazadOvurUrovi::FindCharacterOnScreen(const REraduzizVisitor& character, ScreenPoint* at) const {
  plat::Device* device = g_device ? g_device->GetDevice() : nullptr;
  if (!character.IsVisible() || !device || !g_camera) return false;
  plat::Matrix view, identity;
  g_camera->GetViewMatrix(&view);
  plat::MatrixIdentity(&identity);
  plat::Vec3 feet;
  plat::Vec3Project(&feet, character.GetPosition(), device->GetViewport(), projection, view, identity);
  // Behind the camera the projection lies beyond the far plane.
  if (feet.z < 0.0f || feet.z > 1.0f) return false;
  const auto picks = [&](int32_t x, int32_t y) {
    return !CoversPoint(x, y, ScreenWidth(), ScreenHeight()) && HitTestCharacters(x, y) == &character;
  };
  const int32_t x0 = int32_t(feet.x), y0 = int32_t(feet.y);
  bool found = false;
  ScreenPoint first{}, low{}, high{};
  for (int32_t y = std::max(0, y0 - kFigureAbove); y < std::min(ScreenHeight(), y0 + kFigureReach);
       y += kFigureScanStep) {
    for (int32_t x = std::max(0, x0 - kFigureReach); x < std::min(ScreenWidth(), x0 + kFigureReach);
         x += kFigureScanStep) {
      if (!picks(x, y)) continue;
      if (!found) first = low = high = {x, y};
      found = true;
      low = {std::min(low.x, x), std::min(low.y, y)};
      high = {std::max(high.x, x), std::max(high.y, y)};
    }
  }
  if (!found) return false;
  const ScreenPoint middle{(low.x + high.x) / 2, (low.y + high.y) / 2};
  // A figure with another in front of its middle is taken where it shows.
  *at = picks(middle.x, middle.y) ? middle : first;
  return true;
}
