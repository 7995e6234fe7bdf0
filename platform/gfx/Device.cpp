/*
 * Keeps all drawing state in state_ and passes the actual work to a DeviceBackend. Setters check
 * their index or key, store the value and, while record_ is enabled, add an event. Draws check in
 * turn the scene, the vertex input, the stream range and the index range, then record a copy of
 * the vertex and index bytes and call the backend. CreateDevice picks a headless or live backend
 * through a process-wide factory held under a mutex. Draws and text need BeginScene first;
 * user-memory draws unbind stream 0 afterwards.
 */
#include "platform/gfx/Device.h"

#include <algorithm>
#include <cstring>

#include "platform/gfx/Effect.h"
#include "platform/gfx/headless/HeadlessBackend.h"
#include "platform/math/Math.h"
#include "platform/os/Window.h"

namespace plat {

namespace {

// Guards g_liveFactory, which registration and CreateDevice may reach from different threads.
std::mutex g_factoryMutex;
LiveBackendFactory g_liveFactory;

// The light an index gets when it is enabled before it was set.
Light DefaultLight() {
  Light light;
  light.type = LightType::Directional;
  light.diffuse = {1, 1, 1, 0};
  light.direction = {0, 0, 1};
  return light;
}

// Null means the whole surface. Right and bottom are exclusive: on a 640x480 surface {0,0,640,480}
// passes, while {10,0,10,5} fails because it is empty.
bool RectInside(const Rect* rect, const Surface& surface) {
  if (!rect) return true;
  return rect->left >= 0 && rect->top >= 0 && rect->right <= surface.Width() &&
         rect->bottom <= surface.Height() && rect->left < rect->right && rect->top < rect->bottom;
}

// User memory's indices are new with every draw: each is looked at.
bool IndicesInRange(const std::uint16_t* indices, std::uint32_t count, std::uint32_t lowest,
                    std::uint64_t end) {
  // lowest is inclusive and end exclusive; with count 0 the check passes. end is 64-bit, so
  // minVertex plus vertexCount cannot wrap.
  return std::all_of(indices, indices + count,
                     [&](std::uint16_t index) { return index >= lowest && index < end; });
}

// One lookup for both SetTransform and GetTransform: with a const state, decltype gives a const
// pointer. An unknown type yields null.
template <class State>
auto* TransformSlot(State& state, TransformType type) {
  std::uint32_t t = std::uint32_t(type);
  const std::uint32_t texture0 = std::uint32_t(TransformType::Texture0);
  const std::uint32_t world0 = std::uint32_t(TransformType::World);
  decltype(&state.view) slot = nullptr;
  if (type == TransformType::View) {
    slot = &state.view;
  } else if (type == TransformType::Projection) {
    slot = &state.projection;
  } else if (t >= texture0 && t <= std::uint32_t(TransformType::Texture7)) {
    slot = &state.textureMatrices[t - texture0];
  } else if (t >= world0 && t < world0 + kWorldMatrixCount) {
    slot = &state.world[t - world0];
  }
  return slot;
}

}  // namespace

// Any other value, including 32 and 0, gives A8R8G8B8.
Format BackBufferFormatForBits(int bits) {
  if (bits == 16) return Format::R5G6B5;
  if (bits == 24) return Format::X8R8G8B8;
  return Format::A8R8G8B8;
}

void SetLiveBackendFactory(LiveBackendFactory factory) {
  std::lock_guard<std::mutex> lock(g_factoryMutex);
  g_liveFactory = std::move(factory);
}

bool HasLiveBackendFactory() {
  std::lock_guard<std::mutex> lock(g_factoryMutex);
  return bool(g_liveFactory);
}

// The size is checked before any backend is made, so a bad size never calls the live factory.
std::shared_ptr<Device> CreateDevice(const DeviceParams& params, std::string* error) {
  if (params.width < 1 || params.height < 1 || params.width > kMaxImageDimension ||
      params.height > kMaxImageDimension) {
    if (error) *error = "device size out of range";
    return nullptr;
  }
  LiveBackendFactory live;
  {
    std::lock_guard<std::mutex> lock(g_factoryMutex);
    // Copied under the lock, so the factory runs below without the lock held and a concurrent
    // SetLiveBackendFactory cannot swap it mid-call.
    live = g_liveFactory;
  }
  // Live with no registered factory still falls back to headless; Headless never calls the
  // factory.
  bool headless = params.backend == BackendChoice::Headless ||
                  (params.backend == BackendChoice::Auto && HeadlessRequestedByEnvironment()) ||
                  !live;
  std::unique_ptr<DeviceBackend> backend;
  if (headless) {
    backend = std::make_unique<HeadlessBackend>();
  } else {
    std::string reason;
    backend = live(params, reason);
    if (!backend) {
      // An empty reason from the factory becomes a generic message.
      if (error) *error = reason.empty() ? "live backend failed" : reason;
      return nullptr;
    }
  }
  return std::make_shared<Device>(params, std::move(backend));
}

Device::Device(const DeviceParams& params, std::unique_ptr<DeviceBackend> backend)
    : params_(params), backend_(std::move(backend)), state_(DefaultDeviceState(true)) {
  // CreateDevice refuses bad sizes; a device made directly still gets buffers.
  int width = std::clamp(params.width, 1, kMaxImageDimension);
  int height = std::clamp(params.height, 1, kMaxImageDimension);
  // Sizes are clamped, so even a device built with bad parameters gets a back buffer and a D24S8
  // depth surface, matching DepthStencilFormat.
  backBuffer_ = Surface::CreateStandalone(width, height, BackBufferFormatForBits(params.bits),
                                          Usage::RenderTarget, Pool::Default);
  autoDepth_ = CreateDepthStencilSurface(width, height, Format::D24S8);
  // Binds the back buffer and depth surface, and sets a full-size viewport with depth 0 to 1, so
  // drawing works without any SetRenderTarget call.
  state_.renderTargets[0] = backBuffer_;
  state_.depthStencil = autoDepth_;
  state_.viewport = {0, 0, unsigned(width), unsigned(height), 0, 1};
}

Device::~Device() = default;

void Device::Note(RecordEvent event) { record_.Add(std::move(event)); }

void Device::RecordState(EventKind kind, std::uint32_t index, std::uint32_t key,
                         std::uint32_t value) {
  // Builds the event only while recording, which saves its construction on the common path.
  if (record_.Enabled()) Note({kind, StateEvent{index, key, value}});
}

bool Device::BeginScene() {
  // A nested BeginScene fails without reaching the backend.
  if (inScene_) return false;
  inScene_ = true;
  Note({EventKind::BeginScene, {}});
  backend_->BeginScene();
  return true;
}

bool Device::EndScene() {
  if (!inScene_) return false;
  inScene_ = false;
  Note({EventKind::EndScene, {}});
  backend_->EndScene();
  return true;
}

bool Device::Clear(std::uint32_t flags, std::uint32_t color, float z, std::uint32_t stencil) {
  // A target-only clear needs no depth surface; any ZBuffer or Stencil bit does.
  if ((flags & (ClearFlags::ZBuffer | ClearFlags::Stencil)) && !state_.depthStencil) return false;
  // The Clear event is built only while recording; payload-free events such as Present go through
  // Note every time.
  if (record_.Enabled()) Note({EventKind::Clear, ClearRecord{flags, color, z, stencil}});
  backend_->Clear(state_, flags, color, z, stencil);
  return true;
}

void Device::Present() {
  Note({EventKind::Present, {}});
  backend_->Present();
}

bool Device::SetGammaRamp(const GammaRamp& ramp) { return backend_->SetGammaRamp(ramp); }

void Device::SetViewport(const Viewport& viewport) {
  // The viewport is stored without checking it against the render target.
  state_.viewport = viewport;
  if (record_.Enabled()) Note({EventKind::Viewport, viewport});
}

bool Device::SetTransform(TransformType type, const Matrix& matrix) {
  // A type with no slot returns false and changes nothing.
  Matrix* slot = TransformSlot(state_, type);
  if (!slot) return false;
  *slot = matrix;
  if (record_.Enabled()) Note({EventKind::Transform, TransformEvent{type, matrix}});
  return true;
}

bool Device::GetTransform(TransformType type, Matrix& out) const {
  const Matrix* slot = TransformSlot(state_, type);
  if (!slot) return false;
  out = *slot;
  return true;
}

bool Device::SetClipPlane(std::uint32_t index, const Plane& plane) {
  if (index >= kClipPlaneCount) return false;
  state_.clipPlanes[index] = plane;
  return true;
}

Plane Device::GetClipPlane(std::uint32_t index) const {
  return index < kClipPlaneCount ? state_.clipPlanes[index] : Plane{};
}

Matrix Device::GetTransform(TransformType type) const {
  // Identity stays in place when the type has no slot.
  Matrix out = IdentityMatrix();
  GetTransform(type, out);
  return out;
}

void Device::SetMaterial(const Material& material) {
  state_.material = material;
  if (record_.Enabled()) Note({EventKind::Material, material});
}

void Device::SetLight(std::uint32_t index, const Light& light) {
  // The map's operator[] makes a slot for a new index; an existing slot keeps its enabled flag.
  state_.lights[index].light = light;
  if (record_.Enabled()) Note({EventKind::Light, LightEvent{index, light}});
}

bool Device::GetLight(std::uint32_t index, Light& out) const {
  auto it = state_.lights.find(index);
  // False only for an index never set or enabled; after LightEnable alone this returns
  // DefaultLight.
  if (it == state_.lights.end()) return false;
  out = it->second.light;
  return true;
}

void Device::LightEnable(std::uint32_t index, bool enable) {
  auto it = state_.lights.find(index);
  // Disabling a never-set index also creates its slot with DefaultLight.
  if (it == state_.lights.end()) it = state_.lights.emplace(index, LightSlot{DefaultLight()}).first;
  it->second.enabled = enable;
  RecordState(EventKind::LightEnable, index, 0, enable ? kTrue : kFalse);
}

bool Device::GetLightEnable(std::uint32_t index) const {
  auto it = state_.lights.find(index);
  return it != state_.lights.end() && it->second.enabled;
}

bool Device::SetRenderState(RenderState state, std::uint32_t value) {
  std::uint32_t key = std::uint32_t(state);
  // Keys at or past kRenderStateCount are refused, and the getter returns 0 for them.
  if (key >= kRenderStateCount) return false;
  state_.renderStates[key] = value;
  RecordState(EventKind::RenderState, 0, key, value);
  return true;
}

std::uint32_t Device::GetRenderState(RenderState state) const {
  std::uint32_t key = std::uint32_t(state);
  return key < kRenderStateCount ? state_.renderStates[key] : 0;
}

bool Device::SetTextureStageState(std::uint32_t stage, TextureStageState state,
                                  std::uint32_t value) {
  std::uint32_t key = std::uint32_t(state);
  // Stage states are bounded by kTextureStageCount; textures and sampler states use kSamplerCount.
  if (stage >= kTextureStageCount || key >= kStageStateCount) return false;
  state_.stageStates[stage][key] = value;
  RecordState(EventKind::StageState, stage, key, value);
  return true;
}

std::uint32_t Device::GetTextureStageState(std::uint32_t stage, TextureStageState state) const {
  std::uint32_t key = std::uint32_t(state);
  if (stage >= kTextureStageCount || key >= kStageStateCount) return 0;
  return state_.stageStates[stage][key];
}

bool Device::SetSamplerState(std::uint32_t sampler, SamplerState state, std::uint32_t value) {
  std::uint32_t key = std::uint32_t(state);
  if (sampler >= kSamplerCount || key >= kSamplerStateCount) return false;
  state_.samplerStates[sampler][key] = value;
  RecordState(EventKind::SamplerState, sampler, key, value);
  return true;
}

std::uint32_t Device::GetSamplerState(std::uint32_t sampler, SamplerState state) const {
  std::uint32_t key = std::uint32_t(state);
  if (sampler >= kSamplerCount || key >= kSamplerStateCount) return 0;
  return state_.samplerStates[sampler][key];
}

bool Device::SetTexture(std::uint32_t stage, std::shared_ptr<Texture> texture) {
  if (stage >= kSamplerCount) return false;
  // Recorded before the move below, which would leave texture empty. The same order holds for
  // every RecordBind in this file.
  RecordBind(EventKind::Texture, stage, texture);
  state_.textures[stage] = std::move(texture);
  return true;
}

std::shared_ptr<Texture> Device::GetTexture(std::uint32_t stage) const {
  return stage < kSamplerCount ? state_.textures[stage] : nullptr;
}

void Device::SetFVF(std::uint32_t fvf) {
  state_.fvf = fvf;
  // SetFVF drops the declaration and SetVertexDeclaration zeroes the FVF, so only one vertex input
  // is active. Draw refuses a draw when neither is set.
  state_.declaration.reset();
  RecordState(EventKind::Fvf, 0, 0, fvf);
}

void Device::SetVertexDeclaration(std::shared_ptr<VertexDeclaration> declaration) {
  RecordBind(EventKind::Declaration, 0, declaration);
  state_.declaration = std::move(declaration);
  state_.fvf = 0;
}

bool Device::SetStreamSource(std::uint32_t stream, std::shared_ptr<VertexBuffer> buffer,
                             std::uint32_t offset, std::uint32_t stride) {
  if (stream >= kStreamCount) return false;
  RecordBind(EventKind::StreamSource, stream, buffer, offset, stride);
  state_.streams[stream] = {std::move(buffer), offset, stride};
  return true;
}

void Device::SetIndices(std::shared_ptr<IndexBuffer> indices) {
  RecordBind(EventKind::Indices, 0, indices);
  state_.indices = std::move(indices);
}

// Finds the stride and checks that the draw's vertices lie inside stream 0. User memory has no
// known length, so it needs only a nonzero stride.
bool Device::CheckStreamRange(const DrawParams& draw, std::uint32_t& stride) const {
  if (draw.userVertices) {
    stride = draw.userStride;
    return stride > 0;
  }
  const StreamBinding& stream = state_.streams[0];
  stride = stream.stride;
  if (!stream.buffer || stride == 0) return false;
  if (state_.declaration) {
    for (const VertexElement& e : state_.declaration->Elements()) {
      // Each stream a declaration names must be bound, but only stream 0's length is checked.
      if (e.stream >= kStreamCount || !state_.streams[e.stream].buffer) return false;
    }
  }
  // For indexed draws the first vertex read is baseVertex plus minVertex, worked out in 64 bits so
  // a negative base is caught below.
  std::int64_t first = draw.indexed ? std::int64_t(draw.baseVertex) + draw.minVertex
                                    : std::int64_t(draw.startVertex);
  if (first < 0) return false;
  // With offset 0, first 10, count 4 and stride 32, end is 448: a 448-byte buffer passes and a
  // 447-byte one fails. A locked buffer fails regardless.
  std::uint64_t end =
      std::uint64_t(stream.offset) + (std::uint64_t(first) + draw.vertexCount) * stride;
  return end <= stream.buffer->Length() && !stream.buffer->IsLocked();
}

// Copies the vertex and index bytes the draw uses into the record, so the record keeps the data as
// drawn even if the buffers change later.
void Device::RecordDraw(const DrawParams& draw, std::uint32_t stride) {
  DrawRecord r;
  r.type = draw.type;
  r.primitiveCount = draw.primitiveCount;
  r.indexed = draw.indexed;
  r.userMemory = draw.userVertices != nullptr;
  r.fvf = state_.fvf;
  r.declaration = state_.declaration;
  r.stride = stride;
  r.baseVertex = draw.baseVertex;
  // CheckStreamRange has already refused a negative sum.
  r.firstVertex = draw.indexed ? std::uint32_t(draw.baseVertex + std::int32_t(draw.minVertex))
                               : draw.startVertex;
  std::size_t bytes = std::size_t(draw.vertexCount) * stride;
  if (draw.userVertices) {
    const std::uint8_t* from =
        draw.userVertices + std::size_t(draw.indexed ? draw.minVertex : 0) * stride;
    r.vertices.assign(from, from + bytes);
    if (draw.indexed) r.firstVertex = draw.minVertex;
  } else {
    const StreamBinding& stream = state_.streams[0];
    stream.buffer->CopyOut(std::uint32_t(stream.offset + std::size_t(r.firstVertex) * stride),
                           std::uint32_t(bytes), r.vertices);
  }
  if (draw.indexed) {
    if (draw.userIndices) {
      r.indices.assign(draw.userIndices, draw.userIndices + draw.indexCount);
    } else {
      std::vector<std::uint8_t> raw;
      // Index buffers hold 16-bit indices, so the byte offset and length are twice the index
      // position and count.
      state_.indices->CopyOut(draw.startIndex * 2, draw.indexCount * 2, raw);
      r.indices.resize(draw.indexCount);
      std::memcpy(r.indices.data(), raw.data(), raw.size());
    }
  }
  // Only the first kTextureStageCount of the sampler textures go into the record.
  r.textures.assign(state_.textures.begin(), state_.textures.begin() + kTextureStageCount);
  if (state_.effect) {
    r.effect = state_.effect->Name();
    r.technique = state_.effect->CurrentTechnique();
    r.pass = state_.effectPass;
  }
  Note({EventKind::Draw, std::move(r)});
}

bool Device::Draw(const DrawParams& draw) {
  // A draw of zero primitives fails.
  if (!inScene_ || draw.primitiveCount == 0) return false;
  if (state_.fvf == 0 && !state_.declaration) return false;
  std::uint32_t stride = 0;
  if (!CheckStreamRange(draw, stride)) return false;
  if (draw.indexed) {
    // Indices must reference vertices the draw names, so that no backend
    // reads outside the vertex data.
    const std::uint64_t end = std::uint64_t(draw.minVertex) + draw.vertexCount;
    bool ok = false;
    if (draw.userIndices) {
      ok = IndicesInRange(draw.userIndices, draw.indexCount, draw.minVertex, end);
    } else if (state_.indices) {
      ok = state_.indices->IndicesWithin(draw.startIndex, draw.indexCount, draw.minVertex, end);
    }
    // An indexed draw with neither user indices nor a bound index buffer leaves ok false and
    // fails.
    if (!ok) return false;
  }
  // The draw is recorded before the backend runs it, and only after every check has passed.
  if (record_.Enabled()) RecordDraw(draw, stride);
  backend_->Draw(state_, draw);
  return true;
}

bool Device::DrawPrimitive(PrimitiveType type, std::uint32_t startVertex,
                           std::uint32_t primitiveCount) {
  DrawParams d;
  d.type = type;
  d.primitiveCount = primitiveCount;
  d.startVertex = startVertex;
  d.vertexCount = VertexCountFor(type, primitiveCount);
  return Draw(d);
}

bool Device::DrawIndexedPrimitive(PrimitiveType type, std::int32_t baseVertex,
                                  std::uint32_t minVertex, std::uint32_t numVertices,
                                  std::uint32_t startIndex, std::uint32_t primitiveCount) {
  DrawParams d;
  d.type = type;
  d.primitiveCount = primitiveCount;
  d.indexed = true;
  d.baseVertex = baseVertex;
  d.minVertex = minVertex;
  d.vertexCount = numVertices;
  d.startIndex = startIndex;
  // numVertices is the vertex span the indices may reach; the index count comes from the primitive
  // count.
  d.indexCount = VertexCountFor(type, primitiveCount);
  return Draw(d);
}

bool Device::DrawPrimitiveUP(PrimitiveType type, std::uint32_t primitiveCount, const void* vertices,
                             std::uint32_t stride) {
  // Null vertex memory is refused before Draw, so nothing is unbound.
  if (!vertices) return false;
  DrawParams d;
  d.type = type;
  d.primitiveCount = primitiveCount;
  d.vertexCount = VertexCountFor(type, primitiveCount);
  d.userVertices = static_cast<const std::uint8_t*>(vertices);
  d.userStride = stride;
  bool ok = Draw(d);
  // Stream 0 is unbound whether or not the draw succeeded, and the unbind is recorded like any
  // other bind.
  SetStreamSource(0, nullptr, 0, 0);
  return ok;
}

bool Device::DrawIndexedPrimitiveUP(PrimitiveType type, std::uint32_t minVertex,
                                    std::uint32_t numVertices, std::uint32_t primitiveCount,
                                    const std::uint16_t* indices, const void* vertices,
                                    std::uint32_t stride) {
  if (!vertices || !indices) return false;
  DrawParams d;
  d.type = type;
  d.primitiveCount = primitiveCount;
  d.indexed = true;
  d.minVertex = minVertex;
  d.vertexCount = numVertices;
  d.indexCount = VertexCountFor(type, primitiveCount);
  d.userVertices = static_cast<const std::uint8_t*>(vertices);
  d.userStride = stride;
  d.userIndices = indices;
  bool ok = Draw(d);
  SetStreamSource(0, nullptr, 0, 0);
  SetIndices(nullptr);
  return ok;
}

std::shared_ptr<Texture> Device::CreateTexture(int width, int height, std::uint32_t levels,
                                               std::uint32_t usage, Format format, Pool pool,
                                               std::string* error) {
  // Creation only forwards to the resource's Create and touches no device state.
  return Texture::Create(width, height, levels, usage, format, pool, error);
}

std::shared_ptr<VertexBuffer> Device::CreateVertexBuffer(std::uint32_t length, std::uint32_t usage,
                                                         std::uint32_t fvf, Pool pool) {
  return VertexBuffer::Create(length, usage, fvf, pool);
}

std::shared_ptr<IndexBuffer> Device::CreateIndexBuffer(std::uint32_t length, std::uint32_t usage,
                                                       Pool pool) {
  return IndexBuffer::Create(length, usage, pool);
}

std::shared_ptr<VertexDeclaration> Device::CreateVertexDeclaration(
    std::vector<VertexElement> elements) {
  return VertexDeclaration::Create(std::move(elements));
}

std::shared_ptr<Surface> Device::CreateRenderTarget(int width, int height, Format format) {
  // Depth formats are refused here and are required by CreateDepthStencilSurface.
  if (format == Format::D16 || format == Format::D24S8) return nullptr;
  return Surface::CreateStandalone(width, height, format, Usage::RenderTarget, Pool::Default);
}

std::shared_ptr<Surface> Device::CreateDepthStencilSurface(int width, int height, Format format) {
  if (format != Format::D16 && format != Format::D24S8) return nullptr;
  return Surface::CreateStandalone(width, height, format, Usage::DepthStencil, Pool::Default);
}

bool Device::SetRenderTarget(std::uint32_t index, std::shared_ptr<Surface> surface) {
  // Target 0 can never be null; higher targets are cleared with null. A surface without
  // RenderTarget usage is refused.
  if (index >= kRenderTargetCount || (index == 0 && !surface)) return false;
  if (surface && !(surface->Desc().usage & Usage::RenderTarget)) return false;
  if (index == 0) {
    // Safe to dereference: index 0 with a null surface was refused above.
    state_.viewport = {0, 0, unsigned(surface->Width()), unsigned(surface->Height()), 0, 1};
  }
  RecordBind(EventKind::RenderTarget, index, surface);
  state_.renderTargets[index] = std::move(surface);
  // The backend is told only after state_ holds the new target.
  backend_->RenderTargetChanged(state_);
  return true;
}

std::shared_ptr<Surface> Device::GetRenderTarget(std::uint32_t index) const {
  return index < kRenderTargetCount ? state_.renderTargets[index] : nullptr;
}

void Device::SetDepthStencilSurface(std::shared_ptr<Surface> surface) {
  RecordBind(EventKind::DepthStencil, 0, surface);
  // Null is accepted; later ZBuffer or Stencil clears then fail.
  state_.depthStencil = std::move(surface);
  backend_->RenderTargetChanged(state_);
}

bool Device::StretchRect(const std::shared_ptr<Surface>& source, const Rect* sourceRect,
                         const std::shared_ptr<Surface>& dest, const Rect* destRect) {
  if (!source || !dest || source->IsDepthStencil() || dest->IsDepthStencil()) return false;
  if (!RectInside(sourceRect, *source) || !RectInside(destRect, *dest)) return false;
  // The event holds the two surfaces but not the rectangles.
  if (record_.Enabled()) Note({EventKind::StretchRect, CopyEvent{source, dest}});
  backend_->StretchRect(*source, sourceRect, *dest, destRect);
  return true;
}

bool Device::UpdateSurface(const std::shared_ptr<Surface>& source,
                           const std::shared_ptr<Surface>& dest) {
  if (!source || !dest) return false;
  const SurfaceDesc& from = source->Desc();
  const SurfaceDesc& to = dest->Desc();
  // Only a system-memory to default-pool copy with the same format, width and height is accepted.
  if (from.pool != Pool::SystemMem || to.pool != Pool::Default || from.format != to.format ||
      from.width != to.width || from.height != to.height) {
    return false;
  }
  std::vector<std::uint8_t> bytes;
  // The bytes go through a local copy, so the read callback finishes before the write starts. A
  // failed read or write returns false without recording.
  if (!source->Read([&](const ImageLevel& level) { bytes = level.bytes; })) return false;
  if (!dest->Write([&](ImageLevel& level) { level.bytes = bytes; })) return false;
  if (record_.Enabled()) Note({EventKind::UpdateSurface, CopyEvent{source, dest}});
  // The backend is told only when the destination belongs to a texture.
  if (dest->Container()) backend_->TextureContentChanged(*dest->Container());
  return true;
}

void Device::BeginEffectPass(const Effect* effect, std::uint32_t pass) {
  // Replaces any active pass without ending it in the backend.
  state_.effect = effect;
  state_.effectPass = pass;
  backend_->EffectPassBegun(state_);
}

void Device::CommitEffectChanges() {
  // Does nothing when no pass is active.
  if (state_.effect) backend_->EffectChangesCommitted(state_);
}

void Device::EndEffectPass(const Effect* effect) {
  // Ignored when another effect's pass, or no pass, is active.
  if (!state_.effect || state_.effect != effect) return;
  backend_->EffectPassEnded(state_);
  state_.effect = nullptr;
  state_.effectPass = 0;
}

bool Device::DrawTextLines(const TextDraw& text, TextRecord record) {
  if (!inScene_) return false;
  // Like draws, text is refused outside a scene and recorded before the backend draws it.
  if (record_.Enabled()) Note({EventKind::Text, std::move(record)});
  backend_->DrawText(state_, text);
  return true;
}

}  // namespace plat
