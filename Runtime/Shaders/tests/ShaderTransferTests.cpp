#include <gtest/gtest.h>

#include <string>

#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"
#include "Runtime/Shaders/tests/ShaderFixture.h"

using namespace objecttransfertests;
using namespace shaderfixture;

namespace
{
class ShaderTransfer : public testing::Test
{
protected:
    void TearDown() override
    {
        for (Shader* shader : m_Shaders)
            Object::DestroyAndFree(shader);
    }
    Shader& NewShader()
    {
        m_Shaders.push_back(ProduceNew<Shader>());
        return *m_Shaders.back();
    }
    static TypeTree StoredTree()
    {
        Shader* shader = ProduceNew<Shader>();
        TypeTree tree;
        GenerateTypeTree(*shader, tree, 0);
        Object::DestroyAndFree(shader);
        return tree;
    }

    static void ExpectFixtureValues(Shader& shader)
    {
        EXPECT_STREQ(shader.GetName(), "Tiny");
        SerializedShader* parsed = shader.GetParsedForm();
        ASSERT_NE(parsed, nullptr);
        EXPECT_EQ(parsed->m_Name, "Custom/Tiny");
        EXPECT_EQ(parsed->m_FallbackName, "Diffuse");
        EXPECT_TRUE(parsed->m_DisableNoSubshadersMessage);
        ASSERT_EQ(parsed->m_PropInfo.m_Props.size(), 2u);
        EXPECT_EQ(parsed->m_PropInfo.m_Props[0].m_Flags, 0x20u);
        EXPECT_EQ(parsed->m_PropInfo.m_Props[0].m_DefValue[2], 0.25f);
        EXPECT_EQ(parsed->m_PropInfo.m_Props[1].m_DefTexture.m_DefaultName, "white");
        EXPECT_EQ(parsed->m_PropInfo.m_Props[1].m_DefTexture.m_TexDim, 2);
        ASSERT_EQ(parsed->m_PropInfo.m_Props[1].m_Attributes.size(), 1u);
        ASSERT_EQ(parsed->m_SubShaders.size(), 1u);
        const SerializedSubShader& sub = parsed->m_SubShaders[0];
        EXPECT_EQ(sub.m_LOD, 100);
        EXPECT_EQ(sub.m_Tags.tags.at(kShaderTagQueue), ShaderTagRegistry::GetOrRegister("Geometry"));
        ASSERT_EQ(sub.m_Passes.size(), 1u);
        const SerializedPass& pass = sub.m_Passes[0];
        EXPECT_EQ(pass.m_State.m_Name, "FORWARD");
        EXPECT_EQ(pass.m_State.rtBlend[0].srcBlend.val, 5.0f);
        EXPECT_EQ(pass.m_State.rtBlend[1].destBlend.val, 0.0f);
        EXPECT_EQ(pass.m_State.stencilOpBack.comp.val, 8.0f);
        EXPECT_EQ(pass.m_State.fogColor.w.val, 1.0f);
        EXPECT_EQ(pass.m_State.zTest.name.index, -1);
        EXPECT_EQ(pass.m_State.gpuProgramID, 7);
        EXPECT_EQ(pass.m_State.m_Tags.tags.at(kShaderTagLightMode), ShaderTagRegistry::GetOrRegister("ForwardBase"));
        EXPECT_EQ(pass.m_ProgramMask, 6u);
        ASSERT_EQ(pass.m_Programs[1].m_SubPrograms.size(), 1u);
        const SerializedSubProgram& vertex = pass.m_Programs[1].m_SubPrograms[0];
        EXPECT_EQ(vertex.m_ShaderHardwareTier, -1) << "a stored 0xFF is sign-extended";
        EXPECT_EQ(vertex.m_GpuProgramType, 5);
        ASSERT_EQ(vertex.m_Channels.m_Channels.size(), 1u);
        EXPECT_EQ(vertex.m_Channels.m_Channels[0], (ShaderBindChannel{0, 12}));
        ASSERT_EQ(vertex.m_VectorParams.size(), 1u);
        EXPECT_EQ(vertex.m_VectorParams[0].m_Name, "_Color");
        EXPECT_EQ(vertex.m_VectorParams[0].m_Dim, 4);
        EXPECT_TRUE(vertex.m_KeywordSet.Test(ShaderKeywordRegistry::GetOrRegister("FOG_LINEAR")));
        EXPECT_EQ(vertex.m_KeywordSet.Count(), 1);
        const SerializedSubProgram& fragment = pass.m_Programs[2].m_SubPrograms[0];
        EXPECT_EQ(fragment.m_BlobIndex, 1u);
        ASSERT_EQ(fragment.m_TextureParams.size(), 1u);
        EXPECT_EQ(fragment.m_TextureParams[0].m_Name, "_MainTex");
        EXPECT_EQ(fragment.m_TextureParams[0].m_Dim, 2);
        EXPECT_TRUE(pass.m_Programs[3].m_SubPrograms.empty());
        EXPECT_TRUE(shader.GetProgramBlob().empty());
    }

