#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Math/ColorConversion.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Serialize/Assets/RenderSettings.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/TypeTree.h"

namespace
{
struct ProducedRenderSettings
{
    ProducedRenderSettings()
        : settings(static_cast<RenderSettings*>(
              Object::Produce(FindTypeByClassID(RenderSettings::kClassID), 0, kMemBaseObject, kCreateObjectDefault)))
    {
    }
    ~ProducedRenderSettings() { Object::DestroyAndFree(settings); }
    RenderSettings* operator->() const { return settings; }
    RenderSettings* settings;
};

class FakeColorSpace : public ActiveColorSpaceProvider
{
public:
    explicit FakeColorSpace(int space) : m_Space(space) { SetActiveColorSpaceProvider(this); }
    ~FakeColorSpace() override { SetActiveColorSpaceProvider(nullptr); }
    bool HasPlayerSettings() const override { return true; }
    int ActiveColorSpace() const override { return m_Space; }

private:
    int m_Space;
};

// Data stored by an older version: a chosen field version and a few of the fields.
struct OldRenderSettings
{
    int version = 1;
    bool storeIntensity = false;
    bool storeAmbientLight = true;
    int32_t ambientMode = 0;
    ColorRGBAf ambientLight = ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f);
    float ambientIntensity = 0.5f;

    static const char* GetTypeString() { return "RenderSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(version);
        if (storeAmbientLight)
            transfer.Transfer(ambientLight, "m_AmbientLight");
        if (storeIntensity)
        {
            transfer.Transfer(ambientIntensity, "m_AmbientIntensity");
            transfer.Transfer(ambientMode, "m_AmbientMode");
        }
    }
};

void ReadOld(OldRenderSettings& old, RenderSettings& settings)
{
    TypeTree tree;
    {
        TypeTreeTransfer transfer(tree, 0, &old, sizeof(old));
        transfer.Transfer(old, "Base");
    }
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        MemoryCacheWriter cache(bytes);
        WriteTransfer writer;
        writer.InitWrite(cache);
        writer.Transfer(old, "Base");
        writer.CompleteWriting();
    }
    MemoryCacheReader cache(bytes);
    SafeReadTransfer reader;
    reader.SetStoredType(tree);
    reader.InitRead(cache, 0, bytes.size());
    settings.TransferSafeRead(reader);
    reader.End();
}

void ExpectColor(const ColorRGBAf& color, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(color.r, r);
    EXPECT_FLOAT_EQ(color.g, g);
    EXPECT_FLOAT_EQ(color.b, b);
    EXPECT_FLOAT_EQ(color.a, a);
}
} // namespace

TEST(RenderSettings, BinaryFormPadsOnlyWhereItAligns)
{
    ProducedRenderSettings settings;
    ASSERT_NE(settings.settings, nullptr);
    settings->m_Fog = true;
    settings->m_AmbientMode = 4;
    settings->m_SkyboxMaterial.instanceID = 0;
    settings->m_AmbientProbe.sh[26] = 2.5f;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        MemoryCacheWriter cache(bytes);
        WriteTransfer writer;
        writer.InitWrite(cache);
        settings->TransferWrite(writer);
        writer.CompleteWriting();
    }
    ASSERT_EQ(bytes.size(), 316u);
    EXPECT_EQ(std::memcmp(bytes.data(), "\x01\0\0\0", 4), 0);
    int32_t mode;
    std::memcpy(&mode, bytes.data() + 88, 4);
    EXPECT_EQ(mode, 4);
    float lastProbe;
    std::memcpy(&lastProbe, bytes.data() + 168 + 26 * 4, 4);
    EXPECT_EQ(lastProbe, 2.5f);

    ProducedRenderSettings copy;
    MemoryCacheReader cache(bytes);
    ReadTransfer reader;
    reader.GetCachedReader().InitRead(cache, 0, bytes.size());
    copy->TransferRead(reader);
    EXPECT_EQ(reader.GetCachedReader().End(), bytes.size());
    EXPECT_TRUE(copy->m_Fog);
    EXPECT_EQ(copy->m_AmbientMode, 4);
    EXPECT_EQ(copy->m_AmbientProbe.sh[26], 2.5f);
}

TEST(RenderSettings, CurrentDataReadsBackWithoutUpgrade)
{
    ProducedRenderSettings settings;
    settings->m_AmbientIntensity = 0.5f;
    settings->m_AmbientSkyColor = ColorRGBAf(0.1f, 0.2f, 0.3f, 1.0f);
    settings->m_ReflectionIntensity = 0.25f;
    TypeTree tree;
    GenerateTypeTree(*settings.settings, tree, 0);
    EXPECT_EQ(tree.Root().Node().m_Version, 7);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        MemoryCacheWriter cache(bytes);
        WriteTransfer writer;
        writer.InitWrite(cache);
        settings->TransferWrite(writer);
        writer.CompleteWriting();
    }
    ProducedRenderSettings copy;
    MemoryCacheReader cache(bytes);
    SafeReadTransfer reader;
    reader.SetStoredType(tree);
    reader.InitRead(cache, 0, bytes.size());
    copy->TransferSafeRead(reader);
    reader.End();
    ExpectColor(copy->m_AmbientSkyColor, 0.1f, 0.2f, 0.3f, 1.0f);
    EXPECT_EQ(copy->m_AmbientIntensity, 0.5f);
    EXPECT_EQ(copy->m_ReflectionIntensity, 0.25f);
}

