// Any bytes as a name list: the lines read hold no line break, and there are
// no more of them than the file has line ends, plus one.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "characters/CharacterTexts.h"
#include "fuzz/charactertexts/ScratchInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const charactertextsfuzz::Scratch scratch("fuzz_names");
  const std::string& path = charactertextsfuzz::WriteScratch(scratch, data, size);
  std::vector<EngineString> lines;
  if (!ReadLines(path.c_str(), &lines)) std::abort();
  const auto breaks = std::count(data, data + size, std::uint8_t('\n'));
  if (lines.size() > std::size_t(breaks) + 1) std::abort();
  for (const EngineString& line : lines) {
    if (line.Std().find('\n') != std::string::npos) std::abort();
  }
  return 0;
}
