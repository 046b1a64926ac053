#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/CameraListService.h"
#include "Runtime/Camera/LightProbes/LightProbeProxyVolumeManager.h"
#include "Runtime/Camera/LightProbes/LightProbes.h"
#include "Runtime/Camera/LightProbes/ProxyVolumeGrid.h"
#include "Runtime/Camera/tests/ProbeTetrahedralizationBuilder.h"
#include "Runtime/Camera/tests/WillRenderTestRenderer.h"
#include "Runtime/Core/Allocator/PageAllocator.h"
#include "Runtime/Core/Allocator/PageBumpAllocator.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Renderer/LightProbeLookupService.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Transform/Transform.h"

namespace
{
GameObject* NewVolumeObject(const Vector3f& position)
{
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->ResetToDefaults();
    auto* transform = static_cast<Transform*>(
        Object::Produce(Transform::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    transform->ResetToDefaults();
    gameObject->AttachComponent(*transform);
    gameObject->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->Activate();
    transform->SetPosition(position);
    return gameObject;
}

// Every SH coefficient a linear function of the position, so interpolating inside a cell gives it exactly.
SphericalHarmonicsL2 LinearSH(const Vector3f& p)
{
    SphericalHarmonicsL2 sh{};
    for (int i = 0; i < SphericalHarmonicsL2::kFloats; ++i)
        sh.sh[i] = 0.1f * float(i) + 0.5f * p.x - 0.25f * p.y + 0.125f * float(i % 5) * p.z;
    return sh;
}

// A volume registered with the engine's manager for as long as it lives.
struct GlobalVolume
{
    explicit GlobalVolume(GameObject* gameObject)
    {
        volume.gameObject = gameObject;
        LightProbeProxyVolumeManagerInstance()->AddVolume(volume);
    }
    ~GlobalVolume() { LightProbeProxyVolumeManagerInstance()->RemoveVolume(volume); }
    GlobalVolume(const GlobalVolume&) = delete;
    GlobalVolume& operator=(const GlobalVolume&) = delete;

    LightProbeProxyVolume volume;
};

class ProxyVolumeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        LightProbeTetrahedralization grid = BuildProbeGrid(3);
        dynamic_array<SphericalHarmonicsL2> coefficients;
        for (const Vector3f& position : grid.positions)
            coefficients.push_back(LinearSH(position));
        ASSERT_TRUE(m_Probes.Load(std::move(grid), std::move(coefficients), {}));
        SetCurrentLightProbes(&m_Probes);
        GraphicsCaps& caps = *GraphicsCapsInstance();
        caps.has3DTextures = true;
        caps.supportsTextureFormat[kTexFormatARGBFloat] = true;
        caps.shaderLevel = 45;
    }
    void TearDown() override
    {
        for (const std::unique_ptr<LightProbeProxyVolume>& volume : m_Volumes)
            m_Manager.RemoveVolume(*volume);
        for (GameObject* gameObject : m_GameObjects)
            DestroyGameObjectHierarchy(*gameObject);
        SetCurrentLightProbes(nullptr);
        *GraphicsCapsInstance() = GraphicsCaps();
    }

    // A volume of default settings on a new game object, registered with the test's manager.
    LightProbeProxyVolume& AddVolume(const Vector3f& position)
    {
        m_GameObjects.push_back(NewVolumeObject(position));
        m_Volumes.push_back(std::make_unique<LightProbeProxyVolume>());
        LightProbeProxyVolume& volume = *m_Volumes.back();
        volume.gameObject = m_GameObjects.back();
        m_Manager.AddVolume(volume);
        return volume;
    }

    static Texture3D* CurrentTexture(const LightProbeProxyVolume& volume)
    {
        return PPtr<Texture3D>(volume.coefficientTextures[volume.currentTexture]).Dereference();
    }

    LightProbes m_Probes;
    LightProbeProxyVolumeManager m_Manager;
    std::vector<std::unique_ptr<LightProbeProxyVolume>> m_Volumes;
    std::vector<GameObject*> m_GameObjects;
};
} // namespace

