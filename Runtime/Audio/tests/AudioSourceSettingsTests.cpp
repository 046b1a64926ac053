#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Audio/source/AudioSource.h"
#include "Runtime/Audio/tests/AudioManagerTestSupport.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"

using namespace objecttransfertests;

namespace
{
class AudioSourceSettings : public audiotests::AudioManagerFixture
{
protected:
    void SetUp() override
    {
        AudioManagerFixture::SetUp();
        source = ProduceNew<AudioSource>();
    }
    void TearDown() override
    {
        Object::DestroyAndFree(source);
        AudioManagerFixture::TearDown();
    }

    AudioSource* source = nullptr;
};

void ExpectSingleKey(const AnimationCurve& curve, float value)
{
    ASSERT_EQ(curve.GetKeyCount(), 1u);
    EXPECT_EQ(curve.GetKey(0).time, 0.0f);
    EXPECT_EQ(curve.GetKey(0).value, value);
}

TEST_F(AudioSourceSettings, AResetSourceIsTwoDimensionalWithTheDefaultCurves)
{
    ExpectSingleKey(source->m_PanLevelCustomCurve, 1);
    EXPECT_EQ(source->m_RolloffCustomCurve.GetKeyCount(), 0u);
    source->m_Volume = 0.2f;
    source->ResetToDefaults();
    EXPECT_EQ(source->m_Volume, 1.0f);
    EXPECT_TRUE(source->m_PlayOnAwake);
    EXPECT_EQ(source->m_Priority, 128);
    EXPECT_EQ(source->m_MaxDistance, 500.0f);
    ExpectSingleKey(source->m_PanLevelCustomCurve, 0);
    ExpectSingleKey(source->m_SpreadCustomCurve, 0);
    ExpectSingleKey(source->m_ReverbZoneMixCustomCurve, 1);
    ASSERT_EQ(source->m_RolloffCustomCurve.GetKeyCount(), 2u);
    EXPECT_EQ(source->m_RolloffCustomCurve.GetKey(1).time, 1.0f);
    EXPECT_EQ(source->m_RolloffCustomCurve.GetKey(1).value, 0.0f);
}

TEST_F(AudioSourceSettings, CheckConsistencyKeepsEachSettingInItsRange)
{
    source->m_Volume = 2;
    source->m_Priority = 300;
    source->m_Pitch = -4;
    source->m_DopplerLevel = 6;
    source->m_MinDistance = 5;
    source->m_MaxDistance = 3;
    const AnimationCurve::Key loud(0, 1.5f, 0, 0);
    source->m_ReverbZoneMixCustomCurve.Assign(&loud, &loud + 1);
    source->m_SpreadCustomCurve.Assign(&loud, &loud + 1);
    source->CheckConsistency();
    EXPECT_EQ(source->m_Volume, 1.0f);
    EXPECT_EQ(source->m_Priority, 256);
    EXPECT_EQ(source->m_Pitch, -3.0f);
    EXPECT_EQ(source->m_DopplerLevel, 5.0f);
    EXPECT_EQ(source->m_MaxDistance, 5.0f + 1e-6f);
    ExpectSingleKey(source->m_ReverbZoneMixCustomCurve, 1.1f);
    ExpectSingleKey(source->m_SpreadCustomCurve, 1);
}

TEST_F(AudioSourceSettings, TheRolloffModesAttenuateByDistance)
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
        {"logarithmic at 4", AudioSource::kRolloffLogarithmic, 1, 4, 0.25f},
        {"logarithmic, scale 2, at 4", AudioSource::kRolloffLogarithmic, 2, 4, 1.0f / 7},
        {"logarithmic inside min", AudioSource::kRolloffLogarithmic, 2, 0.5f, 1},
        {"linear halfway", AudioSource::kRolloffLinear, 1, 5.5f, 0.5f},
        {"linear past max", AudioSource::kRolloffLinear, 1, 20, 0},
        {"custom a quarter out", AudioSource::kRolloffCustom, 1, 2.5f, 0.75f},
        {"unknown mode", 7, 1, 4, 1},
    };
    source->m_MinDistance = 1;
    source->m_MaxDistance = 10;
    const AnimationCurve::Key keys[] = {{0, 1, -1, -1}, {1, 0, -1, -1}};
    source->m_RolloffCustomCurve.Assign(keys, keys + 2);
    for (const Case& entry : cases)
    {
        manager->m_RolloffScale = entry.rolloffScale;
        source->m_RolloffMode = entry.mode;
        EXPECT_NEAR(source->CalculateAttenuation(entry.distance), entry.gain, 1e-6f) << entry.name;
    }
}

