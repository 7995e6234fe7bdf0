// Any bytes as the visitors' thoughts file: every sentence read must be one
// the describer can put together, for each category and past its ends.
#include <cstdlib>

#include "characters/CharacterTexts.h"
#include "fuzz/charactertexts/ScratchInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const charactertextsfuzz::Scratch scratch("fuzz_thoughts");
  const std::string& path = charactertextsfuzz::WriteScratch(scratch, data, size);
  CharacterTexts texts;
  texts.LoadThoughts(path.c_str());
  for (int32_t category = -1; category <= CharacterTexts::kCategoryCount; ++category) {
    const int32_t count = texts.GetThoughtCount(category);
    if (count < 0 || ((category < 0 || category >= CharacterTexts::kCategoryCount) && count != 0)) std::abort();
    for (int32_t sentence = -1; sentence <= count; ++sentence) texts.DescribeThought(category, sentence, "a", "b");
  }
  return 0;
}
