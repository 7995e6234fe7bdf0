// A missing data file is said once on the standard error, in words, with the
// path as the system writes it (found whatever the game path's spelling).
#include "platform/os/MissingFile.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace plat
