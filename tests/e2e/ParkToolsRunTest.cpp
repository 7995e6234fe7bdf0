// The park's tools and menus as a player meets them on the demo park, in
// this process, headless: a ride's upgrade icon opens the upgrade window on
// that ride, a new game after a scenario starts at the book's first build
// level, the pause menus play the music at its base volume and the park's
// ambient sounds come back after them, a ride's film is heard alone and the
// park after it, a ride's film plays in its window, and the item in the
// hand stays under the arrow when the view changes. In a window: the squares
// under the item in the hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Globals.h"
#include "engine/media/SoundManager.h"
#include "engine/media/SoundRecord.h"
#include "engine/media/ZOdevuvMusic.h"
#include "engine/media/ZOdevuvVideo.h"
#include "engine/render/ZOdevuvCamera.h"
#include "engine/render/ZOdevuvDevice.h"
#include "engine/render/ZOdevuvTexture.h"
#include "gui/core/CGuiElement.h"
#include "gui/core/ElementRecord.h"
#include "gui/widgets/CGuiStaticText.h"
#include "park/CBillboardIcon.h"
#include "park/GuiIds.h"
#include "park/ledger/CLedgerRecordList.h"
#include "park/ledger/LedgerKinds.h"
#include "park/objects/CAttraction.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/SoundBuffer.h"
#include "platform/gfx/Device.h"
#include "platform/gfx/DeviceRecord.h"
#include "platform/gfx/Screenshot.h"
#include "platform/gfx/gl/leaks/DisplayLeaks.h"
#include "platform/media/MediaDecoder.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/MusicGraph.h"
#include "platform/media/ScriptedVideoGraph.h"
#include "platform/media/VideoGraph.h"
#include "platform/os/WindowKeys.h"
#include "platform/os/WindowMessages.h"
#include "screens/REraduzizBuilUpgScreen.h"
#include "screens/REraduzizBuildBook.h"
#include "screens/REraduzizOptionsScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "screens/REraduzizUpgradeScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ScreenTour.h"
#include "world/placement/ObjectFootprint.h"

