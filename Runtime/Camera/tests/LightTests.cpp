#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transfer/WriteTransfer.h"

using namespace objecttransfertests;

namespace
{
class ColorSpace : public ActiveColorSpaceProvider
{
public:
    explicit ColorSpace(int space) : m_Space(space) { SetActiveColorSpaceProvider(this); }
    ~ColorSpace() override { SetActiveColorSpaceProvider(nullptr); }
    bool HasPlayerSettings() const override { return true; }
    int ActiveColorSpace() const override { return m_Space; }

private:
    int m_Space;
};

// Destroys the objects a test made.
class LightTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (Object* object : m_Objects)
            Object::DestroyAndFree(object);
    }
    template <class T> T& Make()
    {
        T* object = ProduceNew<T>();
        m_Objects.push_back(object);
        return *object;
    }
    Light& MakeLight()
    {
        Light& light = Make<Light>();
        light.ResetToDefaults();
        return light;
    }

    std::vector<Object*> m_Objects;
};

// A light as older versions stored it: the cookie size, the baked index and the intensity doubling came
// later, each in its own version.
struct OldLightLayout
{
    int version = 2;
    PPtr<GameObject> gameObject;
    uint8_t enabled = 1;
    int32_t type = kLightSpot;
    ColorRGBAf color = ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f);
    float intensity = 0.25f;
    float range = 12.0f;
    float spotAngle = 40.0f;
    float cookieSize = 3.0f;
    ShadowSettings shadows;
    PPtr<Texture> cookie;
    bool drawHalo = true;
    int32_t bakedIndex = 5;
    bool actuallyLightmapped = false;
    int32_t renderMode = 1;
    BitField cullingMask = {0x0Fu};
    int32_t lightmapping = 2;
    Vector2f areaSize = Vector2f(2.0f, 3.0f);
    float bounceIntensity = 1.5f;

    static const char* GetTypeString() { return "Light"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(gameObject, "m_GameObject");
        transfer.Transfer(enabled, "m_Enabled");
        transfer.Align();
        transfer.SetFieldVersion(version);
        transfer.Transfer(type, "m_Type");
        transfer.Transfer(color, "m_Color");
        transfer.Transfer(intensity, "m_Intensity");
        transfer.Transfer(range, "m_Range");
        transfer.Transfer(spotAngle, "m_SpotAngle");
        if (version > 2)
            transfer.Transfer(cookieSize, "m_CookieSize");
        transfer.Transfer(shadows, "m_Shadows");
        transfer.Transfer(cookie, "m_Cookie");
        transfer.Transfer(drawHalo, "m_DrawHalo");
        transfer.Align();
        if (version > 6)
            transfer.Transfer(bakedIndex, "m_BakedIndex");
        else
            transfer.Transfer(actuallyLightmapped, "m_ActuallyLightmapped");
        transfer.Align();
        transfer.Transfer(renderMode, "m_RenderMode");
        transfer.Transfer(cullingMask, "m_CullingMask");
        transfer.Transfer(lightmapping, "m_Lightmapping");
        transfer.Transfer(areaSize, "m_AreaSize");
        transfer.Transfer(bounceIntensity, "m_IndirectIntensity");
    }
};

size_t ReadOld(Light& light, OldLightLayout& old)
{
    TypeTree tree;
    StoredTree(old, tree);
    dynamic_array<uint8_t> stored(kMemTempAlloc);
    MemoryCacheWriter writer(stored);
    WriteTransfer write;
    write.InitWrite(writer);
    write.Transfer(old, "Base");
    EXPECT_TRUE(write.CompleteWriting());
    const Bytes bytes(stored.begin(), stored.end());
    EXPECT_EQ(SafeRead(light, tree, bytes), bytes.size());
    return bytes.size();
}

