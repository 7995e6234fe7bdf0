/*
 * Streams one decoded audio file through a single OpenAL source and its kBufferCount buffers.
 * SetSource replaces the decoder only after the worker is joined and the queued audio is dropped.
 * Run starts a worker that calls Pump about every kPumpInterval. Pump unqueues played buffers,
 * refills free ones from the decoder, restarts a starved source and reports the end once. mutex_
 * guards the decoder, the buffer lists and the OpenAL calls, which the worker and the caller's
 * thread both make.
 */
#include "platform/media/OpenAlMusicGraph.h"

#include <chrono>

#include "platform/audio/AudioTypes.h"
#include "platform/os/Path.h"

namespace plat {

namespace {

constexpr auto kPumpInterval = std::chrono::milliseconds(20);

}  // namespace

std::unique_ptr<OpenAlMusicGraph> OpenAlMusicGraph::Create() {
  std::shared_ptr<OpenAlContext> context = AcquireOpenAlContext();
  if (!context) return nullptr;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  std::array<ALuint, kBufferCount> buffers{};
  alGenBuffers(kBufferCount, buffers.data());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(1, &source);
    return nullptr;
  }
  // Music is not placed in the world.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  return std::unique_ptr<OpenAlMusicGraph>(new OpenAlMusicGraph(std::move(context), source, buffers));
}

OpenAlMusicGraph::OpenAlMusicGraph(std::shared_ptr<OpenAlContext> context, ALuint source,
                                   const std::array<ALuint, kBufferCount>& buffers)
    : context_(std::move(context)), source_(source), buffers_(buffers),
      freeBuffers_(buffers.begin(), buffers.end()) {}

// The worker is joined before the source and buffers it uses are deleted, and the buffers are
// detached from the source before they are deleted.
OpenAlMusicGraph::~OpenAlMusicGraph() {
  StopWorker();
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  alDeleteSources(1, &source_);
  alDeleteBuffers(kBufferCount, buffers_.data());
}

MediaResult OpenAlMusicGraph::SetSource(std::string_view path) {
  if (!FileExists(path)) return kMediaFileNotFound;
  std::unique_ptr<MediaDecoder> decoder = MediaDecoder::OpenFile(path, MediaDecoder::Kind::Audio);
  if (!decoder) return kMediaCannotRender;
  // The worker is joined before decoder_ is replaced, because Stream reads it. This also clears
  // running_, so after SetSource the graph is stopped until Run is called again.
  StopWorker();
  std::lock_guard lock(mutex_);
  DropQueuedBuffers();
  decoder_ = std::move(decoder);
  return kMediaOk;
}

MediaResult OpenAlMusicGraph::Run() {
  {
    std::lock_guard lock(mutex_);
    if (!decoder_) return kMediaWrongState;
    if (running_) return kMediaOk;
  }
  // StartWorker takes mutex_ itself, and std::mutex is not recursive, so the scope above releases
  // the lock first.
  StartWorker();
  return kMediaOk;
}

MediaResult OpenAlMusicGraph::Stop() {
  StopWorker();
  std::lock_guard lock(mutex_);
  alSourceStop(source_);
  return kMediaOk;
}

MediaResult OpenAlMusicGraph::SeekToStart() {
  std::lock_guard lock(mutex_);
  if (!decoder_) return kMediaWrongState;
  // The source is stopped and emptied; if the worker runs, its next Pump refills from the rewound
  // decoder and restarts playback.
  DropQueuedBuffers();
  return decoder_->Rewind() ? kMediaOk : kMediaFail;
}

MediaResult OpenAlMusicGraph::SetVolume(std::int32_t volume) {
  if (const MediaResult kept = VolumeKeepingMusicGraph::SetVolume(volume); kept != kMediaOk) return kept;
  std::lock_guard lock(mutex_);
  alSourcef(source_, AL_GAIN, GainFromVolume(volume));
  return kMediaOk;
}

GraphState OpenAlMusicGraph::State() const {
  std::lock_guard lock(mutex_);
  return running_ ? GraphState::Running : GraphState::Stopped;
}

void OpenAlMusicGraph::StartWorker() {
  std::lock_guard lock(mutex_);
  running_ = true;
  worker_ = std::thread([this] { Stream(); });
}

void OpenAlMusicGraph::StopWorker() {
  {
    std::lock_guard lock(mutex_);
    running_ = false;
  }
  // running_ is cleared under the lock, so the wait predicate in Stream sees it when woken; the
  // join happens outside the lock, which the worker needs in order to finish.
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void OpenAlMusicGraph::Stream() {
  std::unique_lock lock(mutex_);
  while (running_) {
    if (!Pump()) {
      // Notify runs without mutex_ held, so a listener's code never runs under this graph's lock.
      lock.unlock();
      Notify({kEventComplete, 0, 0});
      lock.lock();
    }
    wake_.wait_for(lock, kPumpInterval, [this] { return !running_; });
  }
}

bool OpenAlMusicGraph::Pump() {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    freeBuffers_.push_back(buffer);
  }
  while (!sourceEnded_ && !freeBuffers_.empty()) {
    if (!FillBuffer(freeBuffers_.back())) break;
    freeBuffers_.pop_back();
  }
  ALint queued = 0, state = 0;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (queued > 0 && state != AL_PLAYING) alSourcePlay(source_);  // start, or recover from an underrun
  // sourceEnded_ and an empty queue stay true on later passes, so endAnnounced_ makes the end be
  // reported once; the worker keeps looping until stopped.
  if (sourceEnded_ && queued == 0 && !endAnnounced_) {
    endAnnounced_ = true;
    return false;
  }
  return true;
}

bool OpenAlMusicGraph::FillBuffer(ALuint buffer) {
  // kBufferFrames is kMusicSampleRate / 4, so each buffer holds a quarter second: that many frames
  // times kMusicChannels interleaved 16-bit samples.
  const std::size_t wanted = kBufferFrames * kMusicChannels;
  while (pending_.size() < wanted && decoder_ && decoder_->ReadAudio(pending_)) {
  }
  // A short read means the decoder is exhausted; the remainder is still queued, and sourceEnded_
  // stops Pump from filling further buffers.
  if (pending_.size() < wanted) sourceEnded_ = true;
  const std::size_t count = std::min(wanted, pending_.size());
  if (count == 0) return false;
  alBufferData(buffer, AL_FORMAT_STEREO16, pending_.data(), ALsizei(count * sizeof(std::int16_t)),
               kMusicSampleRate);
  alSourceQueueBuffers(source_, 1, &buffer);
  pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(count));
  return true;
}

void OpenAlMusicGraph::DropQueuedBuffers() {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);  // unqueues every buffer of a stopped source
  freeBuffers_.assign(buffers_.begin(), buffers_.end());
  pending_.clear();
  sourceEnded_ = false;
  endAnnounced_ = false;
}

}  // namespace plat
