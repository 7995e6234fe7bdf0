/*
 * Keeps the texture entries that models register, along with the model and light-map folders,
 * behind one mutex, and publishes itself through g_assetPaths while it lives. Entries are added
 * with AddEntry and looked up by index or by owner name. LoadTextures later loads, from the model
 * folder, every entry added since its previous call. Before any file is read, an entry whose file
 * name matches an already loaded entry borrows that entry's texture, surface and extra data and is
 * marked borrowed, so a shared file is read once.
 */
#include "engine/render/ZOdevuvAssetPaths.h"

#include <cstring>

#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/os/MissingFile.h"

namespace {

// A full mip chain in the managed pool, size and format from the file, no
// colour key. On failure the entry is left without texture.
bool LoadTextureFile(const char* path, TextureEntry* entry) {
  plat::Device* device = CurrentDevice();
  std::shared_ptr<plat::Texture> texture;
  std::string error;
  if (device) {
    plat::TextureLoadOptions options;
    options.width = 0;
    options.height = 0;
    texture = plat::CreateTextureFromFileEx(*device, path, options, nullptr, &error);
  }
  // A missing device also leaves the texture null, so it takes the same report-and-clear path as a
  // file that could not be read.
  if (!texture) {
    plat::ReportMissingOrUnreadable("texture", path, error, "the model is drawn without it");
    entry->Set(nullptr, nullptr, nullptr);
    return false;
  }
  std::shared_ptr<plat::Surface> surface = texture->GetSurfaceLevel(0);
  entry->Set(std::move(texture), std::move(surface), nullptr);
  return true;
}

}  // namespace

ZOdevuvAssetPaths::ZOdevuvAssetPaths() { g_assetPaths = this; }

ZOdevuvAssetPaths::~ZOdevuvAssetPaths() {
  Clear();
  // The slot is cleared only while it still points here, so another instance that has taken it
  // stays published.
  if (g_assetPaths == this) g_assetPaths = nullptr;
}

void ZOdevuvAssetPaths::SetModelPath(const char* path) {
  std::lock_guard lock(m_mutex);
  m_modelFolder = path;
}

void ZOdevuvAssetPaths::SetSecondPath(const char* path) {
  std::lock_guard lock(m_mutex);
  m_lightMapFolder = path;
}

EngineString ZOdevuvAssetPaths::GetModelFolder() const {
  std::lock_guard lock(m_mutex);
  return m_modelFolder;
}

EngineString ZOdevuvAssetPaths::GetLightMapFolder() const {
  std::lock_guard lock(m_mutex);
  return m_lightMapFolder;
}

TextureEntry* ZOdevuvAssetPaths::GetTextureByIndex(int32_t index) const {
  std::lock_guard lock(m_mutex);
  // A negative or past-the-end index gives null instead of touching the vector.
  if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size()) return nullptr;
  return m_entries[static_cast<std::size_t>(index)].get();
}

TextureEntry* ZOdevuvAssetPaths::FindTexture(const char* ownerName) const {
  // A null or empty owner name never matches and returns before the lock is taken.
  if (!ownerName || !*ownerName) return nullptr;
  std::lock_guard lock(m_mutex);
  for (const auto& entry : m_entries) {
    if (std::strcmp(entry->ownerName, ownerName) == 0) return entry.get();
  }
  return nullptr;
}

int32_t ZOdevuvAssetPaths::AddEntry(std::unique_ptr<TextureEntry> entry) {
  std::lock_guard lock(m_mutex);
  m_entries.push_back(std::move(entry));
  // The index of the new entry: the first entry added gets 0.
  return static_cast<int32_t>(m_entries.size()) - 1;
}

int32_t ZOdevuvAssetPaths::GetEntryCount() const {
  std::lock_guard lock(m_mutex);
  return static_cast<int32_t>(m_entries.size());
}

bool ZOdevuvAssetPaths::ShareLoadedTexture(TextureEntry* entry) const {
  if (!entry) return false;
  const TextureEntry* match = nullptr;
  {
    std::lock_guard lock(m_mutex);
    for (const auto& other : m_entries) {
      // The entry itself is skipped, so it never matches its own file name; the first other entry
      // with the same file name wins.
      if (other.get() != entry && std::strcmp(other->fileName, entry->fileName) == 0) {
        match = other.get();
        break;
      }
    }
  }
  // A match that holds no texture yet is not borrowed; the caller then loads the file itself.
  if (!match || !match->HasTexture()) return false;
  entry->Set(match->GetTexture(), match->GetSurface(), match->GetExtra());
  entry->borrowed = 1;
  return true;
}

bool ZOdevuvAssetPaths::LoadTexture(const char* path, TextureEntry* entry) const {
  if (!entry) return false;
  if (ShareLoadedTexture(entry)) return true;
  return LoadTextureFile(path, entry);
}

std::vector<TextureEntry*> ZOdevuvAssetPaths::TakeUnloaded() {
  std::lock_guard lock(m_mutex);
  std::vector<TextureEntry*> entries;
  for (std::size_t i = m_firstUnloaded; i < m_entries.size(); ++i) entries.push_back(m_entries[i].get());
  // Each entry is handed out once: the next call starts where this one ended.
  m_firstUnloaded = m_entries.size();
  return entries;
}

void ZOdevuvAssetPaths::LoadTextures() {
  const EngineString folder = GetModelFolder();
  for (TextureEntry* entry : TakeUnloaded()) {
    // Entries that already hold a texture, their own or a borrowed one, are left as they are.
    if (ShareLoadedTexture(entry) || entry->HasTexture()) continue;
    const EngineString path = folder + "\\" + entry->fileName;
    entry->borrowed = 0;
    LoadTextureFile(path.CStr(), entry);
  }
}

void ZOdevuvAssetPaths::Clear() {
  std::lock_guard lock(m_mutex);
  m_entries.clear();
}
