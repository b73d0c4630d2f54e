/*
 * Undoes a pause and handles the ways out of it. UnpauseGame hides the panel and then calls the
 * static UnPauseGameInner, which needs no panel and so can also be called without one. Leaving for
 * the main menu saves before the scene load is requested.
 */
#include "menus/PauseMenu.h"

#include "persistence/SaveSystem.h"
#include "platform/Application.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/World.h"
#include "shell/HudGroupObj.h"
#include "shell/SceneNames.h"
#include "time/DayClock.h"
#include "tricks/TrickGame.h"

namespace dw {

void PauseMenu::Describe(TypeBuilder<PauseMenu>& t) {
  t.Field("quitButton", &PauseMenu::quitButton);
  t.Op("UnpauseGame", &PauseMenu::UnpauseGame).Op("GotoMainMenu", &PauseMenu::GotoMainMenu);
}

void PauseMenu::Enabled() {
  if (quitButton && !Application::QuitAllowed()) quitButton->SetActive(false);
}

void PauseMenu::UnpauseGame() {
  Object().SetActive(false);
  UnPauseGameInner();
}

void PauseMenu::UnPauseGameInner() {
  // The HUD, its clock and the trick game may each be absent, so each is tested alone and the time
  // scale goes back to 1 in any case.
  if (HudGroupObj::staticThis && HudGroupObj::staticThis->dayClock) HudGroupObj::staticThis->dayClock->SetPaused(false);
  Time::SetScale(1);
  if (TrickGame::staticThis) TrickGame::staticThis->UnPauseGame();
}

void PauseMenu::GotoMainMenu() {
  if (HudGroupObj::staticThis) HudGroupObj::staticThis->PlaySound(HudGroupObj::AUDIO_CLIP_TYPE::MENU_SELECT, 1);
  SaveSystem::SaveDataOnLeaving();
  World::Current().RequestLoad(SceneNames::mainMenu);
}

}  // namespace dw
