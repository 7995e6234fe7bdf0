// Reading the language file into the text table, and looking texts up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "gui/core/GuiServices.h"
#include "gui/core/GuiTextTable.h"
#include "tests/gui/kit/GuiTestKit.h"

namespace {

// One parse case holds a label for messages, the file text, the text expected for each id, and how
// many problems Parse reports.
struct ParseCase {
  const char* what;
  std::string file;
  std::map<int32_t, std::string> texts;
  std::size_t problems;
};

// Lets gtest print a failing case by its label instead of its raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.what; }

class TextTableParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TextTableParseTest, ReadsPairsOfIdAndWord) {
  const ParseCase& c = GetParam();
  GuiTextTable table;
  // Parse returns the problems it met; only their count is compared, not their wording.
  EXPECT_EQ(table.Parse(c.file).size(), c.problems) << c.what;
  EXPECT_EQ(table.Size(), c.texts.size()) << c.what;
  for (const auto& [id, text] : c.texts) {
    EXPECT_TRUE(table.Contains(id)) << c.what << ": id " << id;
    EXPECT_EQ(table.Get(id).Std(), text) << c.what << ": id " << id;
  }
}

// Each id takes exactly one word, so an extra word lands where an id belongs and counts as a
// problem. In the 32-bit case two problems come before 4 four is read normally. The test names are
// built from the index because the labels contain blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, TextTableParseTest,
    ::testing::Values(
        ParseCase{"underscores become blanks", "100146 Build_a_shop\n", {{100146, "Build a shop"}}, 0},
        ParseCase{"the first text of an id wins", "100146 Build_a_shop\n100146 Other\n",
                  {{100146, "Build a shop"}}, 0},
        ParseCase{"trailing line feeds add no entry for id 0", "5 five\n\n\n", {{5, "five"}}, 0},
        ParseCase{"Windows line ends", "9 nine\r\n10 ten\r\n", {{9, "nine"}, {10, "ten"}}, 0},
        ParseCase{"pairs may share a line", "1 a 2 b", {{1, "a"}, {2, "b"}}, 0},
        ParseCase{"a negative id", "-3 minus", {{-3, "minus"}}, 0},
        ParseCase{"a word where an id belongs is skipped, not filed under 0", "7 two words\n8 eight",
                  {{7, "two"}, {8, "eight"}}, 1},
        ParseCase{"an id without a text", "8", {}, 1},
        ParseCase{"an id beyond 32 bits", "99999999999 x\n4 four", {{4, "four"}}, 2},
        ParseCase{"an empty file", "", {}, 0}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return "Case" + std::to_string(info.index); });

TEST(TextTableTest, AVeryLongWordIsCut) {
  GuiTextTable table;
  // The 6000 characters exceed kMaxWordLength, so the text of id 1 is cut to that length, and the
  // rest of the word does not spill over: 2 two is still read.
  table.Parse("1 " + std::string(6000, 'x') + " 2 two");
  EXPECT_EQ(table.Get(1).Length(), int32_t(GuiTextTable::kMaxWordLength));
  EXPECT_EQ(table.Get(2).Std(), "two");
}

TEST(TextTableTest, AMissingIdGivesAnEmptyTextAndIsEntered) {
  guitest::GuiTestKit kit;
  // GetText on a missing id returns an empty text and also enters the id, so Contains turns true
  // after the lookup.
  EXPECT_FALSE(kit.Gui().GetTextTable().Contains(42));
  EXPECT_EQ(kit.Gui().GetText(42).Length(), 0);
  EXPECT_TRUE(kit.Gui().GetTextTable().Contains(42));
}

TEST(TextTableTest, TextSettersTakeTheLiteralForIdMinusOne) {
  guitest::GuiTestKit kit;
  kit.Gui().GetTextTable().Parse("5 from_table");
  // An id of -1 takes the literal; a known id takes the table's text with its underscores turned
  // to blanks; an unknown id gives an empty text, not the literal.
  EXPECT_EQ(GuiTextFor(-1, "literal").Std(), "literal");
  EXPECT_EQ(GuiTextFor(5, "literal").Std(), "from table");
  EXPECT_EQ(GuiTextFor(6, "literal").Std(), "");
}

// What a language file lacks is said in one line: the problems its reading
// met, and the texts asked for that it does not hold, as a file cut short
// lacks its last ones. A whole file that holds every text asked says nothing.
TEST(TextTableTest, DamageSaysWhatTheFileLacks) {
  struct Case {
    const char* what;
    const char* file;
    std::vector<int32_t> asked;
    const char* damage;
  };
  // In the cut-short file the trailing 3 has no text, which is one problem. Of the seven ids
  // asked, 3 to 7 are missing; the message counts five and lists the first three. In the junk case
  // the first problem is quoted and the other two are only counted.
  const Case cases[] = {
      {"whole", "1 one 2 two", {1, 2}, ""},
      {"cut short", "1 one 2 two 3", {1, 2, 3, 4, 5, 6, 7},
       "text id 3 has no text; 5 of the texts the game shows are not in it, as 3, 4, 5"},
      {"junk", "\x9c\x01 x 1 one y", {1, 2},
       "\"\x9c\x01\" is not a text id; skipped, and 2 more problems; 1 of the texts the game shows are not in it, "
       "as 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    namespace fs = std::filesystem;
    // The file name carries the process id so that concurrent runs do not collide; the file is
    // removed after each case.
    const fs::path file = fs::temp_directory_path() / ("halvenor_damage_" + std::to_string(::getpid()) + ".gui.nl");
    std::ofstream(file) << c.file;
    GuiTextTable table;
    table.Load(file.c_str());
    // Damage reports which of the asked ids the table lacks, so each one is looked up first and
    // the returned text is thrown away.
    for (int32_t id : c.asked) table.Get(id);
    EXPECT_EQ(table.Damage(), c.damage);
    fs::remove(file);
  }
}

TEST(TextTableTest, LoadsThroughAGamePathAndIgnoresAMissingFile) {
  namespace fs = std::filesystem;
  guitest::GuiTestKit kit;
  const fs::path dir = fs::temp_directory_path() / ("halvenor_langfile_" + std::to_string(::getpid()));
  fs::create_directories(dir / "GuiFiles");
  std::ofstream(dir / "GuiFiles" / "langFile.gui.nl") << "100187 Park_closed\n";

  // The path uses backslashes and a different letter case from the folder and file on disk, yet it
  // loads, so the game path is matched regardless of case; the missing file leaves the table
  // empty.
  kit.Gui().LoadStringTable((dir.string() + "\\guifiles\\missing.gui.nl").c_str());
  EXPECT_EQ(kit.Gui().GetTextTable().Size(), 0u);
  kit.Gui().LoadStringTable((dir.string() + "\\guifiles\\LANGFILE.gui.nl").c_str());
  EXPECT_EQ(kit.Gui().GetText(100187).Std(), "Park closed");
  fs::remove_all(dir);
}

}  // namespace
