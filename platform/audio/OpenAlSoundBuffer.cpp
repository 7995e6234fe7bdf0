/*
 * Drives one OpenAL source per sound buffer over an OpenAL buffer held in a shared Pcm. Create
 * makes and binds the source, Play and Stop change its state, and the queries read it back. The
 * buffer name is deleted only when the last owner of the Pcm goes.
 */
#include "platform/audio/OpenAlSoundBuffer.h"

namespace plat {

OpenAlSoundBuffer::Pcm::~Pcm() { alDeleteBuffers(1, &name); }

std::unique_ptr<OpenAlSoundBuffer> OpenAlSoundBuffer::Create(std::shared_ptr<const Pcm> pcm) {
  // Clears any pending error, so the checks below see only the errors from these calls.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(pcm->name));
  if (alGetError() != AL_NO_ERROR) {
    // The bind failed, so the new source is deleted before returning null.
    alDeleteSources(1, &source);
    return nullptr;
  }
  return std::make_unique<OpenAlSoundBuffer>(std::move(pcm), source);
}

OpenAlSoundBuffer::~OpenAlSoundBuffer() {
  alSourceStop(source_);
  alDeleteSources(1, &source_);
}

ALint OpenAlSoundBuffer::State() const {
  // AL_INITIAL stays if the query writes nothing, and it reads as not playing.
  ALint state = AL_INITIAL;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state;
}

bool OpenAlSoundBuffer::Play(bool looping) {
  alGetError();
  // Looping is set even on a source that is already playing, so a one-shot can become looping
  // without a restart.
  alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  // Playing an OpenAL source that already plays would rewind it.
  if (State() != AL_PLAYING) {
    // The context's rolloff is read again each time the source starts.
    alSourcef(source_, AL_ROLLOFF_FACTOR, pcm_->context->Rolloff());
    alSourcePlay(source_);
  }
  return alGetError() == AL_NO_ERROR;
}

void OpenAlSoundBuffer::Stop() {
  // A paused source resumes where it was; a stopped one would start at 0.
  if (State() == AL_PLAYING) alSourcePause(source_);
}

bool OpenAlSoundBuffer::IsPlaying() { return State() == AL_PLAYING; }

std::uint32_t OpenAlSoundBuffer::PositionFrames() {
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  return offset > 0 ? static_cast<std::uint32_t>(offset) : 0u;
}

bool OpenAlSoundBuffer::SetVolume(std::int32_t volume) {
  // The base class checks the range first, so an out-of-range volume leaves the source gain
  // unchanged.
  if (!VolumeKeepingSoundBuffer::SetVolume(volume)) return false;
  alSourcef(source_, AL_GAIN, GainFromVolume(volume));
  return true;
}

std::unique_ptr<SoundBuffer> OpenAlSoundBuffer::Duplicate() const {
  auto copy = Create(pcm_);
  if (copy) copy->SetVolume(Volume());
  return copy;
}

}  // namespace plat
