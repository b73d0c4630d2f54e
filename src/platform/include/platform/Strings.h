// Strings: every text the player reads, in the chosen language, by its stable name.
//
// English (assets/strings/en.json) is always loaded and answers any name the chosen language lacks;
// a name neither knows reads as the name itself, logged once, so a missing text shows up on the
// screen instead of as a crash. Tables once loaded are kept for the run, so the references handed
// out stay valid after a change of language (which only re-labels what is shown next).
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StringTable.h"

namespace dw {

class Strings {
 public:
  // Reads English and then `code` (one of Languages()) from `assetsDir`, and makes `code` the
  // language shown. A bad or missing table is logged and leaves English in its place; false then.
  static bool Load(const std::string& assetsDir, const std::string& code);
  // Switches to another language from the same assets folder (Load's folder).
  static bool Select(const std::string& code);
  // The language shown: one of Languages().
  static const std::string& Language();
  // Whether the language shown was asked for by name at start (--lang) rather than taken from the
  // system: a language the player chose and the game kept does not override an explicit one.
  static void SetAskedFor(bool asked);
  static bool AskedFor();
  // Bumped at every change of language, so labels can tell they are stale.
  static int Revision();

  static const std::string& Text(std::string_view key);
  // A list's lines (a single text reads as a list of one).
  static const std::vector<std::string>& List(std::string_view key);
  // The text with "{0}", "{1}", ... replaced by `args`.
  static std::string Format(std::string_view key, std::initializer_list<std::string> args);
  static std::string Fill(std::string_view pattern, std::initializer_list<std::string> args);

  // The tables as loaded, for the suite's checks of the shipped languages.
  static const StringTable& English();

  static void ResetStatics();
};

}  // namespace dw
