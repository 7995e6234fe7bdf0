/*
 * Tests the main object's own state and helpers, each on a freshly built object: the start values
 * and start date, the release of the global slots on destruction, the saved-game value primitives
 * and their failure rule, the loading marker, distance-faded sound volume, modal-screen detection,
 * the empty history record, and cash arithmetic. The fixture installs a fake clock before
 * construction and removes it after destruction, since the start date depends on the clock's year.
 * FileOf and ContentOf carry bytes in and out of anonymous temporary files that the stream tests
 * read and write.
 */
#include "app/VAvazadOvurUrovi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvTexture.h"
#include "park/CBillboardIcon.h"
#include "gui/core/CGuiElement.h"
#include "park/GuiIds.h"
#include "platform/os/Clock.h"
#include "platform/os/Path.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The main object with a fake clock that says 2031-07-04 12:00 UTC.
class MainObjectTest : public ::testing::Test {
 protected:
  // The clock goes in before the object is built, because the constructor takes the start year
  // from it; the start-date test expects 2031.
  void SetUp() override {
    m_clock.SetSystemTime({2031, 7, 4, 4, 12, 0, 0, 0});
    plat::SetClock(&m_clock);
    game = std::make_unique<VAvazadOvurUrovi>();
  }
  // The object is destroyed first, then the clock slot is cleared so nothing keeps pointing at
  // m_clock, which dies with the fixture.
  void TearDown() override {
    game.reset();
    plat::SetClock(nullptr);
  }

  plat::FakeClock m_clock;
  std::unique_ptr<VAvazadOvurUrovi> game;
};

// The file is rewound so the first read starts at the first byte; the caller gets the open file.
std::FILE* FileOf(const Bytes& bytes) {
  std::FILE* file = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);
  return file;
}

// The flush pushes buffered writes into the file before it is rewound and read back byte by byte
// up to EOF.
Bytes ContentOf(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  Bytes bytes;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes.push_back(static_cast<unsigned char>(c));
  return bytes;
}

}  // namespace

TEST_F(MainObjectTest, ConstructionSetsTheStartValues) {
  EXPECT_EQ(g_game, game.get());
  EXPECT_EQ(g_engine, game.get());
  EXPECT_EQ(game->baseDirectory.Std(), plat::CurrentDirectory());
  EXPECT_FLOAT_EQ(game->waterLevel, -0.79999f);
  EXPECT_FLOAT_EQ(game->fogStart, 100.0f);
  EXPECT_FLOAT_EQ(game->fogEnd, 800.0f);
  EXPECT_FLOAT_EQ(game->fogDensity, 0.0001f);
  EXPECT_EQ(game->linearFog, 1);
  EXPECT_EQ(game->gameSpeed, 1);
  EXPECT_EQ(game->simulationHalted, 1);
  EXPECT_EQ(game->resourcesReady, 0);
  EXPECT_EQ(game->cash, 0);
  EXPECT_EQ(game->recordCounter, 26);
  EXPECT_EQ(game->parkCounters[4], 100);
  EXPECT_EQ(game->moodTotals.moodSum, 80);
  EXPECT_EQ(game->drawCounter, 9999999);
  EXPECT_EQ(game->saveListSelectedRow, -1);
  EXPECT_FLOAT_EQ(game->ambienceLevel, 70.0f);
  EXPECT_FLOAT_EQ(game->ambienceColour[1], 240.0f);
  // Each of these eight switches starts at 1.
  for (uint8_t byte : {game->shadowEnabled, game->reflectionEnabled, game->refractionEnabled,
                       game->particlesEnabled, game->fogEnabled, game->animalsEnabled, game->loadingScreenActive,
                       game->farCutEnabled}) {
    EXPECT_EQ(byte, 1);
  }
}

// The fake clock says July, but the game still starts on the twenty-first of March of that year at
// hour 10.
TEST_F(MainObjectTest, TheGameStartsOnTheTwentyFirstOfMarchOfTheCurrentYearAtTen) {
  EXPECT_EQ(game->gameDate.year, 2031);
  EXPECT_EQ(game->gameDate.month, 3);
  EXPECT_EQ(game->gameDate.day, 21);
  EXPECT_EQ(game->previousDate.year, 2031);
  EXPECT_EQ(game->clockStamp.month, 3);
  EXPECT_EQ(game->clockStamp.hour, 10);
  EXPECT_EQ(game->gameHour, 10);
}

