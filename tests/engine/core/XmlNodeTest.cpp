/*
 * Tests XmlNode parsing from strings and files. Parse results must carry error codes with their
 * line and column. Attributes and children are looked up by name without regard to case,
 * optionally with a running index. Text is checked for decoding and trimming, and the contents of
 * clear tags must stay out of the tree. Declarations, UTF-16 with and without byte order mark,
 * UTF-8 and single-byte inputs are covered, as is sharing a node's document between copies. Two
 * file helpers are tested: one raises the fatal data error for files the game needs, and one
 * reports on standard error and in a message box for files it can skip. XmlFileTest gives each
 * test a temporary folder named by process id and test name, removed afterwards.
 */
#include "engine/core/XmlNode.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/FatalDataError.h"
#include "platform/os/MessageBox.h"

namespace {

// Parses from a string with no wanted tag, no result and UTF-8 unless the caller says otherwise.
XmlNode Parse(const std::string& text, const char* tag = nullptr, XmlParseResult* result = nullptr,
              XmlCharset charset = XmlCharset::Utf8) {
  return XmlNode::ParseString(text.c_str(), tag, result, charset);
}

// Writes each UTF-16 code unit as two bytes in the chosen order, with the mark 0xFEFF first when
// bom is set. For example, 'a' (0x0061) becomes 0x61 0x00 little-endian and 0x00 0x61 big-endian.
std::string Utf16(const std::u16string& text, bool bigEndian, bool bom) {
  std::string bytes;
  auto put = [&](char16_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  };
  if (bom) put(0xFEFF);
  for (char16_t u : text) put(u);
  return bytes;
}

// Files written by a test live in a directory of their own.
class XmlFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel test processes and different tests from writing
    // into the same folder.
    m_dir = std::filesystem::temp_directory_path() / ("xmltest-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::string Write(const char* name, const std::string& bytes) {
    const std::string path = (m_dir / name).string();
    // Opened in binary mode, so the bytes reach the file exactly as given, with no newline
    // translation.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }

  std::filesystem::path m_dir;
};

}  // namespace

TEST(XmlErrorText, NamesEveryCodeAndUnknownOtherwise) {
  // Codes 0 to 21 each have a text. Anything past the last code, or negative, reads as "Unknown".
  EXPECT_STREQ(XmlErrorText(0), "No error");
  EXPECT_STREQ(XmlErrorText(1), "Warning: Unmatched end tag");
  EXPECT_STREQ(XmlErrorText(13), "Error: First Tag not found");
  EXPECT_STREQ(XmlErrorText(14), "Error: Unknown character entity");
  EXPECT_STREQ(XmlErrorText(21), "Error: Base64 decode output buffer is too small");
  EXPECT_STREQ(XmlErrorText(22), "Unknown");
  EXPECT_STREQ(XmlErrorText(-1), "Unknown");
}

TEST(XmlParse, ErrorCodesWithPositions) {
  struct Case {
    const char* text;
    int code, line, column;
  };
  // Each case is the input, the expected code, and the 1-based line and column where the parser
  // stopped. Worked: in "<a></b>" the column is 4, where the stray end tag begins. In
  // "<a>&#65</a>" the reference has no semicolon, and column 4 is its ampersand.
  const Case cases[] = {
      {"<a><b/></a>", kXmlNoError, 0, 0},
      {"<>", kXmlMissingStartTagName, 1, 2},
      {"<a></>", kXmlMissingEndTagName, 1, 6},
      {"<a></b>", kXmlUnmatchedEndTag, 1, 4},
      {"</a>", kXmlUnmatchedEndTag, 1, 1},
      {"<a x=></a>", kXmlUnexpectedToken, 1, 6},
      {"<a \"q\"></a>", kXmlUnexpectedToken, 1, 4},
      {"<a>\n  <![CDATA[ open", kXmlUnmatchedClearTagEnd, 2, 3},
      {"<a>\n <b>x &nbsp; y</b></a>", kXmlUnknownCharacterEntity, 2, 7},
      {"<a>&#;</a>", kXmlUnknownCharacterEntity, 1, 4},
      {"<a>&#12a;</a>", kXmlUnknownCharacterEntity, 1, 4},
      {"<a>&#65</a>", kXmlUnknownCharacterEntity, 1, 4},
      {"<a><b>\n</a>", kXmlUnmatchedEndTagWarning, 2, 1},
      {"<a>text", kXmlUnmatchedEndTagWarning, 1, 8},
      {"<a x", kXmlUnmatchedEndTagWarning, 1, 5},
  };
  for (const Case& c : cases) {
    XmlParseResult result;
    const XmlNode node = Parse(c.text, nullptr, &result);
    EXPECT_EQ(result.code, c.code) << c.text;
    if (c.code != kXmlNoError) {
      EXPECT_EQ(result.line, c.line) << c.text;
      EXPECT_EQ(result.column, c.column) << c.text;
    }
    // Only the unmatched end tag warning still yields a tree. Every other nonzero code must give
    // the empty node.
    const bool failed = c.code != kXmlNoError && c.code != kXmlUnmatchedEndTagWarning;
    EXPECT_EQ(node.IsEmpty(), failed) << c.text;
  }
}

