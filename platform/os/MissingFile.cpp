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

}  // namespace

void ReportMissingFile(std::string_view what, std::string_view gamePath, std::string_view consequence) {
  const std::string path = ResolvePath(gamePath);
  {
    // What is missing may be named below a folder that stands: each is said.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_reported.insert(std::string(what) + " " + path).second) return;
  }
  const std::string line =
      "halvenor: the " + std::string(what) + " " + path + " is missing; " + std::string(consequence) + ".\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

bool ReportIfMissing(std::string_view what, std::string_view gamePath, std::string_view consequence) {
  if (FileExists(gamePath)) return false;
  ReportMissingFile(what, gamePath, consequence);
  return true;
}

}  // namespace plat
