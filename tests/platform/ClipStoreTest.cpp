// The desktop's clip files and scores as the mixer gets them. Clips and scores are content read
// from disk, so a broken or hostile file must be refused with a line that names it, never crash,
// block or fill memory; and a score must hold each distinct section once, however often it plays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Fixture.h"
#include "Ogg.h"
#include "platform/AudioScore.h"
#include "platform/ClipFile.h"
#include "platform/sdl/ClipStore.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

// A clip of `count` samples of a soft tone, as the game's own clips are made.
std::vector<int16_t> Tone(size_t count, double hz = 440) {
  std::vector<int16_t> v(count);
  for (size_t k = 0; k < count; ++k)
    v[k] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * static_cast<double>(k) / Mixer::kRate));
  return v;
}
std::string Ogg(const std::vector<int16_t>& samples, int rate = Mixer::kRate) {
  return sfx::EncodeOgg(samples, rate, 7);
}

class ClipStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TestTempDir("clipstore");
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  // The clip as a store of its own reads it.
  Samples Read(const std::string& name, std::string& why) {
    ClipStore store(dir.string());
    Piece piece = store.Get(name);
    why = log.Lines().empty() ? "" : log.Lines().back();
    log.Clear();
    return piece ? piece->front() : nullptr;
  }
  fs::path dir;
  LogCapture log;
};

// A clip decodes to as many samples as were drawn, and sounds as they did: lossy, but far above
// the noise a listener would hear.
TEST_F(ClipStoreTest, AClipDecodesToItsLengthAndSoundsAsItWasDrawn) {
  for (size_t count : {size_t{300}, size_t{4096}, size_t{Mixer::kRate} * 3 + 17}) {
    SCOPED_TRACE(count);
    const auto drawn = Tone(count);
    Write("clip.ogg", Ogg(drawn));
    std::string why;
    Samples got = Read("clip.ogg", why);
    ASSERT_TRUE(got) << why;
    ASSERT_EQ(got->size(), count);
    double signal = 0, noise = 0;
    for (size_t k = 0; k < count; ++k) {
      signal += double(drawn[k]) * drawn[k];
      noise += (double((*got)[k]) - drawn[k]) * (double((*got)[k]) - drawn[k]);
    }
    EXPECT_GT(10 * std::log10(signal / std::max(noise, 1.0)), 20.0) << "decibels of signal over coding noise";
  }
}

TEST_F(ClipStoreTest, BrokenOrHostileClipFilesAreRefusedWithTheReason) {
  const std::string good = Ogg(Tone(2000));
  const std::string prefix = "Audio: cannot load clip 'clip.ogg': ";
  struct Case {
    const char* name;
    std::function<void()> make;  // writes or makes clip.ogg
    std::string why;             // the logged line after the prefix, or its start when it ends in '*'
  };
  const std::vector<Case> cases = {
      {"missing", [] {}, "not found"},
      {"empty", [&] { Write("clip.ogg", ""); }, "not an Ogg Vorbis file"},
      {"not a sound", [&] { Write("clip.ogg", "hello, this is text"); }, "not an Ogg Vorbis file"},
      {"a WAV file", [&] { Write("clip.ogg", "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0"); }, "not an Ogg Vorbis file"},
      {"only the first page", [&] { Write("clip.ogg", good.substr(0, good.find("OggS", 4))); }, "*"},
      {"at another rate", [&] { Write("clip.ogg", Ogg(Tone(2000), 44100)); },
       "is at 44100 Hz; the game's clips are at 22050 Hz"},
      {"a folder", [&] { fs::create_directory(dir / "clip.ogg"); }, "is a folder, not a file"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo((dir / "clip.ogg").c_str(), 0600), 0); }, "is a pipe, not a file"},
      {"too large",
       [&] {
         Write("clip.ogg", good);
         fs::resize_file(dir / "clip.ogg", kMaxClipFileBytes + 1);
       },
       "is larger than 8388608 bytes"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir / "clip.ogg");
    c.make();
    std::string why;
    EXPECT_FALSE(Read("clip.ogg", why));
    if (c.why.ends_with('*'))
      EXPECT_EQ(why.rfind(prefix + c.why.substr(0, c.why.size() - 1), 0), 0u) << why;
    else
      EXPECT_EQ(why, prefix + c.why);
  }
}

// The length a clip decodes to is read before it is decoded: a clip longer than its caller
// allows is refused then, however small its file (six minutes of silence take a few kilobytes),
// and a truncated clip never yields more than it claims.
TEST_F(ClipStoreTest, AClipIsBoundedByTheLengthItDecodesToBeforeDecoding) {
  auto bytes = [](const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); };
  DecodedClip clip;
  std::string why;
  const std::string silence = Ogg(std::vector<int16_t>(kMaxClipSamples + 1, 0));
  EXPECT_LT(silence.size(), kMaxClipSamples / 64) << "a file far smaller than what it decodes to";
  EXPECT_FALSE(DecodeClip(bytes(silence), silence.size(), kMaxClipSamples, clip, why));
  EXPECT_EQ(why, "decodes to 7938001 samples, more than the 7938000 allowed");
  EXPECT_TRUE(clip.samples.empty()) << "nothing decoded for a refused clip";
  Write("silence.ogg", silence);
  std::string line;
  EXPECT_FALSE(Read("silence.ogg", line));
  EXPECT_EQ(line, "Audio: cannot load clip 'silence.ogg': decodes to 7938001 samples, more than the 7938000 allowed");

  const std::string whole = Ogg(Tone(6000));
  EXPECT_FALSE(DecodeClip(bytes(whole), whole.size(), 5999, clip, why));
  EXPECT_EQ(why, "decodes to 6000 samples, more than the 5999 allowed");
  ASSERT_TRUE(DecodeClip(bytes(whole), whole.size(), 6000, clip, why)) << why;
  EXPECT_EQ(clip.samples.size(), 6000u);
  for (size_t cut = 0; cut < whole.size(); cut += 97) {
    DecodedClip part;
    if (DecodeClip(bytes(whole), cut, kMaxClipSamples, part, why)) {
      EXPECT_LE(part.samples.size(), 6000u) << cut;
    }
  }
}

