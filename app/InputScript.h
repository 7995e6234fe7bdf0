#pragma once
// The player's clicks read from a file, for tests that drive the program
// from outside it. One step a line; blank lines and those from '#' on are
// skipped:
//   click ID   waits until the GUI element ID is shown, moves the cursor
//              onto its middle, and presses and lets go the left button
//   wait ID    waits until the GUI element ID is shown
//   gone ID    waits until the GUI element ID is hidden (or missing)
//   pick ID    waits until the park character ID shows in the view where
//              no GUI element covers it, moves the cursor onto it, and
//              presses and lets go the right button (as the player picks
//              a figure with the game bar's Select)
//   event NAME a test switch: waits until the park event NAME (its id in
//              the events file) can start, and starts it at once on the
//              first placed object that has it
// Any step may end in "within SECONDS" (a whole number): how long it may
// wait, in the frames' seconds, where the default (kDefaultLimitSeconds) is
// too short, e.g. "wait 10319 within 600".
// Nothing happens while the game loads. The hand moves through the
// platform's input source, as the player's mouse does, one move a frame: a
// step waits for what it needs, never for a number of frames. Its wait is
// counted in the frames' time, the seconds each frame took by the game's
// clock once it took the player's input (the loading's frames do not
// count): not in the wall clock's, and not in the played time, which stands
// while the game is paused (a step that waits for a button of the pause
// menu would never give up) and runs four times as fast at the fast speed.
// A step that has waited past its limit gives the script up, so that a run
// that cannot go on ends soon and says on what it waited.
#include <cstdint>
#include <string>
#include <vector>

class VAvazadOvurUrovi;

class InputScript {
 public:
  // How long a step may wait, in the frames' seconds, unless its line says
  // otherwise: ten times the longest wait of the tests' scripts (an event's
  // pop-up, under 3 s; a park's load blocks a frame, which counts for at
  // most kMaxFrameSeconds), and short enough that a run that cannot go on
  // ends soon.
  static constexpr int kDefaultLimitSeconds = 30;

  // False with the reason (the line) when the file cannot be read or a line
  // is not a step.
  bool Load(const std::string& hostPath, std::string& error);
  // Called after each frame with the seconds that frame moved the game on
  // by: the next move of the hand, when its step allows it.
  void Step(VAvazadOvurUrovi& game, float seconds);
  bool Finished() const { return m_next >= m_steps.size(); }
  // A step waited past its limit; the script goes no further.
  bool Failed() const { return m_failed; }
  // The step the script waits at and what for ("line 3: click 1234: element
  // not shown"), with the limit once it gave up, for the message of a run
  // that ended before it.
  std::string Waiting() const;

 private:
  enum class Action { Click, Wait, Gone, Pick, Event };
  // A click's moves, one a frame.
  enum class Phase { Aim, Release, Settle };
  struct ScriptStep {
    int line;
    Action action;
    int32_t id;         // the element or the character
    std::string event;  // the event's id
    int limitSeconds;   // the longest wait, in the frames' seconds
  };
  struct ScreenPoint {
    int32_t x, y;
  };
  static constexpr int kLeftButton = 0;
  static constexpr int kRightButton = 1;

  // Whether the cursor stands on what the step clicks.
  static bool IsOnTarget(const VAvazadOvurUrovi& game, const ScriptStep& step);
  // Where the element's middle is; false while it is missing or hidden.
  static bool ElementPoint(const VAvazadOvurUrovi& game, int32_t id, ScreenPoint* at);
  // The middle of the points near where the character stands at which the
  // game's pick finds it and no GUI element lies; false while there is none.
  static bool CharacterPoint(const VAvazadOvurUrovi& game, int32_t id, ScreenPoint* at);
  static std::string Describe(const ScriptStep& step);
  // One move of the step; true when it is done, otherwise m_waitsFor says
  // what it waits for.
  bool Act(VAvazadOvurUrovi& game, const ScriptStep& step);
  void NextStep();

  std::vector<ScriptStep> m_steps;
  std::size_t m_next = 0;
  Phase m_phase = Phase::Aim;
  double m_waited = 0;      // the frames' seconds the step has waited
  std::string m_waitsFor;   // what it waited for in its last frame
  bool m_failed = false;
};
