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

}  // namespace

bool InputScript::Load(const std::string& hostPath, std::string& error) {
  std::ifstream in(hostPath);
  if (!in) {
    error = "cannot read the input script " + hostPath;
    return false;
  }
  m_steps.clear();
  m_next = 0;
  m_phase = Phase::Aim;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    std::string word, rest;
    if (!(words >> word)) continue;
    ScriptStep step{line, Action::Click, 0, {}};
    bool read = false;
    if (word == kEventWord) {
      step.action = Action::Event;
      read = bool(words >> step.event);
    } else if (word == kClickWord || word == kWaitWord || word == kGoneWord || word == kPickWord) {
      step.action = word == kClickWord  ? Action::Click
                    : word == kWaitWord ? Action::Wait
                    : word == kGoneWord ? Action::Gone
                                        : Action::Pick;
      read = bool(words >> step.id);
    }
    if (!read || (words >> rest)) {
      error = hostPath + " line " + std::to_string(line) +
              ": not a step (click ID, wait ID, gone ID, pick ID or event NAME): " + text;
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
  return "line " + std::to_string(step.line) + ": " + Describe(step);
}

void InputScript::Step(VAvazadOvurUrovi& game) {
  if (Finished() || !game.TakesPlayerInput()) return;
  const ScriptStep& step = m_steps[m_next];
  plat::InputSource& hand = plat::InputSource::Shared();
  const int button = step.action == Action::Pick ? kRightButton : kLeftButton;
  switch (m_phase) {
    case Phase::Aim: {
      if (step.action == Action::Event) {
        if (game.StartParkEvent(EngineString(step.event.c_str()))) NextStep();
        return;
      }
      ScreenPoint at{};
      if (step.action == Action::Gone) {
        if (!ElementPoint(game, step.id, &at)) NextStep();
        return;
      }
      const bool found =
          step.action == Action::Pick ? CharacterPoint(game, step.id, &at) : ElementPoint(game, step.id, &at);
      if (!found) return;
      if (step.action == Action::Wait) {
        NextStep();
        return;
      }
      if (!IsOnTarget(game, step)) {
        // The next frame's cursor stands where the pointer is put.
        hand.MovePointerTo(at.x, at.y);
        return;
      }
      hand.SetMouseButton(button, true);
      m_phase = Phase::Release;
      return;
    }
    case Phase::Release:
      hand.SetMouseButton(button, false);
      m_phase = Phase::Settle;
      return;
    case Phase::Settle:
      // The frame after the release carries out the commands the click posted.
      NextStep();
      return;
  }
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
    return character && game.HitTestCharacters(cursor.x, cursor.y) == character &&
           !game.CoversPoint(cursor.x, cursor.y, game.ScreenWidth(), game.ScreenHeight());
  }
  const CGuiElement* element = game.FindElement(step.id);
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  if (element) element->GetRect(left, top, right, bottom);
  return element && cursor.x >= left && cursor.x < right && cursor.y >= top && cursor.y < bottom;
}

void InputScript::NextStep() {
  ++m_next;
  m_phase = Phase::Aim;
}
