#include "menus/CreditsScene.h"

#include "menus/MenuCalls.h"
#include "platform/TypeBuilder.h"

namespace dw {

void CreditsScene::Describe(TypeBuilder<CreditsScene>& t) {
  t.Op("GotoOptionsMenu", &CreditsScene::GotoOptionsMenu).Op("GotoMainMenu", &CreditsScene::GotoMainMenu);
}

void CreditsScene::Started() {
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->SetMenuUse();
}

void CreditsScene::GotoOptionsMenu() {
  menu::SelectSound();
  menu::Load("optionsMenu");
}

void CreditsScene::GotoMainMenu() {
  menu::SelectSound();
  menu::Load("mainMenu");
}

}  // namespace dw
