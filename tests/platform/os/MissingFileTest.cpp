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

}  // namespace
}  // namespace plat
