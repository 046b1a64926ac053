#include <gtest/gtest.h>

#include "Platform/Pravix/String.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/tests/ServicesTestWorld.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::AudioSource;
using TessalyEngine::Object;

// The fixture's sounds: "Chime" and "Field" last 1.0 s, "Voice" 2.0 s, "HallLoop" 1.0 s with its 0.5 s
// intro "HallIntro".
class GameAudioTest : public ServicesTest
{
protected:
    GameAudioTest() : audio(GameAudio::Instance()) {}

    static int32_t Frames(float seconds) { return static_cast<int32_t>(seconds * GameTestWorld::kFramesPerSecond); }
    AudioSource* Music() const
    {
        return Object::IsAlive(audio->musicObject) ? audio->musicObject->GetComponent<AudioSource>() : nullptr;
    }
    // Music playing at the saved music volume, past its start.
    AudioSource* PlayingMusic(const char* name)
    {
        AudioSource* source = audio->PlayMusic(Str(name), 0.0f);
        world.Step(2);
        return source;
    }

    pravix::Ref<GameAudio> audio;
};

TEST_F(GameAudioTest, TheSameNameWithinThreeFramesPlaysOnceUnlessDelayed)
{
    // The guard counts frame times, and the world's first frame has none.
    world.Step(2);
    ASSERT_NE(audio->Play(Str("Chime"), false, false, false, 1.0f, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(audio->Play(Str("Chime"), false, false, false, 1.0f, 1.0f, 0.0f), nullptr);
    EXPECT_NE(audio->Play(Str("Chime"), false, false, false, 1.0f, 1.0f, 0.2f), nullptr);
    world.Step(2);
    EXPECT_EQ(audio->Play(Str("Chime"), false, false, false, 1.0f, 1.0f, 0.0f), nullptr);
    // Another name in between resets the comparison.
    EXPECT_NE(audio->Play(Str("Field"), false, false, false, 1.0f, 1.0f, 0.0f), nullptr);
    EXPECT_NE(audio->Play(Str("Chime"), false, false, false, 1.0f, 1.0f, 0.0f), nullptr);
    world.Step(4);
    EXPECT_NE(audio->Play(Str("Chime"), false, false, false, 1.0f, 1.0f, 0.0f), nullptr);
}

TEST_F(GameAudioTest, AnUnknownNameLogsAndChangesNothing)
{
    ExpectLoggedLine("GameAudio: no clip named Gong");
    ASSERT_NE(audio->Play(Str("Chime"), false, false, false, 1.0f, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(audio->Play(Str("Gong"), false, false, false, 1.0f, 1.0f, 0.0f), nullptr);
    EXPECT_EQ(log.Count("GameAudio: no clip named Gong"), 1);
    EXPECT_EQ(audio->lastName->ToUTF8(), "Chime");
    EXPECT_EQ(audio->PlayFadeIn(Str("Gong"), false, false, false, 1.0f, 1.0f, 1.0f), nullptr);
}

TEST_F(GameAudioTest, AOneShotPlaysAfterItsDelayAtTheEffectVolumeAndRemovesItself)
{
    GameAudio::SetEffectVolume(0.5f);
    AudioSource* source = audio->Play(Str("Chime"), false, false, false, 0.8f, 1.5f, 0.5f);
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.4f);
    EXPECT_FLOAT_EQ(source->GetPitch(), 1.5f);
    TessalyEngine::GameObject* object = source->GetGameObject();
    EXPECT_EQ(object->GetName()->ToUTF8(), "Chime");
    // Clip 1.0 s + delay 0.5 s + 0.2 s.
    world.Step(Frames(1.6f));
    EXPECT_TRUE(source->GetIsPlaying());
    EXPECT_TRUE(Object::IsAlive(object));
    world.Step(Frames(0.2f));
    EXPECT_FALSE(Object::IsAlive(object));
    // Its source never played before it had its clip: a source added playing on awake would have.
    EXPECT_EQ(log.Count("Only custom filters can be played"), 0);
}

TEST_F(GameAudioTest, MusicMovesHalfwayToItsVolumeEachFrame)
{
    AudioSource* music = PlayingMusic("HallLoop");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->GetIsPlaying());
    music->SetVolume(0.0f);
    for (float expected : {0.25f, 0.375f, 0.4375f})
    {
        world.Step();
        EXPECT_FLOAT_EQ(music->GetVolume(), expected);
    }
    // The playing name answers its own source.
    EXPECT_EQ(audio->PlayMusic(Str("HallLoop"), 0.0f), music);
    EXPECT_EQ(audio->PlayMusicOnce(Str("HallLoop"), 0.0f), music);
}

TEST_F(GameAudioTest, TheSameMusicNotYetStartedIsMadeAgainAndTheWaitingOneFades)
{
    PlayingMusic("Field");
    AudioSource* waiting = audio->PlayMusic(Str("HallLoop"), 1.0f);
    world.Step(2);
    ASSERT_FALSE(waiting->GetIsPlaying());
    AudioSource* again = audio->PlayMusic(Str("HallLoop"), 1.0f);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, waiting);
    EXPECT_EQ(Music(), again);
    world.Step(5);
    EXPECT_LT(waiting->GetVolume(), 0.5f);
}

TEST_F(GameAudioTest, ASoundPlayedAtAPointMovesThere)
{
    AudioSource* source = audio->PlayAt(Str("Chime"), 1.0f, 2.0f, 3.0f);
    ASSERT_NE(source, nullptr);
    const TessalyEngine::Vector3 position = source->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
}

TEST_F(GameAudioTest, MarkedVoicesDuckTheMusicWhileTheyLast)
{
    GameAudio::SetMusicVolume(0.8f);
    AudioSource* music = PlayingMusic("HallLoop");
    audio->Play(Str("Voice"), false, true, false, 1.0f, 1.0f, 0.0f);
    world.Step(Frames(0.5f));
    audio->Play(Str("Voice"), false, true, false, 1.0f, 1.0f, 0.1f);
    EXPECT_EQ(audio->voiceCount, 2);
    EXPECT_NEAR(music->GetVolume(), 0.3f, 1e-3f);
    // The first voice releases at 1.7 s, the second at 2.2 s.
    world.Step(Frames(1.6f) - Frames(0.5f));
    EXPECT_EQ(audio->voiceCount, 2);
    world.Step(Frames(0.2f));
    EXPECT_EQ(audio->voiceCount, 1);
    EXPECT_NEAR(music->GetVolume(), 0.3f, 1e-3f);
    world.Step(Frames(0.5f));
    EXPECT_EQ(audio->voiceCount, 0);
    world.Step(20);
    EXPECT_NEAR(music->GetVolume(), 0.8f, 1e-3f);
    audio->ReleaseVoice();
    EXPECT_EQ(audio->voiceCount, 0);
}

TEST_F(GameAudioTest, ReplacedMusicFadesOverTwelveTimesItsVolumeWhileTheNewOneWaitsItsDelay)
{
    AudioSource* old = PlayingMusic("HallLoop");
    TessalyEngine::GameObject* oldObject = old->GetGameObject();
    AudioSource* next = audio->PlayMusic(Str("Field"), 1.0f);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Music(), next);
    world.Step(Frames(0.9f));
    EXPECT_FALSE(next->GetIsPlaying());
    EXPECT_NEAR(old->GetVolume(), 0.5f - 0.9f / 12.0f, 0.01f);
    world.Step(Frames(0.2f));
    EXPECT_TRUE(next->GetIsPlaying());
    // 12 × 0.5 = 6 s in all.
    world.Step(Frames(5.8f) - Frames(1.1f));
    EXPECT_TRUE(Object::IsAlive(oldObject));
    world.Step(Frames(0.4f));
    EXPECT_FALSE(Object::IsAlive(oldObject));
}

