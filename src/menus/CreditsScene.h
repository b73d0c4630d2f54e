// CreditsScene: who made the game. Hides the HUD when it starts; its buttons lead back.
#pragma once
#include "platform/Behaviour.h"
#include "platform/Describe.h"

namespace dw {

class CreditsScene : public Behaviour {
 public:
  static void Describe(TypeBuilder<CreditsScene>& t);
  void Started() override;
  void GotoOptionsMenu();
  void GotoMainMenu();
};

}  // namespace dw
