// The controller's audio director through the recording backend: which music and ambience play
// by scene and hour, the two sound switches, refused requests, random talk and bark picks under
// the seeded generator, the scene-side requests, and the HUD template's clip tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Fixture.h"
#include "app/Probe.h"
#include "menus/OptionsMenu.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "shell/AmbientRequest.h"
#include "shell/HudGroupObj.h"
#include "shell/MusicRequest.h"
#include "time/DayClock.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;
using V = std::vector<std::string>;
using H = HudGroupObj;
using M = H::MUSIC_TYPE;
using A = H::AMBIENT_TYPE;
using FX = H::AUDIO_CLIP_TYPE;

// Short tables on purpose: the last effect kinds and most item kinds lie beyond them.
const char* kHudScene = R"({ "objects": [
  { "name": "Hud",
    "components": [
      { "type": "AudioChannel" },
      { "type": "HudGroupObj",
        "audioSourceMusic": { "ref": "/Hud/Music" }, "audioSourceAmbient": { "ref": "/Hud/Ambient" },
        "audioClips": ["fx0.ogg", "fx1.ogg", "fx2.ogg", "fx3.ogg", "fx4.ogg", "fx5.ogg", "fx6.ogg", "fx7.ogg",
                       "fx8.ogg", "fx9.ogg", "fx10.ogg", "fx11.ogg"],
        "audioClipsItemGrab": ["grab0.ogg", "grab1.ogg", "grab2.ogg", "", "grab4.ogg"],
        "audioClipsItemDrop": ["drop0.ogg", "drop1.ogg", "drop2.ogg"],
        "audioClipsMusic": ["music-day.ogg", "music-night.ogg", "music-ready.ogg"],
        "audioClipsAmbient": ["out-day.ogg", "out-night.ogg", "in-day.ogg", "in-night.ogg"],
        "audioIrisTalkClips": ["iris0.ogg", "iris1.ogg", "iris2.ogg"],
        "audioGrantTalkClips": ["grant0.ogg", "grant1.ogg", "grant2.ogg"],
        "audioDogTalkClips": ["bark0.ogg", "bark1.ogg", "bark2.ogg"],
        "audioDogWhineClips": ["whine0.ogg"],
        "audioDogBarkClips": ["trick0.ogg", "trick1.ogg", "trick2.ogg"],
        "audioIrisCommands": ["jump.ogg", "sit.ogg", "crawl.ogg", "roll.ogg", "speak.ogg"] } ],
    "children": [
      { "name": "Music", "components": [ { "type": "AudioChannel", "volume": 0.5 } ] },
      { "name": "Ambient", "components": [ { "type": "AudioChannel" } ] } ] },
  { "name": "MusicReq", "components": [ { "type": "MusicRequest", "musicTrack": "NIGHT_TIME" } ] },
  { "name": "AmbientReq", "active": false,
    "components": [ { "type": "AmbientRequest", "ambientTrack": "DAY_TIME" } ] } ] })";

