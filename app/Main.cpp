// halvenor: the game. It finds its data folder (see EnterGameFolder.h); see
// ShellOptions.h for the command line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/CIniFile.h"
#include "app/EnterGameFolder.h"
#include "app/GameShell.h"
#include "app/InputScript.h"
#include "app/ShellOptions.h"
#include "app/VAvazadOvurUrovi.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/gl/GlBackend.h"
#include "platform/gfx/gl/leaks/DisplayLeaks.h"
#include "platform/input/SdlInput.h"
#include "platform/os/Window.h"

namespace {

// Exit code 1 is used when the game cannot run (no data folder, no window, no memory); 2 is used
// for a bad command line or a script that fails to load.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// The window's size until the settings are read.
constexpr int kInitialWidth = 800;
constexpr int kInitialHeight = 600;

// The folders named on the command line are taken from where the program
// was started, before it enters its data folder.
void MakeFoldersAbsolute(ShellOptions& options) {
  // A failure to make a path absolute is not reported here.
  std::error_code ignored;
  options.screenshotDir = std::filesystem::absolute(options.screenshotDir, ignored).string();
  // An empty folder name stays empty, so the later checks still read it as not given.
  if (!options.dataFolder.empty()) options.dataFolder = std::filesystem::absolute(options.dataFolder, ignored).string();
  if (!options.inputScript.empty()) {
    options.inputScript = std::filesystem::absolute(options.inputScript, ignored).string();
  }
}

int RunGame(const ShellOptions& options, InputScript* script, plat::WindowHandle window) {
  // A headless window gets no GL backend, input connection or kept-loaded renderer.
  const bool live = plat::IsLiveWindow(window);
  if (live) {
    plat::RegisterGlBackend();
    plat::ConnectWindowInput();
  }
  plat::SetWindowProcedure(window, MainWndProc);
  std::unique_ptr<VAvazadOvurUrovi> game = CreateMainObject();
  if (!game) {
    std::fprintf(stderr, "halvenor: not enough memory for the game\n");
    return kExitFailure;
  }
  game->Init(window, plat::ProcessInstance());
  // Cleared before the display is set up and the resources are loaded.
  game->resourcesReady = 0;
  SetUpDisplay(*game, window);
  if (live) plat::KeepRendererLoaded();
  // Hidden for the whole run and shown again only after the game object is destroyed.
  plat::ShowCursor(false);
  if (options.skipIntro) game->SkipIntroVideos();
  game->InitResources();
  // The script pointer is null when no script was named, and the loop then runs without one.
  const int exitCode =
      RunMainLoop(*game, LoopOptions{options.frames, options.screenshotFrames, options.screenshotDir, script});
  // The game is destroyed before main destroys the window it was given.
  game.reset();
  plat::ShowCursor(true);
  return exitCode;
}

}  // namespace

// The steps run in a fixed order: options, absolute paths, entering the data folder, loading the
// script, the headless choice, then the window.
int main(int argc, char** argv) {
  ShellOptions options;
  std::string error;
  if (!ParseShellOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "halvenor: %s\n%s", error.c_str(), ShellUsage());
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(ShellUsage(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", kGameName, HALVENOR_VERSION);
    return 0;
  }
  MakeFoldersAbsolute(options);
  if (!EnterGameFolder(options.dataFolder, error)) {
    std::fprintf(stderr, "halvenor: %s\n", error.c_str());
    return kExitFailure;
  }
  InputScript script;
  // The script's path was made absolute before the folder changed, so it still names the file the
  // user gave.
  if (!options.inputScript.empty() && !script.Load(options.inputScript, error)) {
    std::fprintf(stderr, "halvenor: %s\n", error.c_str());
    return kExitUsage;
  }
  // Every service (drawing, sound, music, video) follows the one choice in
  // the environment; --headless makes it.
  if (plat::BackendFromCommandLine(argc, argv) == plat::WindowBackend::Headless) setenv("HALVENOR_HEADLESS", "1", 1);
  // FromEnvironment reads the headless choice set just above.
  const plat::WindowHandle window =
      plat::CreateGameWindow(kGameWindowTitle, kInitialWidth, kInitialHeight, plat::WindowBackend::FromEnvironment);
  if (!window) {
    std::fprintf(stderr, "halvenor: no display to open a window on (use --headless)\n");
    return kExitFailure;
  }
  const int exitCode = RunGame(options, options.inputScript.empty() ? nullptr : &script, window);
  // The live backend factory is cleared before the window goes away.
  plat::SetLiveBackendFactory({});
  plat::DestroyGameWindow(window);
  return exitCode;
}