TEST(ProxyVolumeGridTest, AutomaticAxesTakeTheNearerPowerOfTwoWithTiesGoingUp)
{
    struct Case
    {
        float sizeTimesDensity;
        int32_t expected;
    };
    const Case cases[] = {{5.4f, 4}, {6.4f, 8}, {3.0f, 4}, {2.6f, 4}, {1.0f, 1}, {0.2f, 1}, {12.0f, 16}, {100.0f, 128}};
    for (const Case& c : cases)
        EXPECT_EQ(AutomaticProxyAxisResolution(c.sizeTimesDensity), c.expected) << c.sizeTimesDensity;
}

TEST(ProxyVolumeGridTest, OnFacesPlacementPutsTheOutermostCellCentresOnTheBoxFaces)
{
    const AABB bounds(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(0.5f, 1.0f, 2.0f));
    const int32_t resolution[3] = {2, 2, 4};
    const AABB onFaces = ProxySamplingBox(bounds, resolution, kProxyProbePositionsOnFaces);
    const Vector3f low = ProxyCellPosition(onFaces, resolution, 0, 0, 0);
    const Vector3f high = ProxyCellPosition(onFaces, resolution, 1, 1, 3);
    EXPECT_FLOAT_EQ(low.x, 0.5f);
    EXPECT_FLOAT_EQ(high.x, 1.5f);
    EXPECT_FLOAT_EQ(low.y, 1.0f);
    EXPECT_FLOAT_EQ(high.y, 3.0f);
    EXPECT_FLOAT_EQ(low.z, 1.0f);
    EXPECT_FLOAT_EQ(high.z, 5.0f);

    const AABB tiled = ProxySamplingBox(bounds, resolution, kProxyProbePositionsTileBox);
    EXPECT_FLOAT_EQ(ProxyCellPosition(tiled, resolution, 0, 0, 0).x, 0.75f);
    EXPECT_FLOAT_EQ(ProxyCellPosition(tiled, resolution, 1, 0, 0).x, 1.25f);
}

TEST_F(ProxyVolumeTest, TheCoefficientTexelsHoldTheProbesInterpolatedAtTheCellCentres)
{
    const Vector3f position(0.75f, 0.25f, 1.0f);
    LightProbeProxyVolume& volume = AddVolume(position);
    volume.boundingBoxMode = kProxyBoundingBoxCustom;
    volume.resolutionMode = kProxyResolutionCustom;
    volume.gridResolutionX = 4;
    volume.gridResolutionY = 2;
    volume.gridResolutionZ = 2;
    volume.boxSize = Vector3f(1.5f, 1.0f, 2.0f);
    volume.boxOrigin = Vector3f(0.5f, 1.0f, 0.25f);
    volume.probePositionMode = kProxyProbePositionsTileBox;
    m_Manager.Update();

    const Texture3D* texture = CurrentTexture(volume);
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetName(), "LPPV_SHCoefficients");
    EXPECT_EQ(texture->GetHideFlags(), 61u);
    EXPECT_EQ(texture->GetWidth(), 16);
    EXPECT_EQ(texture->GetHeight(), 2);
    EXPECT_EQ(texture->GetDepth(), 2);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatARGBFloat);
    const float* texels = reinterpret_cast<const float*>(texture->GetPixelData());
    int checked = 0;
    for (int z = 0; z < 2; ++z)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
            {
                // The tiled cell centre in the box, the box at the origin offset in the volume's space.
                const Vector3f local(-0.75f + (float(x) + 0.5f) * 0.375f, -0.5f + (float(y) + 0.5f) * 0.5f,
                                     -1.0f + (float(z) + 0.5f) * 1.0f);
                const SphericalHarmonicsL2 expected = LinearSH(local + volume.boxOrigin + position);
                for (int c = 0; c < 3; ++c)
                {
                    const float* texel = texels + 4 * (x + c * 4 + 16 * y + 32 * z);
                    const float want[4] = {expected.Get(c, 3), expected.Get(c, 1), expected.Get(c, 2),
                                           expected.Get(c, 0) - expected.Get(c, 6)};
                    for (int k = 0; k < 4; ++k)
                        EXPECT_NEAR(texel[k], want[k], 1e-4f) << x << "," << y << "," << z << " channel " << c;
                    ++checked;
                }
            }
    EXPECT_EQ(checked, 48);

    ASSERT_EQ(m_Manager.Records().size(), 1u);
    const ProbeVolumeRecord& record = m_Manager.Records()[0];
    EXPECT_EQ(record.textureId, texture->GetDeviceTextureId());
    EXPECT_FLOAT_EQ(record.texelSizeX, 1.0f / 16.0f);
    EXPECT_TRUE(record.isLocal);
    EXPECT_EQ(record.boxCenter, Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(record.boxExtents, Vector3f(0.75f, 0.5f, 1.0f));
    // The record's matrix takes world points back into the box's own space.
    Vector3f point = position + volume.boxOrigin + Vector3f(0.5f, -0.25f, 0.75f);
    record.worldToLocal.TransformPoints(&point, sizeof(point), &point, sizeof(point), 1);
    EXPECT_NEAR(point.x, 0.5f, 1e-5f);
    EXPECT_NEAR(point.y, -0.25f, 1e-5f);
    EXPECT_NEAR(point.z, 0.75f, 1e-5f);
}

