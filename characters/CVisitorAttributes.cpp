/*
 * Keeps a visitor's stored mood, its band and its share of the park's mood totals in step with its
 * values. The mood is worked from values 3 and 2. Each change to either clamps the value and then
 * updates the stored mood; for a counted visitor, the mood sum moves by the difference and the
 * band counts follow. AddToParkTotals counts a visitor in, and RemoveFromParkTotals takes off what
 * was counted.
 */
#include "characters/CVisitorAttributes.h"

#include <algorithm>
#include <cmath>

namespace {

// mood = (3 x value a + 2 x value b) / 500 x 100, computed in doubles and
// truncated, as the moods kept in saved games were: a few sums (145, 285,
// 290) come out one below the whole percentage.
constexpr double kWeightA = 3.0;
constexpr double kWeightB = 2.0;
constexpr double kMoodRange = 500.0;
constexpr double kPercent = 100.0;

int32_t MoodOf(int32_t a, int32_t b) {
  // For example, a = 50 and b = 50 give (150 + 100) / 500 × 100 = 50.
  return int32_t(std::trunc((kWeightA * a + kWeightB * b) / kMoodRange * kPercent));
}

}  // namespace

void CVisitorAttributes::SetAll(int16_t v1, int16_t v2, int16_t v3, int16_t v4) {
  CAttributes::SetAll(v1, v2, v3, v4);
  StoreMood();
}

void CVisitorAttributes::SetValue2(int16_t v) {
  m_value2 = Clamp(v);
  StoreMood();
}

void CVisitorAttributes::SetValue3(int16_t v) {
  m_value3 = Clamp(v);
  StoreMood();
}

int32_t CVisitorAttributes::GetMood() const { return MoodOf(m_value3, m_value2); }
int32_t CVisitorAttributes::GetFirstMood() const { return MoodOf(m_value1, m_value2); }

int16_t CVisitorAttributes::BandOf(int32_t mood) const {
  if (mood >= m_highThreshold) return 2;
  if (mood >= m_lowThreshold) return 1;
  return 0;
}

void CVisitorAttributes::SetBand(int16_t band) {
  AddToBandCount(m_band, -1);
  m_band = band >= 0 && band <= kNoBand ? band : kNoBand;
  AddToBandCount(m_band, 1);
}

void CVisitorAttributes::SetMoodTarget(int32_t p) {
  // For example, p = 50 with value 2 at 50 gives (250 − 100) / 3 = 50 for value 3. Only value 3
  // changes here; the stored mood follows at the next update.
  const double v3 = std::trunc((p / kPercent * kMoodRange - kWeightB * m_value2) / kWeightA);
  m_value3 = int16_t(std::clamp<double>(v3, kMinValue, kMaxValue));
}

int16_t CVisitorAttributes::Scaled(int16_t rate, int16_t d) {
  // The rate is a percentage of d: rate 50 with d = 7 gives 3.5, truncated to 3, and the default
  // rate 100 passes d unchanged.
  return int16_t(std::trunc(rate / kPercent * d));
}

void CVisitorAttributes::AddFirst(int16_t d) { m_value1 = Clamp(m_value1 + Scaled(m_rate1, d)); }

void CVisitorAttributes::AddSecond(int16_t d) {
  m_value2 = Clamp(m_value2 + d);
  UpdateMood();
}

void CVisitorAttributes::AddThird(int16_t d) {
  m_value3 = Clamp(m_value3 + Scaled(m_rate3, d));
  UpdateMood();
}

void CVisitorAttributes::AddAll(int16_t d1, int16_t d2, int16_t d3, int16_t d4) {
  m_value1 = Clamp(m_value1 + Scaled(m_rate1, d1));
  m_value2 = Clamp(m_value2 + d2);
  m_value3 = Clamp(m_value3 + Scaled(m_rate3, d3));
  m_value4 = Clamp(m_value4 + d4);
  UpdateMood();
}

void CVisitorAttributes::StoreMood() {
  if (m_counted) {
    UpdateMood();
  } else {
    // An uncounted visitor only stores the mood; its band is left as it was.
    m_mood = int16_t(GetMood());
  }
}

void CVisitorAttributes::UpdateMood() {
  const int32_t mood = GetMood();
  // With a stored mood of 50 and a new mood of 58, a counted visitor adds 8 to the sum.
  if (mood != m_mood) {
    if (m_totals && m_counted) m_totals->moodSum += mood - m_mood;
    UpdateBand(mood);
  }
  m_mood = int16_t(mood);
}

void CVisitorAttributes::UpdateBand(int32_t mood) {
  const int16_t band = BandOf(mood);
  if (band == m_band) return;
  AddToBandCount(band, 1);
  AddToBandCount(m_band, -1);
  m_band = band;
}

void CVisitorAttributes::AddToBandCount(int16_t band, int32_t delta) {
  if (m_totals && m_counted && band >= 0 && band < ParkMoodTotals::kBandCount) {
    m_totals->bandCounts[std::size_t(band)] += delta;
  }
}

void CVisitorAttributes::AddToParkTotals() {
  // The mood and band are worked afresh before counting, so the totals get the current mood rather
  // than a stale stored one.
  const int32_t mood = GetMood();
  if (m_totals) m_totals->moodSum += mood;
  m_mood = int16_t(mood);
  m_band = BandOf(mood);
  m_counted = true;
  AddToBandCount(m_band, 1);
}

void CVisitorAttributes::RemoveFromParkTotals() {
  if (!m_counted) return;
  // The stored mood equals what was added and every later difference, so the sum returns to its
  // value without this visitor.
  if (m_totals) m_totals->moodSum -= m_mood;
  AddToBandCount(m_band, -1);
  m_counted = false;
}
