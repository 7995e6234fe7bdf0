/*
 * Builds a headless fixture in which a game works from a scratch folder on disk, so saved-game
 * tests can write, load and compare real files. SetUp installs the fake clock, a fixed random seed
 * and the device, moves into the park directory, then creates the game, its character manager, a
 * catalogue entry for each kTypes row and an initialised terrain. TearDown undoes these and
 * restores the previous directory. Place and Spawn act as the player's placement and the manager's
 * spawning, Populate combines them into a varied park, and SavedBytes joins a save's three files
 * for comparison.
 */
#pragma once
// A populated park for the saved-game tests, headless: a catalogue of four
// object types (no models), placed objects of each, a land with a footpath,
// the demo park's character manager with visitors that walk to the objects,
// money, ledger records and history. The game works in a scratch folder,
// which is its base directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/REraduzizVisitor.h"
#include "engine/core/Globals.h"
#include "engine/render/ZOdevuvDevice.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "park/objects/ObjectTypeSetup.h"
#include "platform/os/Clock.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Path.h"
#include "platform/os/Random.h"
#include "tests/characters/manager/ManagerTestSupport.h"
#include "tests/platform/os/TempTree.h"
#include "world/CHeightMapHandlerClass.h"

namespace savedgametest {

// A file that cannot be opened reads as an empty string, because the stream yields no characters.
inline std::string ReadBytes(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& hostPath, const std::string& bytes) {
  // Missing parent folders are created first, so a test can write into a subfolder of the scratch
  // tree.
  std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
  std::ofstream(hostPath, std::ios::binary) << bytes;
}

class SavedGameTest : public ::testing::Test {
 protected:
  struct TypeSpec {
    const char* name;
    int32_t kind;
  };
  // Row order is the catalogue index that Place takes, so kSnackBarType refers to the sixth row.
  static constexpr TypeSpec kTypes[] = {
      {"Attr_MainEntrance", kObjectKindNone}, {"Attr_Skarloop", kObjectKindAttraction},
      {"Shop_quessle01", kObjectKindShop},    {"kuka", kObjectKindDustBin},
      {"fa_tolgy", kObjectKindPlant},         {"bufe_zarp", kObjectKindShop},
  };
  static constexpr int kSnackBarType = 5;

  void SetUp() override {
    plat::SetClock(&clock_);
    plat::ClearMessageBoxes();
    // A fixed seed makes each run repeatable, so two saves of the same setup can be compared byte
    // for byte.
    plat::SRand(7);
    device_->InitEngineDevice(800, 600, 32, 0, 1);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(HALVENOR_PARK_DIR);
    // The cache is cleared after the directory change, so later lookups resolve against the park
    // directory.
    plat::ClearPathCache();
    game_ = std::make_unique<VAvazadOvurUrovi>();
    game_->aiManager = new CPorvikAiClass;  // the main object deletes it
    tree_ = std::make_unique<plat::test::TempTree>();
    // Game files are written under the scratch folder rather than the park directory.
    game_->baseDirectory = tree_->Root().c_str();
    for (const TypeSpec& spec : kTypes) {
      auto type = std::make_unique<ObjectTypeDescriptor>();
      type->name = spec.name;
      type->objType = spec.kind;
      // Every type gets the same gate and exit offsets and the same capacity.
      type->gatePosition = {2, 0, 0};
      type->exitPosition = {0, 0, 2};
      type->visitorCapacity = 8;
      game_->objectTypes.Add(std::move(type));
    }
    game_->terrain = new CHeightMapHandlerClass;
    game_->terrain->InitCells();
    game_->LinkCellGrid();
  }
  void TearDown() override {
    // The main object deletes the engine's singletons, the device among them.
    delete game_->terrain;
    // Nulled before the game is destroyed, so the game no longer holds the freed pointer.
    game_->terrain = nullptr;
    game_.reset();
    (void)device_.release();
    tree_.reset();
    std::filesystem::current_path(previous_);
    plat::ClearPathCache();
    g_shadowMapSurface.reset();
    g_shadowDepthSurface.reset();
    plat::SetClock(nullptr);
    plat::ClearMessageBoxes();
  }

  VAvazadOvurUrovi& Game() { return *game_; }
  CPorvikAiClass& Manager() { return *game_->GetAiManager(); }

