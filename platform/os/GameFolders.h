#pragma once
// Where an installed game finds its data and where the player's own files
// go. The game starts in its data folder; when that folder is the system's
// (it cannot be written), the player's folder is laid over it (see Path.h).
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct DataSearch {
  // A folder named on the command line: the only one looked at when given.
  std::string chosenFolder;
  // A game path, relative to a data folder, that only a data folder holds.
  std::string marker;
  // Where an installation keeps the data: relative paths are taken from the
  // program's folder, absolute ones as they are.
  std::vector<std::string> installedFolders;
};

struct DataFolder {
  std::string path;  // absolute
  // One of the installed folders, however it was found (named, started in,
  // or searched): the system's, never written, even by a user (the
  // superuser) who could.
  bool installed = false;
};

// The first folder that holds the marker: the chosen folder when there is
// one; otherwise the current folder, the program's folder, then the
// installed folders in their order.
std::optional<DataFolder> FindDataFolder(const DataSearch& search);

// The folder the running program lies in ("" when it cannot be told).
std::string ProgramFolder();

// The player's data folder for the named program: $XDG_DATA_HOME/name, or
// $HOME/.local/share/name when XDG_DATA_HOME is unset, empty or not
// absolute; the home folder from the user database when HOME is unset too.
// "" when there is no home to put it in.
std::string PlayerDataFolder(const std::string& name);

// True when the folder may be written: the process is let in, and the
// folder's mode leaves it a write bit. A folder whose write bits were all
// taken away counts as the system's, for the superuser too, whom the
// permissions alone never stop.
bool FolderCanBeWritten(const std::string& folder);

}  // namespace plat
