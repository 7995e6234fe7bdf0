/*
 * Turns the command line into ShellOptions and supplies the usage text. ParseShellOptions reads
 * the arguments once, starting at argv[1]: four switches set flags, five options take the
 * following argument as their value, and anything else ends the parse with a message in error.
 * Counts go through PositiveNumber, and the screenshot frames go through FrameList, which sorts
 * them and drops repeats. The parse stops at the first bad argument and returns false, keeping
 * whatever earlier arguments had already set in out.
 */
#include "app/ShellOptions.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace {

// Only a whole decimal number from 1 to INT_MAX passes: strtol must use every character, set no
// errno and stay in range. So "12x", "0", "-3" and an overflowing value all fail and leave out
// untouched.
bool PositiveNumber(const std::string& text, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || value < 1 || value > INT_MAX) return false;
  out = int(value);
  return true;
}

// "N,M,..." into ascending frame numbers without repeats.
bool FrameList(const std::string& text, std::vector<int>& out) {
  size_t start = 0;
  // Using <= checks the piece after a trailing comma too: for "3,5," start reaches 4 and the empty
  // piece fails, and an empty text fails the same way.
  while (start <= text.size()) {
    // find returns npos for the last piece, and min turns that into the text's end.
    const size_t comma = std::min(text.find(',', start), text.size());
    int frame = 0;
    if (!PositiveNumber(text.substr(start, comma - start), frame)) return false;
    out.push_back(frame);
    start = comma + 1;
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return true;
}

}  // namespace

const char* ShellUsage() {
  return "usage: halvenor [--headless] [--skip-intro] [--frames N] [--screenshot-at N,M,...] [--screenshot-dir DIR]"
         " [--data DIR] [--input-script FILE] [--version] [--help]\n"
         "  --headless              no window, no GPU, no sound device (also HALVENOR_HEADLESS=1)\n"
         "  --skip-intro            go from the loading screen to the game without the intro videos\n"
         "  --frames N              quit after N frames with exit code 0\n"
         "  --screenshot-at N,M,... save the back buffer as a PNG after those frames\n"
         "  --screenshot-dir DIR    the folder of the screenshots (default .)\n"
         "  --data DIR              the game's data folder (otherwise the current folder, the program's folder,\n"
         "                          then the installed one)\n"
         "  --input-script FILE     play the clicks listed in the file (for tests)\n"
         "  --version               print the version and quit\n"
         "  --help                  print this and quit\n"
         "Saved games, settings and the log go beside the data when its folder can be written, and to\n"
         "$XDG_DATA_HOME/halvenor (~/.local/share/halvenor) when it cannot.\n";
}

bool ParseShellOptions(int argc, const char* const* argv, ShellOptions& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") {
      out.headless = true;
      continue;
    }
    if (arg == "--help") {
      out.help = true;
      continue;
    }
    if (arg == "--skip-intro") {
      out.skipIntro = true;
      continue;
    }
    if (arg == "--version") {
      out.version = true;
      continue;
    }
    if (arg != "--frames" && arg != "--screenshot-at" && arg != "--screenshot-dir" && arg != "--data" &&
        arg != "--input-script") {
      error = "unknown option " + std::string(arg);
      return false;
    }
    if (i + 1 >= argc) {
      error = std::string(arg) + " needs a value";
      return false;
    }
    // The ++i consumes the value, so it is never read as an option, even when it starts with
    // dashes.
    const std::string value = argv[++i];
    if (arg == "--frames" && !PositiveNumber(value, out.frames)) {
      error = "--frames needs a positive number, not \"" + value + "\"";
      return false;
    }
    if (arg == "--screenshot-at" && !FrameList(value, out.screenshotFrames)) {
      error = "--screenshot-at needs positive frame numbers separated by commas, not \"" + value + "\"";
      return false;
    }
    // Repeated options overwrite, so the last --data or --frames wins, while each --screenshot-at
    // adds to the frames already gathered.
    if (arg == "--screenshot-dir") out.screenshotDir = value;
    if (arg == "--data") out.dataFolder = value;
    if (arg == "--input-script") out.inputScript = value;
  }
  return true;
}
