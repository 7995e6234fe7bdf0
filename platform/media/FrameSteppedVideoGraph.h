#pragma once
// The video graph of a run without a screen: the file's frames are decoded
// as on the FFmpeg graph, but one is presented each time the window thread
// polls (each game frame) instead of at its time on a clock, and
// kEventComplete follows the last. A headless run thus plays a video through
// in as many game frames as the video has frames, however fast or slow the
// frames run, and a run bounded by a number of frames still gets past it.
#include <memory>

#include "platform/media/MediaDecoder.h"
#include "platform/media/VideoGraph.h"

namespace plat {

class FrameSteppedVideoGraph : public VideoGraph {
 public:
  MediaResult RenderFile(std::string_view path) override;
  MediaResult Run() override;
  MediaResult Stop() override;
  MediaResult GetState(std::uint32_t timeoutMs, GraphState& out) override;
  // While running: presents the next frame, or queues the end once the
  // frames are used up.
  void DeliverFrames() override;

 private:
  std::unique_ptr<MediaDecoder> decoder_;
  GraphState state_ = GraphState::Stopped;
  bool ended_ = false;
};

}  // namespace plat
