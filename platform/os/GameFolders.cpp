/*
 * Looks for the data folder by testing candidates in order for a marker file. The winner is
 * canonicalised and marked installed when it resolves to one of the installed folders. The
 * player's folder is placed from the environment or the user database. ProgramFolder feeds both
 * the search and the placement of relative installed folders.
 */
#include "platform/os/GameFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/os/Path.h"

namespace plat {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultDataHome = ".local/share";

bool HoldsMarker(const fs::path& folder, const std::string& marker) {
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return false;
  // The marker is a game path: its spelling may differ from the file's.
  const std::string absolute = fs::absolute(folder, error).string();
  return !error && FileExists(absolute + "/" + marker);
}

std::string Canonical(const fs::path& folder) {
  std::error_code error;
  const fs::path canonical = fs::canonical(folder, error);
  // A folder that cannot be resolved, such as one that does not exist, gets its absolute form
  // instead.
  return error ? fs::absolute(folder, error).string() : canonical.string();
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : "";
}

// Where the installed folder lies: relative ones below the program's folder.
std::optional<fs::path> InstalledPlace(const std::string& installed, const fs::path& program) {
  const fs::path folder(installed);
  // A relative installed folder cannot be placed when the program's folder is unknown.
  if (folder.is_relative() && program.empty()) return std::nullopt;
  return folder.is_absolute() ? folder : program / folder;
}

// A folder found by any way (named, started in, beside the program) that is
// one of the installed folders is the system's all the same.
DataFolder Found(const fs::path& folder, const DataSearch& search, const fs::path& program) {
  const std::string path = Canonical(folder);
  for (const std::string& installed : search.installedFolders) {
    const std::optional<fs::path> place = InstalledPlace(installed, program);
    // Both sides are canonical, so a link or '..' that leads to an installed folder still counts
    // as it.
    if (place && Canonical(*place) == path) return DataFolder{path, true};
  }
  return DataFolder{path, false};
}

}  // namespace

std::optional<DataFolder> FindDataFolder(const DataSearch& search) {
  const fs::path program = ProgramFolder();
  if (!search.chosenFolder.empty()) {
    // A chosen folder without the marker ends the search; no other place is tried.
    if (!HoldsMarker(search.chosenFolder, search.marker)) return std::nullopt;
    return Found(search.chosenFolder, search, program);
  }
  for (const fs::path& folder : {fs::path(CurrentDirectory()), program}) {
    if (HoldsMarker(folder, search.marker)) return Found(folder, search, program);
  }
  for (const std::string& installed : search.installedFolders) {
    const std::optional<fs::path> place = InstalledPlace(installed, program);
    if (place && HoldsMarker(*place, search.marker)) return DataFolder{Canonical(*place), true};
  }
  return std::nullopt;
}

std::string ProgramFolder() {
  std::error_code error;
  // /proc/self/exe is Linux's link to the running executable; when it cannot be read, the folder
  // is empty.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.parent_path().string();
}

std::string PlayerDataFolder(const std::string& name) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && fs::path(dataHome).is_absolute()) return (fs::path(dataHome) / name).string();
  const std::string home = HomeFolder();
  if (home.empty()) return "";
  return (fs::path(home) / kDefaultDataHome / name).string();
}

bool FolderCanBeWritten(const std::string& folder) {
  struct stat info;
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  // access alone succeeds for the superuser, so the mode's write bits are checked too.
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && access(folder.c_str(), W_OK) == 0;
}

}  // namespace plat
