/*
 * Frames and containers are created as ZOdevuv types and deleted as those same types. Whatever
 * this allocator destroys must therefore have been made by it.
 */
#include "engine/animation/SkinnedAllocateHierarchy.h"

#include "engine/animation/SkinnedHierarchy.h"

plat::MeshResult SkinnedAllocateHierarchy::CreateFrame(const std::string& name, plat::MeshFrame** newFrame) {
  auto* frame = new ZOdevuvFrame;
  frame->name = name;
  *newFrame = frame;
  return plat::kMeshOk;
}

plat::MeshResult SkinnedAllocateHierarchy::DestroyFrame(plat::MeshFrame* frame) {
  // The cast deletes the frame as the type CreateFrame made.
  delete static_cast<ZOdevuvFrame*>(frame);
  return plat::kMeshOk;
}

plat::MeshResult SkinnedAllocateHierarchy::DestroyMeshContainer(plat::MeshContainer* container) {
  delete static_cast<ZOdevuvMeshContainer*>(container);
  return plat::kMeshOk;
}
