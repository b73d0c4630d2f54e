// The sound generator: every clip it draws is a valid, audible, click-free WAV, and the files
// committed under assets/audio are exactly what it draws now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Wav.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int Step(const std::vector<int16_t>& s, size_t i, size_t j) { return std::abs(int(s[i]) - int(s[j])); }

TEST(SoundGenerator, EveryClipIsAnAudibleMonoWavThatStartsAndEndsCleanly) {
  std::set<std::string> names;
  for (auto& entry : sfx::Catalogue()) {
    SCOPED_TRACE(entry.name);
    EXPECT_TRUE(names.insert(entry.name).second) << "two clips share a name";
    EXPECT_TRUE(entry.name.ends_with(".wav"));
    auto wav = sfx::DecodeWav(sfx::EncodeWav(sfx::Render(entry), sfx::kRate));
    ASSERT_EQ(wav.error, "");
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, 22050);
    EXPECT_EQ(wav.bits, 16);
    const auto& s = wav.samples;
    ASSERT_GT(s.size(), 100u);
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 0.1 * 32767) << "too quiet to hear";
    EXPECT_LE(peak, 32767 * 0.95) << "too close to clipping";
    if (entry.loop) {
      // The join from the last sample to the first must be no larger than the clip's ordinary
      // sample-to-sample steps, or the loop clicks each time round.
      std::vector<int> steps;
      for (size_t i = 1; i < s.size(); ++i) steps.push_back(Step(s, i, i - 1));
      std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
      EXPECT_LE(Step(s, 0, s.size() - 1), steps[steps.size() * 999 / 1000]);
      EXPECT_GE(entry.seconds, 3.0) << "loops shorter than a few seconds repeat audibly";
    } else {
      EXPECT_LE(std::abs(int(s.front())), 64);
      EXPECT_LE(std::abs(int(s.back())), 64);
    }
  }
}

TEST(SoundGenerator, CommittedClipsMatchTheGenerator) {
  fs::path dir = fs::path(DOGWEEK_ASSETS) / "audio";
  std::set<std::string> committed;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".wav") committed.insert(e.path().filename().string());
  std::set<std::string> generated;
  for (auto& entry : sfx::Catalogue()) generated.insert(entry.name);
  EXPECT_EQ(committed, generated) << "assets/audio is stale; run scripts/sounds";

  for (auto& entry : sfx::Catalogue()) {
    if (!committed.count(entry.name)) continue;
    SCOPED_TRACE(entry.name);
    auto wav = sfx::DecodeWav(Slurp(dir / entry.name));
    ASSERT_EQ(wav.error, "");
    auto fresh = sfx::Render(entry);
    ASSERT_EQ(wav.samples.size(), fresh.size()) << "stale; run scripts/sounds";
    // A least significant bit of slack: other compilers may round the last digit differently.
    int worst = 0;
    for (size_t i = 0; i < fresh.size(); ++i) worst = std::max(worst, std::abs(int(wav.samples[i]) - int(fresh[i])));
    EXPECT_LE(worst, 2) << "stale; run scripts/sounds";
  }
}

// A piece is heard as one long loop: at least a minute of it, every section it names drawn, the
// sections at one level (a shared gain, not each scaled to the top), and no click at any join,
// including the one from the last section back to the first.
TEST(SoundGenerator, ScoresMakeMinuteLongPiecesThatJoinCleanly) {
  std::map<std::string, std::vector<int16_t>> drawn;
  std::map<std::string, float> gain;
  for (auto& entry : sfx::Catalogue()) {
    drawn[entry.name] = sfx::Render(entry);
    gain[entry.name] = entry.gain;
  }
  ASSERT_FALSE(sfx::Scores().empty());
  for (auto& score : sfx::Scores()) {
    SCOPED_TRACE(score.name);
    EXPECT_TRUE(score.name.ends_with(".score"));
    ASSERT_FALSE(score.sections.empty());
    size_t samples = 0;
    std::set<float> gains;
    for (auto& s : score.sections) {
      ASSERT_TRUE(drawn.count(s)) << s << " is not drawn";
      samples += drawn[s].size();
      gains.insert(gain[s]);
    }
    double seconds = double(samples) / sfx::kRate;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
    EXPECT_EQ(gains.size(), 1u) << "sections of one piece at different levels";
    EXPECT_GT(*gains.begin(), 0.0f);
    std::vector<int16_t> piece;
    for (auto& s : score.sections) piece.insert(piece.end(), drawn[s].begin(), drawn[s].end());
    std::vector<int> steps;
    for (size_t i = 1; i < piece.size(); ++i) steps.push_back(Step(piece, i, i - 1));
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
    int ordinary = steps[steps.size() * 999 / 1000];
    size_t at = 0;
    for (auto& s : score.sections) {
      size_t before = at == 0 ? piece.size() - 1 : at - 1;
      EXPECT_LE(Step(piece, at, before), ordinary) << "click entering " << s << " at sample " << at;
      at += drawn[s].size();
    }
  }
}

TEST(SoundGenerator, CommittedScoresMatchTheGenerator) {
  fs::path dir = fs::path(DOGWEEK_ASSETS) / "audio";
  std::set<std::string> committed;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".score") committed.insert(e.path().filename().string());
  std::set<std::string> generated;
  for (auto& score : sfx::Scores()) {
    generated.insert(score.name);
    EXPECT_EQ(Slurp(dir / score.name), sfx::ScoreText(score)) << score.name << " is stale; run scripts/sounds";
  }
  EXPECT_EQ(committed, generated) << "assets/audio is stale; run scripts/sounds";
}

TEST(SoundGenerator, WavReaderRejectsBrokenFiles) {
  std::string good = sfx::EncodeWav(std::vector<int16_t>(10, 5), 22050);
  struct Case {
    const char* name;
    std::string bytes;
    std::string error;
  };
  std::string noData = good.substr(0, 36);
  std::string longChunk = good;
  longChunk[40] = '\x7f';  // data size far past the end
  std::string floatFormat = good;
  floatFormat[20] = 3;
  const std::vector<Case> cases = {
      {"empty", "", "not a RIFF WAVE file"},
      {"other container", "RIFX" + good.substr(4), "not a RIFF WAVE file"},
      {"cut before data", noData, "no data chunk"},
      {"chunk past the end", longChunk, "chunk 'data' runs past the end"},
      {"not PCM", floatFormat, "not PCM"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sfx::DecodeWav(c.bytes).error, c.error);
  }
  auto ok = sfx::DecodeWav(good);
  EXPECT_EQ(ok.error, "");
  EXPECT_EQ(ok.samples, std::vector<int16_t>(10, 5));
}

}  // namespace
