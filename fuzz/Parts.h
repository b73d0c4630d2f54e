// Splits a fuzz input into parts at lines "@@ NAME": the text before the first such line is the
// part named "", each later part is named by its line. Shared by the targets whose input is
// several files at once.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace fuzz {

inline void ForEachPart(std::string_view in,
                        const std::function<void(const std::string& name, std::string_view text)>& part) {
  std::string name;  // empty: the first part
  size_t start = 0;
  size_t pos = 0;
  while (pos <= in.size()) {
    size_t eol = in.find('\n', pos);
    if (eol == std::string_view::npos) eol = in.size();
    std::string_view line = in.substr(pos, eol - pos);
    if (line.starts_with("@@ ")) {
      part(name, in.substr(start, pos - start));
      name = std::string(line.substr(3));
      start = eol + 1 > in.size() ? in.size() : eol + 1;
    }
    pos = eol + 1;
  }
  part(name, in.substr(start));
}

}  // namespace fuzz
