// Installs the platform's frame systems (physics, UI routing, ...) into a World. The session calls it
// once after creating the World (then the backend adds its own), so every backend and the tests
// run the same frame.
#pragma once

namespace dw {
class World;
void InstallSystems(World& world);
}  // namespace dw
