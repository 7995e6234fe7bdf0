/*
 * Drives one animated copy of a shared CMultiAnim. It owns its controller, world matrix and
 * texture cache, while the frame hierarchy belongs to the owner. AdvanceTime moves the clock and
 * then poses, writing combined matrices into the owner's frames, so those matrices hold the pose
 * of whichever instance posed last. Draw walks the same frames and draws each container with this
 * instance's world matrix.
 */
#include "engine/animation/CAnimInstance.h"

#include "engine/animation/CMultiAnim.h"
#include "engine/animation/SkinnedHierarchy.h"
#include "engine/animation/SkinnedMeshHelpers.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "platform/gfx/Effect.h"

CAnimInstance::CAnimInstance(CMultiAnim* owner) : m_owner(owner), m_world(plat::IdentityMatrix()) {}

CAnimInstance::~CAnimInstance() = default;

// A null controller fails and keeps the current one; a new one starts with every track disabled,
// so nothing plays until a track is enabled.
plat::MeshResult CAnimInstance::SetController(std::shared_ptr<plat::AnimationController> controller) {
  if (!controller) return plat::kMeshFail;
  m_controller = std::move(controller);
  for (uint32_t track = 0; track < m_controller->GetMaxNumTracks(); ++track) {
    m_controller->SetTrackEnable(track, false);
  }
  return plat::kMeshOk;
}

plat::MeshResult CAnimInstance::GetController(
    std::shared_ptr<plat::AnimationController>* out) const {
  if (!out) return plat::kMeshInvalidArg;
  *out = m_controller;
  return plat::kMeshOk;
}

plat::MeshResult CAnimInstance::AdvanceTime(double seconds) {
  const plat::MeshResult result = AdvanceClock(seconds);
  // The pose is rebuilt only when the clock advanced; a controller that refuses the advance gives
  // kMeshInvalidArg, and the frames keep their matrices.
  if (result == plat::kMeshOk) Pose();
  return result;
}

plat::MeshResult CAnimInstance::AdvanceClock(double seconds) {
  if (!m_controller) return plat::kMeshFail;
  return m_controller->AdvanceClock(seconds) ? plat::kMeshOk : plat::kMeshInvalidArg;
}

void CAnimInstance::Pose() {
  if (!m_controller) return;
  m_controller->PoseOutputs();
  UpdateFrameMatrices(m_owner->GetRootFrame(), nullptr);
}

void CAnimInstance::PrefetchController() const {
  const char* controller = reinterpret_cast<const char*>(m_controller.get());
  if (!controller) return;
  __builtin_prefetch(controller);
  __builtin_prefetch(controller + sizeof(plat::AnimationController) - 1);
}

void CAnimInstance::PrefetchControllerState() const {
  if (m_controller) m_controller->PrefetchState();
}

// Each combined matrix is the frame's own matrix times its parent's combined one, and root frames
// take their own; siblings are walked in the loop and children by recursion.
void CAnimInstance::UpdateFrameMatrices(plat::MeshFrame* frame, const plat::Matrix* parent) {
  for (; frame; frame = frame->sibling) {
    auto* zFrame = static_cast<ZOdevuvFrame*>(frame);
    zFrame->combinedTransformationMatrix =
        parent ? frame->transformationMatrix * *parent : frame->transformationMatrix;
    UpdateFrameMatrices(frame->firstChild, &zFrame->combinedTransformationMatrix);
  }
}

plat::MeshResult CAnimInstance::Draw() {
  DrawFrames(m_owner->GetRootFrame());
  return plat::kMeshOk;
}

void CAnimInstance::DrawFrames(plat::MeshFrame* frame) {
  for (; frame; frame = frame->sibling) {
    if (frame->meshContainer) DrawMeshFrame(frame);
    DrawFrames(frame->firstChild);
  }
}

void CAnimInstance::DrawMeshFrame(plat::MeshFrame* frame) {
  plat::Device* device = CurrentDevice();
  if (!device || !frame->meshContainer) return;
  auto& container = *static_cast<ZOdevuvMeshContainer*>(frame->meshContainer);
  // The device's world transform is saved and restored, so drawing this instance leaves the device
  // as it was.
  const plat::Matrix kept = device->GetTransform(plat::TransformType::World);
  device->SetTransform(plat::TransformType::World, m_world);
  if (!container.skinInfo) {
    DrawUnskinnedContainer(*device, container);
  } else {
    SkinnedDrawStyle style;
    style.ownTextures = m_useOwnTextures ? &m_ownTextures : nullptr;
    m_owner->GetSkinnedEffect().Draw(*device, container, m_world, style);
  }
  device->SetTransform(plat::TransformType::World, kept);
}

// The owner's bounding centre is moved by this instance's world matrix, while the radius is the
// owner's, unchanged.
void CAnimInstance::GetWorldSphereCenter(plat::Vec3* out) const {
  plat::Vec3 centre;
  m_owner->GetBoundingCenter(&centre);
  plat::Vec3TransformCoord(out, centre, m_world);
}

float CAnimInstance::GetSphereRadius() const { return m_owner->GetBoundingRadius(); }

std::shared_ptr<plat::Texture> CAnimInstance::FindCachedTexture(const EngineString& name) const {
  for (std::size_t i = 0; i < m_cachedTextureNames.size(); ++i) {
    if (m_cachedTextureNames[i] == name) return m_cachedTextures[i];
  }
  return nullptr;
}

void CAnimInstance::CacheTexture(const EngineString& name, std::shared_ptr<plat::Texture> texture) {
  // A name keeps the first texture cached for it, and a null texture is not cached; the lookup is
  // a linear scan of the names.
  if (!texture || FindCachedTexture(name)) return;
  m_cachedTextureNames.push_back(name);
  m_cachedTextures.push_back(std::move(texture));
}

void CAnimInstance::ReleaseTextures() {
  m_ownTextures.clear();
  m_useOwnTextures = false;
  m_cachedTextureNames.clear();
  m_cachedTextures.clear();
}

void CAnimInstance::Cleanup() {
  m_controller.reset();
  ReleaseTextures();
}
