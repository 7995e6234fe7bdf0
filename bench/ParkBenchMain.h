#pragma once
// The entry of every benchmark program that reads the demo park: headless
// backends, the park folder as the working directory, then Google Benchmark.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/VAvazadOvurUrovi.h"

// The park loaded as the game loads it at start, without the intro: the
// frames of the loading screen run while the threads load. False when a
// data file the game cannot run without ended it.
inline bool LoadBenchPark(VAvazadOvurUrovi& game, float frameSeconds) {
  game.SkipIntroVideos();
  game.InitResources();
  while (game.initialLoadingStarted.load()) game.Frame(frameSeconds);
  return game.endingForDataError == 0;
}

inline constexpr const char* kParkNotLoaded = "the park did not load: a data file it cannot run without is broken";

// Returns the program's exit code; `name` is the program's name in the
// message printed when the park folder cannot be entered.
inline int RunParkBenchmarks(int argc, char** argv, const char* name) {
  setenv("HALVENOR_HEADLESS", "1", 1);
  if (chdir(HALVENOR_PARK_DIR) != 0) {
    std::fprintf(stderr, "%s: cannot enter %s\n", name, HALVENOR_PARK_DIR);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
