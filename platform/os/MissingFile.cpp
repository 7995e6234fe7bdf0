#include "platform/os/MissingFile.h"

#include <cctype>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/os/MessageBox.h"
#include "platform/os/Path.h"

namespace plat {

namespace {

constexpr const char* kTellCaption = "Data file";

std::mutex g_mutex;
std::set<std::string> g_reported;
// The message boxes held back while the game loads, and whether they are.
bool g_holding = false;
std::vector<std::string> g_held;

void ShowDataFileMessage(const std::string& text) { MessageBox(text, kTellCaption, kMbOk | kMbIconError); }

// How the sentence reaches the player: on the standard error, or there
// and in a message box.
enum class Reach { StandardError, MessageBox };

// Says the sentence ("the <what> <path> ...; <consequence>.") unless the
// file was said before; path is the system's.
void SayOnce(std::string_view what, const std::string& path, const std::string& sentence, Reach reach) {
  {
    // What is missing may be named below a folder that stands: each is said.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_reported.insert(std::string(what) + " " + path).second) return;
  }
  std::fputs(("halvenor: " + sentence + "\n").c_str(), stderr);
  std::fflush(stderr);
  if (reach != Reach::MessageBox) return;
  std::string text = sentence;
  text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_holding) return g_held.push_back(text);
  }
  ShowDataFileMessage(text);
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

void Missing(std::string_view what, std::string_view gamePath, std::string_view consequence, Reach reach) {
  const std::string path = ResolvePath(gamePath);
  SayOnce(what, path, "the " + std::string(what) + " " + path + " is missing; " + std::string(consequence) + ".",
          reach);
}

void Unreadable(std::string_view what, std::string_view gamePath, std::string_view reason, std::string_view consequence,
                Reach reach) {
  const std::string path = ResolvePath(gamePath);
  // The platform's readers begin their reasons with the game path, which
  // the line already names as the system writes it.
  const std::string prefix = std::string(gamePath) + ": ";
  if (reason.substr(0, prefix.size()) == prefix) reason.remove_prefix(prefix.size());
  SayOnce(what, path,
          "the " + std::string(what) + " " + path + " cannot be read (" + Printable(reason) + "); " +
              std::string(consequence) + ".",
          reach);
}

void MissingOrUnreadable(std::string_view what, std::string_view gamePath, std::string_view reason,
                         std::string_view consequence, Reach reach) {
  if (!FileExists(gamePath)) return Missing(what, gamePath, consequence, reach);
  if (!reason.empty()) Unreadable(what, gamePath, reason, consequence, reach);
}

}  // namespace

void ReportMissingFile(std::string_view what, std::string_view gamePath, std::string_view consequence) {
  Missing(what, gamePath, consequence, Reach::StandardError);
}

bool ReportIfMissing(std::string_view what, std::string_view gamePath, std::string_view consequence) {
  if (FileExists(gamePath)) return false;
  ReportMissingFile(what, gamePath, consequence);
  return true;
}

void ReportUnreadableFile(std::string_view what, std::string_view gamePath, std::string_view reason,
                          std::string_view consequence) {
  Unreadable(what, gamePath, reason, consequence, Reach::StandardError);
}

void ReportMissingOrUnreadable(std::string_view what, std::string_view gamePath, std::string_view reason,
                               std::string_view consequence) {
  MissingOrUnreadable(what, gamePath, reason, consequence, Reach::StandardError);
}

void TellMissingFile(std::string_view what, std::string_view gamePath, std::string_view consequence) {
  Missing(what, gamePath, consequence, Reach::MessageBox);
}

void TellMissingOrUnreadable(std::string_view what, std::string_view gamePath, std::string_view reason,
                             std::string_view consequence) {
  MissingOrUnreadable(what, gamePath, reason, consequence, Reach::MessageBox);
}

void HoldDataFileMessages() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_holding = true;
}

void ReleaseDataFileMessages(bool show) {
  std::vector<std::string> held;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_holding = false;
    held.swap(g_held);
  }
  if (!show || held.empty()) return;
  std::string text = held.size() == 1 ? "" : "Some of the game's files could not be used:\n\n";
  for (const std::string& line : held) text += line + "\n";
  text.pop_back();
  ShowDataFileMessage(text);
}

}  // namespace plat
