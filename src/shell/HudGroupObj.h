// HudGroupObj: the persistent game controller. One lives for the whole run (created with the
// first scene that carries one; later copies remove themselves). It owns the HUD, sequences
// saving, loading and the change from one day to the next, and watches for the end of the day.
// Everything else reaches it through staticThis.
#pragma once
#include <string>
#include <vector>

#include "dog/ItemType.h"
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
  // Effect sounds by index into the effect clips; 500 is no sound.
  enum class AUDIO_CLIP_TYPE {
    MENU_UNCHECK_BOX = 0,
    MENU_CHECK_BOX = 1,
    MENU_RESET_ASK = 2,
    MENU_RESET_DONE = 3,
    MENU_SELECT = 4,
    IRIS_WAKEUP = 5,
    THOUGHT_APPEAR = 6,
    THOUGHT_DISAPPEAR = 7,
    IRIS_SLEEP = 8,
    FRONT_DOOR_OPEN = 9,
    FRONT_DOOR_CLOSE = 10,
    DOG_BARK = 11,
    DOG_FOOTSTEPS_INDOORS = 12,
    DOG_FOOTSTEPS_OUTDOORS = 13,
    NO_SOUND = 500
  };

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
  // (stand-ins until it lands: the dog barks, items are grabbed and dropped)
  void PlaySound(AUDIO_CLIP_TYPE soundFXType, float volumeScale);
  void PlaySoundDogBarkSingle();
  void PlaySoundGrabItem(ITEM_TYPE itemType);
  void PlaySoundDropItem(ITEM_TYPE itemType);

 private:
  void SetState(STATES newState);
  // READY work; answers false when the game was sent home and the rest of the frame is skipped.
  bool EndOfDayCheck();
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

template <>
struct EnumNames<HudGroupObj::AUDIO_CLIP_TYPE> {
  using A = HudGroupObj::AUDIO_CLIP_TYPE;
  static constexpr std::pair<A, const char*> entries[] = {
      {A::MENU_UNCHECK_BOX, "MENU_UNCHECK_BOX"},
      {A::MENU_CHECK_BOX, "MENU_CHECK_BOX"},
      {A::MENU_RESET_ASK, "MENU_RESET_ASK"},
      {A::MENU_RESET_DONE, "MENU_RESET_DONE"},
      {A::MENU_SELECT, "MENU_SELECT"},
      {A::IRIS_WAKEUP, "IRIS_WAKEUP"},
      {A::THOUGHT_APPEAR, "THOUGHT_APPEAR"},
      {A::THOUGHT_DISAPPEAR, "THOUGHT_DISAPPEAR"},
      {A::IRIS_SLEEP, "IRIS_SLEEP"},
      {A::FRONT_DOOR_OPEN, "FRONT_DOOR_OPEN"},
      {A::FRONT_DOOR_CLOSE, "FRONT_DOOR_CLOSE"},
      {A::DOG_BARK, "DOG_BARK"},
      {A::DOG_FOOTSTEPS_INDOORS, "DOG_FOOTSTEPS_INDOORS"},
      {A::DOG_FOOTSTEPS_OUTDOORS, "DOG_FOOTSTEPS_OUTDOORS"},
      {A::NO_SOUND, "NO_SOUND"}};
};

}  // namespace dw
