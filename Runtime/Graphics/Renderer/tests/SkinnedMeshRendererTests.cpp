#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderNode.h"
#include "Runtime/GfxDevice/tests/RenderingAPIForTests.h"
#include "Runtime/GfxDevice/tests/TestGfxDevice.h"
#include "Runtime/Graphics/Mesh/DeformSkinnedMesh.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Mesh/SharedGfxBuffer.h"
#include "Runtime/Graphics/Mesh/SharedMeshData.h"
#include "Runtime/Graphics/Mesh/SkinMeshInfo.h"
#include "Runtime/Graphics/Renderer/SkinnedMeshRenderer.h"
#include "Runtime/Graphics/Renderer/SkinningSettings.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Transform/Transform.h"

namespace
{
// Records the GPU skinning it is asked for, as a device that supports it would take it.
class SkinningDevice : public TestGfxDevice
{
public:
    using TestGfxDevice::TestGfxDevice;

    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override { return reinterpret_cast<GPUSkinPoseBuffer*>(&poseStorage); }
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer*) override {}
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* matrices, int32_t count) override
    {
        poses.push_back({buffer, std::vector<Matrix4x4f>(matrices, matrices + count)});
    }
    void SkinOnGPU(const VertexStreamSource*, int32_t streamCount, GfxBuffer* boneWeights, GPUSkinPoseBuffer* pose,
                   GfxBuffer* output, int32_t vertexCount, int32_t bonesPerVertex, uint32_t, bool isLast) override
    {
        skins.push_back({streamCount, boneWeights, pose, output, vertexCount, bonesPerVertex, isLast});
    }

    struct Pose
    {
        GPUSkinPoseBuffer* buffer;
        std::vector<Matrix4x4f> matrices;
    };
    struct Skin
    {
        int32_t streamCount;
        GfxBuffer* boneWeights;
        GPUSkinPoseBuffer* pose;
        GfxBuffer* output;
        int32_t vertexCount;
        int32_t bonesPerVertex;
        bool isLast;
    };
    int poseStorage = 0;
    std::vector<Pose> poses;
    std::vector<Skin> skins;
};

SkinningSettings s_Settings;
SkinningSettings ReadSettings()
{
    return s_Settings;
}