Bytes StoredSource(bool bigEndian)
{
    StoredBytes bytes(bigEndian);
    bytes.PPtr(0).Value(1, 1).Value(0, 3); // the game object, enabled
    bytes.PPtr(0).PPtr(0).Value(0, 1).Value(0, 3);
    bytes.U32(0x3f000000).U32(0x3fc00000).Value(1, 1).Value(0, 1).Value(1, 1).Value(0, 1);
    bytes.U32(7).U32(0x40000000).U32(0x40400000).U32(0x42c80000).U32(0xbf800000).U32(1);
    bytes.Value(1, 1).Value(0, 1).Value(1, 1).Value(0, 1);
    // Each curve: its keys, then the two wrap modes and the rotation order.
    bytes.U32(1).U32(0).U32(0x3f800000).U32(0).U32(0).U32(2).U32(2).U32(4);
    for (int curve = 0; curve < 3; ++curve)
        bytes.U32(1).U32(0x3f000000).U32(0x3e800000).U32(0).U32(0).U32(2).U32(2).U32(4);
    return bytes.Get();
}

TEST_F(AudioSourceSettings, TheStoredFormRoundTripsInBothByteOrders)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian);
        ASSERT_EQ(Read(*source, StoredSource(bigEndian), bigEndian), StoredSource(bigEndian).size());
        EXPECT_FALSE(source->m_PlayOnAwake);
        EXPECT_EQ(source->m_Volume, 0.5f);
        EXPECT_EQ(source->m_Pitch, 1.5f);
        EXPECT_TRUE(source->m_Loop);
        EXPECT_TRUE(source->m_Spatialize);
        EXPECT_EQ(source->m_Priority, 7);
        EXPECT_EQ(source->m_DopplerLevel, 2.0f);
        EXPECT_EQ(source->m_MinDistance, 3.0f);
        EXPECT_EQ(source->m_MaxDistance, 100.0f);
        EXPECT_EQ(source->m_Pan2D, -1.0f);
        EXPECT_EQ(source->m_RolloffMode, AudioSource::kRolloffLinear);
        EXPECT_TRUE(source->m_BypassEffects);
        EXPECT_TRUE(source->m_BypassReverbZones);
        ExpectSingleKey(source->m_RolloffCustomCurve, 1);
        ASSERT_EQ(source->m_ReverbZoneMixCustomCurve.GetKeyCount(), 1u);
        EXPECT_EQ(source->m_ReverbZoneMixCustomCurve.GetKey(0).value, 0.25f);
        EXPECT_EQ(Write(*source), StoredSource(false));
    }
    TypeTree tree;
    GenerateTypeTree(*source, tree, 0);
    AudioSource* copy = ProduceNew<AudioSource>();
    EXPECT_EQ(SafeRead(*copy, tree, StoredSource(false)), StoredSource(false).size());
    EXPECT_EQ(copy->m_MaxDistance, 100.0f);
    EXPECT_EQ(copy->m_PanLevelCustomCurve.GetKey(0).time, 0.5f) << "a current source keeps its curve times";
    EXPECT_FALSE(copy->IsLoadedFromOlderVersion());
    Object::DestroyAndFree(copy);
}

// A first-version source: volume limits and a roll-off factor in place of curves.
struct FirstVersionSource
{
    int32_t m_audioClip = 0;
    bool m_PlayOnAwake = false;
    float m_Volume = 0.8f;
    float m_Pitch = 1;
    float m_MinVolume = 0.1f;
    float m_MaxVolume = 0.9f;
    float m_RolloffFactor = 2;
    bool m_Loop = true;
    static const char* GetTypeString() { return "AudioSource"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(m_audioClip, "m_audioClip");
        transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake");
        transfer.Transfer(m_Volume, "m_Volume");
        transfer.Transfer(m_Pitch, "m_Pitch");
        transfer.Transfer(m_MinVolume, "m_MinVolume");
        transfer.Transfer(m_MaxVolume, "m_MaxVolume");
        transfer.Transfer(m_RolloffFactor, "m_RolloffFactor");
        transfer.Transfer(m_Loop, "Loop");
    }
};