TEST(XmlParse, NullTextGivesNoElements) {
  XmlParseResult result;
  // A null text is not an empty document: it gives kXmlNoElements.
  EXPECT_TRUE(XmlNode::ParseString(nullptr, nullptr, &result).IsEmpty());
  EXPECT_EQ(result.code, kXmlNoElements);
}

TEST(XmlParse, ImplicitCloseKeepsTheInnerElementAndWarns) {
  XmlParseResult result;
  const XmlNode a = Parse("<a><b><c/></a>", nullptr, &result);
  EXPECT_EQ(result.code, kXmlUnmatchedEndTagWarning);
  // "<a><b><c/>" is 10 characters long, so the closing tag that implicitly ends b starts at column
  // 11.
  EXPECT_EQ(result.column, 11);
  ASSERT_STREQ(a.GetName(), "a");
  const XmlNode b = a.GetChildNode("b");
  EXPECT_FALSE(b.IsEmpty());
  EXPECT_FALSE(b.GetChildNode("c").IsEmpty());
}

TEST(XmlParse, EndTagMatchesOnlyAWholeName) {
  XmlParseResult result;
  // A closing tag for "a" must not close an open "ab" by its prefix.
  const XmlNode a = Parse("<a><ab></a></ab>", nullptr, &result);
  EXPECT_EQ(result.code, kXmlUnmatchedEndTag);
  EXPECT_TRUE(a.IsEmpty());
  // End tag names compare without case and may carry trailing spaces.
  EXPECT_STREQ(Parse("<Item></ITEM >", nullptr, &result).GetName(), "Item");
  EXPECT_EQ(result.code, kXmlNoError);
}

TEST(XmlParse, AttributesByNameWithoutCaseAndValuelessOnes) {
  const XmlNode n = Parse("<Node Flag Name='one' name=\"two\" Amp=a&amp;b Last/>");
  EXPECT_STREQ(n.GetAttribute("NAME"), "one");
  int index = 0;
  // The running index is the attribute position to start from. A match sets it one past that
  // attribute, and a miss leaves it unchanged. Worked: positions are Flag 0, Name 1, name 2, Amp 3
  // and Last 4. From 0, "name" matches at 1 and the index becomes 2, then matches at 2 and it
  // becomes 3.
  EXPECT_STREQ(n.GetAttribute("name", &index), "one");
  EXPECT_EQ(index, 2);
  EXPECT_STREQ(n.GetAttribute("name", &index), "two");
  EXPECT_EQ(index, 3);
  EXPECT_EQ(n.GetAttribute("name", &index), nullptr);
  EXPECT_EQ(index, 3);
  // An unquoted value is still decoded, so "a&amp;b" reads as "a&b".
  EXPECT_STREQ(n.GetAttribute("amp"), "a&b");

  // Written without "=": the attribute is there (the index moves past it) but has no value.
  index = 0;
  EXPECT_EQ(n.GetAttribute("flag", &index), nullptr);
  EXPECT_EQ(index, 1);
  index = 0;
  EXPECT_EQ(n.GetAttribute("last", &index), nullptr);
  EXPECT_EQ(index, 5);
  index = 0;
  EXPECT_EQ(n.GetAttribute("absent", &index), nullptr);
  EXPECT_EQ(index, 0);
}