TEST_F(LightTest, WrittenLightsReadBack)
{
    Light& source = MakeLight();
    SharedLightData& d = source.GetWritableSharedData();
    d.m_Type = kLightSpot;
    d.m_Color = ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f);
    d.m_Range = 7.0f;
    d.m_SpotAngle = 50.0f;
    d.m_Shadows.m_Type = 2;
    d.m_Shadows.m_NearPlane = 0.5f;
    d.m_BakedIndex = 3;
    d.m_CullingMask.m_Bits = 0x00F0u;
    d.m_AreaSize = Vector2f(4.0f, 5.0f);
    const Bytes bytes = Write(source);
    Light& copy = Make<Light>();
    EXPECT_EQ(Read(copy, bytes, false), bytes.size());
    const SharedLightData& c = copy.GetSharedData();
    EXPECT_EQ(c.m_Type, kLightSpot);
    EXPECT_EQ(c.m_Color, d.m_Color);
    EXPECT_EQ(c.m_SpotAngle, 50.0f);
    EXPECT_EQ(c.m_Shadows.m_Type, 2);
    EXPECT_EQ(c.m_Shadows.m_NearPlane, 0.5f);
    EXPECT_EQ(c.m_BakedIndex, 3);
    EXPECT_EQ(c.m_CullingMask.m_Bits, 0x00F0u);
    EXPECT_EQ(c.m_AreaSize.y, 5.0f);

    TypeTree tree;
    GenerateTypeTree(source, tree, 0);
    const std::string dump = Dump(tree);
    for (const char* node :
         {"Base (Light) size=130 index=0 version=7", "m_BakedIndex (int) size=4 index=27 flags=0x804001",
          "m_AreaSize (Vector2f) size=8", "m_Flare (PPtr<Flare>)"})
        EXPECT_NE(dump.find(node), std::string::npos) << node << "\n" << dump;
}

TEST_F(LightTest, OldVersionsConvertTheFieldsTheyLacked)
{
    struct Case
    {
        int version;
        int colorSpace;
        float intensity;
        float cookieSize;
        int32_t bakedIndex;
    };
    // Version 2: no cookie size (twice the spot angle); up to 5 the intensity doubles, and in linear
    // projects goes through the gamma curve; up to 6 the baked index comes from the lightmapped flag.
    const Case cases[] = {
        {2, 0, 0.5f, 80.0f, -2}, {5, 0, 0.5f, 3.0f, -2}, {5, 1, 0.7353569f, 3.0f, -2},
        {6, 1, 0.25f, 3.0f, -2}, {7, 1, 0.25f, 3.0f, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " colour space " << c.colorSpace);
        ColorSpace space(c.colorSpace);
        OldLightLayout old;
        old.version = c.version;
        Light& light = MakeLight();
        ReadOld(light, old);
        const SharedLightData& d = light.GetSharedData();
        EXPECT_NEAR(d.m_Intensity, c.intensity, 1e-4f);
        EXPECT_EQ(d.m_CookieSize, c.cookieSize);
        EXPECT_EQ(d.m_BakedIndex, c.bakedIndex);
        EXPECT_EQ(d.m_Lightmapping, 2);
        EXPECT_EQ(d.m_AreaSize.x, 2.0f);
        EXPECT_EQ(light.GetBounceIntensity(), 1.5f);
    }
}

TEST_F(LightTest, AVersionFiveLightKeepsItsLightmappedFlagAsTheBakedIndex)
{
    OldLightLayout old;
    old.version = 5;
    old.actuallyLightmapped = true;
    Light& light = MakeLight();
    ReadOld(light, old);
    EXPECT_EQ(light.GetSharedData().m_BakedIndex, -1);
}

TEST_F(LightTest, IntensityIsKeptBetweenZeroAndEight)
{
    Light& light = MakeLight();
    for (auto [value, stored] : {std::pair{-1.0f, 0.0f}, {20.0f, 8.0f}, {3.0f, 3.0f}})
    {
        light.SetIntensity(value);
        EXPECT_EQ(light.GetIntensity(), stored) << value;
    }
}

