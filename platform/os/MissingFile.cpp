#include "platform/os/MissingFile.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "platform/os/Path.h"

namespace plat {

namespace {

std::mutex g_mutex;
std::set<std::string> g_reported;

// Says the line unless the file was said before; path is the system's.
void SayOnce(std::string_view what, const std::string& path, const std::string& line) {
  {
    // What is missing may be named below a folder that stands: each is said.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_reported.insert(std::string(what) + " " + path).second) return;
  }
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

// A reason may quote the broken file's bytes: those that are no printable
// text show as '?'.
std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') c = '?';
  }
  return out;
}

}  // namespace

void ReportMissingFile(std::string_view what, std::string_view gamePath, std::string_view consequence) {
  const std::string path = ResolvePath(gamePath);
  SayOnce(what, path,
          "halvenor: the " + std::string(what) + " " + path + " is missing; " + std::string(consequence) + ".\n");
}

bool ReportIfMissing(std::string_view what, std::string_view gamePath, std::string_view consequence) {
  if (FileExists(gamePath)) return false;
  ReportMissingFile(what, gamePath, consequence);
  return true;
}

void ReportUnreadableFile(std::string_view what, std::string_view gamePath, std::string_view reason,
                          std::string_view consequence) {
  const std::string path = ResolvePath(gamePath);
  // The platform's readers begin their reasons with the game path, which
  // the line already names as the system writes it.
  const std::string prefix = std::string(gamePath) + ": ";
  if (reason.substr(0, prefix.size()) == prefix) reason.remove_prefix(prefix.size());
  SayOnce(what, path,
          "halvenor: the " + std::string(what) + " " + path + " cannot be read (" + Printable(reason) + "); " +
              std::string(consequence) + ".\n");
}

void ReportMissingOrUnreadable(std::string_view what, std::string_view gamePath, std::string_view reason,
                               std::string_view consequence) {
  if (ReportIfMissing(what, gamePath, consequence) || reason.empty()) return;
  ReportUnreadableFile(what, gamePath, reason, consequence);
}

}  // namespace plat
