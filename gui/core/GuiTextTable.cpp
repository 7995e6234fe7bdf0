/*
 * Fills the text table from the language file. The text is split into tokens separated by white
 * space and taken in pairs of an id and a word; underscores become spaces and words are cut to
 * kMaxWordLength characters. Problems found while parsing are collected per call and appended
 * under the mutex. A lookup of a missing id adds an empty entry and records the id, and Damage
 * later reports those ids together with the first problem.
 */
#include "gui/core/GuiTextTable.h"

#include <cerrno>
#include <cstdlib>

#include "platform/os/Path.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The next run of non-blank characters at or after pos; empty at the end.
std::string_view NextToken(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < text.size() && !IsBlank(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

// A whole token in base 10 within the 32-bit range.
bool ParseId(std::string_view token, int32_t& id) {
  // strtoll needs a terminated string, so the view is copied. The token is refused if no digit was
  // read, if characters follow ("12a"), or if the value overflows long long or int32.
  const std::string digits(token);
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(digits.c_str(), &end, 10);
  if (end == digits.c_str() || *end != '\0' || errno == ERANGE) return false;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  id = int32_t(value);
  return true;
}

}  // namespace

void GuiTextTable::Load(const EngineString& path) {
  std::string text;
  // A file that cannot be read returns without recording a problem.
  if (!plat::ReadWholeFile(path.Std(), text)) return;
  std::vector<std::string> problems = Parse(text);
  std::lock_guard<std::mutex> lock(m_mutex);
  m_problems.insert(m_problems.end(), problems.begin(), problems.end());
}

std::vector<std::string> GuiTextTable::Parse(std::string_view text) {
  std::vector<std::string> problems;
  // The lock is held for the whole parse, so a reader sees either none or all of this call's
  // texts.
  std::lock_guard<std::mutex> lock(m_mutex);
  std::size_t pos = 0;
  while (true) {
    const std::string_view idToken = NextToken(text, pos);
    if (idToken.empty()) break;
    int32_t id = 0;
    // Only the bad token is skipped; the next token is read as an id again, so "abc 100 Hello"
    // still yields 100 → "Hello". The report quotes at most 40 characters of the token.
    if (!ParseId(idToken, id)) {
      problems.push_back("\"" + std::string(idToken.substr(0, 40)) + "\" is not a text id; skipped");
      continue;
    }
    const std::string_view word = NextToken(text, pos);
    if (word.empty()) {
      problems.push_back("text id " + std::to_string(id) + " has no text");
      // An id that is the last token ends the parse.
      break;
    }
    std::string value(word.substr(0, kMaxWordLength));
    for (char& c : value) {
      if (c == '_') c = ' ';
    }
    // emplace leaves an existing entry alone, so an id already in the table keeps its text.
    m_texts.emplace(id, EngineString(value.c_str()));
  }
  return problems;
}

EngineString GuiTextTable::Get(int32_t id) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // An empty text is inserted only when the id is absent; m_absent is a set, so each missing id is
  // counted once however often it is asked for.
  const auto [entry, added] = m_texts.try_emplace(id);
  if (added) m_absent.insert(id);
  return entry->second;
}

bool GuiTextTable::Contains(int32_t id) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_texts.count(id) != 0;
}

std::size_t GuiTextTable::Size() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_texts.size();
}

// Example: two problems and absent ids 5, 9, 12, 40 give "<first problem>, and 1 more problems; 4
// of the texts the game shows are not in it, as 5, 9, 12"; the ids come in ascending order from
// the set.
std::string GuiTextTable::Damage() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::string damage;
  if (!m_problems.empty()) {
    damage = m_problems.front();
    if (m_problems.size() > 1) damage += ", and " + std::to_string(m_problems.size() - 1) + " more problems";
  }
  if (!m_absent.empty()) {
    if (!damage.empty()) damage += "; ";
    damage += std::to_string(m_absent.size()) + " of the texts the game shows are not in it, as";
    std::size_t shown = 0;
    for (auto id = m_absent.begin(); id != m_absent.end() && shown < kShownIds; ++id, ++shown) {
      damage += (shown == 0 ? " " : ", ") + std::to_string(*id);
    }
  }
  return damage;
}
