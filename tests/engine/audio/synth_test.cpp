/*
 * Checks that samples are rendered on first use and then kept, that a deferred render is fitted to
 * its declared length and range, and that mixing into a buffer wraps only on request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/audio/synth_effects.h"

namespace {

using eng::AudioClipPtr;

TEST(SynthEffects, RenderingIsDeterministicAndHappensOncePerClip) {
  auto a = eng::synth::whoosh("a");
  auto b = eng::synth::whoosh("b");
  EXPECT_FALSE(a->rendered()) << "samples wait until first needed";
  EXPECT_EQ(a->samples(), b->samples());
  EXPECT_TRUE(a->rendered());
  EXPECT_EQ(&a->samples(), &a->samples());
}

TEST(SynthClip, DeferredRenderingIsSafeFromTwoThreadsAndKeepsTheDeclaredLength) {
  int calls = 0;
  auto clip = eng::AudioClip::deferred("x", 22050, 1000, [&calls] {
    ++calls;
    return std::vector<float>(900, 2.0f);  // too short and too loud
  });
  // Either thread may get there first. calls is a plain int, so it is read only after the join.
  std::thread other([&] { clip->samples(); });
  clip->samples();
  other.join();
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(clip->samples().size(), 1000u) << "a short render is padded, so the duration holds";
  EXPECT_EQ(clip->samples()[0], 32767) << "out-of-range input is clamped, not wrapped";
  EXPECT_EQ(clip->samples()[999], 0);
}

TEST(SynthBuffer, AddWrapsPastTheEndOnlyWhenAsked) {
  eng::synth::Buffer b(10.0f / eng::synth::kRate);
  ASSERT_EQ(b.data().size(), 10u);
  const std::vector<float> piece(4, 1.0f);
  b.add(piece, 8.0f / eng::synth::kRate, 0.5f, false);
  // Starting at sample 8 of 10, the four ones land on 8, 9, 0 and 1. The call before dropped its
  // last two, so 8 and 9 hold 0.5 + 1 while 0 and 1 hold 1.
  b.add(piece, 8.0f / eng::synth::kRate, 1.0f, true);
  const std::vector<float> expected = {1, 1, 0, 0, 0, 0, 0, 0, 1.5f, 1.5f};
  EXPECT_EQ(b.data(), expected);
}

}  // namespace
