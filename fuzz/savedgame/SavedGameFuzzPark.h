#pragma once
// The park the saved-game readers' fuzz targets read into: the main object
// on the headless device, in a folder where every kind of character has a
// small skinned model, with a land, its footpath network, the character manager, the scenarios,
// a catalogue of object types without models (one of each kind, under the
// names a saved game uses), an object of each type and characters heading
// for them, one of them a hired cleaner. The park is made once and kept as
// its four files; every input starts from that park, so that a finding
// replays alone: after each input the park is read back from its files (the
// scene's cell grid is put back from the cells its first read gave, and only
// in the cells that changed), or left as it stands when the input's file did
// not read and provably took nothing. Putting the park back at the end of
// the input, not at the start of the next, also frees in the same input what
// the input's read made, so that libFuzzer does not run an input a second
// time to look for a leak that is none. A file that was read must write back
// to bytes that read and write again to the same bytes, and the park must
// then run its frames.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "app/VAvazadOvurUrovi.h"
#include "characters/CPorvikAiClass.h"
#include "characters/CharacterTemplate.h"
#include "characters/REraduzizVisitor.h"
#include "engine/core/SceneStream.h"
#include "engine/render/ZOdevuvDevice.h"
#include "park/objects/CAttraction.h"
#include "park/objects/ObjectTypeDescriptor.h"
#include "park/scenarios/CPorvikScenarios.h"
#include "world/CHeightMapHandlerClass.h"
#include "world/CPorvikRoad.h"

