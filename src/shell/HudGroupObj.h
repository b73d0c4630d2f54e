// HudGroupObj: the persistent game controller. One lives for the whole run (created with the
// first scene that carries one; later copies remove themselves). It owns the HUD, sequences
// saving, loading and the change from one day to the next, and watches for the end of the day.
// Everything else reaches it through staticThis.
#pragma once
#include <string>
#include <vector>

#include "dog/ItemType.h"
#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Describe.h"
#include "platform/Enum.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "shell/AudioClipType.h"
#include "shell/SceneNames.h"

namespace dw {

class DayCard;
class DayClock;
class EmotionHUDObj;
class PauseMenu;
class TouchDot;

class HudGroupObj : public Behaviour {
 public:
  DW_NESTED_ENUM(STATES, int, READY = 0, SAVE_NEEDED = 1, SAVING = 2, SAVE_FINISHED = 3, LOAD_NEEDED = 4, LOADING = 5,
                 DAY_CHANGE = 6, MORNING_STARTS = 7, FIRST_MORNING = 8);

  // ---- scene wiring and per-instance state (declaration order is the documented order) ----
  Ref<SceneObject> containerObj;  // every gameplay HUD element lives under it
  // (the audio director's channels and clip tables are declared in their own block below)
  Ref<SceneObject> helpPanel;
  Ref<TouchDot> touchDot;
  Ref<SceneObject> coverObj;                  // full screen, shown while a save or load is pending
  std::vector<Ref<SceneObject>> saveObjList;  // "SaveMe" objects of the active scene, in file order
  std::vector<Ref<SceneObject>> dayLiveList;  // "DayLive" objects of the active scene
  Ref<DayClock> dayClock;
  Ref<EmotionHUDObj> emotionObj;
  Ref<SceneObject> alertComingHome;
  Ref<PauseMenu> pauseMenu;
  Ref<SceneObject> pauseButtonReg;
  Ref<SceneObject> pauseButtonTrick;
  Ref<SceneObject> quitConfirm;     // "Quit the game?", asked when Escape is pressed on a menu
  Ref<DayCard> dayCard;             // how the day went, shown at the end of the day change
  std::string lastActiveSceneName;  // scene of the previous level restore
  int playerProgress = 0;           // 0 new game, 1 the house has been entered once

  // ---- audio director: fields (operations in AudioDirector.cpp) ----
  // All sound goes through these three channels. Other parts ask by kind; a kind indexes the
  // matching clip table set in the HUD template, and 500 (NO_SOUND) is no sound.
  using AUDIO_CLIP_TYPE = dw::AUDIO_CLIP_TYPE;
  DW_NESTED_ENUM(MUSIC_TYPE, int, DAY_TIME = 0, NIGHT_TIME = 1, GET_READY_FOR_WORK = 2, NO_SOUND = 500);
  DW_NESTED_ENUM(AMBIENT_TYPE, int, DAY_TIME = 0, NIGHT_TIME = 1, INDOOR_DAY_TIME = 2, INDOOR_NIGHT_TIME = 3,
                 NO_SOUND = 500);

  Ref<AudioChannel> audioSource;              // effects: one-shots that overlap; taken from our own object
  Ref<AudioChannel> audioSourceMusic;         // one looping track
  Ref<AudioChannel> audioSourceAmbient;       // one looping ambience
  std::vector<AudioClip> audioClips;          // by AUDIO_CLIP_TYPE; an entry may be empty
  std::vector<AudioClip> audioClipsItemGrab;  // by ITEM_TYPE
  std::vector<AudioClip> audioClipsItemDrop;  // by ITEM_TYPE
  std::vector<AudioClip> audioClipsMusic;     // by MUSIC_TYPE
  std::vector<AudioClip> audioClipsAmbient;   // by AMBIENT_TYPE
  std::vector<AudioClip> audioIrisTalkClips;  // one picked at random per line of speech
  std::vector<AudioClip> audioGrantTalkClips;
  std::vector<AudioClip> audioDogTalkClips;                  // the player dog's barks
  std::vector<AudioClip> audioDogWhineClips;                 // nothing plays these
  std::vector<AudioClip> audioDogBarkClips;                  // the trick dog's barks
  std::vector<AudioClip> audioIrisCommands;                  // by trick index 0..4
  MUSIC_TYPE currentMusicType = MUSIC_TYPE::NO_SOUND;        // track now started on the music channel
  AMBIENT_TYPE currentAmbientType = AMBIENT_TYPE::NO_SOUND;  // loop now started on the ambient channel

