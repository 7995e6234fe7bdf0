#pragma once
// A pass over thousands of characters waits for memory a few characters
// ahead instead of at each one: at each character it asks the memory for
// the frame state of one some places further on, and for what the state of
// one half as far on points to (that state came in meanwhile).
#include <cstddef>

#include "characters/REraduzizVisitor.h"

inline constexpr std::size_t kPrefetchDistance = 8;

// `at`(n) is the pass's character n (null for none) of `count`; `index` is
// the one the pass is at.
template <typename CharacterAt>
void PrefetchAhead(std::size_t index, std::size_t count, CharacterAt at) {
  if (index + kPrefetchDistance < count) {
    if (const REraduzizVisitor* ahead = at(index + kPrefetchDistance)) ahead->PrefetchFrameState();
  }
  if (index + kPrefetchDistance / 2 < count) {
    if (const REraduzizVisitor* ahead = at(index + kPrefetchDistance / 2)) ahead->PrefetchFrameStateTargets();
  }
}

// The drawing pass's: PrefetchAhead's, then the animation controller of the
// character two places on and that controller's state one place on (the
// instance and then the controller came in meanwhile).
template <typename CharacterAt>
void PrefetchDrawingAhead(std::size_t index, std::size_t count, CharacterAt at) {
  PrefetchAhead(index, count, at);
  constexpr std::size_t kControllerDistance = 2;
  if (index + kControllerDistance < count) {
    if (const REraduzizVisitor* ahead = at(index + kControllerDistance)) ahead->PrefetchAnimationController();
  }
  if (index + 1 < count) {
    if (const REraduzizVisitor* ahead = at(index + 1)) ahead->PrefetchAnimationState();
  }
}
