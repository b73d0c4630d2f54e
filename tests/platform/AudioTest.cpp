// Audio channels through the recording backend, and the SDL backend against SDL's dummy driver
// (and against a driver that does not exist, which must leave the game silent, not broken).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Fixture.h"
#include "Ogg.h"
#include "platform/Audio.h"
#include "platform/sdl/SdlAudio.h"

namespace dw::test {
namespace {

// Sound is tested at two levels. Channel tests build an AudioChannel in a small scene, act on it
// and compare the recorded backend calls as short strings. The SDL tests skip the channels and
// call a backend directly, choosing SDL's driver through SDL_AUDIODRIVER before the backend is
// made and checking its state and log lines. The last tests swap the one backend that Audio holds,
// and reset its static state at the end so that nothing carries over.
std::string Describe(const AudioCall& c) {
  // The clip is appended even when it is empty, which is why the tables expect "stop " with a
  // trailing space and "volume  0.25" with two spaces.
  std::string s = c.op + " " + c.clip;
  if (c.op == "play") s += c.loop ? " loop" : " once";
  if (c.op != "stop") {
    char buf[16];
    std::snprintf(buf, sizeof buf, " %.2f", static_cast<double>(c.volume));
    s += buf;
  }
  return s;
}

// Covers everything recorded since the last reset, in the order it arrived.
std::vector<std::string> Calls() {
  std::vector<std::string> out;
  for (auto& c : Audio::Recorded()) out.push_back(Describe(c));
  return out;
}

using V = std::vector<std::string>;

class AudioChannelTest : public WorldTest {
 protected:
  // `fields` is spliced in right after the component's type, so it must be empty or begin with a
  // comma.
  AudioChannel& LoadChannel(const std::string& fields) {
    LoadJson(R"({ "objects": [ { "name": "Speaker", "components": [ { "type": "AudioChannel" )" + fields +
             " } ] } ] }");
    return *world->Find("Speaker")->Get<AudioChannel>();
  }
};

TEST_F(AudioChannelTest, OperationsReachTheBackendWithTheChannelsVolume) {
  struct Case {
    const char* name;
    std::string fields;
    std::function<void(AudioChannel&)> act;
    V calls;
    bool playingAfter;
  };
  const std::vector<Case> cases = {
      {"play on start loops the clip",
       R"(, "clip": "music-day.ogg", "loop": true, "volume": 0.5, "playOnStart": true)",
       [](AudioChannel&) {},
       {"play music-day.ogg loop 0.50"},
       true},
      {"no clip plays nothing", R"(, "playOnStart": true)", [](AudioChannel&) {}, {}, false},
      {"stop after play",
       R"(, "clip": "a.ogg", "loop": true)",
       [](AudioChannel& c) {
         c.Play();
         c.Stop();
       },
       {"play a.ogg loop 1.00", "stop "},
       false},
      {"one-shot scales the channel volume",
       R"(, "volume": 0.5)",
       [](AudioChannel& c) { c.PlayOnce("pop.ogg", 0.5f); },
       {"once pop.ogg 0.25"},
       false},
      {"one-shot without a clip is ignored", "", [](AudioChannel& c) { c.PlayOnce(""); }, {}, false},
      {"one-shots leave the looping clip playing",
       R"(, "clip": "a.ogg", "loop": true)",
       [](AudioChannel& c) {
         c.Play();
         c.PlayOnce("b.ogg");
       },
       {"play a.ogg loop 1.00", "once b.ogg 1.00"},
       true},
      {"volume change reaches the playing voice",
       R"(, "clip": "a.ogg", "loop": true)",
       [](AudioChannel& c) {
         c.Play();
         c.SetVolume(0.25f);
       },
       {"play a.ogg loop 1.00", "volume  0.25"},
       true},
      {"switching the object off stops a playing clip",
       R"(, "clip": "a.ogg", "loop": true)",
       [](AudioChannel& c) {
         c.Play();
         c.Object().SetActive(false);
       },
       {"play a.ogg loop 1.00", "stop "},
       false},
      {"switching the object off when silent sends nothing",
       R"(, "clip": "a.ogg")",
       [](AudioChannel& c) { c.Object().SetActive(false); },
       {},
       false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Audio::ResetStatics();
    AudioChannel& ch = LoadChannel(c.fields);
    Step();
    c.act(ch);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(ch.IsPlaying(), c.playingAfter);
  }
}

TEST_F(AudioChannelTest, ChannelsHaveTheirOwnIds) {
  LoadJson(
      R"({ "objects": [ { "name": "A", "components": [ { "type": "AudioChannel", "clip": "a.ogg", "loop": true } ] },
                              { "name": "B", "components": [ { "type": "AudioChannel", "clip": "b.ogg", "loop": true } ] } ] })");
  auto a = world->Find("A")->Get<AudioChannel>();
  auto b = world->Find("B")->Get<AudioChannel>();
  a->Play();
  b->Play();
  a->Stop();
  EXPECT_NE(a->Id(), b->Id());
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
}

// ---- SDL backend ----------------------------------------------------------------------------

// A 0.2 s clip of a quiet tone, made as the game's clips are.
void WriteTestClip(const std::string& path) {
  const int rate = 22050, frames = rate / 5;
  std::vector<int16_t> samples(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = static_cast<int16_t>((i % 50 - 25) * 200);
  std::ofstream(path, std::ios::binary) << sfx::EncodeOgg(samples, rate, 1);
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TestTempDir("audio");
    std::filesystem::create_directories(dir);
    WriteTestClip((dir / "tone.ogg").string());
  }
  void TearDown() override { ::unsetenv("SDL_AUDIODRIVER"); }
  // Clips are decoded on the backend's own thread: waits until `done` holds, false if it never does.
  static bool Eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  std::filesystem::path dir;
  LogCapture log;
};

TEST_F(SdlAudioTest, LoopsPlayUntilStoppedAndOneShotsStayOutOfTheChannel) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = MakeSdlAudioBackend(dir.string());
  ASSERT_TRUE(log.Lines().empty()) << log.Lines().front();
  backend->Play(1, "tone.ogg", true, 0.8f);
  EXPECT_TRUE(backend->IsPlaying(1));
  backend->PlayOnce(2, "tone.ogg", 2.0f);  // a volume above 1 is clamped, not an error
  EXPECT_FALSE(backend->IsPlaying(2));
  backend->Play(1, "tone.ogg", true, 0.8f);  // restart: the old voice fades beside the new one
  EXPECT_TRUE(backend->IsPlaying(1));
  backend->Stop(1);
  EXPECT_FALSE(backend->IsPlaying(1));  // fading out no longer counts as the channel's clip
  backend->Stop(1);                     // stopping twice is harmless
  EXPECT_TRUE(log.Lines().empty());
}