// A renderer "Skinned" with a skinning state over a mesh of four vertices (position and normal) and two
// bones "A" at (1, 0, 0) and "B" at (0, 2, 0), bind poses the identity: vertices 0 and 1 follow A, 2
// follows B, 3 is split half and half.
class SkinnedMeshRendererTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxThreadingOption(kGfxThreadingForceDirect);
        SelectRenderingAPIForTest(kRenderingAPIMetal);
        RegisterGfxDeviceFactory(kGfxRendererMetal,
                                 [](GfxDeviceRenderer renderer) -> GfxDevice* { return new SkinningDevice(renderer); });
        ASSERT_NE(CreateGfxDevice(0), nullptr);
        device = static_cast<SkinningDevice*>(GfxDeviceInstance());
        s_Settings = SkinningSettings{false, 2};
        SetSkinningSettingsReader(&ReadSettings);

        holder = NewGameObject("Skinned");
        for (const char* name : {"A", "B"})
            bones.push_back(NewGameObject(name));
        static_cast<Transform*>(bones[0]->FindTransform())->SetPosition(Vector3f(1, 0, 0));
        static_cast<Transform*>(bones[1]->FindTransform())->SetPosition(Vector3f(0, 2, 0));

        mesh = NewTestObject<Mesh>();
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
        const Vector3f normals[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        mesh->SetVertices(positions, 4);
        mesh->SetNormals(normals, 4);
        const int32_t indices[] = {0, 1, 2, 2, 1, 3};
        mesh->SetIndices(indices, 6, 0, kPrimitiveTriangles, 0);
        SetBindPoses(2, 2);
        SharedMeshData& shared = mesh->GetWritableSharedMeshData();
        shared.m_Skin.push_back(BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
        shared.m_Skin.push_back(BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
        shared.m_Skin.push_back(BoneInfluence{{1, 0, 0, 0}, {1, 0, 0, 0}});
        shared.m_Skin.push_back(BoneInfluence{{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}});
        mesh->UploadMeshData();

        skinned = AddTestComponent<SkinnedMeshRenderer>(*holder);
        skinned->SetMesh(mesh);
        for (GameObject* bone : bones)
            skinned->GetBones().push_back(PPtr<Transform>(bone->FindTransform()->GetInstanceID()));
    }
    void TearDown() override
    {
        DestroyGameObject(holder);
        for (GameObject* bone : bones)
            DestroyGameObject(bone);
        if (mesh != nullptr)
            Object::DestroyAndFree(mesh);
        SetSkinningSettingsReader(nullptr);
        DestroyGfxDevice();
        RegisterGfxDeviceFactory(kGfxRendererMetal, nullptr);
        SelectRenderingAPIForTest(kRenderingAPINone);
        *GraphicsCapsInstance() = GraphicsCaps();
    }

    void SetBindPoses(size_t bindPoses, size_t hashes)
    {
        mesh->UnshareMeshData();
        mesh->GetWritableSharedMeshData().m_BindPose.resize_fill(bindPoses, Matrix4x4f::identity);
        mesh->GetBoneNameHashes().resize_fill(hashes, 7);
        mesh->ResetCaches();
    }
    void AddBlendShapeChannels(int count)
    {
        BlendShapeData& data = mesh->GetBlendShapeData();
        for (int c = 0; c < count; ++c)
        {
            MeshBlendShapeChannel channel;
            channel.frameIndex = c;
            channel.frameCount = 1;
            data.channels.push_back(channel);
            data.shapes.push_back({uint32_t(c), 1, false, false});
            data.fullWeights.push_back(100);
            data.vertices.push_back({{1, 0, 0}, {}, {}, 0});
        }
        skinned->SetMesh(mesh);
    }

    SkinningDevice* device = nullptr;
    GameObject* holder = nullptr;
    std::vector<GameObject*> bones;
    Mesh* mesh = nullptr;
    SkinnedMeshRenderer* skinned = nullptr;
};

TEST_F(SkinnedMeshRendererTest, MismatchedBonesAreReportedAndSkipTheRenderer)
{
    struct Case
    {
        const char* name;
        size_t bindPoses, hashes;
        bool explicitBones;
        const char* message;
    };
    const Case cases[] = {
        // Vertex 3's second bone is 1: one bind pose is too few.
        {"an influence past the bind poses", 1, 1, true, "Bone influences do not match bones."},
        // Without explicit bones the renderer binds to a skeleton by the names.
        {"names short of the bind poses", 3, 2, false, "Bones do not match bindpose."},
    };
    for (const Case& c : cases)
    {
        SetBindPoses(c.bindPoses, c.hashes);
        if (!c.explicitBones)
            skinned->GetBones().clear();
        LogCapture log;
        EXPECT_EQ(skinned->PrepareSkin(0), nullptr) << c.name;
        EXPECT_EQ(log.Count(c.message), 1) << c.name;
    }
}

TEST_F(SkinnedMeshRendererTest, OnlyWeightsAboveTheThresholdUpToTheLastApplyingOneCount)
{
    AddBlendShapeChannels(3);
    struct Case
    {
        std::vector<float> weights;
        int32_t applying;
    };
    const Case cases[] = {
        {{0.5f, 0, 0}, 1},
        {{0, 0, 0}, 0},
        {{0, 0.00005f, 3}, 3},
        // Weights past the mesh's channels never apply.
        {{0, 0, 0, 40}, 0},
    };
    for (const Case& c : cases)
    {
        skinned->GetBlendShapeWeights().assign(c.weights.data(), c.weights.data() + c.weights.size());
        SkinMeshInfo* info = skinned->PrepareSkin(SkinnedMeshRenderer::kNoOutputBuffer);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->blendShapeCount, c.applying) << c.weights.size();
        EXPECT_EQ(info->blendShapes != nullptr, c.applying > 0);
        info->Release();
    }
}

