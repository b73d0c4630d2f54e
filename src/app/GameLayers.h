// Which collision layers of the game touch. Layers are named in the scene files; this is the one
// place that says how they meet, so a door cannot be opened by an item or a character.
#pragma once

namespace dw {
// Call after the physics statics are reset (program start, each test world).
void ConfigureGameLayers();
}  // namespace dw
