// Feeds arbitrary text to the settings file's reader, as the data folder (or a page's storage) may
// hold anything under its name. Beyond not crashing: the reader says a bounded number of things,
// every setting it leaves is one of its choices, and what the live settings write reads back
// without a word and changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "persistence/Settings.h"
#include "persistence/SettingsText.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dw::Settings::ResetStatics();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto messages = dw::SettingsText::Read(text);
  Check(messages.size() <= dw::SettingsText::kMaxMessages + 1);
  for (const auto& m : messages) Check(m.size() < 400 && m.find('\n') == std::string::npos);
  for (const auto& k : dw::SettingsText::Keys()) Check(k.get() < k.values.size());

  const std::string written = dw::SettingsText::Write();
  Check(written.size() < dw::SettingsText::kMaxBytes);
  Check(dw::SettingsText::Read(written).empty());
  Check(dw::SettingsText::Write() == written);
  return 0;
}
