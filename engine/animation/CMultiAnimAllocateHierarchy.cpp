/*
 * Builds mesh containers for the loader of an animation model. A mesh without skin gets an empty
 * container and the load goes on. A skinned mesh is filled with its textures read from the model
 * folder's textures folder. When filling fails, the container is destroyed and the loader receives
 * null.
 */
#include "engine/animation/CMultiAnimAllocateHierarchy.h"

#include "engine/animation/SkinnedMeshHelpers.h"

plat::MeshResult CMultiAnimAllocateHierarchy::CreateMeshContainer(
    const std::string& name, const std::shared_ptr<const plat::SkinMesh>& mesh,
    const std::vector<plat::XMaterial>& materials,
    const std::shared_ptr<const plat::SkinInfo>& skinInfo, plat::MeshContainer** newContainer) {
  auto* container = new ZOdevuvMeshContainer;
  *newContainer = container;
  if (!skinInfo) return plat::kMeshOk;
  // A skin without a mesh keeps this result, so the container is discarded.
  plat::MeshResult result = plat::kMeshInvalidArg;
  if (mesh) {
    result = FillMeshContainer(*container, name, *mesh, materials, skinInfo,
                               [this](const std::string& file) {
                                 // An empty texture folder gives modelFolder\textures\file.
                                 return ContainerTexturePath(m_modelFolder.Std(), "", file);
                               });
  }
  if (plat::MeshFailed(result)) {
    DestroyMeshContainer(container);
    *newContainer = nullptr;
  }
  return result;
}

plat::MeshResult CMultiAnimAllocateHierarchy::SetMultiAnim(CMultiAnim* owner) {
  // The owner is only recorded, and the call always succeeds.
  m_owner = owner;
  return plat::kMeshOk;
}
