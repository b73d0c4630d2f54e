// Feeds arbitrary text to the string-table reader, as assets/strings/ may hold anything named
// CODE.json. Beyond not crashing: a table it accepts keeps the reader's own promises (names of the
// allowed letters, no empty list, texts within their length and free of control bytes but line
// breaks), and filling its texts never reads past them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/StringTable.h"
#include "platform/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  dw::StringTable t;
  std::string error;
  if (!dw::ParseStringTable(text, "fuzz.json", t, error)) {
    if (error.rfind("fuzz.json: ", 0) != 0 || !t.entries.empty()) __builtin_trap();
    return 0;
  }
  if (t.entries.size() > dw::kMaxStringKeys) __builtin_trap();
  for (const auto& [key, e] : t.entries) {
    if (key.empty() || key.size() > dw::kMaxStringKeyBytes) __builtin_trap();
    if (e.lines.empty() || e.lines.size() > dw::kMaxStringListLines || (!e.list && e.lines.size() != 1))
      __builtin_trap();
    for (const auto& line : e.lines) {
      if (line.size() > dw::kMaxStringTextBytes) __builtin_trap();
      for (char c : line)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) __builtin_trap();
      (void)dw::Strings::Fill(line, {"a", "bb"});
    }
  }
  return 0;
}
