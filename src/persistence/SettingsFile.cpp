/*
 * Carries the settings between the stored text and the live fields. Loading passes the file's
 * bytes to SettingsText, which sets the fields, and logs each line it refused; saving takes the
 * text of the live fields back to storage. A failed read or write ends in a log line, and the game
 * goes on with the values in memory.
 */
#include "persistence/SettingsFile.h"

#include "persistence/Settings.h"
#include "persistence/SettingsText.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace dw {

std::string SettingsFile::Path() { return Storage::DataPath() + fileName; }

void SettingsFile::Load() {
  const std::string path = Path();
  FileReadResult read = Storage::ReadFile(path, SettingsText::kMaxBytes);
  if (read.status == FileReadStatus::Missing) {
    // First start: nothing to read.
  } else if (read.status == FileReadStatus::TooLarge) {
    Log::Write("Settings: " + path + " is larger than " + std::to_string(SettingsText::kMaxBytes) +
               " bytes, not a settings file; the settings are the defaults");
  } else if (!read) {
    Log::Write("Settings: cannot read " + path + ": " + read.why + "; the settings are the defaults");
  } else {
    std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    for (const std::string& m : SettingsText::Read(text)) Log::Write("Settings: " + path + " " + m);
  }
  // Reached from each branch above, so the engine gets the live text size even on a first start.
  Settings::Apply();
}

bool SettingsFile::Save() {
  const std::string text = SettingsText::Write();
  if (Storage::WriteReplacing(Path(), std::vector<uint8_t>(text.begin(), text.end()))) return true;
  Log::Write("Settings: cannot write " + Path() + "; the settings hold until the game closes");
  return false;
}

}  // namespace dw
