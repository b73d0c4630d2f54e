// Language: the languages the game is written in and how a system's own choice maps onto them.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

// Codes as the string files are named (assets/strings/CODE.json), English first.
inline constexpr std::array<std::string_view, 5> kLanguages{"en", "es", "de", "fr", "pt-BR"};

bool IsLanguage(std::string_view code);

// One of kLanguages for a locale name ("de_DE.UTF-8", "fr_CA", "pt_BR@euro", "es-419", "en-GB"),
// empty when none fits. Portuguese of any country reads the Brazilian table, which it understands.
std::string LanguageOfLocale(std::string_view locale);

// The first of `preferred` (most wanted first: a browser's list) that is one of kLanguages, else "en".
std::string LanguageOfList(const std::vector<std::string>& preferred);

// The desktop's: LC_ALL, then LC_MESSAGES, then LANG, as a program's messages follow them; "C" and
// "POSIX" say nothing about a language, so English.
std::string LanguageOfEnvironment();

}  // namespace dw
