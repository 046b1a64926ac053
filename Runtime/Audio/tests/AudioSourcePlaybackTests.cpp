#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/source/AudioListener.h"
#include "Runtime/Audio/source/AudioSource.h"
#include "Runtime/Audio/tests/ClipTestSupport.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/Transform.h"

namespace
{
using cliptests::Centre;
using fmodtests::kBlock;
using fmodtests::kRate;

constexpr float kLevel = cliptests::kConstantLevel;

// Game objects with a transform and an audio source or listener on a running driven audio manager; the
// sources play a constant mono clip, so every mixed sample is level × gain × pan.
class AudioSourcePlayback : public cliptests::ClipFixture
{
protected:
    ~AudioSourcePlayback() override
    {
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObjectHierarchy(*gameObject);
    }

    template <class T> T& Add(const Vector3f& position, const char* name = "Sound")
    {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->ResetToDefaults();
        gameObject->SetName(name);
        auto* transform = static_cast<Transform*>(
            Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        transform->ResetToDefaults();
        gameObject->AttachComponent(*transform);
        transform->SetPosition(position);
        auto* component =
            static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        component->ResetToDefaults();
        if constexpr (std::is_same_v<T, AudioSource>)
            component->m_PlayOnAwake = false;
        gameObject->AttachComponent(*component);
        gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        gameObject->Activate();
        m_GameObjects.push_back(gameObject);
        return *component;
    }
    AudioSource& SourceOf(AudioClip* clip, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        AudioSource& source = Add<AudioSource>(position);
        source.SetClip(clip);
        return source;
    }
    // The first frame whose left sample sounds, -1 when none does.
    static long FirstSounding(const std::vector<float>& mixed)
    {
        for (size_t frame = 0; frame * 2 < mixed.size(); frame++)
        {
            if (mixed[frame * 2] != 0.0f)
                return long(frame);
        }
        return -1;
    }

    std::vector<GameObject*> m_GameObjects;
};

TEST_F(AudioSourcePlayback, ADelayedPlayStartsItsSecondsAfterTheUpdateThatSchedulesIt)
{
    AudioSource& source = SourceOf(ConstantClip(kRate));
    Mix(10);
    const long scheduledAt = long(Manager().GetDSPClock());
    source.Play(-0.5);
    EXPECT_TRUE(source.IsPlaying());
    Manager().Update();
    const std::vector<float> mixed = Mix(unsigned(kRate / kBlock));
    EXPECT_EQ(FirstSounding(mixed), scheduledAt + 24000 - 10 * long(kBlock));
    EXPECT_FLOAT_EQ(mixed.back() * 1.0f, kLevel * Centre()) << "a 2D source plays at its volume, centred";
}

TEST_F(AudioSourcePlayback, AnAbsoluteStartKeepsItsPlaceAcrossAPause)
{
    AudioSource& source = SourceOf(ConstantClip(kRate));
    source.Play(0.25);
    Manager().Update();
    Mix(64);
    Manager().SetGlobalPause(true);
    Mix(100);
    Manager().SetGlobalPause(false);
    const std::vector<float> mixed = Mix(unsigned(kRate / kBlock));
    // Started at 0.25 s on the clock that leaves out the 100 paused blocks.
    EXPECT_EQ(FirstSounding(mixed), 12000 + 100 * long(kBlock) - 164 * long(kBlock));
}

TEST_F(AudioSourcePlayback, ThreeDimensionalSourcesAreAttenuatedByTheirDistanceFromTheLastListener)
{
    struct Case
    {
        const char* name;
        int32_t mode;
        float rolloffScale;
        float distance;
        float gain;
    };
    const Case cases[] = {
        {"logarithmic at min distance", AudioSource::kRolloffLogarithmic, 1, 1, 1},
        {"logarithmic", AudioSource::kRolloffLogarithmic, 1, 4, 0.25f},
        {"logarithmic, roll-off scale 2", AudioSource::kRolloffLogarithmic, 2, 4, 1.0f / 7.0f},
        {"linear", AudioSource::kRolloffLinear, 1, 4, (10.0f - 4.0f) / (10.0f - 1.0f)},
        {"custom", AudioSource::kRolloffCustom, 1, 5, 0.5f},
    };
    Add<AudioListener>(Vector3f(0.0f, 0.0f, 0.0f), "Ears");
    for (const Case& c : cases)
    {
        Manager().m_RolloffScale = c.rolloffScale;
        AudioSource& source = SourceOf(ConstantClip(kRate), Vector3f(0.0f, 0.0f, c.distance));
        source.m_RolloffMode = c.mode;
        source.m_MaxDistance = 10;
        const AnimationCurve::Key one(0, 1, 0, 0);
        source.m_PanLevelCustomCurve.Assign(&one, &one + 1);
        source.Play(0);
        Manager().Update();
        const std::vector<float> mixed = Mix(4);
        EXPECT_NEAR(mixed.back(), kLevel * c.gain * Centre(), 1e-6f) << c.name;
        source.Stop(true);
        Manager().Update();
    }
}

TEST_F(AudioSourcePlayback, ASourceApproachingTheListenerPlaysHigher)
{
    Add<AudioListener>(Vector3f(0.0f, 0.0f, 0.0f), "Ears");
    AudioSource& source = SourceOf(ConstantClip(kRate), Vector3f(0.0f, 0.0f, 100.0f));
    const AnimationCurve::Key one(0, 1, 0, 0);
    source.m_PanLevelCustomCurve.Assign(&one, &one + 1);
    source.Play(0);
    Manager().Update();
    // One second of frames: the time manager's default frame counts as one second.
    static_cast<Transform*>(source.GetGameObject().FindTransform())->SetPosition(Vector3f(0.0f, 0.0f, 66.0f));
    source.Update3D();
    float frequency = 0;
    ASSERT_NE(source.GetMainChannel()->GetFMODChannel(), nullptr);
    source.GetMainChannel()->GetFMODChannel()->getFrequency(&frequency);
    EXPECT_NEAR(frequency, 1.1f * kRate, 1.0f);
}
TEST_F(AudioSourcePlayback, StoppingTheMainChannelAloneKeepsTheOneShotsAtTheirVolumeScale)
{
    AudioSource& source = SourceOf(ConstantClip(kRate));
    AudioClip* shot = ConstantClip(kRate);
    source.Play(0);
    source.PlayOneShot(*shot, 0.5f);
    Manager().Update();
    EXPECT_NEAR(Mix(2).back(), kLevel * 1.5f * Centre(), 1e-6f) << "both play";
    source.Stop(false);
    Manager().Update();
    EXPECT_NEAR(Mix(2).back(), kLevel * 0.5f * Centre(), 1e-6f) << "the one-shot keeps playing";
    EXPECT_TRUE(source.IsPlaying());
    source.Stop(true);
    Manager().Update();
    EXPECT_EQ(Mix(2).back(), 0.0f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourcePlayback, APausedSourceResumesWherePlayFindsIt)
{
    AudioSource& source = SourceOf(ConstantClip(kRate));
    source.Play(0);
    Manager().Update();
    Mix(4);
    Manager().SetGlobalPause(true);
    EXPECT_EQ(Mix(2).back(), 0.0f);
    Manager().SetGlobalPause(false);
    EXPECT_NEAR(Mix(2).back(), kLevel * Centre(), 1e-6f);
}

TEST_F(AudioSourcePlayback, RefusedPlaysAndPitchesSayWhyAndChangeNothing)
{
    AudioSource& silent = Add<AudioSource>(Vector3f(0.0f, 0.0f, 0.0f), "Silent");
    AudioSource& disabled = SourceOf(ConstantClip(kRate));
    disabled.SetEnabled(false);
    AudioClip* compressed = ConstantClip(kRate);
    compressed->m_CompressionFormat = 1;
    compressed->m_LoadType = SampleClip::kCompressedInMemory;
    AudioSource& pitched = SourceOf(compressed);
    pitched.SetPitch(2);

    LogCapture log;
    disabled.Play(0);
    silent.Play(0);
    pitched.SetPitch(INFINITY);
    pitched.SetPitch(NAN);
    pitched.SetPitch(-1);
    EXPECT_EQ(log.Count("Can not play a disabled audio source"), 1);
    EXPECT_EQ(log.Count("Only custom filters can be played. Please add a custom filter or an audioclip to the "
                        "audiosource (Silent)."),
              1);
    EXPECT_EQ(log.Count("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"), 1);
    EXPECT_EQ(log.Count("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"), 1);
    EXPECT_EQ(log.Count("Attempt to set pitch to a negative value in AudioSource::SetPitch ignored! This is only "
                        "supported for AudioClips which are stored in an uncompressed format or will be "
                        "decompressed at load time."),
              1);
    EXPECT_EQ(pitched.GetPitch(), 2.0f);
    EXPECT_FALSE(disabled.IsPlaying());
    EXPECT_FALSE(silent.IsPlaying());
    compressed->m_LoadType = SampleClip::kDecompressOnLoad;
    pitched.SetPitch(-1);
    EXPECT_EQ(pitched.GetPitch(), -1.0f) << "a clip decompressed at load plays backwards";
}
} // namespace
