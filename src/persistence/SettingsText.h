// SettingsText: the settings file's text, read and written. One `key=value` a line, after a
// `version=1` line; `#` starts a comment line; blank lines are skipped. docs/settings.md has the
// format and every key.
//
// The text is outside input (a hand edit, a damaged disk, another program's file). Reading never
// throws, keeps to the text it is given (at most kMaxBytes), and applies only what it can trust:
// a key it does not know, a value outside the key's choices, a key given twice or a line that is
// not `key=value` is refused with a message naming the line, and that setting keeps its value.
//
// Adding a setting is one line in the key table (SettingsText.cpp): its name, the field and the
// values the file may hold, in the order the options screen offers them.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct SettingsKey {
  std::string name;
  std::vector<std::string> values;  // what the file may say, each a choice of the setting
  std::function<size_t()> get;      // index in `values` of the live setting
  std::function<void(size_t)> set;  // takes the choice at that index
};

class SettingsText {
 public:
  static constexpr int kVersion = 1;
  static constexpr size_t kMaxBytes = 4096;   // a file of every key is a tenth of this
  static constexpr size_t kMaxMessages = 16;  // beyond these, one line counts the rest

  // Every setting the file holds, in the order it is written.
  static const std::vector<SettingsKey>& Keys();

  // Applies what `text` holds to the live settings. Each refusal is one message starting with
  // "line N: "; the caller puts the file's name in front.
  static std::vector<std::string> Read(std::string_view text);
  // The text of the live settings, every key, as Read takes it back.
  static std::string Write();
};

}  // namespace dw
