// The desktop mixer: what a player hears from the voices the game starts and stops.
#include <gtest/gtest.h>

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
  EXPECT_FALSE(m.Start(0, nullptr, false, 1.0f));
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

}  // namespace
}  // namespace dw::test
