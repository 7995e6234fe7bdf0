#pragma once
// A data file the game needs and does not find, or finds and cannot read,
// said once on the standard error in the player's words, with the path as
// the system writes it:
//   halvenor: the ride sound /usr/share/halvenor/Music/Effects/rides/x.wav
//   is missing; the ride runs without it.
//   halvenor: the texture /usr/share/halvenor/images/x.png cannot be read
//   (PNG data is cut short); what it covers is drawn without it.
// A file already reported (of the same kind at the same path) is not said
// again, whichever way it failed. The game goes on.
#include <string_view>

namespace plat {

// what: the kind of file ("texture"); consequence: what the game does
// without it ("it is drawn without"). Thread-safe.
void ReportMissingFile(std::string_view what, std::string_view gamePath, std::string_view consequence);

// Reports the file as above when the game path names no file; true then.
bool ReportIfMissing(std::string_view what, std::string_view gamePath, std::string_view consequence);

// A file that is there but could not be used, with the reason its reader
// gave.
void ReportUnreadableFile(std::string_view what, std::string_view gamePath, std::string_view reason,
                          std::string_view consequence);

// A file its reader gave up on: said as missing when it is not there, else
// as unreadable with the reason; nothing without a reason (the reader never
// looked at the file, as without a device to load a texture into).
void ReportMissingOrUnreadable(std::string_view what, std::string_view gamePath, std::string_view reason,
                               std::string_view consequence);

// As ReportMissingFile and ReportMissingOrUnreadable, and the same words in
// a message box ("Data file"), for a file whose loss the player meets in
// the game, such as a description: once per file, as on the standard error.
void TellMissingFile(std::string_view what, std::string_view gamePath, std::string_view consequence);
void TellMissingOrUnreadable(std::string_view what, std::string_view gamePath, std::string_view reason,
                             std::string_view consequence);

// While the game loads, the Tell functions' message boxes are held back, to
// be shown together in one box (each file on a line of its own) when the
// loading is over; unless show is false (the game ends for a file it cannot
// do without), when they are dropped: the standard error has them. After
// the release each box is shown at once again.
void HoldDataFileMessages();
void ReleaseDataFileMessages(bool show);

}  // namespace plat