TEST_F(LightTest, ConsistencyClampsTheSettingsTheRendererReads)
{
    struct Case
    {
        float spotAngle, range, nearPlane;
        int32_t lightmapping;
        float expectedAngle, expectedNearPlane;
        int32_t expectedLightmapping;
    };
    const Case cases[] = {
        {0.0f, 5.0f, 0.01f, 3, 1.0f, 0.05f, 4},
        {200.0f, 50.0f, 0.01f, 0, 179.0f, 0.1f, 4},
        {45.0f, 50.0f, 20.0f, 8, 45.0f, 10.0f, 4},
        {45.0f, 50.0f, 0.3f, 2, 45.0f, 0.3f, 2},
    };
    for (const Case& c : cases)
    {
        Light& light = MakeLight();
        SharedLightData& d = light.GetWritableSharedData();
        d.m_SpotAngle = c.spotAngle;
        d.m_Range = c.range;
        d.m_Shadows.m_NearPlane = c.nearPlane;
        d.m_Lightmapping = c.lightmapping;
        d.m_Shadows.m_Bias = -1.0f;
        d.m_Shadows.m_Strength = 2.0f;
        light.CheckConsistency();
        const SharedLightData& r = light.GetSharedData();
        EXPECT_EQ(r.m_SpotAngle, c.expectedAngle);
        EXPECT_FLOAT_EQ(r.m_Shadows.m_NearPlane, c.expectedNearPlane);
        EXPECT_EQ(r.m_Lightmapping, c.expectedLightmapping);
        EXPECT_EQ(r.m_Shadows.m_Bias, 0.0f);
        EXPECT_EQ(r.m_Shadows.m_Strength, 1.0f);
    }
}

TEST_F(LightTest, CookiesOfTheWrongKindAreDropped)
{
    Texture2D& flat = Make<Texture2D>();
    ASSERT_TRUE(flat.InitTexture(64, 64, kTexFormatRGBA32, 0, 1, 1, nullptr));
    Texture2D& wide = Make<Texture2D>();
    ASSERT_TRUE(wide.InitTexture(256, 128, kTexFormatRGBA32, 0, 1, 1, nullptr));
    Cubemap& cube = Make<Cubemap>();
    ASSERT_TRUE(cube.InitTexture(16, 16, kTexFormatRGBA32, 0, 6, 1, nullptr));
    struct Case
    {
        LightType type;
        Texture* cookie;
        bool kept;
    };
    const Case cases[] = {
        {kLightPoint, &flat, false}, {kLightPoint, &cube, true}, {kLightSpot, &cube, false},
        {kLightSpot, &flat, true},   {kLightSpot, &wide, false}, {kLightDirectional, &wide, true},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        Light& light = MakeLight();
        light.AwakeAfterLoad(kDidLoadFromCode);
        SharedLightData& d = light.GetWritableSharedData();
        d.m_Type = c.type;
        d.m_Cookie = c.cookie;
        light.CheckConsistency();
        EXPECT_EQ(light.GetSharedData().m_Cookie.GetInstanceID(), c.kept ? c.cookie->GetInstanceID() : 0);
        const bool squareError = c.cookie == &wide && c.type == kLightSpot;
        EXPECT_EQ(log.Count("Spotlight cookies must be square (width and height must be equal)"), squareError ? 1 : 0);
    }
}

