// What the land's cell grid keeps up to date on the main object, and the
// placed objects' footprints on it.
#include <functional>

#include "app/VAvazadOvurUrovi.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvTexture.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "park/objects/PlacedObjectLookup.h"
#include "platform/gfx/Device.h"
#include "platform/math/Math.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/CLandscapeCell.h"
#include "world/placement/ObjectFootprint.h"

namespace {

using CellVisitor = std::function<bool(int32_t i, int32_t j)>;

bool FootprintOf(const CAttraction& object, ObjectFootprint* out) {
  return ComputeObjectFootprint(object.GetPositionStruct(), object.GetRotation(), object.state == kObjectKindPlant,
                                object.placeX, object.placeY, out);
}

// Visits the cells under the object, i upward and j downward, until the
// visitor returns true; true when it did.
bool AnyCellUnder(const CAttraction& object, const CellVisitor& visit) {
  ObjectFootprint footprint;
  if (!FootprintOf(object, &footprint)) return false;
  for (int32_t i = footprint.FirstI(); i <= footprint.LastI(); ++i) {
    for (int32_t j = footprint.LastJ(); j >= footprint.FirstJ(); --j) {
      if (visit(i, j)) return true;
    }
  }
  return false;
}

// The fill value by which a cell's lowest object is found: a plant whose
// condition has dropped, the most worn first, is what a gardener waters.
// A plant as new and every other object are left alone.
int32_t FillValueOf(const CAttraction& object) {
  constexpr int32_t kAsNew = 100;
  if (object.state != kObjectKindPlant || object.condition >= kAsNew) return CLandscapeCell::kLowestFillLimit;
  return object.condition;
}

void SetCellsUnder(CHeightMapHandlerClass& terrain, const CAttraction& object, int32_t id) {
  AnyCellUnder(object, [&](int32_t i, int32_t j) {
    terrain.SetCellObjectId(i, j, id);
    return false;
  });
}

// The square drawn under each cell of the preview: 4 units on a side,
// facing up, a hair above the ground.
struct FootprintVertex {
  float x, y, z;
  float nx, ny, nz;
  float u, v;
};
constexpr std::uint32_t kFootprintVertexFormat = plat::Fvf::Xyz | plat::Fvf::Normal | plat::Fvf::Tex1;
constexpr float kSquareHalf = 2.0f;
constexpr float kSquareLift = 0.2f;
constexpr std::uint32_t kSquareTriangles = 2;
constexpr FootprintVertex kSquare[] = {{-kSquareHalf, 0, kSquareHalf, 0, 1, 0, 0, 0},
                                       {kSquareHalf, 0, kSquareHalf, 0, 1, 0, 1, 0},
                                       {-kSquareHalf, 0, -kSquareHalf, 0, 1, 0, 0, 1},
                                       {kSquareHalf, 0, -kSquareHalf, 0, 1, 0, 1, 1}};

// A marker that is not loaded (or whose image is missing) draws its squares
// plain.
std::shared_ptr<plat::Texture> MarkerTexture(const ZOdevuvTexture* marker) {
  return marker ? marker->GetTexture() : nullptr;
}

}  // namespace

void VAvazadOvurUrovi::LinkCellGrid() {
  if (!terrain) return;
  CellGridLinks links;
  links.pathFinder = pathFinder;
  links.pathCells = &pathCells;
  links.dirtyPathCells = &litteredPathCells;
  links.rebuildFootpaths = [this] { RebuildFootpaths(); };
  links.objects.findById = [this](int32_t id) { return FindObjectById(id); };
  links.objects.idOf = [](const CAttraction& object) { return object.objectNumber; };
  links.objects.fillValueOf = &FillValueOf;
  terrain->SetCellGridLinks(std::move(links));
}

void VAvazadOvurUrovi::ClearPlacedObjectCells(const CAttraction& object) {
  if (!terrain) return;
  // Only the object's own cells: a neighbour's stay marked.
  AnyCellUnder(object, [&](int32_t i, int32_t j) {
    int32_t id = CLandscapeCell::kNoObject;
    if (terrain->GetCellObjectId(i, j, id) && id == object.objectNumber) {
      terrain->SetCellObjectId(i, j, CLandscapeCell::kNoObject);
    }
    return false;
  });
}

void VAvazadOvurUrovi::MarkPlacedObjectCells(const CAttraction& object) {
  if (terrain) SetCellsUnder(*terrain, object, object.objectNumber);
}

void VAvazadOvurUrovi::MarkSelectedObjectCells(CAttraction& object) { ClearPlacedObjectCells(object); }

bool VAvazadOvurUrovi::IsFootprintBlocked() const {
  if (!terrain || !placementPreview || !placementPreview->isPreview) return false;
  return AnyCellUnder(*placementPreview, [&](int32_t i, int32_t j) { return IsCellBlockedForPreview(i, j); });
}

bool VAvazadOvurUrovi::IsCellBlockedForPreview(int32_t i, int32_t j) const {
  int32_t id = CLandscapeCell::kNoObject;
  if (terrain->GetCellObjectId(i, j, id)) return true;
  // Dust bins and benches stand on the footpaths.
  return placementPreview->state != kObjectKindDustBin && terrain->IsPathCell(i, j);
}

// A ride's or a building's footprint holds the footpath to its gate among
// its seats and walls. A dust bin, a bench or a plant stands among the
// walkers on a footpath or a lawn.
bool VAvazadOvurUrovi::IsPlatformFootprint(const CAttraction* object) {
  if (!object) return false;
  return object->state != kObjectKindDustBin && object->state != kObjectKindRestPlace &&
         object->state != kObjectKindPlant;
}

void VAvazadOvurUrovi::DrawObjectFootprints() {
  plat::Device* device = CurrentDevice();
  if (!device || !terrain || !placementPreview || !placementPreview->isPreview) return;
  const std::shared_ptr<plat::Texture> freeCell = MarkerTexture(buildBaseMarkers[kFreeCellMarker]);
  const std::shared_ptr<plat::Texture> blockedCell = MarkerTexture(buildBaseMarkers[kBlockedCellMarker]);
  const plat::Matrix world = device->GetTransform(plat::TransformType::World);
  device->SetRenderState(plat::RenderState::AlphaBlendEnable, 1);
  device->SetRenderState(plat::RenderState::SrcBlend, plat::Blend::SrcAlpha);
  device->SetRenderState(plat::RenderState::DestBlend, plat::Blend::InvSrcAlpha);
  device->SetFVF(kFootprintVertexFormat);
  AnyCellUnder(*placementPreview, [&](int32_t i, int32_t j) {
    plat::Vec3 at;
    terrain->GetCellPosition(i, j, at);
    plat::Matrix move;
    plat::MatrixTranslation(&move, at.x, terrain->GetHeight(at) + kSquareLift, at.z);
    device->SetTransform(plat::TransformType::World, move);
    device->SetTexture(0, IsCellBlockedForPreview(i, j) ? blockedCell : freeCell);
    device->DrawPrimitiveUP(plat::PrimitiveType::TriangleStrip, kSquareTriangles, kSquare, sizeof(FootprintVertex));
    return false;
  });
  device->SetTexture(0, nullptr);
  device->SetFVF(0);
  device->SetTransform(plat::TransformType::World, world);
  device->SetRenderState(plat::RenderState::AlphaBlendEnable, 0);
}
