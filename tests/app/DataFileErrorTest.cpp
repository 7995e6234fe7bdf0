// A broken data file met while the park loads, the main loop's frames
// running beside the loading threads as they do at start. One the game
// cannot run without ends the game from one place once the threads are
// done: its message box, naming the file and what is wrong, then the quit
// with exit code 255, and the main object goes as on any quit. One the game
// can go without is left out as a missing one is, and said on the standard
// error.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
#include "engine/core/FatalDataError.h"
#include "platform/os/DebugOutput.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Path.h"
#include "platform/os/Window.h"
#include "platform/os/WindowMessages.h"
#include "tests/app/HeadlessGameFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kFrameSeconds = 0.02f;
// The exit code a run that loaded and plays on is given here.
constexpr int kPlaysOn = -1;
constexpr int kDataErrorExit = 255;

enum class Fault { Cut, Junk };

// Stops the thread that writes a line to the debugger output at that line
// until it is let go, so that a loading thread can be kept running past a
// point. A stopped thread goes on by itself after a minute, so that a game
// that waits for it cannot hang the test.
class LoadingLineHold {
 public:
  explicit LoadingLineHold(std::string line) : m_line(std::move(line)) {
    plat::SetDebugOutputSink([this](std::string_view text) {
      if (text != m_line) return;
      std::unique_lock<std::mutex> lock(m_mutex);
      m_held = true;
      m_changed.notify_all();
      m_changed.wait_for(lock, kLongestHold, [this] { return m_released; });
    });
  }
  ~LoadingLineHold() {
    Release();
    plat::SetDebugOutputSink({});
  }
  LoadingLineHold(const LoadingLineHold&) = delete;
  LoadingLineHold& operator=(const LoadingLineHold&) = delete;

  // True once the line's writer stands at it.
  bool WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, kLongestHold, [this] { return m_held; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_released = true;
    m_changed.notify_all();
  }

 private:
  static constexpr std::chrono::minutes kLongestHold{1};
  std::string m_line;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_held = false;
  bool m_released = false;
};

class DataFileErrorTest : public headlessgame::HeadlessGameFixture {
 protected:
  DataFileErrorTest() : HeadlessGameFixture(kWidth, kHeight) {}

