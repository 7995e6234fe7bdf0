/*
 * Runs the engine's park scene for a tool. InitResources loads the effects, the view and sun, the
 * click and music, the models and figures and the particles, then starts the intro video; each
 * part that cannot be had is left out through Skip, which prints the reason and tells the report.
 * Each frame calls UpdateFrame and then Frame. While the intro runs they only count its time and
 * poll the video, until EndIntro closes it and starts the music. After that, scene time drives the
 * camera path, figures, particles and click, and DrawScene draws each part through DrawPart, which
 * counts the part's draw calls when there is a report.
 */
#include "tools/enginescene/EngineScene.h"

#include <cstdio>
#include <iterator>
#include <utility>

#include "engine/core/Globals.h"
#include "engine/media/SoundManager.h"
#include "engine/media/ZOdevuvMusic.h"
#include "engine/media/ZOdevuvVideo.h"
#include "engine/particles/ParticleEffects.h"
#include "engine/particles/ZOdevuvParticleManager.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvFrustum.h"
#include "engine/render/ZOdevuvLightManager.h"
#include "platform/gfx/Device.h"
#include "platform/math/Math.h"
#include "platform/media/MusicGraph.h"
#include "platform/os/Path.h"
#include "tools/enginescene/SceneFigures.h"
#include "tools/enginescene/SceneModels.h"
#include "tools/enginescene/SceneReport.h"

namespace {

// The game's effect files, in the order and under the names it loads them.
struct EffectFile {
  const char* name;
  const char* file;
};
constexpr EffectFile kEffects[] = {
    {"BaseEffects", "ps_shaders.fx"},
    {"BumpRefl", "bump_reflection.fx"},
    {"Standard", "sh.fx"},
    {"SpecularMap", "specular.fx"},
    {"Default", "diffuse.fx"},
    {"CharAnim", "character_diffuseVxBlend.fx"},
    {"Sample", "sample.fx"},
    {"DiffOld", "diffuse_old.fx"},
    {"DiffNormal", "diffuse_normal.fx"},
    {"Water2", "Water2.fx"},
    {"GroundShadow", "ground_shadow.fx "},
    {"SoftShadow", "Soft Shadows.fx"},
    {"Landscape", "Landscape.fx"},
    {"BaseVertexShader", "baseVx.fx"},
    {"Default_shadow", "ShadowMap.fx"},
};

// The name the click sound is loaded under and later played and found by; the three uses must
// agree.
constexpr const char* kClickName = "BUTTON_CLICK";
constexpr float kLightLevel = 0.9f;
constexpr std::uint32_t kSkyColour = 0xFF87B5E0u;
constexpr float kFieldOfView = 0.7853981852531433f;
constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 5000.0f;

// An opaque grey with the same level in red, green and blue.
plat::Color Grey(float level) { return {level, level, level, 1.0f}; }

// The game's sun: a point light high above the park, shining at its centre.
plat::Light Sun() {
  plat::Light sun;
  sun.type = plat::LightType::Point;
  sun.position = {10, 500, -10};
  // Points from the light's position to the origin, normalised, so the sun faces the centre of the
  // park.
  sun.direction = plat::Vec3Normalized(plat::Vec3{0, 0, 0} - sun.position);
  sun.diffuse = Grey(kLightLevel);
  sun.specular = Grey(0);
  sun.ambient = Grey(kLightLevel);
  sun.range = 10000.0f;
  sun.theta = sun.phi = 0.7853981852531433f;
  return sun;
}

// Reports whether the sound is audible right now: true as soon as one non-null buffer is playing,
// false for a null record or one with no playing buffer.
bool AnyBufferPlaying(SoundRecord* sound) {
  if (!sound) return false;
  for (const auto& buffer : sound->buffers) {
    if (buffer && buffer->IsPlaying()) return true;
  }
  return false;
}

bool MusicRunning() {
  return g_music && g_music->GetGraph() && g_music->GetGraph()->State() == plat::GraphState::Running;
}

}  // namespace

