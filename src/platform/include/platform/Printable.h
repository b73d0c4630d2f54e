// Text from outside (scene files, scripts, pipe lines, save files, the command line) on its way
// into a log line or a message: every control byte, NUL included, is written as \xNN, so a line
// stays one line, nothing in it moves the terminal's cursor, and no byte cuts it short.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace dw {

// The text with its control bytes (0x00-0x1f, 0x7f) escaped. With `maxBytes`, only the first
// that many bytes are kept, and "..." marks a text that was cut.
std::string Printable(std::string_view text, size_t maxBytes = std::string_view::npos);

// One "dogweek: MESSAGE" line on stderr, the message made printable: what the runner says when
// it refuses an argument, a script or a line.
void Complain(std::string_view message);

}  // namespace dw
