// Any bytes as a whole saved game, read as the game loads one: the scene
// file (its cell grid in its place), the park file, the run-state file and
// the scenario file in a row, each from where the last left off, stopping at
// the first that does not read. The input begins with the byte counts of the
// first three files (32 bits each, little-endian, cut to what follows); the
// scenario file is the rest, and a save without one (a free game's) is read
// without it. A save that reads whole writes back to files
// that read whole again and write the same bytes, and the park then runs.
#include <algorithm>
#include <cstring>

#include "fuzz/savedgame/SavedGameFuzzPark.h"

namespace {

constexpr int kCountedParts = savedgamefuzz::kPartCount - 1;

bool ReadAll(VAvazadOvurUrovi& game, const std::vector<uint8_t> (&parts)[savedgamefuzz::kPartCount], int count) {
  for (int part = 0; part < count; ++part) {
    if (!savedgamefuzz::Read(game, part, parts[part].data(), parts[part].size())) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t lengths[kCountedParts] = {};
  if (size < sizeof lengths) return 0;
  std::memcpy(lengths, data, sizeof lengths);
  const uint8_t* next = data + sizeof lengths;
  const uint8_t* end = data + size;
  static std::vector<uint8_t> parts[savedgamefuzz::kPartCount];
  for (int part = 0; part < kCountedParts; ++part) {
    const size_t length = std::min<size_t>(lengths[part], size_t(end - next));
    parts[part].assign(next, next + length);
    next += length;
  }
  parts[savedgamefuzz::kScenarioPart].assign(next, end);
  const int count = next == end ? kCountedParts : savedgamefuzz::kPartCount;

  VAvazadOvurUrovi& game = savedgamefuzz::ParkReadBackFor(savedgamefuzz::kPartCount);
  savedgamefuzz::ReadBackAfterInput readBack(savedgamefuzz::kPartCount);
  if (!ReadAll(game, parts, count)) return 0;
  static std::vector<uint8_t> written[savedgamefuzz::kPartCount];
  static std::vector<uint8_t> again;
  for (int part = 0; part < count; ++part) savedgamefuzz::WriteInto(written[part], game, part);
  if (!ReadAll(game, written, count)) __builtin_trap();
  for (int part = 0; part < count; ++part) {
    savedgamefuzz::WriteInto(again, game, part);
    if (again != written[part]) __builtin_trap();
  }
  savedgamefuzz::RunFrames(game);
  return 0;
}