TEST_F(LightTest, AWriteWhileARecordIsHeldCopiesItOnce)
{
    Light& light = MakeLight();
    SharedLightData* held = light.GetSharedDataPtr();
    held->AddReference();
    light.SetColor(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f));
    SharedLightData* copy = light.GetSharedDataPtr();
    EXPECT_NE(copy, held);
    EXPECT_EQ(held->m_Color, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(held->GetRefCount(), 1);
    light.SetColor(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(light.GetSharedDataPtr(), copy);
    EXPECT_EQ(copy->m_Color, ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    held->Release();
}

TEST_F(LightTest, DerivedValuesFollowTheSourceValues)
{
    Light& light = MakeLight();
    SharedLightData& d = light.GetWritableSharedData();
    d.m_Color = ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f);
    d.m_SpotAngle = 60.0f;
    d.m_Type = kLightArea;
    d.m_AreaSize = Vector2f(2.0f, 4.0f);
    light.SetIntensity(2.0f);
    const SharedLightData& r = light.GetSharedData();
    EXPECT_NEAR(r.m_LinearColor.r, std::pow(2.0f, 2.2f), 1e-4f);
    EXPECT_EQ(r.m_LinearColor.g, 1.0f);
    EXPECT_NEAR(r.m_LinearColor.b, 0.2140411f, 1e-5f);
    EXPECT_EQ(r.m_LinearColor.a, 2.0f);
    EXPECT_NEAR(r.m_SpotCotangent, std::sqrt(3.0f), 1e-5f);
    EXPECT_NEAR(r.m_SpotInverseCosine, 2.0f / std::sqrt(3.0f), 1e-5f);
    EXPECT_NEAR(r.m_AreaRange, std::sqrt(399.0f) * 2.0f, 1e-3f);
    // Below the cut-off an area light reaches nowhere, rather than a NaN distance.
    light.SetIntensity(0.001f);
    EXPECT_EQ(light.GetSharedData().m_AreaRange, 0.0f);
}

TEST_F(LightTest, TheVertexLightRecordFollowsEveryRefresh)
{
    Light& light = MakeLight();
    SharedLightData& d = light.GetWritableSharedData();
    d.m_Color = ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f);
    d.m_Type = kLightSpot;
    d.m_Range = 10.0f;
    d.m_LocalToWorld.Get(0, 3) = 3.0f;
    for (int space : {0, 1})
    {
        ColorSpace colorSpace(space);
        light.SetIntensity(2.0f);
        const VertexLightRecord& r = light.GetSharedData().m_VertexLight;
        if (space == 0)
        {
            EXPECT_EQ(r.color.x, 2.0f);
            EXPECT_EQ(r.color.y, 1.0f);
            EXPECT_EQ(r.color.z, 0.5f);
        }
        else
        {
            EXPECT_NEAR(r.color.x, std::pow(2.0f, 2.2f), 1e-4f);
            EXPECT_EQ(r.color.y, 1.0f);
            EXPECT_NEAR(r.color.z, std::pow(0.555f / 1.055f, 2.4f), 1e-5f);
        }
        EXPECT_EQ(r.color.w, 2.0f);
        EXPECT_EQ(r.type, kLightSpot);
        EXPECT_EQ(r.position.x, 3.0f);
        EXPECT_EQ(r.position.w, 1.0f);
        EXPECT_EQ(r.spotDirection.z, 1.0f);
        EXPECT_FLOAT_EQ(r.quadraticAttenuation, 0.25f);
        EXPECT_EQ(r.spotAngle, 30.0f);
    }
}

TEST_F(LightTest, TheRegistryKeepsEnabledLightsInRegistrationOrder)
{
    Light& a = MakeLight();
    Light& b = MakeLight();
    Light& c = MakeLight();
    LightManager& manager = GetLightManager();
    for (Light* light : {&a, &b, &c})
        light->RegisterWithManagers();
    b.UnregisterFromManagers();
    b.RegisterWithManagers();
    std::vector<Light*> order;
    manager.ForEachLight([&order](Light& light) { order.push_back(&light); });
    EXPECT_EQ(order, (std::vector<Light*>{&a, &c, &b}));
    for (Light* light : {&a, &b, &c})
        light->UnregisterFromManagers();
    EXPECT_EQ(manager.CountLights(), 0);
}
} // namespace
