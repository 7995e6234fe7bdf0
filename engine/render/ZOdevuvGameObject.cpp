/*
 * Loads one model into this object and draws its meshes each frame. LoadModel hands the object to
 * a model reader, which calls AddMeshObject and AddNodeTree back as it reads. Once the file is
 * read, LoadModel adds up the mesh face counts and builds the object's box from the union of the
 * mesh boxes. Render takes the device's current world matrix, puts the three transforms in front
 * of it, draws each mesh, and restores the matrix after each one. DeInit frees the node trees, and
 * frees the meshes as well unless keepMeshes is set.
 */
#include "engine/render/ZOdevuvGameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Globals.h"
#include "engine/core/PtrVector.h"
#include "engine/render/BoxCorners.h"
#include "engine/render/ZOdevuv3DObject.h"
#include "engine/render/ZOdevuvAssetPaths.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvFrustum.h"
#include "engine/render/ZOdevuvModelReader.h"
#include "engine/render/ZOdevuvNodeTree.h"
#include "platform/gfx/Device.h"
#include "platform/math/Math.h"

using plat::Vec3;

ZOdevuvGameObject::ZOdevuvGameObject() {
  plat::MatrixIdentity(&m_lastWorld);
  for (plat::Matrix& t : transforms) plat::MatrixIdentity(&t);
  // The corners are built from the box members as they start out, so GetBoxCorners has eight
  // values before any model loads.
  FillBoxCorners(m_boxMin, m_boxMax, m_corners);
}

ZOdevuvGameObject::~ZOdevuvGameObject() { DeInit(); }

void ZOdevuvGameObject::Init(EngineString name, EngineString modelFile, EngineString modelFolder,
                             ZOdevuvLightManager* lights) {
  m_name = name;
  m_modelFile = modelFile;
  m_modelFolder = modelFolder;
  // The line is formatted as the engine always did; the log keeps nothing.
  EngineString line;
  line.Format("[ZOdevuvGameObject::Init] Init : [%s] [%s] [%s]", m_name.CStr(), m_modelFile.CStr(),
              m_modelFolder.CStr());
  LoadModel(m_modelFile.CStr(), m_modelFolder.CStr(), lights);
}

void ZOdevuvGameObject::LoadModel(const char* modelFile, const char* modelFolder,
                                  ZOdevuvLightManager* lights) {
  ZOdevuvModelReader reader;
  // The folder is set before reading, so it is in place while the reader registers texture
  // entries.
  if (g_assetPaths) g_assetPaths->SetModelPath(modelFolder);
  reader.ReadFile(modelFile, this, lights);
  for (const ZOdevuv3DObject* object : m_meshObjects) {
    // m_totalFaces is only ever added to, so a second LoadModel adds its faces to the earlier
    // total.
    if (object) m_totalFaces += object->GetFaceCount();
  }
  ComputeBounds();
}

void ZOdevuvGameObject::ComputeBounds() {
  // Every mesh box goes through Minimize and Maximize against these starting values. With no
  // meshes, the box keeps them.
  Vec3 min{kEmptyBoxExtent, kEmptyBoxExtent, kEmptyBoxExtent};
  Vec3 max{-kEmptyBoxExtent, -kEmptyBoxExtent, -kEmptyBoxExtent};
  for (const ZOdevuv3DObject* object : m_meshObjects) {
    if (!object) continue;
    Vec3 objectMin, objectMax;
    object->GetBoxMin(&objectMin);
    object->GetBoxMax(&objectMax);
    min = plat::Vec3Minimize(min, objectMin);
    max = plat::Vec3Maximize(max, objectMax);
  }
  m_boxMin = min;
  m_boxMax = max;
  FillBoxCorners(min, max, m_corners);
}

void ZOdevuvGameObject::DeInit() {
  // The vector is cleared either way. The destructor calls DeInit again, and that second call then
  // frees nothing a second time.
  if (!keepMeshes) {
    for (ZOdevuv3DObject* object : m_meshObjects) delete object;
  }
  m_meshObjects.clear();
  for (ZOdevuvNodeTree* tree : m_nodeTrees) delete tree;
  m_nodeTrees.clear();
}

void ZOdevuvGameObject::TransformBox(const ZOdevuv3DObject& object, const plat::Matrix& g) {
  // This overwrites the object's box with the box of the mesh's corners under g. After Render, the
  // box is the one from the last mesh that was transformed.
  TransformedBounds(object.GetBoxCorners(), kBoxCornerCount, g, &m_boxMin, &m_boxMax);
}

void ZOdevuvGameObject::Render(float /*time*/, int32_t pass) {
  plat::Device* device = CurrentDevice();
  if (!device) return;
  // This matrix is put back after each mesh, so whatever follows this object is drawn with the
  // caller's world matrix.
  const plat::Matrix kept = device->GetTransform(plat::TransformType::World);
  // The object's own place, the same for each of its meshes.
  const plat::Matrix g = transforms[0] * transforms[1] * transforms[2] * kept;
  for (ZOdevuv3DObject* object : m_meshObjects) {
    // Meshes whose names appear in nodeNames are skipped here.
    if (!object || HasNodeName(object->GetName())) continue;
    object->renderPass = pass;
    object->simpleFlag = simpleFlag;
    // The bounding box is drawn under g alone, without the mesh's own worldMatrix.
    device->SetTransform(plat::TransformType::World, g);
    if (drawBoxes) object->DrawBoundingBox();
    // The mesh's own matrix comes first in the product, ahead of the object's three transforms and
    // the kept matrix.
    const plat::Matrix w = object->worldMatrix * transforms[0] * transforms[1] * transforms[2] * kept;
    device->SetTransform(plat::TransformType::World, w);
    m_lastWorld = w;
    if (transformBox) TransformBox(*object, g);
    object->ownerFlag = ownerByte;
    if (!frustumTest) {
      object->Render();
    } else if (!g_frustum || g_frustum->IsBoxVisible(m_boxMin, m_boxMax) > 0) {
      object->Render();
      m_drawnFaces = m_totalFaces;
    } else {
      m_drawnFaces = 0;
    }
    device->SetTransform(plat::TransformType::World, kept);
  }
}

float ZOdevuvGameObject::GetBoundingRadius() const {
  const float dx = m_boxMax.x - m_boxMin.x, dy = m_boxMax.y - m_boxMin.y, dz = m_boxMax.z - m_boxMin.z;
  // This is half the box diagonal. For a box from 0 to 2 on each axis, it gives sqrt(12)·0.5 ≈
  // 1.73.
  return std::sqrt(dx * dx + dy * dy + dz * dz) * 0.5f;
}

// out must have room for kBoxCornerCount vectors.
void ZOdevuvGameObject::GetBoxCorners(Vec3* out) const { std::copy(m_corners, m_corners + kBoxCornerCount, out); }

bool ZOdevuvGameObject::HasNodeName(EngineString name) const {
  // Names are compared by exact equality in a linear scan.
  return std::any_of(nodeNames.begin(), nodeNames.end(),
                     [&](const EngineString& n) { return n == name; });
}

void ZOdevuvGameObject::AddNodeTree(ZOdevuvNodeTree* tree) { PtrVectorPushBack(m_nodeTrees, tree); }

void ZOdevuvGameObject::AddMeshObject(ZOdevuv3DObject* object) {
  PtrVectorPushBack(m_meshObjects, object);
}