namespace savedgamefuzz {

// The four files of a saved game, in the order the game reads them, and the
// scene file without its cell grid, read with a blank grid put in the grid's
// place (the grid has targets of its own: fuzz_cellgrid, and the whole save).
enum Part {
  kScenePart = 0,
  kParkPart = 1,
  kRunStatePart = 2,
  kScenarioPart = 3,
  kPartCount = 4,
  kSceneWithoutGridPart = kPartCount
};

// The frames run after a read, each of them one in which the characters
// move: the settling frames after a load, which move nothing, are counted
// as done.
constexpr int kFramesAfterRead = 3;
constexpr double kFrameSeconds = 0.05;
constexpr int32_t kParkCash = 1000000;
constexpr int32_t kFootpathRow = 64;
constexpr int32_t kFootpathFrom = 40;
constexpr int32_t kFootpathTo = 90;
// Visitors of these kinds, then a cleaner hired from the staff window's
// first range.
constexpr int32_t kVisitorKinds[] = {0, 1, 2, 3};
constexpr int32_t kCleanerKind = 23;
constexpr int32_t kCleanerId = 1000;

// A folder that stands in for the park's while the character manager loads
// its models: those of every kind of character, all the one small skinned
// model of the fuzz corpus. The models are kept in memory, the folder goes.
inline CPorvikAiClass* ManagerWithModels() {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/halvenor-savedgame-fuzz-XXXXXX";
  if (!mkdtemp(pattern)) __builtin_trap();
  const fs::path root(pattern);
  for (const CharacterTemplate& entry : CharacterTemplates()) {
    std::string relative = std::string("characters") + entry.folder + entry.modelFile;
    for (char& c : relative) {
      if (c == '\\') c = '/';
    }
    const fs::path model = root / relative;
    fs::create_directories(model.parent_path());
    fs::copy_file(HALVENOR_FUZZ_CHARACTER_MODEL, model, fs::copy_options::overwrite_existing);
  }
  // The fuzzer reads its corpus by the paths it was given.
  const fs::path previous = fs::current_path();
  fs::current_path(root);
  auto* manager = new CPorvikAiClass;
  fs::current_path(previous);
  std::error_code kept;
  fs::remove_all(root, kept);
  return manager;
}

struct FuzzPark {
  VAvazadOvurUrovi* game = nullptr;
  std::vector<uint8_t> parts[kPartCount];
  // The scene file without its cell grid, and the grid's cells as the
  // scene file's read left them: a reset puts them back in the grid's place.
  std::vector<uint8_t> sceneWithoutGrid;
  std::vector<CLandscapeCell> cells;
  // A blank grid's cells, which the scene target's reads put in, and the
  // cells in which the made park's grid differs from them.
  std::vector<CLandscapeCell> blankCells;
  std::vector<int32_t> cellsUnlikeBlank;
  // Which of the two the grid was last put back from.
  const std::vector<CLandscapeCell>* gridFrom = nullptr;
  // The part the inputs replace, for which the park was last read back;
  // none yet: the park stands as made.
  int readBackFor = -1;
};

inline FuzzPark& Made();

// Puts the grid back from the made park's cells or the blank ones: only the
// cells changed since it was last put back, and when it was put back from
// the other, also those in which the two differ.
inline void PutBackGrid(const std::vector<CLandscapeCell>& cells) {
  FuzzPark& park = Made();
  static const std::vector<int32_t> none;
  park.game->terrain->RestoreChangedCells(cells, park.gridFrom == &cells ? none : park.cellsUnlikeBlank);
  park.gridFrom = &cells;
}

// Writes the part into the bytes, in place of what they held: the targets
// keep theirs from input to input, so that a scene's grid of over a
// megabyte is not allocated and touched anew at every write.
inline void WriteInto(std::vector<uint8_t>& bytes, VAvazadOvurUrovi& game, int part) {
  bytes.clear();
  SceneStream out(bytes);
  if (part == kSceneWithoutGridPart) {
    game.WriteSceneBlocks(out, [] {});
  } else {
    game.WriteSavedPart(part, out);
  }
}

inline std::vector<uint8_t> Written(VAvazadOvurUrovi& game, int part) {
  std::vector<uint8_t> bytes;
  WriteInto(bytes, game, part);
  return bytes;
}

inline bool Read(VAvazadOvurUrovi& game, int part, const uint8_t* data, size_t size) {
  if (size == 0) return false;
  SceneStream in(std::span(data, size));
  if (part != kSceneWithoutGridPart) return game.ReadSavedPart(part, in);
  return game.ReadSceneBlocks(in, [] {
    PutBackGrid(Made().blankCells);
    return true;
  });
}

inline void PlaceOneOfEachType(VAvazadOvurUrovi& game) {
  for (int32_t index = 0; index < game.objectTypes.Count(); ++index) {
    CAttraction item;
    if (!game.PlaceObjectOfType(item, game.objectTypes.At(index)->name)) __builtin_trap();
    item.position = {float(index * 8), 0, float(index * 4)};
    if (!game.PlaceBuildItem(item)) __builtin_trap();
  }
  for (int32_t j = kFootpathFrom; j < kFootpathTo; ++j) game.terrain->AddPathCell(kFootpathRow, j, 1);
}

inline void BringCharacters(VAvazadOvurUrovi& game) {
  CPorvikAiClass& manager = *game.GetAiManager();
  const std::vector<CAttraction*>& objects = game.placedObjects.Objects();
  for (int32_t kind : kVisitorKinds) {
    const int32_t id = manager.TakeNextId();
    REraduzizVisitor* visitor = manager.CreateVisitor(id, kind, {float(kind), 0, 2});
    if (!visitor) __builtin_trap();
    manager.AddLiveId(id);
    visitor->SpawnInit(uint16_t(kind));
    visitor->SetTargetAttraction(objects[size_t(kind) % objects.size()]);
  }
  if (!manager.CreateVisitor(kCleanerId, kCleanerKind, {0, 0, 0})) __builtin_trap();
  PlacementRecord cleaner;
  cleaner.id = kCleanerId;
  cleaner.staffEntry = 0;
  game.placedCharacters.push_back(cleaner);
}

// The scene file is its objects, the grid, then the characters and the
// footpath nodes: the grid's bytes, as the made park writes them, are cut
// out of it.
inline void CutOutGrid(FuzzPark& park) {
  VAvazadOvurUrovi& game = *park.game;
  std::vector<uint8_t> grid;
  std::vector<uint8_t> tail;
  {
    SceneStream out(grid);
    game.terrain->SaveCells(out);
  }
  {
    SceneStream out(tail);
    game.GetAiManager()->Save(out);
    game.road->SaveNodes(out);
  }
  const std::vector<uint8_t>& scene = park.parts[kScenePart];
  if (scene.size() < grid.size() + tail.size()) __builtin_trap();
  const auto gridBegins = scene.end() - ptrdiff_t(grid.size() + tail.size());
  if (!std::equal(grid.begin(), grid.end(), gridBegins) ||
      !std::equal(tail.begin(), tail.end(), gridBegins + ptrdiff_t(grid.size())))
    __builtin_trap();
  park.sceneWithoutGrid.assign(scene.begin(), gridBegins);
  park.sceneWithoutGrid.insert(park.sceneWithoutGrid.end(), tail.begin(), tail.end());
}

inline void WriteCell(std::vector<uint8_t>& bytes, const CLandscapeCell& cell) {
  bytes.clear();
  SceneStream out(bytes);
  cell.Save(out);
}

// The cells in which two grids differ, as their saved records tell.
inline std::vector<int32_t> CellsThatDiffer(const std::vector<CLandscapeCell>& a,
                                            const std::vector<CLandscapeCell>& b) {
  std::vector<int32_t> differ;
  std::vector<uint8_t> bytesA;
  std::vector<uint8_t> bytesB;
  for (size_t index = 0; index < a.size(); ++index) {
    WriteCell(bytesA, a[index]);
    WriteCell(bytesB, b[index]);
    if (bytesA != bytesB) differ.push_back(int32_t(index));
  }
  return differ;
}

inline FuzzPark& Made() {
  // Kept to the end of the process: the fuzzer may stop it at any point.
  static FuzzPark* made = [] {
    auto* device = new ZOdevuvDevice(nullptr);
    device->InitEngineDevice(800, 600, 32, 0, 1);
    auto* park = new FuzzPark;
    auto* game = new VAvazadOvurUrovi;
    park->game = game;
    game->aiManager = ManagerWithModels();
    game->scenarios = new CPorvikScenarios;
    struct TypeSpec {
      const char* name;
      int32_t kind;
    };
    constexpr TypeSpec kTypes[] = {{"Attr_MainEntrance", kObjectKindNone}, {"Attr_Carousel", kObjectKindAttraction},
                                   {"cashFotel", kObjectKindAttractionB},  {"trash_01", kObjectKindDustBin},
                                   {"bench_01", kObjectKindRestPlace},     {"fa_01_a", kObjectKindPlant},
                                   {"bufe_zarp", kObjectKindShop}};
    for (const TypeSpec& spec : kTypes) {
      auto type = std::make_unique<ObjectTypeDescriptor>();
      type->name = spec.name;
      type->objType = spec.kind;
      type->gatePosition = {0, 0, -2};
      type->exitPosition = {1, 0, -2};
      type->visitorCapacity = 4;
      game->objectTypes.Add(std::move(type));
    }
    game->terrain = new CHeightMapHandlerClass;
    game->terrain->InitCells();
    game->LinkCellGrid();
    park->blankCells = game->terrain->Cells();
    game->road = new CPorvikRoad(*game->terrain, game->baseDirectory.Std());
    game->resourcesReady = 1;
    game->simulationHalted = 0;
    game->cash = kParkCash;
    PlaceOneOfEachType(*game);
    BringCharacters(*game);
    for (int part = 0; part < kPartCount; ++part) park->parts[part] = Written(*game, part);
    CutOutGrid(*park);
    for (int part = 0; part < kPartCount; ++part) {
      if (!Read(*game, part, park->parts[part].data(), park->parts[part].size())) __builtin_trap();
    }
    park->cells = game->terrain->Cells();
    park->gridFrom = &park->cells;
    park->cellsUnlikeBlank = CellsThatDiffer(park->cells, park->blankCells);
    return park;
  }();
  return *made;
}

inline void ReadMade(int part) {
  FuzzPark& park = Made();
  if (part != kScenePart) {
    if (!Read(*park.game, part, park.parts[part].data(), park.parts[part].size())) __builtin_trap();
    return;
  }
  // The scene as the game reads it, but for the grid, which is put back.
  SceneStream in(std::span<const uint8_t>(park.sceneWithoutGrid));
  const bool read = park.game->ReadSceneBlocks(in, [&] {
    PutBackGrid(park.cells);
    return true;
  });
  if (!read) __builtin_trap();
}

// The made park, read back from its files. A part that the input replaced
// is left out (its reader takes nothing from a file that does not read, and
// all of its part from one that does; what a run-state file that broke off
// set before it did, the next input's read sets again), except the scene,
// on which the others build.
inline void ReadBack(int replacedPart) {
  for (int part = 0; part < kPartCount; ++part) {
    if (part != replacedPart || part == kScenePart) ReadMade(part);
  }
}

// The park as it stands at the start of every input: the made park read
// back for inputs that replace the part. The first input reads it back
// too, so that it starts as every later one does.
inline VAvazadOvurUrovi& ParkReadBackFor(int replacedPart) {
  FuzzPark& park = Made();
  if (park.readBackFor != replacedPart) {
    ReadBack(replacedPart);
    park.readBackFor = replacedPart;
  }
  return *park.game;
}

// Reads the made park back at the end of the input, so that the next
// starts as this one did, unless told that the input left the park as it
// stands.
class ReadBackAfterInput {
 public:
  explicit ReadBackAfterInput(int replacedPart) : m_replacedPart(replacedPart) {}
  ~ReadBackAfterInput() {
    if (m_needed) ReadBack(m_replacedPart);
  }
  ReadBackAfterInput(const ReadBackAfterInput&) = delete;
  ReadBackAfterInput& operator=(const ReadBackAfterInput&) = delete;
  void NotNeeded() { m_needed = false; }

