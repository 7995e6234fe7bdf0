// Placing bought build items and planting: prices, ledger, object numbers,
// the cells under the objects and the blocked test of the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/ZOdevuvTexture.h"
#include "park/REraduzizEventClass.h"
#include "park/events/ParkEvent.h"
#include "park/ledger/LedgerRecord.h"
#include "platform/gfx/DeviceRecord.h"
#include "platform/os/Random.h"
#include "tests/app/PlayerHandFixture.h"
#include "world/CLandscapeCell.h"

namespace {

using playerhand::CellCentre;
using playerhand::kHighI;
using playerhand::kMiddleJ;

// The ledger kind that BuildBookings keeps; records of other kinds, and records of this kind with
// a zero amount, are passed over.
constexpr int32_t kBuildKind = 6;

// The catalogue indices the tests pass follow the order of AddType in SetUp: 0 is the 3-by-2 ride
// with its gate, 1 the bench, 2 the bush.
class PlacementTest : public playerhand::PlayerHandFixture {
 protected:
  void SetUp() override {
    PlayerHandFixture::SetUp();
    // First size 3 (along j when unturned), second 2 (along i).
    AddType("Attr_Skarloop", kObjectKindAttraction, 3, 2).gatePosition = {4, 0, 0};
    AddType("Attr_Bench", kObjectKindDustBin, 1, 1);
    AddType("LP_Bush_01", kObjectKindPlant, 1, 1);
  }

  // A preview of the catalogue's type at the index, standing on the cell.
  CAttraction& PreviewAt(int32_t index, int32_t price, int32_t i, int32_t j, float rotation = 0) {
    // The choice comes first; the position and rotation set after it move the preview exactly onto
    // the cell's centre at the land's height, whatever the cursor did.
    ChooseBuildItem(index, price);
    const plat::Vec3 at = CellCentre(i, j);
    game->placementPreview->SetPosition(at.x, terrain->GetHeight(at), at.z);
    game->placementPreview->SetRotation(rotation);
    return *game->placementPreview;
  }

  // Scans the whole ledger each call, so a test sees only the charges that placements booked, in
  // the order they were booked.
  std::vector<LedgerRecord> BuildBookings() const {
    std::vector<LedgerRecord> found;
    for (const LedgerRecord& record : game->ledgerRecords->Records()) {
      if (record.kind == kBuildKind && record.amount != 0) found.push_back(record);
    }
    return found;
  }
};

}  // namespace

TEST_F(PlacementTest, APlacedItemIsPaidOnceBookedAndMarksItsCells) {
  game->cash = 1000;
  CAttraction* placed = game->PlaceBuildItem(PreviewAt(0, 300, kHighI, kMiddleJ));
  ASSERT_NE(placed, nullptr);
  // 1000 less the price of 300.
  EXPECT_EQ(game->cash, 700);
  const std::vector<LedgerRecord> bookings = BuildBookings();
  ASSERT_EQ(bookings.size(), 1u);
  EXPECT_EQ(bookings[0].amount, 300);
  EXPECT_EQ(bookings[0].subject, placed->objectNumber);
  EXPECT_EQ(bookings[0].category, 2);
  ASSERT_FALSE(game->historyRecords.empty());
  EXPECT_EQ(game->historyRecords.back().first, 4);
  EXPECT_EQ(game->historyRecords.back().values[0], 300);
  EXPECT_EQ(game->historyRecords.back().name.Std(), "Attr_Skarloop");

  // Unturned, 3 cells along i (second size 2) and 5 along j (first size 3).
  for (int32_t i = kHighI - 1; i <= kHighI + 1; ++i) {
    for (int32_t j = kMiddleJ - 2; j <= kMiddleJ + 2; ++j) EXPECT_EQ(CellObject(i, j), placed->objectNumber);
  }
  // The cells just past the footprint on each axis, two along i and three along j, stay free,
  // which bounds it on both sides.
  EXPECT_EQ(CellObject(kHighI + 2, kMiddleJ), CLandscapeCell::kNoObject);
  EXPECT_EQ(CellObject(kHighI, kMiddleJ + 3), CLandscapeCell::kNoObject);
  EXPECT_EQ(game->placedObjects.ObjectsByState().size(), 1u);
}

