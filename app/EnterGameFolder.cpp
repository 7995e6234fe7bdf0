#include "app/EnterGameFolder.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/CIniFile.h"
#include "platform/os/GameFolders.h"
#include "platform/os/Path.h"
#include "platform/os/Settings.h"

namespace {

// Every data folder holds the game's settings file.
constexpr const char* kDataMarker = CIniFile::kSettingsFile;

// Something that is not a file in the copy's place (a folder, say) is the
// player's and stays; otherwise the disk is the likely cause.
void SayWhySettingsWereNotCopied(const std::string& player) {
  const std::string copy = plat::ResolvePathForWriting(CIniFile::kSettingsFile);
  std::error_code kind;
  if (std::filesystem::exists(copy, kind) && !std::filesystem::is_regular_file(copy, kind)) {
    std::fprintf(stderr, "halvenor: cannot copy the settings to %s, which is not a file; the game's own are used\n",
                 copy.c_str());
    return;
  }
  std::fprintf(stderr, "halvenor: cannot copy the settings into %s (is the disk full?); the game's own are used\n",
               player.c_str());
}

bool UsePlayerFolder(const std::string& gameFolder, std::string& error) {
  const std::string player = plat::PlayerDataFolder(kGameName);
  if (player.empty()) {
    error = "no home folder for the saved games and settings (set HOME or XDG_DATA_HOME)";
    return false;
  }
  std::error_code made;
  std::filesystem::create_directories(player, made);
  if (made || !plat::FolderCanBeWritten(player)) {
    error = "cannot write the player's folder " + player;
    return false;
  }
  plat::SetPlayerFolder(gameFolder, player);
  // Without the copy the game's own settings are read, and the first change
  // writes the player's file whole; the game starts all the same.
  if (!plat::RenewPlayerCopy(CIniFile::kSettingsFile)) SayWhySettingsWereNotCopied(player);
  return true;
}

}  // namespace

bool EnterGameFolder(const std::string& chosenFolder, std::string& error) {
  const plat::DataSearch search{chosenFolder, kDataMarker, {HALVENOR_DATA_FROM_PROGRAM, HALVENOR_INSTALLED_DATA}};
  const std::optional<plat::DataFolder> folder = plat::FindDataFolder(search);
  if (!folder) {
    error = chosenFolder.empty() ? "no game data here, beside the program or in " HALVENOR_INSTALLED_DATA
                                   " (name its folder with --data)"
                                 : "no game data in " + chosenFolder;
    return false;
  }
  if (chdir(folder->path.c_str()) != 0) {
    error = "cannot enter the data folder " + folder->path;
    return false;
  }
  plat::ClearPathCache();
  if (folder->installed || !plat::FolderCanBeWritten(folder->path)) {
    return UsePlayerFolder(plat::CurrentDirectory(), error);
  }
  // The settings are written in the data folder itself: what a stopped
  // write of them left there goes, as the player's copy's does when it is
  // renewed.
  plat::RemoveSettingsTemporaries(CIniFile::kSettingsFile);
  return true;
}
