/*
 * Reads a script of GUI clicks, waits, right-button picks and park events, then plays it one frame
 * at a time through the shared input source. Load parses each line into a step. Step is called
 * after every frame and moves the current step through the Aim, Release and Settle phases, with
 * Act telling when it is done. Time counts only while aiming. A step aimed at for longer than its
 * limit marks the script failed, after which Step does nothing and Waiting reports the line, the
 * step and what it waited for.
 */
#include "app/InputScript.h"

#include <fstream>
#include <sstream>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "gui/core/CGuiElement.h"
#include "platform/input/InputSource.h"

namespace {

constexpr const char* kClickWord = "click";
constexpr const char* kWaitWord = "wait";
constexpr const char* kGoneWord = "gone";
constexpr const char* kPickWord = "pick";
constexpr const char* kEventWord = "event";
constexpr const char* kWithinWord = "within";

// What a step waits for, as its message says it.
constexpr const char* kElementNotShown = "element not shown";
constexpr const char* kElementStillShown = "element still shown";
constexpr const char* kCursorOffElement = "the cursor not on the element";
constexpr const char* kCharacterNotInView = "character not in view where it can be picked";
constexpr const char* kCursorOffCharacter = "the cursor not on the character";
constexpr const char* kEventCannotStart = "event cannot start";
constexpr const char* kButtonRelease = "the button's release";
constexpr const char* kClickCarriedOut = "the click carried out";

// The optional end of a step's line, "within SECONDS": true when the rest
// of the line is that or nothing.
bool ReadLimit(std::istringstream& words, int& limitSeconds) {
  std::string word, rest;
  if (!(words >> word)) return true;
  int seconds = 0;
  if (word != kWithinWord || !(words >> seconds) || seconds <= 0 || (words >> rest)) return false;
  limitSeconds = seconds;
  return true;
}

}  // namespace

bool InputScript::Load(const std::string& hostPath, std::string& error) {
  std::ifstream in(hostPath);
  if (!in) {
    error = "cannot read the input script " + hostPath;
    return false;
  }
  *this = InputScript();
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    // A '#' starts a comment anywhere on the line. Blank and comment-only lines are skipped but
    // still counted, so the line numbers in errors match the file.
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    std::string word;
    if (!(words >> word)) continue;
    // Starts as a click on id 0 with the default limit, and the parsing below overwrites what the
    // line gives.
    ScriptStep step{line, Action::Click, 0, {}, kDefaultLimitSeconds};
    bool read = false;
    if (word == kEventWord) {
      step.action = Action::Event;
      // An event name is a single word: "event Big Parade" reads "Big", and then "Parade" fails
      // the limit check.
      read = bool(words >> step.event);
    } else if (word == kClickWord || word == kWaitWord || word == kGoneWord || word == kPickWord) {
      step.action = word == kClickWord  ? Action::Click
                    : word == kWaitWord ? Action::Wait
                    : word == kGoneWord ? Action::Gone
                                        : Action::Pick;
      // The id must be an integer, so "click abc" is rejected.
      read = bool(words >> step.id);
    }
    if (!read || !ReadLimit(words, step.limitSeconds)) {
      error = hostPath + " line " + std::to_string(line) +
              ": not a step (click ID, wait ID, gone ID, pick ID or event NAME, each perhaps followed by "
              "within SECONDS): " + text;
      return false;
    }
    m_steps.push_back(step);
  }
  return true;
}

std::string InputScript::Describe(const ScriptStep& step) {
  switch (step.action) {
    case Action::Click:
      return std::string(kClickWord) + " " + std::to_string(step.id);
    case Action::Wait:
      return std::string(kWaitWord) + " " + std::to_string(step.id);
    case Action::Gone:
      return std::string(kGoneWord) + " " + std::to_string(step.id);
    case Action::Pick:
      return std::string(kPickWord) + " " + std::to_string(step.id);
    case Action::Event:
      return std::string(kEventWord) + " " + step.event;
  }
  return {};
}

std::string InputScript::Waiting() const {
  if (Finished()) return "nothing";
  const ScriptStep& step = m_steps[m_next];
  std::string waiting = "line " + std::to_string(step.line) + ": " + Describe(step);
  if (!m_waitsFor.empty()) waiting += ": " + m_waitsFor;
  if (m_failed) waiting += " within " + std::to_string(step.limitSeconds) + " s of play";
  return waiting;
}

