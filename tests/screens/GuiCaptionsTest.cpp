/*
 * Fills every element's caption from the GUI's parsed text table when the screens' ChangeText pass
 * runs. It overwrites text and format that a screen set earlier, and it splits a text box's text
 * into lines. Each table id without a matching element of the right type gets its own debug line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiStaticText.h"
#include "gui/widgets/CGuiTextBox.h"
#include "park/GuiIds.h"
#include "screens/REraduzizFastFoodScreen.h"
#include "tests/screens/ScreenTestSupport.h"

using namespace gui_ids;

namespace {

using screentest::DebugCapture;
using screentest::ScreenWorld;

TEST(GuiCaptionsTest, ElementsGetTheirTextsFromTheTable) {
  ScreenWorld world(false);
  // The table pairs ids with texts; the expectations below read an underscore as a space and "XX"
  // as a line break.
  world.kit.Gui().GetTextTable().Parse(
      "100129 New_game 100138 Menu_items 100143 Music 100173 Build_paths.XXThen_rides.");
  CGuiElement* page = world.kit.Add(nullptr, kMainMenu, 0, 0, 800, 600);
  auto* newGame = world.kit.Add<CGuiButton>(page, kNewGameButton, 0, 0, 100, 20, 7, 4);
  auto* title = world.kit.Add<CGuiStaticText>(page, REraduzizFastFoodScreen::kTitleId, 0, 40, 200, 20);
  auto* music = world.kit.Add<CGuiStaticText>(page, kMusicLabel, 0, 60, 200, 20);
  auto* help = world.kit.Add<CGuiTextBox>(page, kHelpBox, 0, 100, 400, 200);
  // The title's own text and format are set first, so the checks show that ChangeText replaces
  // both.
  title->SetText(-1, "set by its screen", 1, kGuiBlack);
  world.screens.CreateAll();
  // The capture starts after CreateAll, so it holds only what ChangeText reports.
  DebugCapture capture;
  world.screens.ChangeText();

  EXPECT_EQ(newGame->GetCaption(), "New game");
  EXPECT_EQ(newGame->GetFormat(), 5u);
  EXPECT_EQ(title->GetText(), "Menu items");
  EXPECT_EQ(title->GetFormat(), 0u);
  EXPECT_EQ(music->GetText(), "Music");
  EXPECT_EQ(music->GetFormat(), 1u);
  std::vector<std::string> lines;
  for (const EngineString& line : help->GetLines()) lines.push_back(line.Std());
  EXPECT_EQ(lines, (std::vector<std::string>{"Build paths.", "Then rides."}));
  // The rest of the table's elements are missing here: each gives a line.
  EXPECT_TRUE(
      capture.Contains("ChangeText: element " + std::to_string(kPauseNewGameButton) + " is missing or not a button"));
  // The trailing space keeps a longer id that begins with the same digits from matching.
  EXPECT_FALSE(capture.Contains("element " + std::to_string(kNewGameButton) + " "));
}

}  // namespace
