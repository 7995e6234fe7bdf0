// A saved game keeps the whole park, played with the mouse in this process
// on the demo park: a free game hires a cleaner, a gardener and an engineer
// and sets the sweet shop's prices, is saved and the game quits; the game
// started again loads it, sends a loaded gardener home, hires again with
// fresh ids and charges the prices that were set. A save whose ride says it
// seats two thousand million then loads with the ride's own seats, and the
// park's frames go on. A loaded free game keeps its plants' rating, shows
// no tutorial button and draws no ride icons over the sea behind its pause
// menu. The saves made over a few of the park's days load whole. Headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "gui/widgets/CGuiButton.h"
#include "gui/widgets/CGuiStaticText.h"
#include "park/CBillboardIcon.h"
#include "park/GuiIds.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "platform/gfx/Device.h"
#include "screens/REraduzizObjectWindow.h"
#include "screens/REraduzizShopScreen.h"
#include "screens/REraduzizStaffScreen.h"
#include "screens/REraduzizSummaryScreen.h"
#include "tests/e2e/DemoGuiIds.h"
#include "tests/e2e/GameSession.h"
#include "tests/e2e/ParkCopy.h"
#include "tests/e2e/PlayerSteps.h"
#include "world/objects/CParkModel.h"

namespace {

namespace fs = std::filesystem;

using e2e::GameSession;
using namespace e2e::demo_gui;

// The summary's way to the sweet shop window.
constexpr int32_t kSweetShopButton = REraduzizSummaryScreen::kShopId;
constexpr const char* kSweetShop = "Shop_quessle01";
constexpr const char* kMainEntrance = "Attr_MainEntrance";
constexpr float kShopFromEntrance = 12.0f;
// The first product three up, the last one down, from the new-game prices.
constexpr int32_t kRaisedSlot = 0;
constexpr int32_t kRaises = 3;
constexpr int32_t kLoweredSlot = REraduzizShopScreen::kSlotCount - 1;
// The frames a loaded park runs to show that none of them stalls.
constexpr int kLoadedParkFrames = 50;
// Trees planted before the save, a few metres apart.
constexpr const char* kTree = "fa_01_a";
constexpr int kTreesPlanted = 6;
constexpr float kTreeSpacing = 6.0f;
// Where the scene file keeps its first object's capacity: after the count,
// the number, the position, the rotation, the vehicles flag and the gate.
constexpr size_t kFirstCapacityAt = 4 + 4 + 12 + 4 + 4 + 12;
// Where the run-state file keeps its first entry's used count: after the
// two tutorial flags, the lesson, the count, the entry's number, its two
// flags and three counters.
constexpr size_t kFirstUsedCountAt = 4 * 4 + 4 + 2 * 4 + 3 * 4;

fs::path HostPath(const EngineString& gamePath) { return plat::ResolvePath(gamePath.Std()); }

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of the saved game under another name with one word changed in
// two of its files.
void CopyWithWords(const fs::path& scene, const fs::path& copy, size_t sceneAt, int32_t sceneWord, size_t runAt,
                   int32_t runWord) {
  for (const char* extension :
       {VAvazadOvurUrovi::kSceneExtension, VAvazadOvurUrovi::kParkExtension, VAvazadOvurUrovi::kAiExtension}) {
    std::string bytes = FileBytes(fs::path(scene).replace_extension(extension));
    ASSERT_GT(bytes.size(), std::max(sceneAt, runAt) + sizeof(int32_t));
    if (extension == std::string(VAvazadOvurUrovi::kSceneExtension)) std::memcpy(&bytes[sceneAt], &sceneWord, 4);
    if (extension == std::string(VAvazadOvurUrovi::kAiExtension)) std::memcpy(&bytes[runAt], &runWord, 4);
    std::ofstream(fs::path(copy).replace_extension(extension), std::ios::binary) << bytes;
  }
}

class SavedParkPlayThrough : public ::testing::Test {
 protected:
  std::unique_ptr<GameSession> Start() { return e2e::StartHeadless(park); }

  void Click(GameSession& session, std::initializer_list<int32_t> buttons) { e2e::ClickButtons(session, buttons); }

