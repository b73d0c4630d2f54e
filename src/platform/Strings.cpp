#include "platform/Strings.h"

#include <map>
#include <memory>
#include <set>

#include "platform/Language.h"
#include "platform/Log.h"
#include "platform/Printable.h"

namespace dw {
namespace {

struct State {
  std::string assetsDir;
  std::string language = "en";
  int revision = 0;
  bool askedFor = false;
  // Every table read in the run stays here, by file: texts handed out point into them.
  std::map<std::string, std::unique_ptr<StringTable>, std::less<>> tables;
  const StringTable* english = nullptr;
  const StringTable* shown = nullptr;
  std::set<std::string, std::less<>> missingLogged;
};

State& S() {
  static State s;
  return s;
}

const StringTable& Empty() {
  static const StringTable empty;
  return empty;
}

// A translation whose list is not as long as English's would shift every line after it: for such
// a name English is shown, as for a missing one.
void DropMismatches(StringTable& t, const StringTable& english, const std::string& file) {
  for (auto it = t.entries.begin(); it != t.entries.end();) {
    const StringEntry* e = english.Find(it->first);
    if (!e) {
      Log::Write("Strings: " + file + ": " + it->first + ": is no name the game uses; left out");
      it = t.entries.erase(it);
    } else if (e->list != it->second.list || e->lines.size() != it->second.lines.size()) {
      Log::Write("Strings: " + file + ": " + it->first + ": has " + std::to_string(it->second.lines.size()) +
                 " lines where English has " + std::to_string(e->lines.size()) + "; English shown");
      it = t.entries.erase(it);
    } else {
      ++it;
    }
  }
}

const StringTable* Table(const std::string& code) {
  State& s = S();
  const std::string file = s.assetsDir + "/strings/" + code + ".json";
  if (auto it = s.tables.find(file); it != s.tables.end()) return it->second.get();
  auto t = std::make_unique<StringTable>();
  std::string error;
  if (!ReadStringTable(s.assetsDir, code, *t, error)) {
    Log::Write("Strings: " + Printable(error) + "; English shown");
    return nullptr;
  }
  if (code != "en" && s.english) DropMismatches(*t, *s.english, code + ".json");
  return s.tables.emplace(file, std::move(t)).first->second.get();
}

const StringEntry* Lookup(std::string_view key) {
  State& s = S();
  if (s.shown)
    if (const StringEntry* e = s.shown->Find(key)) return e;
  if (s.english)
    if (const StringEntry* e = s.english->Find(key)) return e;
  return nullptr;
}

// A name no table knows: the name stands in for its text, so it is seen and reported.
const std::vector<std::string>& Missing(std::string_view key) {
  State& s = S();
  static std::map<std::string, std::vector<std::string>, std::less<>> standIns;
  static const std::vector<std::string> tooMany{"?"};
  auto it = standIns.find(key);
  if (it == standIns.end()) {
    // Names come from code and scenes: few, but a hostile scene could name many.
    if (standIns.size() >= 1000) return tooMany;
    it = standIns.emplace(std::string(key), std::vector<std::string>{std::string(key)}).first;
  }
  if (s.missingLogged.size() < 1000 && s.missingLogged.emplace(key).second)
    Log::Write("Strings: no text for '" + Printable(key, kMaxStringKeyBytes) + "'");
  return it->second;
}

}  // namespace

bool Strings::Load(const std::string& assetsDir, const std::string& code) {
  State& s = S();
  s.assetsDir = assetsDir;
  s.english = Table("en");
  return Select(code);
}

bool Strings::Select(const std::string& code) {
  State& s = S();
  const StringTable* t = IsLanguage(code) ? Table(code) : nullptr;
  if (!IsLanguage(code)) Log::Write("Strings: no language '" + Printable(code, 32) + "'; English shown");
  s.language = t ? code : "en";
  s.shown = t ? t : s.english;
  ++s.revision;
  return t != nullptr && s.english != nullptr;
}

const std::string& Strings::Language() { return S().language; }
void Strings::SetAskedFor(bool asked) { S().askedFor = asked; }
bool Strings::AskedFor() { return S().askedFor; }
int Strings::Revision() { return S().revision; }

const std::string& Strings::Text(std::string_view key) { return List(key).front(); }

const std::vector<std::string>& Strings::List(std::string_view key) {
  if (const StringEntry* e = Lookup(key)) return e->lines;
  return Missing(key);
}

std::string Strings::Fill(std::string_view pattern, std::initializer_list<std::string> args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '9') {
      auto n = static_cast<size_t>(pattern[i + 1] - '0');
      if (n < args.size()) {
        out += *(args.begin() + n);
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string Strings::Format(std::string_view key, std::initializer_list<std::string> args) {
  return Fill(Text(key), args);
}

const StringTable& Strings::English() {
  const StringTable* e = S().english;
  return e ? *e : Empty();
}

void Strings::ResetStatics() {
  State& s = S();
  s.shown = s.english;
  s.language = "en";
  s.askedFor = false;
  ++s.revision;
}

}  // namespace dw
