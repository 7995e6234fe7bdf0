#pragma once
// The loop every effect draw runs: begin the effect's current technique,
// draw once inside each of its passes, end it (which puts back the render
// states the passes set).
#include <cstdint>

#include "platform/gfx/Effect.h"

template <class Draw>
void RunEffectPasses(plat::Effect& effect, Draw&& draw) {
  std::uint32_t passes = 0;
  effect.Begin(&passes, 0);
  for (std::uint32_t i = 0; i < passes; ++i) {
    effect.BeginPass(i);
    draw();
    effect.EndPass();
  }
  effect.End();
}
