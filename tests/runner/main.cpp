// dogweek-test-runner: the game's runner with the parts that exist only for tests (the stand-in
// walker of the npc test scenes) registered and probed, and the presses the game has seen.
// Scenario tests on test scenes use it; the game binary stays free of them.
#include <vector>

#include "PathWalkerTest.h"
#include "app/GameMain.h"
#include "npc/PathNode.h"
#include "platform/Input.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace {

void RegisterTestParts(dw::TypeRegistry& r) { r.Register<dw::PathWalkerTest>("PathWalkerTest"); }

// Where each press the game saw began, in screen pixels: the desktop's press tests probe every
// frame and compare them with the clicks they made. A long run keeps the first ones.
void AddPresses(nlohmann::json& j) {
  static std::vector<dw::Vec2> presses;
  if (dw::Input::PointerPressed() && presses.size() < 1000) presses.push_back(dw::Input::PointerPosition());
  j["presses"] = nlohmann::json::array();
  for (dw::Vec2 p : presses) j["presses"].push_back({p.x, p.y});
}

void AddWalker(nlohmann::json& j) {
  using namespace dw;
  using json = nlohmann::json;
  // The key is left out where there is no walker.
  if (World::Exists())
    if (auto w = World::Current().FindFirst<PathWalkerTest>()) {
      Vec3 p = w->Object().Position();
      auto& speech = w->textBubble;
      auto& thought = w->thoughtBubble;
      j["walker"] = {{"state", EnumName(w->currentState)},
                     {"x", p.x},
                     {"y", p.y},
                     {"node", w->targetNode ? json(w->targetNode->Object().Name()) : json(nullptr)},
                     {"speech", speech && speech->Object().ActiveSelf() && speech->textObj ? json(speech->textObj->text)
                                                                                           : json(nullptr)},
                     {"thought", thought && thought->Object().ActiveSelf() ? json(w->ShownThought()) : json(nullptr)}};
    }
}

void ProbeTestParts(nlohmann::json& j) {
  AddPresses(j);
  AddWalker(j);
}

}  // namespace

int main(int argc, char** argv) { return dw::GameMain(argc, argv, {&RegisterTestParts, &ProbeTestParts}); }
