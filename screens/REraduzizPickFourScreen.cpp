/*
 * Shows a remark chosen from the host's first park rating in the pop-up's text box: ratings 0 to
 * 80 in steps of 20 pick sentences 0 to 4 of category 19, and any other rating picks sentence 0 of
 * category 20.
 */
#include "screens/REraduzizPickFourScreen.h"

#include "gui/widgets/CGuiTextBox.h"
#include "screens/ScreenBinding.h"

namespace {

constexpr const char* kScreen = "REraduzizPickFourScreen";
constexpr int32_t kTextBox = 10409;
constexpr int32_t kRatingStep = 20;
constexpr int32_t kRatedSteps = 5;
constexpr int32_t kRatedCategory = 19;
constexpr int32_t kOtherCategory = 20;

}  // namespace

REraduzizPickFourScreen::REraduzizPickFourScreen(ScreenHost& host, CGuiElement* window)
    : PickerPopup(host, window, kCloseButton, kScreen) {
  if (window) content = screens::BindElement<CGuiTextBox>(host.Gui(), kTextBox, kScreen, "text box");
}

SentenceChoice REraduzizPickFourScreen::ChooseSentence(int32_t rating) {
  // Rating 60 gives {19, 3}; rating 100 gives 100 / 20 = 5, which is out of range, so it falls
  // back to {20, 0}, and so does rating 50.
  if (rating < 0 || rating % kRatingStep != 0 || rating / kRatingStep >= kRatedSteps) return {kOtherCategory, 0};
  return {kRatedCategory, rating / kRatingStep};
}

void REraduzizPickFourScreen::Show() {
  const SentenceChoice choice = ChooseSentence(m_host.GetFirstParkRating());
  ShowThoughtSentence(m_host, content, choice.category, choice.index);
}
