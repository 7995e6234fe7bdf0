#pragma once
// The player's clicks read from a file, for tests that drive the program
// from outside it. One step a line; blank lines and those from '#' on are
// skipped:
//   click ID   waits until the GUI element ID is shown, moves the cursor
//              onto its middle, and presses and lets go the left button
//   wait ID    waits until the GUI element ID is shown
//   gone ID    waits until the GUI element ID is hidden (or missing)
// Nothing happens while the game loads. The hand moves through the
// platform's input source, as the player's mouse does, one move a frame: a
// step waits for what it needs, never for a number of frames.
#include <cstdint>
#include <string>
#include <vector>

class CGuiElement;
class VAvazadOvurUrovi;

class InputScript {
 public:
  // False with the reason (the line) when the file cannot be read or a line
  // is not a step.
  bool Load(const std::string& hostPath, std::string& error);
  // Called after each frame: the next move of the hand, when its step
  // allows it.
  void Step(VAvazadOvurUrovi& game);
  bool Finished() const { return m_next >= m_steps.size(); }
  // The step the script waits at ("line 3: click " and the element's id),
  // for the message of a run that ended before it.
  std::string Waiting() const;

 private:
  enum class Action { Click, Wait, Gone };
  // A click's moves, one a frame.
  enum class Phase { Aim, Release, Settle };
  struct ScriptStep {
    int line;
    Action action;
    int32_t element;
  };
  static constexpr int kLeftButton = 0;

  static bool AimAt(const VAvazadOvurUrovi& game, const CGuiElement& element);
  void NextStep();

  std::vector<ScriptStep> m_steps;
  std::size_t m_next = 0;
  Phase m_phase = Phase::Aim;
};
