#pragma once
// A data file that the game cannot run without (the GUI description, the
// events file, the park entrance's build item, ...) was missing or broken.
// Whoever meets it, on whatever thread, raises it here and goes on with what
// it has; the game ends from one place, on the window thread once no
// loading thread runs any more: the first error's message box, then exit
// code kFatalDataErrorExitCode.
#include <optional>
#include <string>

struct FatalDataError {
  std::string caption;
  std::string text;
};

constexpr int kFatalDataErrorExitCode = 255;

// Keeps the first error raised; later ones add nothing. Thread-safe.
void RaiseFatalDataError(FatalDataError error);
std::optional<FatalDataError> PendingFatalDataError();
// Forgets the error: a new main object starts without one.
void ClearFatalDataError();
