#include <gtest/gtest.h>

#include "Platform/Pravix/Cast.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/tests/TweenTestSupport.h"

namespace Game
{
namespace
{
using TessalyEngine::AudioSource;

class TweenAudioTest : public TweenTest
{
protected:
    // The fixture's one-second clip.
    TessalyEngine::AudioClip* Blip()
    {
        return pravix::Cast<TessalyEngine::AudioClip>(TessalyEngine::Resources::Load(pravix::Str("Sounds/Blip")));
    }
    AudioSource* Speaker(TessalyEngine::GameObject* object)
    {
        AudioSource* source = object->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        return source;
    }
};

TEST_F(TweenAudioTest, AnAudioTweenMovesVolumeAndPitchAlongItsEase)
{
    TessalyEngine::GameObject* speaker = Make("Speaker");
    AudioSource* source = Speaker(speaker);
    source->SetVolume(1.0f);
    source->SetPitch(1.0f);
    TweenEngine::StartAudio(speaker, 0.2f, 2.0f, 1.0f);
    TweenEngine* tween = speaker->GetComponent<TweenEngine>();
    ASSERT_TRUE(world.StepUntil([&] { return tween->progress >= 0.5f; }, 100));
    // Linear when no ease is given; the last step applied the progress before its clock advanced.
    const float applied = tween->progress - static_cast<float>(GameTestWorld::kFrameSeconds);
    EXPECT_NEAR(source->GetVolume(), 1.0f - 0.8f * applied, 1e-4f);
    EXPECT_NEAR(source->GetPitch(), 1.0f + applied, 1e-4f);
    ASSERT_TRUE(world.StepUntil([&] { return TweensOn(speaker) == 0; }, 100));
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.2f);
    EXPECT_FLOAT_EQ(source->GetPitch(), 2.0f);
}

TEST_F(TweenAudioTest, WithoutASourceTheTweenEndsAndTheFromLauncherStartsNothing)
{
    ExpectLoggedLine("An audio tween needs an audio source on its object or in its arguments; it ends.");
    ExpectLoggedLine("An audio tween from a volume and pitch needs an audio source; nothing starts.");
    ExpectLoggedLine("An audio follow needs an audio source; nothing changes.");
    TessalyEngine::GameObject* mute = Make("Mute");
    {
        LogCapture log;
        TweenEngine::StartAudio(mute, 0.5f, 1.0f, 1.0f);
        world.Step(2);
        EXPECT_EQ(log.Count(TweenMessage::AudioTweenNoSource()->ToUTF8()), 1);
        EXPECT_EQ(TweensOn(mute), 0);
    }
    {
        LogCapture log;
        TweenEngine::StartAudioFrom(mute, 0.5f, 1.0f, 1.0f);
        EXPECT_EQ(log.Count(TweenMessage::NoAudioSource()->ToUTF8()), 1);
        EXPECT_EQ(TweenEngine::CountTweens(), 0);
        TweenEngine::FollowAudio(mute, 0.5f, 1.0f, 1.0f);
        EXPECT_EQ(log.Count(TweenMessage::AudioUpdateNeedsSource()->ToUTF8()), 1);
    }
}

TEST_F(TweenAudioTest, AnAudioTweenFromPutsTheValuesOnAndReturns)
{
    TessalyEngine::GameObject* speaker = Make("Speaker");
    AudioSource* source = Speaker(speaker);
    source->SetVolume(0.8f);
    TweenEngine::StartAudioFrom(speaker, 0.1f, 0.5f, 0.2f);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.1f);
    EXPECT_FLOAT_EQ(source->GetPitch(), 0.5f);
    ASSERT_TRUE(world.StepUntil([&] { return TweensOn(speaker) == 0; }, 100));
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.8f);
    EXPECT_FLOAT_EQ(source->GetPitch(), 1.0f);
}

TEST_F(TweenAudioTest, AOneShotLastsTheClipAtItsPitchAndPlaysOnce)
{
    ExpectLoggedLine("A one-shot audio tween needs a clip; it ends.");
    TessalyEngine::AudioClip* blip = Blip();
    ASSERT_NE(blip, nullptr);
    ASSERT_NEAR(blip->GetLength(), 1.0f, 1e-4f);
    TessalyEngine::GameObject* bell = Make("Bell");
    TweenEngine::PlayClipOnce(bell, Args({pravix::Str("audioclip"), blip, pravix::Str("pitch"), Num(1.5f)}));
    world.Step(2);
    TweenEngine* tween = bell->GetComponent<TweenEngine>();
    ASSERT_NE(tween, nullptr);
    AudioSource* added = bell->GetComponent<AudioSource>();
    ASSERT_NE(added, nullptr) << "a source is added for the clip";
    EXPECT_NEAR(tween->duration, 1.0f / 1.5f, 1e-5f);
    EXPECT_EQ(added->GetClip(), blip);
    EXPECT_TRUE(added->GetIsPlaying()) << "the one-shot sounds";
    const float started = TessalyEngine::Time::GetTime();
    ASSERT_TRUE(world.StepUntil([&] { return TweensOn(bell) == 0; }, 100));
    EXPECT_NEAR(TessalyEngine::Time::GetTime() - started, 1.0f / 1.5f, 0.05f);

    LogCapture log;
    TessalyEngine::GameObject* silent = Make("Silent");
    TweenEngine::PlayClipOnce(silent, Args({pravix::Str("delay"), Num(0)}));
    world.Step(2);
    EXPECT_EQ(log.Count(TweenMessage::OneShotNoClip()->ToUTF8()), 1);
    EXPECT_EQ(TweensOn(silent), 0);
}

TEST_F(TweenAudioTest, AnAudioFollowDampsVolumeAndPitch)
{
    world.Step(2);
    TessalyEngine::GameObject* speaker = Make("Speaker");
    AudioSource* source = Speaker(speaker);
    source->SetVolume(0.0f);
    TweenEngine::FollowAudio(speaker, 1.0f, 1.0f, 1.0f);
    const double x = 2.0 * GameTestWorld::kFrameSeconds / 0.05;
    const double keep = (1.0 + x) / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x);
    EXPECT_NEAR(source->GetVolume(), 1.0 - keep, 1e-4);
    EXPECT_FLOAT_EQ(source->GetPitch(), 1.0f);
}
} // namespace
} // namespace Game