  void SetUp() override {
    // A folder of its own for each run: a broken file is named once at its
    // path in a process.
    static int runs = 0;
    m_overlay = fs::temp_directory_path() /
                ("halvenor-data-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_overlay);
    fs::create_directories(m_overlay);
    plat::ResetMessageQueue();
    HeadlessGameFixture::SetUp();
    plat::SetPlayerFolder(HALVENOR_PARK_DIR, m_overlay.string());
  }
  void TearDown() override {
    HeadlessGameFixture::TearDown();
    plat::SetPlayerFolder("", "");
    plat::ResetMessageQueue();
    plat::ClearPathCache();
    fs::remove_all(m_overlay);
  }

  // The park's file, cut to half its length or filled with random bytes of
  // its length, in the player's folder laid over the park; its host path.
  std::string Break(const std::string& relative, Fault fault) {
    std::ifstream in(fs::path(HALVENOR_PARK_DIR) / relative, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (fault == Fault::Cut) {
      bytes.resize(bytes.size() / 2);
    } else {
      std::mt19937 random(static_cast<unsigned>(bytes.size()));
      for (char& byte : bytes) byte = static_cast<char>(random());
    }
    const fs::path broken = m_overlay / relative;
    fs::create_directories(broken.parent_path());
    std::ofstream(broken, std::ios::binary) << bytes;
    plat::ClearPathCache();
    return broken.string();
  }

  // The park's folder copied whole into the player's folder, which a
  // folder's listing then reads alone.
  void CopyFolder(const std::string& relative) {
    fs::create_directories((m_overlay / relative).parent_path());
    fs::copy(fs::path(HALVENOR_PARK_DIR) / relative, m_overlay / relative, fs::copy_options::recursive);
    plat::ClearPathCache();
  }

  // A new main object on the window, as the program makes it.
  void NewGame() {
    game.reset();
    plat::ResetMessageQueue();
    plat::ClearMessageBoxes();
    game = std::make_unique<VAvazadOvurUrovi>();
    game->Init(window, nullptr);
    game->InitDevice(kWidth, kHeight, 32, 0);
  }

  void ExpectEndsWithItsMessage(const std::string& broken);

  // The start: the resources, then frames beside the loading threads until
  // the game has loaded or has posted its quit. The quit's exit code, or
  // kPlaysOn.
  int RunUntilLoadedOrQuit() {
    game->SkipIntroVideos();
    game->InitResources();
    for (;;) {
      game->Frame(kFrameSeconds);
      if (const int quit = PostedQuit(); quit != kPlaysOn) return quit;
      if (!game->initialLoadingStarted.load()) return kPlaysOn;
    }
  }

  // The quit's exit code, when one waits; kPlaysOn when none.
  static int PostedQuit() {
    plat::Message message;
    while (plat::PeekMessage(message)) {
      if (message.message == plat::kWmQuit) return int(message.wParam);
    }
    return kPlaysOn;
  }

  fs::path m_overlay;  // the player's folder
};

}  // namespace

// The game's end for a file it cannot do without: the loading threads ran
// to their end, one message box names the file and what is wrong with it,
// and the quit carries exit code 255; frames after it draw nothing.
void DataFileErrorTest::ExpectEndsWithItsMessage(const std::string& broken) {
  EXPECT_EQ(RunUntilLoadedOrQuit(), kDataErrorExit);
  EXPECT_EQ(game->initialLoadingDone.load(), 1) << "the loading thread ran to its end";
  EXPECT_EQ(game->aiManagerDone.load(), 1);
  EXPECT_FALSE(game->FrameWithoutDrawing(kFrameSeconds));
  const std::vector<plat::MessageBoxCall> boxes = plat::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "XML Parsing error");
  EXPECT_EQ(boxes[0].text.rfind("XML Parsing error inside file '" + broken + "'.\n", 0), 0u) << boxes[0].text;
  EXPECT_EQ(boxes[0].style, plat::kMbTopmost | plat::kMbIconError);
  EXPECT_EQ(game->initialLoadingStarted.load(), 0) << "nothing waits for the loading any longer";
  EXPECT_FALSE(game->TakesPlayerInput());
}

// The park entrance's build item filled with junk once made the game crash
// at times: it was ended from a loading thread while the others still ran.
// Now the frames run on beside the loading threads until they are done.
TEST_F(DataFileErrorTest, ABrokenEntranceEndsTheGameOnlyOnceTheLoadingThreadsAreDone) {
  const std::string broken = Break("objects/builditems/Bejarat.xml", Fault::Junk);
  NewGame();
  ExpectEndsWithItsMessage(broken);
}

// However long a loading thread runs on after the error, the game waits
// for it: while the thread is held past the broken entrance, the frames
// draw the loading screen and neither the box nor the quit comes; once it
// is let go, they do, and a loop that runs frames until the loading is over
// (the benches', the test fixture's) ends.
TEST_F(DataFileErrorTest, TheGameEndsForABrokenFileOnlyOnceAHeldLoadingThreadIsLetGo) {
  constexpr int kHeldFrames = 20;
  constexpr int kMostFramesAfter = 3;
  const std::string broken = Break("objects/builditems/Bejarat.xml", Fault::Junk);
  NewGame();
  LoadingLineHold hold("Create Birds\n");  // the step after the single objects
  game->SkipIntroVideos();
  game->InitResources();
  ASSERT_TRUE(hold.WaitUntilHeld());
  ASSERT_TRUE(PendingFatalDataError().has_value());
  for (int n = 0; n < kHeldFrames; ++n) game->Frame(kFrameSeconds);
  EXPECT_TRUE(plat::RecordedMessageBoxes().empty());
  EXPECT_EQ(PostedQuit(), kPlaysOn);
  EXPECT_EQ(game->initialLoadingStarted.load(), 1);
  hold.Release();
  game->JoinLoadingThreads();
  int frames = 0;
  while (game->initialLoadingStarted.load() && frames < kMostFramesAfter) {
    game->Frame(kFrameSeconds);
    ++frames;
  }
  EXPECT_LT(frames, kMostFramesAfter) << "the loading never counted as over";
  EXPECT_EQ(PostedQuit(), kDataErrorExit);
  ASSERT_EQ(plat::RecordedMessageBoxes().size(), 1u);
  EXPECT_NE(plat::RecordedMessageBoxes()[0].text.find(broken), std::string::npos);
}

