#include "engine/core/SceneStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Writes with the stream into a temporary file and returns the bytes.
template <typename Write>
Bytes Written(Write write) {
  std::FILE* file = std::tmpfile();
  SceneStream out(file);
  write(out);
  std::fflush(file);
  std::rewind(file);
  Bytes bytes;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes.push_back(static_cast<unsigned char>(c));
  return bytes;
}

// A read stream over the given bytes.
std::FILE* FileOf(const Bytes& bytes) {
  std::FILE* file = std::tmpfile();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::rewind(file);
  return file;
}

Bytes Int32Bytes(int32_t v) {
  auto u = static_cast<uint32_t>(v);
  return {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8), static_cast<unsigned char>(u >> 16),
          static_cast<unsigned char>(u >> 24)};
}

}  // namespace

TEST(SceneStream, ValuesAreWrittenLittleEndianWithoutPadding) {
  Bytes bytes = Written([](SceneStream& s) {
    s.WriteInt32(0x01020304);
    s.WriteBool(true);
    s.WriteBool(false);
    s.WriteString("abc");
    s.WriteString("");
    s.WriteFloat(1.0f);
  });
  Bytes expected = {0x04, 0x03, 0x02, 0x01, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0,
                    0x00, 0x00, 0x80, 0x3f};
  EXPECT_EQ(bytes, expected);
}

TEST(SceneStream, EveryKindReadsBackWhatWasWritten) {
  std::string longest(SceneStream::kMaxStringBytes, 'x');
  Bytes bytes = Written([&](SceneStream& s) {
    s.WriteInt32(-7);
    s.WriteFloat(-2.5f);
    s.WriteVec3({1.0f, 2.0f, 3.0f});
    s.WriteBool(true);
    s.WriteString(longest.c_str());
  });
  SceneStream in(FileOf(bytes));
  EXPECT_EQ(in.ReadInt32(), -7);
  EXPECT_EQ(in.ReadFloat(), -2.5f);
  plat::Vec3 v = in.ReadVec3();
  EXPECT_EQ(v.x, 1.0f);
  EXPECT_EQ(v.y, 2.0f);
  EXPECT_EQ(v.z, 3.0f);
  EXPECT_TRUE(in.ReadBool());
  EXPECT_EQ(in.ReadString().Std(), longest);
  EXPECT_TRUE(in.Good());
}

TEST(SceneStream, OnlyTheIntegerOneReadsAsTrue) {
  for (int32_t stored : {1, 0, 2, -1, 256}) {
    SceneStream in(FileOf(Int32Bytes(stored)));
    EXPECT_EQ(in.ReadBool(), stored == 1) << stored;
    EXPECT_TRUE(in.Good());
  }
}

TEST(SceneStream, AStringEndsAtItsFirstZeroByte) {
  Bytes bytes = Int32Bytes(4);
  bytes.insert(bytes.end(), {'a', 0, 'b', 'c'});
  bytes.push_back(9);
  SceneStream in(FileOf(bytes));
  EXPECT_EQ(in.ReadString().Std(), "a");
  EXPECT_TRUE(in.Good());
}

// A text longer than a reader holds is cut where the reader stops, so that
// every string the game writes reads back, and the value after it too.
TEST(SceneStream, AStringLongerThanAReaderHoldsIsCutWhereTheReaderStops) {
  for (int32_t length : {SceneStream::kMaxStringBytes, SceneStream::kMaxStringBytes + 1, 5000}) {
    SCOPED_TRACE(length);
    const std::string text(size_t(length), 'x');
    const Bytes bytes = Written([&](SceneStream& out) {
      out.WriteString(EngineString(text.c_str()));
      out.WriteInt32(7);
    });
    SceneStream in(FileOf(bytes));
    EXPECT_EQ(in.ReadString().Std(), text.substr(0, size_t(SceneStream::kMaxStringBytes)));
    EXPECT_EQ(in.ReadInt32(), 7);
    EXPECT_TRUE(in.Good());
  }
}