namespace {

using e2e::GameSession;
using e2e::ScreenTour;
using e2e::Start;
using namespace e2e::demo_gui;

// The attraction list of the finance overview and its upgrade window.
constexpr int32_t kAttractionList = REraduzizBuilUpgScreen::kListId;
// The upgrade icon's kind; the film icon is the other.
constexpr int32_t kUpgradeIcon = 0;
// The frames of a ride's film the player watches.
constexpr int kFilmFrames = 10;
// The window a ride's film plays in, and a film's size unlike the window's.
constexpr int32_t kFilmWindow = kVideoWindow;
constexpr int32_t kFilmWidth = 200;
constexpr int32_t kFilmHeight = 150;
// The scenario whose park offers every build level, its start button, and
// the build book's tab of rides.
constexpr int32_t kAllLevelsStart = kFirstScenarioStart + 3;
// The pause menu's resume button, its options button and the options'
// return to the game.
constexpr const char* kAmbience = "ATMOSPHERE";

std::string Text(VAvazadOvurUrovi& game, int32_t id) {
  const auto* text = dynamic_cast<const CGuiStaticText*>(game.FindElement(id));
  return text ? text->GetText().Std() : "<missing>";
}

// The player's game: loaded, a free game begun and its own pages back.
void EnterAFreeGame(ScreenTour& tour) {
  ASSERT_TRUE(tour.Load());
  ASSERT_TRUE(tour.Begin(Start::kFreeGame));
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
}

// An icon of the kind over a placed attraction other than the one given.
const BillboardEntry* IconOf(VAvazadOvurUrovi& game, int32_t kind, int32_t other) {
  for (const BillboardEntry& entry : game.billboards) {
    if (entry.icon && entry.kind == kind && entry.object->objectNumber != other) return &entry;
  }
  return nullptr;
}

// A right click on the icon, as the player aims at it in the park.
bool ClickIcon(GameSession& session, const BillboardEntry& icon) {
  VAvazadOvurUrovi& game = *session.game;
  const CAttraction* object = icon.object;
  const int32_t kind = icon.kind;
  const plat::Vec3 at = icon.icon->position;
  if (!session.WalkCameraTowards([&] { return at; }, GameSession::kMaxCameraWalkFrames)) return false;
  const VAvazadOvurUrovi::ScreenPoint shown = session.ScreenPointOf(at);
  constexpr int32_t kReach = 40;
  return session.ClickWhereIn(
      shown.x - kReach, shown.y - kReach, shown.x + kReach, shown.y + kReach,
      [&](int32_t x, int32_t y) {
        int32_t hit = -1;
        return !session.OverGui({x, y}) && game.HitTestObjects(x, y, &hit) == object && hit == kind;
      },
      GameSession::kRightButton);
}

int32_t UpgradesBookedOn(VAvazadOvurUrovi& game, const CAttraction& object) {
  int32_t total = 0;
  for (const LedgerRecord& record : game.ledgerRecords->Records()) {
    if (record.kind == ledger::kUpgrade && record.subject == object.objectNumber) total += record.amount;
  }
  return total;
}

// The park music's volume, in hundredths of a decibel.
int32_t MusicVolume() { return g_music->GetGraph()->Volume(); }

// Whether the park music is switched on and plays.
bool MusicPlays() { return !g_music->IsSwitchedOff() && g_music->GetGraph()->State() == plat::GraphState::Running; }

// The camera right above the ride, where the music of a running game fades
// the most, for a frame.
bool StandAbove(ScreenTour& tour, const CAttraction& ride) {
  constexpr float kAbove = 10.0f;
  const plat::Vec3 at = ride.GetPositionStruct();
  g_camera->position = {at.x, at.y + kAbove, at.z};
  return tour.Frames(1);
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

using Cell = std::pair<int32_t, int32_t>;

// The cells under the item in the hand were it set down on the cell.
std::vector<Cell> FootprintAt(GameSession& session, const Cell& at) {
  const CAttraction& item = *session.game->placementPreview;
  ObjectFootprint footprint;
  std::vector<Cell> cells;
  if (!ComputeObjectFootprint(session.CellPoint(at.first, at.second), item.GetRotation(), false, item.placeX,
                              item.placeY, &footprint)) {
    return cells;
  }
  for (int32_t i = footprint.FirstI(); i <= footprint.LastI(); ++i) {
    for (int32_t j = footprint.FirstJ(); j <= footprint.LastJ(); ++j) cells.push_back({i, j});
  }
  return cells;
}

// A cell where the item in the hand would stand partly on a footpath and
// partly on free land, all of it on dry land in the open view; the nearest
// to the camera, where the squares show largest.
bool FindHalfBlockedSite(GameSession& session, Cell* site) {
  constexpr float kDryLand = 1.1f;
  int32_t nearest = -1;
  for (int32_t j = 0; j < CHeightMapHandlerClass::kCellsPerSide; ++j) {
    for (int32_t i = 0; i < CHeightMapHandlerClass::kCellsPerSide; ++i) {
      int32_t paths = 0, free = 0;
      bool fits = true;
      for (const Cell& cell : FootprintAt(session, {i, j})) {
        const plat::Vec3 point = session.CellPoint(cell.first, cell.second);
        fits = fits && point.y >= kDryLand && session.InOpenView(point);
        if (session.IsPathCell(cell.first, cell.second)) ++paths;
        if (session.IsFreeCell(cell.first, cell.second)) ++free;
      }
      const int32_t y = session.ScreenPointOf(session.CellPoint(i, j)).y;
      if (!fits || paths == 0 || free <= paths || y <= nearest) continue;
      *site = {i, j};
      nearest = y;
    }
  }
  return nearest >= 0;
}

// A new free game with the pancake stall taken from the book and held over
// the half-blocked site nearest to the camera.
void HoldTheStallOverAHalfBlockedSite(ScreenTour& tour, Cell* site) {
  ASSERT_NO_FATAL_FAILURE(EnterAFreeGame(tour));
  ASSERT_TRUE(tour.Click({kBookButton}));
  ASSERT_TRUE(tour.Click({kStallBuyButton}));
  ASSERT_EQ(tour.Game().placingItem, 1);
  ASSERT_TRUE(FindHalfBlockedSite(tour.session, site));
  ASSERT_TRUE(tour.session.AimAtCell(site->first, site->second));
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The colour drawn last at the screen point, black outside the picture.
Rgb PixelAt(const std::vector<uint32_t>& picture, int width, int height, VAvazadOvurUrovi::ScreenPoint at) {
  if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) return {};
  const uint32_t argb = picture[size_t(at.y) * size_t(width) + size_t(at.x)];
  return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
}

}  // namespace

// The window opened from a ride's icon shows that ride and upgrades it,
// even after the attraction list showed another.
TEST(HeadlessParkTools, TheUpgradeIconOpensTheWindowOnItsOwnRide) {
  ScreenTour tour(plat::WindowBackend::Headless, "upgrade_icon");
  ASSERT_NO_FATAL_FAILURE(EnterAFreeGame(tour));
  VAvazadOvurUrovi& game = tour.Game();
  GameSession& session = tour.session;

  ASSERT_TRUE(tour.Click({kFinanceButton}));
  ASSERT_TRUE(tour.Click({REraduzizSummaryScreen::kAttractionListId}));
  ASSERT_TRUE(tour.Click({kAttractionList, 0}));
  ASSERT_TRUE(session.Shown(kUpgrade));
  const int32_t listed = game.upgradeScreen->shownNumber;
  ASSERT_TRUE(tour.Click({REraduzizUpgradeScreen::kCloseId}));
  ASSERT_FALSE(session.Shown(kUpgrade));

  const BillboardEntry* icon = IconOf(game, kUpgradeIcon, listed);
  ASSERT_NE(icon, nullptr) << "a second attraction";
  CAttraction& ride = *icon->object;
  const int32_t level = ride.level;
  ASSERT_TRUE(ClickIcon(session, *icon));
  ASSERT_TRUE(session.Shown(kUpgrade));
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
// free game after it begins again at the first, and its book opens the
// levels of its own park's greenery only.
TEST(HeadlessParkTools, ANewGameAfterAScenarioStartsAtTheFirstBuildLevel) {
  ScreenTour tour(plat::WindowBackend::Headless, "build_level");
  ASSERT_NO_FATAL_FAILURE(EnterAFreeGame(tour));
  VAvazadOvurUrovi& game = tour.Game();
  ASSERT_NE(game.buildBook, nullptr);

  ASSERT_TRUE(tour.Click({kMenuButton}));
  ASSERT_TRUE(tour.Click({kPauseButton}));
  ASSERT_TRUE(tour.Click({kPauseNewGameButton}));
  ASSERT_TRUE(tour.Click({kScenarioButton}));
  ASSERT_TRUE(tour.Click({kAllLevelsStart}));
  ASSERT_EQ(game.scenarioRunning, 1) << tour.ShownPages();
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  ASSERT_TRUE(tour.Click({kBookButton}));
  ASSERT_EQ(game.buildBook->highestLevel, REraduzizBuildBook::kHighestBuildLevel);
  ASSERT_TRUE(tour.Click({REraduzizBuildBook::kCloseButton}));

  tour.StartAfresh();
  ASSERT_TRUE(tour.Begin(Start::kFreeGame));
  EXPECT_EQ(game.scenarioRunning, 0);
  EXPECT_EQ(game.buildBook->highestLevel, REraduzizBuildBook::kFirstBuildLevel);
  ASSERT_TRUE(tour.BackToTheGame(Start::kFreeGame));
  ASSERT_TRUE(tour.Click({kBookButton}));
  EXPECT_LT(game.buildBook->highestLevel, REraduzizBuildBook::kHighestBuildLevel) << "a new park's rating";
}

// The pause menu and the options from the game silence the park and play
// the music at its base volume, without the fade beside a ride that a
// halted game no longer works out; back in the game, its ambience is heard
// again. A ride's film is heard alone, and the park's ambience and music
// after its end.
TEST(HeadlessParkTools, TheParksAmbienceIsHeardAgainAfterThePauseMenuAndTheOptions) {
  ScreenTour tour(plat::WindowBackend::Headless, "ambience");
  ASSERT_NO_FATAL_FAILURE(EnterAFreeGame(tour));
  VAvazadOvurUrovi& game = tour.Game();
  ASSERT_NE(game.optionsScreen, nullptr);
  ASSERT_NE(game.optionsScreen->effectsEnabled, 0) << "the demo park's settings play effects";
  ASSERT_NE(game.optionsScreen->musicEnabled, 0) << "the demo park's settings play music";
  ASSERT_TRUE(g_music && g_music->GetGraph() && g_camera);
  ASSERT_TRUE(AmbienceHeard());
  const int32_t baseVolume = REraduzizOptionsScreen::MusicVolumeFor(game.optionsScreen->musicValue);
  const BillboardEntry* film = IconOf(game, VAvazadOvurUrovi::kFilmIcon, -1);
  ASSERT_NE(film, nullptr) << "a ride with a film";
  const CAttraction& ride = *film->object;

  ASSERT_TRUE(tour.Click({kMenuButton}));
  ASSERT_TRUE(StandAbove(tour, ride));
  ASSERT_LT(MusicVolume(), baseVolume) << "the music fades beside a ride";
  ASSERT_TRUE(tour.Click({kPauseButton}));
  EXPECT_FALSE(AmbienceHeard());
  EXPECT_EQ(MusicVolume(), baseVolume);
  ASSERT_TRUE(tour.Click({kResumeButton}));
  EXPECT_EQ(game.simulationHalted, 0);
  EXPECT_TRUE(AmbienceHeard());

  ASSERT_TRUE(tour.Click({kMenuButton}));
  ASSERT_TRUE(StandAbove(tour, ride));
  ASSERT_LT(MusicVolume(), baseVolume);
  ASSERT_TRUE(tour.Click({kMenuOptionsButton}));
  EXPECT_FALSE(AmbienceHeard());
  EXPECT_EQ(MusicVolume(), baseVolume);
  ASSERT_TRUE(tour.Click({kOptionsDoneButton}));
  EXPECT_EQ(game.simulationHalted, 0);
  EXPECT_TRUE(AmbienceHeard());

  // The film's end is reported by the test's player of films when told.
  auto films = std::make_shared<plat::VideoScript>();
  plat::SetVideoGraphFactory(plat::ScriptedVideoGraph::Factory(films));
  struct FactoryReset {
    ~FactoryReset() { plat::SetVideoGraphFactory({}); }
  } reset;
  ASSERT_TRUE(MusicPlays());
  ASSERT_TRUE(ClickIcon(tour.session, *film));
  ASSERT_EQ(game.inGameVideoStarted, 1);
  ASSERT_TRUE(tour.Frames(kFilmFrames));
  EXPECT_EQ(game.inGameVideoStarted, 1);
  EXPECT_FALSE(AmbienceHeard());
  EXPECT_FALSE(MusicPlays());
  ASSERT_NE(films->current, nullptr);
  films->current->QueueEvent(plat::kEventComplete);
  ASSERT_TRUE(tour.Frames(1));
  EXPECT_EQ(game.inGameVideoStarted, 0);
  EXPECT_TRUE(AmbienceHeard());
  EXPECT_TRUE(MusicPlays());
}

// A ride's film plays into the video window: the window's texture takes the
// film's frames at the film's own size, and the screen shows them from the
// window's corner at that size; at the film's end the video draws to the
// screen again.
TEST(HeadlessParkTools, ARidesFilmPlaysInTheVideoWindowAtTheFilmsSize) {
  ScreenTour tour(plat::WindowBackend::Headless, "film_window");
  ASSERT_NO_FATAL_FAILURE(EnterAFreeGame(tour));
  VAvazadOvurUrovi& game = tour.Game();
  const CGuiElement* window = game.FindElement(kFilmWindow);
  ASSERT_NE(window, nullptr);
  const ElementRecord& place = *window->record;
  auto films = std::make_shared<plat::VideoScript>();
  films->width = kFilmWidth;
  films->height = kFilmHeight;
  ASSERT_NE(place.width, kFilmWidth) << "the film keeps its own size, not the window's";
  plat::SetVideoGraphFactory(plat::ScriptedVideoGraph::Factory(films));
  struct FactoryReset {
    ~FactoryReset() { plat::SetVideoGraphFactory({}); }
  } reset;
  const BillboardEntry* film = IconOf(game, VAvazadOvurUrovi::kFilmIcon, -1);
  ASSERT_NE(film, nullptr) << "a ride with a film";
  ASSERT_TRUE(ClickIcon(tour.session, *film));
  ASSERT_EQ(game.inGameVideoStarted, 1);
  ASSERT_TRUE(tour.Frames(1));
  ASSERT_NE(g_video, nullptr);
  ZOdevuvTexture* target = g_video->frameTarget;
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target, place.backgroundTexture.get());
  plat::SurfaceDesc size;
  ASSERT_TRUE(target->GetTexture()->GetLevelDesc(0, size));
  EXPECT_EQ(size.width, kFilmWidth);
  EXPECT_EQ(size.height, kFilmHeight);
  const ZOdevuvVideo::DestRect shown = g_video->GetDestRect();
  EXPECT_EQ(shown.x, place.x);
  EXPECT_EQ(shown.y, place.y);
  EXPECT_EQ(shown.width, kFilmWidth);
  EXPECT_EQ(shown.height, kFilmHeight);

  // A frame of the film is drawn into the window's texture.
  plat::DeviceRecord& record = g_device->GetDevice()->Record();
  record.Enable(true);
  record.Clear();
  plat::VideoFrame picture;
  picture.width = kFilmWidth;
  picture.height = kFilmHeight;
  picture.bgra.assign(std::size_t(kFilmWidth) * kFilmHeight * 4, 0x80);
  ASSERT_NE(films->current, nullptr);
  films->current->QueueFrame(std::move(picture));
  ASSERT_TRUE(tour.Frames(1));
  const std::shared_ptr<plat::Surface> level = target->GetTexture()->GetSurfaceLevel(0);
  bool drawnIntoTheWindow = false;
  const plat::Resource* into = nullptr;
  for (const plat::RecordEvent& event : record.Events()) {
    if (event.kind == plat::EventKind::RenderTarget) into = event.Get<plat::BindEvent>()->resource.get();
    if (event.kind == plat::EventKind::Draw && into == level.get()) drawnIntoTheWindow = true;
  }
  record.Enable(false);
  EXPECT_TRUE(drawnIntoTheWindow);

  films->current->QueueEvent(plat::kEventComplete);
  ASSERT_TRUE(tour.Frames(1));
  EXPECT_EQ(game.inGameVideoStarted, 0);
  EXPECT_EQ(g_video->frameTarget, nullptr);
}

// A tree taken from the book stays under the arrow while the player, the
// mouse still, turns the wheel towards the park and back, walks the camera
// with each of the W, A, S and D keys, and drags the view round (the arrow
// going with the drag): after every change of the view its foot shows at
// the arrow's tip, on the land, while the park runs on.
TEST(HeadlessParkTools, ATreeInTheHandStaysUnderTheArrowWhenTheViewChanges) {
  constexpr int kNotches = 3;
  constexpr int kKeyFrames = 5;
  constexpr int32_t kDragStep = 12;
  constexpr int kDragFrames = 4;
  constexpr int32_t kTipSlack = 2;
  constexpr float kGroundSlack = 0.05f;
  constexpr float kLeastShift = 1.0f;
  ScreenTour tour(plat::WindowBackend::Headless, "tree_in_hand");
  ASSERT_NO_FATAL_FAILURE(EnterAFreeGame(tour));
  VAvazadOvurUrovi& game = tour.Game();
  GameSession& session = tour.session;
  ASSERT_TRUE(tour.Click({kBookButton}));
  ASSERT_TRUE(tour.Click({kGeneralBuildingsTab}));
  ASSERT_TRUE(tour.Click({kTreeBuyButton}));
  ASSERT_EQ(game.placingItem, 1);
  const CAttraction& tree = *game.placementPreview;
  ASSERT_EQ(tree.id, kTreeItem);
  ASSERT_TRUE(session.RunUntil([&] { return !session.Shown(kBuildBook); }, kCommandFrames));

  // The arrow on open land away from the view's middle, which a zoom keeps.
  const int32_t width = game.ScreenWidth(), height = game.ScreenHeight();
  const VAvazadOvurUrovi::ScreenPoint candidates[] = {{width / 3, height / 3},
                                                      {width * 2 / 3, height / 3},
                                                      {width / 3, height * 2 / 3},
                                                      {width * 2 / 3, height * 2 / 3}};
  plat::Vec3 hit;
  const auto open = [&](VAvazadOvurUrovi::ScreenPoint at) { return !session.OverGui(at) && game.PickLand(at, &hit); };
  const auto aim = std::find_if(std::begin(candidates), std::end(candidates), open);
  ASSERT_NE(aim, std::end(candidates)) << "no open land off the view's middle";
  session.MoveMouseToScreen(aim->x, aim->y);

  plat::InputSource& input = plat::InputSource::Shared();
  const auto wheel = [&](int notch) {
    for (int n = 0; n < kNotches; ++n) {
      ASSERT_TRUE(plat::PostMessage(session.window, plat::kWmMouseWheel, plat::WheelWParam(notch, 0), 0));
      ASSERT_TRUE(session.Frame());
    }
  };
  const auto key = [&](int code) {
    input.SetKey(code, true);
    ASSERT_TRUE(tour.Frames(kKeyFrames));
    input.SetKey(code, false);
    ASSERT_TRUE(session.Frame());
  };
  const auto drag = [&] {
    input.SetMouseButton(GameSession::kLeftButton, true);
    ASSERT_TRUE(session.Frame());
    for (int n = 0; n < kDragFrames; ++n) {
      const VAvazadOvurUrovi::ScreenPoint at = game.GetCursorPosition();
      session.MoveMouseToScreen(at.x + kDragStep, at.y);
    }
    input.SetMouseButton(GameSession::kLeftButton, false);
    ASSERT_TRUE(session.Frame());
  };
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"the wheel towards the park", [&] { wheel(1); }},
      {"the wheel back", [&] { wheel(-1); }},
      {"W", [&] { key(plat::kKeyW); }},
      {"A", [&] { key(plat::kKeyA); }},
      {"S", [&] { key(plat::kKeyS); }},
      {"D", [&] { key(plat::kKeyD); }},
      {"a drag", drag},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    ASSERT_TRUE(open(game.GetCursorPosition()));
    const plat::Vec3 before = hit;
    change.make();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const VAvazadOvurUrovi::ScreenPoint arrow = game.GetCursorPosition();
    ASSERT_TRUE(open(arrow)) << "the arrow left the open land";
    ASSERT_GT(std::hypot(hit.x - before.x, hit.z - before.z), kLeastShift) << "the view did not change under the arrow";
    const plat::Vec3 foot = tree.GetPositionStruct();
    EXPECT_NEAR(foot.y, game.terrain->GetHeight(foot), kGroundSlack) << "the tree does not stand on the land";
    const VAvazadOvurUrovi::ScreenPoint shown = session.ScreenPointOf(foot);
    EXPECT_LE(std::abs(shown.x - arrow.x), kTipSlack) << "its foot shows at " << shown.x << "," << shown.y;
    EXPECT_LE(std::abs(shown.y - arrow.y), kTipSlack) << "its foot shows at " << shown.x << "," << shown.y;
  }
}

