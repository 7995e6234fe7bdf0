// A missing data file is said once on the standard error, in words, with the
// path as the system writes it (found whatever the game path's spelling).
#include "platform/os/MissingFile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/os/MessageBox.h"
#include "tests/platform/os/TempTree.h"

namespace plat {
namespace {

TEST(MissingFile, IsSaidOnceWithTheSystemsPathAndAnExistingFileNotAtAll) {
  test::TempTree tree;
  tree.Write("Music/Sound/park.wav", "wav");
  tree.MakeFolder("Music/Effects");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(ReportIfMissing("music", "\\music\\sound\\PARK.wav", "the park plays without music"));
  EXPECT_TRUE(ReportIfMissing("ride sound", "\\music\\effects\\Ride.wav", "the ride runs without it"));
  EXPECT_TRUE(ReportIfMissing("ride sound", "\\Music\\Effects\\Ride.wav ", "the ride runs without it"));
  ReportMissingFile("ride sound", tree.Host("Music/Effects/Ride.wav"), "the ride runs without it");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "halvenor: the ride sound " + tree.Host("Music/Effects/Ride.wav") +
                      " is missing; the ride runs without it.\n");
}

// A file that is there and does not read is said with its reader's reason
// (without the game path a reason may begin with), once, however often and whichever way it failed; a missing one is said as
// missing; a failure whose reader gave no reason is not said; the bytes of
// the file that a reason quotes are said as text.
TEST(MissingFile, AFileThatDoesNotReadIsSaidOnceWithItsReason) {
  test::TempTree tree;
  tree.Write("images/cut.png", "\x89PNG");
  tree.Write("images/quiet.png", "png");
  ::testing::internal::CaptureStderr();
  ReportMissingOrUnreadable("texture", "\\images\\cut.png", "\\images\\cut.png: PNG data is cut short",
                            "it is drawn without");
  ReportMissingOrUnreadable("texture", "\\images\\CUT.png", "another reason", "it is drawn without");
  ReportIfMissing("texture", "\\images\\cut.png", "it is drawn without");
  ReportMissingOrUnreadable("texture", "\\images\\gone.png", "no such file", "it is drawn without");
  ReportMissingOrUnreadable("effect file", "\\images\\quiet.png", "line 1: unknown word '\x93\x01x'", "it is left out");
  ReportMissingOrUnreadable("texture", "\\images\\quiet.png", "", "it is drawn without");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "halvenor: the texture " + tree.Host("images/cut.png") +
                      " cannot be read (PNG data is cut short); it is drawn without.\n"
                      "halvenor: the texture " +
                      tree.Host("images/gone.png") + " is missing; it is drawn without.\n" +
                      "halvenor: the effect file " + tree.Host("images/quiet.png") +
                      " cannot be read (line 1: unknown word '??x'); it is left out.\n");
}

// A file the player meets the loss of is told in a message box too, with
// the same words: at once, or, while the game loads, in one box with the
// others when the loading is over; a loading the game ends for a file it
// cannot do without drops what it held.
TEST(MissingFile, AToldFileIsInAMessageAtOnceOrWithTheOthersOnceTheLoadingIsOver) {
  test::TempTree tree;
  tree.Write("objects/ini/cut.xml", "<x");
  ClearMessageBoxes();
  ::testing::internal::CaptureStderr();
  TellMissingFile("build book", "\\objects\\book.xml", "the book stays empty");
  const std::string book = "he build book " + tree.Host("objects/book.xml") + " is missing; the book stays empty.";
  ASSERT_EQ(RecordedMessageBoxes().size(), 1u);
  EXPECT_EQ(RecordedMessageBoxes()[0].text, "T" + book);
  EXPECT_EQ(RecordedMessageBoxes()[0].caption, "Data file");

  HoldDataFileMessages();
  TellMissingOrUnreadable("object description", "\\objects\\ini\\cut.xml", "Error: cut", "its objects are left out");
  TellMissingFile("thoughts file", "\\thought.xml", "the visitors think nothing aloud");
  TellMissingFile("thoughts file", "\\thought.xml", "the visitors think nothing aloud");
  EXPECT_EQ(RecordedMessageBoxes().size(), 1u) << "held while the game loads";
  ReleaseDataFileMessages(true);
  ASSERT_EQ(RecordedMessageBoxes().size(), 2u);
  EXPECT_EQ(RecordedMessageBoxes()[1].text, "Some of the game's files could not be used:\n\nThe object description " +
                                                tree.Host("objects/ini/cut.xml") +
                                                " cannot be read (Error: cut); its objects are left out.\n"
                                                "The thoughts file " +
                                                tree.Host("thought.xml") +
                                                " is missing; the visitors think nothing aloud.");
  TellMissingFile("ride sound", "\\ride.wav", "the ride runs without it");
  EXPECT_EQ(RecordedMessageBoxes().size(), 3u) << "at once again";

  HoldDataFileMessages();
  TellMissingFile("flag", "\\flag.xml", "no flag");
  ReleaseDataFileMessages(false);
  EXPECT_EQ(RecordedMessageBoxes().size(), 3u) << "dropped";
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("halvenor: t" + book + "\n"), std::string::npos) << said;
  EXPECT_NE(said.find("halvenor: the flag " + tree.Host("flag.xml") + " is missing; no flag.\n"), std::string::npos)
      << "the standard error has each: " << said;
  ClearMessageBoxes();
}

}  // namespace
}  // namespace plat