// This test builds the object without the fixture. The icon and texture are raw heap objects
// handed to the object; only its destructor deletes them.
TEST(MainObject, DestructionClearsTheGlobalSlotsAndFreesWhatItOwns) {
  auto game = std::make_unique<VAvazadOvurUrovi>();
  game->billboards.push_back({new CBillboardIcon, nullptr, 0});
  game->videoTexture = new ZOdevuvTexture;
  game.reset();
  EXPECT_EQ(g_game, nullptr);
  EXPECT_EQ(g_engine, nullptr);
  EXPECT_EQ(g_guiMain, nullptr);
}

TEST_F(MainObjectTest, TheValuePrimitivesWriteTheSavedGamesLayoutAndReadItBack) {
  std::FILE* file = std::tmpfile();
  SceneStream out(file);
  game->WriteInt32(out, -2);
  game->WriteBool(out, true);
  game->WriteString(out, "abc");
  game->WriteString(out, "");
  // Integers are four little-endian bytes (-2 is FE FF FF FF), a bool is a four-byte 1, and a
  // string is a four-byte count followed by its bytes with no terminator, so "" is just a zero
  // count.
  const Bytes expected = {0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0};
  const Bytes written = ContentOf(file);
  EXPECT_EQ(written, expected);

  SceneStream in(FileOf(written));
  EXPECT_EQ(game->ReadInt32(in), -2);
  EXPECT_TRUE(game->ReadBool(in));
  EXPECT_EQ(game->ReadString(in).Std(), "abc");
  EXPECT_EQ(game->ReadString(in).Std(), "");
  // Reading exactly to the last byte leaves the stream good.
  EXPECT_TRUE(in.Good());
}

TEST_F(MainObjectTest, ABadCountOrAShortStreamStopsEveryLaterRead) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // 0xE8 0x03 is a count of 1000. After any of these failures the stream stays failed: strings
  // read as "", integers as 0 and bools as false.
  const Case cases[] = {
      // Each followed by an integer 7 that must no longer be read, where
      // the stream goes on.
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0}},
      {"count above 999", {0xE8, 0x03, 0, 0, 7, 0, 0, 0}},
      {"text shorter than its count", {5, 0, 0, 0, 'a', 'b'}},
      {"count cut short", {5, 0}},
  };
  for (const Case& c : cases) {
    SceneStream in(FileOf(c.bytes));
    EXPECT_EQ(game->ReadString(in).Std(), "") << c.what;
    EXPECT_FALSE(in.Good()) << c.what;
    EXPECT_EQ(game->ReadInt32(in), 0) << c.what;
    EXPECT_FALSE(game->ReadBool(in)) << c.what;
  }
}

TEST_F(MainObjectTest, TheLoadingMarkerMovesDownByUpToSixtyFivePixels) {
  struct Case {
    int32_t done, total, offset;
  };
  // The cases pin the results: a zero total gives 0, 4 of 7 already reaches the cap of 65, and no
  // case goes above it.
  const Case cases[] = {{5, 3, 0}, {0, 0, 0}, {1, 7, 16}, {4, 7, 65}, {22, 25, 65}, {0, 25, 0}, {30, 25, 65}};
  for (const Case& c : cases) {
    EXPECT_EQ(VAvazadOvurUrovi::LoadingMarkerOffset(c.done, c.total), c.offset) << c.done << "/" << c.total;
  }
}

// The track's top is at y 250, so 1 of 7 gives an offset of 16 and puts the marker at 266, in both
// its record and its rect; 0 of 2 puts it back at 250.
TEST_F(MainObjectTest, TheLoadingMarkerIsPlacedBelowTheTopOfItsTrack) {
  auto* root = new CGuiElement;
  root->CreateSized(nullptr, 1, 0, 0, 0, 800, 600, 0, 1, 1);
  auto* track = new CGuiElement;
  track->CreateSized(root, gui_ids::kLoadingMarkerTrack, 0, 400, 250, 20, 90, 0, 1, 1);
  auto* marker = new CGuiElement;
  marker->CreateSized(root, gui_ids::kLoadingMarker, 0, 405, 0, 10, 10, 0, 1, 1);
  root->AddChild(track);
  root->AddChild(marker);
  game->AddLayer(1, 1, root, 0);
  game->SetLoadingProgress(1, 7);
  EXPECT_EQ(game->loadingMarkerOffset, 16);
  EXPECT_EQ(marker->record->y, 266);
  EXPECT_EQ(marker->rect.top, 266);
  game->SetLoadingProgress(0, 2);
  EXPECT_EQ(marker->record->y, 250);
}