 private:
  int m_replacedPart;
  bool m_needed = true;
};

// The park file and the scenario file are read aside and taken only when
// whole; the scene file empties the park before it reads, and the run-state
// file sets its marks as it goes.
inline bool ReadsAside(int part) { return part == kParkPart || part == kScenarioPart; }

// The run-state file adds its characters to those of the park: the game
// reads it only after a scene file, which takes them all away first.
inline bool ReadAsTheGameDoes(VAvazadOvurUrovi& game, int part, const uint8_t* data, size_t size) {
  if (part == kRunStatePart) ReadMade(kScenePart);
  return Read(game, part, data, size);
}

inline void RunFrames(VAvazadOvurUrovi& game) {
  game.frameCounter = VAvazadOvurUrovi::kSettlingFrames;
  for (int frame = 0; frame < kFramesAfterRead; ++frame) game.UpdateFrame(kFrameSeconds);
}

// Reads the bytes as the part into the made park; when they read, what the
// game writes back reads again and writes the same bytes, and the park
// runs its frames.
inline void ReadAndWriteBack(int part, const uint8_t* data, size_t size) {
  VAvazadOvurUrovi& game = ParkReadBackFor(part);
  ReadBackAfterInput readBack(part);
  static std::vector<uint8_t> before;
  static std::vector<uint8_t> first;
  static std::vector<uint8_t> again;
  if (ReadsAside(part)) WriteInto(before, game, part);
  // The park stands as the game reads a save up to here: the first read of
  // the part needs no scene read before it.
  if (!Read(game, part, data, size)) {
    if (!ReadsAside(part)) return;
    // Nothing of a file that did not read was taken: the park stands for
    // the next input as it was.
    WriteInto(first, game, part);
    if (first != before) __builtin_trap();
    readBack.NotNeeded();
    return;
  }
  WriteInto(first, game, part);
  if (!ReadAsTheGameDoes(game, part, first.data(), first.size())) __builtin_trap();
  WriteInto(again, game, part);
  if (again != first) __builtin_trap();
  RunFrames(game);
}

}  // namespace savedgamefuzz

// Each target includes this header once, in its one source file.
// The park is made before the first input, which then reads it back.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  savedgamefuzz::Made();
  return 0;
}

// The font library keeps its match state where the leak checker cannot
// see it; the game looks fonts up once per face and keeps the result.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