// A clip asked for while it is still being decoded starts when it is ready, unless its channel was
// stopped or given another clip meanwhile.
TEST_F(SdlAudioTest, ClipsAskedForBeforeTheyAreDecodedStartWhenReady) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::ofstream(dir / "long.score") << "tone.ogg\ntone.ogg\ntone.ogg\n";
  auto backend = MakeSdlAudioBackend(dir.string());
  backend->Play(1, "long.score", true, 0.5f);
  backend->SetVolume(1, 0.2f);
  backend->Play(2, "long.score", true, 0.5f);
  backend->Stop(2);
  backend->Play(3, "long.score", true, 0.5f);
  backend->Play(3, "nothing.ogg", true, 0.5f);
  EXPECT_TRUE(backend->IsPlaying(1));  // as good as sounding from the start
  EXPECT_FALSE(backend->IsPlaying(2));
  // The channels' fate is settled once the missing clip, asked for last, has been tried.
  ASSERT_TRUE(Eventually([&] { return !backend->IsPlaying(3); }));
  EXPECT_TRUE(backend->IsPlaying(1));
  EXPECT_FALSE(backend->IsPlaying(2));
  backend->Play(4, "long.score", false, 1.0f);  // decoded already: sounds at once
  EXPECT_TRUE(backend->IsPlaying(4));
}

TEST_F(SdlAudioTest, ManyOverlappingOneShotsAreBoundedNotFatal) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = MakeSdlAudioBackend(dir.string());
  for (int i = 0; i < 200; ++i) backend->PlayOnce(1, "tone.ogg", 1.0f);
  backend->Play(1, "tone.ogg", true, 1.0f);  // may be dropped when every voice is busy
  backend->Stop(1);
  EXPECT_FALSE(backend->IsPlaying(1));
}

TEST_F(SdlAudioTest, MissingClipIsLoggedOnceAndSilent) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = MakeSdlAudioBackend(dir.string());
  backend->Play(1, "nothing.ogg", true, 1.0f);
  backend->PlayOnce(1, "nothing.ogg", 1.0f);
  EXPECT_TRUE(Eventually([&] { return !backend->IsPlaying(1); }));
  backend->Play(1, "nothing.ogg", true, 1.0f);
  EXPECT_FALSE(backend->IsPlaying(1));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].rfind("Audio: cannot load clip 'nothing.ogg': ", 0), 0u) << log.Lines()[0];
}

