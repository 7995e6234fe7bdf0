/*
 * Exercises the mapping of game paths, with backslashes, any letter case, trailing spaces and
 * repeated separators, onto files in a temporary tree that is the working directory. ResolvePath
 * gives the host path, FileExists, OpenFile and ReadWholeFile go through it, and resolved paths
 * are cached, so the tests also check that a cache entry gone stale is resolved again, that a miss
 * is not kept, and that clearing the cache while other threads look up gives the same answers.
 * Reading refuses anything but a regular file at once.
 */
#include "platform/os/Path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/platform/os/TempTree.h"

namespace plat {
namespace {

class PathResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.Write("GuiFiles/GuiXML.xml", "<gui/>");
    tree.Write("GuiFiles/langFile.gui.nl", "1 hello");
    tree.Write("Shaders/ground_shadow.fx");
    tree.Write("Models/Layer_0.DDS");
    tree.Write("exact/Same.txt", "upper");
    // Two names differing only in case: an exact spelling picks its own file, any other spelling
    // picks Same.txt.
    tree.Write("exact/same.txt", "lower");
  }
  test::TempTree tree;
};

struct ResolveCase {
  const char* gamePath;  // relative to the tree unless absolute is set
  bool absolute;         // the tree's root is put in front of gamePath
  const char* expected;  // relative to the tree
};

TEST_F(PathResolverTest, FindsExistingFilesWhateverTheSpelling) {
  // Trailing spaces go from every component, not only the last ("Shaders "), runs of separators
  // collapse, absolute paths are matched by case too, and a folder resolves like a file.
  const ResolveCase cases[] = {
      {"\\guifiles\\GuiXML.xml", false, "GuiFiles/GuiXML.xml"},
      {"\\GuiFiles\\LANGFILE.GUI.NL", false, "GuiFiles/langFile.gui.nl"},
      {"GuiFiles\\langFile.gui.nl", false, "GuiFiles/langFile.gui.nl"},
      {"shaders/ground_shadow.fx ", false, "Shaders/ground_shadow.fx"},
      {"\\Shaders \\ground_shadow.fx   ", false, "Shaders/ground_shadow.fx"},
      {"\\models\\layer_0.dds", false, "Models/Layer_0.DDS"},
      {"guifiles\\\\/GuiXML.xml", false, "GuiFiles/GuiXML.xml"},
      {"\\exact\\same.txt", false, "exact/same.txt"},
      {"\\exact\\Same.txt", false, "exact/Same.txt"},
      {"\\exact\\SAME.TXT", false, "exact/Same.txt"},
      {"\\guifiles\\GuiXML.xml", true, "GuiFiles/GuiXML.xml"},
      {"/GUIFILES/guixml.XML", true, "GuiFiles/GuiXML.xml"},
      {"\\GUIFILES", false, "GuiFiles"},
  };
  for (const ResolveCase& c : cases) {
    // The root is a host path put in front of the game path.
    const std::string gamePath = c.absolute ? tree.Root() + c.gamePath : c.gamePath;
    EXPECT_EQ(ResolvePath(gamePath), tree.Host(c.expected)) << gamePath;
    EXPECT_TRUE(FileExists(gamePath)) << gamePath;
  }
}

TEST_F(PathResolverTest, MissReturnsMappedPathSoOpeningFails) {
  // A miss still maps component by component: the existing part takes its real spelling
  // (GuiFiles), the rest stays as given with trailing spaces trimmed; a file used as a folder
  // misses too.
  const ResolveCase cases[] = {
      {"\\guifiles\\Missing File.txt ", false, "GuiFiles/Missing File.txt"},
      {"\\NoFolder\\Deeper\\x.txt", false, "NoFolder/Deeper/x.txt"},
      {"\\guifiles\\GuiXML.xml\\inside", false, "GuiFiles/GuiXML.xml/inside"},
  };
  for (const ResolveCase& c : cases) {
    EXPECT_EQ(ResolvePath(c.gamePath), tree.Host(c.expected)) << c.gamePath;
    EXPECT_FALSE(FileExists(c.gamePath)) << c.gamePath;
    EXPECT_EQ(OpenFile(c.gamePath, "rb"), nullptr) << c.gamePath;
  }
}

TEST_F(PathResolverTest, FileCreatedAfterAMissIsFound) {
  // The miss is not kept, so the file written afterwards is found.
  EXPECT_FALSE(FileExists("\\Scenes\\Saved\\Game1.PYS"));
  tree.Write("scenes/saved/game1.pys", "saved");
  EXPECT_EQ(ResolvePath("\\Scenes\\Saved\\Game1.PYS"), tree.Host("scenes/saved/game1.pys"));
}

