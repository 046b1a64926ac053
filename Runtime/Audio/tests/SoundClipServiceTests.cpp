#include <gtest/gtest.h>

#include "Runtime/Audio/sound/SoundClipService.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/tests/ClipTestSupport.h"

using namespace cliptests;
using fmodtests::Ramp;

namespace
{
using SoundClips = ClipFixture;

TEST_F(SoundClips, AClipWithEncoderDelayLoopsOverItsOwnSamples)
{
    AudioClip* clip = RampClip(3000);
    clip->m_CompressionFormat = 7;
    clip->m_Length = 0.01f;
    SoundChannel channel = PlayCentred(*clip, true);
    ASSERT_TRUE(channel);
    channel->SetPositionPCM(2590);
    const std::vector<float> out = Mix(1);
    // 2112 + 0.01 s at 48 kHz is the loop's last frame.
    EXPECT_NEAR(out[0], Ramp(2590) * Centre(), 1e-5f);
    EXPECT_NEAR(out[2 * 2], Ramp(2592) * Centre(), 1e-5f);
    EXPECT_NEAR(out[2 * 3], Ramp(2112) * Centre(), 1e-5f);
}

TEST_F(SoundClips, AStreamsEndReleasesTheClipsHandleSoTheNextPlayOpensAfresh)
{
    AudioClip* clip = RampClip(40, SampleClip::kStreaming);
    clip->m_Length = 1;
    SoundChannel channel = PlayCentred(*clip);
    ASSERT_TRUE(clip->GetSound().IsValid());
    Mix(1);
    ASSERT_EQ(System()->update(), FMOD::kOk);
    EXPECT_FALSE(channel);
    EXPECT_FALSE(clip->GetSound().IsValid());
    EXPECT_TRUE(GetSoundManager()->HasDisposedSounds());
    GetSoundManager()->Update();
    EXPECT_FALSE(GetSoundManager()->HasDisposedSounds());
    EXPECT_TRUE(PlayCentred(*clip));
}

TEST_F(SoundClips, UnloadingAClipDisposesEverySoundOfItsResource)
{
    AudioClip* clip = RampClip(10);
    AudioClip* other = RampClip(10);
    const auto open = [](AudioClip& owner, FMOD::Mode extra)
    {
        return GetSoundManager()->GetHandle(owner.m_Resource, 0,
                                            FMOD::Mode(extra | FMOD::kMode2D | FMOD::kModeCreateSample), 0, &owner);
    };
    SoundHandle first = open(*clip, FMOD::kModeDefault);
    SoundHandle loading = open(*clip, FMOD::kModeNonBlocking);
    SoundHandle kept = open(*other, FMOD::kModeDefault);
    GetSoundManager()->UnloadClip(clip);
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(loading.IsValid());
    EXPECT_TRUE(kept.IsValid());
    EXPECT_FALSE(GetSoundManager()->HasDisposedSounds());
}

TEST_F(SoundClips, TheServiceAnswersWithTheClipsOwnIdentity)
{
    AudioClip* clip = RampClip(10);
    EXPECT_EQ(SoundClipInstanceID(clip), clip->GetInstanceID());
    EXPECT_NE(clip->GetInstanceID(), 0);
}
} // namespace
