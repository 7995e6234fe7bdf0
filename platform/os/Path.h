#pragma once
// Game paths are Windows-style: backslashes, mixed case, at times a trailing
// blank ("\GuiFiles\langFile.gui.nl", "ground_shadow.fx "). Every file the game
// opens goes through ResolvePath, which finds the existing file on a
// case-sensitive file system.
//
// An installed game's folder belongs to the system: what the player makes
// (saved games, settings, the log) goes to a folder of the player's own,
// laid over the game's. With one set (SetPlayerFolder), a game path inside
// the game's folder is read from the same place in the player's folder when
// it is there and from the game's folder otherwise, and is always written
// in the player's folder. The game keeps naming its files as before.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Turns a game path into a host path of an existing file or folder.
// - '\' and '/' both separate components; a leading '\' means the current
//   working directory, a leading '/' is an absolute host path, anything else
//   is relative to the current working directory.
// - trailing blanks of every component are dropped;
// - each component is matched without regard to case when the exact name is
//   missing (the exact name wins when both exist).
// On a miss the mapped path (separators converted, blanks dropped, the part
// that exists resolved) is returned, so that opening it fails in the ordinary
// way. Hits are cached; thread-safe.
std::string ResolvePath(std::string_view gamePath);

// The host path to write the game path to: ResolvePath's answer, or, inside
// the game's folder while a player's folder is set, the same place in the
// player's folder, whose missing folders are made.
std::string ResolvePathForWriting(std::string_view gamePath);

// Every existing place of the game path, the player's first: a folder's
// listing is the listings of all of them.
std::vector<std::string> ResolveEveryPath(std::string_view gamePath);

// Before the player's copy of a file is changed in place (appended to, or
// read, changed and written back), it begins as a copy of the game's file.
// False only when that copy was needed and could not be made.
bool CopyToPlayerFolder(std::string_view gamePath);

// At the start: the player's copy of the game path begins as the game's
// file when it is missing, and also when it is empty or cannot be read (a
// copy a full disk cut short); leftover temporaries of it go. False when
// the copy was needed and could not be made; the player's file is then as
// it was.
bool RenewPlayerCopy(std::string_view gamePath);

// Writes the content to a temporary file beside the host path (the path,
// ".tmp-" and six letters or digits), flushes it to the disk and renames it
// over the path: the file is then whole, or as it was. False, with no
// temporary left and errno the first failure's, on any failure.
bool ReplaceFile(const std::string& hostPath, std::string_view content, unsigned mode);
// Removes the temporaries of ReplaceFile that a stopped process left beside
// the host path: regular files named as ReplaceFile names them, the path,
// ".tmp-" and six letters or digits. Nothing else goes, links included: not
// a player's own file whose name merely begins with the path's.
void RemoveTemporariesOf(const std::string& hostPath);

// Reads the host path's whole file; false when it is no regular file or
// cannot be read. No player's folder is laid over it.
bool ReadHostFile(const std::string& hostPath, std::string& out);

// Lays the player's folder over the game's (both absolute host paths); empty
// folders take it away, and the game's folder is written again.
void SetPlayerFolder(const std::string& gameFolder, const std::string& playerFolder);

// fopen through ResolvePath for reading, and ResolvePathForWriting for the
// modes that write ('w', 'a', '+'); those that keep the content ('a', "r+")
// copy the game's file to the player's folder first. For writing, missing
// files are created under the resolved folder with the name as given.
// Reading opens only a regular file: a pipe, a device or a folder in its
// place gives null with errno EINVAL or EISDIR, at once.
std::FILE* OpenFile(std::string_view gamePath, const char* mode);

// True when the resolved path names an existing file or folder.
bool FileExists(std::string_view gamePath);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(std::string_view gamePath, std::string& out);

// The process's current working directory, without a trailing separator.
std::string CurrentDirectory();

// Forgets cached look-ups (tests that build and remove trees use it).
void ClearPathCache();

// How many game paths were looked up so far (each call of the functions
// above that resolves one): the file work a loader does, which its tests
// count.
uint64_t PathLookupCount();

}  // namespace plat
