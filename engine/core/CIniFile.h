#pragma once
// The settings file in the profile-string format, and the keys the game
// keeps in it. The game holds one for its session: the file is read once,
// at the first key asked for, and kept; every later read is of the kept
// text, and a write changes the kept text and replaces the file with it (a
// value the file holds already is not written again).
// Every value is text, read as a number the way atoi reads it (a missing
// key or a text that is no number counts as 0 unless the key's default says
// otherwise). A file that is missing, empty, cannot be read or is larger
// than kMaxFileBytes (said once on stderr) reads as the defaults; a write
// that fails says so to its caller, and the kept text keeps the value for
// the session.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/EngineString.h"

// A key of the settings file with the default its readers pass.
struct IniKey {
  const char* section;
  const char* key;
  const char* defaultValue;
};

class CIniFile {
 public:
  // The settings file's game path below the base directory.
  static constexpr const char* kSettingsFile = "\\guifiles\\Options.ini";
  // The longest value a read returns, in characters.
  static constexpr int kMaxValueLength = 2047;
  // The game's file is under a kilobyte; one past this is no settings file.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  // The game's keys ("EnableRefration" is spelled so in the file).
  static constexpr IniKey kEnableMusic{"SOUND", "EnableMusic", ""};
  static constexpr IniKey kEnableEffect{"SOUND", "EnableEffect", ""};
  static constexpr IniKey kMusicVolume{"SOUND", "MusicVolume", ""};
  static constexpr IniKey kEffectVolume{"SOUND", "EffectVolume", ""};
  static constexpr IniKey kVideoLevel{"VISUAL", "VideoLevel", ""};
  static constexpr IniKey kBrightness{"VISUAL", "Brightness", ""};
  static constexpr IniKey kResolution{"VISUAL", "Resolution", ""};
  static constexpr IniKey kEnableHiRes{"VISUAL", "EnableHiRes", ""};
  static constexpr IniKey kEnableShadow{"VISUAL", "EnableShadow", ""};
  static constexpr IniKey kEnableReflection{"VISUAL", "EnableReflection", ""};
  static constexpr IniKey kEnableRefraction{"VISUAL", "EnableRefration", ""};
  static constexpr IniKey kEnableParticles{"VISUAL", "EnableParticles", ""};
  static constexpr IniKey kEnableFog{"VISUAL", "EnableFog", ""};
  static constexpr IniKey kEnableAnimals{"VISUAL", "EnableAnimals", ""};
  static constexpr IniKey kEnableFarCut{"VISUAL", "EnableFarCut", "1"};
  // The tutorial's start reads the lesson with "1", the command handler
  // with "-1" (no lesson yet).
  static constexpr IniKey kActualLearnLevel{"TUTORIAL", "ActualLearnLevel", "1"};
  static constexpr IniKey kActualLearnLevelCommand{"TUTORIAL", "ActualLearnLevel", "-1"};
  static constexpr IniKey kSavedSceneName{"TUTORIAL", "SavedSceneName", "Tutorial"};

  CIniFile() = default;
  // The kept text goes with its file: a copy reads the file anew.
  CIniFile(const CIniFile& other) : m_path(other.GetPath()) {}
  CIniFile& operator=(const CIniFile& other);

  // A file whose path is the base directory followed by the settings
  // file's game path.
  static CIniFile Settings(const EngineString& baseDirectory);

  // A new path is read anew at the next key.
  void SetPath(const EngineString& path);
  EngineString GetPath() const;

  // The value, or the default when the file, the section or the key is
  // missing; cut to kMaxValueLength characters.
  EngineString ReadString(const EngineString& section, const EngineString& key,
                          const EngineString& defaultValue) const;
  EngineString ReadString(const IniKey& key) const;
  // The value read as atoi reads it ("01" is 1, a text that is no number 0).
  int32_t ReadInt(const IniKey& key) const;
  // Creates the file and the section when missing. False when the file
  // could not be written; WriteError then says why.
  bool WriteString(const EngineString& section, const EngineString& key, const EngineString& value) const;
  // The system's error (errno) of the last write when it failed, 0 when
  // it took or the system named none.
  int WriteError() const;
  // The host path the file is written to, for a message.
  std::string WrittenPath() const;

 private:
  // Reads the file the first time; the caller holds the lock.
  void LoadOnce() const;

  // Reads happen on the loading threads and the window thread.
  mutable std::mutex m_mutex;
  EngineString m_path;
  mutable bool m_loaded = false;
  mutable std::string m_text;
  mutable int m_writeError = 0;
  // The last write did not reach the file: the kept text holds values the
  // file lacks, and the next write tries again whatever its value.
  mutable bool m_unwritten = false;
};