    std::vector<Shader*> m_Shaders;
};

TEST_F(ShaderTransfer, EveryReadBringsBackTheFixtureAndTheWriteStoresItBaked)
{
    const TypeTree tree = StoredTree();
    const Bytes written = ShaderBytes(false, 1);
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const Bytes stored = ShaderBytes(bigEndian, 0);
        Shader& plain = NewShader();
        EXPECT_EQ(Read(plain, stored, bigEndian), stored.size());
        ExpectFixtureValues(plain);
        EXPECT_FALSE(plain.m_ShaderIsBaked);
        EXPECT_EQ(Write(plain), written);

        Shader& converted = NewShader();
        EXPECT_EQ(SafeRead(converted, tree, stored, bigEndian ? kTransferOptionReadSwapped : 0), stored.size());
        ExpectFixtureValues(converted);
        EXPECT_EQ(Write(converted), written);
    }
}

TEST_F(ShaderTransfer, CountsTheRemainingBytesCannotHoldAreRefusedBeforeAnythingGrows)
{
    // Each count claims far more elements than the bytes after it could hold.
    struct Case
    {
        const char* what;
        Bytes stored;
    };
    StoredBytes props(false);
    props.String("Big").U32(0x10000000);
    StoredBytes subShaders(false);
    subShaders.String("Big").U32(0).U32(0x7FFFFFFF);
    StoredBytes blob(false);
    blob.String("Big").U32(0).U32(0).String("").String("").String("").U32(0).U32(0).U32(0x40000000);
    const Case cases[] = {{"properties", props.Get()}, {"sub-shaders", subShaders.Get()}, {"platforms", blob.Get()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Shader& shader = NewShader();
        Read(shader, c.stored, false);
        EXPECT_STREQ(shader.GetName(), "Big");
        EXPECT_TRUE(shader.GetParsedForm()->m_PropInfo.m_Props.empty());
        EXPECT_TRUE(shader.GetParsedForm()->m_SubShaders.empty());
        EXPECT_TRUE(shader.GetProgramBlob().empty());
    }
}

TEST_F(ShaderTransfer, AfterTheParsedFormIsReleasedAWriteStoresAnEmptyFormAndAReadParsesANewOne)
{
    Shader& shader = NewShader();
    const Bytes stored = ShaderBytes(false, 1);
    Read(shader, stored, false);
    shader.ReleaseParsedForm();
    ASSERT_EQ(shader.GetParsedForm(), nullptr);

    Shader& fresh = NewShader();
    fresh.SetName("Tiny");
    EXPECT_EQ(Write(shader), Write(fresh));
    EXPECT_EQ(shader.GetParsedForm(), nullptr);

    EXPECT_EQ(Read(shader, stored, false), stored.size());
    ExpectFixtureValues(shader);
}
} // namespace
