#include "Runtime/Camera/RenderLoops/DrawBatcher.h"
#include "Runtime/Camera/RenderLoops/RenderNodeDrawing.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"
#include "Runtime/Shaders/Glintwork/PassState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"
#include "Runtime/Shaders/tests/IntShaderFixture.h"

namespace
{
class DrawBatcherPassTest : public IntShaderTest
{
protected:
    void TearDown() override
    {
        for (SharedMaterialData* shared : m_Shared)
            shared->DropReference(kMemMaterial);
        for (Material* material : m_Materials)
            Object::DestroyAndFree(material);
        IntShaderTest::TearDown();
    }

    // A material of a one-pass shader whose batching mode is the given one.
    SharedMaterialData& MaterialOf(const char* name, int32_t batchingMode)
    {
        Shader& shader = Load(Form(name, {Sub({Pass("P", "ForwardBase")})}));
        shader.GetRuntimeShader()->m_DisableBatching = batchingMode;
        Material* material = Material::CreateFromShader(shader, 0);
        m_Materials.push_back(material);
        m_Shared.push_back(material->RetainSharedData());
        return *m_Shared.back();
    }
    ShaderPass& PassOf(const SharedMaterialData& material)
    {
        return *material.shader->GetRuntimeShader()->GetSubShader(0).GetPass(0);
    }

