/*
 * Tests SoundManager against a headless audio device driven by a fake clock. Each test writes
 * generated WAV images into its own temporary folder, loads them under names, then advances the
 * clock and checks playing state, play positions, buffer counts and volumes through Find. SetUp
 * installs the clock before Init, and TearDown removes both the clock and the folder. A
 * parameterized suite feeds damaged files and checks that loading fails, one message goes to
 * standard error, and the name stays unknown.
 */
#include "engine/media/SoundManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Globals.h"
#include "platform/audio/WavWriter.h"
#include "platform/os/Clock.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// 16-bit mono at 1000 Hz: one frame per millisecond of the fake clock.
Bytes Wav(std::uint32_t milliseconds) {
  // The data holds two zero bytes per frame, so Wav(500) carries 1000 bytes and lasts 500 ms on
  // the fake clock.
  return plat::WritePcmWav({1, 1000, 16}, Bytes(milliseconds * 2, 0));
}

class SoundManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The clock is installed first, so every play position in a test moves only through AdvanceMs.
    plat::SetClock(&clock_);
    std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterized test names contain '/', which would otherwise split the folder name into
    // subfolders.
    std::replace(test.begin(), test.end(), '/', '_');
    // The process id and test name keep concurrent runs and tests from sharing a folder.
    dir_ = fs::temp_directory_path() / ("halvenor_sound_" + std::to_string(getpid()) + "_" + test);
    fs::create_directories(dir_);
    // An ASSERT in SetUp stops the test before its body when the headless device cannot be opened.
    ASSERT_TRUE(sound_.Init(plat::OpenHeadlessAudioDevice()));
  }

  void TearDown() override {
    plat::SetClock(nullptr);
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }

  // Writes the bytes under the folder and returns the path of the file.
  EngineString File(const std::string& name, const Bytes& bytes) {
    const fs::path path = dir_ / name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string().c_str();
  }

  // Find's result is dereferenced unchecked, so callers pass only names that are loaded; at()
  // throws on an index past the buffer count.
  plat::SoundBuffer& Buffer(const char* name, std::size_t index = 0) { return *sound_.Find(name)->buffers.at(index); }

  int PlayingCount(const char* name) {
    int playing = 0;
    for (const auto& buffer : sound_.Find(name)->buffers) playing += buffer->IsPlaying() ? 1 : 0;
    return playing;
  }

  plat::FakeClock clock_;
  fs::path dir_;
  // Built with a null argument; the constructor registers this manager in g_sound.
  SoundManager sound_{nullptr};
};

TEST_F(SoundManagerTest, ConstructorFillsTheSoundSlotAndDestructorClearsIt) {
  EXPECT_EQ(g_sound, &sound_);
  {
    SoundManager other(nullptr);
    EXPECT_EQ(g_sound, &other);
  }
  // The inner destructor clears the slot even though sound_ is still alive.
  EXPECT_EQ(g_sound, nullptr);
}

TEST_F(SoundManagerTest, InitSetsTheListenerTheGameHearsFrom) {
  const plat::ListenerSettings& listener = sound_.GetDevice()->Listener();
  EXPECT_FLOAT_EQ(listener.distanceFactor, 1.0f);
  EXPECT_FLOAT_EQ(listener.rolloffFactor, 0.01f);
  EXPECT_EQ(listener.front.x, 0.0f);
  EXPECT_EQ(listener.front.y, 1.0f);
  EXPECT_EQ(listener.front.z, 0.0f);
  EXPECT_EQ(listener.top.x, 0.0f);
  EXPECT_EQ(listener.top.y, 0.0f);
  EXPECT_EQ(listener.top.z, 1.0f);
  // A second Init with no device reports failure.
  EXPECT_FALSE(sound_.Init(nullptr));
}

