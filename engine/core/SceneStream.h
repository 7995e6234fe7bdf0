#pragma once
// The saved game's value stream: a headerless sequence of little-endian values
// written and read one at a time (32-bit integer, 32-bit float, three floats,
// boolean as a 32-bit integer that is true only when it is 1, and a string as
// a 32-bit byte count followed by its bytes). Every game subsystem writes its
// block of a saved game through it, so it sits below them all.
//
// A stream has an error state: a short read, a negative count, a string
// longer than the reader holds or a float that is no number or infinite (no
// value the game writes; a non-finite float is written as 0) sets it, and
// from then on every read yields 0, false or the empty string. Readers of saved blocks stop at the first error,
// so a truncated or corrupt file never reaches an unchecked size.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engine/core/EngineString.h"
#include "platform/math/Types.h"

class SceneStream {
 public:
  // The longest string text a reader holds, in bytes.
  static constexpr int32_t kMaxStringBytes = 999;

  // Opens a game path with the resolver; mode "wb" or "rb". A stream that
  // failed to open is in the error state.
  SceneStream(std::string_view gamePath, const char* mode);
  // Takes ownership of an open file (tests use tmpfile and fmemopen).
  explicit SceneStream(std::FILE* file);
  // Reads the bytes in memory, which must outlive the stream: a copy of a
  // file kept in memory reads without a call to the C library per value.
  explicit SceneStream(std::span<const uint8_t> bytes);
  // Writes by appending to the bytes in memory, which must outlive the
  // stream; they hold what was written once the stream is closed.
  explicit SceneStream(std::vector<uint8_t>& sink);
  ~SceneStream();
  SceneStream(const SceneStream&) = delete;
  SceneStream& operator=(const SceneStream&) = delete;

  bool IsOpen() const { return m_file != nullptr || m_inMemory; }
  // True while every value so far was read or written whole.
  bool Good() const { return IsOpen() && !m_failed; }
  // Marks the stream bad: a reader that meets a value it cannot use (a count
  // out of its range, say) stops every later read the same way.
  void Fail() { m_failed = true; }
  // Flushes and closes; false when a write failed or the flush did.
  bool Close();
  // The system's error (errno) of the first thing that failed: the open, a
  // write or the close; 0 when none did or only a read ran short.
  int SystemError() const { return m_error; }
  // True when every byte was read: nothing follows what a reader took.
  bool AtEnd();

  void WriteInt32(int32_t value);
  void WriteFloat(float value);
  void WriteVec3(const plat::Vec3& value);
  void WriteBool(bool value);
  void WriteString(const EngineString& value);
  void WriteBytes(const void* data, size_t size);

  int32_t ReadInt32();
  float ReadFloat();
  plat::Vec3 ReadVec3();
  bool ReadBool();
  EngineString ReadString();
  // Reads exactly size bytes into data; on a short read data is zero-filled.
  bool ReadBytes(void* data, size_t size);
  // A count read for a list: a value outside 0..limit sets the error state
  // and gives 0, so a loop over it reads nothing more.
  int32_t ReadCount(int32_t limit);

 private:
  bool ReadFromMemory(void* data, size_t size);
  void WriteToMemory(const void* data, size_t size);

  std::FILE* m_file = nullptr;
  // A stream in memory reads from m_bytes or writes to m_sink, its next
  // byte at m_next; closing it ends both.
  bool m_inMemory = false;
  std::span<const uint8_t> m_bytes;
  size_t m_next = 0;
  std::vector<uint8_t>* m_sink = nullptr;
  bool m_failed = false;
  int m_error = 0;
};
