/*
 * Builds shapes as flat triangle lists, three vertices per triangle with no index sharing, made
 * with MakeVertex and Quad. Callers join shapes with Append and hand the list to Object, which
 * computes its bounds and splits it into meshes. TexturedMaterial makes the materials an object
 * takes. WriteTexture samples a Painter over a square grid and saves it as a PNG.
 */
#include "tools/modelwriter/ParkShapes.h"

#include <cmath>
#include <optional>

#include "platform/gfx/PngWriter.h"

namespace parkshapes {


Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

Vertex MakeVertex(const Vec3& p, const Vec3& n, float u, float v) {
  Vertex vertex;
  vertex.position = p;
  vertex.normal = n;
  vertex.u = vertex.su = u;
  vertex.v = vertex.sv = v;
  return vertex;
}

// Two triangles a-b-c, a-c-d, wound clockwise seen from the normal's side.
void Quad(Triangles& out, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  // Six copies go out, so a and c appear twice; vertices shared between quads are duplicated too.
  for (const Vertex* v : {&a, &b, &c, &a, &c, &d}) out.push_back(*v);
}

// An axis-aligned box standing on y = base, its faces tiled tiles times.
Triangles Box(const Vec3& centre, const Vec3& half, float base, float tiles) {
  Triangles out;
  const float x0 = centre.x - half.x, x1 = centre.x + half.x;
  const float z0 = centre.z - half.z, z1 = centre.z + half.z;
  // centre.y is not used: the box rises from base to base plus twice half.y.
  const float y0 = base, y1 = base + 2 * half.y;
  struct Face { Vec3 a, b, c, d, n; };
  // Only five faces: nothing covers the bottom at y0.
  const Face faces[] = {
      {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, {0, 0, -1}},
      {{x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, {0, 0, 1}},
      {{x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, {-1, 0, 0}},
      {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {1, 0, 0}},
      {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {0, 1, 0}},
  };
  for (const Face& f : faces) {
    // Each face's coordinates run 0..tiles, with v = tiles along its y0 edge and 0 along its y1
    // edge.
    Quad(out, MakeVertex(f.a, f.n, 0, tiles), MakeVertex(f.b, f.n, 0, 0),
         MakeVertex(f.c, f.n, tiles, 0), MakeVertex(f.d, f.n, tiles, tiles));
  }
  return out;
}

// A ring of sides from radius r0 at y0 to r1 at y1 (a cylinder or a cone).
Triangles Frustum(const Vec3& base, float r0, float r1, float height, int sides) {
  Triangles out;
  for (int i = 0; i < sides; ++i) {
    // For the last side a1 reaches exactly 2π, closing the ring on the first side's edge.
    const float a0 = 2 * kPi * float(i) / float(sides), a1 = 2 * kPi * float(i + 1) / float(sides);
    // The normals lean up by a fixed 0.3 whatever the slope between r0 and r1.
    const Vec3 n0{std::cos(a0), 0.3f, std::sin(a0)}, n1{std::cos(a1), 0.3f, std::sin(a1)};
    // u goes once round the ring; v is 1 at the base and 0 at the top.
    const float u0 = float(i) / float(sides), u1 = float(i + 1) / float(sides);
    auto at = [&](float a, float r, float y) { return Add(base, {r * std::cos(a), y, r * std::sin(a)}); };
    Quad(out, MakeVertex(at(a0, r0, 0), n0, u0, 1), MakeVertex(at(a0, r1, height), n0, u0, 0),
         MakeVertex(at(a1, r1, height), n1, u1, 0), MakeVertex(at(a1, r0, 0), n1, u1, 1));
  }
  return out;
}

// The inside of a half sphere: the sky seen from below.
Triangles Dome(float radius, float lowestPitch, int rings, int sides) {
  Triangles out;
  auto point = [&](int ring, int side) {
    // Ring 0 lies at lowestPitch and ring == rings at the zenith; with rings 10 and lowestPitch
    // -0.39, ring 5 sits at about 0.59.
    const float pitch = lowestPitch + (0.5f * kPi - lowestPitch) * float(ring) / float(rings);
    const float yaw = 2 * kPi * float(side) / float(sides);
    const Vec3 p{radius * std::cos(pitch) * std::cos(yaw), radius * std::sin(pitch),
                 radius * std::cos(pitch) * std::sin(yaw)};
    // p / radius is a unit vector, so its negation points straight at the centre.
    const Vec3 inward{-p.x / radius, -p.y / radius, -p.z / radius};
    // side == sides gives u = 1 at the same position as side 0, so the texture's seam closes
    // without wrapping.
    return MakeVertex(p, inward, float(side) / float(sides), 1.0f - float(ring) / float(rings));
  };
  for (int r = 0; r < rings; ++r) {
    // The corners go in the opposite order to Ball's, which turns the faces inward.
    for (int s = 0; s < sides; ++s) Quad(out, point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s));
  }
  return out;
}

namespace {

constexpr float kNoOffset = 0.0f;
constexpr float kPlainTiling = 1.0f;

}  // namespace

modelwriter::Material TexturedMaterial(int number, const std::string& name, const std::string& colourFile,
                                       const std::string& opacityFile) {
  modelwriter::Material m;
  m.number = number;
  m.name = name;
  m.power = 20;
  modelwriter::TextureMap colour;
  colour.name = name + " colour";
  colour.kind = 1;
  // The stored file name uses a backslash separator before the texture's name.
  colour.file = "textures\\" + colourFile;
  // A model's texture coordinates are stored times the tiling of its only
  // map: the map says "as they stand" (no offset, tiling 1).
  colour.values = {kNoOffset, kNoOffset, kPlainTiling, kPlainTiling, std::nullopt};
  m.maps.push_back(colour);
  if (!opacityFile.empty()) {
    // Copied from the colour map, so it keeps the same values; only its name, kind and file
    // change.
    modelwriter::TextureMap opacity = colour;
    opacity.name = name + " opacity";
    opacity.kind = 6;
    opacity.file = "textures\\" + opacityFile;
    m.maps.push_back(opacity);
  }
  return m;
}

modelwriter::MeshObject Object(const std::string& name, const Triangles& triangles,
                               std::vector<modelwriter::Material> materials) {
  modelwriter::MeshObject object;
  object.name = name;
  // With no vertices the bounds stay at min 1e9 and max -1e9.
  Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
  for (const Vertex& v : triangles) {
    min = {std::fmin(min.x, v.position.x), std::fmin(min.y, v.position.y), std::fmin(min.z, v.position.z)};
    max = {std::fmax(max.x, v.position.x), std::fmax(max.y, v.position.y), std::fmax(max.z, v.position.z)};
  }
  object.bounds = modelwriter::BoxBounds(min, max);
  object.materials = std::move(materials);
  object.meshes = modelwriter::SplitTriangleList(triangles);
  return object;
}

// Textures: a colour per texel from (u, v) in 0..1.

std::uint32_t Argb(float r, float g, float b, float a) {
  // Clamped to 0..1, scaled to 255 and rounded, so 0.5 becomes 128.
  auto byte = [](float c) { return std::uint32_t(std::fmin(std::fmax(c, 0.0f), 1.0f) * 255.0f + 0.5f); };
  // Alpha goes in the top byte, then red, green and blue.
  return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

// A repeatable value noise in 0..1.
float Noise(float u, float v) {
  const float n = std::sin(u * 127.1f + v * 311.7f) * 43758.5453f;
  // Only the fractional part is kept, giving 0 up to just under 1; the same (u, v) always gives
  // the same value.
  return n - std::floor(n);
}

bool WriteTexture(const std::filesystem::path& path, const Painter& paint, int side) {
  // Row-major with y as the row; side 64 gives 4096 texels.
  std::vector<std::uint32_t> pixels(std::size_t(side) * std::size_t(side));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      pixels[std::size_t(y) * std::size_t(side) + std::size_t(x)] =
          paint((float(x) + 0.5f) / float(side), (float(y) + 0.5f) / float(side));
    }
  }
  // Without an error_code argument this throws if the folder cannot be made.
  std::filesystem::create_directories(path.parent_path());
  return plat::WritePngFile(path.string(), side, side, pixels.data());
}

void Append(Triangles& out, const Triangles& more) { out.insert(out.end(), more.begin(), more.end()); }

Triangles Disc(const Vec3& centre, float radius, int sides) {
  Triangles out;
  const Vec3 up{0, 1, 0};
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * kPi * float(i) / float(sides), a1 = 2 * kPi * float(i + 1) / float(sides);
    const Vertex c = MakeVertex(centre, up, 0.5f, 0.5f);
    const Vertex p1 = MakeVertex(Add(centre, {radius * std::cos(a1), 0, radius * std::sin(a1)}), up,
                                 0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1));
    const Vertex p0 = MakeVertex(Add(centre, {radius * std::cos(a0), 0, radius * std::sin(a0)}), up,
                                 0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0));
    // The rim vertices go in a1-then-a0 order. Each vertex's u, v is its position mapped into the
    // unit square, so the rim touches the texture's edges.
    for (const Vertex* v : {&c, &p1, &p0}) out.push_back(*v);
  }
  return out;
}

Triangles Ball(const Vec3& centre, const Vec3& radii, int rings, int sides) {
  Triangles out;
  auto point = [&](int ring, int side) {
    // Ring 0 is the bottom pole at -π/2 and ring == rings the top pole; each pole's ring collapses
    // to a single point.
    const float pitch = kPi * float(ring) / float(rings) - 0.5f * kPi;
    const float yaw = 2 * kPi * float(side) / float(sides);
    const Vec3 n{std::cos(pitch) * std::cos(yaw), std::sin(pitch), std::cos(pitch) * std::sin(yaw)};
    // n is the unit sphere's direction before it is scaled by radii, so for unequal radii the
    // normal is not the squashed surface's own.
    return MakeVertex(Add(centre, {radii.x * n.x, radii.y * n.y, radii.z * n.z}), n, float(side) / float(sides),
                      float(ring) / float(rings));
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < sides; ++s) Quad(out, point(r, s), point(r + 1, s), point(r + 1, s + 1), point(r, s + 1));
  }
  return out;
}

}  // namespace parkshapes