// Each test gets a freshly loaded HUD scene whose controller is already playing day music and the
// indoor day loop. The calls made during creation are moved to startCalls and the recording is
// emptied, so Take() in a test reports just what the test itself caused. Tests may freely edit the
// controller's clip tables, channels and the two switches, since the next SetUp loads the scene
// again and resets the switches.
class AudioDirector : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The sound switches are statics and survive from one test to the next. They must be back on
    // before the scene loads, because creation already plays through them; a switch left off would
    // make startCalls come out short.
    OptionsMenu::ResetStatics();
    Audio::ClearRecorded();
    LoadJson(kHudScene);  // the controller's creation starts its audio
    hud = world->Find("Hud")->Get<H>();
    ASSERT_TRUE(hud);
    // The request components and the probe reach the controller through this static, so it has to
    // be the very object the tests hold in hud.
    ASSERT_EQ(H::staticThis.Get(), hud.Get());
    // Calls() names channels through hud, so this can only run once hud is set, and it must come
    // before the recording is cleared.
    startCalls = Calls();
    Audio::ClearRecorded();
  }
  void TearDown() override {
    // A static reference is not renewed with the fixture object, so it is dropped by hand before
    // the world goes; the next SetUp expects it to name the newly created controller.
    H::staticThis.Reset();
    OptionsMenu::ResetStatics();
    WorldTest::TearDown();
  }

  // Recorded calls as "channel op clip", the channel by its role.
  V Calls() const {
    // The map is built anew at each call because tests may drop a channel. A missing channel gets
    // no role, and a call on an id without a role shows up as "channel N", which no expected list
    // contains, so a stray sound fails the comparison.
    std::map<int, std::string> role;
    if (hud->audioSource) role[hud->audioSource->Id()] = "fx";
    if (hud->audioSourceMusic) role[hud->audioSourceMusic->Id()] = "music";
    if (hud->audioSourceAmbient) role[hud->audioSourceAmbient->Id()] = "ambient";
    V out;
    for (auto& c : Audio::Recorded()) {
      std::string s = role.count(c.channel) ? role[c.channel] : "channel " + std::to_string(c.channel);
      s += " " + c.op;
      if (!c.clip.empty()) s += " " + c.clip;
      // The loop flag is written for "play" alone, so a track that should loop but does not
      // differs from the expected text.
      if (c.op == "play" && c.loop) s += " loop";
      // Full volume is left out to keep the expected lists short. std::to_string writes six
      // decimals, so 0.5 becomes "0.500000" and its first four characters give "x0.50".
      if (c.op == "once" && c.volume != 1.0f) s += " x" + std::to_string(c.volume).substr(0, 4);
      out.push_back(s);
    }
    return out;
  }
  // Reading also empties the recording, so two calls in a row split the sounds into what came
  // before and after the first one. The frame and scene tests rely on this to show that a repeated
  // update sends nothing.
  V Take() {
    V c = Calls();
    Audio::ClearRecorded();
    return c;
  }

  // Loads an empty scene of that name; the controller survives the load.
  void EnterScene(const std::string& name) {
    // Ambience is chosen from the active scene's name, so an empty file with the right name is
    // enough; its stem is what LoadNow looks up in the added directory.
    fs::path dir = TestTempDir("audio-scenes");
    fs::create_directories(dir);
    std::ofstream(dir / (name + ".json")) << R"({ "objects": [] })";
    loader->AddSceneDir(dir.string());
    world->LoadNow(name);
    // A failed ASSERT in a helper leaves the helper only and the calling test runs on, so later
    // ambience failures in the same trace may stem from this one.
    ASSERT_EQ(world->ActiveSceneName(), name);
  }

  Ref<H> hud;
  // What the controller sent while it was being created, taken before SetUp empties the recording.
  V startCalls;
};

// The scene names the music and ambient channels but gives no effects channel; the controller
// takes the AudioChannel on its own object for that. Each loop's start is preceded by a stop on
// the same channel, even the first one, which is why every replacement expected below is a stop
// and play pair.
TEST_F(AudioDirector, CreationTakesItsOwnChannelAndStartsDayMusicAndIndoorAmbience) {
  EXPECT_EQ(hud->audioSource.Get(), hud->Object().Get<AudioChannel>().Get());
  EXPECT_EQ(startCalls,
            (V{"music stop", "music play music-day.ogg loop", "ambient stop", "ambient play in-day.ogg loop"}));
  EXPECT_EQ(hud->currentMusicType, M::DAY_TIME);
  EXPECT_EQ(hud->currentAmbientType, A::INDOOR_DAY_TIME);
}