TEST_F(SkinnedMeshRendererTest, TheGPUSkinsOnlyWhenAskedWithoutBlendShapesWithAPoseBufferTheSettingAndSupport)
{
    AddBlendShapeChannels(1);
    struct Case
    {
        uint32_t flags;
        float weight;
        bool poseBuffer, setting, support, gpu;
    };
    const Case cases[] = {
        {SkinnedMeshRenderer::kAllowGPU, 0, true, true, true, true},
        {0, 0, true, true, true, false},
        {SkinnedMeshRenderer::kAllowGPU, 50, true, true, true, false},
        {SkinnedMeshRenderer::kAllowGPU, 0, false, true, true, false},
        {SkinnedMeshRenderer::kAllowGPU, 0, true, false, true, false},
        {SkinnedMeshRenderer::kAllowGPU, 0, true, true, false, false},
    };
    for (const Case& c : cases)
    {
        skinned->GetBlendShapeWeights().assign(&c.weight, &c.weight + 1);
        skinned->SetGPUPoseBuffer(c.poseBuffer ? device->CreateGPUSkinPoseBuffer() : nullptr);
        s_Settings.gpuSkinning = c.setting;
        GraphicsCapsInstance()->hasGPUSkinning = c.support;
        SkinMeshInfo* info = skinned->PrepareSkinForGPU(SkinnedMeshRenderer::kNoOutputBuffer | c.flags);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->skinOnGPU, c.gpu) << c.flags << " " << c.weight << c.poseBuffer << c.setting << c.support;
        EXPECT_EQ(info->gpuBoneWeights != nullptr, c.gpu);
        info->Release();
    }
}

TEST_F(SkinnedMeshRendererTest, AGPURecordUpdatesThePoseAndSkinsIntoTheOutputBuffer)
{
    skinned->SetGPUPoseBuffer(device->CreateGPUSkinPoseBuffer());
    s_Settings.gpuSkinning = true;
    GraphicsCapsInstance()->hasGPUSkinning = true;
    SkinMeshInfo* info = skinned->PrepareSkinForGPU(SkinnedMeshRenderer::kAllowGPU);
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->skinOnGPU);
    GfxBuffer* output = skinned->GetOutputBuffer()->GetBuffer();
    EXPECT_EQ(output->usage, 3);
    EXPECT_EQ(output->size, 4 * 24);
    GfxDeviceStats& stats = device->GetFrameStats();
    const int32_t meshesBefore = stats.skinnedMeshes;
    GeometryJob jobs[1];
    int32_t jobCount = 0;
    skinned->SubmitSkin(*info, true, *device, jobs, jobCount);
    EXPECT_EQ(jobCount, 0);
    ASSERT_EQ(device->poses.size(), 1u);
    ASSERT_EQ(device->poses[0].matrices.size(), 2u);
    EXPECT_EQ(device->poses[0].matrices[1].Get(1, 3), 2.0f) << "bone B's world translation";
    ASSERT_EQ(device->skins.size(), 1u);
    const SkinningDevice::Skin& skin = device->skins[0];
    EXPECT_EQ(skin.output, output);
    EXPECT_EQ(skin.boneWeights, mesh->GetGPUBoneWeights(2));
    EXPECT_EQ(skin.vertexCount, 4);
    EXPECT_EQ(skin.bonesPerVertex, 2);
    EXPECT_TRUE(skin.isLast);
    EXPECT_EQ(stats.skinnedMeshes, meshesBefore + 1);
}