// What the clips decode to together is bounded: past it a clip is refused before decoding, and
// the clips already held keep playing.
TEST_F(ClipStoreTest, TheDecodedClipsTogetherStayWithinTheStoresBound) {
  Write("a.ogg", Ogg(Tone(2000)));
  Write("b.ogg", Ogg(Tone(2000, 660)));
  Write("c.ogg", Ogg(Tone(900)));
  ClipStore store(dir.string(), 3000);
  EXPECT_TRUE(store.Get("a.ogg"));
  EXPECT_EQ(store.Held(), 2000u);
  EXPECT_FALSE(store.Get("b.ogg"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0],
            "Audio: cannot load clip 'b.ogg': decodes to 2000 samples, more than the 1000 left of the sounds' memory");
  EXPECT_TRUE(store.Get("c.ogg"));
  EXPECT_EQ(store.Held(), 2900u);
  EXPECT_TRUE(store.Get("a.ogg"));
}

TEST_F(ClipStoreTest, AScoreHoldsEachDistinctSectionOnceInPlayingOrder) {
  Write("a.ogg", Ogg(Tone(100)));
  Write("b.ogg", Ogg(Tone(50, 880)));
  Write("tune.score", "# a tune\na.ogg\nb.ogg\n\na.ogg\na.ogg\nb.ogg\n");
  ClipStore store(dir.string());
  Piece tune = store.Get("tune.score");
  ASSERT_TRUE(tune);
  ASSERT_EQ(tune->size(), 5u);
  std::vector<size_t> lengths;
  std::set<const void*> held;
  for (auto& s : *tune) {
    lengths.push_back(s->size());
    held.insert(s.get());
  }
  EXPECT_EQ(lengths, (std::vector<size_t>{100, 50, 100, 100, 50}));
  EXPECT_EQ(held.size(), 2u) << "a repeated section is the same samples, not a copy";
  Piece alone = store.Get("a.ogg");
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->front(), tune->front()) << "a clip played alone and in a score is read once";
  EXPECT_EQ(store.Get("tune.score"), tune);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ClipStoreTest, AScoreThatCannotBePlayedWhollyIsRefusedOnceNamingThePlace) {
  Write("a.ogg", Ogg(Tone(100)));
  Write("text.ogg", "not a sound at all");
  Write("gap.score", "a.ogg\nlost.ogg\n");
  Write("bad.score", "a.ogg\ntext.ogg\n");
  Write("empty.score", "# nothing yet\n\n");
  Write("path.score", "a.ogg\n../a.ogg\n");
  Write("huge.score", std::string(kMaxScoreBytes + 1, '#'));
  const char binary[] = "a.ogg\n\0\xff\xfe.ogg\n";
  Write("binary.score", std::string(binary, sizeof binary - 1));
  fs::create_directory(dir / "folder.score");
  ASSERT_EQ(::mkfifo((dir / "pipe.score").c_str(), 0600), 0);
  // Three sections of a minute and a half: more than four minutes held at once.
  const std::string minuteAndAHalf = Ogg(Tone(size_t{Mixer::kRate} * 90));
  for (const char* name : {"long-1.ogg", "long-2.ogg", "long-3.ogg"}) Write(name, minuteAndAHalf);
  Write("long.score", "long-1.ogg\nlong-2.ogg\nlong-1.ogg\nlong-3.ogg\n");
  Write("repeats.score", "long-1.ogg\nlong-2.ogg\nlong-1.ogg\nlong-2.ogg\nlong-1.ogg\n");
  struct Case {
    const char* score;
    std::string line;  // the start of the one line logged
  };
  const std::vector<Case> cases = {
      {"gap.score", "Audio: cannot load clip 'gap.score': section 'lost.ogg': not found"},
      {"bad.score", "Audio: cannot load clip 'bad.score': section 'text.ogg': "},
      {"empty.score", "Audio: cannot load clip 'empty.score': no sections"},
      {"path.score", "Audio: cannot load clip 'path.score': line 2: not a clip name: ../a.ogg"},
      {"binary.score", "Audio: cannot load clip 'binary.score': line 2: not a clip name: "},
      {"huge.score", "Audio: cannot load clip 'huge.score': the score is larger than 65536 bytes"},
      {"folder.score", "Audio: cannot load clip 'folder.score': the score is a folder, not a file"},
      {"pipe.score", "Audio: cannot load clip 'pipe.score': the score is a pipe, not a file"},
      {"none.score", "Audio: cannot load clip 'none.score': no such score"},
      {"long.score", "Audio: cannot load clip 'long.score': its sections last longer than four minutes together"},
  };
  ClipStore store(dir.string());
  for (auto& c : cases) {
    SCOPED_TRACE(c.score);
    log.Clear();
    EXPECT_FALSE(store.Get(c.score));
    EXPECT_FALSE(store.Get(c.score)) << "refused again, silently";
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind(c.line, 0), 0u) << log.Lines()[0];
  }
  log.Clear();
  Piece repeats = store.Get("repeats.score");
  ASSERT_TRUE(repeats) << "repeating two long sections holds only two: " << log.Lines().front();
  EXPECT_EQ(repeats->size(), 5u);
}

}  // namespace
}  // namespace dw::test