// Every case starts from a controller playing DAY_TIME. The remembered kind and the calls sent are
// checked separately because they can part: a request may change the kind while nothing is sent,
// as when the music channel is missing.
TEST_F(AudioDirector, MusicRequests) {
  struct Case {
    const char* name;
    std::function<void(H&)> act;
    // The kind the controller remembers afterwards. PlayMusic compares new requests with it, so it
    // decides whether a later request is ignored as already playing.
    M current;
    V calls;
  };
  const std::vector<Case> cases = {
      {"the track already playing is not restarted", [](H& h) { h.PlayMusic(M::DAY_TIME); }, M::DAY_TIME, {}},
      {"another track replaces it",
       [](H& h) { h.PlayMusic(M::NIGHT_TIME); },
       M::NIGHT_TIME,
       {"music stop", "music play music-night.ogg loop"}},
      {"after StopMusic the same track starts again",
       [](H& h) {
         // Two stops are expected: one from StopMusic itself, the other from PlayMusic, which
         // stops the channel before each start. Since StopMusic set the kind to NO_SOUND, DAY_TIME
         // no longer counts as already playing.
         h.StopMusic();
         h.PlayMusic(M::DAY_TIME);
       },
       M::DAY_TIME,
       {"music stop", "music stop", "music play music-day.ogg loop"}},
      {"StopMusic forgets the track", [](H& h) { h.StopMusic(); }, M::NO_SOUND, {"music stop"}},
      {"NO_SOUND is refused", [](H& h) { h.PlayMusic(M::NO_SOUND); }, M::DAY_TIME, {}},
      {"a kind beyond the table is refused",
       [](H& h) {
         // Two entries leave indexes 0 and 1, and GET_READY_FOR_WORK is index 2, the first one
         // past the end. The refusal must come before the stop, or the day track would fall silent
         // for a request that cannot be met.
         h.audioClipsMusic.resize(2);
         h.PlayMusic(M::GET_READY_FOR_WORK);
       },
       M::DAY_TIME,
       {}},
      {"an empty entry is refused",
       [](H& h) {
         // Index 1 is the night track. An empty name is treated like a missing entry, so the day
         // track keeps its kind and no stop is sent.
         h.audioClipsMusic[1] = "";
         h.PlayMusic(M::NIGHT_TIME);
       },
       M::DAY_TIME,
       {}},
      {"music switched off: refused, the old kind kept",
       [](H& h) {
         // Flipping the switch sends nothing by itself here, and the refused request leaves the
         // kind at DAY_TIME.
         OptionsMenu::musicVolumeOn = false;
         h.PlayMusic(M::NIGHT_TIME);
       },
       M::DAY_TIME,
       {}},
      {"switched on again, the old kind is refused as if playing",
       [](H& h) {
         OptionsMenu::musicVolumeOn = false;
         h.PlayMusic(M::NIGHT_TIME);
         // The refused night request left DAY_TIME as the remembered kind, so asking for DAY_TIME
         // now matches it and sends nothing, although the switch is on again.
         OptionsMenu::musicVolumeOn = true;
         h.PlayMusic(M::DAY_TIME);
       },
       M::DAY_TIME,
       {}},
      {"unless StopMusic ran while it was off",
       [](H& h) {
         OptionsMenu::musicVolumeOn = false;
         // StopMusic works with the switch off too and clears the kind to NO_SOUND. That is what
         // lets the later DAY_TIME request through, with a second stop of its own before the play.
         h.StopMusic();
         OptionsMenu::musicVolumeOn = true;
         h.PlayMusic(M::DAY_TIME);
       },
       M::DAY_TIME,
       {"music stop", "music stop", "music play music-day.ogg loop"}},
      {"the effects switch does not touch music",
       [](H& h) {
         OptionsMenu::sfxVolumeOn = false;
         h.PlayMusic(M::GET_READY_FOR_WORK);
       },
       M::GET_READY_FOR_WORK,
       {"music stop", "music play music-ready.ogg loop"}},
      {"no music channel: the kind is taken, nothing plays, nothing breaks",
       [](H& h) {
         // The kind is still tracked without a channel: it goes to NIGHT_TIME, then NO_SOUND, then
         // DAY_TIME. Calls() skips the missing channel when it assigns roles.
         h.audioSourceMusic.Reset();
         h.PlayMusic(M::NIGHT_TIME);
         h.StopMusic();
         h.PlayMusic(M::DAY_TIME);
       },
       M::DAY_TIME,
       {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework runs SetUp once per test, not per case, so the loop rebuilds the fixture
    // itself. TearDown comes first because the framework has already set up once, and its final
    // TearDown then pairs with the last SetUp here.
    TearDown();
    SetUp();
    c.act(*hud);
    EXPECT_EQ(hud->currentMusicType, c.current);
    EXPECT_EQ(Take(), c.calls);
  }
}

// The rules match those for music, except that ambience obeys the effects switch rather than the
// music switch. These cases call PlayAmbient and StopAmbient directly, without a frame update, so
// the controller's own polling of switch and hour plays no part.
TEST_F(AudioDirector, AmbientRequests) {
  struct Case {
    const char* name;
    std::function<void(H&)> act;
    A current;
    V calls;
  };
  const std::vector<Case> cases = {
      {"the loop already playing is not restarted",
       [](H& h) { h.PlayAmbient(A::INDOOR_DAY_TIME); },
       A::INDOOR_DAY_TIME,
       {}},
      {"another loop replaces it",
       [](H& h) { h.PlayAmbient(A::NIGHT_TIME); },
       A::NIGHT_TIME,
       {"ambient stop", "ambient play out-night.ogg loop"}},
      {"StopAmbient forgets the loop", [](H& h) { h.StopAmbient(); }, A::NO_SOUND, {"ambient stop"}},
      {"NO_SOUND is refused", [](H& h) { h.PlayAmbient(A::NO_SOUND); }, A::INDOOR_DAY_TIME, {}},
      {"an empty entry is refused",
       [](H& h) {
         h.audioClipsAmbient[0] = "";
         h.PlayAmbient(A::DAY_TIME);
       },
       A::INDOOR_DAY_TIME,
       {}},
      {"a kind beyond the table is refused",
       [](H& h) {
         // Three entries leave indexes 0 to 2; INDOOR_NIGHT_TIME is index 3 and now lies past the
         // end.
         h.audioClipsAmbient.resize(3);
         h.PlayAmbient(A::INDOOR_NIGHT_TIME);
       },
       A::INDOOR_DAY_TIME,
       {}},
      {"effects switched off refuse new loops",
       [](H& h) {
         // The request is refused but the loop already running is not stopped by it. Stopping it
         // is the work of AudioFrameUpdate, tested further down.
         OptionsMenu::sfxVolumeOn = false;
         h.PlayAmbient(A::DAY_TIME);
       },
       A::INDOOR_DAY_TIME,
       {}},
      {"the music switch does not touch ambience",
       [](H& h) {
         OptionsMenu::musicVolumeOn = false;
         h.PlayAmbient(A::DAY_TIME);
       },
       A::DAY_TIME,
       {"ambient stop", "ambient play out-day.ogg loop"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.act(*hud);
    EXPECT_EQ(hud->currentAmbientType, c.current);
    EXPECT_EQ(Take(), c.calls);
  }
}

// Outdoor loops belong to the scene named exactly "neighborhood"; "neighborhood_Ending" gets the
// indoor ones, so a prefix match would break these cases. The night loop begins at 21:00: 20:59
// still gives day.
TEST_F(AudioDirector, AmbienceFollowsSceneAndHour) {
  struct Case {
    std::string scene;
    int hour, minute;
    A loop;
  };
  const std::vector<Case> cases = {
      {"house", 6, 0, A::INDOOR_DAY_TIME},
      {"house", 20, 59, A::INDOOR_DAY_TIME},
      {"house", 21, 0, A::INDOOR_NIGHT_TIME},
      {"house", 23, 55, A::INDOOR_NIGHT_TIME},
      {"neighborhood", 12, 0, A::DAY_TIME},
      {"neighborhood", 20, 55, A::DAY_TIME},
      {"neighborhood", 21, 0, A::NIGHT_TIME},
      {"neighborhood_Ending", 18, 0, A::INDOOR_DAY_TIME},
      {"neighborhood_Ending", 22, 0, A::INDOOR_NIGHT_TIME},
      {"cutscene2", 19, 0, A::INDOOR_DAY_TIME},
      {"tricksMinigame", 21, 30, A::INDOOR_NIGHT_TIME},
  };
  const std::map<A, std::string> clip = {{A::DAY_TIME, "out-day.ogg"},
                                         {A::NIGHT_TIME, "out-night.ogg"},
                                         {A::INDOOR_DAY_TIME, "in-day.ogg"},
                                         {A::INDOOR_NIGHT_TIME, "in-night.ogg"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.scene + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
    EnterScene(c.scene);
    DayClock::hourCount = c.hour;
    DayClock::minuteCount = c.minute;
    // Neighbouring cases can want the same loop, such as the first two, and a remembered kind
    // would then suppress the start. Forgetting it first makes the update send its full pair, and
    // clearing the recording afterwards keeps this extra stop out of the expected calls.
    hud->StopAmbient();
    Audio::ClearRecorded();
    hud->UpdateAmbientSounds();
    EXPECT_EQ(hud->currentAmbientType, c.loop);
    EXPECT_EQ(Take(), (V{"ambient stop", "ambient play " + clip.at(c.loop) + " loop"}));
    hud->UpdateAmbientSounds();  // asked again: the same loop carries on
    EXPECT_EQ(Take(), V{});
  }
}

// The ambient loop follows the effects switch and the hour by itself, frame by frame.
TEST_F(AudioDirector, AmbienceFollowsTheEffectsSwitchAndEachNewHour) {
  // One change followed by one frame update. The steps of a case share a controller and build on
  // each other, while each case begins with a fresh one.
  struct Step {
    std::function<void()> change;
    A current;
    V calls;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"nothing changed, nothing sent", {{[] {}, A::INDOOR_DAY_TIME, {}}}},
      {"effects off stops the loop started at creation",
       {{[] { OptionsMenu::sfxVolumeOn = false; }, A::NO_SOUND, {"ambient stop"}}, {[] {}, A::NO_SOUND, {}}}},
      {"effects on again starts the loop that fits the hour",
       {{[] { OptionsMenu::sfxVolumeOn = false; }, A::NO_SOUND, {"ambient stop"}},
        {[] { DayClock::hourCount = 21; }, A::NO_SOUND, {}},
        {[] { OptionsMenu::sfxVolumeOn = true; },
         A::INDOOR_NIGHT_TIME,
         {"ambient stop", "ambient play in-night.ogg loop"}}}},
      {"the night loop starts at 21:00",
       {{[] { DayClock::hourCount = 20; }, A::INDOOR_DAY_TIME, {}},
        {[] { DayClock::minuteCount = 55; }, A::INDOOR_DAY_TIME, {}},
        {[] {
           // The step before left the clock at 20:55, so hour and minute change together;
           // otherwise the frame would see 21:55 instead of the exact turn of the hour.
           DayClock::hourCount = 21;
           DayClock::minuteCount = 0;
         },
         A::INDOOR_NIGHT_TIME,
         {"ambient stop", "ambient play in-night.ogg loop"}},
        {[] { DayClock::hourCount = 22; }, A::INDOOR_NIGHT_TIME, {}}}},
      {"the new morning brings the day loop back",
       {{[] { DayClock::hourCount = 23; }, A::INDOOR_NIGHT_TIME, {"ambient stop", "ambient play in-night.ogg loop"}},
        {[] { DayClock::hourCount = 6; }, A::INDOOR_DAY_TIME, {"ambient stop", "ambient play in-day.ogg loop"}}}},
      {"music switched off leaves the ambience alone",
       {{[] { OptionsMenu::musicVolumeOn = false; }, A::INDOOR_DAY_TIME, {}}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    int n = 0;
    for (auto& s : c.steps) {
      SCOPED_TRACE("step " + std::to_string(++n));
      s.change();
      // The controller is polled directly, once per step, so any call recorded below comes from
      // this single update. A step with an empty list shows that polling does not restart a loop
      // that already fits.
      hud->AudioFrameUpdate();
      EXPECT_EQ(hud->currentAmbientType, s.current);
      EXPECT_EQ(Take(), s.calls);
    }
  }
}

// One-shot sounds of all kinds go to the effects channel as "once", with no stop before them. A
// kind without a usable clip, an index out of range, a switched-off effects setting or a missing
// channel must each end in silence.
TEST_F(AudioDirector, EffectsItemSoundsAndCommands) {
  struct Case {
    const char* name;
    std::function<void(H&)> act;
    V calls;
  };
  const std::vector<Case> cases = {
      {"effect at full volume", [](H& h) { h.PlaySound(FX::THOUGHT_APPEAR, 1.0f); }, {"fx once fx6.ogg"}},
      {"effect with a volume scale", [](H& h) { h.PlaySound(FX::MENU_SELECT, 0.5f); }, {"fx once fx4.ogg x0.50"}},
      {"effects overlap",
       [](H& h) {
         // The second effect must not cut off the first, so two "once" calls are expected and no
         // stop between them.
         h.PlaySound(FX::FRONT_DOOR_OPEN, 1);
         h.PlaySound(FX::FRONT_DOOR_CLOSE, 1);
       },
       {"fx once fx9.ogg", "fx once fx10.ogg"}},
      {"NO_SOUND", [](H& h) { h.PlaySound(FX::NO_SOUND, 1.0f); }, {}},
      {"effect beyond the table", [](H& h) { h.PlaySound(FX::DOG_FOOTSTEPS_INDOORS, 1.0f); }, {}},
      {"empty effect entry",
       [](H& h) {
         // MENU_RESET_ASK is index 2 of the effect table, so blanking that entry silences just
         // this kind.
         h.audioClips[2] = "";
         h.PlaySound(FX::MENU_RESET_ASK, 1.0f);
       },
       {}},
      {"effects off",
       [](H& h) {
         OptionsMenu::sfxVolumeOn = false;
         h.PlaySound(FX::THOUGHT_APPEAR, 1.0f);
       },
       {}},
      {"music off does not silence effects",
       [](H& h) {
         OptionsMenu::musicVolumeOn = false;
         h.PlaySound(FX::IRIS_WAKEUP, 1.0f);
       },
       {"fx once fx5.ogg"}},
      {"grab", [](H& h) { h.PlaySoundGrabItem(ITEM_TYPE::KEYS); }, {"fx once grab2.ogg"}},
      {"drop", [](H& h) { h.PlaySoundDropItem(ITEM_TYPE::SWEATER); }, {"fx once drop1.ogg"}},
      {"grab of no item", [](H& h) { h.PlaySoundGrabItem(ITEM_TYPE::NONE); }, {}},
      {"grab with an empty entry", [](H& h) { h.PlaySoundGrabItem(ITEM_TYPE::SHOES); }, {}},
      {"grab beyond the table", [](H& h) { h.PlaySoundGrabItem(ITEM_TYPE::NECKLACE); }, {}},
      {"drop beyond the table", [](H& h) { h.PlaySoundDropItem(ITEM_TYPE::SHOES); }, {}},
      {"item sounds with effects off",
       [](H& h) {
         // KEYS has a clip in both short tables, grab2.ogg and drop2.ogg, so the switch is the
         // sole reason for silence here.
         OptionsMenu::sfxVolumeOn = false;
         h.PlaySoundGrabItem(ITEM_TYPE::KEYS);
         h.PlaySoundDropItem(ITEM_TYPE::KEYS);
       },
       {}},
      {"every trick command",
       [](H& h) {
         for (int i = 0; i < 5; ++i) h.PlaySoundIrisCommand(i);
       },
       {"fx once jump.ogg", "fx once sit.ogg", "fx once crawl.ogg", "fx once roll.ogg", "fx once speak.ogg"}},
      {"a trick index outside the table is ignored",
       [](H& h) {
         // The five commands have indexes 0 to 4. 5 is the first past the end and -1 lies below
         // the start, so the check has to cover both bounds.
         h.PlaySoundIrisCommand(5);
         h.PlaySoundIrisCommand(-1);
         h.PlaySoundIrisCommand(100);
       },
       {}},
      {"commands with effects off",
       [](H& h) {
         OptionsMenu::sfxVolumeOn = false;
         h.PlaySoundIrisCommand(0);
       },
       {}},
      {"no effects channel",
       [](H& h) {
         // Plain effects and talk picks share this one channel, so both are tried without it.
         h.audioSource.Reset();
         h.PlaySound(FX::MENU_SELECT, 1);
         h.PlaySoundIrisTalk();
       },
       {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.act(*hud);
    EXPECT_EQ(Take(), c.calls);
  }
}

TEST_F(AudioDirector, TalkAndBarkPicksAreRandomOverTheWholePool) {
  // Member pointers let one loop drive every picker: the method to call and the table it should
  // draw from. The pool is read from the controller itself, so the expected set follows the
  // scene's table.
  struct Picker {
    const char* name;
    void (H::*pick)();
    std::vector<AudioClip> H::*pool;
  };
  const std::vector<Picker> pickers = {
      {"Iris talk", &H::PlaySoundIrisTalk, &H::audioIrisTalkClips},
      {"Grant talk", &H::PlaySoundGrantTalk, &H::audioGrantTalkClips},
      {"dog bark", &H::PlaySoundDogBarkSingle, &H::audioDogTalkClips},
      {"trick dog bark", &H::PlaySoundDogBarkSingleTricks, &H::audioDogBarkClips},
  };
  for (auto& p : pickers) {
    SCOPED_TRACE(p.name);
    const auto& pool = (*hud).*p.pool;
    // Seeding just before the picks makes the sequence depend on the seed alone. Sixty draws from
    // a pool of three miss an entry with a chance far below one in a billion if the draws are
    // even, and the fixed seed makes the outcome the same on every run.
    auto run = [&](uint32_t seed) {
      Random::Seed(seed);
      Audio::ClearRecorded();
      for (int i = 0; i < 60; ++i) ((*hud).*p.pick)();
      std::vector<std::string> clips;
      for (auto& c : Audio::Recorded()) {
        EXPECT_EQ(c.op, "once");
        EXPECT_EQ(c.channel, hud->audioSource->Id());
        EXPECT_EQ(c.volume, 1.0f);
        clips.push_back(c.clip);
      }
      return clips;
    };
    auto first = run(7);
    // Sixty picks must give sixty sounds: no pick may be dropped, even when it repeats the clip
    // before it.
    ASSERT_EQ(first.size(), 60u);
    std::set<std::string> seen(first.begin(), first.end());
    // Every entry is reachable, the last one included, and nothing outside the pool is played.
    EXPECT_EQ(seen, std::set<std::string>(pool.begin(), pool.end()));
    EXPECT_EQ(run(7), first) << "a seeded run must replay exactly";

    // With effects off nothing plays and no number is drawn, so later picks are unchanged.
    OptionsMenu::sfxVolumeOn = false;
    // With the same seed as the first run, the silent pick must leave the generator untouched. The
    // next audible pick then has to be first[0]; had the silent one drawn a number, it would be
    // first[1].
    Random::Seed(7);
    Audio::ClearRecorded();
    ((*hud).*p.pick)();
    EXPECT_TRUE(Audio::Recorded().empty());
    // This loop does not rebuild the fixture, so the switch must be on again for the next picker
    // as well as for the pick below.
    OptionsMenu::sfxVolumeOn = true;
    ((*hud).*p.pick)();
    ASSERT_EQ(Audio::Recorded().size(), 1u);
    EXPECT_EQ(Audio::Recorded()[0].clip, first[0]);
  }
  // A pool left empty by the scene is silent rather than an index past the end.
  hud->audioGrantTalkClips.clear();
  // The last audible pick of the loop is still in the recording and would make the check below
  // fail.
  Audio::ClearRecorded();
  hud->PlaySoundGrantTalk();
  EXPECT_TRUE(Audio::Recorded().empty());
}

TEST_F(AudioDirector, MusicRequestAsksOnceAtItsSecondFrame) {
  auto req = world->Find("MusicReq")->Get<MusicRequest>();
  req->FrameUpdate();
  // The first frame is let pass without a request, and the object stays active so that it gets a
  // second one. There it asks and then switches itself off.
  EXPECT_EQ(hud->currentMusicType, M::DAY_TIME);
  EXPECT_TRUE(req->Object().ActiveSelf());
  req->FrameUpdate();
  EXPECT_EQ(hud->currentMusicType, M::NIGHT_TIME);
  EXPECT_FALSE(req->Object().ActiveSelf());
  // Switched on again it asks at its first frame: the wait is only for the first activation.
  hud->StopMusic();
  req->Object().SetActive(true);
  req->FrameUpdate();
  EXPECT_EQ(hud->currentMusicType, M::NIGHT_TIME);
  EXPECT_FALSE(req->Object().ActiveSelf());
  // A request of no track is refused by the controller; the request still switches off.
  req->musicTrack = M::NO_SOUND;
  req->Object().SetActive(true);
  req->FrameUpdate();
  EXPECT_EQ(hud->currentMusicType, M::NIGHT_TIME);
  EXPECT_FALSE(req->Object().ActiveSelf());
  // Without a controller it only switches off.
  H::staticThis.Reset();
  // DAY_TIME is a valid track with a clip, so the missing controller is the only thing that keeps
  // the request from being made.
  req->musicTrack = M::DAY_TIME;
  req->Object().SetActive(true);
  req->FrameUpdate();
  EXPECT_FALSE(req->Object().ActiveSelf());
}

TEST_F(AudioDirector, AmbientRequestAsksAtItsFirstFrame) {
  // The object is inactive in the scene, so this is its first activation, and unlike MusicRequest
  // it does not wait a frame. The outdoor day loop differs from the indoor one playing, so the
  // request is not ignored as a repeat.
  auto req = world->Find("AmbientReq")->Get<AmbientRequest>();
  req->Object().SetActive(true);
  req->FrameUpdate();
  EXPECT_EQ(hud->currentAmbientType, A::DAY_TIME);
  EXPECT_FALSE(req->Object().ActiveSelf());
  EXPECT_EQ(Take(), (V{"ambient stop", "ambient play out-day.ogg loop"}));
}

TEST_F(AudioDirector, ProbeNamesTheMusicAndAmbienceAndTheSoundsSinceTheLastLine) {
  GameProbe();  // the creation's calls were cleared; start from an empty report
  hud->PlayMusic(M::NIGHT_TIME);
  hud->PlaySound(FX::THOUGHT_APPEAR, 1);
  auto j = GameProbe();
  EXPECT_EQ(j["music"], "NIGHT_TIME");
  EXPECT_EQ(j["ambient"], "INDOOR_DAY_TIME");
  // The report gives operation and clip without channel, loop flag or volume. The leading "stop"
  // is PlayMusic clearing the channel for the night track.
  EXPECT_EQ(j["sounds"], nlohmann::json({"stop", "play music-night.ogg", "once fx6.ogg"}));
  // Reading the probe uses up the sounds, so a second probe with nothing played in between returns
  // an empty array rather than null.
  EXPECT_EQ(GameProbe()["sounds"], nlohmann::json::array());
  hud->StopMusic();
  hud->StopAmbient();
  j = GameProbe();
  EXPECT_EQ(j["music"], "NO_SOUND");
  EXPECT_EQ(j["ambient"], "NO_SOUND");
  // A silent controller reports "NO_SOUND", while no controller at all gives null; scenario tests
  // can tell the two apart.
  H::staticThis.Reset();
  j = GameProbe();
  EXPECT_TRUE(j["music"].is_null());
  EXPECT_TRUE(j["ambient"].is_null());
}

// The HUD template the game ships: every table has one clip per kind, and every clip exists.
class HudTemplateAudio : public WorldTest {};

// This uses the plain world fixture, so the short tables above are not loaded and the template's
// controller is the one that staticThis names. Tables indexed by kind need an exact size, since a
// shorter one would silently refuse its last kinds; pools drawn at random just need an entry.
TEST_F(HudTemplateAudio, NamesAClipForEveryKindAndEveryClipExists) {
  LoadJson(R"({ "objects": [ { "template": "HudGroup" } ] })");
  Ref<H> shipped = H::staticThis;
  ASSERT_TRUE(shipped);
  EXPECT_TRUE(shipped->Object().Get<AudioChannel>());
  EXPECT_TRUE(shipped->audioSourceMusic);
  EXPECT_TRUE(shipped->audioSourceAmbient);
  struct Table {
    const char* name;
    // A reference into the shipped controller, not a copy, so it holds only while that object is
    // alive.
    const std::vector<AudioClip>& clips;
    size_t count;  // 0 = a pool: at least one
  };
  const std::vector<Table> tables = {
      {"audioClips", shipped->audioClips, 14},
      {"audioClipsItemGrab", shipped->audioClipsItemGrab, 19},
      {"audioClipsItemDrop", shipped->audioClipsItemDrop, 19},
      {"audioClipsMusic", shipped->audioClipsMusic, 3},
      {"audioClipsAmbient", shipped->audioClipsAmbient, 4},
      {"audioIrisTalkClips", shipped->audioIrisTalkClips, 0},
      {"audioGrantTalkClips", shipped->audioGrantTalkClips, 0},
      {"audioDogTalkClips", shipped->audioDogTalkClips, 0},
      {"audioDogBarkClips", shipped->audioDogBarkClips, 0},
      {"audioDogWhineClips", shipped->audioDogWhineClips, 0},
      {"audioIrisCommands", shipped->audioIrisCommands, 5},
  };
  std::set<std::string> all;
  for (auto& t : tables) {
    SCOPED_TRACE(t.name);
    if (t.count)
      EXPECT_EQ(t.clips.size(), t.count);
    else
      EXPECT_GE(t.clips.size(), 1u);
    for (auto& clip : t.clips) {
      EXPECT_TRUE(fs::exists(fs::path(DOGWEEK_ASSETS) / "audio" / clip)) << clip;
      all.insert(clip);
    }
  }
  // Iris and Grant must not share talk sounds, nor the two dogs their barks.
  for (auto& c : shipped->audioIrisTalkClips)
    EXPECT_EQ(std::count(shipped->audioGrantTalkClips.begin(), shipped->audioGrantTalkClips.end(), c), 0);
  for (auto& c : shipped->audioDogTalkClips)
    EXPECT_EQ(std::count(shipped->audioDogBarkClips.begin(), shipped->audioDogBarkClips.end(), c), 0);
  // A set drops repeats, so five entries left over from five commands means that all of them
  // differ.
  EXPECT_EQ(std::set<std::string>(shipped->audioIrisCommands.begin(), shipped->audioIrisCommands.end()).size(), 5u)
      << "each trick needs its own command";
}

// End to end through the headless runner: the shipped house starts the day music and the indoor
// ambience once, and the probe reports them.
TEST(AudioScenario, TheHouseStartsDayMusicAndIndoorAmbienceOnce) {
  std::string out, err;
  // Ten frames with a probe every five give two reports: the first covers the start of the level,
  // the second the frames after it.
  ASSERT_EQ(RunBinary({"--headless", "--scene", "house", "--frames", "10", "--probe-every", "5"}, out, err), 0) << err;
  std::vector<nlohmann::json> probes;
  std::istringstream lines(out);
  // The runner's output may hold other lines, so only those beginning with "PROBE " are kept;
  // rfind with position 0 matches at the start alone, and substr(6) skips the prefix to leave the
  // JSON.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("PROBE ", 0) == 0) probes.push_back(nlohmann::json::parse(line.substr(6)));
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]["music"], "DAY_TIME");
  EXPECT_EQ(probes[0]["ambient"], "INDOOR_DAY_TIME");
  // The order follows the controller's creation: the music pair first, then the ambience pair.
  EXPECT_EQ(probes[0]["sounds"],
            nlohmann::json({"stop", "play music-day.score", "stop", "play ambient-indoor-day.ogg"}));
  EXPECT_EQ(probes[1]["sounds"], nlohmann::json::array()) << "the level restore must not restart them";
  EXPECT_EQ(probes[1]["music"], "DAY_TIME");
}

}  // namespace
}  // namespace dw::test
