/*
 * Reads one pipe line into a command: cuts the comment, handles `step` itself and passes other
 * words to the script's parser.
 */
#include "platform/headless/PipeCommand.h"

#include <charconv>

namespace dw {

std::string ParsePipeLine(std::string_view line, PipeCommand& out) {
  out = PipeCommand{};
  std::vector<std::string> words = ScriptWords(line.substr(0, line.find('#')));
  if (words.empty()) return "";
  if (words[0] == "step") {
    std::string count;
    for (size_t i = 1; i < words.size(); ++i) count += (i > 1 ? " " : "") + words[i];
    long n = -1;
    auto r = std::from_chars(count.data(), count.data() + count.size(), n);
    // from_chars stops at the first character it can't use, so "5x" is caught by the end pointer,
    // an overflowing number by ec, and "-3" by the range.
    if (words.size() != 2 || r.ec != std::errc() || r.ptr != count.data() + count.size() || n < 1 ||
        n > kMostFramesPerStep)
      return "step needs a frame count from 1 to " + std::to_string(kMostFramesPerStep) + ", not '" +
             count.substr(0, 40) + "'";
    out.kind = PipeCommand::Kind::Step;
    out.frames = n;
    return "";
  }
  if (std::string why = ParseScriptCommand(words, out.script); !why.empty()) return why;
  out.kind = PipeCommand::Kind::Script;
  return "";
}

}  // namespace dw