TEST(XmlParse, RunningIndexVisitsChildrenOfOneNameInOrder) {
  const XmlNode root = Parse("<r><item id='1'/><other/><ITEM id='2'/><item id='3'/></r>");
  std::vector<std::string> ids;
  int index = 0;
  // GetChildNode with an index walks same-named children in document order, matching without case.
  // It ends at 4, one past the third match at child position 3.
  for (XmlNode c = root.GetChildNode("item", &index); !c.IsEmpty(); c = root.GetChildNode("item", &index)) {
    ids.push_back(c.GetAttribute("id"));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(index, 4);
  // GetChildNodeAt counts only children of that name, while GetChildNodeByIndex counts every
  // child. Either one, out of range, gives the empty node.
  EXPECT_EQ(root.CountChildNodes("Item"), 3);
  EXPECT_STREQ(root.GetChildNodeAt("item", 2).GetAttribute("id"), "3");
  EXPECT_TRUE(root.GetChildNodeAt("item", 3).IsEmpty());
  EXPECT_STREQ(root.GetChildNodeByIndex(1).GetName(), "other");
  EXPECT_TRUE(root.GetChildNodeByIndex(4).IsEmpty());
  EXPECT_TRUE(root.GetChildNodeByIndex(-1).IsEmpty());
}

TEST(XmlParse, LookupsOnTheEmptyNodeReturnNothing) {
  // Every lookup on a default-built node must return an empty node, zero or null rather than fail.
  const XmlNode empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(empty.GetChildNode("a").IsEmpty());
  EXPECT_TRUE(empty.GetChildNodeAt("a", 0).IsEmpty());
  EXPECT_EQ(empty.CountChildNodes("a"), 0);
  EXPECT_EQ(empty.GetAttribute("a"), nullptr);
  EXPECT_EQ(empty.GetText(), nullptr);
  EXPECT_EQ(empty.GetName(), nullptr);
}

TEST(XmlParse, TextIsTrimmedDecodedAndSplitByChildren) {
  const XmlNode n = Parse("<t>  one &lt;two&gt; \"q\" = x  <b/>\n three &#x41;&#65; \r\n</t>");
  // Text is split at each child element, and each piece is trimmed at both ends and decoded.
  // GetText(n) returns the nth piece and null past the last one.
  EXPECT_STREQ(n.GetText(0), "one <two> \"q\" = x");
  EXPECT_STREQ(n.GetText(1), "three AA");
  EXPECT_EQ(n.GetText(2), nullptr);
}

TEST(XmlParse, CharacterReferencesAboveOneByteUseTheCodePage) {
  const XmlNode n = Parse("<t>&#8364;&#x20ac;&#x4E2D;&#233;&#1114112;&#99999999999999999999;</t>");
  // Numeric references name code points. Those with a single byte in the code page become that
  // byte. Ones without one, ones past the last code point, and ones that overflow each become '?'.
  EXPECT_STREQ(n.GetText(), "\x80\x80?\xE9??");
}

TEST(XmlParse, ClearTagsKeepTheirContentOutOfTheTree) {
  // CDATA, comments, pre, script and DOCTYPE contents are skipped whole. Tag-like text inside them
  // makes no child and leaves no text. pre ends at </PRE> regardless of case.
  const XmlNode n = Parse(
      "<r><![CDATA[<not/> & a child]]><!-- <no/> --><pre><b></PRE><script>if (a<b) {}</Script>"
      "<!DOCTYPE x><real/></r>");
  EXPECT_EQ(n.CountChildNodes("not"), 0);
  EXPECT_EQ(n.CountChildNodes("b"), 0);
  EXPECT_EQ(n.CountChildNodes("real"), 1);
  EXPECT_EQ(n.GetText(), nullptr);
}

TEST(XmlParse, DataBeforeAClearIsKeptUndecoded) {
  const XmlNode n = Parse("<r>a &amp; b <!-- c --></r>");
  // Text that runs up to a clear tag is kept as written, with its entity undecoded.
  EXPECT_STREQ(n.GetText(), "a &amp; b");
}

TEST(XmlParse, DeclarationAdoptsTheDocumentAndTheTagIsFoundInside) {
  const std::string doc = "<?xml version=\"1.0\" encoding='utf-8'?>\n<Root><x/></Root>";
  // With no tag asked for, the declaration becomes the node, holding its attributes and the
  // document's elements as children.
  const XmlNode decl = Parse(doc);
  EXPECT_STREQ(decl.GetName(), "xml");
  EXPECT_STREQ(decl.GetAttribute("version"), "1.0");
  EXPECT_STREQ(decl.GetAttribute("encoding"), "utf-8");
  EXPECT_EQ(decl.CountChildNodes("root"), 1);

  XmlParseResult result;
  const XmlNode root = Parse(doc, "ROOT", &result);
  EXPECT_EQ(result.code, kXmlNoError);
  EXPECT_STREQ(root.GetName(), "Root");
  EXPECT_FALSE(root.GetChildNode("x").IsEmpty());

  // The wanted tag is searched for only among the top-level items, so the nested "x" is not found.
  EXPECT_TRUE(Parse(doc, "x", &result).IsEmpty());  // only the top element's line is searched
  EXPECT_EQ(result.code, kXmlFirstTagNotFound);
}

TEST(XmlParse, DeclarationQuestionMarkIsCut) {
  // The closing '?' of a declaration never joins the last value or becomes an attribute. After the
  // valueless "b" sets the index to 1, a search for "?" from there finds nothing.
  EXPECT_STREQ(Parse("<?xml a=1?>").GetAttribute("a"), "1");
  EXPECT_STREQ(Parse("<?xml a=\"1\"?>").GetAttribute("a"), "1");
  const XmlNode n = Parse("<?xml b ?>");
  int index = 0;
  EXPECT_EQ(n.GetAttribute("b", &index), nullptr);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(n.GetAttribute("?", &index), nullptr);
  EXPECT_EQ(index, 1);
  EXPECT_STREQ(Parse("<?xml?>").GetName(), "xml");
}

TEST(XmlParse, RootWithSeveralItemsIsTheUnnamedRoot) {
  const XmlNode root = Parse("<a/><b/>");
  // More than one top-level item, elements or text, gives an unnamed root holding them all.
  EXPECT_EQ(root.GetName(), nullptr);
  EXPECT_EQ(root.CountChildNodes("a"), 1);
  EXPECT_EQ(Parse("text <a/>").GetName(), nullptr);
}

TEST(XmlParse, ChildOutlivesItsDocument) {
  XmlNode child;
  {
    const XmlNode doc = Parse("<r><c k='v'><d/></c></r>");
    // The child and the copies share the document. Reading the child after doc is gone shows that
    // the child keeps the document alive, including across copy construction and self-assignment.
    child = doc.GetChildNode("c");
    XmlNode copy(doc);
    copy = child;
    const XmlNode& alias = copy;
    copy = alias;  // self-assignment keeps the reference
  }
  EXPECT_STREQ(child.GetAttribute("k"), "v");
  EXPECT_FALSE(child.GetChildNode("d").IsEmpty());
}

TEST(XmlParse, TruncatedMultibyteSequenceStopsAtTheTerminator) {
  // The lead byte promises more bytes than remain before the NUL.
  for (const char* text : {"<a>\xE0", "<a b='\xF0", "<a>\xC3", "<a \xE1", "<a>&amp;\xF4"}) {
    XmlParseResult result;
    Parse(text, nullptr, &result);
    EXPECT_EQ(result.code, kXmlUnmatchedEndTagWarning) << text;
  }
}

TEST(XmlParse, DeepNestingDoesNotExhaustTheStack) {
  std::string text;
  // 200000 nested elements must parse completely without running out of stack.
  constexpr int kDepth = 200000;
  for (int i = 0; i < kDepth; ++i) text += "<a>";
  for (int i = 0; i < kDepth; ++i) text += "</a>";
  XmlParseResult result;
  const XmlNode n = Parse(text, nullptr, &result);
  EXPECT_EQ(result.code, kXmlNoError);
  EXPECT_STREQ(n.GetName(), "a");
}

TEST(XmlParse, MultibyteCharacterCountsAsOneColumn) {
  XmlParseResult utf8, single;
  // "<a>" takes three columns, then two two-byte sequences and a space. The ampersand is at column
  // 7 when each sequence counts once, and at column 9 when each byte is its own column.
  const std::string text = "<a>\xC3\xA9\xC3\xA9 &bad;</a>";
  Parse(text, nullptr, &utf8, XmlCharset::Utf8);
  Parse(text, nullptr, &single, XmlCharset::SingleByte);
  EXPECT_EQ(utf8.code, kXmlUnknownCharacterEntity);
  EXPECT_EQ(utf8.column, 7);
  EXPECT_EQ(single.column, 9);
}

TEST(XmlGuessEncoding, Cases) {
  struct Case {
    std::string bytes;
    bool useAttribute;
    bool expected;
  };
  const std::string pad(30, 'x');
  // Each case is a sample, whether a declared encoding may decide, and whether the sample is
  // judged UTF-8. Samples under 25 bytes are never UTF-8. A declared encoding, matched loosely for
  // spacing, case and hyphen, wins when allowed. Otherwise the bytes decide, and a sequence cut
  // off by the sample's end does not count against it.
  const Case cases[] = {
      {"<a>\xC3\xA9</a>", true, false},  // fewer than 25 bytes
      {"\xEF\xBB\xBF<a>" + pad, true, true},
      {"<a>" + pad + "\xC3\xA9</a>", true, true},
      {"<a>" + pad + "\xE9</a>", true, false},  // a lone Latin-1 byte
      {"<?xml version='1.0' encoding='ISO-8859-1'?><a>\xC3\xA9</a>", true, false},
      {"<?xml version='1.0' encoding='ISO-8859-1'?><a>\xC3\xA9</a>", false, true},
      {"<?xml version='1.0' encoding = \" UTF8\"?><a/>", true, true},
      {"<?xml version='1.0' encoding=\"Utf-8\"?><a/>", true, true},
      {"<?xml version='1.0' encoding?><a/>" + pad, true, true},
      {Utf16(u"<a>abcdefghijklmnopqrstuvwxyz</a>", false, true), true, false},
      {pad + "\xE0\xA0", true, true},  // a sequence cut off by the sample's end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(XmlGuessEncoding(c.bytes.data(), c.bytes.size(), c.useAttribute), c.expected) << c.bytes;
  }
}

TEST_F(XmlFileTest, FileEncodings) {
  const std::u16string doc = u"<Park name=\"Caf\u00e9 \u20ac\"><Ride id=\"\u00fc\"/></Park>";
  struct Case {
    const char* file;
    std::string bytes;
  };
  // The same document in each encoding must yield the same single-byte attribute values once
  // converted.
  const Case cases[] = {
      {"le-bom.xml", Utf16(doc, false, true)},
      {"be-bom.xml", Utf16(doc, true, true)},
      {"le.xml", Utf16(doc, false, false)},
      {"cp1252.xml", "<Park name=\"Caf\xE9 \x80\"><Ride id=\"\xFC\"/></Park>"},
  };
  for (const Case& c : cases) {
    XmlParseResult result;
    const XmlNode park = XmlNode::ParseFile(Write(c.file, c.bytes).c_str(), "Park", &result);
    EXPECT_EQ(result.code, kXmlNoError) << c.file;
    EXPECT_STREQ(park.GetAttribute("name"), "Caf\xE9 \x80") << c.file;
    EXPECT_STREQ(park.GetChildNode("ride").GetAttribute("id"), "\xFC") << c.file;
  }
}

TEST_F(XmlFileTest, Utf16FileIsConvertedUpToItsLastCharacter) {
  // UTF-16 conversion runs to the last character, so the text after the element survives and makes
  // an unnamed root.
  const XmlNode n = XmlNode::ParseFile(Write("t.xml", Utf16(u"<t>abc\u00e9</t>Z", false, true)).c_str());
  EXPECT_EQ(n.GetName(), nullptr);  // the element and the trailing text
  EXPECT_STREQ(n.GetChildNode("t").GetText(), "abc\xE9");
  EXPECT_STREQ(n.GetText(), "Z");
}

TEST_F(XmlFileTest, Utf8FileWithByteOrderMarkAndDeclaredLatin1File) {
  XmlParseResult result;
  const std::string bom = "\xEF\xBB\xBF<a v='\xC3\xA9'>text text text</a>";
  // After a UTF-8 byte order mark, attribute bytes stay as UTF-8 and are not converted to single
  // bytes.
  EXPECT_STREQ(XmlNode::ParseFile(Write("bom.xml", bom).c_str(), "a", &result).GetAttribute("v"), "\xC3\xA9");
  EXPECT_EQ(result.code, kXmlNoError);

  // Declared Latin-1: each byte is a column of its own.
  const std::string latin1 = "<?xml version='1.0' encoding='ISO-8859-1'?>\n<a>\xC3\xA9 &x;</a>";
  XmlNode::ParseFile(Write("latin1.xml", latin1).c_str(), nullptr, &result);
  EXPECT_EQ(result.code, kXmlUnknownCharacterEntity);
  EXPECT_EQ(result.line, 2);
  EXPECT_EQ(result.column, 7);

  const std::string utf8 = "<?xml version='1.0' encoding='UTF8'?>\n<a>\xC3\xA9 &x;</a>";
  XmlNode::ParseFile(Write("utf8.xml", utf8).c_str(), nullptr, &result);
  // Declared UTF-8 counts the two-byte sequence as one column, putting the ampersand at column 6
  // instead of 7.
  EXPECT_EQ(result.column, 6);

  // Under 25 bytes: single-byte.
  XmlNode::ParseFile(Write("short.xml", "<a>\xC3\xA9&x;</a>").c_str(), nullptr, &result);
  EXPECT_EQ(result.column, 6);
}

TEST_F(XmlFileTest, MissingAndEmptyFiles) {
  XmlParseResult result;
  // A missing file and an empty file give distinct codes.
  EXPECT_TRUE(XmlNode::ParseFile((m_dir / "none.xml").c_str(), nullptr, &result).IsEmpty());
  EXPECT_EQ(result.code, kXmlFileNotFound);
  EXPECT_TRUE(XmlNode::ParseFile(Write("empty.xml", "").c_str(), nullptr, &result).IsEmpty());
  EXPECT_EQ(result.code, kXmlNoData);
}

TEST_F(XmlFileTest, OpenFileHelperReturnsTheTagOfAGoodFile) {
  const std::string path = Write("good.xml", "<?xml version=\"1.0\"?>\n<GUI><DataDictionary/></GUI>");
  // OpenFileHelper skips the declaration and returns the named tag.
  const XmlNode gui = XmlNode::OpenFileHelper(path.c_str(), "GUI");
  EXPECT_FALSE(gui.GetChildNode("DataDictionary").IsEmpty());
}

// A file the game cannot do without that does not read, a warning or a
// missing file included, raises the game's fatal data error with the file,
// the error and its place, and reads as the empty node, whatever thread
// meets it; the process goes on. The first error is the one kept.
TEST_F(XmlFileTest, OpenFileHelperRaisesTheFatalDataErrorAndGivesTheEmptyNode) {
  struct Case {
    const char* name;
    const char* bytes;  // null: no file
    const char* tag;
    const char* said;
  };
  // Each case is a file whose parse fails in a different way: a warning, a wanted tag that is
  // absent, or no file at all. Its expected text is the error, then its place, then the wanted tag
  // when the tag was not found.
  const Case cases[] = {
      {"warn.xml", "<a>\n<b></a>", "a", "Warning: Unmatched end tag\nAt line 2, column 4.\n"},
      {"tag.xml", "<?xml version=\"1.0\"?>\n<GUI/>", "Scenario",
       "Error: First Tag not found\nAt line 2, column 7.\nFirst Tag should be 'Scenario'.\n"},
      {"none.xml", nullptr, "a", "Error: File not found\nAt line 0, column 0.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before each case, so the case's own error is the one read back.
    ClearFatalDataError();
    const std::string path = c.bytes ? Write(c.name, c.bytes) : (m_dir / c.name).string();
    XmlNode node;
    // The helper runs on another thread, and its error must still be pending for this thread to
    // read.
    std::thread loader([&] { node = XmlNode::OpenFileHelper(path.c_str(), c.tag); });
    loader.join();
    EXPECT_TRUE(node.IsEmpty());
    const std::optional<FatalDataError> error = PendingFatalDataError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->caption, "XML Parsing error");
    EXPECT_EQ(error->text, "XML Parsing error inside file '" + path + "'.\n" + c.said);
  }
  // The missing-file error from the last case is still pending. A new failure must not replace it.
  XmlNode::OpenFileHelper(Write("later.xml", "<a>").c_str(), "a");
  EXPECT_NE(PendingFatalDataError()->text.find("none.xml"), std::string::npos) << "the first error stays";
  ClearFatalDataError();
  // Once cleared, a good file gives its tree and leaves no error pending.
  EXPECT_FALSE(XmlNode::OpenFileHelper(Write("good.xml", "<a><b/></a>").c_str(), "a").GetChildNode("b").IsEmpty());
  EXPECT_FALSE(PendingFatalDataError().has_value());
}

// A file the game can go on without that does not read is said once on the
// standard error with its reason, and in a message box in the same words,
// reads as the empty node and ends nothing.
TEST_F(XmlFileTest, OpenDataFileSaysWhyAFileDoesNotReadAndGivesTheEmptyNode) {
  // Both are cleared first, so only this test's reports are counted.
  ClearFatalDataError();
  plat::ClearMessageBoxes();
  const std::string good = Write("good.xml", "<FileDescriptor><DravonFile/></FileDescriptor>");
  const std::string cut = Write("cut.xml", "<FileDescriptor><DravonFile>");
  const std::string junk = Write("junk.xml", "\x9f&\x13 no tags here at all, just bytes");
  const std::string gone = (m_dir / "gone.xml").string();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(XmlNode::OpenDataFile(good.c_str(), "FileDescriptor", "description", "it is left out").IsEmpty());
  // The cut file is read twice but reported once: three sentences for four failing calls.
  for (const std::string& path : {cut, junk, gone, cut}) {
    EXPECT_TRUE(XmlNode::OpenDataFile(path.c_str(), "FileDescriptor", "description", "it is left out").IsEmpty());
  }
  std::istringstream lines(::testing::internal::GetCapturedStderr());
  std::string said, line;
  while (std::getline(lines, line)) {
    // Only lines with the program's prefix are collected, so other output on standard error is
    // ignored.
    if (line.rfind("halvenor: ", 0) == 0) said += line + "\n";
  }
  // Column 29 is one past the 28 characters of the cut file, where the end tag was looked for. In
  // the junk file the first byte takes column 1, so the stray ampersand is at column 2.
  const std::string sentences[] = {
      "the description " + cut + " cannot be read (Warning: Unmatched end tag at line 1, column 29); it is left out.",
      "the description " + junk +
          " cannot be read (Error: Unknown character entity at line 1, column 2); it is left out.",
      "the description " + gone + " is missing; it is left out."};
  EXPECT_EQ(said, "halvenor: " + sentences[0] + "\nhalvenor: " + sentences[1] + "\nhalvenor: " + sentences[2] + "\n");
  const std::vector<plat::MessageBoxCall> boxes = plat::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), std::size(sentences));
  for (size_t n = 0; n < boxes.size(); ++n) {
    // The box repeats the sentence with its first letter capitalised, under the "Data file"
    // caption.
    EXPECT_EQ(boxes[n].text, "T" + sentences[n].substr(1));
    EXPECT_EQ(boxes[n].caption, "Data file");
  }
  plat::ClearMessageBoxes();
  // These files are optional, so no fatal data error may be raised for them.
  EXPECT_FALSE(PendingFatalDataError().has_value());
}

