#include "app/InputScript.h"

#include <fstream>
#include <sstream>

#include "app/VAvazadOvurUrovi.h"
#include "gui/core/CGuiElement.h"
#include "platform/input/InputSource.h"

namespace {

constexpr const char* kClickWord = "click";
constexpr const char* kWaitWord = "wait";
constexpr const char* kGoneWord = "gone";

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
    int32_t element = 0;
    if (!(words >> word)) continue;
    const Action action = word == kClickWord ? Action::Click : word == kWaitWord ? Action::Wait : Action::Gone;
    const bool known = word == kClickWord || word == kWaitWord || word == kGoneWord;
    if (!known || !(words >> element) || (words >> rest)) {
      error = hostPath + " line " + std::to_string(line) + ": not a step (click ID, wait ID or gone ID): " + text;
      return false;
    }
    m_steps.push_back({line, action, element});
  }
  return true;
}

std::string InputScript::Waiting() const {
  if (Finished()) return "nothing";
  const ScriptStep& step = m_steps[m_next];
  const char* word = step.action == Action::Click ? kClickWord : step.action == Action::Wait ? kWaitWord : kGoneWord;
  return "line " + std::to_string(step.line) + ": " + word + " " + std::to_string(step.element);
}

void InputScript::Step(VAvazadOvurUrovi& game) {
  if (Finished() || !game.TakesPlayerInput()) return;
  const ScriptStep& step = m_steps[m_next];
  plat::InputSource& hand = plat::InputSource::Shared();
  switch (m_phase) {
    case Phase::Aim: {
      const CGuiElement* element = game.FindElement(step.element);
      const bool shown = element && element->IsVisible();
      if (step.action == Action::Gone) {
        if (!shown) NextStep();
        return;
      }
      if (!shown) return;
      if (step.action == Action::Wait) {
        NextStep();
        return;
      }
      if (!AimAt(game, *element)) return;
      hand.SetMouseButton(kLeftButton, true);
      m_phase = Phase::Release;
      return;
    }
    case Phase::Release:
      hand.SetMouseButton(kLeftButton, false);
      m_phase = Phase::Settle;
      return;
    case Phase::Settle:
      // The frame after the release carries out the commands the click posted.
      NextStep();
      return;
  }
}

// True when the cursor is on the element; otherwise puts the pointer on its
// middle, where the next frame's cursor stands.
bool InputScript::AimAt(const VAvazadOvurUrovi& game, const CGuiElement& element) {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  element.GetRect(left, top, right, bottom);
  const VAvazadOvurUrovi::ScreenPoint cursor = game.GetCursorPosition();
  if (cursor.x >= left && cursor.x < right && cursor.y >= top && cursor.y < bottom) return true;
  plat::InputSource::Shared().MovePointerTo((left + right) / 2, (top + bottom) / 2);
  return false;
}

void InputScript::NextStep() {
  ++m_next;
  m_phase = Phase::Aim;
}
