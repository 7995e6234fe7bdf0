/*
 * Draws a list of particles as textured point sprites. Init makes a dynamic vertex buffer of
 * vbCapacity vertices, loads the texture and takes an id from the particle manager. Render then
 * writes the live particles into that buffer vbBatchSize vertices at a time and draws each batch
 * as a point list, between PreRender and PostRender, which set and reset the point-sprite states.
 * The colour packing, random-number and box helpers used by the particle code are also here.
 */
#include "engine/particles/ZOdevuvParticleSystem.h"

#include "engine/core/Globals.h"
#include "engine/particles/ZOdevuvParticleManager.h"
#include "engine/render/ZOdevuvDevice.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/os/Random.h"
#include "platform/os/MissingFile.h"

namespace {

constexpr uint32_t kVertexBufferUsage = plat::Usage::Dynamic | plat::Usage::Points | plat::Usage::WriteOnly;
constexpr uint32_t kVertexSize = sizeof(ZOdevuvPointVertex);

uint32_t ColorByte(float c) {
  if (c >= 1.0f) return 255;
  if (!(c > 0.0f)) return 0;  // also NaN
  // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
  return static_cast<uint32_t>(c * 255.0f + 0.5f);
}

}  // namespace

uint32_t ParticleColorToArgb(const plat::Color& color) {
  // Packs the colour as ARGB, one byte each, so opaque red (1, 0, 0, alpha 1) gives 0xFFFF0000.
  return ColorByte(color.a) << 24 | ColorByte(color.r) << 16 | ColorByte(color.g) << 8 | ColorByte(color.b);
}

ZOdevuvParticleSystem::ZOdevuvParticleSystem() = default;

ZOdevuvParticleSystem::~ZOdevuvParticleSystem() = default;

// Returns the manager's id, or -1 when the device, vertex buffer, texture or manager is missing.
int ZOdevuvParticleSystem::Init(const char* textureFile) {
  plat::Device* device = CurrentDevice();
  if (device == nullptr) return -1;
  vertexBuffer = device->CreateVertexBuffer(vbCapacity * kVertexSize, kVertexBufferUsage, kPointVertexFvf,
                                            plat::Pool::Default);
  if (!vertexBuffer) return -1;
  std::string error;
  // A null file name is tried as an empty one.
  texture = plat::CreateTextureFromFile(*device, textureFile ? textureFile : "", &error);
  if (!texture) plat::ReportMissingOrUnreadable("texture", textureFile ? textureFile : "", error, "the effect is left out");
  if (!texture || g_particleManager == nullptr) return -1;
  id = g_particleManager->NextId();
  return id;
}

void ZOdevuvParticleSystem::Reset() {
  for (ZOdevuvParticle& particle : particles) ResetParticle(particle);
}

void ZOdevuvParticleSystem::AddParticle() {
  ZOdevuvParticle particle;
  particle.alive = true;
  // The number of particles at the moment it was added; it is not renumbered when dead ones are
  // removed.
  particle.index = static_cast<int32_t>(particles.size());
  ResetParticle(particle);
  particles.push_back(particle);
}

void ZOdevuvParticleSystem::AddParticles(int count) {
  for (int i = 0; i < count; ++i) AddParticle();
}

void ZOdevuvParticleSystem::PreRenderWith(ParticleBlend blend) {
  // The qualified call runs this class's states even where a derived class overrides PreRender.
  ZOdevuvParticleSystem::PreRender();
  if (plat::Device* device = CurrentDevice()) ApplyParticleBlend(*device, blend);
}

void ZOdevuvParticleSystem::PostRenderWith(ParticleRestore restore) {
  ZOdevuvParticleSystem::PostRender();
  if (plat::Device* device = CurrentDevice()) RestoreParticleStates(*device, restore);
}

void ZOdevuvParticleSystem::PreRender() {
  plat::Device* device = CurrentDevice();
  if (device == nullptr) return;
  // Turning lighting off lets the vertices' own colours show.
  device->SetRenderState(plat::RenderState::Lighting, plat::kFalse);
  device->SetRenderState(plat::RenderState::PointSpriteEnable, plat::kTrue);
  device->SetRenderState(plat::RenderState::PointScaleEnable, plat::kTrue);
  device->SetRenderState(plat::RenderState::PointSize, plat::FloatBits(pointSize));
  device->SetRenderState(plat::RenderState::PointSizeMin, plat::FloatBits(0.0f));
  // With A and B at zero only the C term is left, so a point's size depends on its distance alone.
  device->SetRenderState(plat::RenderState::PointScaleA, plat::FloatBits(0.0f));
  device->SetRenderState(plat::RenderState::PointScaleB, plat::FloatBits(0.0f));
  // Points shrink with distance.
  device->SetRenderState(plat::RenderState::PointScaleC, plat::FloatBits(1.0f));
}