// Each bad stream sets the error state, and every later read yields nothing,
// even where bytes remain.
TEST(SceneStream, BadCountsAndShortStreamsSetTheErrorStateAndStopLaterReads) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  auto followed = [](Bytes bytes) {
    Bytes more = Int32Bytes(42);
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
  };
  Bytes shortText = Int32Bytes(5);
  shortText.insert(shortText.end(), {'a', 'b'});
  std::vector<Case> cases = {
      {"negative count", followed(Int32Bytes(-1))},
      {"count past the reader's buffer", followed(Int32Bytes(SceneStream::kMaxStringBytes + 1))},
      {"huge count", followed(Int32Bytes(1000000))},
      {"text shorter than its count", shortText},
      {"count cut short", {3, 0}},
      {"empty stream", {}},
  };
  for (const Case& c : cases) {
    for (bool inMemory : {false, true}) {
      SCOPED_TRACE(inMemory ? "in memory" : "from a file");
      SceneStream file(FileOf(c.bytes));
      SceneStream memory{std::span<const uint8_t>(c.bytes)};
      SceneStream& in = inMemory ? memory : file;
      EXPECT_EQ(in.ReadString().Std(), "") << c.what;
      EXPECT_FALSE(in.Good()) << c.what;
      EXPECT_EQ(in.ReadInt32(), 0) << c.what;
      EXPECT_FALSE(in.ReadBool()) << c.what;
      EXPECT_EQ(in.ReadFloat(), 0.0f) << c.what;
    }
  }
}

// A float that is no number or is infinite is no place, turn or measure a
// saved game holds: reading one breaks the stream, as a damaged file does,
// and the game never writes one (it writes 0 in its place).
TEST(SceneStream, AFloatThatIsNoNumberOrInfiniteBreaksTheReadAndIsNeverWritten) {
  const float kBad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::signaling_NaN(),
                        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (float bad : kBad) {
    SCOPED_TRACE(bad);
    Bytes bytes(sizeof bad);
    std::memcpy(bytes.data(), &bad, sizeof bad);
    const Bytes after = Int32Bytes(42);
    bytes.insert(bytes.end(), after.begin(), after.end());
    SceneStream in{std::span<const uint8_t>(bytes)};
    EXPECT_EQ(in.ReadFloat(), 0.0f);
    EXPECT_FALSE(in.Good());
    EXPECT_EQ(in.ReadInt32(), 0) << "nothing is read after it";

    const Bytes written = Written([&](SceneStream& out) { out.WriteVec3({1.5f, bad, -2.0f}); });
    SceneStream back{std::span<const uint8_t>(written)};
    const plat::Vec3 v = back.ReadVec3();
    EXPECT_TRUE(back.Good());
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, -2.0f);
  }
}

// A stream in memory writes the bytes a file would get, after what the
// bytes held, and reads them back to their end; one that reads has nowhere
// to write.
TEST(SceneStream, InMemoryStreamsHoldTheBytesOfAFile) {
  auto write = [](SceneStream& s) {
    s.WriteInt32(-7);
    s.WriteString("abc");
    s.WriteVec3({1.0f, 2.0f, 3.0f});
    s.WriteBool(true);
  };
  Bytes held = {9};
  {
    SceneStream out(held);
    write(out);
    EXPECT_TRUE(out.Close());
  }
  Bytes expected = {9};
  const Bytes fromFile = Written(write);
  expected.insert(expected.end(), fromFile.begin(), fromFile.end());
  EXPECT_EQ(held, expected);

  SceneStream in{std::span<const uint8_t>(fromFile)};
  EXPECT_EQ(in.ReadInt32(), -7);
  EXPECT_EQ(in.ReadString().Std(), "abc");
  EXPECT_EQ(in.ReadVec3().z, 3.0f);
  EXPECT_FALSE(in.AtEnd());
  EXPECT_TRUE(in.ReadBool());
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(in.Good());
  in.WriteInt32(1);
  EXPECT_FALSE(in.Good());
}

TEST(SceneStream, ReadCountRefusesValuesOutsideItsRange) {
  Bytes bytes = Int32Bytes(3);
  Bytes big = Int32Bytes(17);
  bytes.insert(bytes.end(), big.begin(), big.end());
  SceneStream in(FileOf(bytes));
  EXPECT_EQ(in.ReadCount(16), 3);
  EXPECT_TRUE(in.Good());
  EXPECT_EQ(in.ReadCount(16), 0);
  EXPECT_FALSE(in.Good());
}

TEST(SceneStream, AMissingFileIsAClosedStreamInTheErrorState) {
  SceneStream in("\\no such folder\\no such file.pys", "rb");
  EXPECT_FALSE(in.IsOpen());
  EXPECT_FALSE(in.Good());
  EXPECT_EQ(in.ReadInt32(), 0);
  EXPECT_FALSE(in.Close());
}