TEST(RenderSettings, Version1AmbientLightBecomesThreeFlatColoursScaledByIntensity)
{
    FakeColorSpace gamma(0);
    ProducedRenderSettings settings;
    OldRenderSettings old;
    ReadOld(old, *settings.settings);
    EXPECT_EQ(settings->m_AmbientMode, 3);
    // The default intensity 1 scales nothing; the reflection intensity 1 stays 1 in gamma space.
    ExpectColor(settings->m_AmbientSkyColor, 0.2f, 0.4f, 0.6f, 1.0f);
    ExpectColor(settings->m_AmbientEquatorColor, 0.2f, 0.4f, 0.6f, 1.0f);
    ExpectColor(settings->m_AmbientGroundColor, 0.2f, 0.4f, 0.6f, 1.0f);
    EXPECT_EQ(settings->m_ReflectionIntensity, 1.0f);

    // The old field name is read as m_AmbientLight too; here with a stored intensity of 0.5.
    ProducedRenderSettings scaled;
    OldRenderSettings withIntensity;
    withIntensity.storeIntensity = true;
    ReadOld(withIntensity, *scaled.settings);
    ExpectColor(scaled->m_AmbientSkyColor, 0.1f, 0.2f, 0.3f, 0.5f);
    ExpectColor(scaled->m_AmbientGroundColor, 0.1f, 0.2f, 0.3f, 0.5f);
}

TEST(RenderSettings, Version5IntensityMovesToGammaSpaceInLinearProjects)
{
    const struct
    {
        int colorSpace;
        int32_t ambientMode;
        float expectedIntensity;
    } cases[] = {{1, 0, 0.735357f}, {1, 1, 0.5f}, {0, 0, 0.5f}};
    for (const auto& c : cases)
    {
        FakeColorSpace space(c.colorSpace);
        ProducedRenderSettings settings;
        OldRenderSettings old;
        old.version = 5;
        old.storeAmbientLight = false;
        old.storeIntensity = true;
        old.ambientMode = c.ambientMode;
        ReadOld(old, *settings.settings);
        EXPECT_NEAR(settings->m_AmbientIntensity, c.expectedIntensity, 1e-5f) << c.colorSpace << " " << c.ambientMode;
        // Colours of a version-5 file are scaled by the converted intensity.
        EXPECT_NEAR(settings->m_AmbientSkyColor.a, c.expectedIntensity, 1e-5f);
    }
}

TEST(RenderSettings, LinearToGammaFollowsTheSrgbCurve)
{
    const struct
    {
        float linear;
        float gamma;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.002f, 0.02584f}, {0.5f, 0.735357f}, {1.0f, 1.0f}, {4.0f, 1.877862f}};
    for (const auto& c : cases)
        EXPECT_NEAR(LinearToGammaSpace(c.linear), c.gamma, 1e-5f) << c.linear;
}

TEST(RenderSettings, ConsistencyClampsWhatRenderingCannotUse)
{
    ProducedRenderSettings settings;
    settings->m_FogDensity = 2.0f;
    settings->m_HaloStrength = -1.0f;
    settings->m_DefaultReflectionResolution = 1;
    settings->m_LinearFogStart = 50.0f;
    settings->m_LinearFogEnd = 10.0f;
    settings->m_ReflectionBounces = 9;
    settings->CheckConsistency();
    EXPECT_EQ(settings->m_FogDensity, 1.0f);
    EXPECT_EQ(settings->m_HaloStrength, 0.0f);
    EXPECT_EQ(settings->m_DefaultReflectionResolution, 2);
    EXPECT_FLOAT_EQ(settings->m_LinearFogEnd, 50.01f);
    EXPECT_EQ(settings->m_ReflectionBounces, 5);

    settings->m_DefaultReflectionResolution = 5000;
    settings->m_ReflectionBounces = 0;
    settings->CheckConsistency();
    EXPECT_EQ(settings->m_DefaultReflectionResolution, 5000);
    EXPECT_EQ(settings->m_ReflectionBounces, 1);
}

TEST(RenderSettings, Exp2FogAmountGrowsWithDensityTimesDistance)
{
    EXPECT_FLOAT_EQ(ComputeExp2FogAmount(0.1f, 0.0f), 0.0f);
    EXPECT_NEAR(ComputeExp2FogAmount(0.1f, 10.0f), 1.0f - std::exp(-1.0f), 1e-6f);
    EXPECT_NEAR(ComputeExp2FogAmount(1.0f, 100.0f), 1.0f, 1e-6f);
}