// m_cameraPath is built from m_description rather than from the moved-from argument, so
// m_description must be declared before m_cameraPath for it to be set up first.
EngineScene::EngineScene(SceneDescription description, SceneReport* report)
    : m_description(std::move(description)),
      m_report(report),
      m_cameraPath(m_description.cameraPath, m_description.cameraSecondsPerPoint),
      m_projection(plat::IdentityMatrix()) {}

// The members hold engine resources; as members they go before the base
// destructor deletes the engine's singletons.
EngineScene::~EngineScene() = default;

void EngineScene::InitResources() {
  // Device recording is turned on only when there is a report, since only DrawPart's counts for
  // the report read it.
  if (m_report && g_device && g_device->GetDevice()) g_device->GetDevice()->Record().Enable(true);
  LoadEffects();
  SetUpViewAndLight();
  LoadSounds();
  LoadParts();
  LoadParticles();
  StartIntro();
}

void EngineScene::LoadEffects() {
  if (!g_device) return;
  const std::string folder = plat::CurrentDirectory() + "\\effects\\";
  int missing = 0;
  for (const EffectFile& effect : kEffects) {
    // The return value is not checked; whether the effect loaded is decided by looking it up under
    // its name afterwards.
    g_device->LoadEffect(effect.name, (folder + effect.file).c_str(), 0);
    if (!g_device->GetEffect(effect.name)) ++missing;
  }
  // The part is skipped only when all 15 files fail; with 2 missing, the report notes 13 loaded.
  if (missing == int(std::size(kEffects))) Skip("effects", "no effect file could be loaded from " + folder);
  else if (m_report) m_report->Note("effects", "loaded", int(std::size(kEffects)) - missing);
}

void EngineScene::SetUpViewAndLight() {
  if (g_camera) g_camera->SetMode(0);
  if (g_lights) g_lights->AddLight(Sun(), 1);
  plat::Device* device = CurrentDevice();
  if (!device) return;
  // 0.9 × 255 = 229.5 truncates to 229, which goes into red, green and blue with full alpha,
  // giving an ambient grey that matches the sun's level.
  const std::uint32_t ambient = std::uint32_t(kLightLevel * 255);
  device->SetRenderState(plat::RenderState::Ambient, 0xFF000000u | ambient << 16 | ambient << 8 | ambient);
  device->SetRenderState(plat::RenderState::Lighting, plat::kTrue);
  device->SetRenderState(plat::RenderState::SpecularEnable, plat::kTrue);
  // A zero height is replaced by 1 so the division cannot fail; an 800 by 600 device gives 1.333.
  const float aspect = float(g_device->GetWidth()) / float(g_device->GetHeight() > 0 ? g_device->GetHeight() : 1);
  plat::MatrixPerspectiveFovLH(&m_projection, kFieldOfView, aspect, kNearPlane, kFarPlane);
  device->SetTransform(plat::TransformType::Projection, m_projection);
}

void EngineScene::LoadSounds() {
  // Within each of the two chains only the first failure is reported, and the flag is set only
  // when every check passes. m_hasMusic therefore implies that g_music is non-null, which EndIntro
  // relies on.
  if (!g_sound || !g_sound->Init()) {
    Skip("click", "no sound output");
  } else if (m_description.clickSound.empty()) {
    Skip("click", "no click in the scene file");
  } else if (!g_sound->LoadSound(m_description.clickSound.c_str(), kClickName, false)) {
    Skip("click", "cannot load " + m_description.clickSound);
  } else {
    m_hasClick = true;
  }
  if (!g_music) {
    Skip("music", "no music player");
  } else if (m_description.music.empty()) {
    Skip("music", "no music in the scene file");
  } else if (plat::MediaFailed(g_music->Open(m_description.music.c_str()))) {
    Skip("music", "cannot open " + m_description.music);
  } else {
    // Opening starts it; the music begins once the intro is over.
    if (g_music->GetGraph()) g_music->GetGraph()->Stop();
    m_hasMusic = true;
  }
}

