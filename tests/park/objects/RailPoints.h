// The points of the rails (or the channel) a track ride's vehicles run on,
// and how far a point stands from them, for the tests that hold the
// vehicles to them.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/MeshVertex.h"
#include "engine/render/ZOdevuv3DObject.h"
#include "engine/render/ZOdevuvSubMesh.h"
#include "park/objects/CAttraction.h"
#include "platform/gfx/VertexBuffer.h"
#include "world/objects/CParkModel.h"

// The vertices of a mesh object, in its model's coordinates.
inline std::vector<plat::Vec3> MeshObjectPoints(const ZOdevuv3DObject& object) {
  std::vector<plat::Vec3> points;
  for (const ZOdevuvSubMesh* mesh : object.GetSubMeshes()) {
    if (!mesh || !mesh->vertexBuffer) continue;
    mesh->vertexBuffer->Read([&](const std::uint8_t* bytes, std::size_t size) {
      for (std::size_t at = 0; at + sizeof(MeshVertex) <= size; at += sizeof(MeshVertex)) {
        MeshVertex vertex;
        std::memcpy(&vertex, bytes + at, sizeof vertex);
        points.push_back(vertex.position);
      }
    });
  }
  return points;
}

// The first mesh object of the ride's first part that is no vehicle, in
// the ride's own coordinates, as its vehicles' places are.
inline std::vector<plat::Vec3> RailPoints(const CAttraction& ride) {
  for (const CParkModel* part : ride.partObjects) {
    if (!part || part->IsVehicle() || part->GetMeshObjects().empty()) continue;
    return MeshObjectPoints(*part->GetMeshObjects().front());
  }
  return {};
}

// A vehicle on its rails stands within this distance of a point of their
// band (across it and along it), and no higher or lower than this.
constexpr float kOnRails = 1.3f;
constexpr float kOnRailsHeight = 0.8f;

// How far the point lies from the nearest of the rails' points, across the
// land; and that point's height.
inline float FromRails(const std::vector<plat::Vec3>& rails, const plat::Vec3& at, float* railHeight) {
  float nearest = 1e9f;
  for (const plat::Vec3& p : rails) {
    const float d = std::hypot(p.x - at.x, p.z - at.z);
    if (d < nearest) {
      nearest = d;
      *railHeight = p.y;
    }
  }
  return nearest;
}
