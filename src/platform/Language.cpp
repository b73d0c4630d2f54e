#include "platform/Language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace dw {

bool IsLanguage(std::string_view code) {
  return std::find(kLanguages.begin(), kLanguages.end(), code) != kLanguages.end();
}

std::string LanguageOfLocale(std::string_view locale) {
  // The language and the country, whatever stands between or after them ("_", "-", ".", "@").
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  std::string lang;
  size_t i = 0;
  while (i < locale.size() && lang.size() < 8 && std::isalpha(static_cast<unsigned char>(locale[i])))
    lang += lower(locale[i++]);
  if (lang == "en" || lang == "es" || lang == "de" || lang == "fr") return lang;
  if (lang == "pt") return "pt-BR";
  return {};
}

std::string LanguageOfList(const std::vector<std::string>& preferred) {
  for (const auto& p : preferred)
    if (auto code = LanguageOfLocale(p); !code.empty()) return code;
  return "en";
}

std::string LanguageOfEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    // The first one set decides, as it does for every other program's messages.
    auto code = LanguageOfLocale(v);
    return code.empty() ? "en" : code;
  }
  return "en";
}

}  // namespace dw
