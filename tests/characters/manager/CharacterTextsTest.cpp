// The name lists and the thought file.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterTexts.h"
#include "platform/os/DebugOutput.h"
#include "tests/platform/os/TempTree.h"

namespace {

// Builds one SENTENCE element whose two attribute values the loader stores as the pair's first and
// second, so an empty second half gives an empty second string.
std::string Sentence(const char* first, const char* second) {
  return std::string("<SENTENCE><FirstHalf value=\"") + first + "\"/><SecondHalf value=\"" + second + "\"/></SENTENCE>";
}

// Wraps the given THOUGHT elements in the Components and ThoughtComponents elements under an XML
// declaration, which is the layout LoadThoughts reads.
std::string ThoughtFile(const std::string& thoughts) {
  return "<?xml version=\"1.0\"?><ThoughtComponents><Components>" + thoughts + "</Components></ThoughtComponents>";
}

class CharacterTextsTest : public ::testing::Test {
 protected:
  // Collects every debug line into debug_ so a test can check what was reported; TearDown installs
  // an empty sink so no later test writes through a lambda holding this destroyed fixture.
  void SetUp() override {
    plat::SetDebugOutputSink([this](std::string_view text) { debug_ += text; });
  }
  void TearDown() override { plat::SetDebugOutputSink({}); }

