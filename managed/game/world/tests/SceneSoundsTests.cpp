#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/world/SceneMusic.h"
#include "managed/game/world/SoundPlayer.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::AudioSource;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

// The fixture's sounds "Bell", "Camp" and "March" last 0.5 s each.
constexpr int32_t Frames(float seconds)
{
    return static_cast<int32_t>(seconds * GameTestWorld::kFramesPerSecond);
}

TEST(SoundPlayer, ItPlaysItsSoundOnceWithItsVolumeAndDelayAsAnEffect)
{
    GameTestWorld world;
    GameAudio::SetEffectVolume(0.5f);
    SoundPlayer* player = pravix::NewObject<GameObject>(Str("Door"))->AddComponent<SoundPlayer>();
    player->clipName = Str("Bell");
    player->delay = 0.3f;
    player->volume = 0.6f;
    world.Step();
    GameObject* bell = world.Find("Bell");
    ASSERT_NE(bell, nullptr);
    AudioSource* source = bell->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.3f);
    EXPECT_FLOAT_EQ(source->GetPitch(), 1.0f);
    GameAudio* audio = GameAudio::Instance();
    EXPECT_EQ(audio->voiceCount, 0);
    EXPECT_EQ(audio->musicObject.Get(), nullptr);
    // Not looped: gone 0.2 s after its delay and length.
    world.Step(Frames(0.9f));
    EXPECT_TRUE(Object::IsAlive(bell));
    world.Step(Frames(0.2f));
    EXPECT_FALSE(Object::IsAlive(bell));
}

TEST(SceneMusic, ItStartsTheSecondNamesMusicAfterTheDelayWithOrWithoutAFirstName)
{
    for (const char* first : {"", "Camp"})
    {
        GameTestWorld world;
        GameAudio* audio = GameAudio::Instance();
        AudioSource* old = audio->PlayMusic(Str("Camp"), 0.0f);
        world.Step(2);
        SceneMusic* music = pravix::NewObject<GameObject>(Str("Music"))->AddComponent<SceneMusic>();
        music->firstMusic = Str(first);
        music->secondMusic = Str("March");
        world.Step();
        ASSERT_TRUE(Object::IsAlive(audio->musicObject)) << first;
        EXPECT_EQ(audio->musicObject->GetName()->ToUTF8(), "March");
        AudioSource* march = audio->musicObject->GetComponent<AudioSource>();
        world.Step(Frames(0.6f));
        EXPECT_FALSE(march->GetIsPlaying()) << first;
        EXPECT_LT(old->GetVolume(), 0.5f);
        world.Step(Frames(0.3f));
        EXPECT_TRUE(march->GetIsPlaying()) << first;
    }
}
} // namespace
} // namespace Game