TEST_F(PathResolverTest, CachedHitThatWentAwayIsResolvedAgain) {
  // The cached hit is checked again: after the rename the new spelling is found, after the removal
  // nothing is.
  ASSERT_EQ(ResolvePath("\\guifiles\\guixml.xml"), tree.Host("GuiFiles/GuiXML.xml"));
  std::filesystem::rename(tree.Host("GuiFiles/GuiXML.xml"), tree.Host("GuiFiles/guiXML.XML"));
  EXPECT_EQ(ResolvePath("\\guifiles\\guixml.xml"), tree.Host("GuiFiles/guiXML.XML"));
  std::filesystem::remove(tree.Host("GuiFiles/guiXML.XML"));
  EXPECT_FALSE(FileExists("\\guifiles\\guixml.xml"));
}

TEST_F(PathResolverTest, WritingCreatesTheNameAsGivenInTheResolvedFolder) {
  // The folder takes its resolved spelling; the new name keeps the spelling given, less its
  // trailing space.
  std::FILE* file = OpenFile("\\guifiles\\Saved Game.ini ", "wb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_TRUE(std::filesystem::exists(tree.Host("GuiFiles/Saved Game.ini")));
}

// A named pipe in a file's place has no writer: opening it to read would
// wait for one for ever. It is refused at once, as are a device and a folder.
TEST_F(PathResolverTest, ReadingRefusesAPipeADeviceAndAFolderAtOnce) {
  tree.MakeFolder("Scenes/Saved");
  // The pipe's name differs in case from the game path, so it is reached through resolution.
  ASSERT_EQ(mkfifo(tree.Host("Scenes/Saved/game.pfs").c_str(), 0600), 0);
  struct Case {
    const char* gamePath;
    int error;
  };
  const Case cases[] = {
      {"\\Scenes\\Saved\\Game.PFS", EINVAL},
      {"/dev/null", EINVAL},
      {"\\GuiFiles", EISDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gamePath);
    errno = 0;
    // Pipe and device fail with EINVAL, a folder with EISDIR, and ReadWholeFile empties the
    // content it was given.
    EXPECT_EQ(OpenFile(c.gamePath, "rb"), nullptr);
    EXPECT_EQ(errno, c.error);
    std::string content = "stale";
    EXPECT_FALSE(ReadWholeFile(c.gamePath, content));
    EXPECT_EQ(content, "");
  }
  std::FILE* file = OpenFile("\\guifiles\\guixml.xml", "rb");
  ASSERT_NE(file, nullptr);
  char bytes[6] = {};
  // An ordinary file still opens; its six bytes are "<gui/>".
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), sizeof bytes);
  std::fclose(file);
}

TEST_F(PathResolverTest, ReadWholeFileReadsFilesAndRefusesFoldersAndMisses) {
  std::string content = "stale";
  EXPECT_TRUE(ReadWholeFile("\\GUIFILES\\guixml.xml", content));
  EXPECT_EQ(content, "<gui/>");
  EXPECT_FALSE(ReadWholeFile("\\GuiFiles", content));
  // Failure empties the content, so nothing stale from an earlier read is left.
  EXPECT_EQ(content, "");
  EXPECT_FALSE(ReadWholeFile("\\GuiFiles\\none.xml", content));
}

TEST_F(PathResolverTest, EmptyPathAndLeadingBackslashNameTheWorkingDirectory) {
  // The tree's root is the working directory; an empty path and a lone backslash both name it, and
  // a host folder can lead a backslashed game path.
  EXPECT_EQ(CurrentDirectory(), tree.Root());
  EXPECT_EQ(ResolvePath(""), tree.Root());
  EXPECT_EQ(ResolvePath("\\"), tree.Root());
  EXPECT_EQ(ResolvePath(CurrentDirectory() + "\\models\\LAYER_0.dds"), tree.Host("Models/Layer_0.DDS"));
}

TEST_F(PathResolverTest, ConcurrentLookUpsAgreeWhileTheCacheIsCleared) {
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Thread 0 clears the cache on every tenth look-up while all four resolve the same path; any
    // answer other than the real file counts as wrong.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        if (t == 0 && i % 10 == 0) ClearPathCache();
        if (ResolvePath("\\guifiles\\LANGFILE.gui.nl") != tree.Host("GuiFiles/langFile.gui.nl")) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace plat
