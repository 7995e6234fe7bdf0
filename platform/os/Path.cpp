#include "platform/os/Path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/os/AsciiText.h"

namespace plat {

namespace {

// The game resolves a bounded set of names; the cap only guards against a
// caller that builds endless distinct paths.
constexpr std::size_t kMaxCachedPaths = 8192;

std::mutex g_cacheMutex;
std::unordered_map<std::string, std::string> g_cache;  // mapped path -> resolved path

std::atomic<uint64_t> g_lookups{0};

// The player's folder laid over the game's; both empty when none is.
struct FolderOverlay {
  std::string gameFolder;
  std::string playerFolder;
};
std::mutex g_overlayMutex;
FolderOverlay g_overlay;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The name is present in its folder (a dangling link counts: opening it then
// fails in the ordinary way).
bool NamePresent(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

std::string Join(const std::string& folder, std::string_view name) {
  std::string out = folder;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

// A case-insensitive match of name among the folder's entries; the smallest
// name wins when several differ only by case, so that the choice is stable.
std::optional<std::string> FindNoCase(const std::string& folder, std::string_view name) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view candidate(entry->d_name);
    if (EqualsNoCase(candidate, name) && (!best || candidate < *best)) best = std::string(candidate);
  }
  closedir(dir);
  return best;
}

struct MappedPath {
  std::string base;                          // absolute folder the components start from
  std::vector<std::string_view> components;  // blanks dropped, empty ones skipped
  std::string joined;                        // base and components, separators converted
};

MappedPath Map(std::string_view gamePath) {
  // Game paths are C strings: anything after a NUL was never part of them.
  gamePath = gamePath.substr(0, gamePath.find('\0'));
  MappedPath mapped;
  if (!gamePath.empty() && gamePath.front() == '/') {
    mapped.base.push_back('/');  // GCC 12 warns falsely (-Wrestrict) on assigning "/"
  } else {
    mapped.base = CurrentDirectory();
  }
  std::size_t start = 0;
  while (start <= gamePath.size()) {
    std::size_t end = start;
    while (end < gamePath.size() && !IsSeparator(gamePath[end])) ++end;
    const std::string_view component = DropTrailingBlanks(gamePath.substr(start, end - start));
    if (!component.empty()) mapped.components.push_back(component);
    start = end + 1;
  }
  mapped.joined = mapped.base;
  for (std::string_view component : mapped.components) mapped.joined = Join(mapped.joined, component);
  return mapped;
}

struct Resolution {
  std::string path;  // the existing path, or its existing part and the rest as mapped
  bool hit;
};

// Walks the components, each by its exact name or else by a case-insensitive
// match. From the first component that is missing on, the rest is kept as
// mapped, so that a file written there is created in the resolved folder.
Resolution Resolve(const MappedPath& mapped) {
  Resolution result{mapped.base, true};
  for (std::string_view component : mapped.components) {
    std::string exact = Join(result.path, component);
    if (!result.hit || NamePresent(exact)) {
      result.path = std::move(exact);
      continue;
    }
    if (const std::optional<std::string> match = FindNoCase(result.path, component)) {
      result.path = Join(result.path, *match);
    } else {
      result.path = std::move(exact);
      result.hit = false;
    }
  }
  return result;
}

std::optional<std::string> CachedHit(const std::string& key) {
  std::string resolved;
  {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    const auto it = g_cache.find(key);
    if (it == g_cache.end()) return std::nullopt;
    resolved = it->second;
  }
  if (NamePresent(resolved)) return resolved;
  // The file went away (or was renamed); a later look-up must search again.
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  const auto it = g_cache.find(key);
  if (it != g_cache.end() && it->second == resolved) g_cache.erase(it);
  return std::nullopt;
}

void RememberHit(const std::string& key, const std::string& resolved) {
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  if (g_cache.size() >= kMaxCachedPaths) g_cache.clear();
  g_cache[key] = resolved;
}

Resolution ResolveMapped(const MappedPath& mapped) {
  if (std::optional<std::string> hit = CachedHit(mapped.joined)) return {*hit, true};
  Resolution resolved = Resolve(mapped);
  // Misses are not remembered: the file may be created later (saved games).
  if (resolved.hit) RememberHit(mapped.joined, resolved.path);
  return resolved;
}

// The same place in the player's folder as the host path in the game's;
// none when no player's folder is set or the path lies outside the game's.
std::optional<std::string> PlayerPlace(const std::string& path) {
  FolderOverlay overlay;
  {
    std::lock_guard<std::mutex> lock(g_overlayMutex);
    overlay = g_overlay;
  }
  if (overlay.playerFolder.empty()) return std::nullopt;
  const std::string& game = overlay.gameFolder;
  if (path.compare(0, game.size(), game) != 0) return std::nullopt;
  if (path.size() > game.size() && path[game.size()] != '/') return std::nullopt;
  // The rest begins with its separator.
  std::string place = overlay.playerFolder;
  place.append(path, game.size());
  return place;
}

// Both places of a game path: the player's (when a player's folder covers
// it) and the game's.
struct Places {
  std::optional<Resolution> player;
  Resolution game;
};

Places ResolvePlaces(std::string_view gamePath) {
  g_lookups.fetch_add(1, std::memory_order_relaxed);
  const MappedPath mapped = Map(gamePath);
  Places places{std::nullopt, ResolveMapped(mapped)};
  const std::optional<std::string> player = PlayerPlace(mapped.joined);
  if (!player) return places;
  places.player = ResolveMapped(Map(*player));
  // The player's copy of one of the game's files is spelt as the game's
  // file, which every spelling of its name then finds.
  if (places.player->hit || !places.game.hit) return places;
  if (const std::optional<std::string> spelt = PlayerPlace(places.game.path))
    places.player = ResolveMapped(Map(*spelt));
  return places;
}

// Opens for reading only a file that holds bytes: a pipe, a device or a
// folder in a file's place is refused (EINVAL, EISDIR) before a read could
// wait for ever on a writer that never comes. The open itself does not wait.
std::FILE* OpenRegularFile(const std::string& path, const char* mode) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat info;
  int refused = 0;
  if (fstat(descriptor, &info) != 0) {
    refused = errno;
  } else if (!S_ISREG(info.st_mode)) {
    refused = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  } else if (fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
    refused = errno;
  }
  std::FILE* file = refused ? nullptr : fdopen(descriptor, mode);
  if (!file) {
    if (!refused) refused = errno;
    ::close(descriptor);
    errno = refused;
  }
  return file;
}

bool WriteAll(int descriptor, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(descriptor, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A write's temporary is the file's name, this mark and the six letters and
// digits mkstemp puts in place of its X's. The mark keeps a player's own
// copy beside it (a ".backup", say) from reading as a temporary of ours.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kTemporaryRandom = "XXXXXX";

bool IsTemporaryNameOf(std::string_view name, std::string_view base) {
  if (name.size() != base.size() + kTemporaryMark.size() + kTemporaryRandom.size() ||
      name.substr(0, base.size()) != base || name.substr(base.size(), kTemporaryMark.size()) != kTemporaryMark) {
    return false;
  }
  for (char c : name.substr(base.size() + kTemporaryMark.size())) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool IsWritingMode(std::string_view mode) { return mode.find_first_of("wa+") != mode.npos; }
bool KeepsContent(std::string_view mode) { return IsWritingMode(mode) && mode.find('w') == mode.npos; }

}  // namespace

std::string ResolvePath(std::string_view gamePath) {
  const Places places = ResolvePlaces(gamePath);
  if (places.player && places.player->hit) return places.player->path;
  return places.game.path;
}

std::string ResolvePathForWriting(std::string_view gamePath) {
  const Places places = ResolvePlaces(gamePath);
  if (!places.player) return places.game.path;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(places.player->path).parent_path(), ignored);
  return places.player->path;
}

std::vector<std::string> ResolveEveryPath(std::string_view gamePath) {
  const Places places = ResolvePlaces(gamePath);
  std::vector<std::string> found;
  if (places.player && places.player->hit) found.push_back(places.player->path);
  if (places.game.hit) found.push_back(places.game.path);
  return found;
}

bool CopyToPlayerFolder(std::string_view gamePath) {
  const Places places = ResolvePlaces(gamePath);
  if (!places.player || places.player->hit || !places.game.hit) return true;
  struct stat info;
  if (stat(places.game.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return true;
  std::string content;
  if (!ReadHostFile(places.game.path, content)) return false;
  // The game's files may have been installed read-only; the player's copy is
  // the player's to change.
  return ReplaceFile(ResolvePathForWriting(gamePath), content, (info.st_mode & 0777) | S_IRUSR | S_IWUSR);
}

bool RenewPlayerCopy(std::string_view gamePath) {
  const Places places = ResolvePlaces(gamePath);
  if (!places.player) return true;
  RemoveTemporariesOf(ResolvePathForWriting(gamePath));
  if (places.player->hit) {
    struct stat info;
    std::string content;
    const bool usable = stat(places.player->path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                        info.st_size > 0 && ReadHostFile(places.player->path, content);
    if (usable || !places.game.hit) return true;
    // Taken as missing: it goes only when the game's copy can replace it.
    std::string original;
    if (!ReadHostFile(places.game.path, original)) return false;
    return ReplaceFile(places.player->path, original, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
  }
  return CopyToPlayerFolder(gamePath);
}

bool ReplaceFile(const std::string& hostPath, std::string_view content, unsigned mode) {
  std::string temporary = hostPath + std::string(kTemporaryMark) + std::string(kTemporaryRandom);
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) return false;
  bool ok = WriteAll(descriptor, content) && fchmod(descriptor, mode_t(mode)) == 0 && fsync(descriptor) == 0;
  int error = ok ? 0 : errno;
  if (::close(descriptor) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temporary.c_str(), hostPath.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (ok) return true;
  ::unlink(temporary.c_str());
  errno = error;
  return false;
}

void RemoveTemporariesOf(const std::string& hostPath) {
  const std::filesystem::path path(hostPath);
  const std::string base = path.filename().string();
  std::error_code error;
  for (std::filesystem::directory_iterator entries(path.parent_path(), error), end; !error && entries != end;
       entries.increment(error)) {
    // The temporaries are regular files that mkstemp made: a link of that
    // name is not one.
    std::error_code kind;
    if (entries->is_symlink(kind) || !entries->is_regular_file(kind) ||
        !IsTemporaryNameOf(entries->path().filename().string(), base)) {
      continue;
    }
    std::error_code ignored;
    std::filesystem::remove(entries->path(), ignored);
  }
}

bool ReadHostFile(const std::string& hostPath, std::string& out) {
  out.clear();
  std::FILE* file = OpenRegularFile(hostPath, "rb");
  if (!file) return false;
  char chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.append(chunk, got);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  if (!ok) out.clear();
  return ok;
}

void SetPlayerFolder(const std::string& gameFolder, const std::string& playerFolder) {
  std::lock_guard<std::mutex> lock(g_overlayMutex);
  const bool off = gameFolder.empty() || playerFolder.empty();
  g_overlay = off ? FolderOverlay{} : FolderOverlay{gameFolder, playerFolder};
}

std::FILE* OpenFile(std::string_view gamePath, const char* mode) {
  if (!IsWritingMode(mode)) return OpenRegularFile(ResolvePath(gamePath), mode);
  if (KeepsContent(mode) && !CopyToPlayerFolder(gamePath)) return nullptr;
  return std::fopen(ResolvePathForWriting(gamePath).c_str(), mode);
}

bool FileExists(std::string_view gamePath) {
  struct stat info;
  return stat(ResolvePath(gamePath).c_str(), &info) == 0;
}

bool ReadWholeFile(std::string_view gamePath, std::string& out) { return ReadHostFile(ResolvePath(gamePath), out); }

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  std::string cwd(buffer.data());
  while (cwd.size() > 1 && cwd.back() == '/') cwd.pop_back();
  return cwd;
}

void ClearPathCache() {
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  g_cache.clear();
}

uint64_t PathLookupCount() { return g_lookups.load(std::memory_order_relaxed); }

}  // namespace plat