TEST_F(SoundManagerTest, OneBufferSoundIsNotRestartedWhilePlayingAndResumesAfterStop) {
  ASSERT_TRUE(sound_.LoadSound(File("click.wav", Wav(1000)), "BUTTON_CLICK", false));
  ASSERT_EQ(sound_.Find("BUTTON_CLICK")->buffers.size(), 1u);

  sound_.Play("BUTTON_CLICK");
  clock_.AdvanceMs(300);
  sound_.Play("BUTTON_CLICK");  // still playing: neither restarted nor doubled
  // 300 frames equals 300 ms at 1000 Hz, so the second Play neither rewound nor doubled the sound.
  EXPECT_EQ(Buffer("BUTTON_CLICK").PositionFrames(), 300u);

  sound_.Stop("BUTTON_CLICK");
  clock_.AdvanceMs(2000);
  EXPECT_FALSE(Buffer("BUTTON_CLICK").IsPlaying());
  sound_.Play("BUTTON_CLICK");
  clock_.AdvanceMs(100);
  // Stop only pauses: the 2000 stopped milliseconds add nothing, so the position is 300 + 100.
  EXPECT_EQ(Buffer("BUTTON_CLICK").PositionFrames(), 400u);
}

TEST_F(SoundManagerTest, OneShotThatEndedByItselfStartsAgainAtZero) {
  ASSERT_TRUE(sound_.LoadSound(File("scream.wav", Wav(500)), "SCREAM", false));
  sound_.Play("SCREAM");
  clock_.AdvanceMs(500);
  EXPECT_FALSE(Buffer("SCREAM").IsPlaying());
  sound_.Play("SCREAM");
  clock_.AdvanceMs(20);
  EXPECT_TRUE(Buffer("SCREAM").IsPlaying());
  // After running out at 500 ms, Play rewinds to frame 0, so 20 ms later the position is 20.
  EXPECT_EQ(Buffer("SCREAM").PositionFrames(), 20u);
}

TEST_F(SoundManagerTest, LoopingSoundPlaysUntilStopped) {
  ASSERT_TRUE(sound_.LoadLoopingSound(File("rain.wav", Wav(200)), "RAIN"));
  EXPECT_EQ(sound_.Find("RAIN")->looping, 1);
  sound_.Play("RAIN");
  // 60000 ms is three hundred lengths of the 200 ms file.
  clock_.AdvanceMs(60000);
  EXPECT_TRUE(Buffer("RAIN").IsPlaying());
  sound_.Stop("RAIN");
  EXPECT_FALSE(Buffer("RAIN").IsPlaying());
}

TEST_F(SoundManagerTest, FiftyDuplicatesPlayUpToFiftyAtOnce) {
  ASSERT_TRUE(sound_.LoadSound(File("magic.wav", Wav(1000)), "MAGIC", true));
  // Passing true for duplicates gives fifty buffers instead of one.
  ASSERT_EQ(sound_.Find("MAGIC")->buffers.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    sound_.Play("MAGIC");
    clock_.AdvanceMs(1);
  }
  EXPECT_EQ(PlayingCount("MAGIC"), 50);
  // Buffer 0 started at time 0 and has played 50 ms by now.
  const std::uint32_t firstAt = Buffer("MAGIC").PositionFrames();
  sound_.Play("MAGIC");  // all busy: nothing is played or restarted
  EXPECT_EQ(PlayingCount("MAGIC"), 50);
  EXPECT_EQ(Buffer("MAGIC").PositionFrames(), firstAt);

  // At 1000 ms buffer 0 reaches its end while buffer 1, started at 1 ms, still has 1 ms to go.
  clock_.AdvanceMs(950);  // the first buffer ends, the others still play
  EXPECT_EQ(PlayingCount("MAGIC"), 49);
  sound_.Play("MAGIC");
  EXPECT_TRUE(Buffer("MAGIC", 0).IsPlaying());
  // Play takes the free buffer 0 and starts it from frame 0.
  EXPECT_EQ(Buffer("MAGIC", 0).PositionFrames(), 0u);
}

