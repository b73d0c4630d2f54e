// Escape and the back gesture never end the game at once: a day played since six would be lost.
// They step back one layer, pause play, or ask first; quitting saves as closing the window does.
#include "menus/PauseMenu.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/UiFocus.h"
#include "shell/DayCard.h"
#include "shell/HudGroupObj.h"

namespace dw {

namespace {
bool Shown(const Ref<SceneObject>& o) { return o && o->ActiveInHierarchy(); }
}  // namespace

bool HudGroupObj::InPlay() const { return Shown(pauseButtonReg) || Shown(pauseButtonTrick); }

void HudGroupObj::Back() {
  if (quitting_) return;
  if (Shown(quitConfirm)) {
    CloseQuitConfirm();
  } else if (dayCard && dayCard->Shown()) {
    dayCard->Dismiss();
  } else if (UiFocus::PressBackButton()) {
    // A question the scene asks of its own (the options' reset) is answered by its safe button.
  } else if (Shown(helpPanel)) {
    CloseHelpPanel();
  } else if (pauseMenu && pauseMenu->Object().ActiveInHierarchy()) {
    pauseMenu->UnpauseGame();
  } else if (InPlay()) {
    PauseGame();
  } else if (Application::QuitAllowed()) {
    AskToQuit();
  }
}

void HudGroupObj::AskToQuit() {
  if (!quitConfirm) return;
  PlaySound(AUDIO_CLIP_TYPE::MENU_SELECT, 1);
  quitConfirm->SetActive(true);
}

void HudGroupObj::CloseQuitConfirm() {
  if (quitConfirm) quitConfirm->SetActive(false);
}

void HudGroupObj::QuitGame() {
  if (quitting_) return;
  Log::Write("quit the game");
  quitting_ = true;
  // The controller's closing save: in play it writes the player and level files over the next
  // frames, as a window closed from outside; elsewhere there is nothing unsaved.
  Application::RequestClose();
}

void HudGroupObj::FinishQuit() {
  if (!quitting_) return;
  // READY turns into a save on the next frame of a closing game; the other states save nothing.
  const bool saving =
      currentState == STATES::READY || currentState == STATES::SAVE_NEEDED || currentState == STATES::SAVING;
  if (!saving) Application::Quit();
}

}  // namespace dw
