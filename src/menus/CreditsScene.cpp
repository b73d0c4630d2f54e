/*
 * Puts the HUD into menu use when the credits start, if the controller exists, and offers two
 * buttons that play the select sound and then request the options or title scene.
 */
#include "menus/CreditsScene.h"

#include "menus/MenuCalls.h"
#include "platform/TypeBuilder.h"
#include "shell/SceneNames.h"

namespace dw {

void CreditsScene::Describe(TypeBuilder<CreditsScene>& t) {
  t.Op("GotoOptionsMenu", &CreditsScene::GotoOptionsMenu).Op("GotoMainMenu", &CreditsScene::GotoMainMenu);
}

void CreditsScene::Started() {
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->SetMenuUse();
}

void CreditsScene::GotoOptionsMenu() {
  menu::SelectSound();
  menu::Load(SceneNames::optionsMenu);
}

void CreditsScene::GotoMainMenu() {
  menu::SelectSound();
  menu::Load(SceneNames::mainMenu);
}

}  // namespace dw
