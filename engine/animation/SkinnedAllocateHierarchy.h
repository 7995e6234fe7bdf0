#pragma once
// What both allocators of skinned models share: frames with a combined
// matrix and containers for skinned drawing, made and freed alike. How a
// container is filled (which meshes are kept, where the textures come
// from) is each allocator's own.
#include <string>

#include "platform/mesh/MeshHierarchy.h"

class SkinnedAllocateHierarchy : public plat::AllocateHierarchy {
 public:
  plat::MeshResult CreateFrame(const std::string& name, plat::MeshFrame** newFrame) final;
  plat::MeshResult DestroyFrame(plat::MeshFrame* frame) final;
  plat::MeshResult DestroyMeshContainer(plat::MeshContainer* container) final;
};
