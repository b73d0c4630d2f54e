// The controller's audio director: every sound of the game is asked for here by kind, looked up
// in the HUD template's clip tables and played on one of the controller's three channels, unless
// the request cannot or need not be served (no kind, no clip, the options' switch off, the track
// already playing). Refused requests are silent: content may leave table entries empty.
#include "menus/OptionsMenu.h"
#include "platform/Random.h"
#include "platform/TypeBuilder.h"
#include "platform/World.h"
#include "shell/HudGroupObj.h"
#include "time/DayClock.h"

namespace dw {
namespace {

// The clip for a kind, or nullptr when the kind is beyond the table (or negative) or its entry
// is empty.
const AudioClip* Entry(const std::vector<AudioClip>& table, int index) {
  if (index < 0 || static_cast<size_t>(index) >= table.size()) return nullptr;
  const AudioClip& clip = table[static_cast<size_t>(index)];
  return clip.empty() ? nullptr : &clip;
}

// Music and ambience alike: refused for no kind, the kind already started (so it is not
// restarted), no clip for it, or its switch off; otherwise the kind is taken and the channel
// starts the new loop from its beginning.
template <class Kind>
void StartLoop(Kind kind, Kind& current, const std::vector<AudioClip>& table, bool switchOn,
               const Ref<AudioChannel>& channel) {
  if (kind == Kind::NO_SOUND || kind == current) return;
  const AudioClip* clip = Entry(table, static_cast<int>(kind));
  if (!clip || !switchOn) return;
  current = kind;
  if (!channel) return;
  channel->Stop();
  channel->loop = true;
  channel->clip = *clip;
  channel->Play();
}

// Effects and item sounds: one clip once on the effects channel, if there is one and effects are on.
void PlayEntry(const std::vector<AudioClip>& table, int index, float volumeScale, const Ref<AudioChannel>& channel) {
  const AudioClip* clip = Entry(table, index);
  if (!clip || !OptionsMenu::sfxVolumeOn || !channel) return;
  channel->PlayOnce(*clip, volumeScale);
}

}  // namespace

void HudGroupObj::DescribeAudio(TypeBuilder<HudGroupObj>& t) {
  t.Field("audioSourceMusic", &HudGroupObj::audioSourceMusic)
      .Field("audioSourceAmbient", &HudGroupObj::audioSourceAmbient)
      .Field("audioClips", &HudGroupObj::audioClips)
      .Field("audioClipsItemGrab", &HudGroupObj::audioClipsItemGrab)
      .Field("audioClipsItemDrop", &HudGroupObj::audioClipsItemDrop)
      .Field("audioClipsMusic", &HudGroupObj::audioClipsMusic)
      .Field("audioClipsAmbient", &HudGroupObj::audioClipsAmbient)
      .Field("audioIrisTalkClips", &HudGroupObj::audioIrisTalkClips)
      .Field("audioGrantTalkClips", &HudGroupObj::audioGrantTalkClips)
      .Field("audioDogTalkClips", &HudGroupObj::audioDogTalkClips)
      .Field("audioDogWhineClips", &HudGroupObj::audioDogWhineClips)
      .Field("audioDogBarkClips", &HudGroupObj::audioDogBarkClips)
      .Field("audioIrisCommands", &HudGroupObj::audioIrisCommands)
      .Op("StopMusic", &HudGroupObj::StopMusic)
      .Op("StopAmbient", &HudGroupObj::StopAmbient)
      .Op("UpdateAmbientSounds", &HudGroupObj::UpdateAmbientSounds)
      .Op("PlaySoundIrisTalk", &HudGroupObj::PlaySoundIrisTalk)
      .Op("PlaySoundGrantTalk", &HudGroupObj::PlaySoundGrantTalk)
      .Op("PlaySoundDogBarkSingle", &HudGroupObj::PlaySoundDogBarkSingle)
      .Op("PlaySoundDogBarkSingleTricks", &HudGroupObj::PlaySoundDogBarkSingleTricks)
      .Op("PlaySoundIrisCommand", &HudGroupObj::PlaySoundIrisCommand);
}

void HudGroupObj::StartAudio() {
  audioSource = Object().Get<AudioChannel>();
  ambientSfxSeen_ = OptionsMenu::sfxVolumeOn;
  ambientHourSeen_ = DayClock::hourCount;
  PlayMusic(MUSIC_TYPE::DAY_TIME);
  PlayAmbient(AMBIENT_TYPE::INDOOR_DAY_TIME);
}

void HudGroupObj::AudioFrameUpdate() {
  if (OptionsMenu::sfxVolumeOn != ambientSfxSeen_) {
    ambientSfxSeen_ = OptionsMenu::sfxVolumeOn;
    // The loop started before the options file was read (or before the switch went off) must
    // not keep sounding with effects off; switching them on brings back the loop that fits.
    if (ambientSfxSeen_)
      UpdateAmbientSounds();
    else
      StopAmbient();
  }
  if (DayClock::hourCount != ambientHourSeen_) {
    bool first = ambientHourSeen_ < 0;
    ambientHourSeen_ = DayClock::hourCount;
    // The night loop starts at 21:00 itself, not only with the next scene load.
    if (!first) UpdateAmbientSounds();
  }
}

void HudGroupObj::PlayMusic(MUSIC_TYPE musicType) {
  StartLoop(musicType, currentMusicType, audioClipsMusic, OptionsMenu::musicVolumeOn, audioSourceMusic);
}

void HudGroupObj::StopMusic() {
  currentMusicType = MUSIC_TYPE::NO_SOUND;
  if (audioSourceMusic) audioSourceMusic->Stop();
}

void HudGroupObj::PlayAmbient(AMBIENT_TYPE ambientType) {
  StartLoop(ambientType, currentAmbientType, audioClipsAmbient, OptionsMenu::sfxVolumeOn, audioSourceAmbient);
}

void HudGroupObj::StopAmbient() {
  currentAmbientType = AMBIENT_TYPE::NO_SOUND;
  if (audioSourceAmbient) audioSourceAmbient->Stop();
}

void HudGroupObj::UpdateAmbientSounds() {
  bool outdoors = World::Exists() && World::Current().ActiveSceneName() == sceneNameNeighborhood;
  bool night = DayClock::NighttimeSounds();
  if (outdoors)
    PlayAmbient(night ? AMBIENT_TYPE::NIGHT_TIME : AMBIENT_TYPE::DAY_TIME);
  else
    PlayAmbient(night ? AMBIENT_TYPE::INDOOR_NIGHT_TIME : AMBIENT_TYPE::INDOOR_DAY_TIME);
}

void HudGroupObj::PlaySound(AUDIO_CLIP_TYPE soundFXType, float volumeScale) {
  if (soundFXType == AUDIO_CLIP_TYPE::NO_SOUND) return;
  PlayEntry(audioClips, static_cast<int>(soundFXType), volumeScale, audioSource);
}

void HudGroupObj::PlayFromPool(const std::vector<AudioClip>& pool) {
  // An empty pool is a content gap; drawing from it would index past the end.
  if (!OptionsMenu::sfxVolumeOn || pool.empty()) return;
  const AudioClip& clip = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
  if (audioSource) audioSource->PlayOnce(clip, 1.0f);
}

void HudGroupObj::PlaySoundIrisTalk() { PlayFromPool(audioIrisTalkClips); }
void HudGroupObj::PlaySoundGrantTalk() { PlayFromPool(audioGrantTalkClips); }
void HudGroupObj::PlaySoundDogBarkSingle() { PlayFromPool(audioDogTalkClips); }
void HudGroupObj::PlaySoundDogBarkSingleTricks() { PlayFromPool(audioDogBarkClips); }

void HudGroupObj::PlaySoundIrisCommand(int commandIndex) {
  if (!OptionsMenu::sfxVolumeOn) return;
  // The trainer hand passes a trick index; one outside the table is a content gap, not a crash.
  if (commandIndex < 0 || static_cast<size_t>(commandIndex) >= audioIrisCommands.size()) return;
  if (audioSource) audioSource->PlayOnce(audioIrisCommands[static_cast<size_t>(commandIndex)], 1.0f);
}

void HudGroupObj::PlaySoundGrabItem(ITEM_TYPE itemType) {
  if (itemType != ITEM_TYPE::NONE) PlayEntry(audioClipsItemGrab, static_cast<int>(itemType), 1.0f, audioSource);
}

void HudGroupObj::PlaySoundDropItem(ITEM_TYPE itemType) {
  if (itemType != ITEM_TYPE::NONE) PlayEntry(audioClipsItemDrop, static_cast<int>(itemType), 1.0f, audioSource);
}

}  // namespace dw
