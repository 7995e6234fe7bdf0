/*
 * Loads a world texture from folder and gamePath, joined with no separator added, on the current
 * device. With no device or a failed load, it logs the path, passes it and any loader error to
 * ReportMissingOrUnreadable, and returns null.
 */
#include "world/render/WorldTexture.h"

#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "platform/os/DebugOutput.h"
#include "platform/os/MissingFile.h"

std::shared_ptr<plat::Texture> LoadWorldTexture(const std::string& folder, const std::string& gamePath,
                                                const plat::TextureLoadOptions& options, plat::ImageInfo* info) {
  const std::string path = folder + gamePath;
  plat::Device* device = CurrentDevice();
  std::shared_ptr<plat::Texture> texture;
  std::string error;
  if (device) texture = plat::CreateTextureFromFileEx(*device, path, options, info, &error);
  if (!texture) {
    plat::OutputDebugString("Missing texture: " + path + "\n");
    plat::ReportMissingOrUnreadable("texture", path, error, "the land is drawn without it");
  }
  return texture;
}