  void OpenSaveLoadPage(GameSession& session) {
    Click(session, {kMenuButton, kPauseButton, kPauseLoadSaveButton});
    ASSERT_TRUE(session.Shown(kSaveLoadPage));
  }

  // Saved from the pause menu, and the game quits; the saved scene file.
  fs::path SaveAndQuit(std::unique_ptr<GameSession>& first) {
    GameSession& session = *first;
    VAvazadOvurUrovi& game = *session.game;
    OpenSaveLoadPage(session);
    const size_t listed = game.savedGames.size();
    Click(session, {kSaveButton});
    EXPECT_EQ(game.savedGames.size(), listed + 1);
    if (game.savedGames.size() != listed + 1) return {};
    const fs::path saved = HostPath(game.savedGames.back());
    Click(session, {kSaveLoadBackButton, kQuitFromPauseButton});
    EXPECT_TRUE(session.RunUntil([&] { return session.quit; }, kCommandFrames));
    first.reset();
    return saved;
  }

  // The saved game loaded from the main menu of a game started again.
  void LoadFromMainMenu(GameSession& again, const fs::path& saved) {
    VAvazadOvurUrovi& loaded = *again.game;
    ASSERT_NO_FATAL_FAILURE(e2e::ShowMainMenu(again));
    Click(again, {kLoadSaveButton});
    ASSERT_TRUE(again.Shown(kSaveLoadPage));
    const auto row = std::find_if(loaded.savedGames.begin(), loaded.savedGames.end(),
                                  [&](const EngineString& path) { return HostPath(path) == saved; });
    ASSERT_NE(row, loaded.savedGames.end());
    const auto index = size_t(row - loaded.savedGames.begin());
    ASSERT_LT(index, std::size(kSavedGameRows));
    Click(again, {kSavedGameRows[index], kLoadButton});
    ASSERT_FALSE(again.Shown(kSaveLoadPage));
    ASSERT_EQ(loaded.playMode, 1);
  }

  // One of each kind of staff hired from the management window.
  void HireOneOfEach(GameSession& session) {
    Click(session, {kManagementButton});
    ASSERT_TRUE(session.Shown(kStaff));
    for (int32_t plus : REraduzizStaffScreen::kPlusIds) Click(session, {plus});
    Click(session, {REraduzizStaffScreen::kCommitId});
  }

