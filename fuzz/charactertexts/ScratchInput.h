#pragma once
// The input written to a scratch file of the fuzzing process, which the
// readers take by its path as they take the park's files; removed when the
// process ends.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace charactertextsfuzz {

struct Scratch {
  std::string path;
  explicit Scratch(const char* name) : path("/tmp/" + std::string(name) + "_" + std::to_string(getpid())) {}
  ~Scratch() { std::remove(path.c_str()); }
};

inline const std::string& WriteScratch(const Scratch& scratch, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(scratch.path.c_str(), "wb");
  if (!file) std::abort();
  if (size && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return scratch.path;
}

}  // namespace charactertextsfuzz
