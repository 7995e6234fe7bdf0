/*
 * Keeps the settings file's text in memory behind one mutex. The first read or write loads it,
 * reads look values up in the kept text, and writes edit the kept text and then rewrite the whole
 * file. A failed write is remembered, so the next write goes to the file even when its value is
 * unchanged.
 */
#include "engine/core/CIniFile.h"

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/os/Path.h"
#include "platform/os/Settings.h"

// Only the path is copied; the target reads the file anew at its next key.
CIniFile& CIniFile::operator=(const CIniFile& other) {
  if (this != &other) SetPath(other.GetPath());
  return *this;
}

CIniFile CIniFile::Settings(const EngineString& baseDirectory) {
  CIniFile file;
  file.SetPath(baseDirectory + EngineString(kSettingsFile));
  return file;
}

void CIniFile::SetPath(const EngineString& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Setting the same path keeps the loaded text and any unwritten state.
  if (m_path == path) return;
  m_path = path;
  m_loaded = false;
  m_unwritten = false;
  m_text.clear();
}

EngineString CIniFile::GetPath() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_path;
}

void CIniFile::LoadOnce() const {
  if (m_loaded) return;
  // Marked loaded before the read, so a file that is unreadable or too large is tried once per
  // path, not at every key.
  m_loaded = true;
  plat::SettingsText text = plat::ReadSettingsText(m_path.Std(), kMaxFileBytes);
  if (!text.refusedPath.empty()) {
    std::fprintf(stderr, "halvenor: the settings file %s is larger than %zu bytes and was not read%s\n",
                 text.refusedPath.c_str(), kMaxFileBytes, text.found ? "" : "; the game starts with its defaults");
  }
  m_text = std::move(text.content);
}

EngineString CIniFile::ReadString(const EngineString& section, const EngineString& key,
                                  const EngineString& defaultValue) const {
  std::optional<std::string> value;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    LoadOnce();
    value = plat::ProfileValue(m_text, section.Std(), key.Std());
  }
  // The lock covers only the lookup; the cut happens outside it. A 3000-character value returns
  // its first 2047.
  std::string text = value ? *value : defaultValue.Std();
  if (text.size() > std::size_t(kMaxValueLength)) text.resize(std::size_t(kMaxValueLength));
  // A value is a C string: what follows a NUL never was part of it.
  return EngineString(text.c_str());
}

EngineString CIniFile::ReadString(const IniKey& key) const {
  return ReadString(key.section, key.key, key.defaultValue);
}

// Out-of-range numbers are held to the int32 range, where atoi would be undefined.
int32_t CIniFile::ReadInt(const IniKey& key) const { return ReadString(key).ToInt(); }

bool CIniFile::WriteString(const EngineString& section, const EngineString& key, const EngineString& value) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  LoadOnce();
  m_writeError = 0;
  // A value the file holds already leaves it untouched, unless an earlier
  // write left the file behind the kept text.
  if (!m_unwritten && plat::ProfileValue(m_text, section.Std(), key.Std()) == value.Std()) return true;
  std::optional<std::string> changed = plat::WithProfileValue(m_text, section.Std(), key.Std(), value.Std());
  if (!changed) return false;
  m_text = std::move(*changed);
  // A failed write keeps the edited text, so later reads see the new value while m_unwritten
  // forces the next write through to the file.
  m_unwritten = !plat::WriteSettingsText(m_path.Std(), m_text);
  if (!m_unwritten) return true;
  // errno is taken at once, before any other call can change it.
  m_writeError = errno;
  return false;
}

int CIniFile::WriteError() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_writeError;
}

std::string CIniFile::WrittenPath() const { return plat::ResolvePathForWriting(GetPath().Std()); }