void EngineScene::LoadParts() {
  m_models = std::make_unique<SceneModels>();
  // Load returns the names it could not find; each is reported on its own, and the models that did
  // load are still drawn.
  for (const std::string& missing : m_models->Load(m_description.models)) Skip("models", "missing " + missing);
  m_figures = std::make_unique<SceneFigures>();
  const std::string walkers = m_figures->LoadWalkers(m_description.figures);
  // The loaders return an empty string on success and the reason otherwise, so an empty string
  // means the part is present.
  m_hasWalkers = walkers.empty();
  if (!m_hasWalkers) Skip("walkers", walkers);
  const std::string bird = m_figures->LoadBird(m_description.bird);
  m_hasBird = bird.empty();
  if (!m_hasBird) Skip("bird", bird);
}

void EngineScene::LoadParticles() {
  if (!m_description.hasFirework) Skip("firework", "no firework in the scene file");
  if (!m_description.hasFountain) Skip("fountain", "no fountain in the scene file");
  // The effects object is created even when neither particle part is in the scene, because
  // UpdateFrame and DrawScene dereference m_effects on every frame.
  m_effects = std::make_unique<ParticleEffects>(plat::CurrentDirectory().c_str());
  if (m_description.hasFirework && m_effects->firework) {
    const plat::Vec3& at = m_description.firework;
    m_effects->firework->SetOrigin(at.x, at.y, at.z);
    m_effects->firework->Reset();
    m_effects->firework->active = true;
  }
  if (m_description.hasFountain && m_effects->waterFallA) {
    const plat::Vec3& a = m_description.fountainFrom;
    const plat::Vec3& b = m_description.fountainTo;
    m_effects->waterFallA->SetEmitterLine(a.x, a.y, a.z, b.x, b.y, b.z);
    m_effects->waterFallA->SetOrigin(a.x, a.y, a.z);
    m_effects->waterFallA->Reset();
    m_effects->waterFallA->active = true;
  }
}

void EngineScene::StartIntro() {
  // Skip returns void, so returning its call both reports the reason and leaves the function;
  // m_inIntro stays false, and the scene starts straight away.
  if (m_description.video.empty()) return Skip("video", "no video in the scene file");
  if (!g_video) return Skip("video", "no video player");
  const std::string path = plat::CurrentDirectory() + m_description.video;
  if (plat::MediaFailed(g_video->Open(path.c_str()))) return Skip("video", "cannot open " + m_description.video);
  if (g_device) g_video->SetDestRect(0, 0, g_device->GetWidth(), g_device->GetHeight());
  // If Run fails, the player is closed again so that no opened video is left behind once the intro
  // is given up.
  if (plat::MediaFailed(g_video->Run())) {
    g_video->Close();
    return Skip("video", "cannot run " + m_description.video);
  }
  m_inIntro = true;
}

void EngineScene::EndIntro() {
  m_inIntro = false;
  if (g_video) g_video->Close();
  // Play reopens the music that LoadSounds stopped, so the music starts only now, once the intro
  // is over.
  if (m_hasMusic) g_music->Play(m_description.music.c_str());
}

void EngineScene::UpdateFrame(float elapsedSeconds) {
  // During the intro, scene time stays still, so the camera path, the walkers and the click all
  // begin at second zero once the intro ends. m_figures and m_effects are dereferenced below,
  // which makes InitResources a precondition.
  if (m_inIntro) return UpdateIntro(elapsedSeconds);
  m_sceneSeconds += elapsedSeconds;
  m_figures->Update(m_sceneSeconds, elapsedSeconds);
  if (g_particleManager) g_particleManager->UpdateAll(elapsedSeconds);
  m_effects->Update(elapsedSeconds);
  UpdateSounds();
}

// A video that never reports its end must not hold the scene up.
void EngineScene::UpdateIntro(float elapsedSeconds) {
  m_introSeconds += elapsedSeconds;
  // For example, with a limit of 30 seconds and frames of 0.05 seconds, the intro is cut after 600
  // frames if the video never reports that it has finished.
  if (m_introSeconds >= m_description.videoMaxSeconds) {
    if (m_report) m_report->Note("video end", "cut short", 1);
    EndIntro();
  }
}

