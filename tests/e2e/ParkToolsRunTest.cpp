// The park's tools and menus as a player meets them on the demo park, in
// this process, headless: a ride's upgrade icon opens the upgrade window on
// that ride, a new game after a scenario starts at the book's first build
// level, and the park's ambient sounds come back after the pause menu and
// the options.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Globals.h"
#include "engine/media/SoundManager.h"
#include "engine/media/SoundRecord.h"
#include "gui/widgets/CGuiStaticText.h"
#include "park/CBillboardIcon.h"
#include "park/ledger/CLedgerRecordList.h"
#include "park/ledger/LedgerKinds.h"
#include "park/objects/CAttraction.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/SoundBuffer.h"
#include "screens/REraduzizBuildBook.h"
#include "screens/REraduzizOptionsScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "screens/REraduzizUpgradeScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ScreenTour.h"

namespace {

using e2e::GameSession;
using e2e::ScreenTour;
using e2e::Start;
using namespace e2e::demo_gui;

// The attraction list of the finance overview and its upgrade window.
constexpr int32_t kAttractionList = 10234;
constexpr int32_t kUpgradeWindow = 10269;
// The upgrade icon's kind; the film icon is the other.
constexpr int32_t kUpgradeIcon = 0;
// The scenario whose park offers every build level, its start button, and
// the build book's tab of rides.
constexpr int32_t kAllLevelsStart = kFirstScenarioStart + 3;
// The pause menu's resume button, its options button and the options'
// return to the game.
constexpr int32_t kResume = 10019;
constexpr int32_t kOptionsFromGame = 10267;
constexpr int32_t kOptionsDone = 10030;
constexpr const char* kAmbience = "ATMOSPHERE";

std::string Text(VAvazadOvurUrovi& game, int32_t id) {
  const auto* text = dynamic_cast<const CGuiStaticText*>(game.FindElement(id));
  return text ? text->GetText().Std() : "<missing>";
}

// The player's game: loaded, a free game begun and its own pages back.
void BeginFreeGame(ScreenTour& tour) {
  ASSERT_TRUE(tour.Load());
  ASSERT_TRUE(tour.Begin(Start::kFreeGame));
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
}

// The upgrade icon of a placed attraction other than the one given.
const BillboardEntry* OtherUpgradeIcon(VAvazadOvurUrovi& game, int32_t other) {
  for (const BillboardEntry& entry : game.billboards) {
    if (entry.icon && entry.kind == kUpgradeIcon && entry.object->objectNumber != other) return &entry;
  }
  return nullptr;
}

int32_t UpgradesBookedOn(VAvazadOvurUrovi& game, const CAttraction& object) {
  int32_t total = 0;
  for (const LedgerRecord& record : game.ledgerRecords->Records()) {
    if (record.kind == ledger::kUpgrade && record.subject == object.objectNumber) total += record.amount;
  }
  return total;
}

// Whether the looping ambience plays at a volume that is heard.
bool AmbienceHeard() {
  SoundRecord* record = g_sound ? g_sound->Find(kAmbience) : nullptr;
  if (!record) return false;
  for (const auto& buffer : record->buffers) {
    if (buffer->IsPlaying() && buffer->Volume() > plat::kVolumeSilent) return true;
  }
  return false;
}

}  // namespace

