// dogweek-test-runner: the game's runner with the parts that exist only for tests (the stand-in
// walker of the npc test scenes) registered and probed. Scenario tests on test scenes use it; the
// game binary stays free of them.
#include "PathWalkerTest.h"
#include "app/GameMain.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace {

void RegisterTestParts(dw::TypeRegistry& r) { r.Register<dw::PathWalkerTest>("PathWalkerTest"); }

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

}  // namespace

int main(int argc, char** argv) { return dw::GameMain(argc, argv, {&RegisterTestParts, &AddWalker}); }