// A score plays its sections as one looping piece; a score that names a missing section, or is no
// score at all, is refused whole with one line, like a missing clip.
TEST_F(SdlAudioTest, ScoresPlayTheirSectionsAsOneLoopOrNotAtAll) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto write = [this](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  write("piece.score", "# a piece\ntone.ogg\ntone.ogg\n");
  write("gap.score", "tone.ogg\nlost.ogg\n");
  write("path.score", "../tone.ogg\n");
  auto backend = MakeSdlAudioBackend(dir.string());
  backend->Play(1, "piece.score", true, 0.5f);
  EXPECT_TRUE(backend->IsPlaying(1));
  EXPECT_TRUE(log.Lines().empty());
  struct Case {
    const char* score;
    const char* line;
  };
  const std::vector<Case> refused = {
      {"gap.score", "Audio: cannot load clip 'gap.score': section 'lost.ogg': "},
      {"path.score", "Audio: cannot load clip 'path.score': line 1: not a clip name: ../tone.ogg"},
      {"none.score", "Audio: cannot load clip 'none.score': no such score"},
  };
  for (auto& c : refused) {
    SCOPED_TRACE(c.score);
    log.Clear();
    backend->Play(2, c.score, true, 0.5f);
    EXPECT_TRUE(Eventually([&] { return !backend->IsPlaying(2); }));
    backend->Play(2, c.score, true, 0.5f);  // logged once per name
    EXPECT_FALSE(backend->IsPlaying(2));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind(c.line, 0), 0u) << log.Lines()[0];
  }
}

TEST_F(SdlAudioTest, WithoutADeviceOneLineAndSilence) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto backend = MakeSdlAudioBackend(dir.string());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].rfind("Audio: no sound device (", 0), 0u) << log.Lines()[0];
  backend->Play(1, "tone.ogg", true, 1.0f);
  EXPECT_TRUE(backend->IsPlaying(1));  // the game sees its loop as running
  backend->PlayOnce(1, "tone.ogg", 1.0f);
  backend->SetVolume(1, 0.5f);
  backend->Stop(1);
  EXPECT_FALSE(backend->IsPlaying(1));
  backend->Play(2, "tone.ogg", false, 1.0f);
  EXPECT_FALSE(backend->IsPlaying(2));
  EXPECT_EQ(log.Lines().size(), 1u);
}

// The sound libraries must not add their own pages of errors to our one line: with ALSA and no
// sound card, libasound prints a dozen lines to stderr unless they are silenced.
TEST_F(SdlAudioTest, OpeningTheDevicePrintsNothingOfItsOwn) {
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  std::string errPath = (dir / "stderr.txt").string();
  std::fflush(stderr);
  int saved = ::dup(2);
  int file = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  ::dup2(file, 2);
  ::close(file);
  {
    auto backend = MakeSdlAudioBackend(dir.string());
    backend->PlayOnce(1, "tone.ogg", 1.0f);
  }
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::ifstream in(errPath);
  std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(printed, "");
  EXPECT_LE(log.Lines().size(), 1u);
}

TEST_F(SdlAudioTest, InstallReplacesTheRecorderUntilReleased) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::ResetStatics();
  {
    auto sound = InstallSdlAudio(dir.parent_path().string());
    Audio::Backend().PlayOnce(1, "x.ogg", 1.0f);
    EXPECT_TRUE(Audio::Recorded().empty());
  }
  Audio::Backend().PlayOnce(1, "x.ogg", 1.0f);
  EXPECT_EQ(Audio::Recorded().size(), 1u);
  Audio::ResetStatics();
}

// A device backend that only counts what reaches it.
class CountingBackend : public AudioBackend {
 public:
  // The counter is held by reference because Audio takes ownership of the backend and the test can
  // no longer ask it. The int must outlive the backend.
  explicit CountingBackend(int& onces) : onces_(onces) {}
  void Play(int, const AudioClip&, bool, float) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void PlayOnce(int, const AudioClip&, float) override { ++onces_; }
  bool IsPlaying(int) const override { return false; }

 private:
  int& onces_;
};

TEST(AudioBackendSwap, ADeviceInstalledBeforeAnySoundLeavesNoRecorderBehind) {
  // The desktop installs its device before the first sound, when no recorder exists yet; the
  // probe then asks for the recording. It must find none, not the freed stand-in.
  int onces = 0;
  Audio::SetBackend(nullptr);
  Audio::SetBackend(std::make_unique<CountingBackend>(onces));
  EXPECT_TRUE(Audio::Recorded().empty());
  Audio::ClearRecorded();
  Audio::Backend().PlayOnce(1, "x.ogg", 1.0f);
  EXPECT_EQ(onces, 1);
  EXPECT_TRUE(Audio::Recorded().empty());
  Audio::SetBackend(nullptr);
  Audio::Backend().PlayOnce(1, "x.ogg", 1.0f);
  EXPECT_EQ(Audio::Recorded().size(), 1u) << "released: the recorder is back";
  Audio::ResetStatics();
}

}  // namespace
}  // namespace dw::test
