// The desktop's clip files and scores as the mixer gets them. Clips and scores are content read
// from disk, so a broken or hostile file must be refused with a line that names it, never crash,
// block or fill memory; and a score must hold each distinct section once, however often it plays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/AudioScore.h"
#include "platform/sdl/ClipStore.h"
#include "platform/sdl/WavFile.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

// Lowest byte first, as RIFF stores numbers, whatever the host's byte order: 300 (0x012C) becomes
// 2C 01 00 00.
void Put32(std::string& s, uint32_t v) {
  for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 0xff);
}
void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>(v >> 8);
}
// The stored length leaves out the pad byte that brings an odd body to an even size. "odd" is
// stored as length 3 but takes 8+3+1=12 bytes, and a reader that forgets the pad looks for the
// next chunk one byte early.
std::string Chunk(const char* id, const std::string& body) {
  std::string s(id, 4);
  Put32(s, static_cast<uint32_t>(body.size()));
  s += body;
  if (body.size() % 2) s += '\0';
  return s;
}
std::string Fmt(uint32_t rate, uint16_t channels, uint16_t bits) {
  std::string f;
  // Format tag 1 is plain PCM. The body is 16 bytes, so with its header the chunk takes 24.
  Put16(f, 1);
  Put16(f, channels);
  Put32(f, rate);
  Put32(f, rate * channels * bits / 8);
  Put16(f, static_cast<uint16_t>(channels * bits / 8));
  Put16(f, bits);
  return Chunk("fmt ", f);
}
// The RIFF length counts "WAVE" and the chunks but not the eight bytes before it. With Fmt first,
// offsets are fixed: 'fmt ' at 12, its length at 16, 'data' at 36, its length at 40 and the
// samples from 44. The broken-file cases below patch bytes by these offsets.
std::string Riff(const std::string& chunks) {
  std::string s = "RIFF";
  Put32(s, static_cast<uint32_t>(4 + chunks.size()));
  return s + "WAVE" + chunks;
}
std::string Pcm16(const std::vector<int16_t>& samples) {
  std::string d;
  // The cast keeps the bit pattern of negative samples: -500 is written as 0C FE.
  for (int16_t v : samples) Put16(d, static_cast<uint16_t>(v));
  return d;
}
// A clip in the game's own format: `count` samples counting up from `first`.
std::vector<int16_t> Counting(int16_t first, size_t count) {
  std::vector<int16_t> v(count);
  // The count starts over after 1000 samples, so even the 90-second clips stay within 16 bits.
  for (size_t k = 0; k < count; ++k) v[k] = static_cast<int16_t>(first + static_cast<int>(k % 1000));
  return v;
}
std::string OwnWav(const std::vector<int16_t>& samples) {
  return Riff(Fmt(Mixer::kRate, 1, 16) + Chunk("data", Pcm16(samples)));
}

// Gives each test an empty folder of its own to write clips and scores into, and a log capture to
// count what the store reports.
class ClipStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TestTempDir("clipstore");
    // Files left by an earlier run would otherwise be found, and mkfifo fails on a name that
    // exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // anything reads them. Binary mode keeps newline bytes as they are.
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  Samples Read(const std::string& name, std::string& why) { return ReadWav((dir / name).string(), why); }
  fs::path dir;
  LogCapture log;
};

