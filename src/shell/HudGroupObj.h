// HudGroupObj: the persistent game controller. One lives for the whole run (created with the
// first scene that carries one; later copies remove themselves). It owns the HUD, sequences
// saving, loading and the change from one day to the next, and watches for the end of the day.
// Everything else reaches it through staticThis.
#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "time/DayClock.h"
#include "time/EmotionHUDObj.h"

namespace dw {

class TouchDot;
class PauseMenu;

class HudGroupObj : public Behaviour {
 public:
  enum class STATES {
    READY = 0,
    SAVE_NEEDED = 1,
    SAVING = 2,
    SAVE_FINISHED = 3,
    LOAD_NEEDED = 4,
    LOADING = 5,
    DAY_CHANGE = 6,
    MORNING_STARTS = 7,
    FIRST_MORNING = 8,
  };

  // ---- scene wiring and per-instance state (declaration order is the documented order) ----
  Ref<SceneObject> containerObj;  // every gameplay HUD element lives under it
  // (the audio director's channels and clip tables are declared in their own block below)
  Ref<SceneObject> helpPanel;
  Ref<TouchDot> touchDot;
  Ref<SceneObject> coverObj;  // full screen, shown while a save or load is pending
  std::vector<Ref<SceneObject>> saveObjList;  // "SaveMe" objects of the active scene, in file order
  std::vector<Ref<SceneObject>> dayLiveList;  // "DayLive" objects of the active scene
  Ref<DayClock> dayClock;
  Ref<EmotionHUDObj> emotionObj;
  Ref<SceneObject> alertComingHome;
  Ref<PauseMenu> pauseMenu;
  Ref<SceneObject> pauseButtonReg;
  Ref<SceneObject> pauseButtonTrick;
  std::string lastActiveSceneName;  // scene of the previous level restore
  int playerProgress = 0;           // 0 new game, 1 the house has been entered once

  // ---- audio director: fields ----
  // Music tracks by index into the music clips; 500 is no sound.
  enum class MUSIC_TYPE { DAY_TIME = 0, NIGHT_TIME = 1, GET_READY_FOR_WORK = 2, NO_SOUND = 500 };

  // ---- class-wide ----
  static inline Ref<HudGroupObj> staticThis;
  static inline STATES currentState = STATES::READY;  // shared by every instance, copies included
  static inline float currentStateTime = 0;           // seconds of game time in currentState
  static inline Ref<SceneObject> mouseController;     // holder of the mouse-controller lock
  static inline const std::string saveMeTag = "SaveMe";
  static inline const std::string dayLiveTag = "DayLive";
  static inline bool resetAfterTraining = false;  // one-shot request for the next level restore
  static inline int forceDayIndex = -1;           // one-shot request; -1 = none
  static inline const std::string sceneNameHouse = "house";
  static inline const std::string sceneNameNeighborhood = "neighborhood";
  static inline const std::string sceneNameNeighborhoodEnding = "neighborhood_Ending";

  static void Describe(TypeBuilder<HudGroupObj>& t);
  static void ResetStatics();

  // ---- lifecycle ----
  void Created() override;
  void Started() override;
  void FrameUpdate() override;
  void SceneLoaded() override;  // the scene-loaded handler

  // ---- state requests ----
  void SaveNeeded();
  bool SaveFinished() const { return currentState == STATES::SAVE_FINISHED; }
  bool GameplayActive() const { return currentState == STATES::READY; }
  void LoadNeeded();
  void DoNewLoad();

  // ---- HUD modes ----
  void SetGameplayUse();
  void SetMenuUse();
  void ToggleTrickMenu(bool trickMenuOn);
  void StartMorning();
  void GoneToWork();
  void HomeFromWork();
  void OpenHelpPanel();
  void CloseHelpPanel();

  // ---- pause ----
  void PauseGame();
  void PauseGameTime();
  void UnpauseGameTime();

  // ---- mouse-controller lock ----
  bool SetMouseController(const Ref<SceneObject>& newController);
  void ClearMouseController(const Ref<SceneObject>& checkController);
  void ClearMouseController();

  // ---- registry ----
  void FindEveryChild(SceneObject& newParent);
  void AddRemoveDayLiveObjs();

  // ---- scene changes ----
  void GotoHome();
  void GotoMainMenu();
  void SetAfterTraining();
  void AdvanceProgress(int minValue);

  // ---- audio director: operations ----
  // (stand-ins until it lands: the clock asks for night music and ambience)
  void PlayMusic(MUSIC_TYPE musicType);
  void StopMusic();
  void UpdateAmbientSounds();

 private:
  void SetState(STATES newState);
  // READY work; answers false when the game was sent home and the rest of the frame is skipped.
  bool EndOfDayCheck();
  // The arrival door's exit point after a door crossing (none otherwise); clears the crossing.
  Ref<SceneObject> TakeArrivalPoint();
  // LOADING work, done once.
  void LevelRestore();
  bool IsCopy() const { return staticThis.Get() != this; }
};

template <>
struct EnumNames<HudGroupObj::STATES> {
  using S = HudGroupObj::STATES;
  static constexpr std::pair<S, const char*> entries[] = {
      {S::READY, "READY"},         {S::SAVE_NEEDED, "SAVE_NEEDED"},       {S::SAVING, "SAVING"},
      {S::SAVE_FINISHED, "SAVE_FINISHED"}, {S::LOAD_NEEDED, "LOAD_NEEDED"}, {S::LOADING, "LOADING"},
      {S::DAY_CHANGE, "DAY_CHANGE"}, {S::MORNING_STARTS, "MORNING_STARTS"}, {S::FIRST_MORNING, "FIRST_MORNING"}};
};

}  // namespace dw
