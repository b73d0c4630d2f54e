#include "app/GameLayers.h"

#include "platform/Layers.h"
#include "platform/Physics.h"

namespace dw {

void ConfigureGameLayers() {
  // "Default": walls and solid furniture, what the dog's walk ray stops at; no trigger belongs
  // there. "Player": the dog's body and head. "Items": carryable things (triggers). "Doors":
  // trigger areas only the dog reaches: doors, warps, toggle volumes and the dog's bed. "NPC":
  // Iris and Grant.
  const int defaultLayer = Layers::Index("Default");
  const int player = Layers::Index("Player");
  const int items = Layers::Index("Items");
  const int doors = Layers::Index("Doors");
  const int npc = Layers::Index("NPC");
  // Doors and item pick-ups fire for any collider that enters, so only the dog may reach them.
  for (int other : {defaultLayer, items, doors, npc}) {
    Physics::SetLayersCollide(doors, other, false);
    Physics::SetLayersCollide(items, other, false);
  }
  // Characters walk their paths through each other and the furniture; they meet only the dog.
  Physics::SetLayersCollide(npc, defaultLayer, false);
  Physics::SetLayersCollide(npc, npc, false);
  (void)player;
}

}  // namespace dw
