#include "engine/core/SceneStream.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cerrno>
#include <cstring>

#include "platform/os/Path.h"

namespace {

static_assert(std::endian::native == std::endian::little, "the value stream is written as the machine holds it");

}  // namespace

SceneStream::SceneStream(std::string_view gamePath, const char* mode) : m_file(plat::OpenFile(gamePath, mode)) {
  if (!m_file) m_error = errno;
}

SceneStream::SceneStream(std::FILE* file) : m_file(file) {}

SceneStream::SceneStream(std::span<const uint8_t> bytes) : m_inMemory(true), m_bytes(bytes) {}

SceneStream::SceneStream(std::vector<uint8_t>& sink) : m_inMemory(true), m_next(sink.size()), m_sink(&sink) {}

SceneStream::~SceneStream() { Close(); }

bool SceneStream::Close() {
  if (m_inMemory) {
    if (m_sink) m_sink->resize(m_next);
    m_inMemory = false;
    m_sink = nullptr;
    return !m_failed;
  }
  if (!m_file) {
    return false;
  }
  bool flushed = std::fclose(m_file) == 0;
  if (!flushed && m_error == 0) m_error = errno;
  m_file = nullptr;
  return flushed && !m_failed;
}

void SceneStream::WriteBytes(const void* data, size_t size) {
  if (m_inMemory) {
    WriteToMemory(data, size);
    return;
  }
  if (!m_file || size == 0) {
    return;
  }
  if (std::fwrite(data, 1, size, m_file) != size) {
    if (!m_failed) m_error = errno;
    m_failed = true;
  }
}

void SceneStream::WriteToMemory(const void* data, size_t size) {
  // A stream that reads from memory has nowhere to write to.
  if (!m_sink) {
    m_failed = true;
    return;
  }
  // The bytes grow by doubling and are cut to what was written at the
  // close: a value appended one at a time would pay the vector's bookkeeping
  // each time.
  if (size > m_sink->size() - m_next) m_sink->resize(std::max(2 * m_sink->size(), m_next + size));
  if (size > 0) std::memcpy(m_sink->data() + m_next, data, size);
  m_next += size;
}

bool SceneStream::ReadBytes(void* data, size_t size) {
  // A stream is one reader's alone: its values are read without the lock a
  // shared FILE takes, which a scene file's half a million values would pay.
  const bool read = Good() && (m_inMemory ? ReadFromMemory(data, size) : fread_unlocked(data, 1, size, m_file) == size);
  if (!read) {
    m_failed = true;
    std::memset(data, 0, size);
  }
  return read;
}

bool SceneStream::ReadFromMemory(void* data, size_t size) {
  if (size > m_bytes.size() - m_next) return false;
  if (size > 0) std::memcpy(data, m_bytes.data() + m_next, size);
  m_next += size;
  return true;
}

bool SceneStream::AtEnd() {
  if (!Good()) return false;
  if (m_inMemory) return m_next == m_bytes.size();
  const int next = std::fgetc(m_file);
  if (next == EOF) return true;
  std::ungetc(next, m_file);
  return false;
}

void SceneStream::WriteInt32(int32_t value) { WriteBytes(&value, sizeof value); }

// A value that is no number or is infinite is no place, turn or measure
// the game keeps: written as 0, so that every save the game writes reads
// back, and read as the mark of a damaged file.
void SceneStream::WriteFloat(float value) {
  if (!std::isfinite(value)) value = 0.0f;
  WriteBytes(&value, sizeof value);
}

void SceneStream::WriteVec3(const plat::Vec3& value) {
  WriteFloat(value.x);
  WriteFloat(value.y);
  WriteFloat(value.z);
}

void SceneStream::WriteBool(bool value) { WriteInt32(value ? 1 : 0); }

// A reader holds no more than kMaxStringBytes: a longer text is cut there,
// so that whatever is written reads back.
void SceneStream::WriteString(const EngineString& value) {
  const int32_t length = std::min(value.Length(), kMaxStringBytes);
  WriteInt32(length);
  WriteBytes(value.CStr(), static_cast<size_t>(length));
}

int32_t SceneStream::ReadInt32() {
  int32_t value = 0;
  ReadBytes(&value, sizeof value);
  return value;
}

float SceneStream::ReadFloat() {
  float value = 0.0f;
  ReadBytes(&value, sizeof value);
  if (std::isfinite(value)) return value;
  m_failed = true;
  return 0.0f;
}

plat::Vec3 SceneStream::ReadVec3() {
  plat::Vec3 value{};
  value.x = ReadFloat();
  value.y = ReadFloat();
  value.z = ReadFloat();
  return value;
}

bool SceneStream::ReadBool() { return ReadInt32() == 1; }

EngineString SceneStream::ReadString() {
  int32_t count = ReadCount(kMaxStringBytes);
  char text[kMaxStringBytes + 1] = {};
  if (count > 0 && !ReadBytes(text, static_cast<size_t>(count))) {
    return EngineString();
  }
  // The text ends at its first zero byte, as a C string built from it would.
  return EngineString(text);
}

int32_t SceneStream::ReadCount(int32_t limit) {
  int32_t count = ReadInt32();
  if (count < 0 || count > limit) {
    m_failed = true;
    return 0;
  }
  return count;
}