  // ---- class-wide ----
  static inline Ref<HudGroupObj> staticThis;
  static inline STATES currentState = STATES::READY;  // shared by every instance, copies included
  static inline float currentStateTime = 0;           // seconds of game time in currentState
  static inline Ref<SceneObject> mouseController;     // holder of the mouse-controller lock
  static inline const std::string saveMeTag = "SaveMe";
  static inline const std::string dayLiveTag = "DayLive";
  static inline bool resetAfterTraining = false;  // one-shot request for the next level restore
  static inline int forceDayIndex = -1;           // one-shot request; -1 = none
  static inline const std::string sceneNameHouse = SceneNames::house;
  static inline const std::string sceneNameNeighborhood = SceneNames::neighborhood;
  static inline const std::string sceneNameNeighborhoodEnding = SceneNames::neighborhoodEnding;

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

  // ---- Escape, back and quitting (EscapeAndQuit.cpp) ----
  // What Escape (and a phone's back gesture) does, from the top layer down: the quit question is
  // answered "stay", the day's card is put away, the help panel closes (back to the pause menu
  // when it was opened from there), the pause menu resumes; in play it opens the pause
  // menu; on a menu or a story it asks before quitting (where quitting is allowed: a page cannot
  // close its tab, so there it does nothing). Never quits by itself.
  void Back();
  // Whether the player is in play, where a pause button is on show.
  bool InPlay() const;
  void AskToQuit();
  void CloseQuitConfirm();
  // Saves what closing the window saves, then ends the game once that is written.
  void QuitGame();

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
  static void DescribeAudio(TypeBuilder<HudGroupObj>& t);
  // At creation: takes the effects channel, asks for the day music and the indoor ambience.
  void StartAudio();
  // Every frame of the live controller: the ambient loop stops when effects are switched off,
  // comes back (the one that fits) when they are switched on, and is chosen again each new hour.
  void AudioFrameUpdate();
  void PlayMusic(MUSIC_TYPE musicType);
  void StopMusic();
  void PlayAmbient(AMBIENT_TYPE ambientType);
  void StopAmbient();
  void UpdateAmbientSounds();
  void PlaySound(AUDIO_CLIP_TYPE soundFXType, float volumeScale);
  void PlaySoundIrisTalk();
  void PlaySoundGrantTalk();
  void PlaySoundDogBarkSingle();
  void PlaySoundDogBarkSingleTricks();
  void PlaySoundIrisCommand(int commandIndex);
  void PlaySoundGrabItem(ITEM_TYPE itemType);
  void PlaySoundDropItem(ITEM_TYPE itemType);

 private:
  void SetState(STATES newState);
  // DAY_CHANGE work once the night has faded: the day's card is opened, and the morning waits
  // until the player has put it away. False once it may start.
  bool HoldForDayCard();
  // READY work; answers false when the game was sent home and the rest of the frame is skipped.
  bool EndOfDayCheck();
  // A player who switches away or takes a call comes back to a paused game.
  void PauseOnFocusLoss();
  void SaveWhenHidden();
  bool savedWhileHidden_ = false;  // this hiding's save is written
  // The arrival door's exit point after a door crossing (none otherwise); clears the crossing.
  Ref<SceneObject> TakeArrivalPoint();
  // LOADING work, done once.
  void LevelRestore();
  bool IsCopy() const { return staticThis.Get() != this; }
  // After QuitGame: ends the game once the closing save, if one was due, is written.
  void FinishQuit();
  bool quitting_ = false;
  // audio director
  void PlayFromPool(const std::vector<AudioClip>& pool);
  bool ambientSfxSeen_ = true;  // the effects switch as the ambient watch last saw it
  int ambientHourSeen_ = -1;    // the hour as the ambient watch last saw it; -1 before StartAudio
};

}  // namespace dw
