/*
 * Sets up and tears down a sub-mesh's device resources and issues its plain draw. Each sub-mesh
 * takes a serial from a counter shared by all threads. It builds a vertex declaration from the
 * current device and looks its effects up in the device manager's cache. DrawSubMeshBuffer issues
 * one indexed triangle-list draw over the whole buffers.
 */
#include "engine/render/ZOdevuvSubMesh.h"

#include <atomic>

#include "engine/core/Globals.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/ZOdevuvDevice.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/Effect.h"

namespace {

uint64_t NextSerial() {
  static std::atomic<uint64_t> next{1};
  // Relaxed fetch_add still gives every caller a distinct value. Counting starts at 1, so 0 is
  // never issued.
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

ZOdevuvSubMesh::ZOdevuvSubMesh() : serial(NextSerial()) {
  plat::Device* device = CurrentDevice();
  if (device) declaration = device->CreateVertexDeclaration(MeshVertexElements());
  // Without the device manager every effect stays null, while the declaration depends only on the
  // current device.
  if (!g_device) return;
  mainEffect = g_device->GetEffect(effectName);
  bumpEffect = g_device->GetEffect("BumpRefl");
  standardEffect = g_device->GetEffect("Standard");
  specularEffect = g_device->GetEffect("SpecularMap");
  bumpDeclaration = g_device->GetVertexDeclaration("BumpRefl");
  treeEffect = g_device->GetEffect("Tree");
  if (!mainEffect) mainEffect = g_device->GetEffect("BaseEffects");
}

ZOdevuvSubMesh::~ZOdevuvSubMesh() { ReleaseSubMeshData(); }

void ZOdevuvSubMesh::ReleaseSubMeshData() {
  indexBuffer.reset();
  vertexBuffer.reset();
  materialRecord.reset();
  declaration.reset();
  effectName = "";
}

// The declaration and the effect are not set here, so the caller sets them first. All faceCount
// triangles are drawn, starting at vertex 0 and index 0.
void ZOdevuvSubMesh::DrawSubMeshBuffer() {
  plat::Device* device = CurrentDevice();
  if (!vertexBuffer || !device) return;
  device->SetStreamSource(0, vertexBuffer, 0, kMeshVertexStride);
  device->SetIndices(indexBuffer);
  device->DrawIndexedPrimitive(plat::PrimitiveType::TriangleList, 0, 0,
                               static_cast<uint32_t>(vertexCount), 0,
                               static_cast<uint32_t>(faceCount));
}
