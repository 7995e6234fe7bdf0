/*
 * Models playback in time rather than producing sound: Play stores a tick count and a start frame,
 * and each query first calls Settle, which turns elapsed milliseconds into frames and stops a
 * one-shot that has passed its last frame.
 */
#include "platform/audio/HeadlessSoundBuffer.h"

#include "platform/os/Clock.h"

namespace plat {

HeadlessSoundBuffer::HeadlessSoundBuffer(std::shared_ptr<const Pcm> pcm) : pcm_(std::move(pcm)) {}

std::uint64_t HeadlessSoundBuffer::FramesSinceStart() const {
  // The difference is kept to 32 bits, so a tick counter that wraps between Play and now still
  // gives the elapsed span; at 22050 Hz, 500 ms gives 11025 frames.
  const std::uint64_t elapsedMs = static_cast<std::uint32_t>(TickCount() - startedAt_);
  return elapsedMs * pcm_->format.sampleRate / 1000u;
}

void HeadlessSoundBuffer::Settle() {
  if (!playing_ || looping_) return;
  if (startFrame_ + FramesSinceStart() >= pcm_->frames) {
    playing_ = false;
    startFrame_ = 0;
  }
}

std::uint32_t HeadlessSoundBuffer::PositionFrames() {
  Settle();
  // A stopped buffer reports where Stop or Settle left it, and the next Play resumes from there.
  if (!playing_) return startFrame_;
  return static_cast<std::uint32_t>((startFrame_ + FramesSinceStart()) % pcm_->frames);
}

bool HeadlessSoundBuffer::Play(bool looping) {
  if (IsPlaying()) {
    // Keep the position when a looping sound becomes a one-shot, or back.
    startFrame_ = PositionFrames();
  }
  playing_ = true;
  startedAt_ = TickCount();
  looping_ = looping;
  return true;
}

void HeadlessSoundBuffer::Stop() {
  startFrame_ = PositionFrames();
  playing_ = false;
}

bool HeadlessSoundBuffer::IsPlaying() {
  Settle();
  return playing_;
}

// The copy shares the PCM data and volume but starts stopped at frame 0.
std::unique_ptr<SoundBuffer> HeadlessSoundBuffer::Duplicate() const {
  auto copy = std::make_unique<HeadlessSoundBuffer>(pcm_);
  copy->SetVolume(Volume());
  return copy;
}

}  // namespace plat
