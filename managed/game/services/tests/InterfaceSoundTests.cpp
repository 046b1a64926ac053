#include <gtest/gtest.h>

#include "Platform/Pravix/Cast.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioListener.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"

namespace Game
{
namespace
{
// Interface sounds in the game test world, on the fixture's clips; the world's clock moves 0.02 s a frame.
class InterfaceSoundTest : public testing::Test
{
protected:
    InterfaceSoundTest() { world.Step(2); }

    static TessalyEngine::AudioClip* Clip(const char* name)
    {
        return pravix::Cast<TessalyEngine::AudioClip>(TessalyEngine::Resources::Load(pravix::String::FromUTF8(name)));
    }

    GameTestWorld world;
};

TEST_F(InterfaceSoundTest, TheSameClipWithinATenthOfASecondPlaysOnceThroughAListenerAddedToTheCamera)
{
    ASSERT_EQ(TessalyEngine::Object::FindOneOfType<TessalyEngine::AudioListener>(), nullptr);
    // No listener and no camera: nothing plays.
    EXPECT_EQ(KiteTools::PlaySound(Clip("Sounds/Chime")), nullptr);
    world.Step(10);

    auto* eye = pravix::NewObject<TessalyEngine::GameObject>(pravix::String::FromUTF8("Eye"));
    eye->AddComponent<TessalyEngine::Camera>();
    TessalyEngine::AudioClip* chime = Clip("Sounds/Chime");
    TessalyEngine::AudioSource* source = KiteTools::PlaySound(chime);
    ASSERT_NE(source, nullptr) << "a listener is added to the only camera and plays the clip";
    EXPECT_EQ(source->GetGameObject(), eye);
    EXPECT_NE(eye->GetComponent<TessalyEngine::AudioListener>(), nullptr);
    EXPECT_TRUE(source->GetIsPlaying());

    EXPECT_EQ(KiteTools::PlaySound(chime), nullptr) << "the same clip within 0.1 s";
    EXPECT_NE(KiteTools::PlaySound(Clip("Sounds/Voice")), nullptr) << "another clip plays at once";
    world.Step(6);
    EXPECT_NE(KiteTools::PlaySound(chime), nullptr) << "0.12 s later it plays again";

    // Too quiet to play, yet the guard starts for the clip.
    world.Step(6);
    KiteTools::SetSoundVolume(0.5f);
    EXPECT_EQ(KiteTools::PlaySound(Clip("Sounds/Field"), 0.02f), nullptr);
    KiteTools::SetSoundVolume(1.0f);
    EXPECT_EQ(KiteTools::PlaySound(Clip("Sounds/Field")), nullptr) << "within 0.1 s of the suppressed one";

    // A listener that went inactive with no other active one: nothing plays and none is added.
    world.Step(6);
    eye->GetComponent<TessalyEngine::AudioListener>()->SetEnabled(false);
    EXPECT_EQ(KiteTools::PlaySound(chime), nullptr);
    EXPECT_EQ(eye->CollectComponents<TessalyEngine::AudioListener>()->Length(), 1);

    // The listener went with its object (a scene that ended): the next scene's camera gets one.
    TessalyEngine::Object::DestroyImmediate(eye);
    auto* next = pravix::NewObject<TessalyEngine::GameObject>(pravix::String::FromUTF8("NextEye"));
    next->AddComponent<TessalyEngine::Camera>();
    world.Step(6);
    TessalyEngine::AudioSource* again = KiteTools::PlaySound(chime);
    ASSERT_NE(again, nullptr) << "a listener is added to the new camera";
    EXPECT_EQ(again->GetGameObject(), next);
}
} // namespace
} // namespace Game
