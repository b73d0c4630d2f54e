// StringTable: the texts of one language, read from assets/strings/CODE.json.
//
// The file is one JSON object from stable names to texts: a name holds one text or a list of texts
// (the lines a character walks through, the names of the days). Names are letters, digits and
// '.', '_' or '-'. The file is outside input: a bad one is refused whole, with a message naming the
// file and the name at fault, and the caller plays on in English.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

inline constexpr size_t kMaxStringFileBytes = 1u << 20;
inline constexpr size_t kMaxStringKeys = 4000;
inline constexpr size_t kMaxStringKeyBytes = 96;
inline constexpr size_t kMaxStringTextBytes = 2000;
inline constexpr size_t kMaxStringListLines = 64;

struct StringEntry {
  std::vector<std::string> lines;  // one text, or the list's lines in order; never empty
  bool list = false;
};

struct StringTable {
  std::map<std::string, StringEntry, std::less<>> entries;
  const StringEntry* Find(std::string_view key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
  }
};

// Parses `text` (the file's bytes; `file` names it in messages). On refusal `out` is left empty and
// `error` is "FILE: KEY: why" (or "FILE: why" for faults before any name).
bool ParseStringTable(std::string_view text, const std::string& file, StringTable& out, std::string& error);

// Reads and parses assets/strings/CODE.json under `assetsDir`.
bool ReadStringTable(const std::string& assetsDir, const std::string& code, StringTable& out, std::string& error);

}  // namespace dw
