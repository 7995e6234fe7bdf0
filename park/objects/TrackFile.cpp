/*
 * Parses a track file in a fixed order: the header, the keyframe array sized by TrackFromHeader,
 * the frame matrix, the rotation, scale and position sections, and finally FillGaps. A bad header
 * or matrix rejects the whole file. A section that runs out of text only stops reading and keeps
 * the entries already applied. A keyframe's key doubles as its filled marker: a nonzero key means
 * some entry wrote the slot.
 */
#include "park/objects/TrackFile.h"

#include <cmath>
#include <string>

#include "park/objects/WordReader.h"
#include "platform/math/Math.h"

namespace trackfile {
namespace {

constexpr int kHeaderPairs = 4;
constexpr int kMatrixValues = 16;
constexpr size_t kMatrixClosingLength = 3;  // the characters after the last number
constexpr int kSectionOpeningWords = 4;
constexpr const char* kSectionEnd = "}";
constexpr int kRotationValues = 4;
constexpr int kScaleValues = 3;
constexpr int kPositionValues = 3;
constexpr int kMsPerSecond = 1000;

enum class Section { kRotation, kScale, kPosition };

// Splits at each separator, keeping empty parts. For example, "1,,2" gives "1", "", "2", and an
// empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The numbers of a ","-separated list, or nothing unless there are exactly
// `count` of them and each reads.
std::optional<std::vector<float>> ParseValues(std::string_view text, int count) {
  const std::vector<std::string> parts = Split(text, ',');
  // The count is checked before any number is parsed. For example, "1,2" for a rotation is
  // refused.
  if (static_cast<int>(parts.size()) != count) return std::nullopt;
  std::vector<float> values;
  for (const std::string& part : parts) {
    const std::optional<float> value = ParseFloat(part);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

std::optional<TrackHeader> ReadHeader(WordReader& words) {
  long values[kHeaderPairs] = {};
  for (long& value : values) {
    // The label words of the header pairs are consumed without being checked.
    if (!words.Next()) return std::nullopt;
    const std::optional<long> number = words.NextInteger();
    // The range test guards the narrowing casts to int32_t below.
    if (!number || *number < INT32_MIN || *number > INT32_MAX) return std::nullopt;
    value = *number;
  }
  return TrackHeader{static_cast<int32_t>(values[0]), static_cast<int32_t>(values[1]), static_cast<int32_t>(values[2]),
                     static_cast<int32_t>(values[3])};
}

// Three words, the third holding the matrix row by row, then one more word.
std::optional<plat::Matrix> ParseTrackMatrix(WordReader& words) {
  std::optional<std::string> word;
  // Only the third of the three words is kept.
  for (int i = 0; i < 3; ++i) {
    word = words.Next();
    if (!word) return std::nullopt;
  }
  // Drops the three closing characters before the numbers are split.
  if (word->size() < kMatrixClosingLength) return std::nullopt;
  const std::optional<std::vector<float>> values =
      ParseValues(std::string_view(*word).substr(0, word->size() - kMatrixClosingLength), kMatrixValues);
  // A fourth word must follow the matrix word, or the frame block fails.
  if (!values || !words.Next()) return std::nullopt;
  plat::Matrix matrix;
  // Row by row: value i goes to row i / 4, column i % 4. For example, i = 6 lands in m[1][2].
  for (int i = 0; i < kMatrixValues; ++i) matrix.m[i / 4][i % 4] = (*values)[static_cast<size_t>(i)];
  return matrix;
}

int ValueCount(Section section) {
  switch (section) {
    case Section::kRotation:
      return kRotationValues;
    case Section::kScale:
      return kScaleValues;
    case Section::kPosition:
      break;
  }
  return kPositionValues;
}

// One entry "k;n;v1,...;;" into its slot; false when it does not read or
// its slot lies outside the array.
bool ApplyEntry(const std::string& entry, Section section, std::vector<TrackKeyframe>& keyframes) {
  // For "5;0;1,2,3;;", first is 1 and second is 3, and the values are the text between second + 1
  // and ";;". The middle field n is never read.
  const size_t first = entry.find(';');
  const size_t second = first == std::string::npos ? first : entry.find(';', first + 1);
  if (second == std::string::npos) return false;
  const size_t end = entry.find(";;", second + 1);
  if (end == std::string::npos) return false;
  const std::optional<long> slot = ParseInteger(entry.substr(0, first));
  // keyframes holds keyframeCount + 1 slots, so slots 0 through keyframeCount are accepted.
  if (!slot || *slot < 0 || *slot >= static_cast<long>(keyframes.size())) return false;
  const std::optional<std::vector<float>> values =
      ParseValues(std::string_view(entry).substr(second + 1, end - second - 1), ValueCount(section));
  if (!values) return false;
  TrackKeyframe& keyframe = keyframes[static_cast<size_t>(*slot)];
  // A scale entry also sets the key, so a slot with only a scale key counts as filled and is not
  // interpolated. Slot 0 keeps key 0 either way.
  keyframe.key = static_cast<int32_t>(*slot);
  const std::vector<float>& v = *values;
  // Rotation entries store v1..v3 as the axis and w as v0, with the quaternion's last component
  // -v0. Scale values are checked for count but stored nowhere.
  if (section == Section::kRotation) {
    keyframe.axis = {v[1], v[2], v[3]};
    keyframe.rotationQuat = {v[1], v[2], v[3], -v[0]};
    keyframe.w = v[0];
  } else if (section == Section::kPosition) {
    keyframe.position = {v[0], v[1], v[2]};
  }
  return true;
}

// False when the text ends before the section does.
bool ReadSection(WordReader& words, Section section, std::vector<TrackKeyframe>& keyframes) {
  // The four opening words are skipped without being checked.
  for (int i = 0; i < kSectionOpeningWords; ++i) {
    if (!words.Next()) return false;
  }
  for (std::optional<std::string> word = words.Next(); word; word = words.Next()) {
    if (*word == kSectionEnd) return true;
    // ApplyEntry's result is ignored, so a bad entry is skipped and the section goes on.
    ApplyEntry(*word, section, keyframes);
  }
  // The text ended before "}".
  return false;
}

plat::Vec3 Lerp(const plat::Vec3& a, const plat::Vec3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

std::optional<TrackData> TrackFromHeader(const TrackHeader& header) {
  if (header.lastFrame < header.firstFrame || header.speed <= 0 || header.keysPerFrame <= 0) return std::nullopt;
  if (header.speed > kMaxSpeed || header.keysPerFrame > kMaxKeysPerFrame) return std::nullopt;
  // Computed in 64 bits so that the product cannot overflow before the limit test. For example,
  // frames 0 to 100 at 10 keys per frame give 1000.
  const int64_t count = (static_cast<int64_t>(header.lastFrame) - header.firstFrame) * header.keysPerFrame;
  if (count > kMaxKeyframeCount) return std::nullopt;
  TrackData track;
  track.header = header;
  track.keyframeCount = static_cast<int32_t>(count);
  const double keysPerSecond = static_cast<double>(header.keysPerFrame) * header.speed;
  // Truncated to whole seconds before scaling to ms. For example, 1000 keys at 10 keys per frame
  // and speed 30 gives 3.33 s, which becomes 3, so 3000 ms.
  track.runLengthMs = static_cast<int32_t>(static_cast<double>(count) / keysPerSecond) * kMsPerSecond;
  // One slot more than the count, for indices 0 through count.
  track.keyframes.resize(static_cast<size_t>(count) + 1);
  return track;
}

void FillGaps(std::vector<TrackKeyframe>& keyframes) {
  // An empty vector gives a count of 0, so the loop never runs.
  const size_t count = keyframes.empty() ? 0 : keyframes.size() - 1;
  size_t slot = 1;
  // Scans slots 1 through count - 1. Slot 0 and slot count are only ever used as endpoints.
  while (slot + 1 <= count) {
    if (keyframes[slot].key != 0) {
      ++slot;
      continue;
    }
    const size_t before = slot - 1;
    size_t next = slot;
    while (next < count && keyframes[next].key == 0) ++next;
    const TrackKeyframe& from = keyframes[before];
    const TrackKeyframe& to = keyframes[next];
    // For example, with before at 2 and next at 5, span is 3, and slots 3 and 4 get t = 1/3 and
    // 2/3.
    const float span = static_cast<float>(next - before);
    for (size_t s = slot; s < next; ++s) {
      const float t = static_cast<float>(s - before) / span;
      TrackKeyframe& filled = keyframes[s];
      filled.key = static_cast<int32_t>(s);
      filled.position = Lerp(from.position, to.position, t);
      plat::QuaternionSlerp(&filled.rotationQuat, from.rotationQuat, to.rotationQuat, t);
      // The axis and w are copied from the slot before the gap, not interpolated.
      filled.axis = from.axis;
      filled.w = from.w;
    }
    // next is filled or is the end slot, so scanning resumes past it.
    slot = next + 1;
  }
}

std::optional<TrackData> ParseTrackFile(std::string_view text) {
  WordReader words(text, kMaxWordLength);
  const std::optional<TrackHeader> header = ReadHeader(words);
  if (!header) return std::nullopt;
  std::optional<TrackData> track = TrackFromHeader(*header);
  if (!track) return std::nullopt;
  const std::optional<plat::Matrix> matrix = ParseTrackMatrix(words);
  if (!matrix) return std::nullopt;
  track->frameMatrix = *matrix;
  for (Section section : {Section::kRotation, Section::kScale, Section::kPosition}) {
    // The first section that runs out of text ends the reading of all later sections.
    if (!ReadSection(words, section, track->keyframes)) break;
  }
  // Runs even when the sections stopped early, filling whatever slots stayed empty.
  FillGaps(track->keyframes);
  return track;
}

}  // namespace trackfile
