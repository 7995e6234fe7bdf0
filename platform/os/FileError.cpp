/*
 * Turns a system error number into a short reason in the player's words, grouping related codes.
 */
#include "platform/os/FileError.h"

#include <cerrno>
#include <cstring>

namespace plat {

std::string FileErrorReason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EACCES:
    case EPERM:
    case EROFS:
      return "the game may not write or read there";
    case EFBIG:
      return "the file grew past the size the system allows";
    case EISDIR:
    case EINVAL:
      return "it is not a file";
    case ELOOP:
      return "it is a link that leads round in a circle";
    default:
      // Codes outside the groups fall to the system's own text; 0 names no cause, so a general
      // sentence is given.
      return error == 0 ? "it could not be written" : std::strerror(error);
  }
}

}  // namespace plat
