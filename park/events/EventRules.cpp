#include "park/events/EventRules.h"

#include "platform/os/Random.h"

namespace {

// The hours and minutes are each held to their own bound, so a late minute
// of any hour from half past five on, and the full hour of any hour up to
// eleven, refuse an event.
constexpr int32_t kLastHour = 17;
constexpr int32_t kLastMinute = 30;
constexpr int32_t kFirstHour = 11;
constexpr int32_t kFullHour = 0;

}  // namespace

bool CompareByOperator(double value, double threshold, const EngineString& op) {
  if (op == "<") return value < threshold;
  if (op == ">") return value > threshold;
  if (op == ">=") return value >= threshold;
  if (op == "<=") return value <= threshold;
  if (op == "=" || op == "==") return value == threshold;
  if (op == "!=") return value != threshold;
  return false;
}

int32_t PickEventIndex(int32_t randomValue, int32_t count) {
  const auto index = static_cast<int32_t>(randomValue / static_cast<double>(plat::kRandMax) * count);
  return index >= count ? count - 1 : index;
}

bool EventClockAllows(int32_t hour, int32_t minute) {
  const bool late = hour >= kLastHour && minute >= kLastMinute;
  const bool early = hour <= kFirstHour && minute <= kFullHour;
  return !late && !early;
}

bool EventTryDue(uint32_t now, uint32_t lastEventTick, int32_t liveVisitors) {
  return now - lastEventTick > kEventParkPauseMs && liveVisitors > kEventMinLiveVisitors;
}

bool IsMascotSolution(const EngineString& solution) { return solution == "FIZZWICK" || solution == "FIZZLEDA"; }

bool IsRepairSolution(const EngineString& solution) {
  return solution == "REPAIR" || solution == "ENGINEER" || solution == "ENGI";
}

bool IsCleanerSolution(const EngineString& solution) { return solution == "CLEANER"; }

bool IsGardenerSolution(const EngineString& solution) { return solution == "GARDENER"; }
