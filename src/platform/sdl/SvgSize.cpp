/*
 * Rewrites the root start tag of an SVG text so the picture fills a given pixel size, working on
 * the text directly. SizedSvg finds the tag, collects its attributes and puts a new tag between
 * the untouched text before and after it. A tag it cannot read gives nullopt instead of a
 * half-changed picture.
 */
#include "platform/sdl/SvgSize.h"

#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

namespace dw {

namespace {

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A length in user units ("120", "120px"); nullopt for anything else (percentages, other units).
std::optional<double> PlainLength(const std::string& v) {
  if (v.empty()) return std::nullopt;
  char* end = nullptr;
  double d = std::strtod(v.c_str(), &end);
  std::string rest(end);
  // Written as !(d > 0) so that NaN is refused along with zero and negatives; the upper limit also
  // stops infinity.
  if (end == v.c_str() || !(rest.empty() || rest == "px") || !(d > 0) || d > 1e7) return std::nullopt;
  return d;
}

}  // namespace

std::optional<std::string> SizedSvg(const std::string& svg, int w, int h) {
  if (w <= 0 || h <= 0) return std::nullopt;
  // The root's start tag: "<svg" followed by a space or the tag's end.
  size_t open = 0;
  for (;; ++open) {
    open = svg.find("<svg", open);
    if (open == std::string::npos) return std::nullopt;
    // A longer element name that merely begins with "<svg" is passed over.
    if (open + 4 < svg.size() && (Space(svg[open + 4]) || svg[open + 4] == '>' || svg[open + 4] == '/')) break;
  }
  std::vector<std::pair<std::string, std::string>> attrs;  // value with its quotes
  size_t at = open + 4;
  for (;;) {
    while (at < svg.size() && Space(svg[at])) ++at;
    if (at >= svg.size()) return std::nullopt;
    // `at` stays on this character, so the final line copies the tag's own ending, "/>" or ">".
    if (svg[at] == '>' || svg[at] == '/') break;
    size_t name = at;
    while (at < svg.size() && !Space(svg[at]) && svg[at] != '=' && svg[at] != '>' && svg[at] != '/') ++at;
    std::string key = svg.substr(name, at - name);
    while (at < svg.size() && Space(svg[at])) ++at;
    if (key.empty() || at >= svg.size() || svg[at] != '=') return std::nullopt;
    ++at;
    while (at < svg.size() && Space(svg[at])) ++at;
    if (at >= svg.size() || (svg[at] != '"' && svg[at] != '\'')) return std::nullopt;
    size_t close = svg.find(svg[at], at + 1);
    if (close == std::string::npos) return std::nullopt;
    attrs.emplace_back(key, svg.substr(at, close + 1 - at));
    at = close + 1;
  }
  auto value = [&](const char* key) -> std::optional<std::string> {
    for (auto& [k, v] : attrs)
      if (k == key) return v.substr(1, v.size() - 2);
    return std::nullopt;
  };
  std::string tag = "<svg";
  // These three are written anew below, and XML allows an attribute only once per tag.
  for (auto& [k, v] : attrs)
    if (k != "width" && k != "height" && k != "preserveAspectRatio") tag += " " + k + "=" + v;
  // Without a viewBox the content would not scale: width="120" height="80px" gives the box "0 0
  // 120.000000 80.000000".
  if (!value("viewBox")) {
    // The picture's own size becomes the box its content is drawn in.
    auto ow = PlainLength(value("width").value_or("")), oh = PlainLength(value("height").value_or(""));
    if (!ow || !oh) return std::nullopt;
    tag += " viewBox=\"0 0 " + std::to_string(*ow) + " " + std::to_string(*oh) + "\"";
  }
  tag += " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" preserveAspectRatio=\"none\"";
  return svg.substr(0, open) + tag + svg.substr(at);
}

}  // namespace dw
