#pragma once
// The settings file ("\guifiles\Options.ini") in the profile-string format:
// [SECTION] lines and key=value lines. Sections and keys match without regard
// to case; values are trimmed of blanks and tabs.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Copies the value (or the default on any miss: file, section or key) into
// buf, cut to size-1 characters and NUL-terminated; returns the number of
// characters copied, without the NUL. A size of 0 copies nothing and returns 0.
std::size_t GetProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue, char* buf,
                             std::size_t size, std::string_view file);

// The value read as a decimal integer (leading digits, optional sign), or the
// default on a miss or when no digits lead.
int GetProfileInt(std::string_view section, std::string_view key,
                  int defaultValue, std::string_view file);

// Sets key=value in the section, creating the file and the section when
// missing. The file is written to a temporary file beside it and renamed over
// it, so a crash never leaves half a settings file. Returns false when it
// cannot be written.
bool WriteProfileString(std::string_view section, std::string_view key,
                        std::string_view value, std::string_view file);

// The same on a settings text held in memory: the value of the key, none
// on a miss.
std::optional<std::string> ProfileValue(std::string_view content, std::string_view section, std::string_view key);
// The text with key=value set in the section (made when missing); none when
// the entry cannot be written as a line that reads back as it.
std::optional<std::string> WithProfileValue(std::string_view content, std::string_view section, std::string_view key,
                                            std::string_view value);

struct SettingsText {
  bool found = false;
  std::string content;
  // A file passed over because it is larger than the reader takes.
  std::string refusedPath;
};
// The settings file's text from the first of its places (the player's, then
// the game's, see Path.h) that is a regular file holding something and no
// more than maxBytes: an empty or unreadable copy counts as missing, and a
// larger one is not read at all.
SettingsText ReadSettingsText(std::string_view file, std::size_t maxBytes);
// Replaces the settings file (in the player's folder when one is set) with
// the text, whole or not at all, as WriteProfileString does; false with
// errno the failure's.
bool WriteSettingsText(std::string_view file, std::string_view content);
// Removes the temporaries that a write of the settings file left where it
// was stopped (a kill, a power cut): at the start, before the game writes.
void RemoveSettingsTemporaries(std::string_view file);

}  // namespace plat