TEST_F(MainObjectTest, SoundsFadeWithDistanceWithinTheSoundManagersRange) {
  struct Case {
    int32_t effectVolume;
    float distance;
    int32_t volume;
  };
  // Volumes run from 0 to 1000. A distance under 1 counts as 1 (0.5 and 1.0 both give 595), effect
  // volume 0 still gives 195 close by, and 250 is clamped to 1000.
  const Case cases[] = {
      {100, 10.0f, 550}, {100, 0.5f, 595}, {100, 1.0f, 595}, {0, 1.0f, 195},
      {0, 200.0f, 0},    {100, 1e30f, 0},  {250, 1.0f, 1000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VAvazadOvurUrovi::SoundVolumeAtDistance(c.effectVolume, c.distance), c.volume)
        << c.effectVolume << " at " << c.distance;
  }
}

// Slot 0 holds the status panel. Without it nothing counts as modal, even while another slot's
// element is hovered.
TEST_F(MainObjectTest, AModalScreenIsOpenOnlyWhileTheCursorIsOverAHoverElementAndTheStatusPanelExists) {
  CGuiElement panel, bar, book;
  EXPECT_FALSE(game->IsModalScreenOpen());
  game->hoverElements[1] = &bar;
  bar.hover = 1;
  EXPECT_FALSE(game->IsModalScreenOpen()) << "no status panel";
  game->hoverElements[0] = &panel;
  game->hoverElements[2] = &book;
  EXPECT_TRUE(game->IsModalScreenOpen());
  bar.hover = 0;
  EXPECT_FALSE(game->IsModalScreenOpen());
  panel.hover = 1;
  EXPECT_TRUE(game->IsModalScreenOpen());
  // The slots are cleared before the local elements die, so the object holds no dangling pointers.
  game->hoverElements[0] = game->hoverElements[1] = game->hoverElements[2] = nullptr;
}

// The record takes the start counter of 26 and the previous date, 2031-03-21.
TEST_F(MainObjectTest, TheEmptyPlacedRecordGoesToTheSecondListWithThePreviousDate) {
  game->AddEmptyPlacedRecord();
  ASSERT_EQ(game->historyRecords.size(), 1u);
  EXPECT_TRUE(game->placedRecords.empty());
  const PlacedRecord& record = game->historyRecords[0];
  EXPECT_EQ(record.first, 1);
  EXPECT_EQ(record.name.Std(), "");
  EXPECT_EQ(record.values[0], 26);
  EXPECT_EQ(record.values[1], 2031);
  EXPECT_EQ(record.values[2], 3);
  EXPECT_EQ(record.values[3], 21);
}

// AddCash saturates at the int32 limits instead of wrapping. CanAfford is cash >= price, compared
// without overflow: 2147483647 covers -2147483648, and -5 does not cover 2147483647.
TEST_F(MainObjectTest, CashAddsUpWithoutWrappingAndAffordabilityIsExact) {
  game->cash = 100;
  game->AddCash(-150);
  EXPECT_EQ(game->cash, -50);
  game->cash = 2147483000;
  game->AddCash(1000);
  EXPECT_EQ(game->cash, 2147483647);
  game->cash = -2147483000;
  game->AddCash(-1000);
  EXPECT_EQ(game->cash, -2147483647 - 1);

  struct Case {
    int32_t cash, price;
    bool affordable;
  };
  const Case cases[] = {
      {500, 500, true},  {500, 501, false}, {0, 0, true},  {-10, -20, true},
      {2147483647, -2147483647 - 1, true},  {-2147483647 - 1, 1, false}, {-5, 2147483647, false},
  };
  for (const Case& c : cases) {
    game->cash = c.cash;
    EXPECT_EQ(game->CanAfford(c.price), c.affordable) << c.cash << " for " << c.price;
  }
}
