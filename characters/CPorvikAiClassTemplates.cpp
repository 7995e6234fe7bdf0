// The character manager's set-up: names, thoughts, and one template with
// its shared model per kind; and the making of new characters from them.
#include <memory>

#include "characters/CPorvikAiClass.h"
#include "characters/CPorvikAiClassHost.h"
#include "characters/CVisitorPark.h"
#include "characters/CharacterTemplate.h"
#include "characters/CharacterTexts.h"
#include "characters/REraduzizVisitor.h"
#include "engine/animation/CAnimInstance.h"
#include "engine/animation/CMultiAnim.h"
#include "engine/animation/CMultiAnimAllocateHierarchy.h"
#include "engine/core/Globals.h"
#include "engine/particles/ZOdevuvParticleSystem.h"
#include "engine/render/ZOdevuvDevice.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/os/DebugOutput.h"
#include "platform/os/MissingFile.h"

namespace {

// Appended to m_workingFolder, this gives the folder the hierarchy loads models from; each
// template's folder and model file are appended to it.
constexpr const char* kCharactersFolder = "\\characters";
constexpr const char* kThoughtFile = "\\Scenes\\thought\\Thought_NL.xml";
constexpr const char* kStartSet = "idle";

int32_t DrawVariant(int32_t max) {
  const int32_t n = int32_t(RandomFloat(0, float(max))) + 1;
  return n > max ? max : n;
}

}  // namespace

void CPorvikAiClass::Init() {
  plat::OutputDebugString("CPorvikAiClass::Init\n");
  CPorvikAiClassHost* host = CPorvikAiClassHost::Get();
  if (host) {
    host->GetTexts().LoadNames(host->GetBaseFolder());
    host->GetTexts().LoadThoughts(host->GetBaseFolder() + kThoughtFile);
  }
  m_capacity = 0;
  m_visitorCount = 0;
  const CVisitorPark* park = CVisitorPark::Get();
  // SpawnGateOpen compares each check's played time with this tick against a wait of at least
  // kSpawnIntervalMs, so the first visitor cannot come sooner than that after Init.
  m_lastSpawnTick = park ? park->GetClock().playedMs : 0;
  m_nextId = kFirstVisitorId;
  m_spawn = AiObjectRecord{};
  // While the spawn record keeps kNoSpawnPoint, RunCheck does no spawning, hourly booking or
  // closing for the night.
  m_spawn.objectId = kNoSpawnPoint;
  m_charactersFolder = m_workingFolder + kCharactersFolder;
  // This is set before the loop because every template's model is loaded through m_hierarchy.
  m_hierarchy->SetModelFolder(m_charactersFolder);
  for (const CharacterTemplate& entry : CharacterTemplates()) {
    // A path is pushed for each template even when its load fails, so m_modelPaths follows the
    // order of CharacterTemplates() and not that of m_models.
    m_modelPaths.push_back(m_charactersFolder + entry.folder + entry.modelFile);
    LoadCharacterTemplate(entry.id, m_modelPaths.back(), entry.kind);
  }
  // PreloadTextures walks m_models, so it must come after the loop; only kinds whose model loaded
  // get their textures cached.
  PreloadTextures();
  plat::OutputDebugString("AI init end\n");
}

// Loads the model, then sets up one hidden character on it at a default position. On success, the
// character is adopted and the model is kept with its kind, which is where CreateVisitor later
// finds it.
bool CPorvikAiClass::LoadCharacterTemplate(int32_t id, const EngineString& path, int32_t kind) {
  auto model = std::make_unique<CMultiAnim>();
  if (!LoadCharacterModel(*model, path)) return false;
  auto character = std::make_unique<REraduzizVisitor>();
  if (!SetupCharacterModel(id, *character, *model, {}, kind, false)) {
    // The instance the failed set-up may have made belongs to the model.
    character.reset();
    // Cleanup gets the same hierarchy the model was loaded through.
    model->Cleanup(m_hierarchy.get());
    return false;
  }
  AdoptCharacter(std::move(character));
  // Every visitor of this kind that CreateVisitor makes shares this model. If a kind is loaded
  // twice, FindModelIndex only ever returns the first entry.
  m_models.push_back({std::move(model), kind});
  return true;
}

bool CPorvikAiClass::LoadCharacterModel(CMultiAnim& model, const EngineString& path) {
  return model.Load(path, m_hierarchy.get()) == plat::kMeshOk;
}

