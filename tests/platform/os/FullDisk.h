#pragma once
// A folder on a full disk, for tests of writes that meet one. Where the test
// may mount (as the superuser), it is a small tmpfs of its own filled up by
// one file, and a write fails as on a full disk (ENOSPC). Elsewhere it is a
// scratch folder under a file-size limit of 0 (SIGXFSZ ignored), where a
// write fails the same way with EFBIG; the limit holds for the whole
// process until Free. Free makes room: the filling file goes, or the limit.
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace plat::test {

class FullDisk {
 public:
  static constexpr const char* kRoom = "size=16m";

  FullDisk() {
    std::string pattern = (std::filesystem::temp_directory_path() / "halvenor-full-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    m_folder = pattern;
    m_mounted = ::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, kRoom) == 0;
    if (!m_mounted) getrlimit(RLIMIT_FSIZE, &m_kept);
    Fill();
  }
  ~FullDisk() {
    if (m_folder.empty()) return;
    Free();
    if (m_mounted) ::umount2(m_folder.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  const std::string& Folder() const { return m_folder; }
  bool Ready() const { return m_mounted ? m_filled : m_limited; }
  bool IsSmallDisk() const { return m_mounted; }
  // What a write fails with while the disk is full.
  int Error() const { return m_mounted ? ENOSPC : EFBIG; }

  void Free() {
    if (m_mounted) {
      std::error_code ignored;
      std::filesystem::remove(Filling(), ignored);
      m_filled = false;
    } else if (m_limited) {
      setrlimit(RLIMIT_FSIZE, &m_kept);
      std::signal(SIGXFSZ, m_keptSignal);
      m_limited = false;
    }
  }
  // Full again after Free.
  void Fill() {
    if (m_mounted) {
      m_filled = FillUp();
    } else if (!m_limited) {
      m_keptSignal = std::signal(SIGXFSZ, SIG_IGN);
      rlimit none = m_kept;
      none.rlim_cur = 0;
      m_limited = setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
  }

 private:
  std::string Filling() const { return m_folder + "/.filling"; }
  bool FillUp() const {
    std::FILE* file = std::fopen(Filling().c_str(), "wb");
    if (!file) return false;
    const std::vector<char> block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
    }
    std::clearerr(file);
    while (std::fputc('x', file) != EOF && std::fflush(file) == 0) {
    }
    std::fclose(file);
    return true;
  }

  std::string m_folder;
  bool m_mounted = false;
  bool m_limited = false;
  bool m_filled = false;
  rlimit m_kept{};
  void (*m_keptSignal)(int) = SIG_DFL;
};

}  // namespace plat::test
