#pragma once
// The GUI's text table: numbered texts read from the language file, a
// sequence of pairs "id word" separated by white space, with '_' standing for
// a blank inside a word ("100146 Build_a_shop"). The first text of an id
// wins. Guarded, because the loading thread sets captions while the window
// thread draws.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineString.h"

class GuiTextTable {
 public:
  // The longest text a pair may hold; longer words are cut.
  static constexpr std::size_t kMaxWordLength = 4999;

  // Adds the pairs of the file; a missing file changes nothing. The
  // problems its reading meets are kept for Damage.
  void Load(const EngineString& path);
  // Adds the pairs of a whole file's text. Returns one line per problem
  // (a token where an id belongs, an id without a word).
  std::vector<std::string> Parse(std::string_view text);
  // The text of the id; an id not in the table gets an empty entry, and is
  // kept as a text the game asked for and did not find.
  EngineString Get(int32_t id);
  bool Contains(int32_t id) const;
  std::size_t Size() const;
  // What a loaded file lacks, in one line for its report: the problems its
  // reading met, and how many of the texts asked for so far it does not
  // hold (a file cut short loses its last texts); empty when nothing.
  std::string Damage() const;

 private:
  // Ids shown in Damage's line, at most.
  static constexpr std::size_t kShownIds = 3;

  mutable std::mutex m_mutex;
  std::map<int32_t, EngineString> m_texts;
  std::vector<std::string> m_problems;
  std::set<int32_t> m_absent;
};
