// The mixing of the WAV sounds, without any audio device: what a voice adds
// to the output, where it stops, and that a pause keeps its place.
#include <gtest/gtest.h>

#include <memory>

#include "media/voices.h"

namespace stakko::media {
namespace {

using Samples = std::vector<std::int16_t>;

std::shared_ptr<const Pcm> Sound(Samples samples) {
  return std::make_shared<const Pcm>(std::move(samples));
}

// The buffer comes in by value, so its contents are what the voices are added to, and the caller's
// list stays as it was.
Samples Mixed(VoiceTable& voices, Samples into) {
  voices.MixInto(into.data(), into.size());
  return into;
}

TEST(VoiceTable, VoicesAddUpAndClipAtTheSampleLimits) {
  VoiceTable voices;
  voices.Start(0, Sound({30000, -30000, 100, 7}));
  voices.Start(2, Sound({10000, -10000, -100, 0}));
  // 30000 + 10000 passes the 16-bit limit and stays at 32767, the negative pair at -32768. The
  // last sample is 1 + 7 + 0 = 8: the mix adds to what the buffer already holds instead of
  // overwriting it.
  EXPECT_EQ(Mixed(voices, {0, 0, 0, 1}), (Samples{32767, -32768, 0, 8}));
  EXPECT_EQ(voices.Sounding(), 0) << "both played to their end";
}

TEST(VoiceTable, AVoiceEndsWhereItsSoundEnds) {
  VoiceTable voices;
  voices.Start(0, Sound({1, 2, 3, 4}));
  Samples out(3, 0);
  EXPECT_FALSE(voices.MixInto(out.data(), out.size()));
  EXPECT_TRUE(voices.Running(0));
  EXPECT_EQ(out, (Samples{1, 2, 3}));
  out.assign(3, 0);
  // One sample of the four is left for three places. MixInto returns true in the call in which the
  // voice runs out, and false while it still has samples to give.
  EXPECT_TRUE(voices.MixInto(out.data(), out.size()));
  EXPECT_EQ(out, (Samples{4, 0, 0})) << "nothing after the end";
  EXPECT_FALSE(voices.Running(0));
}

TEST(VoiceTable, APausedVoiceKeepsItsPlaceAndAStartRewinds) {
  VoiceTable voices;
  voices.Start(1, Sound({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Mixed(voices, {0, 0}), (Samples{1, 2}));
  voices.Pause(1);
  EXPECT_EQ(Mixed(voices, {0, 0}), (Samples{0, 0}));
  EXPECT_TRUE(voices.Running(1));
  EXPECT_EQ(voices.Paused(), 1);
  voices.EndSounding();  // a device that cannot open ends only what sounds
  voices.Resume(1);
  EXPECT_EQ(Mixed(voices, {0, 0}), (Samples{3, 4}));
  voices.Start(1, Sound({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Mixed(voices, {0, 0}), (Samples{1, 2}));
  // The voice sounds now, so the same call that spared it while it was paused ends it.
  voices.EndSounding();
  EXPECT_FALSE(voices.Running(1));
}

TEST(VoiceTable, AnEmptySoundIsOverAtOnceAndUnknownChannelsAreHarmless) {
  VoiceTable voices;
  voices.Start(0, Sound({}));
  EXPECT_FALSE(voices.Running(0));
  voices.Pause(5);
  voices.Resume(5);
  voices.Halt(-1);
  EXPECT_FALSE(voices.Running(5));
  EXPECT_EQ(voices.Sounding() + voices.Paused(), 0);
}

}  // namespace
}  // namespace stakko::media