TEST_F(SoundManagerTest, LevelsMapToHundredthsOfADecibelAndClampOutsideTheScale) {
  ASSERT_TRUE(sound_.LoadSound(File("a.wav", Wav(100)), "A", true));
  const struct {
    int32_t level;
    int32_t volume;
  } table[] = {{500, -5000}, {0, -10000}, {1000, 0}, {1, -9990},      {999, -10},
               {-1, -10000}, {-5000, -10000}, {INT_MIN, -10000}, {1001, 0}, {INT_MAX, 0}};
  for (const auto& row : table) {
    sound_.SetVolume(row.level, "A");
    EXPECT_EQ(sound_.Find("A")->volume, row.volume) << "level " << row.level;
    EXPECT_EQ(Buffer("A", 0).Volume(), row.volume) << "level " << row.level;
    // Index 49 is the last of the fifty duplicates, so every buffer gets the level.
    EXPECT_EQ(Buffer("A", 49).Volume(), row.volume) << "level " << row.level;
  }
}

TEST_F(SoundManagerTest, SetVolumeAllReachesEverySound) {
  ASSERT_TRUE(sound_.LoadSound(File("a.wav", Wav(100)), "A", false));
  ASSERT_TRUE(sound_.LoadLoopingSound(File("b.wav", Wav(100)), "B"));
  sound_.SetVolume(900, "A");
  sound_.SetVolumeAll(250);
  // SetVolumeAll(250) overrides the earlier 900: (250 − 1000) × 10 = −7500.
  EXPECT_EQ(Buffer("A").Volume(), -7500);
  EXPECT_EQ(Buffer("B").Volume(), -7500);
  sound_.SetVolume(700, "UNKNOWN");  // nothing happens
  EXPECT_EQ(Buffer("A").Volume(), -7500);
}

TEST_F(SoundManagerTest, FirstOfTwoSoundsWithOneNameIsTheOneUsed) {
  ASSERT_TRUE(sound_.LoadSound(File("long.wav", Wav(1000)), "ATTR", false));
  ASSERT_TRUE(sound_.LoadSound(File("short.wav", Wav(100)), "ATTR", false));
  SoundRecord* first = sound_.Find("ATTR");
  ASSERT_NE(first, nullptr);
  sound_.SetVolume(600, "ATTR");
  sound_.Play("ATTR");
  clock_.AdvanceMs(500);
  EXPECT_TRUE(first->buffers[0]->IsPlaying());  // the 1000 ms one
  // Level 600 gives (600 − 1000) × 10 = −4000, set on the first record, whose 1000 ms buffer is
  // still playing at 500 ms.
  EXPECT_EQ(first->volume, -4000);
}

TEST_F(SoundManagerTest, NamesAreCaseSensitiveAndUnknownNamesDoNothing) {
  ASSERT_TRUE(sound_.LoadSound(File("click.wav", Wav(100)), "BUTTON_CLICK", false));
  EXPECT_EQ(sound_.Find("button_click"), nullptr);
  sound_.Play("button_click");
  sound_.Stop("Button_Click");
  EXPECT_FALSE(Buffer("BUTTON_CLICK").IsPlaying());
}

TEST_F(SoundManagerTest, PathsGoThroughTheResolver) {
  fs::create_directories(dir_ / "Music" / "Effects");
  File("Music/Effects/Rain.wav", Wav(100));
  // Backslashes, different letter case and a trailing space all resolve to Music/Effects/Rain.wav
  // on disk.
  const std::string gamePath = dir_.string() + "\\music\\EFFECTS\\rain.WAV ";
  EXPECT_TRUE(sound_.LoadLoopingSound(gamePath.c_str(), "RAIN"));
}

