/*
 * Plays one video file a frame at a time. RenderFile opens a video decoder and connects the
 * renderer at the decoder's size. Run starts the renderer presenting. While the graph runs, each
 * DeliverFrames call reads one decoded frame and presents it. When the decoder has no frame left,
 * the graph marks itself ended and queues kEventComplete once; only a later RenderFile clears that
 * mark.
 */
#include "platform/media/FrameSteppedVideoGraph.h"

#include "platform/os/Path.h"

namespace plat {

MediaResult FrameSteppedVideoGraph::RenderFile(std::string_view path) {
  if (!Renderer()) return kMediaCannotRender;
  if (!FileExists(path)) return kMediaFileNotFound;
  // Stop is called first, so a renderer still presenting the previous file is told to stop before
  // the decoder is replaced.
  Stop();
  decoder_ = MediaDecoder::OpenFile(path, MediaDecoder::Kind::Video);
  if (!decoder_) return kMediaCannotRender;
  ended_ = false;
  return Renderer()->Connect(decoder_->Width(), decoder_->Height());
}

MediaResult FrameSteppedVideoGraph::Run() {
  if (!decoder_ || !Renderer() || !Renderer()->Connected()) return kMediaWrongState;
  if (state_ == GraphState::Running) return kMediaOk;
  const MediaResult started = Renderer()->StartPresenting();
  if (MediaFailed(started)) return started;
  state_ = GraphState::Running;
  return kMediaOk;
}

MediaResult FrameSteppedVideoGraph::Stop() {
  if (state_ != GraphState::Stopped && Renderer()) Renderer()->StopPresenting();
  state_ = GraphState::Stopped;
  return kMediaOk;
}

// Run and Stop change the state at once, so there is never a change in progress to wait for.
MediaResult FrameSteppedVideoGraph::GetState(std::uint32_t /*timeoutMs*/, GraphState& out) {
  out = state_;
  return kMediaOk;
}

void FrameSteppedVideoGraph::DeliverFrames() {
  if (state_ != GraphState::Running || ended_ || !decoder_) return;
  VideoFrame frame;
  if (decoder_->ReadVideoFrame(frame)) {
    Renderer()->Present(frame);
    return;
  }
  ended_ = true;
  Events().Push({kEventComplete, 0, 0});
}

}  // namespace plat
