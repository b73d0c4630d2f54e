#include "platform/StringTable.h"

#include <nlohmann/json.hpp>

#include "platform/FileRead.h"
#include "platform/Printable.h"

namespace dw {
namespace {

using Json = nlohmann::json;

bool GoodKey(std::string_view key) {
  if (key.empty() || key.size() > kMaxStringKeyBytes) return false;
  for (char c : key) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// What is wrong with one text, or empty. A line break is the only control byte a text may hold:
// the rest would move the cursor of whoever reads it in a log.
std::string TextFault(const Json& v) {
  if (!v.is_string()) return "is not a text";
  const auto& s = v.get_ref<const std::string&>();
  if (s.size() > kMaxStringTextBytes) return "is longer than " + std::to_string(kMaxStringTextBytes) + " bytes";
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\n') || u == 0x7f) return "holds a control character";
  }
  return {};
}

}  // namespace

bool ParseStringTable(std::string_view text, const std::string& file, StringTable& out, std::string& error) {
  out = {};
  if (text.size() > kMaxStringFileBytes) {
    error = file + ": is larger than " + std::to_string(kMaxStringFileBytes) + " bytes";
    return false;
  }
  Json j;
  try {
    // Names hold texts or lists of texts: nothing deeper than two levels is meant, so anything
    // deeper is refused while it is read rather than built.
    j = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
      if (depth > 2) throw std::runtime_error("nested deeper than a list of texts");
      return true;
    });
  } catch (const std::exception& e) {
    error = file + ": bad JSON: " + e.what();
    return false;
  }
  if (!j.is_object()) {
    error = file + ": is not an object of names and texts";
    return false;
  }
  if (j.size() > kMaxStringKeys) {
    error = file + ": holds more than " + std::to_string(kMaxStringKeys) + " names";
    return false;
  }
  StringTable table;
  for (const auto& [key, value] : j.items()) {
    const std::string at = file + ": " + Printable(key, kMaxStringKeyBytes) + ": ";
    if (!GoodKey(key)) {
      error =
          at + "a name is letters, digits, '.', '_' or '-', at most " + std::to_string(kMaxStringKeyBytes) + " of them";
      return false;
    }
    StringEntry e;
    if (value.is_array()) {
      e.list = true;
      if (value.empty() || value.size() > kMaxStringListLines) {
        error = at + "a list holds 1 to " + std::to_string(kMaxStringListLines) + " texts";
        return false;
      }
      for (size_t i = 0; i < value.size(); ++i) {
        if (auto why = TextFault(value[i]); !why.empty()) {
          error = at + "line " + std::to_string(i + 1) + " " + why;
          return false;
        }
        e.lines.push_back(value[i].get<std::string>());
      }
    } else {
      if (auto why = TextFault(value); !why.empty()) {
        error = at + why + " (nor a list of texts)";
        return false;
      }
      e.lines.push_back(value.get<std::string>());
    }
    table.entries.emplace(key, std::move(e));
  }
  out = std::move(table);
  return true;
}

bool ReadStringTable(const std::string& assetsDir, const std::string& code, StringTable& out, std::string& error) {
  std::string text;
  if (!ReadBoundedText(assetsDir + "/strings/" + code + ".json", kMaxStringFileBytes, text, error)) return false;
  return ParseStringTable(text, assetsDir + "/strings/" + code + ".json", out, error);
}

}  // namespace dw
