// The captions that the loading gives, once, to the GUI elements that no
// screen captions itself.
#include <array>
#include <cstdint>

#include "gui/core/CGuiMainClass.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiStaticText.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "park/REraduzizEventClass.h"
#include "screens/REraduzizBuilUpgScreen.h"
#include "screens/REraduzizBuildBook.h"
#include "screens/REraduzizFastFoodScreen.h"
#include "screens/REraduzizFoodFeltetScreen.h"
#include "screens/REraduzizMessageWindow.h"
#include "screens/REraduzizRepairEventScreen.h"
#include "screens/REraduzizScenarioWindow.h"
#include "screens/REraduzizShopScreen.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "screens/REraduzizTicketScreen.h"
#include "screens/REraduzizUpgradeScreen.h"
#include "screens/ScreenBinding.h"
#include "screens/ScreenSet.h"

namespace {

using namespace gui_ids;

// Handed to every element lookup below, together with the kind of element sought, as the name of
// this captioning step.
constexpr const char* kCaptions = "ChangeText";
// One format serves every button caption, while each static text row carries its own.
constexpr uint32_t kButtonFormat = 5;

// A text-table id and the button it captions; the text comes first here, the element first in
// TextCaption.
struct ButtonCaption {
  int32_t text;
  int32_t element;
};

// The size must equal the row count: more rows fail to compile, while fewer would leave zero rows
// that look up element 0. One text id may caption several buttons, such as 100136 on eight back
// and close buttons. The build book's and the scenario window's rows rely on four ids that follow
// each other from kBuyButtons and from kFirstStartButton.
constexpr std::array<ButtonCaption, 54> kButtonCaptions = {{
    {100129, kNewGameButton},
    {100129, kPauseNewGameButton},
    {100130, kOptionsButton},
    {100130, kPauseOptionsButton},
    {100130, kMenuOptionsButton},
    {100131, kLoadSaveButton},
    {100131, kPauseLoadSaveButton},
    {100132, kQuitButton},
    {100132, kQuitFromPauseButton},
    {100133, kFreePlayButton},
    {100134, kTutorialGameButton},
    {100135, kScenarioButton},
    {100136, kResumeButton},
    {100136, kNewGameBackButton},
    {100136, kBookBackButton},
    {100136, REraduzizScenarioWindow::kBackButton},
    {100136, REraduzizSummaryScreen::kCloseId},
    {100136, REraduzizBuilUpgScreen::kCloseId},
    {100136, kSaveLoadBackButton},
    {100136, kMenuBackButton},
    {100151, REraduzizBuildBook::kBuyButtons},
    {100151, REraduzizBuildBook::kBuyButtons + 1},
    {100151, REraduzizBuildBook::kBuyButtons + 2},
    {100151, REraduzizBuildBook::kBuyButtons + 3},
    {100152, REraduzizScenarioWindow::kFirstStartButton},
    {100152, REraduzizScenarioWindow::kFirstStartButton + 1},
    {100152, REraduzizScenarioWindow::kFirstStartButton + 2},
    {100152, REraduzizScenarioWindow::kFirstStartButton + 3},
    {100152, kLoadButton},
    {100153, kVisitorCloseButton},
    {100154, REraduzizMessageWindow::kCloseKind2},
    {100154, REraduzizMessageWindow::kCloseKind1},
    {100154, REraduzizMessageWindow::kCloseKind0},
    {100154, REraduzizFoodFeltetScreen::kAcceptId},
    {100154, REraduzizTicketScreen::kOkId},
    {100154, REraduzizShopScreen::kCloseId},
    {100154, REraduzizStaffScreen::kCommitId},
    {100154, kHelpCloseButton},
    {100155, REraduzizFoodFeltetScreen::kRemoveId},
    {100156, REraduzizFoodFeltetScreen::kOfferId},
    {100157, kSaveButton},
    {100158, kPauseButton},
    {100159, REraduzizUpgradeScreen::kUpgradeId},
    {100160, REraduzizUpgradeScreen::kRepairId},
    {100161, REraduzizUpgradeScreen::kAboutId},
    {100162, REraduzizUpgradeScreen::kCloseId},
    {100162, REraduzizRepairEventScreen::kCloseButton},
    {100162, REraduzizEventClass::kPopupCloseButton},
    {100162, REraduzizUpgradeScreen::kBackId},
    {100165, REraduzizFastFoodScreen::kNewId},
    {100166, REraduzizFastFoodScreen::kOpenId},
    {100167, REraduzizFastFoodScreen::kDeleteId},
    {100188, REraduzizSummaryScreen::kStatisticsId},
    {100188, REraduzizUpgradeScreen::kStatisticsId},
}};

// A static text's element, text-table id, format and colour, all handed to SetCaption.
struct TextCaption {
  int32_t element;
  int32_t text;
  uint32_t format;
  GuiColour colour;
};

// Shared by the rows of kTextCaptions below: the options labels share one colour, the value labels
// another.
constexpr GuiColour kOptionsColour{255, 255, 128, 0};
constexpr GuiColour kValueColour{255, 0, 0, 0};
constexpr GuiColour kTitleColour{255, 128, 0, 0};

// Only the fast-food title takes format 0; the other seven rows take format 1.
constexpr std::array<TextCaption, 8> kTextCaptions = {{
    {kMusicLabel, 100143, 1, kOptionsColour},
    {kSoundLabel, 100144, 1, kOptionsColour},
    {kBrightnessLabel, 100145, 1, kOptionsColour},
    {kDetailLabel, 100231, 1, kOptionsColour},
    {kConditionLabel, 100164, 1, kValueColour},
    {kRideSpeedLabel, 100235, 1, kValueColour},
    {REraduzizFastFoodScreen::kTitleId, 100138, 0, kValueColour},
    {kHelpTitle, 100172, 1, kTitleColour},
}};

// The help text's "XX" marks its line breaks.
constexpr int32_t kHelpText = 100173;

// Binds the element as a button; when BindElement gives nothing the row is skipped, so one absent
// element still leaves the other buttons captioned.
void SetButtonCaption(CGuiMainClass& gui, const ButtonCaption& caption) {
  if (auto* button = screens::BindElement<CGuiButton>(gui, caption.element, kCaptions, "button")) {
    button->SetText(gui.GetText(caption.text), kButtonFormat);
  }
}

}  // namespace

// Runs three passes, each looking every element up again by id: the button rows, the static text
// rows, then the help box.
void ScreenSet::ChangeText() {
  CGuiMainClass& gui = m_host.Gui();
  for (const ButtonCaption& caption : kButtonCaptions) SetButtonCaption(gui, caption);
  for (const TextCaption& caption : kTextCaptions) {
    // The lookup's result goes straight to SetCaption, with the row's text id, format and colour.
    screens::SetCaption(screens::BindElement<CGuiStaticText>(gui, caption.element, kCaptions, "static text"),
                        caption.text, caption.format, caption.colour);
  }
  // The help text comes from the table as one string; replacing its marker turns, for example,
  // "AXXB" into "A" and "B" on two lines.
  if (auto* box = screens::BindElement<CGuiTextBox>(gui, kHelpBox, kCaptions, "text box")) {
    EngineString help = gui.GetText(kHelpText);
    help.Replace("XX", "\n");
    box->SetText(-1, help);
  }
}
