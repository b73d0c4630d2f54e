// Installs the platform's frame systems (physics, UI routing, ...) into a World. Backends call it
// once after creating the World so that desktop, headless and tests run the same frame.
#pragma once

namespace dw {
class World;
void InstallSystems(World& world);
}  // namespace dw