TEST_F(GameAudioTest, TheEmptyNameFadesTheMusicOutAndPlaysNothing)
{
    for (bool track : {false, true})
    {
        TessalyEngine::GameObject* object = PlayingMusic("HallLoop")->GetGameObject();
        if (track)
            audio->PlayMusicTrack(Str(""));
        else
            EXPECT_EQ(audio->PlayMusic(Str(""), 0.0f), nullptr);
        EXPECT_EQ(Music(), nullptr);
        world.Step(Frames(5.8f));
        EXPECT_TRUE(Object::IsAlive(object));
        world.Step(Frames(0.4f));
        EXPECT_FALSE(Object::IsAlive(object));
    }
}

TEST_F(GameAudioTest, ATrackWithAnIntroPlaysItThenTheMainTrackLooped)
{
    audio->PlayMusicTrack(Str("HallLoop"));
    world.Step(Frames(1.0f));
    EXPECT_EQ(world.Find("HallIntro"), nullptr);
    world.Step(Frames(0.2f));
    TessalyEngine::GameObject* intro = world.Find("HallIntro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(audio->musicObject.Get(), intro);
    EXPECT_TRUE(intro->GetComponent<AudioSource>()->GetIsPlaying());
    ASSERT_TRUE(world.StepUntil(
        [&] {
            return Music() != nullptr && Music()->GetIsPlaying() &&
                   audio->musicObject->GetName()->ToUTF8() == "HallLoop";
        },
        Frames(1.0f)));
    AudioSource* main = Music();
    world.Step(Frames(1.5f));
    EXPECT_TRUE(main->GetIsPlaying());
}

TEST_F(GameAudioTest, ATrackWithoutAnIntroStartsAfterItsDelayWhileTheOldOneFades)
{
    AudioSource* old = PlayingMusic("HallLoop");
    // "Field" holds no track text, so it is not taken for its own intro.
    audio->PlayMusicTrack(Str("Field"));
    AudioSource* field = Music();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetGameObject()->GetName()->ToUTF8(), "Field");
    world.Step(Frames(0.7f));
    EXPECT_FALSE(field->GetIsPlaying());
    EXPECT_LT(old->GetVolume(), 0.5f);
    world.Step(Frames(0.2f));
    EXPECT_TRUE(field->GetIsPlaying());
}