// With Ctrl held, the mouse turns the item in the hand a quarter at every
// fifth move, the one way to the right and the other to the left; the item
// stays where it was.
TEST(HeadlessParkTools, CtrlAndTheMouseTurnTheItemInTheHand) {
  ScreenTour tour(plat::WindowBackend::Headless, "turn_item");
  Cell site;
  ASSERT_NO_FATAL_FAILURE(HoldTheStallOverAHalfBlockedSite(tour, &site));
  VAvazadOvurUrovi& game = tour.Game();
  GameSession& session = tour.session;
  const plat::Vec3 placed = game.placementPreview->GetPositionStruct();
  ASSERT_EQ(game.placementPreview->GetRotation(), 0.0f);

  plat::InputSource& input = plat::InputSource::Shared();
  input.SetKey(plat::kKeyLControl, true);
  constexpr int kMovesPerTurn = 5;
  constexpr int32_t kStep = 20;
  const auto move = [&](int32_t dx, int moves) {
    for (int n = 0; n < moves; ++n) {
      const VAvazadOvurUrovi::ScreenPoint at = game.GetCursorPosition();
      session.MoveMouseToScreen(at.x + dx, at.y);
    }
  };
  move(-kStep, kMovesPerTurn - 1);
  EXPECT_EQ(game.placementPreview->GetRotation(), 0.0f) << "four moves turn nothing";
  move(-kStep, 1);
  EXPECT_EQ(game.placementPreview->GetRotation(), -90.0f);
  move(kStep, kMovesPerTurn);
  EXPECT_EQ(game.placementPreview->GetRotation(), -90.0f) << "a turned item goes on its own way round only";
  input.SetKey(plat::kKeyLControl, false);
  const plat::Vec3 now = game.placementPreview->GetPositionStruct();
  EXPECT_EQ(now.x, placed.x);
  EXPECT_EQ(now.z, placed.z);
}

