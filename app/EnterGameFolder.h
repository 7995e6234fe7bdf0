#pragma once
// The folder the game runs in: its data folder, found from wherever the
// program was started (see plat::FindDataFolder), made the current folder,
// so that the game's paths ("\guifiles\Options.ini", "\log.txt") name its
// files. When that folder is the system's (an installed data folder, or one
// that cannot be written), what the player makes (saved games, tutorial
// progress, settings, the log) goes to the player's folder laid over it,
// whose settings begin as a copy of the game's. Either way, the temporaries
// that a stopped write of the settings left beside them are removed.
#include <string>

// The program's name, which also names the player's folder.
constexpr const char* kGameName = "halvenor";

// False with the reason when no data folder is found or the player's folder
// cannot be made. chosenFolder: the folder of --data, or "" to search.
bool EnterGameFolder(const std::string& chosenFolder, std::string& error);
