/*
 * One process-wide slot, guarded by a mutex, holds the first raised error; reads return a copy,
 * and clearing empties the slot for the next raise.
 */
#include "engine/core/FatalDataError.h"

#include <mutex>
#include <utility>

namespace {

std::mutex g_mutex;
std::optional<FatalDataError> g_error;

}  // namespace

void RaiseFatalDataError(FatalDataError error) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_error) g_error = std::move(error);
}

std::optional<FatalDataError> PendingFatalDataError() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_error;
}

void ClearFatalDataError() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_error.reset();
}
