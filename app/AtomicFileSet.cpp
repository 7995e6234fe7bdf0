/*
 * Writes a group of files through temporaries and puts them into place together. Each Open call
 * adds one entry holding its final path, its temporary path and a stream on the temporary. Commit
 * first closes every stream (flush, fsync, close). Only if all of that succeeded does it rename
 * the temporaries, then it deletes whatever temporaries remain. The destructor runs the same close
 * and delete, so a set that was never committed leaves no files behind. The first error seen is
 * kept for FailedPath and FailedError.
 */
#include "app/AtomicFileSet.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/os/Path.h"

namespace {

// Makes the file's data durable before it is renamed into place.
bool SyncToDisk(std::FILE* file) { return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0; }

// Makes the renames in the folder durable.
void SyncFolder(const std::filesystem::path& folder) {
  // O_DIRECTORY makes the open fail on anything but a folder; on failure the sync is skipped, so
  // the call does nothing.
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

AtomicFileSet::~AtomicFileSet() {
  CloseAll();
  // Entries that were renamed have a cleared temporaryPath and are kept; every other temporary is
  // deleted.
  RemoveTemporaries();
}

SceneStream& AtomicFileSet::Open(const EngineString& gamePath) {
  Entry entry;
  entry.finalPath = plat::ResolvePathForWriting(gamePath.Std());
  entry.temporaryPath = entry.finalPath + kTemporarySuffix;
  std::error_code ignored;
  // Errors here are ignored; a folder that could not be made shows up as a failed fopen.
  std::filesystem::create_directories(std::filesystem::path(entry.finalPath).parent_path(), ignored);
  entry.file = std::fopen(entry.temporaryPath.c_str(), "wb");
  // errno is read straight after fopen, before any other call can change it.
  if (!entry.file) NoteFailure(entry.finalPath, errno);
  entry.stream = std::make_unique<SceneStream>(entry.file);
  m_entries.push_back(std::move(entry));
  // The stream lives behind a unique_ptr, so the returned reference stays valid when later Open
  // calls reallocate m_entries.
  return *m_entries.back().stream;
}

bool AtomicFileSet::CloseAll() {
  bool good = true;
  for (Entry& entry : m_entries) {
    if (!entry.stream) continue;
    const bool streamed = entry.stream->Good();
    const bool synced = streamed && SyncToDisk(entry.file);
    // errno is captured before Close, which could overwrite it.
    const int syncError = synced ? 0 : errno;
    const bool closed = entry.stream->Close();
    if (!(synced && closed)) {
      good = false;
      // A good stream whose sync failed reports the sync's errno; otherwise the stream's own
      // system error is reported.
      NoteFailure(entry.finalPath, streamed && !synced ? syncError : entry.stream->SystemError());
    }
    // A reset stream marks the entry closed, so the destructor's second CloseAll skips it.
    entry.stream.reset();
  }
  return good;
}

bool AtomicFileSet::RenameAll() {
  if (m_entries.empty()) return true;
  // The first file names the set: it goes into place after all others.
  std::vector<Entry*> order;
  for (std::size_t i = 1; i < m_entries.size(); ++i) order.push_back(&m_entries[i]);
  // For example, entries A, B and C are renamed in the order B, C, A.
  order.push_back(&m_entries.front());
  // A set written over an older one: the older first file goes before any
  // companion is replaced, so that no moment shows it beside new companions.
  const std::filesystem::path firstPath(m_entries.front().finalPath);
  std::error_code missing;
  // remove returns true only if the file existed, and only then is the folder synced. A
  // single-file set skips this step because its one rename replaces the old file directly.
  if (m_entries.size() > 1 && std::filesystem::remove(firstPath, missing)) SyncFolder(firstPath.parent_path());
  for (Entry* entry : order) {
    std::error_code error;
    std::filesystem::rename(entry->temporaryPath, entry->finalPath, error);
    if (error) {
      NoteFailure(entry->finalPath, error.value());
      // Temporaries after the failed one keep their path, so Commit's RemoveTemporaries deletes
      // them.
      return false;
    }
    entry->temporaryPath.clear();
  }
  SyncFolder(std::filesystem::path(m_entries.front().finalPath).parent_path());
  return true;
}

bool AtomicFileSet::Commit() {
  // The && operator means RenameAll runs only when every file was written, synced and closed
  // without error.
  const bool committed = CloseAll() && RenameAll();
  RemoveTemporaries();
  return committed;
}

void AtomicFileSet::NoteFailure(const std::string& path, int error) {
  if (!m_failedPath.empty()) return;
  m_failedPath = path;
  m_failedError = error;
}

void AtomicFileSet::RemoveTemporaries() {
  for (Entry& entry : m_entries) {
    if (entry.temporaryPath.empty()) continue;
    std::error_code ignored;
    std::filesystem::remove(entry.temporaryPath, ignored);
    entry.temporaryPath.clear();
  }
}