// The events of the type in the hand wait their pauses from its choice; a
// set-down leaves the park-wide pause as it was, so a park that keeps being
// built still has its events.
TEST_F(PlacementTest, ChoosingAnItemStampsItsTypesEventsAndASetDownLeavesTheParkWidePause) {
  // In milliseconds; playedMicros below is in microseconds, so 500000 ms becomes 500000000 µs and
  // the stamps read back 500000.
  constexpr uint32_t kLater = 500000;
  ParkEvent event;  // stamped at the start of play
  game->initialLoadingDone = 1;
  game->playedMicros = uint64_t(kLater) * 1000;
  // The event lives on this test's stack, so the end of the test removes the objects and clears
  // the type's list before it goes out of scope.
  game->objectTypes.At(0)->events = {&event};
  game->parkEvents = new REraduzizEventClass;  // the game deletes it
  game->parkEvents->eventStamp = 1;
  game->cash = 1000;
  PreviewAt(0, 300, kHighI, kMiddleJ);
  EXPECT_EQ(event.lastStartTick, kLater);
  EXPECT_EQ(event.lastMetTick, kLater);
  EXPECT_NE(game->PlaceBuildItem(*game->placementPreview), nullptr);
  // Still 1 after the set-down: placing does not restart the park-wide pause.
  EXPECT_EQ(game->parkEvents->eventStamp, 1u);
  game->RemoveAllObjects();
  game->placementPreview->Reset();
  game->objectTypes.At(0)->events.clear();
}

TEST_F(PlacementTest, WithoutTheMoneyNothingIsPlacedPaidOrBooked) {
  // One short of the price of 300, so the placement must fail with no side effects.
  game->cash = 299;
  EXPECT_EQ(game->PlaceBuildItem(PreviewAt(0, 300, kHighI, kMiddleJ)), nullptr);
  EXPECT_EQ(game->cash, 299);
  EXPECT_TRUE(game->placedObjects.Objects().empty());
  EXPECT_TRUE(BuildBookings().empty());
  EXPECT_TRUE(game->historyRecords.empty());
  EXPECT_EQ(CellObject(kHighI, kMiddleJ), CLandscapeCell::kNoObject);
}

TEST_F(PlacementTest, ObjectNumbersStayUniqueAfterARemovalAndOnlyTheRemovedCellsAreFreed) {
  game->cash = 100000;
  CAttraction* first = game->PlaceBuildItem(PreviewAt(1, 10, kHighI, kMiddleJ));
  CAttraction* second = game->PlaceBuildItem(PreviewAt(1, 10, kHighI + 1, kMiddleJ));
  ASSERT_TRUE(first && second);
  // Removal happens in two steps: the flag marks the object, and RemoveDeletedAttraction takes it
  // out and frees its cells.
  second->deletePending = 1;
  game->placedObjects.RemoveDeletedAttraction();
  EXPECT_EQ(CellObject(kHighI + 1, kMiddleJ), CLandscapeCell::kNoObject);
  EXPECT_EQ(CellObject(kHighI, kMiddleJ), first->objectNumber);
  CAttraction* third = game->PlaceBuildItem(PreviewAt(1, 10, kHighI + 1, kMiddleJ));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(game->placedObjects.Objects().size(), 2u);
  // The number counter does not step back when an object is removed, so a freed number is not
  // handed out again.
  EXPECT_EQ(third->objectNumber, 3) << "not the removed object's number, nor the first's";
}

TEST_F(PlacementTest, AFreelyTurnedItemHasItsPointsTurnedWithItToo) {
  game->cash = 1000;
  game->objectTypes.At(0)->randomRotation = 1;
  // The same seed twice: the first draw gives the expected angle, and reseeding lets the placement
  // draw that same number, as long as the rotation is the first number the placement draws.
  plat::SRand(7);
  const float expected = float(plat::Rand() % 360);
  plat::SRand(7);
  CAttraction* placed = game->PlaceBuildItem(PreviewAt(0, 10, kHighI, kMiddleJ));
  ASSERT_NE(placed, nullptr);
  EXPECT_FLOAT_EQ(placed->GetRotation(), expected);
  const plat::Vec3 at = placed->GetPositionStruct();
  // Degrees to radians.
  const float turn = expected * 0.01745329238474369f;
  // The gate stands 4 units along the object's own x axis.
  EXPECT_NEAR(placed->gatePosition.x, at.x + 4 * std::cos(turn), 1e-3);
  // The gate point (4, 0, 0) is turned about y; at 90 degrees it lands 4 units toward -z, at 0
  // degrees 4 units toward +x.
  EXPECT_NEAR(placed->gatePosition.z, at.z - 4 * std::sin(turn), 1e-3);
}

