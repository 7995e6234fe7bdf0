/*
 * Builds one mesh container for a skinned hierarchy, resolving each texture file through the model
 * and texture folders; the output pointer is cleared first, so a null mesh or a failed fill leaves
 * it null.
 */
#include "engine/animation/CAllocateHierarchy.h"

#include "engine/animation/SkinnedMeshHelpers.h"

plat::MeshResult CAllocateHierarchy::CreateMeshContainer(
    const std::string& name, const std::shared_ptr<const plat::SkinMesh>& mesh,
    const std::vector<plat::XMaterial>& materials,
    const std::shared_ptr<const plat::SkinInfo>& skinInfo, plat::MeshContainer** newContainer) {
  *newContainer = nullptr;
  if (!mesh) return plat::kMeshInvalidArg;
  auto* container = new ZOdevuvMeshContainer;
  const plat::MeshResult result =
      FillMeshContainer(*container, name, *mesh, materials, skinInfo, [this](const std::string& file) {
        return ContainerTexturePath(m_modelFolder, m_textureFolder, file);
      });
  // A failed fill destroys the partly built container before the result is passed back.
  if (plat::MeshFailed(result)) {
    DestroyMeshContainer(container);
    return result;
  }
  *newContainer = container;
  return plat::kMeshOk;
}
