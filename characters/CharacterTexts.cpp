/*
 * Loads the characters' texts: three name lists, one line per name, from fixed files under a base
 * folder, and the sentences of an XML thoughts file, sorted into categories by each thought's id.
 * CategoryKeys fixes each category's number. FindCategory turns an id into that number, and
 * GetThoughts and DescribeThought take it.
 */
#include "characters/CharacterTexts.h"

#include <string>

#include "engine/core/XmlNode.h"
#include "platform/os/DebugOutput.h"
#include "platform/os/MissingFile.h"
#include "platform/os/Path.h"

namespace {

// Joined to the base folder with no separator between them, so each begins with one.
constexpr const char* kManNamesFile = "\\Scenes\\name\\ManName.txt";
constexpr const char* kWomanNamesFile = "\\Scenes\\name\\WomanName.txt";
constexpr const char* kAttractionNamesFile = "\\Scenes\\name\\AttrNames.txt";
constexpr const char* kThoughtRoot = "ThoughtComponents";

// ReadLines clears the list first, so a missing file leaves it empty; the gap is reported and
// loading goes on.
void LoadNameList(const EngineString& path, std::vector<EngineString>* list) {
  if (ReadLines(path, list)) return;
  plat::OutputDebugString("name file missing: " + path.Std() + "\n");
  plat::ReportIfMissing("name list", path.Std(), "the characters go without those names");
}

// A missing value attribute reads as the empty string.
const char* ValueOf(const XmlNode& sentence, const char* half) {
  const char* value = sentence.GetChildNode(half).GetAttribute("value");
  return value ? value : "";
}

}  // namespace

// False, with the list empty, when the file cannot be read.
bool ReadLines(const EngineString& path, std::vector<EngineString>* lines) {
  lines->clear();
  std::string text;
  if (!plat::ReadWholeFile(path.Std(), text)) return false;
  EngineString all(text.c_str());
  *lines = all.Split('\n');
  // A text ending in a newline yields an empty last piece, which is dropped: two names, each
  // followed by a newline, give two lines, not three.
  if (!lines->empty() && lines->back().Std().empty()) lines->pop_back();
  return true;
}

// A key's place is its category's number. Ids are compared exactly, so each key must be written as
// the thoughts file writes it.
const std::array<const char*, CharacterTexts::kCategoryCount>& CharacterTexts::CategoryKeys() {
  static const std::array<const char*, kCategoryCount> keys = {"Attraction",
                                                               "Food",
                                                               "Shop",
                                                               "Envrioment",
                                                               "Attr_Quillibanter",
                                                               "attr_mossbellow",
                                                               "ATTR_Zelvaro",
                                                               "Attr_Ostrivane",
                                                               "Attr_tobbin",
                                                               "ATTR_Mirtovanza",
                                                               "attr_pemberlot",
                                                               "Attr_yarrowin",
                                                               "ATTR_Graddelmor",
                                                               "ATTR_Quorm",
                                                               "Attr_Plonkett",
                                                               "Attr_silvenbriar",
                                                               "funny",
                                                               "system_clean",
                                                               "system_green",
                                                               "marivelle",
                                                               "tembrisk_c",
                                                               "tembrisk_d",
                                                               "garbage_cycle",
                                                               "green_cycle",
                                                               "event"};
  return keys;
}

// A plain search in key order: "Food" gives 1, and an id matching no key, case included, gives -1.
int32_t CharacterTexts::FindCategory(std::string_view key) {
  const auto& keys = CategoryKeys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (key == keys[i]) return int32_t(i);
  }
  return -1;
}

void CharacterTexts::LoadNames(const EngineString& baseFolder) {
  LoadNameList(baseFolder + kManNamesFile, &m_manNames);
  LoadNameList(baseFolder + kWomanNamesFile, &m_womanNames);
  LoadNameList(baseFolder + kAttractionNamesFile, &m_attractionNames);
}

// Every category is emptied first, so a missing or refused file leaves no thoughts at all.
void CharacterTexts::LoadThoughts(const EngineString& path) {
  for (auto& list : m_thoughts) list.clear();
  // A document the reader had to mend (an unclosed tag, say) is refused too.
  const XmlNode root =
      XmlNode::OpenDataFile(path.CStr(), kThoughtRoot, "thoughts file", "the visitors think nothing aloud");
  if (root.IsEmpty()) return;
  const XmlNode components = root.GetChildNode("Components");
  const int thoughts = components.CountChildNodes("THOUGHT");
  for (int t = 0; t < thoughts; ++t) {
    const XmlNode thought = components.GetChildNodeAt("THOUGHT", t);
    const char* id = thought.GetAttribute("id");
    // A thought with no id, or one naming no category, is skipped with its sentences.
    const int32_t category = FindCategory(id ? id : "");
    if (category < 0) continue;
    const int sentences = thought.CountChildNodes("SENTENCE");
    for (int s = 0; s < sentences; ++s) {
      const XmlNode sentence = thought.GetChildNodeAt("SENTENCE", s);
      // Appended in file order, so a sentence's number is its place among all sentences of that
      // category, across every thought with that id.
      m_thoughts[std::size_t(category)].push_back({ValueOf(sentence, "FirstHalf"), ValueOf(sentence, "SecondHalf")});
    }
  }
}

const std::vector<ThoughtSentence>& CharacterTexts::GetThoughts(int32_t category) const {
  static const std::vector<ThoughtSentence> kNone;
  // A static empty list, so the returned reference stays valid.
  if (category < 0 || category >= kCategoryCount) return kNone;
  return m_thoughts[std::size_t(category)];
}

EngineString CharacterTexts::DescribeThought(int32_t category, int32_t sentence, const EngineString& first,
                                             const EngineString& second) const {
  const std::vector<ThoughtSentence>& list = GetThoughts(category);
  if (sentence < 0 || sentence >= int32_t(list.size())) return EngineString();
  const ThoughtSentence& pair = list[std::size_t(sentence)];
  return pair.first + (first.Length() > 0 ? first : second) + pair.second;
}