TEST_F(AudioSourceSettings, AFirstVersionSourceGetsItsRolloffCurveRebuilt)
{
    FirstVersionSource old;
    TypeTree tree;
    StoredTree(old, tree);
    StoredBytes bytes(false);
    bytes.U32(0).Value(0, 1).U32(0x3f4ccccd).U32(0x3f800000).U32(0x3dcccccd).U32(0x3f666666).U32(0x40000000);
    bytes.Value(1, 1);
    source->m_MaxDistance = 2;
    EXPECT_EQ(SafeRead(*source, tree, bytes.Get()), bytes.Get().size());
    EXPECT_TRUE(source->IsLoadedFromOlderVersion());
    EXPECT_EQ(source->m_RolloffMode, AudioSource::kRolloffCustom);
    EXPECT_TRUE(source->m_Loop);
    EXPECT_EQ(source->m_Volume, 0.8f);
    // v(x) = 0.8 / ((x − 1) × 2 + 1), 0.8 where that divides by nothing positive, within [0.1, 0.9]; keys
    // at 0, doubling from 0.1 below max distance 2, and at 2.
    const auto v = [](float x)
    {
        const float denominator = (x - 1) * 2 + 1;
        return std::clamp(denominator > 0 ? 0.8f / denominator : 0.8f, 0.1f, 0.9f);
    };
    const AnimationCurve& curve = source->m_RolloffCustomCurve;
    const float times[] = {0, 0.1f, 0.2f, 0.4f, 0.8f, 1.6f, 2};
    ASSERT_EQ(curve.GetKeyCount(), std::size(times));
    for (size_t i = 0; i < std::size(times); ++i)
    {
        EXPECT_NEAR(curve.GetKey(i).time, times[i], 1e-6f) << i;
        EXPECT_NEAR(curve.GetKey(i).value, v(times[i]), 1e-6f) << i;
    }
    // The slopes at 1.6 look a tenth of the key's time to either side.
    EXPECT_NEAR(curve.GetKey(5).outSlope, (v(1.76f) - v(1.6f)) / 0.16f, 1e-3f);
    EXPECT_NEAR(curve.GetKey(5).inSlope, (v(1.6f) - v(1.44f)) / 0.16f, 1e-3f);
    EXPECT_LT(curve.GetKey(5).outSlope, 0.0f);
}

// A second-version source: its curves are in distance units.
struct SecondVersionSource
{
    float MaxDistance = 20;
    AnimationCurve rolloffCustomCurve;
    AnimationCurve panLevelCustomCurve;
    AnimationCurve reverbZoneMixCustomCurve;
    static const char* GetTypeString() { return "AudioSource"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(2);
        transfer.Transfer(MaxDistance, "MaxDistance");
        transfer.Transfer(rolloffCustomCurve, "rolloffCustomCurve");
        transfer.Transfer(panLevelCustomCurve, "panLevelCustomCurve");
        transfer.Transfer(reverbZoneMixCustomCurve, "reverbZoneMixCustomCurve");
    }
};

TEST_F(AudioSourceSettings, ASecondVersionSourcesCurvesComeOverNormalisedDistance)
{
    SecondVersionSource old;
    TypeTree tree;
    StoredTree(old, tree);
    StoredBytes bytes(false);
    bytes.U32(0x41a00000);
    for (int curve = 0; curve < 3; ++curve)
        bytes.U32(1).U32(0x41200000).U32(0x3f000000).U32(0).U32(0).U32(2).U32(2).U32(4);
    EXPECT_EQ(SafeRead(*source, tree, bytes.Get()), bytes.Get().size());
    EXPECT_TRUE(source->IsLoadedFromOlderVersion());
    EXPECT_NEAR(source->m_RolloffCustomCurve.GetKey(0).time, 0.5f, 1e-6f);
    EXPECT_NEAR(source->m_PanLevelCustomCurve.GetKey(0).time, 0.5f, 1e-6f);
    EXPECT_EQ(source->m_ReverbZoneMixCustomCurve.GetKey(0).time, 10.0f) << "the reverb mix curve was not scaled";
}