TEST_F(ProxyVolumeTest, ResolutionsAreClampedAndAutomaticVolumesRefreshOnlyWhenSomethingChanged)
{
    LightProbeProxyVolume& custom = AddVolume(Vector3f(0.0f, 0.0f, 0.0f));
    custom.boundingBoxMode = kProxyBoundingBoxCustom;
    custom.resolutionMode = kProxyResolutionCustom;
    custom.gridResolutionX = 40;
    custom.gridResolutionY = 0;
    custom.gridResolutionZ = 2;
    custom.boxSize = Vector3f(1.0f, 1.0f, 1.0f);
    custom.boxOrigin = Vector3f(1.0f, 1.0f, 1.0f);
    LightProbeProxyVolume& automatic = AddVolume(Vector3f(0.0f, 0.0f, 0.0f));
    automatic.boundingBoxMode = kProxyBoundingBoxCustom;
    automatic.boxSize = Vector3f(5.4f, 6.4f, 1.0f);
    automatic.boxOrigin = Vector3f(1.5f, 1.5f, 1.5f);

    m_Manager.Update();
    EXPECT_EQ(custom.resolution[0], 32);
    EXPECT_EQ(custom.resolution[1], 1);
    EXPECT_EQ(custom.resolution[2], 2);
    EXPECT_EQ(automatic.resolution[0], 4);
    EXPECT_EQ(automatic.resolution[1], 8);
    EXPECT_EQ(automatic.resolution[2], 1);
    EXPECT_FALSE(automatic.isDirty);
    const int32_t first = automatic.coefficientTextures[automatic.currentTexture];
    ASSERT_NE(first, 0);

    m_Manager.Update();
    EXPECT_EQ(automatic.coefficientTextures[automatic.currentTexture], first) << "nothing changed: no refill";
    EXPECT_EQ(m_Manager.Records()[1].textureId, CurrentTexture(automatic)->GetDeviceTextureId());

    LightProbesRealtimeData realtime;
    realtime.coefficients.resize_fill(size_t(m_Probes.ProbeCount()), SphericalHarmonicsL2{});
    m_Probes.SetRealtimeProbeData(&realtime);
    EXPECT_TRUE(automatic.isDirty) << "new probe lighting";
    m_Manager.Update();
    EXPECT_NE(automatic.coefficientTextures[automatic.currentTexture], first) << "the other texture took the refill";
    m_Probes.SetRealtimeProbeData(nullptr);
}

TEST_F(ProxyVolumeTest, WithoutProbesOrDeviceSupportRecordsArePublishedButNoTextureIsMade)
{
    LightProbeProxyVolume& volume = AddVolume(Vector3f(1.0f, 1.0f, 1.0f));
    volume.boundingBoxMode = kProxyBoundingBoxCustom;
    volume.boxSize = Vector3f(2.0f, 2.0f, 2.0f);
    GraphicsCapsInstance()->shaderLevel = 35;
    m_Manager.Update();
    EXPECT_FALSE(m_Manager.IsEnabled());
    ASSERT_EQ(m_Manager.Records().size(), 1u);
    const ProbeVolumeRecord fallback = DefaultProbeVolumeRecord();
    EXPECT_EQ(m_Manager.Records()[0].textureId, fallback.textureId);
    EXPECT_EQ(m_Manager.Records()[0].boxExtents, fallback.boxExtents);
    EXPECT_EQ(volume.coefficientTextures[0], 0);
    EXPECT_EQ(volume.coefficientTextures[1], 0);
}

