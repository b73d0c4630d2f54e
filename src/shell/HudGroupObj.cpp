#include "shell/HudGroupObj.h"

#include "dog/DoorObj.h"
#include "dog/PlayerDog.h"
#include "dog/TouchDot.h"
#include "menus/PauseMenu.h"
#include "npc/GrantNPC.h"
#include "npc/IrisNPC.h"
#include "persistence/SaveSystem.h"
#include "persistence/SettingsFile.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/TypeBuilder.h"
#include "platform/World.h"
#include "shell/DayCard.h"
#include "shell/DayLivePicker.h"
#include "shell/DayRecord.h"
#include "shell/SceneNames.h"
#include "shell/SoundCaptions.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"
#include "tricks/TrickGame.h"

namespace dw {

namespace {

void Show(const Ref<SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
template <class T>
void ShowPart(const Ref<T>& part, bool on) {
  if (part) part->Object().SetActive(on);
}

// The sleep test reads the last state of a character whose scene has gone (its memory stays valid
// while the Ref holds it); a character that never existed in this run counts as awake.
template <class T>
bool Asleep(const Ref<T>& who) {
  return who.IsSet() && who->IsSleeping();
}

}  // namespace

void HudGroupObj::Describe(TypeBuilder<HudGroupObj>& t) {
  t.Field("containerObj", &HudGroupObj::containerObj)
      .Field("helpPanel", &HudGroupObj::helpPanel)
      .Field("touchDot", &HudGroupObj::touchDot)
      .Field("coverObj", &HudGroupObj::coverObj)
      .Field("dayClock", &HudGroupObj::dayClock)
      .Field("emotionObj", &HudGroupObj::emotionObj)
      .Field("alertComingHome", &HudGroupObj::alertComingHome)
      .Field("pauseMenu", &HudGroupObj::pauseMenu)
      .Field("pauseButtonReg", &HudGroupObj::pauseButtonReg)
      .Field("pauseButtonTrick", &HudGroupObj::pauseButtonTrick)
      .Field("quitConfirm", &HudGroupObj::quitConfirm)
      .Field("dayCard", &HudGroupObj::dayCard);
  DescribeAudio(t);

  t.Op("SaveNeeded", &HudGroupObj::SaveNeeded)
      .Op("LoadNeeded", &HudGroupObj::LoadNeeded)
      .Op("DoNewLoad", &HudGroupObj::DoNewLoad)
      .Op("SetGameplayUse", &HudGroupObj::SetGameplayUse)
      .Op("SetMenuUse", &HudGroupObj::SetMenuUse)
      .Op("ToggleTrickMenu", &HudGroupObj::ToggleTrickMenu)
      .Op("StartMorning", &HudGroupObj::StartMorning)
      .Op("GoneToWork", &HudGroupObj::GoneToWork)
      .Op("HomeFromWork", &HudGroupObj::HomeFromWork)
      .Op("OpenHelpPanel", &HudGroupObj::OpenHelpPanel)
      .Op("CloseHelpPanel", &HudGroupObj::CloseHelpPanel)
      .Op("PauseGame", &HudGroupObj::PauseGame)
      .Op("PauseGameTime", &HudGroupObj::PauseGameTime)
      .Op("UnpauseGameTime", &HudGroupObj::UnpauseGameTime)
      .Op("AskToQuit", &HudGroupObj::AskToQuit)
      .Op("CloseQuitConfirm", &HudGroupObj::CloseQuitConfirm)
      .Op("QuitGame", &HudGroupObj::QuitGame)
      .Op("ClearMouseController", static_cast<void (HudGroupObj::*)()>(&HudGroupObj::ClearMouseController))
      .Op("AddRemoveDayLiveObjs", &HudGroupObj::AddRemoveDayLiveObjs)
      .Op("GotoHome", &HudGroupObj::GotoHome)
      .Op("GotoMainMenu", &HudGroupObj::GotoMainMenu)
      .Op("AdvanceProgress", &HudGroupObj::AdvanceProgress);
}

void HudGroupObj::ResetStatics() {
  staticThis.Reset();
  currentState = STATES::READY;
  currentStateTime = 0;
  mouseController.Reset();
  resetAfterTraining = false;
  forceDayIndex = -1;
}

// ---- lifecycle ------------------------------------------------------------------------------

void HudGroupObj::Created() {
  if (staticThis && staticThis.Get() != this) {
    // A scene of its own carried this copy. Switch it off before its HUD parts are created, so
    // its clock, help panel and handler never act in the frame before it is removed.
    Object().SetActive(false);
    Destroy(Object());
    return;
  }
  // The first controller of a run is the game starting: the player's settings apply from its
  // first frame, whichever scene it starts on.
  if (!staticThis.IsSet()) SettingsFile::Load();
  // Before the first sound: the captions hear everything from the morning's music on.
  Audio::onStart = [](const AudioClip& clip) { SoundCaptions::Heard(clip); };
  staticThis = Object().Get<HudGroupObj>();
  KeepOnLoad(Object());
  StartAudio();
  playerProgress = 0;
}

void HudGroupObj::Started() {
  if (IsCopy()) return;
  StartMorning();
  Show(alertComingHome, false);
}

void HudGroupObj::SetState(STATES newState) {
  currentState = newState;
  currentStateTime = 0;
  Log::Write("HUD SetState " + EnumName(newState));
  switch (newState) {
    case STATES::READY:
      ShowPart(emotionObj, true);
      Show(coverObj, false);
      break;
    case STATES::SAVE_NEEDED:
    case STATES::LOAD_NEEDED: Show(coverObj, true); break;
    case STATES::DAY_CHANGE:
      ShowPart(emotionObj, false);
      if (dayClock) dayClock->SetDayChangeOverlay(true);
      AddRemoveDayLiveObjs();
      if (dayCard) dayCard->Rearm();
      break;
    case STATES::MORNING_STARTS:
      if (dayClock) dayClock->SetNextDay();
      AddRemoveDayLiveObjs();
      // A character not live in this scene is waiting in another one; it starts its own day there.
      if (IrisNPC::staticThis) IrisNPC::staticThis->ResetForNextDay();
      if (GrantNPC::staticThis) GrantNPC::staticThis->ResetForNextDay();
      if (dayClock) dayClock->SetDayChangeOverlay(false);
      if (dayClock && emotionObj) DayRecord::Begin(dayClock->calenderDayNum, emotionObj->emotionNumber);
      SaveSystem::SaveDataCurrentLevel();
      break;
    case STATES::SAVING:
    case STATES::SAVE_FINISHED:
    case STATES::LOADING:
    case STATES::FIRST_MORNING: break;
  }
}

void HudGroupObj::FrameUpdate() {
  if (IsCopy()) return;
  PauseOnFocusLoss();
  SaveWhenHidden();
  AudioFrameUpdate();
  currentStateTime += Time::Delta();
  switch (currentState) {
    case STATES::READY:
      // Closed from outside (a page reloaded or left): save now, as leaving for the menu does.
      if (Application::Closing()) {
        SaveNeeded();
        break;
      }
      if (!EndOfDayCheck()) return;  // sent home: the quit key waits for the next frame
      break;
    case STATES::SAVE_NEEDED: SetState(STATES::SAVING); break;
    case STATES::SAVING:
      // The level file and the player file, where the scene has a level file; elsewhere (a menu,
      // a story, the credits) nothing has changed since the last of them was written.
      SaveSystem::SaveDataOnLeaving();
      SetState(STATES::SAVE_FINISHED);
      break;
    case STATES::SAVE_FINISHED: break;
    case STATES::LOAD_NEEDED: SetState(STATES::LOADING); break;
    case STATES::LOADING: LevelRestore(); break;
    case STATES::DAY_CHANGE:
      if (currentStateTime > 3.0f && !HoldForDayCard()) SetState(STATES::MORNING_STARTS);
      break;
    case STATES::MORNING_STARTS:
      if (currentStateTime > 1.0f) SetState(STATES::READY);
      break;
    case STATES::FIRST_MORNING: break;
  }
  if (Input::EscapePressed()) Back();
  FinishQuit();
}

bool HudGroupObj::HoldForDayCard() {
  if (!dayCard) return false;
  switch (dayCard->State()) {
    case DayCard::STATES::CLOSED: dayCard->Open(); return true;
    case DayCard::STATES::SHOWN: return true;
    case DayCard::STATES::DISMISSED:
      if (!dayCard->DismissedBefore(Time::Frame())) return true;
      // The card held the game still; the morning runs on the clock again.
      Time::SetScale(1);
      return false;
  }
  return false;
}

bool HudGroupObj::EndOfDayCheck() {
  Show(alertComingHome, DayClock::NPC_ComingHome());

  // The day ends only where the household lives. Elsewhere the forced change at ten to midnight
  // would race the ending's walk (and put a Grant to bed who is not there), or cut into a story,
  // a training game or a menu; those scenes hand back to the house, and the check resumes there.
  const std::string& scene = World::Current().ActiveSceneName();
  const bool dayScene = scene == sceneNameHouse || scene == sceneNameNeighborhood;
  if (dayScene && DayClock::NPC_TimeForBedIris() && Asleep(IrisNPC::staticThis) && Asleep(GrantNPC::staticThis) &&
      Asleep(PlayerDog::staticThis)) {
    SetState(STATES::DAY_CHANGE);
    return true;
  }
  if (DayClock::DayIsOverForceLoadHome() && scene == sceneNameNeighborhood) {
    GotoHome();
    return false;
  }
  if (dayScene && DayClock::DayIsOverForceChange()) {
    // Only the characters of this scene lie down; one left in another scene is reset there.
    if (IrisNPC::staticThis) IrisNPC::staticThis->StartSleeping();
    if (GrantNPC::staticThis) GrantNPC::staticThis->StartSleeping();
    if (PlayerDog::staticThis) PlayerDog::staticThis->StartSleeping();
    SetState(STATES::DAY_CHANGE);
    return true;
  }
  if (touchDot) touchDot->Follow(Input::PointerHeld());
  return true;
}

// ---- state requests -------------------------------------------------------------------------

void HudGroupObj::SaveNeeded() {
  if (currentState == STATES::READY) SetState(STATES::SAVE_NEEDED);
}

void HudGroupObj::LoadNeeded() { SetState(STATES::LOAD_NEEDED); }

void HudGroupObj::DoNewLoad() { SetState(STATES::LOADING); }

// ---- HUD modes ------------------------------------------------------------------------------

void HudGroupObj::SetGameplayUse() { Show(containerObj, true); }

void HudGroupObj::SetMenuUse() { Show(containerObj, false); }

void HudGroupObj::ToggleTrickMenu(bool trickMenuOn) {
  if (trickMenuOn) StopMusic();
  Show(pauseButtonReg, !trickMenuOn);
  Show(pauseButtonTrick, trickMenuOn);
  ShowPart(dayClock, !trickMenuOn);
}

void HudGroupObj::StartMorning() { ShowPart(emotionObj, true); }

void HudGroupObj::GoneToWork() {
  // The meter is the household's mood as Iris sees it: Grant setting off first (he goes at 10:00
  // while she may still be at home until after 11:00) leaves it up until she is away too.
  if (auto& iris = IrisNPC::staticThis; iris && !iris->GoneToWork()) return;
  ShowPart(emotionObj, false);
}

void HudGroupObj::HomeFromWork() {
  // On the last weekday the household comes home to the evening story, not to the meter.
  if (dayClock && dayClock->calenderDayNum == DayClock::lastDay) return;
  ShowPart(emotionObj, true);
}

void HudGroupObj::OpenHelpPanel() { Show(helpPanel, true); }

void HudGroupObj::CloseHelpPanel() {
  Show(helpPanel, false);
  // Opened from the pause menu, it closes back to it: the game stays paused under the menu.
  const bool paused = pauseMenu && pauseMenu->Object().ActiveInHierarchy();
  Time::SetScale(paused ? 0 : 1);
}

// ---- pause ----------------------------------------------------------------------------------

void HudGroupObj::PauseGame() {
  if (Time::Scale() == 0.0f) {
    if (pauseMenu) pauseMenu->UnpauseGame();
    return;
  }
  if (dayClock) dayClock->SetPaused(true);
  if (TrickGame::staticThis) TrickGame::staticThis->PauseGame();
  ShowPart(pauseMenu, true);
  Time::SetScale(0);
}

void HudGroupObj::PauseOnFocusLoss() {
  if (!Input::FocusLost() || Time::Scale() == 0.0f) return;  // already still: pausing would resume
  // Only where the player could press a pause button to come back from it.
  if (InPlay()) PauseGame();
}

// A hidden page may be ended without another frame: it keeps what leaving for the menu keeps, once
// per hiding. Only in play: mid-load the scene still shows what its file is about to replace.
void HudGroupObj::SaveWhenHidden() {
  if (!Application::Hidden()) {
    savedWhileHidden_ = false;
    return;
  }
  if (savedWhileHidden_ || currentState != STATES::READY) return;
  savedWhileHidden_ = true;
  SaveSystem::SaveDataOnLeaving();
}

void HudGroupObj::PauseGameTime() { Time::SetScale(0); }

void HudGroupObj::UnpauseGameTime() { Time::SetScale(1); }

// ---- mouse-controller lock ------------------------------------------------------------------

bool HudGroupObj::SetMouseController(const Ref<SceneObject>& newController) {
  // A holder whose scene has gone no longer holds the lock.
  if (mouseController) return false;
  mouseController = newController;
  return true;
}

void HudGroupObj::ClearMouseController(const Ref<SceneObject>& checkController) {
  if (mouseController.IsSet() && mouseController == checkController) mouseController.Reset();
}

void HudGroupObj::ClearMouseController() { mouseController.Reset(); }

// ---- registry -------------------------------------------------------------------------------

void HudGroupObj::FindEveryChild(SceneObject& newParent) {
  // A picker tags its object when the object is created, but an object authored inactive is not
  // created until it is first switched on: tag it here too, or a day-live object that starts off
  // would never be switched on for its days.
  auto tagPicker = [](SceneObject& o) {
    if (o.Get<DayLivePicker>()) o.SetTag(dayLiveTag);
  };
  tagPicker(newParent);
  for (auto& child : newParent.Children()) tagPicker(*child);

  if (newParent.CompareTag(saveMeTag)) saveObjList.push_back(newParent.Self());
  for (auto& child : newParent.Children())
    if (child->CompareTag(saveMeTag)) saveObjList.push_back(child->Self());
  if (newParent.CompareTag(dayLiveTag)) dayLiveList.push_back(newParent.Self());
  for (auto& child : newParent.Children())
    if (child->CompareTag(dayLiveTag)) dayLiveList.push_back(child->Self());
}

void HudGroupObj::AddRemoveDayLiveObjs() {
  if (!dayClock) return;
  for (auto& obj : dayLiveList) {
    if (!obj) continue;
    if (auto picker = obj->Get<DayLivePicker>()) picker->ToggleForDay(*dayClock);
  }
}

// ---- scene loading --------------------------------------------------------------------------

void HudGroupObj::SceneLoaded() {
  if (IsCopy()) return;
  World& world = World::Current();
  Log::Write(Object().Name() + "=================================================== Level Loaded");
  Ref<SceneObject> arrival = TakeArrivalPoint();
  if (PlayerDog::staticThis) PlayerDog::staticThis->FinishLoading(arrival);
  ClearMouseController();
  if (dayCard) dayCard->Close();
  saveObjList.clear();
  dayLiveList.clear();
  SetGameplayUse();
  for (auto& root : world.RootObjects())
    if (root) FindEveryChild(*root);
  for (auto& o : saveObjList) Log::Write(" saveObjList " + o->Name());
  for (auto& o : dayLiveList) Log::Write(" dayLiveList " + o->Name());
  Log::Write(" +++++++++++++ " + world.ActiveSceneName());
  Log::Write("Single");
  SetState(STATES::LOAD_NEEDED);
  Time::SetScale(1);
}

Ref<SceneObject> HudGroupObj::TakeArrivalPoint() {
  Ref<SceneObject> arrival;
  if (DoorObj::doorLoad) {
    // Several doors may carry the arrival tag; the last one found gives the point.
    for (auto& o : World::Current().FindAllWithTag(DoorObj::tagDoorExit))
      if (auto door = o->Get<DoorObj>()) arrival = door->doorExitPos;
    DoorObj::tagDoorExit = "";
    DoorObj::doorLoad = false;
  }
  return arrival;
}

void HudGroupObj::LevelRestore() {
  World& world = World::Current();
  const std::string& scene = world.ActiveSceneName();
  SaveSystem::LoadDataCurrentLevel();
  if (dayClock) dayClock->FinishLoadData();
  if (emotionObj) emotionObj->FinishLoadData();
  if (pauseMenu) pauseMenu->UnpauseGame();
  if (!SceneNames::IsCutsceneOrTricks(scene)) {
    PlayMusic(MUSIC_TYPE::DAY_TIME);
    PlayAmbient(AMBIENT_TYPE::INDOOR_DAY_TIME);
  }
  // After the day music, not before: the evening it sets (20:01) asks for the night music, as
  // every other evening does at 20:00, and the day track must not take its place.
  if (resetAfterTraining) {
    Log::Write(Object().Name() +
               "=================================================== LoadWatcher reset after training");
    if (staticThis) staticThis->SetAfterTraining();
    resetAfterTraining = false;
  }
  if (forceDayIndex >= 0) {
    if (dayClock) dayClock->ForceDay(forceDayIndex);
    forceDayIndex = -1;
  }
  // A day taken up from a save, or chosen, is a new day for the card; the same day again keeps what
  // was brought before the way out and back.
  if (dayClock && emotionObj) DayRecord::TakeUp(dayClock->calenderDayNum, emotionObj->emotionNumber);
  AddRemoveDayLiveObjs();
  SetState(STATES::READY);
  if (scene == sceneNameNeighborhood || scene == sceneNameNeighborhoodEnding) ShowPart(emotionObj, false);
  UpdateAmbientSounds();
  if (IrisNPC::staticThis) {
    if (playerProgress == 0) {
      playerProgress = 1;
      if (staticThis) staticThis->OpenHelpPanel();
      SaveSystem::SaveDataPlayer();
    }
    // A fresh Iris picks up the day where the dog left it.
    if (lastActiveSceneName == sceneNameNeighborhoodEnding)
      IrisNPC::staticThis->FinishLoadingFromNeighborhoodEnding();
    else if (lastActiveSceneName == sceneNameNeighborhood)
      IrisNPC::staticThis->FinishLoadingFromNeighborhood();
  }
  if (GrantNPC::staticThis && lastActiveSceneName == sceneNameNeighborhood)
    GrantNPC::staticThis->FinishLoadingFromNeighborhood();
  lastActiveSceneName = scene;
}

// ---- scene changes --------------------------------------------------------------------------

void HudGroupObj::GotoHome() {
  SaveSystem::SaveDataOnLeaving();
  World::Current().RequestLoad(sceneNameHouse);
}

void HudGroupObj::GotoMainMenu() {
  SaveSystem::SaveDataOnLeaving();
  World::Current().RequestLoad(SceneNames::mainMenu);
}

void HudGroupObj::SetAfterTraining() {
  Log::Write("SetAfterTraining");
  if (dayClock) dayClock->SetAfterTraining();
  if (IrisNPC::staticThis) IrisNPC::staticThis->SetAfterTraining();
  if (GrantNPC::staticThis) GrantNPC::staticThis->SetAfterTraining();
  if (PlayerDog::staticThis) PlayerDog::staticThis->SetAfterTraining();
}

void HudGroupObj::AdvanceProgress(int minValue) {
  if (playerProgress < minValue) playerProgress = minValue;
}

}  // namespace dw
