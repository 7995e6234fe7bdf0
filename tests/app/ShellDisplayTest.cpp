// The display the entry function sets up from the player's settings, on a
// copy of the demo park whose GUI description for the chosen screen size
// may be gone or broken: the game loads as at start and its game bar must
// lie within the picture it draws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/DisplaySettings.h"
#include "app/GameShell.h"
#include "app/VAvazadOvurUrovi.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "gui/core/CGuiElement.h"
#include "park/GuiIds.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Path.h"
#include "platform/os/Window.h"

namespace {

namespace fs = std::filesystem;

constexpr float kLoadingFrameSeconds = 0.1f;
constexpr const char* kScaledDescription = "guifiles/GuiXML_800x600.xml";

enum class Fault { None, Delete, Cut, Junk };

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file of the copy given bytes of its own: the copy's files are links to
// the park's, which must not change.
void Replace(const fs::path& path, const std::string& bytes) {
  fs::remove(path);
  std::ofstream(path, std::ios::binary) << bytes;
}

class ShellDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = fs::current_path();
    // Folders of their own for each run: a broken file is named once at its
    // path in a process.
    static int runs = 0;
    m_copies =
        fs::temp_directory_path() / ("halvenor-display-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    plat::ClearMessageBoxes();
  }
  void TearDown() override {
    m_game.reset();
    if (m_window) plat::DestroyGameWindow(m_window);
    fs::current_path(m_previous);
    plat::ClearPathCache();
    plat::ClearMessageBoxes();
    fs::remove_all(m_copies);
  }

  // The demo park, its settings asking for 800x600 and its description for
  // that size broken as the fault says, in a folder of that name (a file is
  // named once at its path).
  void CopyParkWith(Fault fault, const std::string& name) {
    m_copy = m_copies / name;
    fs::create_directories(m_copies);
    fs::copy(HALVENOR_PARK_DIR, m_copy, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    std::string settings = ReadBytes(m_copy / "guifiles" / "Options.ini");
    const std::string chosen = "Resolution=1";
    ASSERT_NE(settings.find(chosen), std::string::npos);
    settings.replace(settings.find(chosen), chosen.size(), "Resolution=0");
    Replace(m_copy / "guifiles" / "Options.ini", settings);
    const fs::path scaled = m_copy / kScaledDescription;
    std::string bytes = ReadBytes(scaled);
    switch (fault) {
      case Fault::None:
        return;
      case Fault::Delete:
        fs::remove(scaled);
        return;
      case Fault::Cut:
        bytes.resize(bytes.size() / 2);
        break;
      case Fault::Junk:
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 131 + 7);
        break;
    }
    Replace(scaled, bytes);
  }

  // The start of the program in the copy: the main object, the display as
  // the entry function sets it up, then the loading, until it is over.
  DisplaySettings Start() {
    fs::current_path(m_copy);
    plat::ClearPathCache();
    m_window = plat::CreateGameWindow(kGameWindowTitle, 800, 600, plat::WindowBackend::Headless);
    m_game = CreateMainObject();
    m_game->Init(m_window, nullptr);
    const DisplaySettings display = SetUpDisplay(*m_game, m_window);
    m_game->SkipIntroVideos();
    m_game->InitResources();
    m_game->JoinLoadingThreads();
    while (m_game->initialLoadingStarted.load()) m_game->Frame(kLoadingFrameSeconds);
    return display;
  }

  fs::path m_copies;
  fs::path m_copy;
  fs::path m_previous;
  plat::WindowHandle m_window = nullptr;
  std::unique_ptr<VAvazadOvurUrovi> m_game;
};

}  // namespace

// 800x600 is kept while its description reads; gone, cut or junk, the
// game runs at the standard description's size and names the file, on the
// standard error and in a message, and in each case the game bar lies
// within the picture.
TEST_F(ShellDisplayTest, TheGameBarLiesWithinThePictureWhateverBecameOfTheSizesDescription) {
  const struct {
    const char* what;
    Fault fault;
    int32_t width, height;
    const char* said;  // after the file's path
  } cases[] = {
      {"whole", Fault::None, 800, 600, nullptr},
      {"deleted", Fault::Delete, 1024, 768, " is missing; the game runs at 1024x768, the standard description's size."},
      {"cut", Fault::Cut, 1024, 768, " cannot be read ("},
      {"junk", Fault::Junk, 1024, 768, " cannot be read ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CopyParkWith(c.fault, c.what);
    ::testing::internal::CaptureStderr();
    const DisplaySettings display = Start();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(display.width, c.width);
    EXPECT_EQ(display.height, c.height);
    ASSERT_NE(g_device, nullptr);
    EXPECT_EQ(g_device->GetWidth(), c.width);
    EXPECT_EQ(g_device->GetHeight(), c.height);
    const CGuiElement* bar = m_game->FindElement(gui_ids::kGameBar);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->record, nullptr);
    EXPECT_GE(bar->record->x, 0);
    EXPECT_GE(bar->record->y, 0);
    EXPECT_LE(bar->record->x + bar->record->width, g_device->GetWidth()) << "x " << bar->record->x;
    EXPECT_LE(bar->record->y + bar->record->height, g_device->GetHeight()) << "y " << bar->record->y;
    const std::string named = "the GUI description " + (m_copy / kScaledDescription).string();
    const std::vector<plat::MessageBoxCall> boxes = plat::RecordedMessageBoxes();
    if (c.said) {
      EXPECT_NE(said.find("halvenor: " + named + c.said), std::string::npos) << said;
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text.rfind("T" + named.substr(1) + c.said, 0), 0u) << boxes[0].text;
    } else {
      EXPECT_EQ(said.find(named), std::string::npos) << said;
      EXPECT_TRUE(boxes.empty());
    }
    plat::ClearMessageBoxes();
    m_game.reset();
    plat::DestroyGameWindow(m_window);
    m_window = nullptr;
  }
}
