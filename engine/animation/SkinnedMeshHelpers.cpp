/*
 * Builds skinned mesh containers from loaded data and serves them at draw time. While a mesh
 * loads, FillMeshContainer computes its tangent frame, copies materials, loads textures, stores
 * bone offsets and converts the mesh to an indexed blended one. Once the whole hierarchy exists,
 * SetupContainerBones points each bone at its frame's combined matrix. On each draw,
 * BuildBonePalette multiplies offsets by those matrices. Load failures are reported through
 * ShowModelLoadError.
 */
#include "engine/animation/SkinnedMeshHelpers.h"

#include "platform/os/MessageBox.h"
#include "platform/os/MissingFile.h"
#include "platform/os/Path.h"

#include <algorithm>

#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/TextureLoader.h"

std::string ModelFolderOf(const std::string& path) {
  // Only a backslash splits the path. "models\man.x" gives "models", and "man.x", having none, is
  // returned whole.
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string ContainerTexturePath(const std::string& modelFolder, const std::string& textureFolder,
                                 const std::string& file) {
  // A texture folder overrides the model folder. Otherwise, with modelFolder "models" and file
  // "skin.png", the result is "models\textures\skin.png".
  if (!textureFolder.empty()) return textureFolder + "\\" + file;
  return modelFolder + "\\textures\\" + file;
}

plat::MeshResult ComputeTangentFrame(const plat::SkinMesh& mesh,
                                     std::shared_ptr<plat::SkinMesh>* out) {
  auto framed = plat::ComputeTangentFrame(mesh);
  // On failure, out is left untouched.
  if (!framed) return plat::kMeshFail;
  *out = std::move(framed);
  return plat::kMeshOk;
}

plat::MeshResult GenerateSkinnedMesh(ZOdevuvMeshContainer& container) {
  if (!container.skinInfo || !container.mesh) return plat::kMeshInvalidArg;
  const std::uint32_t bones = container.skinInfo->GetNumBones();
  // The palette holds the bone count, but no more than kMaxPaletteSize matrices.
  container.paletteSize = std::min(bones, kMaxPaletteSize);
  plat::IndexedBlendedMesh blended;
  if (!container.skinInfo->ConvertToIndexedBlendedMesh(*container.mesh, container.paletteSize,
                                                       blended)) {
    return plat::kMeshFail;
  }
  // The converted mesh replaces the tangent-framed one. There is one attribute group per
  // combination.
  container.mesh = std::move(blended.mesh);
  container.maxFaceInfluences = blended.maxFaceInfluences;
  container.attributeGroupCount = std::uint32_t(blended.combinations.size());
  container.boneCombinations = std::move(blended.combinations);
  return plat::kMeshOk;
}

namespace {

std::shared_ptr<plat::Texture> LoadContainerTexture(const std::string& path) {
  plat::Device* device = CurrentDevice();
  std::string error;
  // Without a device there is no texture. It is reported as missing, and the figure draws without
  // it.
  std::shared_ptr<plat::Texture> texture = device ? plat::CreateTextureFromFile(*device, path, &error) : nullptr;
  if (!texture) plat::ReportMissingOrUnreadable("texture", path, error, "the figure is drawn without it");
  return texture;
}

}  // namespace

plat::MeshResult FillMeshContainer(ZOdevuvMeshContainer& container, const std::string& name,
                                   const plat::SkinMesh& mesh,
                                   const std::vector<plat::XMaterial>& materials,
                                   const std::shared_ptr<const plat::SkinInfo>& skinInfo,
                                   const TexturePathFunction& texturePath) {
  container.name = name;
  plat::MeshResult result = ComputeTangentFrame(mesh, &container.mesh);
  if (plat::MeshFailed(result)) return result;
  container.materials = materials;
  // Textures are index-aligned with the materials, with null where a material names no file.
  container.textures.assign(materials.size(), nullptr);
  for (std::size_t i = 0; i < materials.size(); ++i) {
    // d3dMaterials is appended to, so it lines up with the materials only in a fresh container.
    container.d3dMaterials.push_back(materials[i].material);
    if (!materials[i].textureFilename.empty()) {
      container.textures[i] = LoadContainerTexture(texturePath(materials[i].textureFilename));
    }
  }
  // Without a skin, the container keeps its materials and textures but gets no bones and no
  // conversion.
  if (!skinInfo) return plat::kMeshOk;
  container.skinInfo = skinInfo;
  for (std::uint32_t bone = 0; bone < skinInfo->GetNumBones(); ++bone) {
    // Offsets are stored in bone-index order, the same order boneMatrixPtrs and the combinations'
    // boneIds use.
    container.boneOffsets.push_back(skinInfo->GetBoneOffsetMatrix(bone));
  }
  result = GenerateSkinnedMesh(container);
  if (plat::MeshFailed(result)) return result;
  container.attributeTable = container.mesh->AttributeTable();
  return plat::kMeshOk;
}

plat::MeshResult SetupContainerBones(ZOdevuvMeshContainer& container, plat::MeshFrame* root,
                                     std::set<std::string>& boneNames, std::string& reason) {
  const std::uint32_t bones = container.skinInfo ? container.skinInfo->GetNumBones() : 0;
  // Reassigning resets every pointer, so a repeated call is sized to the bone count again.
  container.boneMatrixPtrs.assign(bones, nullptr);
  for (std::uint32_t bone = 0; bone < bones; ++bone) {
    const std::string name = container.skinInfo->GetBoneName(bone);
    auto* frame = static_cast<ZOdevuvFrame*>(plat::FrameFind(root, name));
    // The first bone naming no frame fails the container, and reason names it. Pointers set before
    // it are kept.
    if (!frame) {
      reason = "the skin bone \"" + name + "\" names no frame";
      return plat::kMeshFail;
    }
    // Pointing at the frame lets the palette read the pose current at draw time. The pointer is
    // valid only while that frame lives.
    container.boneMatrixPtrs[bone] = &frame->combinedTransformationMatrix;
    boneNames.insert(name);
  }
  return plat::kMeshOk;
}

void ShowModelLoadError(const std::string& path, const std::string& reason) {
  // A missing file is said on the standard error; a broken one in a box.
  if (plat::ReportIfMissing("model", path, "its figures are left out")) return;
  const std::string hostPath = plat::ResolvePath(path);
  // The resolved path is shown alone, or followed by ": " and the reason.
  plat::MessageBox(reason.empty() ? hostPath : hostPath + ": " + reason, "Model Load Error", plat::kMbOk);
}

bool BuildBonePalette(const ZOdevuvMeshContainer& container,
                      const plat::BoneCombination& combination,
                      std::vector<plat::Matrix>& palette) {
  // The palette vector is reused across calls, so resizing it allocates only when it grows.
  palette.resize(container.paletteSize);
  for (std::uint32_t k = 0; k < container.paletteSize; ++k) {
    // Slots beyond the combination's bone ids are treated as unused and get the identity.
    const std::uint32_t id = k < combination.boneIds.size() ? combination.boneIds[k] : plat::kUnusedBone;
    if (id == plat::kUnusedBone) {
      palette[k] = plat::IdentityMatrix();
      continue;
    }
    // An id past either list, or a bone left unlinked, makes the whole combination unusable.
    if (id >= container.boneOffsets.size() || id >= container.boneMatrixPtrs.size() ||
        !container.boneMatrixPtrs[id]) {
      return false;
    }
    // The offset moves a vertex from the mesh's space into the bone's space, and the combined
    // matrix then places it with the current pose.
    palette[k] = container.boneOffsets[id] * *container.boneMatrixPtrs[id];
  }
  return true;
}

void DrawUnskinnedContainer(plat::Device& device, ZOdevuvMeshContainer& container) {
  if (!container.mesh) return;
  // Subsets are drawn by material index, one per material.
  for (std::uint32_t subset = 0; subset < container.materials.size(); ++subset) {
    container.mesh->DrawSubset(device, subset);
  }
}