// Every third planting adds one to plantCount; the first two leave it at 0, the third makes it 1
// and the greenery 1 percent.
TEST_F(PlacementTest, EveryThirdPlantCountsAndTheGreeneryStopsAt100) {
  const plat::Vec3 at = CellCentre(kHighI, kMiddleJ);
  for (int n = 0; n < 2; ++n) ASSERT_NE(game->PlantAt(at.x, at.y, at.z, 0), nullptr);
  EXPECT_EQ(game->plantCount, 0);
  ASSERT_NE(game->PlantAt(at.x, at.y, at.z, 0), nullptr);
  EXPECT_EQ(game->plantCount, 1);
  EXPECT_EQ(game->greeneryPercent, 1);
  CLandscapeCell cell;
  ASSERT_TRUE(terrain->GetCell(kHighI, kMiddleJ, cell));
  EXPECT_EQ(cell.GetLayer(2), 1);
  // All three plants share the one cell, so it lists three object ids.
  EXPECT_EQ(cell.GetObjectIds().size(), 3u);

  game->plantCount = 100;
  // With the counter at 2, the next planting is the third of its round: the count goes from 100 to
  // 101 while the greenery stops at 100.
  game->plantingCounter = 2;
  game->PlantAt(at.x, at.y, at.z, 0);
  EXPECT_EQ(game->plantCount, 101);
  EXPECT_EQ(game->greeneryPercent, 100);
}

// A plant the player buys is listed in its cell as a gardener's planting
// is: once it has worn, it is the cell's plant to tend.
TEST_F(PlacementTest, APlantFromTheBookIsListedInItsCellForTheGardener) {
  game->cash = 1000;
  CAttraction* plant = game->PlaceBuildItem(PreviewAt(2, 10, kHighI, kMiddleJ));
  ASSERT_NE(plant, nullptr);
  CLandscapeCell cell;
  ASSERT_TRUE(terrain->GetCell(kHighI, kMiddleJ, cell));
  EXPECT_EQ(cell.GetLayer(2), 1);
  EXPECT_EQ(cell.GetObjectIds(), std::vector<int32_t>{plant->objectNumber});
  EXPECT_EQ(terrain->GetLowestObjectInCell(kHighI, kMiddleJ), nullptr) << "as new";
  // A new plant is not returned as the cell's lowest object; once its condition drops to 94 it is.
  plant->condition = 94;
  EXPECT_EQ(terrain->GetLowestObjectInCell(kHighI, kMiddleJ), plant);
}

TEST_F(PlacementTest, RemovingAPlantLowersTheScoreBelowNothingWhileTheShownGreeneryStaysAtNothing) {
  const plat::Vec3 at = CellCentre(kHighI, kMiddleJ);
  CAttraction* plant = game->PlantAt(at.x, at.y, at.z, 0);
  ASSERT_NE(plant, nullptr);
  EXPECT_EQ(game->plantCount, 0);
  plant->deletePending = 1;
  game->placedObjects.RemoveDeletedAttraction();
  // The score goes below zero, but the shown greenery does not go under 0.
  EXPECT_EQ(game->plantCount, -1);
  EXPECT_EQ(game->greeneryPercent, 0);
  // The next three plantings make up for it before the score grows.
  for (int n = 0; n < 3; ++n) ASSERT_NE(game->PlantAt(at.x, at.y, at.z, 0), nullptr);
  EXPECT_EQ(game->plantCount, 0);
  EXPECT_EQ(game->greeneryPercent, 0);
}

TEST_F(PlacementTest, APlantOfAnUnknownKindOrOfATypeTheParkLacksIsNotPlanted) {
  const plat::Vec3 at = CellCentre(kHighI, kMiddleJ);
  for (int32_t kind : {-1, 29, 1000}) EXPECT_EQ(game->PlantAt(at.x, at.y, at.z, kind), nullptr) << kind;
  EXPECT_EQ(game->PlantAt(at.x, at.y, at.z, 1), nullptr) << "LP_Bush_02 is not in the catalogue";
  EXPECT_TRUE(game->placedObjects.Objects().empty());
  // Refused kinds leave the planting round where it was.
  EXPECT_EQ(game->plantingCounter, 0);
}

