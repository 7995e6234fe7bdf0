// Any bytes as a saved game's scene file (".pys") without its land's cell
// grid: the placed objects' state records, then the character manager's
// block and the footpath nodes. The grid between them is always 16384 cells
// (two and a half megabytes) and has targets of its own (fuzz_cellgrid, and
// fuzz_savedgame_whole, which reads it in its place), so a blank grid is
// put in where the objects end, and the scene is written back without it.
#include "fuzz/savedgame/SavedGameFuzzPark.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  savedgamefuzz::ReadAndWriteBack(savedgamefuzz::kSceneWithoutGridPart, data, size);
  return 0;
}
