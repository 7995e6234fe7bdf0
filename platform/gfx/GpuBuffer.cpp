/*
 * Keeps a buffer's bytes in memory behind one mutex. Lock hands out a pointer and sets the locked
 * flag, and Unlock clears the flag and passes the whole contents to ContentsWritten. Read, CopyOut
 * and WithContents refuse while the flag is set.
 */
#include "platform/gfx/GpuBuffer.h"

#include <algorithm>

namespace plat {

GpuBuffer::GpuBuffer(std::uint32_t length, std::uint32_t usage, Pool pool)
    : length_(length), usage_(usage), pool_(pool), bytes_(length, 0) {}

bool GpuBuffer::Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) {
  if (!data) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  // Any offset fails on a zero-length buffer, since no offset is below 0.
  if (locked_ || offset >= length_) return false;
  // offset is already known to be inside, so length_ - offset cannot wrap. With length 64 and
  // offset 16, size 0 locks the last 48 bytes.
  if (size == 0) size = length_ - offset;
  if (size > length_ - offset) return false;
  // DISCARD zeroes the whole buffer, not only the locked range.
  if ((flags & Lock::Discard) && (usage_ & Usage::Dynamic)) {
    std::fill(bytes_.begin(), bytes_.end(), 0);
    ++discards_;
  }
  locked_ = true;
  *data = bytes_.data() + offset;
  return true;
}

bool GpuBuffer::Unlock() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!locked_) return false;
    locked_ = false;
    ContentsWritten(bytes_.data(), bytes_.size());
  }
  MarkChanged();
  return true;
}

bool GpuBuffer::IsLocked() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return locked_;
}

std::uint64_t GpuBuffer::DiscardCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return discards_;
}

bool GpuBuffer::Read(
    const std::function<void(const std::uint8_t* bytes, std::size_t size)>& fn) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (locked_) return false;
  fn(bytes_.data(), bytes_.size());
  return true;
}

bool GpuBuffer::CopyOut(std::uint32_t offset, std::uint32_t size,
                        std::vector<std::uint8_t>& out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // An offset equal to length_ with size 0 passes and yields an empty copy.
  if (locked_ || offset > length_ || size > length_ - offset) return false;
  out.assign(bytes_.begin() + offset, bytes_.begin() + offset + size);
  return true;
}

}  // namespace plat