// Every file the game cannot run without, broken, ends it the same way;
// the park entrance's build item again and again.
TEST_F(DataFileErrorTest, EveryFileTheGameCannotRunWithoutEndsItTheSameWayRunAfterRun) {
  constexpr int kEntranceRuns = 5;
  struct Case {
    const char* file;
    Fault fault;
    int runs;
  };
  const Case cases[] = {
      {"objects/builditems/Bejarat.xml", Fault::Junk, kEntranceRuns},
      {"guifiles/GuiXML.xml", Fault::Cut, 1},
      {"Scenes/events/Events_NL.xml", Fault::Junk, 1},
      {"Scenes/scenarios/scenarios_NL.xml", Fault::Cut, 1},
  };
  for (const Case& c : cases) {
    const std::string broken = Break(c.file, c.fault);
    for (int run = 1; run <= c.runs; ++run) {
      SCOPED_TRACE(std::string(c.file) + " run " + std::to_string(run));
      NewGame();
      ExpectEndsWithItsMessage(broken);
    }
    fs::remove(broken);
  }
}

// A ride's description that does not read is left out as a missing one is:
// the park loads and plays on without the ride, and the file is named, on
// the standard error and, once the loading is over, in one message with
// what the build book can no longer build.
TEST_F(DataFileErrorTest, ABrokenRideDescriptionLeavesTheRideOutAndThePlayGoesOn) {
  struct Case {
    const char* file;
    const char* type;
    Fault fault;
    const char* other;  // a ride that stays
  };
  const Case cases[] = {
      {"objects/ini/rides/Attr_Carousel.xml", "Attr_Carousel", Fault::Cut, "Attr_SwingBoat"},
      {"objects/ini/rides/Attr_SwingBoat.xml", "Attr_SwingBoat", Fault::Junk, "Attr_Carousel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::remove_all(m_overlay / "objects");
    CopyFolder("objects/ini");
    const std::string broken = Break(c.file, c.fault);
    NewGame();
    ::testing::internal::CaptureStderr();
    const int end = RunUntilLoadedOrQuit();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(end, kPlaysOn);
    EXPECT_NE(said.find("halvenor: the object description " + broken + " cannot be read ("), std::string::npos)
        << said;
    const std::vector<plat::MessageBoxCall> boxes = plat::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Data file");
    EXPECT_EQ(
        boxes[0].text.rfind(
            "Some of the game's files could not be used:\n\nThe object description " + broken + " cannot be read (", 0),
        0u)
        << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("\nThe description of the object type " + std::string(c.type) + " in " +
                                 (m_overlay / "objects" / "ini").string() +
                                 " is missing; its entry in the build book builds nothing."),
              std::string::npos)
        << boxes[0].text;
    ObjectTypeDescriptor type;
    EXPECT_FALSE(game->FindObjectTypeByName(c.type, &type, nullptr));
    EXPECT_TRUE(game->FindObjectTypeByName(c.other, &type, nullptr));
  }
}

// A description that is gone, of a kind no park needs placed but the game
// does (a level flag, a shop of the build book), is named once the loading
// is over, with what the game does without it, where nothing was said.
TEST_F(DataFileErrorTest, ADeletedFlagOrShopDescriptionIsNamedWithWhatTheGameDoesWithout) {
  CopyFolder("objects/ini");
  fs::remove(m_overlay / "objects/ini/flags/zaszlo_level2.xml");
  fs::remove(m_overlay / "objects/ini/shops/Shop_quessle01.xml");
  NewGame();
  EXPECT_EQ(RunUntilLoadedOrQuit(), kPlaysOn);
  const std::string folder = (m_overlay / "objects" / "ini").string();
  const std::vector<plat::MessageBoxCall> boxes = plat::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Data file");
  for (const std::string& sentence : {"The description of the object type zaszlo_level2 in " + folder +
                                          " is missing; a ride upgraded to level 2 shows no flag.",
                                      "The description of the object type Shop_quessle01 in " + folder +
                                          " is missing; its entry in the build book builds nothing."}) {
    EXPECT_NE(boxes[0].text.find(sentence), std::string::npos) << boxes[0].text;
  }
}