TEST_F(AudioSourceSettings, AnOlderSourceOfATwoDimensionalClipStaysTwoDimensional)
{
    auto* clip = ProduceNew<AudioClip>();
    FirstVersionSource old;
    TypeTree tree;
    StoredTree(old, tree);
    StoredBytes bytes(false);
    bytes.U32(0).Value(0, 1).U32(0x3f4ccccd).U32(0x3f800000).U32(0x3dcccccd).U32(0x3f666666).U32(0x40000000);
    bytes.Value(1, 1);
    ASSERT_EQ(SafeRead(*source, tree, bytes.Get()), bytes.Get().size());
    source->m_AudioClip = clip;
    source->CheckConsistency();
    ExpectSingleKey(source->m_PanLevelCustomCurve, 0);
    ExpectSingleKey(source->m_ReverbZoneMixCustomCurve, 0);
    Object::DestroyAndFree(clip);
}

TEST_F(AudioSourceSettings, TheDistanceCurvesGiveBlendSpreadAndReverbRoom)
{
    struct Case
    {
        const char* name;
        float maxDistance;
        float blendValue; // the curves' first key, or their only key
        bool rising;      // a second key at 1 with value 1 - blendValue
        float distance;
        float blend;
        int32_t room; // reverb mix from the same curve
    };
    const Case cases[] = {
        {"single key", 10, 0.5f, false, 7, 0.5f, -602},
        {"single key above one", 10, 1.5f, false, 7, 1, 1000},
        {"single key at one", 10, 1, false, 7, 1, 0},
        {"a boost below the ceiling", 10, 1.0625f, false, 7, 1, 625},
        {"silent", 10, 0, false, 7, 0, -10000},
        {"halfway down a falling curve", 10, 1, true, 5, 0.5f, -602},
        {"no max distance takes the first key", 0, 1, true, 5, 1, 0},
    };
    for (const Case& entry : cases)
    {
        source->m_MaxDistance = entry.maxDistance;
        const float slope = 1 - 2 * entry.blendValue;
        const AnimationCurve::Key keys[] = {{0, entry.blendValue, slope, slope},
                                            {1, 1 - entry.blendValue, slope, slope}};
        const size_t count = entry.rising ? 2 : 1;
        source->m_PanLevelCustomCurve.Assign(keys, keys + count);
        source->m_SpreadCustomCurve.Assign(keys, keys + count);
        source->m_ReverbZoneMixCustomCurve.Assign(keys, keys + count);
        EXPECT_NEAR(source->CalculateSpatialBlend(entry.distance), entry.blend, 1e-6f) << entry.name;
        EXPECT_NEAR(source->CalculateSpread(entry.distance), entry.blend, 1e-6f) << entry.name;
        EXPECT_EQ(source->CalculateReverbRoom(entry.distance), entry.room) << entry.name;
    }
    source->m_BypassReverbZones = true;
    EXPECT_EQ(source->CalculateReverbRoom(5), -10000);
}

TEST_F(AudioSourceSettings, TheDopplerPitchFollowsTheApproachSpeed)
{
    struct Case
    {
        const char* name;
        float blend;
        float level;
        float factor;
        Vector3f position;
        Vector3f velocity;
        Vector3f listenerVelocity;
        float pitch;
    };
    const Case cases[] = {
        {"approaching at 34 m/s", 1, 1, 1, {10, 0, 0}, {-34, 0, 0}, {}, 1.1f},
        {"the listener approaching", 1, 1, 1, {10, 0, 0}, {}, {34, 0, 0}, 1.1f},
        {"receding, level and factor doubled", 1, 2, 1.5f, {0, 0, 10}, {0, 0, 34}, {}, 0.7f},
        {"half blended", 0.5f, 1, 1, {10, 0, 0}, {-34, 0, 0}, {}, 1.05f},
        {"sideways motion", 1, 1, 1, {10, 0, 0}, {0, 34, 0}, {}, 1},
        {"faster than sound away", 1, 1, 1, {10, 0, 0}, {1000, 0, 0}, {}, 1e-6f},
        {"two-dimensional", 0, 1, 1, {10, 0, 0}, {-34, 0, 0}, {}, 1},
        {"no Doppler level", 1, 0, 1, {10, 0, 0}, {-34, 0, 0}, {}, 1},
        {"at the listener", 1, 1, 1, {}, {-34, 0, 0}, {}, 1},
    };
    for (const Case& entry : cases)
    {
        source->m_DopplerLevel = entry.level;
        manager->m_DopplerFactor = entry.factor;
        EXPECT_NEAR(source->CalculateDopplerPitch(entry.blend, entry.position, entry.velocity, Vector3f{},
                                                  entry.listenerVelocity),
                    entry.pitch, 1e-6f)
            << entry.name;
    }
}
} // namespace