// With the pancake stall in the hand half over a footpath, the frame shows
// green under the cells where it may stand and red under those it may not,
// where the frame without the stall in the hand shows the land.
TEST(WindowedScreens, TheSquaresUnderTheItemInTheHandAreGreenWhereItCanGoAndRedWhereNot) {
  ScreenTour tour(plat::WindowBackend::Live, "footprint_squares", true);
  if (!tour.session.Started()) GTEST_SKIP() << "no display for the game's window";
  plat::KeepRendererLoaded();
  Cell site;
  ASSERT_NO_FATAL_FAILURE(HoldTheStallOverAHalfBlockedSite(tour, &site));
  VAvazadOvurUrovi& game = tour.Game();
  GameSession& session = tour.session;
  EXPECT_EQ(game.placementAllowed, 0);
  const std::vector<Cell> cells = FootprintAt(session, site);

  plat::Device& device = *g_device->GetDevice();
  int width = 0, height = 0;
  std::vector<uint32_t> withSquares, without;
  ASSERT_TRUE(session.Frame());
  ASSERT_TRUE(plat::CaptureBackBuffer(device, width, height, withSquares));
  EXPECT_TRUE(session.SaveScreenshot(std::filesystem::path(HALVENOR_SCREENSHOT_DIR) / "park-tools", "footprint"));
  session.Click(GameSession::kMiddleButton);  // the stall goes back
  ASSERT_EQ(game.placingItem, 0);
  ASSERT_TRUE(session.Frame());
  ASSERT_TRUE(plat::CaptureBackBuffer(device, width, height, without));

  // How much greener (red: redder) the cell's middle shows with the squares.
  constexpr int kTint = 20;
  int green = 0, red = 0;
  for (const Cell& cell : cells) {
    const VAvazadOvurUrovi::ScreenPoint at = session.ScreenPointOf(session.CellPoint(cell.first, cell.second));
    const Rgb a = PixelAt(withSquares, width, height, at), b = PixelAt(without, width, height, at);
    const int greener = (a.g - a.r) - (b.g - b.r);
    if (session.IsPathCell(cell.first, cell.second) && greener < -kTint) ++red;
    if (session.IsFreeCell(cell.first, cell.second) && greener > kTint) ++green;
  }
  EXPECT_GT(green, 0) << "of " << cells.size() << " cells";
  EXPECT_GT(red, 0) << "of " << cells.size() << " cells";
}
