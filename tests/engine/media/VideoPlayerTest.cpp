/*
 * Drives the engine's video object through the fixture: opening, running, polling for the end,
 * closing, and drawing frames. Most tests use the scripted graph that the fixture installs through
 * script_. On that graph, tests queue events and frames, set Open's render result, and control how
 * many Stop calls it takes before the graph reads as stopped. Two tests switch to real playback of
 * a clip written by WriteGreyClip, one through the FFmpeg graph and one through the default graph
 * chosen by an empty factory. Each poll of IsFinished takes at most one event off the queue, and a
 * poll can also draw and present a pending frame.
 */
#include <chrono>
#include <thread>

#include "engine/media/CAllocator.h"
#include "platform/media/FfmpegVideoGraph.h"
#include "platform/media/MediaWriter.h"
#include "tests/engine/media/VideoTestSupport.h"

namespace {

using videotest::VideoFixture;

TEST_F(VideoFixture, FinishingEventsEndTheVideoAndOthersAreDropped) {
  ASSERT_EQ(video_->Open(Touch("a.avi").c_str()), plat::kMediaOk);
  ASSERT_EQ(video_->Run(), plat::kMediaOk);
  // The scripted graph that Open created is read through script_->current after Run.
  plat::ScriptedVideoGraph& graph = *script_->current;
  EXPECT_FALSE(video_->IsFinished()) << "an empty queue";
  struct Case {
    std::int32_t code;
    bool finishes;
  };
  // Complete, user abort, error abort and step complete end the video. Paused and the last, bare
  // code do not.
  const Case cases[] = {{plat::kEventComplete, true}, {plat::kEventUserAbort, true},
                        {plat::kEventErrorAbort, true}, {plat::kEventStepComplete, true},
                        {plat::kEventPaused, false},    {13, false}};
  for (const Case& c : cases) {
    graph.QueueEvent(c.code);
    EXPECT_EQ(video_->IsFinished(), c.finishes) << "event " << c.code;
    // The second poll shows that the event was removed from the queue whether or not it finished
    // the video.
    EXPECT_FALSE(video_->IsFinished()) << "the event was taken off the queue";
  }
  // Another event ahead of the end: the first poll drops it, the second ends.
  graph.QueueEvent(plat::kEventPaused);
  graph.QueueEvent(plat::kEventComplete);
  EXPECT_FALSE(video_->IsFinished());
  EXPECT_TRUE(video_->IsFinished());
}

TEST_F(VideoFixture, MissingFileFailsOpenAndLeavesNothingToWaitFor) {
  // The path is under the fixture's directory, and no file is created there.
  const std::string missing = (dir_ / "Music" / "videos" / "9.avi").string();
  EXPECT_EQ(video_->Open(missing.c_str()), plat::kMediaFileNotFound);
  EXPECT_FALSE(video_->IsFinished());
  // After a failed Open, Close still returns 0, no event handle is left, Run returns a negative
  // result, and the size reads as zero.
  EXPECT_EQ(video_->Close(), 0);
  EXPECT_FALSE(video_->IsOpen());
  EXPECT_EQ(video_->GetEventHandle(), 0u);
  EXPECT_LT(video_->Run(), 0) << "run without an opened video fails instead of crashing";
  int32_t w = -1, h = -1;
  video_->GetVideoSize(&w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST_F(VideoFixture, AFileTheGraphCannotRenderReportsItsFailureUntilClosed) {
  // Makes the scripted graph's render step fail, so Open returns that code while leaving the video
  // open.
  script_->renderResult = plat::kMediaCannotRender;
  EXPECT_EQ(video_->Open(Touch("bad.avi").c_str()), plat::kMediaCannotRender);
  EXPECT_TRUE(video_->IsOpen());
  EXPECT_EQ(video_->Close(), 0);
  // A second Close also returns 0, so closing an already closed video does nothing harmful.
  EXPECT_EQ(video_->Close(), 0);
  EXPECT_FALSE(video_->IsOpen());
}

TEST_F(VideoFixture, OpenWhileRunningStopsTheOldGraphFirst) {
  // The scripted graph reads as stopped only after its third Stop. Opening over a running video
  // must keep calling Stop until then.
  script_->stopsUntilStopped = 3;
  ASSERT_EQ(video_->Open(Touch("1.avi").c_str()), plat::kMediaOk);
  ASSERT_EQ(video_->Run(), plat::kMediaOk);
  ASSERT_EQ(video_->Open(Touch("2.avi").c_str()), plat::kMediaOk);
  EXPECT_EQ(script_->stops, 3) << "Stop until the state reads stopped";
  EXPECT_EQ(script_->renderedFiles.size(), 2u);
}

TEST_F(VideoFixture, CloseGivesUpOnAGraphThatNeverStops) {
  // -1 makes the graph never read as stopped. Close must stop retrying, and the test bounds that
  // at 5 seconds.
  script_->stopsUntilStopped = -1;
  ASSERT_EQ(video_->Open(Touch("stuck.avi").c_str()), plat::kMediaOk);
  ASSERT_EQ(video_->Run(), plat::kMediaOk);
  const auto begun = std::chrono::steady_clock::now();
  EXPECT_EQ(video_->Close(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
  EXPECT_FALSE(video_->IsOpen());
}

TEST_F(VideoFixture, OverlongPathsAreRefusedRatherThanCut) {
  // A file name of 300 characters. Open must return invalid-argument and never reach the graph's
  // render step.
  const std::string longPath = (dir_ / std::string(300, 'v')).string();
  EXPECT_EQ(video_->Open(longPath.c_str()), plat::kMediaInvalidArg);
  EXPECT_TRUE(script_->renderedFiles.empty());
}

TEST_F(VideoFixture, EachFrameIsDrawnOnWhiteIntoTheRectangleWithTheOverlayAndPresented) {
  ASSERT_EQ(video_->Open(Touch("a.avi").c_str()), plat::kMediaOk);
  video_->SetDestRect(10, 20, 300, 200);
  ASSERT_EQ(video_->Run(), plat::kMediaOk);
  // The record is cleared before being enabled, so only what the next poll draws is inspected.
  Device().Record().Clear();
  Device().Record().Enable(true);
  plat::VideoFrame frame;
  frame.width = 320;
  frame.height = 240;
  // 320 by 240 pixels at 4 bytes each, all set to mid grey.
  frame.bgra.assign(320 * 240 * 4, 0x80);
  script_->current->QueueFrame(frame);
  // This poll finds the queued frame and draws it: one white clear, one triangle fan and one
  // present.
  EXPECT_FALSE(video_->IsFinished());
  std::vector<plat::ClearRecord> clears;
  for (const plat::RecordEvent& e : Device().Record().Events()) {
    if (const auto* c = e.Get<plat::ClearRecord>()) clears.push_back(*c);
  }
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0].color, 0xFFFFFFFFu);
  const auto draws = Device().Record().Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].fvf, 0x144u);
  EXPECT_EQ(draws[0].type, plat::PrimitiveType::TriangleFan);
  const auto v0 = draws[0].Read<ZOdevuvTexture::QuadVertex>(0, 0);
  const auto v2 = draws[0].Read<ZOdevuvTexture::QuadVertex>(2, 0);
  // The destination rectangle 10, 20, 300, 200 with the half-pixel shift: the top-left corner is
  // at 9.5, 19.5 and the opposite corner at 10 + 300 - 0.5, 20 + 200 - 0.5.
  EXPECT_FLOAT_EQ(v0.x, 9.5f);
  EXPECT_FLOAT_EQ(v0.y, 19.5f);
  EXPECT_FLOAT_EQ(v2.x, 309.5f);
  EXPECT_FLOAT_EQ(v2.y, 219.5f);
  EXPECT_FLOAT_EQ(v0.rhw, 1.0f / 109.0f);
  // The frame fills the texture with no padding, so u reaches 1 at the far corner.
  EXPECT_FLOAT_EQ(v2.u, 1.0f);
  EXPECT_EQ(Device().Record().Count(plat::EventKind::Present), 1u);
  EXPECT_FALSE(video_->IsFinished());
  EXPECT_EQ(Device().Record().Count(plat::EventKind::Present), 1u) << "no new frame, no present";
}

// A grey clip of the given number of frames at 25 per second, 96 by 64.
std::string WriteGreyClip(const std::filesystem::path& folder, int frames) {
  // The path is returned, or an empty string when the write fails; callers assert that it is not
  // empty.
  const std::string path = (folder / "clip.avi").string();
  const bool written = plat::WriteVideoFile(path, 96, 64, frames, 25, [](int, std::vector<std::uint8_t>& bgra) {
    // Every channel of every frame gets the value 200.
    std::fill(bgra.begin(), bgra.end(), std::uint8_t(200));
  });
  plat::ClearPathCache();
  return written ? path : "";
}

TEST_F(VideoFixture, GeneratedAviPlaysItsFramesToTheEndOnTheFfmpegGraph) {
  // Playback runs on the FFmpeg graph instead of the scripted one, so frames arrive in real time.
  plat::SetVideoGraphFactory([] { return std::make_unique<plat::FfmpegVideoGraph>(); });
  const std::string path = WriteGreyClip(dir_, 6);
  ASSERT_NE(path, "");
  ASSERT_EQ(video_->Open(path.c_str()), plat::kMediaOk);
  int32_t w = 0, h = 0;
  video_->GetVideoSize(&w, &h);
  EXPECT_EQ(w, 96);
  EXPECT_EQ(h, 64);
  video_->SetDestRect(0, 0, 800, 600);
  Device().Record().Clear();
  Device().Record().Enable(true);
  ASSERT_EQ(video_->Run(), plat::kMediaOk);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool finished = false;
  // Polls every 5 ms for up to 5 seconds, stopping as soon as a poll reports the end.
  while (!finished && std::chrono::steady_clock::now() < giveUp) {
    finished = video_->IsFinished();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(finished);
  const std::size_t presents = Device().Record().Count(plat::EventKind::Present);
  EXPECT_GE(presents, 1u);
  // Six frames give at most six presents. Timing may drop some, so only a floor of one is
  // required.
  EXPECT_LE(presents, 6u);
  EXPECT_EQ(video_->Close(), 0);
}

// Without a screen the game's own graph shows one frame of the video each
// time the game polls it, and the video ends after its last frame: the
// intro of a headless run lasts a number of game frames, not of seconds.
TEST_F(VideoFixture, AHeadlessRunPlaysOneFrameOfTheVideoEachPollAndEndsAfterTheLast) {
  constexpr int kFrames = 6;
  // An empty factory selects the game's own graph, which advances one frame per poll instead of by
  // time.
  plat::SetVideoGraphFactory({});
  const std::string path = WriteGreyClip(dir_, kFrames);
  ASSERT_NE(path, "");
  ASSERT_EQ(video_->Open(path.c_str()), plat::kMediaOk);
  video_->SetDestRect(0, 0, 800, 600);
  Device().Record().Clear();
  Device().Record().Enable(true);
  EXPECT_FALSE(video_->IsFinished()) << "nothing plays before the run";
  EXPECT_EQ(Device().Record().Count(plat::EventKind::Present), 0u);
  ASSERT_EQ(video_->Run(), plat::kMediaOk);
  for (int frame = 1; frame <= kFrames; ++frame) {
    EXPECT_FALSE(video_->IsFinished()) << "frame " << frame;
    // Poll n presents frame n, so after the loop all 6 frames are shown and the video is not yet
    // finished.
    EXPECT_EQ(Device().Record().Count(plat::EventKind::Present), std::size_t(frame));
  }
  // The poll after the last frame ends the video without presenting again.
  EXPECT_TRUE(video_->IsFinished());
  EXPECT_EQ(Device().Record().Count(plat::EventKind::Present), std::size_t(kFrames));
  EXPECT_EQ(video_->Close(), 0);
}

}  // namespace

namespace {

TEST_F(VideoFixture, TheParkIntroVideosOpenUnderTheirGamePaths) {
  plat::SetVideoGraphFactory({});
  for (int i = 1; i <= 4; ++i) {
    // Paths use backslashes, as in the game's files, under the park directory that the build
    // supplies.
    const std::string path = std::string(HALVENOR_PARK_DIR) + "\\Music\\videos\\" + std::to_string(i) + ".avi";
    // Each Open is made over the previous one without a Close between them.
    ASSERT_EQ(video_->Open(path.c_str()), plat::kMediaOk) << path;
    int32_t w = 0, h = 0;
    video_->GetVideoSize(&w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
  }
  EXPECT_EQ(video_->Close(), 0);
}

}  // namespace