  // An object of the catalogue's type placed as the player places one.
  CAttraction* Place(int typeIndex, const plat::Vec3& at, float rotation = 0) {
    CAttraction preview;
    // The preview gets id 1000 + typeIndex, for example 1003 for type 3, and is copied into a new
    // object, so the preview itself is discarded on return.
    SetUpPlacementTemplate(preview, *game_->objectTypes.At(typeIndex), typeIndex, 1000 + typeIndex);
    preview.position = at;
    preview.rotation = rotation;
    auto object = std::make_unique<CAttraction>();
    object->InitFromTemplate(preview);
    object->PlaceTypePoints(*game_->objectTypes.At(typeIndex));
    CAttraction* placed = game_->placedObjects.Place(std::move(object));
    // Only objects whose state is kObjectKindNone are registered with the manager as entrances.
    const bool entrance = placed->state == kObjectKindNone;
    Manager().AddPlacement(placed->gatePosition, placed->objectNumber, placed->id, placed->state, entrance);
    game_->CollectObjectsByState();
    return placed;
  }

  REraduzizVisitor* Spawn(int32_t kind, const plat::Vec3& at, CAttraction* target) {
    // The id is registered as live only after creation succeeds, so a failed spawn returns null
    // without adding a live id, although the id is still taken.
    const int32_t id = Manager().TakeNextId();
    REraduzizVisitor* visitor = Manager().CreateVisitor(id, kind, at);
    if (!visitor) return nullptr;
    Manager().AddLiveId(id);
    // The spawn value wraps every six kinds, for example kind 7 gives 1.
    visitor->SpawnInit(uint16_t(kind % 6));
    visitor->SetTargetAttraction(target);
    visitor->SetActivityState(1, 12);
    return visitor;
  }

  // Objects of every kind, a footpath, visitors heading for them, money,
  // ledger and history.
  void Populate() {
    Place(0, {0, 0, -40});
    CAttraction* ride = Place(1, {12, 0, 8}, 90);
    CAttraction* shop = Place(2, {-16, 0, 20}, 180);
    Place(3, {4, 0, 4});
    Place(4, {-30, 0, -30}, 45);
    // Ten path cells at column 64, rows 50 to 59.
    for (int32_t j = 50; j < 60; ++j) game_->terrain->AddPathCell(64, j, 1);
    ride->queueLength = 3;
    ride->visitorCounter = 41;
    shop->isBroken = 1;
    // The shop is both marked broken and queued for repair, so the two agree.
    Manager().GetRepairList().push_back(shop);
    // Odd k targets the ride and even k the shop. A failed ASSERT returns from Populate and skips
    // the money, ledger and history steps.
    for (int32_t k = 0; k < 6; ++k) ASSERT_NE(Spawn(k, {float(k), 0, 2}, k % 2 ? ride : shop), nullptr);
    Manager().SetCapacity(120);
    game_->cash = 23456;
    game_->gameDate = {2027, 4, 12};
    game_->gameHour = 14;
    game_->AddPlacedRecord(true, 5, 2027, 4, 12, 3, "Attr_Skarloop");
    game_->AddEmptyPlacedRecord();
    game_->BookLedgerKind(1, -1, 250);
  }

  std::string Path(const std::string& name) const { return tree_->Root() + "/" + name; }
  EngineString GamePath(const std::string& name) const { return EngineString(Path(name).c_str()); }
  // The three files of a game, joined, to compare two saves.
  std::string SavedBytes(const std::string& scene) const {
    std::string bytes;
    // Each file is followed by '|', so a missing or empty file still leaves its field; for
    // example, three missing files give "|||".
    for (const char* extension : {".pys", ".pfs", ".pai"}) {
      const std::string path = Path(scene + extension);
      bytes += ReadBytes(path);
      bytes += '|';
    }
    return bytes;
  }

  plat::FakeClock clock_;
  chartest::FakeCharacterWorld world_;
  managertest::FakeHost host_;
  std::unique_ptr<ZOdevuvDevice> device_ = std::make_unique<ZOdevuvDevice>(nullptr);
  std::unique_ptr<VAvazadOvurUrovi> game_;
  std::unique_ptr<plat::test::TempTree> tree_;
  std::filesystem::path previous_;
};

}  // namespace savedgametest