TEST_F(GameAudioTest, AFadeInStopsJustAboveTheEffectVolume)
{
    GameAudio::SetEffectVolume(0.5f);
    AudioSource* source = audio->PlayFadeIn(Str("Chime"), true, false, false, 0.9f, 1.0f, 0.5f);
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.0f);
    world.Step(Frames(0.5f) + 5);
    const float step = static_cast<float>(GameTestWorld::kFrameSeconds) / 0.5f;
    EXPECT_GT(source->GetVolume(), 0.5f);
    EXPECT_LE(source->GetVolume(), 0.5f + step + 1e-5f);
}

TEST_F(GameAudioTest, TheVolumesAreSavedOnStartAndTheManagerIsRemadeAfterASceneChange)
{
    EXPECT_FALSE(TessalyEngine::PlayerPrefs::HasKey(GameAudio::MusicVolumeKey()));
    world.Step();
    EXPECT_FLOAT_EQ(TessalyEngine::PlayerPrefs::GetFloat(GameAudio::MusicVolumeKey(), -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(TessalyEngine::PlayerPrefs::GetFloat(GameAudio::EffectVolumeKey(), -1.0f), 1.0f);
    world.LoadScene("Elsewhere");
    GameAudio* remade = GameAudio::Instance();
    EXPECT_NE(remade, audio.Get());
    EXPECT_NE(remade->GetClip(Str("Voice")), nullptr);
}
} // namespace
} // namespace Game
