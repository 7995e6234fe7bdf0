#pragma once
// Why a file could not be written or read, in the player's words, from the
// system's error (errno): "the disk is full", "it is not a file", ...
#include <string>

namespace plat {

// 0 (no error the system named) reads "it could not be written".
std::string FileErrorReason(int error);

}  // namespace plat
