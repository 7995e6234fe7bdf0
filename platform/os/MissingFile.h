#pragma once
// A data file the game needs and does not find, said once on the standard
// error in the player's words, with the path as the system writes it:
//   halvenor: the ride sound /usr/share/halvenor/Music/Effects/rides/x.wav
//   is missing; the ride runs without it.
// A file already reported (of the same kind at the same path) is not said
// again. The game goes on.
#include <string_view>

namespace plat {

// what: the kind of file ("texture"); consequence: what the game does
// without it ("it is drawn without"). Thread-safe.
void ReportMissingFile(std::string_view what, std::string_view gamePath, std::string_view consequence);

// Reports the file as above when the game path names no file; true then.
bool ReportIfMissing(std::string_view what, std::string_view gamePath, std::string_view consequence);

}  // namespace plat