void ZOdevuvParticleSystem::PostRender() {
  plat::Device* device = CurrentDevice();
  if (device == nullptr) return;
  device->SetRenderState(plat::RenderState::Lighting, plat::kTrue);
  device->SetRenderState(plat::RenderState::PointSpriteEnable, plat::kFalse);
  device->SetRenderState(plat::RenderState::PointScaleEnable, plat::kFalse);
  // Sets fixed values rather than those found before PreRender, and turns blending off even though
  // PreRender never set it.
  device->SetRenderState(plat::RenderState::AlphaBlendEnable, plat::kFalse);
}

ZOdevuvPointVertex* ZOdevuvParticleSystem::LockBatch() {
  // The buffer is used as a ring: with a capacity of 2048 and batches of 512, the offsets run 0,
  // 512, 1024, 1536, then wrap to 0.
  if (vbOffset >= vbCapacity) vbOffset = 0;
  // A batch at the start of the buffer throws the old contents away; later
  // batches append while the device may still read the earlier ones.
  const uint32_t flags = vbOffset > 0 ? plat::Lock::NoOverwrite : plat::Lock::Discard;
  void* data = nullptr;
  // A null return tells Render that the lock failed.
  if (!vertexBuffer->Lock(vbOffset * kVertexSize, vbBatchSize * kVertexSize, &data, flags)) return nullptr;
  return static_cast<ZOdevuvPointVertex*>(data);
}

void ZOdevuvParticleSystem::FinishBatch(plat::Device& device, ZOdevuvPointVertex* vertices, uint32_t count) {
  // A batch whose lock failed was never written: it is skipped.
  if (vertices == nullptr) return;
  vertexBuffer->Unlock();
  if (count > 0) device.DrawPrimitive(plat::PrimitiveType::PointList, vbOffset, count);
}

void ZOdevuvParticleSystem::Render() {
  if (particles.empty()) return;
  plat::Device* device = CurrentDevice();
  // A system whose set-up failed has nothing to draw with.
  if (device == nullptr || !vertexBuffer || vbBatchSize == 0 || vbBatchSize > vbCapacity) return;
  PreRender();
  device->SetTexture(0, texture);
  device->SetFVF(kPointVertexFvf);
  device->SetStreamSource(0, vertexBuffer, 0, kVertexSize);

  ZOdevuvPointVertex* vertices = LockBatch();
  uint32_t count = 0;
  for (const ZOdevuvParticle& particle : particles) {
    if (!particle.alive) continue;
    // After a failed lock the particles are still counted, so batches and offsets advance as if
    // they had been written.
    if (vertices != nullptr) {
      ZOdevuvPointVertex& vertex = vertices[count];
      vertex.x = particle.position.x;
      vertex.y = particle.position.y;
      vertex.z = particle.position.z;
      vertex.color = ParticleColorToArgb(particle.color);
    }
    // A full batch is drawn here: 1200 live particles with batches of 512 draw 512 and 512, then
    // 176 after the loop.
    if (++count < vbBatchSize) continue;
    FinishBatch(*device, vertices, count);
    vbOffset += vbBatchSize;
    vertices = LockBatch();
    count = 0;
  }
  // The last batch may be empty; it is still unlocked, and the offset still moves on.
  FinishBatch(*device, vertices, count);
  vbOffset += vbBatchSize;
  PostRender();
}

void ZOdevuvParticleSystem::SetOrigin(float x, float y, float z) { origin = plat::Vec3{x, y, z}; }

void ZOdevuvParticleSystem::GetOrigin(plat::Vec3& out) const { out = origin; }

void ZOdevuvParticleSystem::RemoveDeadParticles() {
  // Erases dead particles in place; live ones keep their order.
  particles.remove_if([](const ZOdevuvParticle& particle) { return !particle.alive; });
}

// An empty system counts as finished.
bool ZOdevuvParticleSystem::IsFinished() const {
  for (const ZOdevuvParticle& particle : particles) {
    if (particle.alive) return false;
  }
  return true;
}

float RandomFloat(float low, float high) {
  if (low >= high) return low;
  // f runs from 0 to 0.9999 in steps of 0.0001, so high itself is never returned; a range of 2 to
  // 4 with a draw of 5000 gives 3.
  const float f = static_cast<float>(plat::Rand() % 10000) * 0.0001f;
  return low + (high - low) * f;
}

void RandomVector(plat::Vec3& out, const plat::Vec3& min, const plat::Vec3& max) {
  out.x = RandomFloat(min.x, max.x);
  out.y = RandomFloat(min.y, max.y);
  out.z = RandomFloat(min.z, max.z);
}

bool PointInBox(const ZOdevuvBoundingBox& box, const plat::Vec3& p) {
  // Bounds are inclusive on every face.
  return p.x >= box.min.x && p.y >= box.min.y && p.z >= box.min.z && p.x <= box.max.x && p.y <= box.max.y &&
         p.z <= box.max.z;
}
