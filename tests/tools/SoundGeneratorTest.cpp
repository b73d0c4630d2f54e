// The sound generator: every clip it draws is audible and click-free, and the Ogg Vorbis files
// committed under assets/audio sound like what it draws now (measured on the decoded samples:
// length, level, coding noise, and no click at a loop's or a score's seams).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Ogg.h"
#include "platform/ClipFile.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int Step(const std::vector<int16_t>& s, size_t i, size_t j) { return std::abs(int(s[i]) - int(s[j])); }

// A committed clip as the game decodes it.
std::vector<int16_t> Decoded(const std::string& bytes, int& rate, std::string& why) {
  dw::DecodedClip clip;
  if (!dw::DecodeClip(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), dw::kMaxClipSamples, clip, why))
    return {};
  rate = clip.rate;
  return clip.samples;
}

// The loudness of `count` samples from `at`, in decibels of full scale.
constexpr size_t kWindow = 512;
double Decibels(const std::vector<int16_t>& s, size_t at, size_t count) {
  double sum = 1e-3;
  for (size_t i = at; i < at + count && i < s.size(); ++i) sum += double(s[i]) * s[i];
  return 10 * std::log10(sum / double(std::max<size_t>(count, 1)) / (32768.0 * 32768.0));
}

// The 99.9th percentile of the sample-to-sample steps: what the clip's own sound does.
int OrdinaryStep(const std::vector<int16_t>& s) {
  std::vector<int> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(Step(s, i, i - 1));
  std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
  return steps[steps.size() * 999 / 1000];
}

TEST(SoundGenerator, EveryClipIsAudibleAndStartsAndEndsCleanly) {
  std::set<std::string> names;
  for (auto& entry : sfx::Catalogue()) {
    SCOPED_TRACE(entry.name);
    EXPECT_TRUE(names.insert(entry.name).second) << "two clips share a name";
    EXPECT_TRUE(entry.name.ends_with(".ogg"));
    const auto s = sfx::Render(entry);
    ASSERT_GT(s.size(), 100u);
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 0.1 * 32767) << "too quiet to hear";
    EXPECT_LE(peak, 32767 * 0.95) << "too close to clipping";
    if (entry.loop) {
      // The join from the last sample to the first must be no larger than the clip's ordinary
      // sample-to-sample steps, or the loop clicks each time round.
      EXPECT_LE(Step(s, 0, s.size() - 1), OrdinaryStep(s));
      EXPECT_GE(entry.seconds, 3.0) << "loops shorter than a few seconds repeat audibly";
    } else {
      EXPECT_LE(std::abs(int(s.front())), 64);
      EXPECT_LE(std::abs(int(s.back())), 64);
    }
  }
}

// Vorbis is lossy, so the committed clip is compared with a fresh drawing by what a listener
// hears: the same length, the same loudness overall and in every short window, and a loop's seam
// no rougher than the sound itself. A clip whose recipe changed fails them.
TEST(SoundGenerator, CommittedClipsSoundLikeTheGenerator) {
  fs::path dir = fs::path(DOGWEEK_ASSETS) / "audio";
  std::set<std::string> committed;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".ogg") committed.insert(e.path().filename().string());
  std::set<std::string> generated;
  for (auto& entry : sfx::Catalogue()) generated.insert(entry.name);
  EXPECT_EQ(committed, generated) << "assets/audio is stale; run scripts/sounds";

  for (auto& entry : sfx::Catalogue()) {
    if (!committed.count(entry.name)) continue;
    SCOPED_TRACE(entry.name);
    int rate = 0;
    std::string why;
    const auto got = Decoded(Slurp(dir / entry.name), rate, why);
    ASSERT_EQ(why, "");
    EXPECT_EQ(rate, sfx::kRate);
    const auto fresh = sfx::Render(entry);
    ASSERT_EQ(got.size(), fresh.size()) << "stale; run scripts/sounds";
    // The loudness, window by window, where the drawn clip is not near silence (noisy sounds are
    // coded as noise of the same colour, so a sample-by-sample difference says nothing of them).
    const double loudest = Decibels(fresh, 0, fresh.size());
    double worst = 0;
    for (size_t at = 0; at + kWindow <= fresh.size(); at += kWindow) {
      double drawnLevel = Decibels(fresh, at, kWindow);
      if (drawnLevel < loudest - 30) continue;
      worst = std::max(worst, std::abs(Decibels(got, at, kWindow) - drawnLevel));
    }
    EXPECT_NEAR(Decibels(got, 0, got.size()), loudest, 1.5) << "the clip's loudness moved";
    EXPECT_LE(worst, 4.0) << "decibels between the drawn and the decoded loudness in some 23 ms";
    if (entry.loop) {
      EXPECT_LE(Step(got, 0, got.size() - 1), OrdinaryStep(got) * 3 / 2) << "the decoded loop clicks at its seam";
    }
  }
}

// A piece is heard as one long loop: at least a minute of it, every section it names drawn, the
// sections at one level (a shared gain, not each scaled to the top), and no click at any join,
// including the one from the last section back to the first.
TEST(SoundGenerator, ScoresMakeMinuteLongPiecesThatJoinCleanly) {
  // The sections as the game decodes them from the committed files: the seams are heard there.
  fs::path dir = fs::path(DOGWEEK_ASSETS) / "audio";
  std::map<std::string, std::vector<int16_t>> drawn;
  std::map<std::string, float> gain;
  for (auto& entry : sfx::Catalogue()) {
    int rate = 0;
    std::string why;
    drawn[entry.name] = Decoded(Slurp(dir / entry.name), rate, why);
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
    int ordinary = OrdinaryStep(piece);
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

}  // namespace