// The window opened from a ride's icon shows that ride and upgrades it,
// even after the attraction list showed another.
TEST(HeadlessParkTools, TheUpgradeIconOpensTheWindowOnItsOwnRide) {
  ScreenTour tour(plat::WindowBackend::Headless, "upgrade_icon");
  ASSERT_NO_FATAL_FAILURE(BeginFreeGame(tour));
  VAvazadOvurUrovi& game = tour.Game();
  GameSession& session = tour.session;

  ASSERT_TRUE(tour.Click({kFinanceButton}));
  ASSERT_TRUE(tour.Click({REraduzizSummaryScreen::kAttractionListId}));
  ASSERT_TRUE(tour.Click({kAttractionList, 0}));
  ASSERT_TRUE(session.Shown(kUpgradeWindow));
  const int32_t listed = game.upgradeScreen->shownNumber;
  ASSERT_TRUE(tour.Click({REraduzizUpgradeScreen::kCloseId}));
  ASSERT_FALSE(session.Shown(kUpgradeWindow));

  const BillboardEntry* icon = OtherUpgradeIcon(game, listed);
  ASSERT_NE(icon, nullptr) << "a second attraction";
  CAttraction& ride = *icon->object;
  const plat::Vec3 at = icon->icon->position;
  ASSERT_TRUE(session.WalkCameraTowards([&] { return at; }, GameSession::kMaxCameraWalkFrames));
  const int32_t level = ride.level;
  const VAvazadOvurUrovi::ScreenPoint shown = session.ScreenPointOf(at);
  constexpr int32_t kReach = 40;
  ASSERT_TRUE(session.ClickWhereIn(
      shown.x - kReach, shown.y - kReach, shown.x + kReach, shown.y + kReach,
      [&](int32_t x, int32_t y) {
        int32_t kind = -1;
        return !session.OverGui({x, y}) && game.HitTestObjects(x, y, &kind) == &ride && kind == kUpgradeIcon;
      },
      GameSession::kRightButton));
  ASSERT_TRUE(session.Shown(kUpgradeWindow));
  EXPECT_EQ(Text(game, REraduzizUpgradeScreen::kLevelTextId), game.GetText(100163).Std() + " " + std::to_string(level));
  EXPECT_EQ(Text(game, REraduzizUpgradeScreen::kPriceId), std::to_string(ride.upgradeCost));

  const int32_t price = ride.upgradeCost;
  ASSERT_TRUE(tour.Click({REraduzizUpgradeScreen::kUpgradeId}));
  EXPECT_EQ(ride.level, level + 1);
  EXPECT_EQ(UpgradesBookedOn(game, ride), price);
  EXPECT_EQ(Text(game, REraduzizUpgradeScreen::kLevelTextId),
            game.GetText(100163).Std() + " " + std::to_string(level + 1));
  for (const CAttraction* object : game.placedObjects.Objects()) {
    if (object == &ride) continue;
    EXPECT_EQ(UpgradesBookedOn(game, *object), 0) << object->id.Std();
  }
}

// The scenario that offers every level leaves the book at its highest; the
// free game after it begins again at the first.
TEST(HeadlessParkTools, ANewGameAfterAScenarioStartsAtTheFirstBuildLevel) {
  ScreenTour tour(plat::WindowBackend::Headless, "build_level");
  ASSERT_NO_FATAL_FAILURE(BeginFreeGame(tour));
  VAvazadOvurUrovi& game = tour.Game();
  ASSERT_NE(game.buildBook, nullptr);

  ASSERT_TRUE(tour.Click({kGameMenuButton}));
  ASSERT_TRUE(tour.Click({kPauseButton}));
  ASSERT_TRUE(tour.Click({ScreenTour::kPauseNewGameButton}));
  ASSERT_TRUE(tour.Click({kScenariosButton}));
  ASSERT_TRUE(tour.Click({kAllLevelsStart}));
  ASSERT_EQ(game.scenarioRunning, 1) << tour.ShownPages();
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  ASSERT_TRUE(tour.Click({kBuildBookButton}));
  ASSERT_EQ(game.buildBook->highestLevel, REraduzizBuildBook::kHighestBuildLevel);
  ASSERT_TRUE(tour.Click({REraduzizBuildBook::kCloseButton}));

  tour.StartAfresh();
  ASSERT_TRUE(tour.Begin(Start::kFreeGame));
  EXPECT_EQ(game.scenarioRunning, 0);
  EXPECT_EQ(game.buildBook->highestLevel, REraduzizBuildBook::kFirstBuildLevel);
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  ASSERT_TRUE(tour.Click({kBuildBookButton}));
  EXPECT_EQ(game.buildBook->highestLevel, REraduzizBuildBook::kFirstBuildLevel) << "a new park's rating";
}

// The pause menu and the options from the game silence the park; back in
// the game, its ambience is heard again.
TEST(HeadlessParkTools, TheParksAmbienceIsHeardAgainAfterThePauseMenuAndTheOptions) {
  ScreenTour tour(plat::WindowBackend::Headless, "ambience");
  ASSERT_NO_FATAL_FAILURE(BeginFreeGame(tour));
  VAvazadOvurUrovi& game = tour.Game();
  ASSERT_NE(game.optionsScreen, nullptr);
  ASSERT_NE(game.optionsScreen->effectsEnabled, 0) << "the demo park's settings play effects";
  ASSERT_TRUE(AmbienceHeard());

  ASSERT_TRUE(tour.Click({kGameMenuButton}));
  ASSERT_TRUE(tour.Click({kPauseButton}));
  EXPECT_FALSE(AmbienceHeard());
  ASSERT_TRUE(tour.Click({kResume}));
  EXPECT_EQ(game.simulationHalted, 0);
  EXPECT_TRUE(AmbienceHeard());

  ASSERT_TRUE(tour.Click({kGameMenuButton}));
  ASSERT_TRUE(tour.Click({kOptionsFromGame}));
  EXPECT_FALSE(AmbienceHeard());
  ASSERT_TRUE(tour.Click({kOptionsDone}));
  EXPECT_EQ(game.simulationHalted, 0);
  EXPECT_TRUE(AmbienceHeard());
}
