/*
 * Turns the live settings into key=value lines and back through one table of keys. Each table
 * entry pairs the words the file may hold with a getter and a setter that work by index into them,
 * so Read and Write need no code of their own for a single setting. Read takes the lines one by
 * one, sets fields as it goes and gathers messages for what it refused; a refused line does not
 * undo the ones before it.
 */
#include "persistence/SettingsText.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "persistence/Settings.h"
#include "platform/Language.h"
#include "platform/Printable.h"

namespace dw {
namespace {

// A setting with a few named choices, kept in `field` as the choice itself.
template <class T>
SettingsKey Choice(std::string name, T& field, std::vector<T> choices, std::vector<std::string> texts) {
  // The two lists run in parallel: texts[i] is how the file spells choices[i]. Both lambdas hold
  // the field by reference and their own copy of the choices, so the field must outlive the key;
  // the static members of Settings do.
  return SettingsKey{std::move(name), std::move(texts),
                     [&field, choices] {
                       auto at = std::find(choices.begin(), choices.end(), field);
                       // A live value outside the choices counts as the first one, so the index
                       // can be used on the texts: a text size of 110 would be written as 100.
                       return at == choices.end() ? size_t{0} : static_cast<size_t>(at - choices.begin());
                     },
                     [&field, choices](size_t i) { field = choices.at(i); }};
}

SettingsKey Switch(std::string name, bool& field) {
  // The order matters: index 0 pairs false with "off", index 1 pairs true with "on".
  return Choice<bool>(std::move(name), field, {false, true}, {"off", "on"});
}

SettingsKey Percent(std::string name, int& field, std::vector<int> choices) {
  std::vector<std::string> texts;
  // The words are made before the choices are moved away below.
  for (int c : choices) texts.push_back(std::to_string(c));
  return Choice<int>(std::move(name), field, std::move(choices), std::move(texts));
}

// "system" (the one taken at start) or a language the game has.
std::vector<std::string> Languages() {
  std::vector<std::string> codes{"system"};
  for (std::string_view code : kLanguages) codes.emplace_back(code);
  return codes;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string Quoted(std::string_view s) { return "'" + Printable(s, 40) + "'"; }

std::string Listed(const std::vector<std::string>& values) {
  std::string out;
  // Puts "or" before the last value and commas between the others: "100, 125 or 150".
  for (size_t i = 0; i < values.size(); ++i) out += (i == 0 ? "" : i + 1 == values.size() ? " or " : ", ") + values[i];
  return out;
}

}  // namespace

const std::vector<SettingsKey>& SettingsText::Keys() {
  // Built on the first call and shared from then on. The language is stored as its own code, so
  // the same list serves as choices and as texts.
  static const std::vector<SettingsKey> keys = {
      Percent("textSize", Settings::textSize, {std::begin(Settings::kTextSizes), std::end(Settings::kTextSizes)}),
      Switch("reducedMotion", Settings::reducedMotion),
      Switch("captions", Settings::captions),
      Switch("vibration", Settings::vibration),
      Choice<std::string>("language", Settings::language, Languages(), Languages()),
  };
  return keys;
}

std::vector<std::string> SettingsText::Read(std::string_view text) {
  std::vector<std::string> messages;
  size_t dropped = 0;
  // Keeps the first kMaxMessages refusals and counts the rest, so a file full of junk cannot flood
  // the log.
  auto refuse = [&](size_t line, const std::string& why) {
    if (messages.size() < kMaxMessages)
      messages.push_back("line " + std::to_string(line) + ": " + why);
    else
      ++dropped;
  };
  if (text.size() > kMaxBytes) {
    messages.push_back("longer than " + std::to_string(kMaxBytes) + " bytes, not a settings file; nothing read");
    return messages;
  }
  // std::less<> lets find take the string_view key without building a string.
  std::map<std::string, size_t, std::less<>> seen;  // key -> line it was first given on
  size_t lineNo = 0;
  bool versionSeen = false;
  while (!text.empty()) {
    ++lineNo;
    size_t end = text.find('\n');
    // With no newline left, end is npos and substr takes the whole rest, so a last line without a
    // line break is still read. Trim also drops the '\r' of Windows line ends.
    std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first '='; a later one belongs to the value.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      refuse(lineNo, Quoted(line) + " is not key=value");
      continue;
    }
    std::string_view key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (key == "version") {
      int v = 0;
      // The number must fill the whole value: "1x" parses as 1 but stops before the x, so p falls
      // short of the end and it is refused.
      auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      if (versionSeen)
        refuse(lineNo, "version given again");
      else if (ec != std::errc{} || p != value.data() + value.size() || v < 1)
        refuse(lineNo, "version " + Quoted(value) + " is not a whole number from 1");
      else if (v > kVersion)
        refuse(lineNo, "version " + std::to_string(v) + " is newer than this game's " + std::to_string(kVersion) +
                           "; reading the keys it knows");
      // Set even when the version was refused, so a second version line is reported as a repeat.
      versionSeen = true;
      continue;
    }
    const auto& keys = Keys();
    auto k = std::find_if(keys.begin(), keys.end(), [&](const SettingsKey& s) { return s.name == key; });
    if (k == keys.end()) {
      refuse(lineNo, "unknown key " + Quoted(key));
      continue;
    }
    if (auto first = seen.find(key); first != seen.end()) {
      refuse(lineNo, k->name + " given again (first on line " + std::to_string(first->second) + "); the first kept");
      continue;
    }
    // Noted before the value is checked, so a bad first value still claims the key: after
    // textSize=99, a later textSize=125 is refused as a repeat and the size stays as it was.
    seen.emplace(k->name, lineNo);
    auto v = std::find(k->values.begin(), k->values.end(), value);
    if (v == k->values.end()) {
      refuse(lineNo, k->name + " " + Quoted(value) + " is not " + Listed(k->values) + "; kept " + k->values[k->get()]);
      continue;
    }
    k->set(static_cast<size_t>(v - k->values.begin()));
  }
  if (dropped > 0) messages.push_back("and " + std::to_string(dropped) + " more lines refused");
  return messages;
}

std::string SettingsText::Write() {
  std::string out = "# dogweek settings: one key=value a line (docs/settings.md)\n";
  out += "version=" + std::to_string(kVersion) + "\n";
  for (const SettingsKey& k : Keys()) out += k.name + "=" + k.values[k.get()] + "\n";
  return out;
}

}  // namespace dw