    RenderNodeQueue queue{kMemTempAlloc};
    std::vector<Material*> m_Materials;
    std::vector<SharedMaterialData*> m_Shared;
};

TEST_F(DrawBatcherPassTest, TheAppliedPassCarriesTheShadersBatchingModeAndTheLoopsDynamicBatchingFlag)
{
    for (int32_t mode : {0, 1, 2})
    {
        SharedMaterialData& material = MaterialOf(("Batching" + std::to_string(mode)).c_str(), mode);
        DrawBatcher batcher(nullptr, queue, true, true);
        Global().keywords.Set(kKeywordInstancingOn);
        batcher.ApplyPass(Global(), material, material.shader, PassOf(material), RenderNode::kMayJoinGroup, mode == 2,
                          nullptr);
        EXPECT_NE(batcher.pass, nullptr);
        EXPECT_EQ(batcher.GetBatchingMode(), ShaderBatchingMode(mode));
        EXPECT_NE(batcher.passBits & DrawBatcher::kPassMayBatch, 0);
        EXPECT_EQ((batcher.passBits & DrawBatcher::kPassDynamicBatchingOff) != 0, mode == 2);
        // Nothing here draws instanced: the keyword is cleared and the batcher keeps no instancing layout.
        EXPECT_FALSE(Global().keywords.Test(kKeywordInstancingOn));
        EXPECT_FALSE(batcher.IsInstancing());
    }
}

TEST_F(DrawBatcherPassTest, AReplacementSubShaderIsChosenByTheMaterialsTagValue)
{
    SerializedSubShader opaque = Sub({Pass("O", "ForwardBase")});
    Tag(opaque.m_Tags, "RenderType", "Opaque");
    SerializedSubShader cutout = Sub({Pass("C", "ForwardBase")});
    Tag(cutout.m_Tags, "RenderType", "Cutout");
    Shader& replacement = Load(Form("Replacement", {opaque, cutout}));
    SerializedSubShader own = Sub({Pass("M", "ForwardBase")});
    Tag(own.m_Tags, "RenderType", "Cutout");
    Shader& shader = Load(Form("Tagged", {own}));
    Shader& untagged = Load(Form("Untagged", {Sub({Pass("U", "ForwardBase")})}));
    Material* material = Material::CreateFromShader(shader, 0);
    m_Materials.push_back(material);
    m_Shared.push_back(material->RetainSharedData());
    const SharedMaterialData& data = *m_Shared.back();
    const int32_t renderType = ShaderTagRegistry::GetOrRegister("RenderType");

    EXPECT_EQ(SelectReplacementSubShader(shader, nullptr, renderType, data), 0);
    EXPECT_EQ(SelectReplacementSubShader(shader, &replacement, -1, data), 0);
    EXPECT_EQ(SelectReplacementSubShader(shader, &replacement, renderType, data), 1);
    EXPECT_EQ(SelectReplacementSubShader(untagged, &replacement, renderType, data), -1);

    Material* overriding = Material::CreateFromShader(shader, 0);
    m_Materials.push_back(overriding);
    overriding->SetTagOverride("RenderType", "Opaque");
    m_Shared.push_back(overriding->RetainSharedData());
    EXPECT_EQ(SelectReplacementSubShader(shader, &replacement, renderType, *m_Shared.back()), 0);
}
TEST_F(DrawBatcherPassTest, LightmapDecodeValuesGoIntoThePassStatesSheet)
{
    SetLightmapDecodeValues(Vector4f(2, 1, 0, 0), Vector4f(4, 2.2f, 0, 0), Global());
    const ShaderPropertySheet& sheet = Global().properties;
    const int32_t decode =
        sheet.FindPropertyIndex(FastPropertyName::IdFromName("tessaly_Lightmap_HDR"), kShaderPropVector);
    const int32_t dynamicDecode =
        sheet.FindPropertyIndex(FastPropertyName::IdFromName("tessaly_DynamicLightmap_HDR"), kShaderPropVector);
    ASSERT_GE(decode, 0);
    ASSERT_GE(dynamicDecode, 0);
    EXPECT_EQ(sheet.GetVector(decode), Vector4f(2, 1, 0, 0));
    EXPECT_EQ(sheet.GetVector(dynamicDecode), Vector4f(4, 2.2f, 0, 0));
}
struct NodeCall
{
    bool motion;
    uint32_t nodeIndex;
    uint32_t subMesh;
    bool hadPass;
};
std::vector<NodeCall> s_NodeCalls;

void RecordDraw(const RenderNode*, uint32_t nodeIndex, const void* pass, uint32_t subMesh)
{
    s_NodeCalls.push_back({false, nodeIndex, subMesh, pass != nullptr});
}

void RecordMotionDraw(const RenderNode*, uint32_t nodeIndex, const void* pass, uint32_t subMesh)
{
    s_NodeCalls.push_back({true, nodeIndex, subMesh, pass != nullptr});
}

TEST_F(DrawBatcherPassTest, ANodePassDrawsTheSubMeshAloneOrThroughTheMotionCallbackWhenAsked)
{
    SharedMaterialData& material = MaterialOf("NodePass", 0);
    RenderNode plain{};
    plain.renderCallback = &RecordDraw;
    RenderNode moving = plain;
    moving.renderMotionCallback = &RecordMotionDraw;
    queue.nodes.push_back(plain);
    queue.nodes.push_back(moving);
    DrawBatcher batcher(nullptr, queue, true, true);
    s_NodeCalls.clear();

    Global().keywords.Set(kKeywordInstancingOn);
    DrawRenderNodePass(batcher, Global(), material, material.shader, PassOf(material), 1, 3, false);
    EXPECT_FALSE(Global().keywords.Test(kKeywordInstancingOn));
    DrawRenderNodePass(batcher, Global(), material, material.shader, PassOf(material), 1, 4, true);
    DrawRenderNodePass(batcher, Global(), material, material.shader, PassOf(material), 0, 5, true);

    ASSERT_EQ(s_NodeCalls.size(), 3u);
    EXPECT_FALSE(s_NodeCalls[0].motion);
    EXPECT_EQ(s_NodeCalls[0].subMesh, 3u);
    EXPECT_TRUE(s_NodeCalls[1].motion);
    EXPECT_EQ(s_NodeCalls[1].subMesh, 4u);
    // Without a motion callback the node draws as usual.
    EXPECT_FALSE(s_NodeCalls[2].motion);
    EXPECT_EQ(s_NodeCalls[2].nodeIndex, 0u);
    for (const NodeCall& call : s_NodeCalls)
        EXPECT_TRUE(call.hadPass);
    EXPECT_FALSE(batcher.HasPendingEntries());
}
} // namespace