bool CPorvikAiClass::SetupCharacterModel(int32_t id, REraduzizVisitor& character, CMultiAnim& model,
                                         const plat::Vec3& position, int32_t kind, bool visible) {
  // Setup is the only step that can fail; on failure, nothing else of the character is set.
  if (character.Setup(&model, 0, 0.0, position.x, position.y, position.z, 0.0f, 0, false) != plat::kMeshOk) {
    return false;
  }
  const int32_t idle = character.FindAnimationSet(kStartSet);
  // Idle plays only when the model has the idle set.
  if (idle >= 0) character.PlayIdle(true);
  // The flag is cleared first, so it ends true only when GiveOwnTextures hands the instance its
  // textures.
  character.SetAttachedFlag(false);
  GiveOwnTextures(character, kind);
  character.SetPosition(position);
  character.SetTargetPosition(position.x, position.y, position.z);
  if (visible) {
    character.SetVisible();
  } else {
    character.SetHidden();
  }
  character.SetId(id);
  character.SetKind(kind);
  const CharacterTemplate* entry = FindCharacterTemplate(kind);
  // A kind without a template gets kNoSpawnGroup.
  character.SetupForKind(kind, entry ? entry->spawnGroup : CharacterTemplate::kNoSpawnGroup);
  return true;
}

void CPorvikAiClass::GiveOwnTextures(REraduzizVisitor& character, int32_t kind) {
  const CharacterTemplate* entry = FindCharacterTemplate(kind);
  CPorvikAiClassHost* host = CPorvikAiClassHost::Get();
  CAnimInstance* instance = character.GetAnimInstance();
  // Nothing changes without a template that has its own textures, a host and an animation
  // instance, so the character keeps the model's textures.
  if (!entry || !entry->HasOwnTextures() || !host || !instance) return;
  std::vector<std::shared_ptr<plat::Texture>> textures(REraduzizVisitor::kOwnTextureSlots);
  const std::vector<EngineString> names = DrawTextureNames(*entry, DrawVariant);
  // At most kOwnTextureSlots names are used; slots without a name, or whose file failed to load,
  // stay empty.
  for (std::size_t i = 0; i < names.size() && i < textures.size(); ++i) {
    textures[i] = CachedTexture(host->GetBaseFolder() + names[i]);
  }
  instance->SetOwnTextures(std::move(textures));
  character.SetAttachedFlag(true);
}

// Loads every texture a loaded kind may draw, so that creating a visitor later finds them in the
// cache. A kind whose template cannot be found is skipped.
void CPorvikAiClass::PreloadTextures() {
  CPorvikAiClassHost* host = CPorvikAiClassHost::Get();
  if (!host) return;
  for (const ModelEntry& entry : m_models) {
    const CharacterTemplate* found = FindCharacterTemplate(entry.kind);
    if (!found) continue;
    for (const EngineString& name : AllTextureNames(*found)) CachedTexture(host->GetBaseFolder() + name);
  }
}

// The cache is keyed by the full path string. The first request loads through the current device,
// and every later request returns the stored pointer. Without a device, the texture stays empty,
// is reported, and is cached that way too.
std::shared_ptr<plat::Texture> CPorvikAiClass::CachedTexture(const EngineString& path) {
  const auto found = m_textures.find(path.Std());
  if (found != m_textures.end()) return found->second;
  std::shared_ptr<plat::Texture> texture;
  plat::Device* device = CurrentDevice();
  std::string error;
  if (device) texture = plat::CreateTextureFromFile(*device, path.Std(), &error);
  if (!texture) {
    plat::OutputDebugString("character texture not loaded: " + path.Std() + "\n");
    plat::ReportMissingOrUnreadable("texture", path.Std(), error, "the figures are drawn without it");
  }
  // A file that failed stays empty rather than being tried for every visitor.
  m_textures[path.Std()] = texture;
  return texture;
}

// Returns the index of the first loaded model of the kind, or -1 when none of that kind loaded.
int32_t CPorvikAiClass::FindModelIndex(int32_t kind) const {
  for (std::size_t i = 0; i < m_models.size(); ++i) {
    if (m_models[i].kind == kind) return int32_t(i);
  }
  return -1;
}

// Returns null when the kind's model never loaded or the setup fails. Otherwise the visitor is
// visible at the position on the shared model. Its walk factor is replaced by CreatedWalkFactor's
// value, worked from the factor the setup gave, and the adopted pointer is returned.
REraduzizVisitor* CPorvikAiClass::CreateVisitor(int32_t id, int32_t kind, const plat::Vec3& position) {
  const int32_t index = FindModelIndex(kind);
  if (index < 0) return nullptr;
  auto character = std::make_unique<REraduzizVisitor>();
  if (!SetupCharacterModel(id, *character, *m_models[std::size_t(index)].model, position, kind, true)) {
    return nullptr;
  }
  character->SetWalkFactor(CreatedWalkFactor(kind, character->GetWalkFactor()));
  return AdoptCharacter(std::move(character));
}