TEST_F(ClipStoreTest, ClipsInTheGamesFormatAreTakenAsTheyStandOthersConverted) {
  const auto samples = Counting(-500, 300);
  struct Case {
    const char* name;
    std::string bytes;
    size_t count;  // samples expected
    bool exact;    // the very samples of the file
  };
  // The expected counts follow from the format: 1200 values in stereo are 600 frames, and at twice
  // the mixer's rate those become 300 mono samples. In 8-bit WAV, which is unsigned, 0x80 is the
  // silent middle value.
  const std::vector<Case> cases = {
      {"own format", OwnWav(samples), 300, true},
      {"chunks before and after the samples, one of odd length",
       Riff(Chunk("LIST", "odd") + Fmt(Mixer::kRate, 1, 16) + Chunk("fact", "1234") + Chunk("data", Pcm16(samples)) +
            Chunk("note", "x")),
       300, true},
      {"stereo at twice the rate", Riff(Fmt(Mixer::kRate * 2, 2, 16) + Chunk("data", Pcm16(Counting(0, 1200)))), 300,
       false},
      {"8-bit", Riff(Fmt(Mixer::kRate, 1, 8) + Chunk("data", std::string(300, '\x80'))), 300, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("clip.wav", c.bytes);
    std::string why;
    Samples got = Read("clip.wav", why);
    ASSERT_TRUE(got) << why;
    EXPECT_EQ(got->size(), c.count);
    if (c.exact) {
      EXPECT_EQ(*got, samples);
    }
  }
}

TEST_F(ClipStoreTest, BrokenOrHostileClipFilesAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    std::function<void()> make;  // writes or makes clip.wav
    std::string why;             // the reason, or "" for any reason SDL gives
  };
  // The reasons are compared word for word, so rewording a message in the reader means changing it
  // here too. In the 1 Hz case 1000 samples would last 1000 seconds, and converting that small
  // file would multiply it by the mixer's whole rate.
  const std::vector<Case> cases = {
      {"missing", [] {}, "not found"},
      {"empty", [&] { Write("clip.wav", ""); }, ""},
      {"not a sound", [&] { Write("clip.wav", "hello, this is text"); }, "not a WAV file"},
      {"no samples", [&] { Write("clip.wav", Riff(Fmt(Mixer::kRate, 1, 16) + Chunk("data", ""))); }, ""},
      {"samples before any format",
       [&] { Write("clip.wav", Riff(Chunk("data", Pcm16(Counting(0, 10))) + Fmt(Mixer::kRate, 1, 16))); }, ""},
      {"a format chunk claiming more than the file",
       [&] {
         std::string bytes = OwnWav(Counting(0, 10));
         // The length becomes 127, but the chunk's body starts at byte 20 and the file ends at 64.
         bytes[16] = '\x7f';  // the format chunk's length
         Write("clip.wav", bytes);
       },
       "chunk 'fmt ' at byte 12 runs past the end of the file"},
      {"samples claiming four gigabytes",
       [&] {
         std::string bytes = Riff(Fmt(Mixer::kRate * 2, 1, 16) + Chunk("data", Pcm16(Counting(0, 10))));
         // Little-endian 0xFFFFFFF0. Added to the body's start at 44 in 32 bits it wraps round to
         // 28, which would seem to fit in the file, so the bounds check must not overflow.
         bytes.replace(40, 4, "\xf0\xff\xff\xff");  // the data chunk's length
         Write("clip.wav", bytes);
       },
       "chunk 'data' at byte 36 runs past the end of the file"},
      {"a rate that would convert into a flood",
       [&] { Write("clip.wav", Riff(Fmt(1, 1, 16) + Chunk("data", Pcm16(Counting(0, 1000))))); },
       "a sound at 1 Hz with 1 channel(s) is not played"},
      {"a folder", [&] { fs::create_directory(dir / "clip.wav"); }, "is a folder, not a file"},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo((dir / "clip.wav").c_str(), 0600), 0); }, "is a pipe, not a file"},
      {"too large",
       [&] {
         Write("clip.wav", OwnWav(Counting(0, 10)));
         // Only the length grows, filled with zeros. The headers stay valid, so the size is what
         // gets the file refused.
         fs::resize_file(dir / "clip.wav", kMaxWavBytes + 1);
       },
       "is larger than 16777216 bytes"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases leave a file, a folder or a pipe under the same name. Without this the mkfifo would
    // fail on the folder, and the next Write would block opening a pipe that has no reader.
    fs::remove_all(dir / "clip.wav");
    c.make();
    std::string why;
    EXPECT_FALSE(Read("clip.wav", why));
    if (c.why.empty())
      EXPECT_NE(why, "");
    else
      EXPECT_EQ(why, c.why);
  }
}

// Whatever the truncated or odd file, a clip that is accepted holds no more than its bytes.
TEST_F(ClipStoreTest, ATruncatedClipNeverYieldsMoreThanItsBytes) {
  const std::string whole = OwnWav(Counting(0, 400));
  // The step is odd, so the cuts fall inside headers and in the middle of samples as well as
  // between them. The first cut is an empty clip.
  for (size_t cut = 0; cut < whole.size(); cut += 37) {
    std::string why;
    Samples got = DecodeWav(reinterpret_cast<const uint8_t*>(whole.data()), cut, why);
    if (got) {
      // Two bytes make one sample. At a cut of 111 bytes at most 55 samples pass; refusing the
      // clip is just as good.
      EXPECT_LE(got->size() * 2, cut) << cut;
    }
  }
}

