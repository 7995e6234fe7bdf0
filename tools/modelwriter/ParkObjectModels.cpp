#include "tools/modelwriter/ParkObjectModels.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "tools/ridegen/RideCourses.h"

namespace {

using namespace parkshapes;

constexpr const char* kFolder = "objects/park/";

struct Rgb {
  float r, g, b;
};

// A colour with a little grain, so that flat parts still read as material.
Painter Solid(Rgb c) {
  return [c](float u, float v) {
    const float n = 0.9f + 0.2f * Noise(u * 7, v * 7);
    return Argb(c.r * n, c.g * n, c.b * n);
  };
}

Painter Stripes(Rgb a, Rgb b, int count) {
  return [a, b, count](float u, float) {
    const Rgb& c = int(u * float(count)) % 2 ? b : a;
    return Argb(c.r, c.g, c.b);
  };
}

struct Part {
  std::string name;
  Triangles triangles;
  Painter paint;
  // The mesh object's own name, when the game looks for it by name (the
  // seat figures); otherwise the model's name and the part's.
  std::string objectName = {};
};

// One model of the group's folder, one texture and mesh object per part.
ParkModel Model(const std::string& group, const std::string& name, std::vector<Part> parts) {
  ParkModel m{std::string(kFolder) + group + "/" + name + ".EFX", {}, {}};
  for (Part& part : parts) {
    const std::string texture = name + "_" + part.name + ".png";
    const std::string object = part.objectName.empty() ? name + "_" + part.name : part.objectName;
    m.model.meshObjects.push_back(Object(object, part.triangles, {TexturedMaterial(0, part.name, texture)}));
    m.textures.emplace_back(texture, std::move(part.paint));
  }
  return m;
}

// The same with more parts after the first ones.
ParkModel Model(const std::string& group, const std::string& name, std::vector<Part> parts, std::vector<Part> more) {
  for (Part& part : more) parts.push_back(std::move(part));
  return Model(group, name, std::move(parts));
}

Triangles Join(std::initializer_list<Triangles> pieces) {
  Triangles out;
  for (const Triangles& piece : pieces) Append(out, piece);
  return out;
}

// A closed cylinder (or cone) with a lid.
Triangles Drum(const Vec3& base, float r0, float r1, float height, int sides) {
  return Join({Frustum(base, r0, r1, height, sides), Disc(Add(base, {0, height, 0}), r1, sides)});
}

const Rgb kWood{0.55f, 0.36f, 0.2f}, kWhite{0.95f, 0.95f, 0.92f}, kDark{0.2f, 0.2f, 0.22f};
const Rgb kRed{0.85f, 0.15f, 0.15f}, kYellow{0.95f, 0.82f, 0.15f}, kBlue{0.2f, 0.4f, 0.85f};
const Rgb kGreen{0.2f, 0.6f, 0.25f}, kOrange{0.95f, 0.55f, 0.15f}, kPurple{0.55f, 0.25f, 0.65f};
const Rgb kBark{0.4f, 0.26f, 0.14f}, kGold{0.95f, 0.78f, 0.2f};
const Rgb kSkin{0.93f, 0.76f, 0.62f};
// The rails' steel between their dark sleepers.
const Rgb kSteel{0.6f, 0.6f, 0.61f};

// A rider's shirt, by seat number.
Rgb Shirt(int seat) {
  const Rgb shirts[] = {kBlue, kRed, kGreen, kOrange, kPurple, kYellow, kWhite};
  return shirts[size_t(seat) % std::size(shirts)];
}

// The figure of a rider sitting on the point (the seat's top): a body and a
// head, both named after its seat (vis_01, vis_02, ...). The game leaves
// out the figures of the empty seats, so a ride shows its riders aboard.
std::vector<Part> Rider(int seat, const Vec3& at) {
  char object[16];
  std::snprintf(object, sizeof(object), "vis_%02d", seat);
  const std::string name = std::string("rider") + (object + 3);
  return {{name + "_body", Ball(Add(at, {0, 0.24f, 0}), {0.16f, 0.24f, 0.14f}, 5, 8), Solid(Shirt(seat)), object},
          {name + "_head", Ball(Add(at, {0, 0.62f, 0}), {0.13f, 0.13f, 0.13f}, 5, 8), Solid(kSkin), object}};
}

// The riders of seats first, first + 1, ... at the points, in that order.
std::vector<Part> Riders(int first, std::initializer_list<Vec3> seats) {
  std::vector<Part> riders;
  int seat = first;
  for (const Vec3& at : seats) {
    for (Part& part : Rider(seat++, at)) riders.push_back(std::move(part));
  }
  return riders;
}

// A stall: a counter, corner posts, a striped awning and a flat roof.
ParkModel Stall(const std::string& name, Rgb counter, Rgb stripeA, Rgb stripeB, float width) {
  const float w = width / 2;
  Triangles posts;
  for (float x : {-w + 0.1f, w - 0.1f}) {
    for (float z : {-1.2f, 1.2f}) Append(posts, Box({x, 0, z}, {0.08f, 1.4f, 0.08f}, 0, 1));
  }
  return Model("food", name, {{"counter", Box({0, 0, -0.6f}, {w, 0.55f, 0.6f}, 0, 2), Solid(counter)},
                              {"posts", posts, Solid(kWood)},
                              {"awning", Frustum({0, 2.6f, -1.4f}, w * 1.45f, w * 0.3f, 0.7f, 4), Stripes(stripeA, stripeB, 8)},
                              {"roof", Box({0, 0, 0}, {w + 0.1f, 0.1f, 1.4f}, 2.8f, 1), Solid(stripeA)}});
}

// A shop: walls, a door, a roof and a striped awning over the front.
ParkModel Shop(const std::string& name, Rgb walls, Rgb roof, Rgb stripeA, Rgb stripeB, bool pointed) {
  const Triangles top = pointed ? Frustum({0, 3.2f, 0}, 3.0f, 0.1f, 2.2f, 4) : Box({0, 0, 0}, {2.4f, 0.25f, 2.4f}, 3.2f, 1);
  return Model("shops", name, {{"walls", Box({0, 0, 0}, {2.2f, 1.6f, 2.2f}, 0, 2), Solid(walls)},
                               {"door", Box({0, 0, -2.25f}, {0.6f, 1.0f, 0.05f}, 0, 1), Solid(kWood)},
                               {"roof", top, Solid(roof)},
                               {"awning", Frustum({0, 2.3f, -2.6f}, 3.2f, 1.0f, 0.5f, 4), Stripes(stripeA, stripeB, 10)}});
}

// A flag on a pole in the colour of its level.
ParkModel Flag(const std::string& name, Rgb cloth) {
  return Model("flags", name, {{"pole", Frustum({0, 0, 0}, 0.05f, 0.04f, 3, 6), Solid(kWhite)},
                               {"cloth", Box({0.45f, 0, 0}, {0.4f, 0.25f, 0.02f}, 2.4f, 1), Solid(cloth)}});
}

ParkModel Bush(const std::string& name, Rgb leaves, float size) {
  return Model("plants", name, {{"leaves", Ball({0, size * 0.7f, 0}, {size, size * 0.75f, size}, 5, 8), Solid(leaves)}});
}

// Blossoms: small cubes spread over the upper half of the leaves.
Triangles Blossoms(float size, float stretch) {
  Triangles out;
  constexpr int kBlossoms = 14;
  for (int i = 0; i < kBlossoms; ++i) {
    const float yaw = 2 * kPi * float(i) / float(kBlossoms) + 0.7f * Noise(float(i), 1);
    const float pitch = 0.15f + 0.9f * Noise(float(i), 2);
    const Vec3 at{size * stretch * std::cos(pitch) * std::cos(yaw), 0, size * std::cos(pitch) * std::sin(yaw)};
    Append(out, Box(at, {0.09f, 0.09f, 0.09f}, size * 0.7f + size * 0.7f * std::sin(pitch) - 0.09f, 1));
  }
  return out;
}

ParkModel FloweringBush(const std::string& name, Rgb leaves, Rgb flowers, float size, float stretch) {
  return Model("plants", name,
               {{"leaves", Ball({0, size * 0.7f, 0}, {size * stretch, size * 0.7f, size}, 5, 8), Solid(leaves)},
                {"blossoms", Blossoms(size, stretch), Solid(flowers)}});
}

// Five tree shapes, each in three foliage colours.
Triangles Crown(int shape) {
  switch (shape) {
    case 0: return Frustum({0, 1.5f, 0}, 1.6f, 0.05f, 3.5f, 8);  // a fir
    case 1: return Ball({0, 3.2f, 0}, {1.8f, 1.6f, 1.8f}, 5, 8);  // a round crown
    case 2: return Join({Frustum({0, 1.4f, 0}, 1.8f, 0.4f, 1.8f, 8), Frustum({0, 2.8f, 0}, 1.3f, 0.05f, 2.0f, 8)});
    case 3: return Ball({0, 3.8f, 0}, {0.8f, 2.4f, 0.8f}, 5, 8);  // a poplar
    default: return Ball({0, 3.0f, 0}, {2.6f, 1.0f, 2.6f}, 4, 10);  // a wide flat crown
  }
}

ParkModel Tree(const std::string& name, int shape, Rgb leaves) {
  return Model("plants", name, {{"trunk", Frustum({0, 0, 0}, 0.25f, 0.15f, 2.6f, 6), Solid(kBark)},
                                {"crown", Crown(shape), Solid(leaves)}});
}

void AddPlants(std::vector<ParkModel>& models) {
  models.push_back(Bush("LP_Bush_01", {0.2f, 0.55f, 0.2f}, 0.9f));
  models.push_back(Bush("LP_Bush_02", {0.3f, 0.5f, 0.15f}, 1.2f));
  models.push_back(Bush("LP_Bush_03", {0.15f, 0.42f, 0.25f}, 0.7f));
  models.push_back(FloweringBush("LP_viragosbokor", kGreen, {0.95f, 0.4f, 0.6f}, 1.0f, 1.0f));
  models.push_back(FloweringBush("LP_viragosbokor1", kGreen, kWhite, 0.9f, 1.3f));
  models.push_back(FloweringBush("viragosbokor_03", kGreen, {0.6f, 0.3f, 0.9f}, 0.8f, 1.0f));
  const Rgb flowers[] = {kRed, kYellow, {0.95f, 0.5f, 0.75f}};
  const char* variants[] = {"a", "b", "c"};
  for (int v = 0; v < 3; ++v) {
    for (int shape = 1; shape <= 2; ++shape) {
      const std::string name = "viragosbokor_0" + std::to_string(shape) + variants[v];
      models.push_back(FloweringBush(name, kGreen, flowers[v], 0.6f + 0.2f * float(shape), shape == 1 ? 1.0f : 1.4f));
    }
  }
  const Rgb foliage[] = {{0.35f, 0.65f, 0.2f}, {0.12f, 0.4f, 0.18f}, {0.85f, 0.5f, 0.15f}};
  for (int v = 0; v < 3; ++v) {
    for (int shape = 0; shape < 5; ++shape) {
      models.push_back(Tree("fa_0" + std::to_string(shape + 1) + "_" + variants[v], shape, foliage[v]));
    }
  }
}

void AddBuildings(std::vector<ParkModel>& models) {
  Triangles booths = Join({Box({-4, 0, 0}, {1.2f, 1.4f, 1.2f}, 0, 2), Box({4, 0, 0}, {1.2f, 1.4f, 1.2f}, 0, 2)});
  Triangles towers = Join({Frustum({-4, 2.8f, 0}, 1.6f, 0.05f, 1.6f, 4), Frustum({4, 2.8f, 0}, 1.6f, 0.05f, 1.6f, 4)});
  models.push_back(Model("entrance", "Attr_MainEntrance",
                         {{"booths", booths, Solid(kBlue)},
                          {"towers", towers, Solid(kRed)},
                          {"arch", Box({0, 0, 0}, {3.0f, 0.4f, 0.5f}, 4.2f, 1), Stripes(kRed, kYellow, 12)},
                          {"sign", Box({0, 0, -0.55f}, {2.2f, 0.5f, 0.05f}, 4.1f, 1), Solid(kWhite)}}));
  models.push_back(Model("cash", "cashFotel",
                         {{"body", Box({0, 0, 0}, {0.5f, 0.9f, 0.4f}, 0, 1), Solid({0.45f, 0.6f, 0.55f})},
                          {"screen", Box({0, 0, -0.42f}, {0.3f, 0.2f, 0.03f}, 1.1f, 1), Solid({0.1f, 0.2f, 0.5f})}}));
  models.push_back(Model("cash", "kincseslada",
                         {{"chest", Box({0, 0, 0}, {0.8f, 0.4f, 0.5f}, 0, 1), Solid(kWood)},
                          {"lid", Frustum({0, 0.8f, 0}, 0.95f, 0.5f, 0.35f, 4), Solid(kGold)}}));
  models.push_back(Stall("bufe_zarp", kWood, kRed, kWhite, 3.0f));
  models.push_back(Stall("poffertjeskraam_etterem", kYellow, kOrange, kWhite, 2.4f));
  models.push_back(Model("food", "restaurant_de_tarrowby",
                         {{"walls", Box({0, 0, 0}, {3.5f, 1.5f, 2.5f}, 0, 3), Solid({0.93f, 0.88f, 0.72f})},
                          {"roof", Frustum({0, 3.0f, 0}, 4.6f, 0.2f, 2.0f, 4), Solid({0.7f, 0.2f, 0.15f})},
                          {"awning", Frustum({0, 2.2f, -2.9f}, 3.8f, 1.2f, 0.5f, 4), Stripes(kBlue, kWhite, 12)}}));
  models.push_back(Shop("Shop_quessle01", kPurple, {0.3f, 0.3f, 0.35f}, kGreen, kWhite, false));
  models.push_back(Shop("Shop_quessle02", kOrange, {0.15f, 0.55f, 0.55f}, kYellow, kBlue, true));
  models.push_back(Model("bins", "trash_01",
                         {{"bin", Drum({0, 0, 0}, 0.35f, 0.4f, 0.9f, 10), Solid({0.15f, 0.45f, 0.2f})},
                          {"lid", Drum({0, 0.9f, 0}, 0.45f, 0.2f, 0.15f, 10), Solid(kDark)}}));
  models.push_back(Model("bins", "beszelokuka",
                         {{"bin", Drum({0, 0, 0}, 0.4f, 0.45f, 1.0f, 12), Solid(kBlue)},
                          {"eyes", Join({Box({-0.15f, 0, -0.44f}, {0.08f, 0.08f, 0.03f}, 0.7f, 1),
                                         Box({0.15f, 0, -0.44f}, {0.08f, 0.08f, 0.03f}, 0.7f, 1)}),
                           Solid(kWhite)},
                          {"mouth", Box({0, 0, -0.45f}, {0.2f, 0.04f, 0.03f}, 0.45f, 1), Solid(kDark)},
                          {"lid", Drum({0, 1.0f, 0}, 0.5f, 0.25f, 0.2f, 12), Solid(kYellow)}}));
  Triangles legs;
  for (float x : {-0.8f, 0.8f}) Append(legs, Box({x, 0, 0}, {0.05f, 0.22f, 0.22f}, 0, 1));
  models.push_back(Model("rest", "bench_01",
                         {{"seat", Box({0, 0, 0}, {1.0f, 0.04f, 0.25f}, 0.44f, 4), Solid(kWood)},
                          {"back", Box({0, 0, 0.22f}, {1.0f, 0.2f, 0.03f}, 0.6f, 4), Solid(kWood)},
                          {"legs", legs, Solid(kDark)}}));
  models.push_back(Flag("zaszlo_level1", {0.75f, 0.45f, 0.2f}));
  models.push_back(Flag("zaszlo_level2", {0.8f, 0.82f, 0.85f}));
  models.push_back(Flag("zaszlo_level3", kGold));
}

Vec3 PointOf(const ridecourses::CoursePoint& p, float lift) {
  return {float(p.x), float(p.y) + lift, float(p.z)};
}

// A band along the course, its sides halfWidth out across the heading,
// lit as seen from above whichever way the course winds; raised sides when
// wall is above 0.
Triangles Band(const ridecourses::Course& course, float halfWidth, float lift, float wall) {
  Triangles out;
  const auto across = [&](const ridecourses::CoursePoint& p, float side) {
    // The heading turns +x towards +z; the band spreads across it.
    const Vec3 centre = PointOf(p, lift);
    return Vec3{centre.x - side * float(std::sin(p.heading)), centre.y, centre.z + side * float(std::cos(p.heading))};
  };
  for (size_t i = 0; i + 1 < course.points.size(); ++i) {
    const auto& a = course.points[i];
    const auto& b = course.points[i + 1];
    const Vec3 a0 = across(a, -halfWidth), a1 = across(a, halfWidth), b0 = across(b, -halfWidth), b1 = across(b, halfWidth);
    const float u0 = float(i) / 4, u1 = float(i + 1) / 4;
    Quad(out, MakeVertex(a0, {0, 1, 0}, u0, 0), MakeVertex(b0, {0, 1, 0}, u1, 0), MakeVertex(b1, {0, 1, 0}, u1, 1),
         MakeVertex(a1, {0, 1, 0}, u0, 1));
    Quad(out, MakeVertex(a0, {0, 1, 0}, u0, 0), MakeVertex(a1, {0, 1, 0}, u0, 1), MakeVertex(b1, {0, 1, 0}, u1, 1),
         MakeVertex(b0, {0, 1, 0}, u1, 0));
    if (wall <= 0) continue;
    for (const auto& [p, q] : {std::pair{a0, b0}, std::pair{a1, b1}}) {
      const Vec3 pTop{p.x, p.y + wall, p.z}, qTop{q.x, q.y + wall, q.z};
      Quad(out, MakeVertex(p, {0, 0, 1}, u0, 0), MakeVertex(pTop, {0, 0, 1}, u0, 1), MakeVertex(qTop, {0, 0, 1}, u1, 1),
           MakeVertex(q, {0, 0, 1}, u1, 0));
      Quad(out, MakeVertex(p, {0, 0, -1}, u0, 0), MakeVertex(q, {0, 0, -1}, u1, 0), MakeVertex(qTop, {0, 0, -1}, u1, 1),
           MakeVertex(pTop, {0, 0, -1}, u0, 1));
    }
  }
  return out;
}

// Posts from the ground up to the course, every few frames where it runs high.
Triangles Supports(const ridecourses::Course& course, int every) {
  Triangles out;
  for (size_t i = 0; i < course.points.size(); i += size_t(every)) {
    const auto& p = course.points[i];
    if (p.y < 1.0) continue;
    Append(out, Box({float(p.x), 0, float(p.z)}, {0.12f, 0.1f, 0.12f}, 0, 1));
    Append(out, Frustum({float(p.x), 0, float(p.z)}, 0.1f, 0.1f, float(p.y) - 0.1f, 6));
  }
  return out;
}

// The course's point of a frame, counted on from its start (negative
// before it, round the lap).
const ridecourses::CoursePoint& FrameOf(const ridecourses::Course& course, int frame) {
  return course.points[size_t(((frame % course.frames) + course.frames) % course.frames)];
}

// A platform beside the course from one frame to another: its top at the
// height from `inner` to `outer` across the course (towards the inside of
// the lap for positive values, as for Band), and its edges down to the ground.
Triangles Platform(const ridecourses::Course& course, int fromFrame, int toFrame, float inner, float outer, float height) {
  Triangles out;
  const auto across = [&](const ridecourses::CoursePoint& p, float side, float y) {
    return Vec3{float(p.x) - side * float(std::sin(p.heading)), y, float(p.z) + side * float(std::cos(p.heading))};
  };
  for (int f = fromFrame; f < toFrame; ++f) {
    const auto& a = FrameOf(course, f);
    const auto& b = FrameOf(course, f + 1);
    const float u0 = float(f - fromFrame) / 4, u1 = float(f + 1 - fromFrame) / 4;
    const Vertex a0 = MakeVertex(across(a, inner, height), {0, 1, 0}, u0, 0);
    const Vertex b0 = MakeVertex(across(b, inner, height), {0, 1, 0}, u1, 0);
    const Vertex b1 = MakeVertex(across(b, outer, height), {0, 1, 0}, u1, 1);
    const Vertex a1 = MakeVertex(across(a, outer, height), {0, 1, 0}, u0, 1);
    // Either side of the course: the top is seen from above whichever way it winds.
    Quad(out, a0, b0, b1, a1);
    Quad(out, a0, a1, b1, b0);
    for (float side : {inner, outer}) {
      const Vec3 p = across(a, side, 0), q = across(b, side, 0), pTop = across(a, side, height), qTop = across(b, side, height);
      Quad(out, MakeVertex(p, {0, 0, 1}, u0, 0), MakeVertex(pTop, {0, 0, 1}, u0, 1), MakeVertex(qTop, {0, 0, 1}, u1, 1),
           MakeVertex(q, {0, 0, 1}, u1, 0));
      Quad(out, MakeVertex(p, {0, 0, -1}, u0, 0), MakeVertex(q, {0, 0, -1}, u1, 0), MakeVertex(qTop, {0, 0, -1}, u1, 1),
           MakeVertex(pTop, {0, 0, -1}, u0, 1));
    }
  }
  return out;
}

// A kiosk beside a platform: a small roof on four posts, `across` from the
// course at the frame.
constexpr float kKiosk = 1.3f;
Triangles StationRoof(const ridecourses::Course& course, int frame, float across, float height, float size) {
  const auto& middle = FrameOf(course, frame);
  const Vec3 at{float(middle.x) - across * float(std::sin(middle.heading)), 0,
                float(middle.z) + across * float(std::cos(middle.heading))};
  Triangles out = Frustum(Add(at, {0, height, 0}), size, 0.2f, 0.9f, 4);
  for (float dx : {-0.6f, 0.6f}) {
    for (float dz : {-0.6f, 0.6f}) Append(out, Box(Add(at, {dx * size, 0, dz * size}), {0.06f, 0.1f, 0.06f}, 0, height * 10));
  }
  return out;
}

// The roller coaster: rails on posts, a station beside its start where the
// train waits between runs, and four cars, the last one leading; two riders
// sit in each of the three front cars.
void AddCoaster(std::vector<ParkModel>& models) {
  const ridecourses::Course course = ridecourses::Coaster();
  constexpr int kFrom = -6, kTo = 44;
  constexpr float kInner = -0.7f, kOuter = -2.6f, kTop = 0.5f;
  models.push_back(Model("rides", "Attr_Skarloop_track",
                         {{"rails", Band(course, 0.55f, -0.05f, 0.0f), Stripes(kDark, kSteel, 2)},
                          {"posts", Supports(course, 4), Solid(kSteel)},
                          {"station", Platform(course, kFrom, kTo, kInner, kOuter, kTop), Solid(kPurple)},
                          {"roof", StationRoof(course, kFrom + 4, kOuter - kKiosk, 2.6f, 1.2f), Solid(kYellow)}}));
  const Rgb colours[] = {kRed, kYellow, kRed, kYellow};
  for (int k = 0; k < 4; ++k) {
    std::vector<Part> riders;
    if (k > 0) riders = Riders(2 * k - 1, {{0, 0.35f, -0.25f}, {0, 0.35f, 0.4f}});
    models.push_back(Model("rides", "Attr_Skarloop_car0" + std::to_string(k),
                           {{"body", Box({0, 0, 0}, {0.5f, 0.22f, 0.8f}, 0.1f, 1), Solid(colours[k])},
                            {"seats", Join({Box({0, 0, -0.5f}, {0.42f, 0.3f, 0.06f}, 0.3f, 1),
                                            Box({0, 0, 0.15f}, {0.42f, 0.3f, 0.06f}, 0.3f, 1)}),
                             Solid(kDark)}},
                           riders));
  }
}

// The log flume: a pale channel on posts that holds water and ends in a
// pool, a low station beside it where the boats wait, and three boats
// running the other way round their model (the game turns them back); four
// riders, the first boat out takes two. The boats float in the water with
// their upper half above the channel's sides, so that they show beside the
// platform from every side.
void AddFlume(std::vector<ParkModel>& models) {
  const ridecourses::Course course = ridecourses::Flume();
  constexpr int kFrom = -30, kTo = 8;
  constexpr float kInner = -0.9f, kOuter = -2.8f, kTop = 0.3f;
  constexpr float kPoolRadius = 2.4f;
  // Across the course, and up from a boat's keel.
  constexpr float kChannelHalfWidth = 0.8f, kChannelFloor = -0.1f, kChannelSides = 0.45f;
  constexpr float kWaterHalfWidth = 0.75f, kWaterLevel = 0.15f;
  const Rgb kChannel{0.78f, 0.8f, 0.82f}, kWater{0.25f, 0.5f, 0.8f};
  const ridecourses::CoursePoint& pool = FrameOf(course, ridecourses::kFlumePoolFrame);
  models.push_back(Model("rides", "Attr_Norwhistle_channel",
                         {{"channel", Band(course, kChannelHalfWidth, kChannelFloor, kChannelSides), Solid(kChannel)},
                          {"water", Band(course, kWaterHalfWidth, kWaterLevel, 0.0f), Solid(kWater)},
                          {"posts", Supports(course, 8), Solid(kWood)},
                          {"station", Platform(course, kFrom, kTo, kInner, kOuter, kTop), Solid(kGreen)},
                          {"roof", StationRoof(course, kTo - 2, kOuter - kKiosk, 2.4f, 1.2f), Solid(kOrange)},
                          {"pool", Disc({float(pool.x), 0.2f, float(pool.z)}, kPoolRadius, 20), Solid(kWater)},
                          {"rim", Frustum({float(pool.x), 0, float(pool.z)}, kPoolRadius + 0.2f, kPoolRadius + 0.2f, 0.45f, 20),
                           Solid(kWhite)}}));
  const int firstSeat[] = {3, 2, 1};
  for (int k = 0; k < 3; ++k) {
    const std::vector<Part> riders = k == 0 ? Riders(firstSeat[k], {{0, 0.3f, 0.35f}, {0, 0.3f, -0.35f}})
                                            : Riders(firstSeat[k], {{0, 0.3f, -0.3f}});
    models.push_back(Model("rides", "Attr_Norwhistle_boat0" + std::to_string(k),
                           {{"log", Ball({0, 0.3f, 0}, {0.5f, 0.3f, 0.8f}, 6, 10), Solid(kBark)},
                            {"seats", Box({0, 0, 0}, {0.35f, 0.05f, 0.6f}, 0.5f, 1), Solid(kWood)}},
                           riders));
  }
}

// The steam train: rails round its lap, a platform inside its south
// straight where it waits, two open coaches with three riders and the
// engine, which leads; its models run the other way round (the game turns
// them back).
void AddSteamTrain(std::vector<ParkModel>& models) {
  const ridecourses::Course course = ridecourses::SteamTrain();
  constexpr int kFrom = -17, kTo = 17;
  constexpr float kInner = 0.75f, kOuter = 2.2f, kTop = 0.35f;
  models.push_back(Model("rides", "Attr_Cobbleton_track",
                         {{"rails", Band(course, 0.6f, 0.0f, 0.0f), Stripes(kDark, {0.55f, 0.5f, 0.45f}, 2)},
                          {"platform", Platform(course, kFrom, kTo, kInner, kOuter, kTop), Solid(kWood)},
                          {"roof", StationRoof(course, kFrom + 2, kOuter + kKiosk, 2.2f, 1.0f), Solid(kGreen)}}));
  for (int k = 0; k < 2; ++k) {
    const std::vector<Part> riders = k == 1 ? Riders(2, {{0, 0.45f, 0.4f}, {0, 0.45f, -0.4f}}) : Riders(1, {{0, 0.45f, -0.4f}});
    models.push_back(Model("rides", "Attr_Cobbleton_car0" + std::to_string(k),
                           {{"coach", Box({0, 0, 0}, {0.5f, 0.12f, 0.95f}, 0.33f, 1), Solid(k == 1 ? kGreen : kOrange)},
                            {"sides", Join({Box({0.46f, 0, 0}, {0.04f, 0.2f, 0.95f}, 0.45f, 1),
                                            Box({-0.46f, 0, 0}, {0.04f, 0.2f, 0.95f}, 0.45f, 1)}),
                             Solid(kWood)},
                            {"wheels", Box({0, 0, 0}, {0.55f, 0.1f, 0.8f}, 0.1f, 1), Solid(kDark)}},
                           riders));
  }
  models.push_back(Model("rides", "Attr_Cobbleton_car02",
                         {{"boiler", Box({0, 0, -0.2f}, {0.45f, 0.45f, 0.8f}, 0.2f, 1), Solid(kDark)},
                          {"chimney", Frustum({0, 1.1f, -0.7f}, 0.12f, 0.18f, 0.5f, 8), Solid(kDark)},
                          {"cab", Box({0, 0, 0.75f}, {0.5f, 0.6f, 0.35f}, 0.2f, 1), Solid(kRed)}}));
}

// The bird show: a sanded ring behind a low fence, a stage with a perch,
// and the bird on it, which turns to look at its audience.
void AddBirdShow(std::vector<ParkModel>& models) {
  constexpr float kFenceRadius = 5.0f;
  constexpr int kFencePosts = 20;
  constexpr float kPerchTop = 2.4f;
  Triangles fence;
  for (int i = 0; i < kFencePosts; ++i) {
    const float a = 2 * kPi * float(i) / float(kFencePosts);
    Append(fence, Box({kFenceRadius * std::cos(a), 0, kFenceRadius * std::sin(a)}, {0.07f, 0.5f, 0.07f}, 0, 1));
  }
  for (float height : {0.45f, 0.85f}) Append(fence, Frustum({0, height, 0}, kFenceRadius, kFenceRadius, 0.1f, 24));
  models.push_back(Model("rides", "ATTR_Zelvaro_stand",
                         {{"ring", Disc({0, 0.05f, 0}, kFenceRadius, 24), Solid({0.86f, 0.78f, 0.56f})},
                          {"fence", fence, Solid(kWhite)},
                          {"stage", Drum({0, 0, 0}, 1.7f, 1.6f, 0.3f, 12), Stripes(kGreen, kYellow, 6)},
                          {"perch", Join({Frustum({0, 0.3f, 0}, 0.16f, 0.13f, kPerchTop - 0.3f, 8),
                                          Box({0, 0, 0}, {1.1f, 0.07f, 0.07f}, kPerchTop, 1)}),
                           Solid(kWood)}}));
  const float body = kPerchTop + 0.1f;
  models.push_back(Model("rides", "ATTR_Zelvaro_bird",
                         {{"body", Ball({0, body + 0.65f, 0}, {0.5f, 0.7f, 0.6f}, 8, 12), Solid(kRed)},
                          {"wings", Join({Ball({-0.5f, body + 0.7f, -0.1f}, {0.13f, 0.5f, 0.65f}, 6, 10),
                                          Ball({0.5f, body + 0.7f, -0.1f}, {0.13f, 0.5f, 0.65f}, 6, 10)}),
                           Stripes(kBlue, kYellow, 4)},
                          {"tail", Box({0, 0, -0.95f}, {0.22f, 0.06f, 0.65f}, body + 0.1f, 1), Stripes(kBlue, kGreen, 3)},
                          {"head", Ball({0, body + 1.6f, 0.15f}, {0.36f, 0.36f, 0.36f}, 8, 10), Solid(kGreen)},
                          {"beak", Box({0, 0, 0.58f}, {0.09f, 0.1f, 0.17f}, body + 1.42f, 1), Solid(kGold)}}));
}

// The two small shows that visitors watch from outside: a puppet theatre
// whose puppet sways on its stage, and a juggler who turns on a round stage.
void AddShows(std::vector<ParkModel>& models) {
  models.push_back(Model("rides", "ATTR_Graddelmor_theatre",
                         {{"booth", Box({0, 0, 0.4f}, {1.6f, 1.4f, 0.5f}, 0, 2), Stripes(kRed, kWhite, 6)},
                          {"stage", Box({0, 0, -0.3f}, {1.3f, 0.1f, 0.4f}, 1.4f, 1), Solid(kWood)},
                          {"roof", Frustum({0, 2.8f, 0.2f}, 1.9f, 0.3f, 0.8f, 4), Solid(kBlue)}}));
  models.push_back(Model("rides", "ATTR_Graddelmor_puppet",
                         {{"body", Ball({0, 2.0f, -0.3f}, {0.3f, 0.42f, 0.3f}, 6, 10), Solid(kYellow)},
                          {"head", Ball({0, 2.65f, -0.3f}, {0.22f, 0.22f, 0.22f}, 6, 10), Solid({0.95f, 0.8f, 0.7f})},
                          {"hat", Frustum({0, 2.85f, -0.3f}, 0.2f, 0.02f, 0.4f, 8), Solid(kRed)}}));
  models.push_back(Model("rides", "ATTR_Quorm_stage",
                         {{"stage", Drum({0, 0, 0}, 2.0f, 1.9f, 0.4f, 14), Stripes(kPurple, kGold, 7)},
                          {"ring", Disc({0, 0.02f, 0}, 3.2f, 20), Solid({0.86f, 0.78f, 0.56f})}}));
  models.push_back(Model(
      "rides", "ATTR_Quorm_juggler",
      {{"legs", Box({0, 0, 0}, {0.25f, 0.4f, 0.12f}, 0.4f, 1), Solid(kDark)},
       {"body", Ball({0, 1.45f, 0}, {0.32f, 0.45f, 0.25f}, 6, 10), Solid(kGreen)},
       {"head", Ball({0, 2.1f, 0}, {0.2f, 0.2f, 0.2f}, 6, 10), Solid({0.95f, 0.8f, 0.7f})},
       {"balls",
        Join({Ball({-0.5f, 2.6f, 0.3f}, {0.1f, 0.1f, 0.1f}, 4, 6), Ball({0, 2.9f, 0.3f}, {0.1f, 0.1f, 0.1f}, 4, 6),
              Ball({0.5f, 2.6f, 0.3f}, {0.1f, 0.1f, 0.1f}, 4, 6)}),
        Solid(kOrange)}}));
}

// The little train: its rails round the course, a platform outside its
// south straight where the train waits between runs, a locomotive that
// leads, a coach for its rider and a wagon.
void AddMiniTrain(std::vector<ParkModel>& models) {
  const ridecourses::Course course = ridecourses::MiniTrain();
  constexpr int kFrom = -8, kTo = 8;
  constexpr float kInner = -0.75f, kOuter = -2.0f, kTop = 0.3f;
  models.push_back(Model("rides", "Attr_MiniTrain_station",
                         {{"rails", Band(course, 0.5f, 0.0f, 0.0f), Stripes(kSteel, kDark, 2)},
                          {"platform", Platform(course, kFrom, kTo, kInner, kOuter, kTop), Solid({0.3f, 0.55f, 0.3f})},
                          {"roof", StationRoof(course, kFrom + 2, kOuter - kKiosk, 2.0f, 1.0f), Solid(kRed)}}));
  models.push_back(Model("rides", "Attr_MiniTrain_car00",
                         {{"body", Box({0, 0, 0}, {0.5f, 0.35f, 0.85f}, 0.15f, 1), Solid(kYellow)},
                          {"wheels", Box({0, 0, 0}, {0.55f, 0.1f, 0.7f}, 0, 1), Solid(kDark)}}));
  models.push_back(Model("rides", "Attr_MiniTrain_car01",
                         {{"body", Box({0, 0, 0}, {0.5f, 0.12f, 0.85f}, 0.15f, 1), Solid(kBlue)},
                          {"bench", Box({0, 0, -0.3f}, {0.45f, 0.25f, 0.08f}, 0.27f, 1), Solid(kWood)},
                          {"wheels", Box({0, 0, 0}, {0.55f, 0.1f, 0.7f}, 0, 1), Solid(kDark)}},
                         Riders(1, {{0, 0.3f, 0.1f}})));
  models.push_back(Model("rides", "Attr_MiniTrain_car02",
                         {{"body", Box({0, 0, 0.2f}, {0.42f, 0.3f, 0.65f}, 0.15f, 1), Solid(kRed)},
                          {"cab", Box({0, 0, -0.55f}, {0.5f, 0.55f, 0.3f}, 0.15f, 1), Solid(kDark)},
                          {"chimney", Frustum({0, 0.75f, 0.6f}, 0.1f, 0.14f, 0.4f, 8), Solid(kDark)},
                          {"wheels", Box({0, 0, 0}, {0.55f, 0.1f, 0.7f}, 0, 1), Solid(kDark)}}));
}

// The swing boat: a frame and a boat hung from its axle that swings with
// its four riders along the boat.
void AddSwingBoat(std::vector<ParkModel>& models) {
  Triangles frame;
  for (float z : {-1.5f, 1.5f}) {
    Append(frame, Box({-1.2f, 0, z}, {0.1f, 2.2f, 0.1f}, 0, 1));
    Append(frame, Box({1.2f, 0, z}, {0.1f, 2.2f, 0.1f}, 0, 1));
  }
  Append(frame, Box({0, 0, 0}, {0.1f, 0.1f, 1.6f}, 4.3f, 1));
  models.push_back(Model("rides", "Attr_SwingBoat_frame", {{"frame", frame, Solid(kBlue)}}));
  constexpr float kSeat = 1.05f;
  models.push_back(Model("rides", "Attr_SwingBoat_boat",
                         {{"hull", Ball({0, 0.95f, 0}, {1.6f, 0.4f, 0.6f}, 6, 12), Stripes(kOrange, kWhite, 6)},
                          {"arms", Join({Box({0, 0, -0.9f}, {0.05f, 1.5f, 0.05f}, 1.3f, 1),
                                         Box({0, 0, 0.9f}, {0.05f, 1.5f, 0.05f}, 1.3f, 1)}),
                           Solid(kDark)}},
                         Riders(1, {{-0.95f, kSeat, 0}, {-0.32f, kSeat, 0}, {0.32f, kSeat, 0}, {0.95f, kSeat, 0}})));
}

void AddRides(std::vector<ParkModel>& models) {
  AddCoaster(models);
  AddFlume(models);
  AddBirdShow(models);
  AddShows(models);
  AddSteamTrain(models);
  // The carousel: its horses turn with its top; two riders sit on the two
  // horses across from each other.
  models.push_back(Model("rides", "Attr_Carousel_base",
                         {{"platform", Drum({0, 0, 0}, 4.2f, 4.2f, 0.4f, 16), Solid({0.85f, 0.75f, 0.55f})},
                          {"column", Frustum({0, 0.4f, 0}, 0.35f, 0.35f, 3.2f, 8), Solid(kGold)}}));
  Triangles poles, horses;
  constexpr int kHorses = 8;
  constexpr float kHorseRing = 3.2f;
  constexpr float kHorseTop = 0.6f;
  const auto horseBase = [](int i) { return 1.0f + 0.3f * float(i % 2); };
  for (int i = 0; i < kHorses; ++i) {
    const float a = 2 * kPi * float(i) / kHorses;
    const Vec3 at{kHorseRing * std::cos(a), 0, kHorseRing * std::sin(a)};
    Append(poles, Frustum(Add(at, {0, 0.4f, 0}), 0.05f, 0.05f, 3.2f, 6));
    Append(horses, Box(at, {0.25f, 0.3f, 0.6f}, horseBase(i), 1));
  }
  const float seat = horseBase(0) + kHorseTop;
  models.push_back(Model("rides", "Attr_Carousel_top",
                         {{"canopy", Frustum({0, 3.6f, 0}, 4.6f, 0.3f, 1.6f, 16), Stripes(kRed, kYellow, 8)},
                          {"poles", poles, Solid(kGold)},
                          {"horses", horses, Solid(kWhite)}},
                         Riders(1, {{-kHorseRing, seat, 0}, {kHorseRing, seat, 0}})));
  AddMiniTrain(models);
  AddSwingBoat(models);
}

}  // namespace

std::vector<ParkModel> BuildObjectModels() {
  std::vector<ParkModel> models;
  AddBuildings(models);
  AddPlants(models);
  AddRides(models);
  return models;
}
