/*
 * Keeps the controller's tables and turns them into poses. Each registration builds a new Bindings
 * table, because clones may share the old one, then points the tracks at its channel lists, so
 * posing needs only index lookups. AdvanceClock moves the time, applies due key events and
 * advances the enabled tracks. PoseOutputs samples each live track at its periodic position; it
 * writes a lone track's pose directly and blends several per output. Clone shares the bindings and
 * sets and copies the track settings.
 */
#include "platform/mesh/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"

namespace plat {

AnimationController::AnimationController(std::uint32_t maxOutputs, std::uint32_t maxSets,
                                         std::uint32_t maxTracks, std::uint32_t maxEvents)
    : maxOutputs_(maxOutputs), maxSets_(maxSets), maxEvents_(maxEvents), tracks_(maxTracks) {}

bool AnimationController::RegisterAnimationOutput(std::string name, Matrix* matrix) {
  // The checks read the current table, so a refused output costs no copy.
  const std::vector<Output>& outputs = bindings_->outputs;
  if (!matrix || outputs.size() >= maxOutputs_) return false;
  for (const Output& o : outputs) {
    if (o.name == name) return false;
  }
  // bindings_ may be shared with clones, so a new table is built, and every set's list is
  // recomputed because each list has one entry per output, in registration order.
  auto bindings = std::make_shared<Bindings>(*bindings_);
  bindings->outputs.push_back({std::move(name), matrix});
  for (auto& [set, channels] : bindings->setChannels) {
    channels = ChannelsOf(*set, bindings->outputs);
  }
  bindings_ = std::move(bindings);
  // The tracks still point at the old table's lists, so each is repointed; clones keep the old
  // table and never see this output.
  for (Track& track : tracks_) FindChannels(track);
  return true;
}

bool AnimationController::RegisterAnimationSet(std::shared_ptr<const AnimationSet> set) {
  if (!set || sets_.size() >= maxSets_) return false;
  // Sets are compared by pointer, so an equal set held at another address is accepted.
  if (std::find(sets_.begin(), sets_.end(), set) != sets_.end()) return false;
  auto bindings = std::make_shared<Bindings>(*bindings_);
  bindings->setChannels.emplace_back(set.get(), ChannelsOf(*set, bindings->outputs));
  bindings_ = std::move(bindings);
  sets_.push_back(std::move(set));
  return true;
}

std::shared_ptr<const AnimationSet> AnimationController::GetAnimationSet(std::uint32_t index) const {
  return index < sets_.size() ? sets_[index] : nullptr;
}

std::shared_ptr<const AnimationSet> AnimationController::GetAnimationSetByName(
    std::string_view name) const {
  for (const auto& set : sets_) {
    if (set->GetName() == name) return set;
  }
  return nullptr;
}

bool AnimationController::SetTrackAnimationSet(std::uint32_t track,
                                               std::shared_ptr<const AnimationSet> set) {
  if (track >= tracks_.size()) return false;
  tracks_[track].set = std::move(set);
  FindChannels(tracks_[track]);
  return true;
}

std::shared_ptr<const std::vector<int>> AnimationController::ChannelsOf(
    const AnimationSet& set, const std::vector<Output>& outputs) {
  auto channels = std::make_shared<std::vector<int>>();
  // Outputs "hip" and "knee" with a set that has only "knee" give {negative, k}; a negative index
  // means the set has no channel for that output, and Drives skips it.
  for (const Output& output : outputs) channels->push_back(set.FindChannel(output.name));
  return channels;
}

void AnimationController::FindChannels(Track& track) const {
  // The list is cleared first, so a null set leaves the track without channels, which keeps it
  // from being live.
  track.channels.reset();
  if (!track.set) return;
  for (const auto& [set, channels] : bindings_->setChannels) {
    if (set == track.set.get()) {
      track.channels = channels;
      return;
    }
  }
  // A set that was never registered has channels of its own.
  track.channels = ChannelsOf(*track.set, bindings_->outputs);
}

std::shared_ptr<const AnimationSet> AnimationController::GetTrackAnimationSet(
    std::uint32_t track) const {
  return track < tracks_.size() ? tracks_[track].set : nullptr;
}

bool AnimationController::SetTrackEnable(std::uint32_t track, bool enable) {
  if (track >= tracks_.size()) return false;
  tracks_[track].desc.enable = enable;
  return true;
}

bool AnimationController::SetTrackSpeed(std::uint32_t track, float speed) {
  if (track >= tracks_.size()) return false;
  tracks_[track].desc.speed = speed;
  return true;
}

bool AnimationController::SetTrackWeight(std::uint32_t track, float weight) {
  if (track >= tracks_.size()) return false;
  tracks_[track].desc.weight = weight;
  return true;
}

bool AnimationController::SetTrackPosition(std::uint32_t track, double position) {
  if (track >= tracks_.size()) return false;
  tracks_[track].desc.position = position;
  return true;
}

bool AnimationController::GetTrackDesc(std::uint32_t track, TrackDesc* out) const {
  if (track >= tracks_.size() || !out) return false;
  *out = tracks_[track].desc;
  return true;
}

bool AnimationController::AddEvent(EventKind kind, std::uint32_t track, float target,
                                   double start, double duration) {
  if (track >= tracks_.size() || events_.size() >= maxEvents_) return false;
  if (!std::isfinite(start) || !std::isfinite(duration) || start < 0 || duration < 0) return false;
  events_.push_back({kind, track, target, start, duration});
  return true;
}

bool AnimationController::KeyTrackSpeed(std::uint32_t track, float newSpeed, double startTime,
                                        double duration) {
  return AddEvent(EventKind::Speed, track, newSpeed, startTime, duration);
}

bool AnimationController::KeyTrackWeight(std::uint32_t track, float newWeight, double startTime,
                                         double duration) {
  return AddEvent(EventKind::Weight, track, newWeight, startTime, duration);
}

bool AnimationController::KeyTrackEnable(std::uint32_t track, bool enable, double startTime) {
  return AddEvent(EventKind::Enable, track, enable ? 1.0f : 0.0f, startTime, 0);
}

bool AnimationController::UnkeyAllTrackEvents(std::uint32_t track) {
  if (track >= tracks_.size()) return false;
  std::erase_if(events_, [track](const Event& e) { return e.track == track; });
  return true;
}

void AnimationController::RunEvents() {
  for (Event& e : events_) {
    if (time_ < e.start) continue;
    TrackDesc& desc = tracks_[e.track].desc;
    if (e.kind == EventKind::Enable) {
      desc.enable = e.target != 0;
      e.started = true;
      continue;
    }
    // Several due events on one value each write it in table order on a pass, so the later one in
    // the table wins.
    float& value = e.kind == EventKind::Speed ? desc.speed : desc.weight;
    // The start value is taken when the event first runs, not when it is keyed, so a value changed
    // by earlier events is the one it moves from.
    if (!e.started) {
      e.from = value;
      e.started = true;
    }
    // With start 2, duration 4 and time 3, progress is 0.25, so a weight moving from 1 to 0 reads
    // 0.75. From time 6 on, progress is 1 and the event is erased below; a zero duration jumps
    // straight to the target.
    const double progress = e.duration > 0 ? std::min(1.0, (time_ - e.start) / e.duration) : 1.0;
    value = e.from + float(progress) * (e.target - e.from);
  }
  std::erase_if(events_, [this](const Event& e) {
    // Enable events have duration 0, so they are erased on the same pass that applies them.
    return e.started && time_ >= e.start + e.duration;
  });
}

bool AnimationController::IsLive(const Track& track) {
  // A weight of 0 or below drops the track from posing, as does a missing set, which leaves no
  // channels.
  return track.desc.enable && track.channels && track.desc.weight > 0;
}

bool AnimationController::Drives(const Track& track, std::size_t output) {
  return IsLive(track) && output < track.channels->size() && (*track.channels)[output] >= 0;
}

void AnimationController::PoseAlone(const Track& track) const {
  const std::vector<Output>& outputs = bindings_->outputs;
  const std::vector<int>& channels = *track.channels;
  const std::size_t count = std::min(outputs.size(), channels.size());
  for (std::size_t output = 0; output < count; ++output) {
    const int channel = channels[output];
    if (channel >= 0) {
      track.set->SampleMatrix(std::uint32_t(channel), track.periodicPosition, outputs[output].matrix);
    }
  }
}

void AnimationController::PoseOutput(std::size_t output) const {
  Matrix* matrix = bindings_->outputs[output].matrix;
  const Track* firstTrack = nullptr;
  int driving = 0;
  for (const Track& track : tracks_) {
    // ++driving == 1 is true only for the first driving track, so firstTrack is the earliest one
    // in tracks_.
    if (Drives(track, output) && ++driving == 1) firstTrack = &track;
  }
  if (driving == 0) return;
  const auto channel = [output](const Track& track) { return std::uint32_t((*track.channels)[output]); };
  // A lone track gives its set's pose as it is.
  if (driving == 1) {
    firstTrack->set->SampleMatrix(channel(*firstTrack), firstTrack->periodicPosition, matrix);
    return;
  }
  const auto sample = [&](const Track& track) { return track.set->Sample(channel(track), track.periodicPosition); };
  // The first pose is sampled once, reused in the loop and serves as the reference side for every
  // rotation.
  const Pose first = sample(*firstTrack);
  float total = 0;
  Vec3 scale{}, translation{};
  Quaternion rotation{0, 0, 0, 0};
  for (const Track& track : tracks_) {
    if (!Drives(track, output)) continue;
    const Pose pose = &track == firstTrack ? first : sample(track);
    const float w = track.desc.weight;
    // q and -q are the same rotation: add the one on the first's side.
    const float side = QuaternionDot(first.rotation, pose.rotation) < 0 ? -w : w;
    scale = scale + pose.scale * w;
    translation = translation + pose.translation * w;
    rotation = {rotation.x + pose.rotation.x * side, rotation.y + pose.rotation.y * side,
                rotation.z + pose.rotation.z * side, rotation.w + pose.rotation.w * side};
    total += w;
  }
  if (total <= 0) return;
  // Scale and translation are weighted means: weights 1 and 3 on translations 0 and 4 give 12 / 4
  // = 3. The summed quaternion is only normalized, which removes the total from it as well.
  QuaternionNormalize(&rotation, rotation);
  MatrixAffine(matrix, scale / total, rotation, translation / total);
}

namespace {

constexpr std::size_t kCacheLine = 64;

template <typename Item>
void PrefetchItems(const std::vector<Item>& items) {
  const auto* first = reinterpret_cast<const char*>(items.data());
  const std::size_t bytes = items.size() * sizeof(Item);
  // One prefetch per 64-byte step covers the vector's storage; nothing is read, so the values are
  // not touched.
  for (std::size_t at = 0; at < bytes; at += kCacheLine) __builtin_prefetch(first + at);
}

}  // namespace

void AnimationController::PrefetchState() const {
  PrefetchItems(tracks_);
  PrefetchItems(events_);
}

bool AnimationController::AdvanceTime(double seconds) {
  if (!AdvanceClock(seconds)) return false;
  PoseOutputs();
  return true;
}

bool AnimationController::AdvanceClock(double seconds) {
  // A bad step is refused before any state changes.
  if (!std::isfinite(seconds) || seconds < 0) return false;
  time_ += seconds;
  // Events run before positions move, so a speed set by a key applies to this whole step.
  RunEvents();
  for (Track& track : tracks_) {
    // With speed 2 and a step of 0.5, the position moves by 1; disabled tracks keep their
    // position.
    if (track.desc.enable) track.desc.position += seconds * track.desc.speed;
  }
  return true;
}

void AnimationController::PoseOutputs() {
  const Track* lone = nullptr;
  int live = 0;
  for (Track& track : tracks_) {
    // Periodic positions are refreshed for every track with a set, live or not, before any output
    // is written.
    if (track.set) track.periodicPosition = track.set->GetPeriodicPosition(track.desc.position);
    if (IsLive(track)) {
      lone = &track;
      ++live;
    }
  }
  // Most of the time a figure plays one set: its outputs need no blend.
  if (live == 1) return PoseAlone(*lone);
  if (live == 0) return;
  for (std::size_t output = 0; output < bindings_->outputs.size(); ++output) PoseOutput(output);
}

std::shared_ptr<AnimationController> AnimationController::Clone(std::uint32_t maxOutputs,
                                                                std::uint32_t maxSets,
                                                                std::uint32_t maxTracks,
                                                                std::uint32_t maxEvents) const {
  if (maxOutputs < bindings_->outputs.size() || maxSets < sets_.size() || maxTracks == 0) {
    return nullptr;
  }
  auto clone = std::make_shared<AnimationController>(maxOutputs, maxSets, maxTracks, maxEvents);
  // The binding table is shared; the first registration on either controller gives that controller
  // its own copy.
  clone->bindings_ = bindings_;
  clone->sets_ = sets_;
  // Tracks past maxTracks are dropped, and any extra ones stay at their defaults; the copied
  // tracks keep their channel lists, which still belong to the shared table.
  for (std::uint32_t t = 0; t < maxTracks && t < tracks_.size(); ++t) clone->tracks_[t] = tracks_[t];
  return clone;
}

}  // namespace plat