  // Every staff member's id in the park, by the placed characters' records.
  static std::vector<int32_t> StaffIds(const VAvazadOvurUrovi& game) {
    std::vector<int32_t> ids;
    for (const PlacementRecord& record : game.placedCharacters) ids.push_back(record.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  e2e::ParkCopy park;
};

TEST_F(SavedParkPlayThrough, StaffAndSweetShopPricesComeBackInTheNextGameAndABadCapacityCannotStallIt) {
  std::unique_ptr<GameSession> first = Start();
  ASSERT_TRUE(first->Started());
  GameSession& session = *first;
  VAvazadOvurUrovi& game = *session.game;
  ASSERT_NO_FATAL_FAILURE(e2e::BeginFreeGameFromMenu(session));
  // The started park has no sweet shop: one is bought and set down beside
  // the entrance (buying from the book is the full play-through's part).
  const CAttraction* entrance = game.FindObjectByName(kMainEntrance);
  ASSERT_NE(entrance, nullptr);
  CAttraction sweetShop;
  ASSERT_TRUE(game.PlaceObjectOfType(sweetShop, kSweetShop));
  sweetShop.position = {entrance->position.x + kShopFromEntrance, entrance->position.y, entrance->position.z};
  ASSERT_NE(game.PlaceBuildItem(sweetShop), nullptr);

  // One of each kind from the management window.
  ASSERT_NO_FATAL_FAILURE(HireOneOfEach(session));
  ASSERT_EQ(StaffIds(game), (std::vector<int32_t>{1000, 2000, 3000}));

  // The sweet shop's prices from the summary's window.
  Click(session, {kFinanceButton, kSweetShopButton});
  ASSERT_TRUE(session.Shown(kShop));
  const REraduzizShopScreen& shop = *game.shopScreen;
  const int32_t raised = shop.slots[kRaisedSlot].price + kRaises;
  const int32_t lowered = shop.slots[kLoweredSlot].price - 1;
  for (int n = 0; n < kRaises; ++n) Click(session, {REraduzizShopScreen::PlusId(kRaisedSlot)});
  Click(session, {REraduzizShopScreen::MinusId(kLoweredSlot), REraduzizShopScreen::kCloseId});
  ASSERT_EQ(shop.slots[kRaisedSlot].price, raised);
  ASSERT_EQ(shop.slots[kLoweredSlot].price, lowered);

  // Saved, and the game quits.
  const fs::path saved = SaveAndQuit(first);
  ASSERT_FALSE(saved.empty());

  // Started again, with the construction prices and nobody hired, and the
  // saved game loaded from the main menu.
  std::unique_ptr<GameSession> second = Start();
  ASSERT_TRUE(second->Started());
  GameSession& again = *second;
  VAvazadOvurUrovi& loaded = *again.game;
  LoadFromMainMenu(again, saved);
  ASSERT_EQ(StaffIds(loaded), (std::vector<int32_t>{1000, 2000, 3000}));
  const REraduzizStaffScreen& staff = *loaded.staffScreen;
  for (const REraduzizStaffScreen::StaffEntry& entry : staff.entries) EXPECT_EQ(entry.count, 1);
  for (int32_t rounds : staff.hireRounds) EXPECT_EQ(rounds, 1) << "one hiring commit of each kind";
  EXPECT_EQ(loaded.shopScreen->slots[kRaisedSlot].price, raised);
  EXPECT_EQ(loaded.shopScreen->slots[kLoweredSlot].price, lowered);

  // The loaded gardener goes home; a cleaner and a gardener come with ids
  // of their own.
  Click(again, {kManagementButton});
  ASSERT_TRUE(again.Shown(kStaff));
  Click(again, {REraduzizStaffScreen::kMinusIds[REraduzizStaffScreen::kGardeners], REraduzizStaffScreen::kCommitId});
  EXPECT_EQ(loaded.GetAiManager()->FindCharacterById(2000), nullptr);
  EXPECT_EQ(staff.entries[REraduzizStaffScreen::kGardeners].count, 0);
  Click(again, {kManagementButton, REraduzizStaffScreen::kPlusIds[REraduzizStaffScreen::kCleaners],
                REraduzizStaffScreen::kPlusIds[REraduzizStaffScreen::kGardeners], REraduzizStaffScreen::kCommitId});
  EXPECT_EQ(StaffIds(loaded), (std::vector<int32_t>{1000, 1001, 2001, 3000}));
  EXPECT_NE(loaded.GetAiManager()->FindCharacterById(1001), nullptr);
  EXPECT_EQ(staff.entries[REraduzizStaffScreen::kCleaners].count, 2);

  // The same save with its first object seating two thousand million, and
  // its first run entry having used fewer seats than none.
  const fs::path absurd = saved.parent_path() / "absurd.pys";
  CopyWithWords(saved, absurd, kFirstCapacityAt, 2000000000, kFirstUsedCountAt, -2000000000);
  ASSERT_TRUE(loaded.LoadSavedGame(EngineString(absurd.string().c_str()), false));
  for (const CAttraction* object : loaded.placedObjects.Objects()) {
    const ObjectTypeDescriptor* type = loaded.FindObjectTypeByName(object->id, nullptr);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(object->visitorCapacity, type->visitorCapacity) << object->id.Std();
    EXPECT_GE(object->usedCount, 0) << object->id.Std();
    EXPECT_LE(object->usedCount, object->visitorCapacity) << object->id.Std();
  }
  for (int n = 0; n < kLoadedParkFrames; ++n) ASSERT_TRUE(again.Frame());
  for (const CAttraction* object : loaded.placedObjects.Objects()) {
    for (const CParkModel* part : object->partObjects) {
      if (!part) continue;
      EXPECT_LE(part->nodeNames.size(), size_t(object->visitorCapacity)) << object->id.Std();
    }
  }
}

TEST_F(SavedParkPlayThrough, ALoadedFreeGameKeepsItsGreeneryAndShowsNoTutorialButtonNorIconsOverTheSea) {
  std::unique_ptr<GameSession> first = Start();
  ASSERT_TRUE(first->Started());
  GameSession& session = *first;
  VAvazadOvurUrovi& game = *session.game;
  ASSERT_NO_FATAL_FAILURE(e2e::BeginFreeGameFromMenu(session));
  // Trees planted by the entrance: every third counts towards the park's
  // greenery.
  const CAttraction* entrance = game.FindObjectByName(kMainEntrance);
  ASSERT_NE(entrance, nullptr);
  for (int n = 0; n < kTreesPlanted; ++n) {
    CAttraction tree;
    ASSERT_TRUE(game.PlaceObjectOfType(tree, kTree));
    tree.position = {entrance->position.x - kShopFromEntrance - n * kTreeSpacing, entrance->position.y,
                     entrance->position.z};
    ASSERT_NE(game.PlaceBuildItem(tree), nullptr);
  }
  const int32_t greenery = game.greeneryPercent;
  ASSERT_GT(greenery, 0);
  const fs::path saved = SaveAndQuit(first);
  ASSERT_FALSE(saved.empty());

  std::unique_ptr<GameSession> second = Start();
  ASSERT_TRUE(second->Started());
  GameSession& again = *second;
  VAvazadOvurUrovi& loaded = *again.game;
  LoadFromMainMenu(again, saved);
  ASSERT_TRUE(again.Frame());
  EXPECT_EQ(loaded.greeneryPercent, greenery);
  const auto* rating = dynamic_cast<const CGuiStaticText*>(loaded.FindElement(REraduzizObjectWindow::kFirstGaugeId));
  ASSERT_NE(rating, nullptr);
  EXPECT_EQ(rating->GetText().Std(), std::to_string(greenery) + "%");
  const auto* tutorial = dynamic_cast<const CGuiButton*>(loaded.FindElement(gui_ids::kTutorialButton));
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(tutorial->IsVisible() && !tutorial->suppressed) << "a tutorial button in a free game";

  // The pause menu shows the sea without the park: no ride's icon floats
  // over it.
  Click(again, {kMenuButton, kPauseButton});
  ASSERT_EQ(loaded.simulationHalted, 1);
  ASSERT_FALSE(loaded.billboards.empty());
  plat::Device& device = *g_device->GetDevice();
  device.Record().Clear();
  device.Record().Enable(true);
  ASSERT_TRUE(again.Frame());
  device.Record().Enable(false);
  for (const plat::DrawRecord& draw : device.Record().Draws()) {
    for (const auto& entry : loaded.billboards) {
      EXPECT_FALSE(!draw.textures.empty() && entry.icon && draw.textures[0] == entry.icon->texture)
          << entry.object->id.Std() << "'s icon is drawn behind the pause menu";
    }
  }
  device.Record().Clear();
}

// The game's own saves load whole: saved from the pause menu over three of
// the park's days at the fast speed, with staff at work, in the morning, at
// noon and in the afternoon, with visitors walking, queueing and riding,
// and at the turn of each day. Each loads without a word, with every object
// where it stood, every character of its kind where it stood and headed,
// the staff, and a park file that saves again to the same bytes.
TEST_F(SavedParkPlayThrough, GamesSavedOverTheParksDaysLoadWhole) {
  constexpr int kDays = 3;
  constexpr int32_t kSaveHours[] = {10, 13, 16};
  // The longest frames the game takes, as a slow machine draws them: the
  // same park days in fewer frames.
  constexpr uint32_t kFrameMs = GameSession::kLongestFrameMs;
  constexpr int kMaxFramesPerDay = 20000;
  std::unique_ptr<GameSession> first = Start();
  ASSERT_TRUE(first->Started());
  GameSession& session = *first;
  VAvazadOvurUrovi& game = *session.game;
  ASSERT_NO_FATAL_FAILURE(e2e::BeginFreeGameFromMenu(session));
  ASSERT_NO_FATAL_FAILURE(HireOneOfEach(session));
  Click(session, {kSpeedButton, kFastSpeedButton});
  ASSERT_EQ(game.gameSpeed, kFastSpeed);
  const CPorvikAiClass& manager = *game.GetAiManager();

  // What a park holds, to compare a loaded one with the one saved.
  struct Held {
    std::vector<std::pair<std::string, plat::Vec3>> objects;
    std::vector<std::tuple<int32_t, int32_t, plat::Vec3, plat::Vec3>> characters;
    std::vector<int32_t> staff;
    std::string parkFile;
  };
  const auto parkFileOf = [](const fs::path& scene) {
    return FileBytes(fs::path(scene).replace_extension(VAvazadOvurUrovi::kParkExtension));
  };
  const auto held = [&](const fs::path& scene) {
    Held park;
    for (const CAttraction* object : game.placedObjects.Objects()) park.objects.emplace_back(object->id.Std(), object->position);
    for (int32_t id : manager.GetLiveIds()) {
      const REraduzizVisitor* character = manager.FindCharacterById(id);
      if (character) {
        park.characters.emplace_back(id, character->GetKind(), character->GetPosition(), character->GetDestination());
      }
    }
    park.staff = StaffIds(game);
    park.parkFile = parkFileOf(scene);
    return park;
  };
  const auto same = [](const Held& a, const Held& b) {
    const auto samePlace = [](const plat::Vec3& p, const plat::Vec3& q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
    bool equal = a.objects.size() == b.objects.size() && a.characters.size() == b.characters.size() &&
                 a.staff == b.staff && a.parkFile == b.parkFile;
    for (size_t k = 0; equal && k < a.objects.size(); ++k) {
      equal = a.objects[k].first == b.objects[k].first && samePlace(a.objects[k].second, b.objects[k].second);
    }
    for (size_t k = 0; equal && k < a.characters.size(); ++k) {
      const auto& [id, kind, at, heading] = a.characters[k];
      const auto& [otherId, otherKind, otherAt, otherHeading] = b.characters[k];
      equal = id == otherId && kind == otherKind && samePlace(at, otherAt) && samePlace(heading, otherHeading);
    }
    return equal;
  };

  std::vector<std::tuple<std::string, fs::path, Held>> saves;
  const auto saveNow = [&](const std::string& when) {
    ASSERT_NO_FATAL_FAILURE(OpenSaveLoadPage(session));
    const size_t listed = game.savedGames.size();
    Click(session, {kSaveButton});
    ASSERT_EQ(game.savedGames.size(), listed + 1) << when;
    const fs::path saved = HostPath(game.savedGames.back());
    saves.emplace_back(when, saved, held(saved));
    Click(session, {kSaveLoadBackButton, kResumeButton});
  };
  // The notice of the first visitors waits for its button.
  const auto closeNotice = [&] {
    if (game.firstVisitorsNoticeGiven && game.modalScreenOpen) session.ClickElement(kNoticeCloseButton);
  };
  for (int day = 1; day <= kDays; ++day) {
    for (int32_t hour : kSaveHours) {
      const std::string when = "day " + std::to_string(day) + " at " + std::to_string(hour);
      ASSERT_TRUE(session.RunUntil(
          [&] {
            closeNotice();
            return game.gameHour >= hour;
          },
          kMaxFramesPerDay, kFrameMs))
          << when;
      ASSERT_NO_FATAL_FAILURE(saveNow(when));
    }
    const GameDate today = game.gameDate;
    ASSERT_TRUE(session.RunUntil(
        [&] {
          closeNotice();
          return today.day != game.gameDate.day || today.month != game.gameDate.month;
        },
        kMaxFramesPerDay, kFrameMs))
        << "day " << day << " did not end";
    ASSERT_NO_FATAL_FAILURE(saveNow("the turn of day " + std::to_string(day)));
  }
  size_t withVisitors = 0;
  for (const auto& save : saves) withVisitors += std::get<2>(save).characters.empty() ? 0 : 1;
  EXPECT_GE(withVisitors, saves.size() / 2) << "the saves were made with visitors in the park";

  const fs::path again = std::get<1>(saves.front()).parent_path() / "again.pys";
  for (const auto& [when, path, saved] : saves) {
    SCOPED_TRACE(when);
    plat::ClearMessageBoxes();
    ASSERT_TRUE(game.LoadSavedGame(EngineString(path.string().c_str()), false));
    EXPECT_TRUE(plat::RecordedMessageBoxes().empty()) << plat::RecordedMessageBoxes().front().text;
    ASSERT_TRUE(game.WriteSavedGame(EngineString(again.string().c_str()), false));
    EXPECT_TRUE(same(held(again), saved)) << "the loaded park differs from the one saved";
  }
}

}  // namespace