TEST_F(ClipStoreTest, AScoreHoldsEachDistinctSectionOnceInPlayingOrder) {
  Write("a.wav", OwnWav(Counting(0, 100)));
  Write("b.wav", OwnWav(Counting(3000, 50)));
  // The comment line and the blank line are not sections, which leaves five names, two of them
  // distinct.
  Write("tune.score", "# a tune\na.wav\nb.wav\n\na.wav\na.wav\nb.wav\n");
  ClipStore store(dir.string());
  Piece tune = store.Get("tune.score");
  ASSERT_TRUE(tune);
  ASSERT_EQ(tune->size(), 5u);
  std::vector<size_t> lengths;
  // Collects addresses, not contents, so a second copy of the same samples would count as a third
  // entry.
  std::set<const void*> held;
  for (auto& s : *tune) {
    lengths.push_back(s->size());
    held.insert(s.get());
  }
  EXPECT_EQ(lengths, (std::vector<size_t>{100, 50, 100, 100, 50}));
  EXPECT_EQ(held.size(), 2u) << "a repeated section is the same samples, not a copy";
  Piece alone = store.Get("a.wav");
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->front(), tune->front()) << "a clip played alone and in a score is read once";
  EXPECT_EQ(store.Get("tune.score"), tune);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ClipStoreTest, AScoreThatCannotBePlayedWhollyIsRefusedOnceNamingThePlace) {
  Write("a.wav", OwnWav(Counting(0, 100)));
  Write("text.wav", "not a sound at all");
  Write("gap.score", "a.wav\nlost.wav\n");
  Write("bad.score", "a.wav\ntext.wav\n");
  Write("empty.score", "# nothing yet\n\n");
  Write("path.score", "a.wav\n../a.wav\n");
  // One long comment line. Were it parsed, it would be refused for having no sections, so the
  // expected message shows that the size is checked.
  Write("huge.score", std::string(kMaxScoreBytes + 1, '#'));
  const char binary[] = "a.wav\n\0\xff\xfe.wav\n";
  // The length is passed because the text holds a zero byte, where a plain C string would end. The
  // -1 leaves out the literal's own terminator.
  Write("binary.score", std::string(binary, sizeof binary - 1));
  fs::create_directory(dir / "folder.score");
  // Opening a pipe for reading waits for a writer, and none ever comes here, so a store that
  // simply opened it would hang the test.
  ASSERT_EQ(::mkfifo((dir / "pipe.score").c_str(), 0600), 0);
  // Three sections of a minute and a half: more than four minutes held at once.
  const std::string minuteAndAHalf = OwnWav(Counting(0, size_t{Mixer::kRate} * 90));
  for (const char* name : {"long-1.wav", "long-2.wav", "long-3.wav"}) Write(name, minuteAndAHalf);
  // Three distinct sections of 90 seconds make 270, over the limit of 240. The repeat of long-1
  // adds nothing to that sum.
  Write("long.score", "long-1.wav\nlong-2.wav\nlong-1.wav\nlong-3.wav\n");
  // Plays for 450 seconds but holds only 180, so it must be accepted.
  Write("repeats.score", "long-1.wav\nlong-2.wav\nlong-1.wav\nlong-2.wav\nlong-1.wav\n");
  struct Case {
    const char* score;
    std::string line;  // the start of the one line logged
  };
  const std::vector<Case> cases = {
      {"gap.score", "Audio: cannot load clip 'gap.score': section 'lost.wav': not found"},
      {"bad.score", "Audio: cannot load clip 'bad.score': section 'text.wav': "},
      {"empty.score", "Audio: cannot load clip 'empty.score': no sections"},
      {"path.score", "Audio: cannot load clip 'path.score': line 2: not a clip name: ../a.wav"},
      {"binary.score", "Audio: cannot load clip 'binary.score': line 2: not a clip name: "},
      {"huge.score", "Audio: cannot load clip 'huge.score': the score is larger than 65536 bytes"},
      {"folder.score", "Audio: cannot load clip 'folder.score': the score is a folder, not a file"},
      {"pipe.score", "Audio: cannot load clip 'pipe.score': the score is a pipe, not a file"},
      {"none.score", "Audio: cannot load clip 'none.score': no such score"},
      {"long.score", "Audio: cannot load clip 'long.score': its sections last longer than four minutes together"},
  };
  // One store serves all the cases, so a refusal must be remembered by name and must not spoil the
  // scores asked for after it.
  ClipStore store(dir.string());
  for (auto& c : cases) {
    SCOPED_TRACE(c.score);
    // Cleared for each case, so the count below covers both calls to Get: the first logs the line,
    // the second adds none.
    log.Clear();
    EXPECT_FALSE(store.Get(c.score));
    EXPECT_FALSE(store.Get(c.score)) << "refused again, silently";
    ASSERT_EQ(log.Lines().size(), 1u);
    // rfind from position 0 matches only at the start, which leaves the end of the message free
    // where the reason or the name varies.
    EXPECT_EQ(log.Lines()[0].rfind(c.line, 0), 0u) << log.Lines()[0];
  }
  log.Clear();
  Piece repeats = store.Get("repeats.score");
  // The message is evaluated only when the assertion fails. After a successful load the log may be
  // empty, and front() would then be invalid.
  ASSERT_TRUE(repeats) << "repeating two long sections holds only two: " << log.Lines().front();
  EXPECT_EQ(repeats->size(), 5u);
}

}  // namespace
}  // namespace dw::test
