/*
 * Holds one looping animation as per-output channels of keys and samples a channel at a position
 * in the loop. The constructor sorts every channel's keys, then fills held_ and arcs_ in channel
 * order, so all three vectors share one index per channel. Sample brackets the time between two
 * keys and blends them. SampleMatrix turns that pose into a matrix.
 */
#include "platform/mesh/AnimationSet.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"

namespace plat {

namespace {

// Keys at no real time cannot be placed: they are dropped.
template <typename Key>
void SortKeys(std::vector<Key>& keys) {
  std::erase_if(keys, [](const Key& k) { return !std::isfinite(k.time); });
  // Stable, so among keys at one time the last given is the one in force from that time on.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The keys around the time and how far between them it lies.
template <typename Key>
void Bracket(const std::vector<Key>& keys, double time, const Key*& a, const Key*& b,
             float& s) {
  // next is the first key strictly after the time, so a time equal to a key's lands on it with s =
  // 0. Example: keys at 0 and 2 with time 0.5 give a = key 0, b = key 2, s = 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](double t, const Key& k) { return t < k.time; });
  // Before the first key, or at or after the last one, both ends are one key and its value is
  // held.
  if (next == keys.begin()) {
    a = b = &keys.front();
    s = 0;
  } else if (next == keys.end()) {
    a = b = &keys.back();
    s = 0;
  } else {
    b = &*next;
    a = &*(next - 1);
    const double span = b->time - a->time;
    s = span > 0 ? float((time - a->time) / span) : 0.0f;
  }
}

Vec3 SampleVector(const std::vector<VectorKey>& keys, double time, const Vec3& none) {
  if (keys.empty()) return none;
  const VectorKey* a;
  const VectorKey* b;
  float s;
  Bracket(keys, time, a, b, s);
  return Vec3Lerp(a->value, b->value, s);
}

// `arcs` holds the way from each key to the next.
Quaternion SampleRotation(const std::vector<RotationKey>& keys, const std::vector<SlerpArc>& arcs,
                          double time) {
  if (keys.empty()) return Quaternion{};
  const RotationKey* a;
  const RotationKey* b;
  float s;
  Bracket(keys, time, a, b, s);
  Quaternion out;
  // a == b only outside the keyed span, where no arc lies between keys; otherwise the arc at a's
  // index leads from key a to key b.
  if (a == b) {
    QuaternionSlerp(&out, a->value, b->value, s);
  } else {
    QuaternionSlerpOnArc(&out, arcs[std::size_t(a - keys.data())], a->value, b->value, s);
  }
  return out;
}

std::vector<SlerpArc> ArcsBetween(const std::vector<RotationKey>& keys) {
  std::vector<SlerpArc> arcs;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    arcs.push_back(QuaternionSlerpArc(keys[i - 1].value, keys[i].value));
  }
  return arcs;
}

bool Same(const Vec3& a, const Vec3& b) { return a == b; }
bool Same(const Quaternion& a, const Quaternion& b) {
  // Exact per-component comparison: q and -q, though the same turn, count as different.
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

template <typename Key>
bool HoldsOneValue(const std::vector<Key>& keys) {
  // An empty list is not held, so Sample falls back to the defaults for missing keys.
  return !keys.empty() && std::all_of(keys.begin(), keys.end(),
                                      [&](const Key& k) { return Same(k.value, keys.front().value); });
}

}  // namespace

AnimationSet::AnimationSet(std::string name, double period, std::vector<AnimationChannel> channels)
    : name_(std::move(name)),
      period_(std::isfinite(period) && period > 0 ? period : 0),
      channels_(std::move(channels)) {
  for (AnimationChannel& channel : channels_) {
    SortKeys(channel.scale);
    SortKeys(channel.rotation);
    SortKeys(channel.translation);
    // Sorting comes first because held_ and arcs_ are computed from the sorted keys.
    held_.push_back({HoldsOneValue(channel.scale), HoldsOneValue(channel.rotation),
                     HoldsOneValue(channel.translation)});
    arcs_.push_back(ArcsBetween(channel.rotation));
  }
}

double AnimationSet::GetPeriodicPosition(double position) const {
  if (period_ <= 0 || !std::isfinite(position)) return 0;
  // fmod keeps the sign of position: -0.5 in a period of 2 gives -0.5, moved to 1.5. Adding the
  // period to a tiny negative remainder can round up to exactly the period, which is folded to 0.
  double p = std::fmod(position, period_);
  if (p < 0) p += period_;
  return p >= period_ ? 0 : p;
}

int AnimationSet::FindChannel(std::string_view output) const {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].output == output) return int(i);
  }
  return -1;
}

Pose AnimationSet::Sample(std::uint32_t channel, double periodicPosition) const {
  // channel must be below GetNumAnimations(); it is not checked.
  const AnimationChannel& c = channels_[channel];
  const Held& held = held_[channel];
  Pose pose;
  pose.scale = held.scale ? c.scale.front().value : SampleVector(c.scale, periodicPosition, Vec3{1, 1, 1});
  pose.rotation = held.rotation ? c.rotation.front().value
                                : SampleRotation(c.rotation, arcs_[channel], periodicPosition);
  pose.translation =
      held.translation ? c.translation.front().value : SampleVector(c.translation, periodicPosition, Vec3{});
  return pose;
}

void AnimationSet::SampleMatrix(std::uint32_t channel, double periodicPosition, Matrix* out) const {
  Pose pose = Sample(channel, periodicPosition);
  QuaternionNormalize(&pose.rotation, pose.rotation);
  MatrixAffine(out, pose.scale, pose.rotation, pose.translation);
}

}  // namespace plat