void EngineScene::UpdateSounds() {
  // At most one click is played per frame. With clickEverySeconds at 2, a click due at 4 plays on
  // the first frame at or after 4, and the next one becomes due at 6, however far that frame
  // overshot.
  if (m_hasClick && m_sceneSeconds >= m_nextClick) {
    g_sound->Play(kClickName);
    m_nextClick += m_description.clickEverySeconds;
  }
  if (!m_report) return;
  // The note is made every frame and is 1 only if a buffer of the click is playing at that moment.
  if (m_hasClick) m_report->Note("click", "heard", AnyBufferPlaying(g_sound->Find(kClickName)) ? 1 : 0);
  if (m_hasMusic) m_report->Note("music", "heard", MusicRunning() ? 1 : 0);
}

void EngineScene::Frame(float) {
  plat::Device* device = CurrentDevice();
  if (!device) return;
  if (m_inIntro) {
    // The allocator draws and presents the frames while the player is polled.
    bool finished = false;
    // The lambda writes the result through a reference, because DrawPart discards anything the
    // draw returns.
    DrawPart("video", [&] { finished = g_video->IsFinished(); });
    if (finished) {
      if (m_report) m_report->Note("video end", "finished", 1);
      EndIntro();
    }
    return;
  }
  DrawScene();
}

void EngineScene::DrawScene() {
  plat::Device& device = *g_device->GetDevice();
  // The camera position comes from scene seconds, so its path follows the time counted since the
  // intro ended.
  const SceneCameraPoint view = m_cameraPath.At(m_sceneSeconds);
  plat::Matrix viewMatrix = plat::IdentityMatrix();
  if (g_camera) {
    g_camera->LookAt(view.eye, view.target, {0, 1, 0});
    g_camera->GetViewMatrix(&viewMatrix);
  }
  // The frustum is rebuilt from this frame's projection and view before any part is drawn.
  if (g_frustum) g_frustum->Build(m_projection, viewMatrix);
  device.SetTransform(plat::TransformType::View, viewMatrix);
  device.SetTransform(plat::TransformType::Projection, m_projection);
  device.SetTransform(plat::TransformType::World, plat::IdentityMatrix());

  device.BeginScene();
  // Both the colour buffer and the depth buffer are cleared, the colour to the sky and the depth
  // to 1.0, the far end.
  device.Clear(plat::ClearFlags::Target | plat::ClearFlags::ZBuffer, kSkyColour, 1.0f, 0);
  device.SetRenderState(plat::RenderState::Lighting, plat::kTrue);
  for (const std::string& part : m_models->Parts()) DrawPart(part, [&] { m_models->DrawPart(part); });
  if (m_hasWalkers) DrawPart("walkers", [&] { m_figures->DrawWalkers(); });
  if (m_hasBird) DrawPart("bird", [&] { m_figures->DrawBird(); });
  // The particles are drawn with lighting on, as the game draws them.
  device.SetRenderState(plat::RenderState::Lighting, plat::kTrue);
  if (m_description.hasFirework && m_effects->firework) {
    DrawPart("firework", [&] { m_effects->firework->Render(); });
  }
  if (m_description.hasFountain && m_effects->waterFallA) {
    DrawPart("fountain", [&] { m_effects->waterFallA->Render(); });
  }
  device.EndScene();
  g_device->Present();
  // Emptying the record after the frame keeps events that happened outside any part from carrying
  // over into the next frame's data.
  if (m_report) device.Record().Clear();
}

template <class Draw>
void EngineScene::DrawPart(const std::string& part, Draw draw) {
  plat::Device* device = CurrentDevice();
  // Without a report or a device, the part is only drawn and nothing is counted.
  if (!m_report || !device) return draw();
  device->Record().Clear();
  draw();
  // Only events recorded between the clear and the end of draw are counted; a part that issues
  // three draw calls is noted with 3.
  m_report->Note(part, "drawn", int(device->Record().Count(plat::EventKind::Draw)));
}

void EngineScene::Skip(const std::string& part, const std::string& reason) {
  std::printf("engine_scene: %s left out: %s\n", part.c_str(), reason.c_str());
  if (m_report) m_report->Skip(part, reason);
}