  plat::test::TempTree tree_;
  std::string debug_;
  CharacterTexts texts_;
};

// The three files end their lines with CRLF, with LF and no final newline, and with LF after the
// last line; all give plain names, so a trailing newline adds no empty entry and no carriage
// return is kept.
TEST_F(CharacterTextsTest, NameFilesGiveOneNamePerLineWhateverTheLineEnds) {
  tree_.Write("Scenes/name/ManName.txt", "Arthur\r\nBen\r\nCharlie\r\n");
  tree_.Write("Scenes/name/WomanName.txt", "Alice\nBella");
  tree_.Write("Scenes/name/AttrNames.txt", "Attr_tobbin\n\nATTR_Quorm\n");
  texts_.LoadNames(tree_.Root().c_str());
  EXPECT_EQ(texts_.GetManNames(), (std::vector<EngineString>{"Arthur", "Ben", "Charlie"}));
  EXPECT_EQ(texts_.GetWomanNames(), (std::vector<EngineString>{"Alice", "Bella"}));
  // An empty line inside the file is an entry of its own.
  EXPECT_EQ(texts_.GetAttractionNames(), (std::vector<EngineString>{"Attr_tobbin", "", "ATTR_Quorm"}));
  // Files that are all present report nothing.
  EXPECT_TRUE(debug_.empty());
}

// Only ManName.txt is written, so the other two lists load empty and each absent file is named in
// the debug output.
TEST_F(CharacterTextsTest, MissingNameFileIsAnEmptyListAndReported) {
  tree_.Write("Scenes/name/ManName.txt", "Arthur\n");
  texts_.LoadNames(tree_.Root().c_str());
  EXPECT_EQ(texts_.GetManNames().size(), 1u);
  EXPECT_TRUE(texts_.GetWomanNames().empty());
  EXPECT_TRUE(texts_.GetAttractionNames().empty());
  EXPECT_NE(debug_.find("WomanName.txt"), std::string::npos);
  EXPECT_NE(debug_.find("AttrNames.txt"), std::string::npos);
}

// Two blocks carry the id "Envrioment" and their sentences add up in file order: two from the
// first and one from the last make 3, so index 2 is "Third".
TEST_F(CharacterTextsTest, ThoughtKeysMatchExactlyAndRepeatedKeysAddUp) {
  tree_.Write("thought.xml",
              ThoughtFile("<THOUGHT id=\"Envrioment\">" + Sentence("What a ", " park!") + Sentence("Too crowded.", "") +
                          "</THOUGHT>"
                          "<THOUGHT id=\"Environment\">" +
                          Sentence("never", "") +
                          "</THOUGHT>"
                          "<THOUGHT id=\"attr_tobbin\">" +
                          Sentence("never", "") +
                          "</THOUGHT>"
                          "<THOUGHT id=\"green_cycle\">" +
                          Sentence("Green.", "") +
                          "</THOUGHT>"
                          "<THOUGHT id=\"Envrioment\">" +
                          Sentence("Third", "") + "</THOUGHT>"));
  texts_.LoadThoughts(tree_.Host("thought.xml").c_str());
  // kEnvironmentCategory matches the id as spelled "Envrioment" in the file.
  const auto& environment = texts_.GetThoughts(CharacterTexts::kEnvironmentCategory);
  ASSERT_EQ(environment.size(), 3u);
  EXPECT_EQ(environment[0].first, "What a ");
  EXPECT_EQ(environment[0].second, " park!");
  EXPECT_EQ(environment[2].first, "Third");
  EXPECT_EQ(texts_.GetThoughtCount(CharacterTexts::kGreenCycleCategory), 1);
  // "attr_tobbin" differs from the key "Attr_tobbin" only by case.
  EXPECT_EQ(texts_.GetThoughtCount(CharacterTexts::FindCategory("Attr_tobbin")), 0);
  // FindCategory takes no near match: "Environment" is not a key and gives -1.
  EXPECT_EQ(CharacterTexts::FindCategory("Environment"), -1);
  // Both sides out of range, -1 below and kCategoryCount one past the end, give a count of 0
  // instead of failing.
  EXPECT_EQ(texts_.GetThoughtCount(-1), 0);
  EXPECT_EQ(texts_.GetThoughtCount(CharacterTexts::kCategoryCount), 0);
}

// A file cut off after an open THOUGHT tag and a file that does not exist both leave Food empty
// and print the same sentence, differing only in the reason.
TEST_F(CharacterTextsTest, BrokenOrMissingThoughtFileLeavesNoThoughtsAndIsReported) {
  tree_.Write("broken.xml", "<ThoughtComponents><Components><THOUGHT id=\"Food\">");
  const struct {
    const char* file;
    const char* said;
  } cases[] = {{"broken.xml", " cannot be read (Warning: Unmatched end tag at line 1, column 51); "},
               {"missing.xml", " is missing; "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ::testing::internal::CaptureStderr();
    texts_.LoadThoughts(tree_.Host(c.file).c_str());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(texts_.GetThoughtCount(CharacterTexts::kFoodCategory), 0);
    // The expected text starts at "he" because the two copies carry different openings: "halvenor:
    // t" on stderr's first line and "[Data file] T" somewhere later.
    const std::string sentence =
        "he thoughts file " + tree_.Host(c.file) + c.said + "the visitors think nothing aloud.";
    // The substring up to and including the first newline compares exactly the first line written
    // to stderr.
    EXPECT_EQ(said.substr(0, said.find('\n') + 1), "halvenor: t" + sentence + "\n");
    // The message-box copy may appear anywhere in the captured text; on failure the whole capture
    // is printed.
    EXPECT_NE(said.find("[Data file] T" + sentence + "\n"), std::string::npos) << "in a message box too: " << said;
  }
}

// The sentences that code picks by number must be in the park's file.
TEST(DemoParkTexts, ThoughtFileHoldsEveryKeyWithTheSentencesCodePicks) {
  CharacterTexts texts;
  // Loads the demo park's real thought file under HALVENOR_PARK_DIR, joined with backslash
  // separators.
  texts.LoadThoughts((std::string(HALVENOR_PARK_DIR) + "\\Scenes\\thought\\Thought_NL.xml").c_str());
  // Every category from 0 up to kCategoryCount needs at least one sentence; a failure prints that
  // category's key from CategoryKeys.
  for (int32_t category = 0; category < CharacterTexts::kCategoryCount; ++category) {
    EXPECT_GT(texts.GetThoughtCount(category), 0) << CharacterTexts::CategoryKeys()[std::size_t(category)];
  }
  const struct {
    int32_t category;
    int32_t least;
  } needed[] = {
      {CharacterTexts::kAttractionCategory, 8},  {CharacterTexts::kFoodCategory, 6},
      {CharacterTexts::kEnvironmentCategory, 8}, {CharacterTexts::kSystemCleanCategory, 5},
      {CharacterTexts::kSystemGreenCategory, 5}, {CharacterTexts::kGarbageCycleCategory, 10},
      {CharacterTexts::kGreenCycleCategory, 14}, {CharacterTexts::FindCategory("Attr_Quillibanter"), 5},
  };
  // A key FindCategory does not know gives -1, whose count is 0, so the check fails rather than
  // passing unnoticed.
  for (const auto& n : needed) EXPECT_GE(texts.GetThoughtCount(n.category), n.least) << n.category;
  // Categories 4 to 15 each need at least four sentences.
  for (int32_t category = 4; category <= 15; ++category) EXPECT_GE(texts.GetThoughtCount(category), 4);
}

TEST(DemoParkTexts, NameListsAreFull) {
  CharacterTexts texts;
  texts.LoadNames(HALVENOR_PARK_DIR);
  EXPECT_GE(texts.GetManNames().size(), 20u);
  EXPECT_GE(texts.GetWomanNames().size(), 20u);
  // The visitors' wishes name the demo park's nine attractions.
  EXPECT_EQ(texts.GetAttractionNames().size(), 9u);
  // No name in any list may be empty; a blank line in a name file would become an empty entry.
  for (const auto* list : {&texts.GetManNames(), &texts.GetWomanNames(), &texts.GetAttractionNames()}) {
    for (const EngineString& name : *list) EXPECT_GT(name.Length(), 0);
  }
}

}  // namespace