TEST_F(PlacementTest, ThePreviewIsBlockedByObjectsAndByPathsUnlessItStandsOnPaths) {
  game->cash = 1000;
  game->PlaceBuildItem(PreviewAt(1, 10, kHighI, kMiddleJ));
  terrain->AddPathCell(kHighI + 10, kMiddleJ, CLandscapeCell::kTypePath);
  struct Case {
    const char* what;
    int32_t type, i, j;
    float rotation;
    bool blocked;
  };
  // The bench is on (kHighI, kMiddleJ). Unturned, a ride covers i-1..i+1, so at kHighI+1 it
  // reaches the bench and at kHighI+2 (kHighI+1..kHighI+3) it does not. Turned by 270 its axes
  // swap and it covers five cells along i, kHighI..kHighI+4, which includes the bench. Turned by
  // 180 the axes stay as they were. Over the path, j+1 covers kMiddleJ-1..kMiddleJ+3, which holds
  // the path cell.
  const Case cases[] = {
      {"a ride over the bench", 0, kHighI + 1, kMiddleJ, 0, true},
      {"a ride beside the bench", 0, kHighI + 2, kMiddleJ, 0, false},
      {"a ride turned by 270 onto the bench", 0, kHighI + 2, kMiddleJ, 270, true},
      {"a ride turned by 180 stays beside it", 0, kHighI + 2, kMiddleJ, 180, false},
      {"a ride over a path", 0, kHighI + 10, kMiddleJ + 1, 0, true},
      {"a bench on the path", 1, kHighI + 10, kMiddleJ, 0, false},
      {"a bench on the bench", 1, kHighI, kMiddleJ, 0, true},
      {"a ride half off the grid", 0, 127, 0, 0, false},
  };
  for (const Case& c : cases) {
    PreviewAt(c.type, 10, c.i, c.j, c.rotation);
    EXPECT_EQ(game->IsFootprintBlocked(), c.blocked) << c.what;
  }
  game->placementPreview->Reset();
  // After Reset the preview has no footprint to test.
  EXPECT_FALSE(game->IsFootprintBlocked()) << "an empty preview blocks nothing";
}

TEST_F(PlacementTest, TheFootprintIsDrawnAsOneSquarePerCellRedWhereBlocked) {
  game->cash = 1000;
  game->PlaceBuildItem(PreviewAt(1, 10, kHighI, kMiddleJ));
  plat::Device& device = *g_device->GetDevice();
  // Stand-ins for the markers the resource set-up loads.
  for (ZOdevuvTexture*& marker : game->buildBaseMarkers) {
    // Blank 4-by-4 textures give each marker its own texture object, so each draw can be matched
    // to the marker it used.
    marker = new ZOdevuvTexture;
    ASSERT_TRUE(marker->CreateBlank(4, 4, false));
  }
  const std::shared_ptr<plat::Texture> freeCell =
      game->buildBaseMarkers[VAvazadOvurUrovi::kFreeCellMarker]->GetTexture();
  const std::shared_ptr<plat::Texture> blockedCell =
      game->buildBaseMarkers[VAvazadOvurUrovi::kBlockedCellMarker]->GetTexture();
  // Centred on kHighI+1, the ride covers kHighI..kHighI+2 along i, so one of its 15 cells is the
  // bench's.
  PreviewAt(0, 10, kHighI + 1, kMiddleJ);  // 3 by 5 cells, one of them the bench's
  // Recording is switched on and cleared only now, so the count holds only the footprint's draws.
  device.Record().Enable(true);
  device.Record().Clear();
  device.BeginScene();
  game->DrawObjectFootprints();
  const std::vector<plat::DrawRecord> draws = device.Record().Draws();
  // 3 by 5 cells, one square each.
  ASSERT_EQ(draws.size(), 15u);
  int blockedDraws = 0, freeDraws = 0;
  for (const plat::DrawRecord& draw : draws) {
    EXPECT_EQ(draw.type, plat::PrimitiveType::TriangleStrip);
    // Each square is one two-triangle strip of 32-byte vertices.
    EXPECT_EQ(draw.primitiveCount, 2u);
    EXPECT_EQ(draw.stride, 32u);
    blockedDraws += draw.textures[0] == blockedCell ? 1 : 0;
    freeDraws += draw.textures[0] == freeCell ? 1 : 0;
  }
  EXPECT_EQ(blockedDraws, 1);
  // 15 squares: the bench's cell in red and the other 14 free.
  EXPECT_EQ(freeDraws, 14);

  device.Record().Clear();
  game->placementPreview->Reset();
  game->DrawObjectFootprints();
  EXPECT_TRUE(device.Record().Draws().empty()) << "nothing without a preview";
  device.EndScene();
}