TEST_F(SkinnedMeshRendererTest, ACPURecordBecomesAGeometryJobThatSkinsIntoTheMappedOutput)
{
    SkinMeshInfo* info = skinned->PrepareSkinForGPU(SkinnedMeshRenderer::kAllowGPU);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->skinOnGPU);
    GfxBuffer* output = skinned->GetOutputBuffer()->GetBuffer();
    EXPECT_EQ(output->usage, 1);
    GeometryJob jobs[1];
    int32_t jobCount = 0;
    skinned->SubmitSkin(*info, true, *device, jobs, jobCount);
    ASSERT_EQ(jobCount, 1);
    EXPECT_NE(jobs[0].fence, 0u);
    EXPECT_EQ(jobs[0].vertexBuffer, output);
    EXPECT_EQ(jobs[0].vertexBytes, 4 * 24);
    EXPECT_EQ(jobs[0].indexBuffer, nullptr);

    // As the device runs it: the mapped memory is the destination.
    std::vector<float> mapped(4 * 6, -1.0f);
    jobs[0].data->vertices = mapped.data();
    SkinningGeometryJob(jobs[0].data);
    const float expected[4][3] = {{1, 0, 0}, {2, 0, 0}, {0, 3, 0}, {1.5f, 2, 0}};
    for (int v = 0; v < 4; ++v)
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(mapped[size_t(v) * 6 + k], expected[v][k]) << v << "," << k;
    EXPECT_FLOAT_EQ(mapped[5], 1.0f) << "the normal, turned by no rotation";
    skinned->FinishSkinningJob();
}

TEST_F(SkinnedMeshRendererTest, AnOutputBufferStillHeldElsewhereIsReplacedNotOverwritten)
{
    SkinMeshInfo* first = skinned->PrepareSkin(0);
    ASSERT_NE(first, nullptr);
    first->Release();
    SharedGfxBuffer* drawing = skinned->GetOutputBuffer();
    drawing->AddReference();
    SkinMeshInfo* second = skinned->PrepareSkin(0);
    ASSERT_NE(second, nullptr);
    second->Release();
    EXPECT_NE(skinned->GetOutputBuffer(), drawing);
    EXPECT_EQ(drawing->GetRefCount(), 1);
    EXPECT_EQ(skinned->GetOutputBuffer()->GetBuffer()->size, 4 * 24);
    drawing->Release();

    SkinMeshInfo* third = skinned->PrepareSkin(0);
    SharedGfxBuffer* kept = skinned->GetOutputBuffer();
    third->Release();
    SkinMeshInfo* fourth = skinned->PrepareSkin(SkinnedMeshRenderer::kFillCPUOutput);
    EXPECT_EQ(skinned->GetOutputBuffer(), kept) << "a buffer held only by its renderer is reused";
    EXPECT_EQ(fourth->destination, skinned->GetCPUOutput().data());
    EXPECT_EQ(skinned->GetCPUOutput().size(), 4u * 24);
    fourth->Release();
}

TEST_F(SkinnedMeshRendererTest, ThePassSkinsEveryListedRendererAndSkipsTheOnesWithoutARecord)
{
    skinned->AddToSkinningList();
    skinned->AddToSkinningList();
    EXPECT_EQ(SkinnedMeshRenderer::FirstInSkinningList(), skinned);
    EXPECT_EQ(skinned->NextInSkinningList(), nullptr) << "listed once";
    GameObject* other = NewGameObject("Unskinnable");
    SkinnedMeshRenderer& unskinnable = *AddTestComponent<SkinnedMeshRenderer>(*other);
    unskinnable.AddToSkinningList();
    EXPECT_EQ(skinned->NextInSkinningList(), &unskinnable);

    UpdateAllSkinnedMeshes();
    UpdateAllSkinnedMeshes();
    EXPECT_NE(skinned->GetOutputBuffer(), nullptr);
    EXPECT_EQ(unskinnable.GetOutputBuffer(), nullptr) << "no mesh, no record";
    DestroyGameObject(other);
    EXPECT_EQ(skinned->NextInSkinningList(), nullptr) << "a destroyed renderer leaves the list";
    skinned->RemoveFromSkinningList();
    EXPECT_EQ(SkinnedMeshRenderer::FirstInSkinningList(), nullptr);
}

TEST_F(SkinnedMeshRendererTest, ADestroyedMeshIsForgottenAndNothingIsSkinnedOrDrawnFromIt)
{
    Object::DestroyAndFree(mesh);
    mesh = nullptr;
    EXPECT_EQ(skinned->GetCachedMesh(), nullptr);
    EXPECT_EQ(skinned->PrepareSkin(SkinnedMeshRenderer::kNoOutputBuffer), nullptr);
    RenderNode node;
    EXPECT_EQ(skinned->FillRenderNode(&node, RenderNodeFillEntry{0.0f, 0, nullptr}), -1);
}
} // namespace
