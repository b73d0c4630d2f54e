// Writes snapshots as PNG files, quickly: a snapshot is looked at or compared, not archived, so it
// is compressed lightly (a tenth of the time of the default level for a file a little larger).
#pragma once
#include <string>

struct SDL_Surface;

namespace dw {

// Writes an ARGB8888 surface as an 8-bit RGB PNG (snapshots are opaque screens). False with
// `error` set when the file cannot be written; a partly written file is removed.
bool WritePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace dw
