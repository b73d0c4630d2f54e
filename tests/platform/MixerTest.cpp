// The desktop mixer: what a player hears from the voices the game starts and stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/Mixer.h"

namespace dw::test {
namespace {

Samples Constant(int16_t value, size_t count) { return std::make_shared<const std::vector<int16_t>>(count, value); }

std::vector<int16_t> MixFor(Mixer& m, int count) {
  std::vector<int16_t> out(static_cast<size_t>(count), 12345);
  m.Mix(out.data(), count);
  return out;
}

TEST(Mixer, VoicesFadeInPlayAtTheirVolumeAndSum) {
  Mixer m;
  ASSERT_TRUE(m.Start(1, Constant(1000, 10000), false, 0.5f));
  ASSERT_TRUE(m.Start(0, Constant(200, 10000), false, 1.0f));
  auto out = MixFor(m, 1000);
  EXPECT_LT(out[0], 100) << "a start ramps up instead of jumping";
  EXPECT_EQ(out[Mixer::kStartFadeSamples + 10], 700) << "0.5 x 1000 + 200";
}

TEST(Mixer, OneShotsEndLoopsWrapAndReleasedVoicesFadeToSilence) {
  Mixer m;
  m.Start(0, Constant(1000, 300), false, 1.0f);
  m.Start(7, Constant(1000, 300), true, 1.0f);
  auto out = MixFor(m, 900);
  EXPECT_EQ(out[400], 1000) << "only the loop sounds after the one-shot's 300 samples";
  EXPECT_EQ(m.Busy(), 1);
  EXPECT_TRUE(m.IsSounding(7));
  m.Release(7);
  EXPECT_FALSE(m.IsSounding(7)) << "a fading voice is no longer the channel's clip";
  out = MixFor(m, Mixer::kStopFadeSamples + 50);
  EXPECT_GT(out[0], 900);
  EXPECT_EQ(out[Mixer::kStopFadeSamples + 10], 0);
  EXPECT_EQ(m.Busy(), 0);
}

TEST(Mixer, LoudSumsSaturateAndVoicesAreBounded) {
  Mixer m;
  int started = 0;
  for (int i = 0; i < Mixer::kMaxVoices + 10; ++i) started += m.Start(0, Constant(30000, 5000), false, 1.0f);
  EXPECT_EQ(started, Mixer::kMaxVoices);
  auto out = MixFor(m, 1000);
  EXPECT_EQ(out[500], 32767) << "clipped, not wrapped round to a negative sample";
  EXPECT_FALSE(m.Start(0, Constant(1, 1), false, 1.0f));
  EXPECT_FALSE(m.Start(0, Samples{}, false, 1.0f));
}

TEST(Mixer, VolumeChangesOnlyTheOwnersVoiceAndLongRequestsAreFilled) {
  Mixer m;
  m.Start(3, Constant(1000, 20000), true, 1.0f);
  m.Start(0, Constant(1000, 20000), true, 1.0f);
  m.SetVolume(3, 0.25f);
  m.SetVolume(0, 0.0f);         // one-shots belong to nobody: untouched
  auto out = MixFor(m, 10000);  // more than the mixer sums at once
  EXPECT_EQ(out[9000], 1250);
}

// A piece must sound exactly like its sections joined into one clip: a seam that drops, repeats
// or fades a sample is a click in the music, and a loop must come round to the first section.
TEST(Mixer, APieceSoundsSampleForSampleAsItsSectionsJoined) {
  auto ramp = [](int16_t from, size_t count) {
    std::vector<int16_t> v(count);
    for (size_t k = 0; k < count; ++k) v[k] = static_cast<int16_t>(from + static_cast<int>(k % 97) * 31);
    return std::make_shared<const std::vector<int16_t>>(std::move(v));
  };
  Samples a = ramp(-3000, 700), b = ramp(100, 1), c = ramp(2000, 4096), d = ramp(-900, 513);
  struct Case {
    const char* name;
    std::vector<Samples> sections;
    bool loop;
    int request;     // samples asked of the mixer at a time
    long releaseAt;  // the sample at which the channel is stopped; -1: never
    long volumeAt;   // the sample at which the volume changes; -1: never
  };
  const std::vector<Case> cases = {
      {"seams inside one request", {a, b, a, d}, true, 512, -1, -1},
      {"a one-sample section and seams on request edges", {b, b, a, b}, true, 1, -1, 800},
      {"a section longer than the mixer sums at once", {c, a, c}, true, 5000, 12000, -1},
      {"one-shot ends with its last section", {a, d, b}, false, 333, -1, -1},
      {"one-shot with a request ending on a seam", {a, d, b}, false, 350, -1, -1},
      {"stopped in the middle of a section", {d, a, d, a}, true, 64, 900, 300},
      {"a one-shot stopped during its start fade", {a, a}, false, 7, 90, -1},
      {"one section", {d}, true, 100, 2000, 1000},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int16_t> joined;
    for (auto& s : c.sections) joined.insert(joined.end(), s->begin(), s->end());
    Mixer asPiece, asClip;
    ASSERT_TRUE(asPiece.Start(5, std::make_shared<const std::vector<Samples>>(c.sections), c.loop, 0.7f));
    ASSERT_TRUE(asClip.Start(5, std::make_shared<const std::vector<int16_t>>(joined), c.loop, 0.7f));
    // Long enough to come round the loop more than twice, and for a stop to fade out.
    const long total =
        std::max(static_cast<long>(joined.size()) * 2, c.releaseAt) + Mixer::kStopFadeSamples + 3L * c.request;
    std::vector<int16_t> heard, expected;
    for (long at = 0; at < total; at += c.request) {
      if (c.releaseAt >= 0 && at <= c.releaseAt && c.releaseAt < at + c.request) {
        asPiece.Release(5);
        asClip.Release(5);
      }
      if (c.volumeAt >= 0 && at <= c.volumeAt && c.volumeAt < at + c.request) {
        asPiece.SetVolume(5, 0.2f);
        asClip.SetVolume(5, 0.2f);
      }
      auto p = MixFor(asPiece, c.request);
      auto j = MixFor(asClip, c.request);
      heard.insert(heard.end(), p.begin(), p.end());
      expected.insert(expected.end(), j.begin(), j.end());
      ASSERT_EQ(asPiece.Busy(), asClip.Busy()) << "the voice is freed at the same request, at " << at;
      ASSERT_EQ(asPiece.IsSounding(5), asClip.IsSounding(5));
    }
    size_t firstDiff = 0;
    while (firstDiff < heard.size() && heard[firstDiff] == expected[firstDiff]) ++firstDiff;
    EXPECT_EQ(firstDiff, heard.size()) << "first differing sample";
    EXPECT_EQ(asPiece.Busy(), c.loop && c.releaseAt < 0 ? 1 : 0);
  }
}

TEST(Mixer, RefusesAPieceWithNothingToPlay) {
  Mixer m;
  Samples one = Constant(5, 10), none = std::make_shared<const std::vector<int16_t>>();
  using Sections = std::vector<Samples>;
  for (const Sections& sections : {Sections{}, Sections{one, nullptr}, Sections{none}, Sections{one, none, one}}) {
    EXPECT_FALSE(m.Start(1, std::make_shared<const Sections>(sections), true, 1.0f)) << sections.size();
  }
  EXPECT_FALSE(m.Start(1, Piece{}, true, 1.0f));
  EXPECT_EQ(m.Busy(), 0) << "a refused piece would loop forever over no sample";
}

}  // namespace
}  // namespace dw::test