void InputScript::Step(VAvazadOvurUrovi& game, float seconds) {
  // Nothing is done while the game takes no player input, such as while the world loads, so no
  // time counts against the step.
  if (Finished() || m_failed || !game.TakesPlayerInput()) return;
  const ScriptStep& step = m_steps[m_next];
  // Once a step is done, the next one starts only on the next call, one frame later.
  if (Act(game, step)) {
    NextStep();
    return;
  }
  // A click's press and release are moves of its own, not a wait: a script
  // never gives up with a button held down.
  if (m_phase != Phase::Aim) return;
  // With a 10-second limit and 0.25-second frames, the 41st aiming frame brings the wait to 10.25
  // s and fails the script.
  m_waited += double(seconds);
  if (m_waited > double(step.limitSeconds)) m_failed = true;
}

bool InputScript::Act(VAvazadOvurUrovi& game, const ScriptStep& step) {
  plat::InputSource& hand = plat::InputSource::Shared();
  const int button = step.action == Action::Pick ? kRightButton : kLeftButton;
  switch (m_phase) {
    case Phase::Aim: {
      if (step.action == Action::Event) {
        m_waitsFor = kEventCannotStart;
        // The event is tried again on every frame until StartParkEvent accepts it.
        return game.StartParkEvent(EngineString(step.event.c_str()));
      }
      ScreenPoint at{};
      if (step.action == Action::Gone) {
        m_waitsFor = kElementStillShown;
        // Gone is done as soon as the element is missing or hidden.
        return !ElementPoint(game, step.id, &at);
      }
      const bool pick = step.action == Action::Pick;
      const bool found = pick ? CharacterPoint(game, step.id, &at) : ElementPoint(game, step.id, &at);
      if (!found) {
        m_waitsFor = pick ? kCharacterNotInView : kElementNotShown;
        return false;
      }
      // Wait is done once the element is visible, and it neither moves the cursor nor clicks.
      if (step.action == Action::Wait) return true;
      if (!IsOnTarget(game, step)) {
        m_waitsFor = pick ? kCursorOffCharacter : kCursorOffElement;
        // The next frame's cursor stands where the pointer is put.
        hand.MovePointerTo(at.x, at.y);
        return false;
      }
      // The press happens only once the cursor already stands on the target. The release follows
      // on the next call, and the step ends on the call after that.
      hand.SetMouseButton(button, true);
      m_waitsFor = kButtonRelease;
      m_phase = Phase::Release;
      return false;
    }
    case Phase::Release:
      hand.SetMouseButton(button, false);
      m_waitsFor = kClickCarriedOut;
      m_phase = Phase::Settle;
      return false;
    case Phase::Settle:
      // The frame after the release carries out the commands the click posted.
      return true;
  }
  return false;
}

bool InputScript::ElementPoint(const VAvazadOvurUrovi& game, int32_t id, ScreenPoint* at) {
  const CGuiElement* element = game.FindElement(id);
  if (!element || !element->IsVisible()) return false;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  element->GetRect(left, top, right, bottom);
  *at = {(left + right) / 2, (top + bottom) / 2};
  return true;
}

bool InputScript::CharacterPoint(const VAvazadOvurUrovi& game, int32_t id, ScreenPoint* at) {
  const CPorvikAiClass* manager = game.GetAiManager();
  const REraduzizVisitor* character = manager ? manager->FindCharacterById(id) : nullptr;
  VAvazadOvurUrovi::ScreenPoint found{};
  if (!character || !game.FindCharacterOnScreen(*character, &found)) return false;
  *at = {found.x, found.y};
  return true;
}

bool InputScript::IsOnTarget(const VAvazadOvurUrovi& game, const ScriptStep& step) {
  const VAvazadOvurUrovi::ScreenPoint cursor = game.GetCursorPosition();
  if (step.action == Action::Pick) {
    const CPorvikAiClass* manager = game.GetAiManager();
    const REraduzizVisitor* character = manager ? manager->FindCharacterById(step.id) : nullptr;
    // The cursor must hit this very character, not just any character, and CoversPoint must be
    // false at that point.
    return character && game.HitTestCharacters(cursor.x, cursor.y) == character &&
           !game.CoversPoint(cursor.x, cursor.y, game.ScreenWidth(), game.ScreenHeight());
  }
  const CGuiElement* element = game.FindElement(step.id);
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  if (element) element->GetRect(left, top, right, bottom);
  // Right and bottom are outside the element: with right at 200, a cursor at x 200 misses it.
  return element && cursor.x >= left && cursor.x < right && cursor.y >= top && cursor.y < bottom;
}

void InputScript::NextStep() {
  ++m_next;
  // The phase, the waited time and the message are reset, so each step's limit counts from the
  // step's own start.
  m_phase = Phase::Aim;
  m_waited = 0;
  m_waitsFor.clear();
}