TEST_F(SoundManagerTest, DemoParkClickPlaysToItsEnd) {
  // HALVENOR_PARK_DIR comes from the build; the click there ends within 500 ms of fake time.
  const std::string click = std::string(HALVENOR_PARK_DIR) + "/Music/Effects/click.wav";
  ASSERT_TRUE(sound_.LoadSound(click.c_str(), "BUTTON_CLICK", false));
  sound_.Play("BUTTON_CLICK");
  EXPECT_TRUE(Buffer("BUTTON_CLICK").IsPlaying());
  clock_.AdvanceMs(500);
  EXPECT_FALSE(Buffer("BUTTON_CLICK").IsPlaying());
}

TEST_F(SoundManagerTest, DeleteAllSoundsAndShutdownLeaveNothingBehind) {
  ASSERT_TRUE(sound_.LoadSound(File("a.wav", Wav(100)), "A", false));
  sound_.DeleteAllSounds();
  EXPECT_EQ(sound_.Find("A"), nullptr);
  // Play on a deleted name does nothing.
  sound_.Play("A");

  ASSERT_TRUE(sound_.LoadSound(File("a.wav", Wav(100)), "A", false));
  sound_.Shutdown();
  EXPECT_EQ(sound_.Find("A"), nullptr);
  EXPECT_EQ(sound_.GetDevice(), nullptr);
  // After Shutdown the device is gone, so loading fails.
  EXPECT_FALSE(sound_.LoadSound(File("a.wav", Wav(100)), "A", false));
}

// Broken and missing files: the sound is absent and using it does nothing;
// the file is named once on the standard error, as missing or with why it
// does not read.
struct BadFile {
  const char* what;
  Bytes bytes;  // empty: no file at all
};

// The image is taken by value, so each patch leaves the source image untouched.
Bytes Patched(Bytes image, std::size_t at, std::initializer_list<std::uint8_t> with) {
  std::copy(with.begin(), with.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
  return image;
}

Bytes WithoutDataChunk() {
  Bytes image = Wav(10);
  // 36 bytes keep the 12-byte RIFF header and the 24-byte fmt chunk; the RIFF size of 28 (36 − 8)
  // is patched to match, so the missing data chunk is the only flaw.
  image.resize(36);
  return Patched(image, 4, {28, 0, 0, 0});
}

class SoundManagerBadFile : public SoundManagerTest, public testing::WithParamInterface<BadFile> {};

TEST_P(SoundManagerBadFile, RegistersNothing) {
  // An empty byte table stands for a file that was never written.
  const EngineString path =
      GetParam().bytes.empty() ? EngineString((dir_ / "missing.wav").string().c_str()) : File("bad.wav", GetParam().bytes);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(sound_.LoadSound(path, "BAD", true));
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::string named = "halvenor: the sound " + path.Std() + (GetParam().bytes.empty() ? " is missing" : " cannot be read (");
  // rfind at position 0 checks that the output begins with the message naming this path.
  EXPECT_EQ(said.rfind(named, 0), 0u) << said;
  EXPECT_NE(said.find("the game plays without it.\n"), std::string::npos) << said;
  EXPECT_EQ(sound_.Find("BAD"), nullptr);
  sound_.Play("BAD");
  sound_.SetVolume(500, "BAD");
  sound_.Stop("BAD");
}

// Offsets in the canonical 44-byte header: RIFF size 4, fmt size 16, format
// tag 20, channels 22, data size 40.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundManagerBadFile,
    testing::Values(BadFile{"missing", {}}, BadFile{"no_data_chunk", WithoutDataChunk()},
                    BadFile{"lying_data_size", Patched(Wav(10), 40, {0xFF, 0xFF, 0, 0})},
                    BadFile{"lying_riff_size", Patched(Wav(10), 4, {0xFF, 0xFF, 0xFF, 0x7F})},
                    BadFile{"truncated_fmt", Patched(Wav(10), 16, {12, 0, 0, 0})},
                    BadFile{"non_pcm", Patched(Wav(10), 20, {3, 0})},
                    BadFile{"zero_channels", Patched(Wav(10), 22, {0, 0})},
                    BadFile{"not_a_wav", Bytes{'h', 'e', 'l', 'l', 'o'}}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.what); });

}  // namespace