TEST_F(ProxyVolumeTest, AWorldBoxVolumeBoundsItsProxyRenderersInWorldSpaceAndSamplesWorldPositions)
{
    LightProbeProxyVolume& volume = AddVolume(Vector3f(1.0f, 2.0f, 1.0f));
    volume.boundingBoxMode = kProxyBoundingBoxAutomaticWorld;
    m_Manager.Update();
    // No renderer asks for the volume: half a unit around the game object.
    EXPECT_EQ(volume.localBounds.m_Center, Vector3f(1.0f, 2.0f, 1.0f));
    EXPECT_EQ(volume.localBounds.m_Extent, Vector3f(0.5f, 0.5f, 0.5f));
    ASSERT_EQ(m_Manager.Records().size(), 1u);
    EXPECT_FALSE(m_Manager.Records()[0].isLocal);
    EXPECT_EQ(m_Manager.Records()[0].boxCenter, Vector3f(1.0f, 2.0f, 1.0f));
}

TEST_F(ProxyVolumeTest, TheNodeFillFindsTheVolumeOfTheRenderersGameObjectOrItsOverride)
{
    LightProbeProxyVolumeManager* global = LightProbeProxyVolumeManagerInstance();
    ASSERT_NE(global, nullptr) << "made with the render registries";
    LightProbeLookupService* lookup = GetLightProbeLookupService();
    ASSERT_NE(lookup, nullptr);
    m_GameObjects.push_back(NewVolumeObject(Vector3f(0.0f, 0.0f, 0.0f)));
    std::optional<GlobalVolume> first(std::in_place, m_GameObjects.back());
    m_GameObjects.push_back(NewVolumeObject(Vector3f(0.0f, 0.0f, 0.0f)));
    std::optional<GlobalVolume> second(std::in_place, m_GameObjects.back());
    // The player loop's lighting pass refreshes the volumes.
    ASSERT_NE(GetCameraListService(), nullptr);
    GetCameraListService()->UpdateProbesAndLighting();
    ASSERT_EQ(global->Records().size(), 2u);
    const int32_t firstId = first->volume.gameObject->GetInstanceID();
    GameObject* secondObject = second->volume.gameObject;
    const int32_t secondId = secondObject->GetInstanceID();
    EXPECT_EQ(lookup->FindProxyVolumeIndex(secondId, firstId), 1);
    EXPECT_EQ(lookup->FindProxyVolumeIndex(12345, firstId), 0);
    EXPECT_EQ(lookup->FindProxyVolumeIndex(0, 0), -1);

    // A proxy-volume renderer on the first volume's object, its probes sampled at its anchor.
    auto* renderer = static_cast<MeshRenderer*>(
        Object::Produce(MeshRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    first->volume.gameObject->AttachComponent(*renderer);
    renderer->m_RendererData.lightProbeUsage = RendererData::kUseProxyVolume;
    m_GameObjects.push_back(NewVolumeObject(Vector3f(1.2f, 0.4f, 2.7f)));
    renderer->m_ProbeAnchor = PPtr<Transform>(static_cast<Transform*>(m_GameObjects.back()->FindTransform()));
    PageAllocator pages("ProbeTestNodes", kMemTempAlloc);
    PageBumpAllocator allocator(pages);
    RenderNode nodes[1];
    ASSERT_EQ(renderer->FillRenderNodeData(nodes, RenderNodeFillEntry{0.0f, 0, &allocator}), 0);
    EXPECT_EQ(nodes[0].proxyVolumeIndex, 0);
    EXPECT_EQ(nodes[0].lightProbeUsage & RendererData::kLightProbeUsageMask, RendererData::kUseProxyVolume);
    const Tetrahedron& cell =
        m_Probes.GetTetrahedralization().tetrahedra[size_t(nodes[0].probeSample.tetrahedronIndex)];
    Vector3f weighted(0.0f, 0.0f, 0.0f);
    for (int k = 0; k < 4; ++k)
        weighted +=
            m_Probes.GetTetrahedralization().positions[size_t(cell.indices[k])] * nodes[0].probeSample.weights[k];
    EXPECT_NEAR(weighted.x, 1.2f, 1e-5f);
    EXPECT_NEAR(weighted.y, 0.4f, 1e-5f);
    EXPECT_NEAR(weighted.z, 2.7f, 1e-5f);
    EXPECT_EQ(renderer->m_RendererData.probeCacheIndex, nodes[0].probeSample.tetrahedronIndex)
        << "the next search starts where this one ended";

    first.reset();
    second.reset();
    // An integrated scene load runs the lighting pass too: the volumes gone leave this frame's records.
    std::optional<GlobalVolume> third(std::in_place, secondObject);
    EngineCallbacks::Get().integratedScene.Invoke(1, nullptr, 0);
    ASSERT_EQ(global->Records().size(), 1u);
    third.reset();
    ASSERT_EQ(renderer->FillRenderNodeData(nodes, RenderNodeFillEntry{0.0f, 0, &allocator}), 0);
    EXPECT_EQ(nodes[0].proxyVolumeIndex, -1);
    EXPECT_EQ(nodes[0].lightProbeUsage & RendererData::kLightProbeUsageMask, RendererData::kBlendProbes)
        << "no volume: the renderer blends probes";
}

TEST_F(ProxyVolumeTest, ALocalBoxVolumeBoundsTheEnabledProxyRenderersOfItsActiveHierarchyInItsOwnSpace)
{
    LightProbeProxyVolume& volume = AddVolume(Vector3f(1.0f, 1.0f, 1.0f));
    Transform& root = *static_cast<Transform*>(volume.gameObject->FindTransform());
    root.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    auto child = [&](const Vector3f& localPosition, uint8_t usage, bool enabled, bool active)
    {
        GameObject* gameObject = NewVolumeObject(Vector3f(0.0f, 0.0f, 0.0f));
        Transform& transform = *static_cast<Transform*>(gameObject->FindTransform());
        transform.SetParent(&root, kLocalPositionStays);
        transform.SetLocalPosition(localPosition);
        auto* renderer = static_cast<BoxTestRenderer*>(
            Object::Produce(BoxTestRenderer::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->AttachComponent(*renderer);
        renderer->box = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.25f, 0.5f));
        renderer->m_RendererData.lightProbeUsage = usage;
        renderer->SetEnabled(enabled);
        if (!active)
            gameObject->Deactivate(kNormalDeactivate);
        return renderer;
    };
    child(Vector3f(1.0f, 0.0f, 0.0f), RendererData::kUseProxyVolume, true, true);
    child(Vector3f(-1.0f, 0.5f, 0.0f), RendererData::kUseProxyVolume, true, true);
    child(Vector3f(9.0f, 0.0f, 0.0f), RendererData::kBlendProbes, true, true);
    child(Vector3f(0.0f, 9.0f, 0.0f), RendererData::kUseProxyVolume, false, true);
    child(Vector3f(0.0f, 0.0f, 9.0f), RendererData::kUseProxyVolume, true, false);

    m_Manager.Update();
    // The two enabled proxy renderers on active objects span x -1.5 to 1.5, y -0.25 to 0.75, z -0.5 to 0.5.
    EXPECT_NEAR(volume.localBounds.m_Center.x, 0.0f, 1e-5f);
    EXPECT_NEAR(volume.localBounds.m_Center.y, 0.25f, 1e-5f);
    EXPECT_NEAR(volume.localBounds.m_Center.z, 0.0f, 1e-5f);
    EXPECT_NEAR(volume.localBounds.m_Extent.x, 1.5f, 1e-5f);
    EXPECT_NEAR(volume.localBounds.m_Extent.y, 0.5f, 1e-5f);
    EXPECT_NEAR(volume.localBounds.m_Extent.z, 0.5f, 1e-5f);
    // Sizes 3, 1, 1 in the volume's space make 6, 2, 2 under its scale of 2.
    EXPECT_EQ(volume.resolution[0], 8);
    EXPECT_EQ(volume.resolution[1], 2);
    EXPECT_EQ(volume.resolution[2], 2);
    ASSERT_EQ(m_Manager.Records().size(), 1u);
    EXPECT_TRUE(m_Manager.Records()[0].isLocal);
}
