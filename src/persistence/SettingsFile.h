// SettingsFile: the settings (Settings.h) in the data folder as "settings.txt", through the same
// Storage as the saves, so the browser keeps it among its records too. Load at start; Save after
// each change. What cannot be read or trusted is logged with the file's path and the line, and the
// setting keeps its value; the file itself is left alone (the next change writes it whole).
#pragma once
#include <string>

namespace dw {

class SettingsFile {
 public:
  static inline const std::string fileName = "/settings.txt";  // appended to the data folder
  static std::string Path();
  // Reads the file if there is one and applies it (Settings::Apply); a missing file is no fault.
  static void Load();
  // Writes every setting; false (and one log line) when the storage refused, the old file kept.
  static bool Save();
};

}  // namespace dw
