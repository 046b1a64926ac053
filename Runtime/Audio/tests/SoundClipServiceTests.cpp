#include <gtest/gtest.h>

#include "Runtime/Audio/sound/SoundClipService.h"
#include "Runtime/Audio/tests/SoundTestSupport.h"

using namespace soundtests;
using fmodtests::Ramp;

// The clip as the sound layer sees it, until the clip classes exist.
class SampleClip
{
public:
    StreamedResource resource;
    int32_t compressionFormat = 0;
    float lengthSeconds = 0;
    float frequency = kRate;
    SoundHandle handle;
};

namespace
{
const SoundClipService kFakeClips = {
    [](const SampleClip&) { return int32_t(42); },
    [](const SampleClip& clip) { return clip.compressionFormat; },
    [](const SampleClip& clip) { return clip.lengthSeconds; },
    [](const SampleClip& clip) { return clip.frequency; },
    [](const SampleClip& clip) -> const StreamedResource& { return clip.resource; },
    [](SampleClip& clip, const void* instance)
    {
        if (clip.handle.GetInstance() == instance)
            clip.handle.Release();
    },
};

class SoundClips : public SoundLayer
{
protected:
    void SetUp() override
    {
        SoundLayer::SetUp();
        SetSoundClipService(&kFakeClips);
    }
    void TearDown() override
    {
        SoundLayer::TearDown();
        SetSoundClipService(nullptr);
    }
};

TEST_F(SoundClips, AClipWithEncoderDelayLoopsOverItsOwnSamples)
{
    SampleClip clip;
    clip.resource = RampFile(3000);
    clip.compressionFormat = 7;
    clip.lengthSeconds = 0.01f;
    clip.handle = manager->GetHandle(clip.resource, 0, FMOD::Mode(FMOD::kMode2D | FMOD::kModeCreateSample), 0, &clip);
    SoundChannel channel = clip.handle.CreateChannel(true);
    channel->SetLoop(true);
    channel->SetPositionPCM(2590);
    channel->SetPaused(false);
    channel->UpdatePauseState();
    const std::vector<float> out = Mix(1);
    // 2112 + 0.01 s at 48 kHz is the loop's last frame.
    EXPECT_NEAR(out[0], Ramp(2590) * Centre(), 1e-5f);
    EXPECT_NEAR(out[2 * 2], Ramp(2592) * Centre(), 1e-5f);
    EXPECT_NEAR(out[2 * 3], Ramp(2112) * Centre(), 1e-5f);
}

TEST_F(SoundClips, AStreamsEndReleasesTheClipsHandleSoTheNextPlayOpensAfresh)
{
    SampleClip clip;
    clip.resource = RampFile(40);
    clip.handle = manager->GetHandle(clip.resource, 0, FMOD::Mode(FMOD::kMode2D | FMOD::kModeCreateStream),
                                     kSoundFlagSingleChannel, &clip);
    SoundChannel channel = clip.handle.CreateChannel(false);
    Mix(1);
    ASSERT_EQ(m_System->update(), FMOD::kOk);
    EXPECT_FALSE(channel);
    EXPECT_FALSE(clip.handle.IsValid());
    EXPECT_TRUE(manager->HasDisposedSounds());
    manager->Update();
    EXPECT_FALSE(manager->HasDisposedSounds());
}

TEST_F(SoundClips, UnloadingAClipDisposesEverySoundOfItsResource)
{
    SampleClip clip, other;
    clip.resource = RampFile(10);
    other.resource = RampFile(10);
    SoundHandle first = Open(clip.resource);
    SoundHandle loading = Open(clip.resource, FMOD::kModeNonBlocking);
    SoundHandle kept = Open(other.resource);
    manager->UnloadClip(&clip);
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(loading.IsValid());
    EXPECT_TRUE(kept.IsValid());
    EXPECT_FALSE(manager->HasDisposedSounds());
}
} // namespace