TEST_F(XmlFileTest, TwoThreadsParseDifferentFilesAtOnce) {
  // One file is UTF-8, the other single-byte: each parse must keep its own
  // character length table, which shows in the column of the error.
  const std::string utf8 = Write("u.xml", "<?xml version='1.0' encoding='utf-8'?>\n<a>\xC3\xA9\xC3\xA9 &x;</a>");
  const std::string latin = Write("l.xml", "<?xml version='1.0' encoding='latin1'?>\n<a>\xC3\xA9\xC3\xA9 &x;</a>");
  // Each thread parses its file 300 times and counts each result with the wrong code or column.
  auto run = [](const std::string& path, int expectedColumn, int& mismatches) {
    for (int i = 0; i < 300; ++i) {
      XmlParseResult result;
      XmlNode::ParseFile(path.c_str(), nullptr, &result);
      if (result.code != kXmlUnknownCharacterEntity || result.column != expectedColumn) ++mismatches;
    }
  };
  int utf8Mismatches = 0, latinMismatches = 0;
  // UTF-8 counts each two-byte sequence as one column, putting the ampersand at 7. The single-byte
  // file counts every byte, putting it at 9.
  std::thread a(run, std::cref(utf8), 7, std::ref(utf8Mismatches));
  std::thread b(run, std::cref(latin), 9, std::ref(latinMismatches));
  a.join();
  b.join();
  EXPECT_EQ(utf8Mismatches, 0);
  EXPECT_EQ(latinMismatches, 0);
}
