#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"
#include "Runtime/Shaders/tests/IntShaderFixture.h"
#include "Runtime/Testing/LogCapture.h"

using namespace Glintwork;

namespace
{
using Strings = std::vector<std::string>;

// The tag registry keeps a value's first spelling for the process, and other tests write "Geometry" back:
// the value in another case is one of its own.
TEST_F(IntShaderTest, QueueTagsNameAQueueWithAnOptionalOffset)
{
    const struct
    {
        const char* value;
        int32_t queue;
        bool undefined;
    } cases[] = {
        {"geometry+2", 2002, false}, {"Geometry+1", 2001, false}, {"Transparent-10", 2990, false},
        {"Overlay-1", 3999, false},  {"AlphaTest", 2450, false},  {"Background+5", 1005, false},
        {"Geometry+", 2000, true},   {"Opaque", 2000, true},
    };
    for (const auto& c : cases)
    {
        SerializedSubShader sub = Sub({Pass("P", "ForwardBase")});
        Tag(sub.m_Tags, "Queue", c.value);
        LogCapture log;
        Shader& shader = Load(Form("Custom/Queue", {sub}));
        const IntShader* runtime = shader.GetRuntimeShader();
        ASSERT_NE(runtime, nullptr) << c.value;
        EXPECT_EQ(runtime->m_Queue, c.queue) << c.value;
        EXPECT_EQ(runtime->GetSubShaderQueue(0), c.queue) << c.value;
        EXPECT_EQ(log.Contains("Shader Custom/Queue uses undefined Queue: '" + std::string(c.value) + "'"), c.undefined)
            << c.value;
    }
}

TEST_F(IntShaderTest, AnUnsupportedSubShaderLeavesExactlyItsFallbacksSharingTheirPasses)
{
    Shader& fallback = Load(Form("Custom/Fallback", {Sub({Pass("F", "ForwardBase")}, 150)}));
    Shader& shader = Load(Form("Custom/Main", {Sub({Pass("Broken", nullptr, false)})}, "Custom/Fallback"));

    const IntShader* runtime = shader.GetRuntimeShader();
    ASSERT_NE(runtime, nullptr);
    ASSERT_EQ(runtime->GetSubShaderCount(), 1);
    const SubShader& copy = runtime->GetSubShader(0);
    EXPECT_EQ(copy.m_LOD, 150);
    ASSERT_EQ(copy.GetPassCount(), 1);
    EXPECT_EQ(copy.GetPass(0), fallback.GetRuntimeShader()->GetSubShader(0).GetPass(0));
    EXPECT_EQ(copy.GetPass(0)->GetReferenceCount(), 2);
    EXPECT_EQ(copy.m_PathMask, 1u << kRenderPathForward) << "the copy is analysed as the user's own";
    ASSERT_EQ(shader.m_Dependencies.size(), 1u);
    EXPECT_EQ(shader.m_Dependencies[0], PPtr<Shader>(&fallback));

    // A fallback naming the shader itself is no fallback.
    Shader& self = Load(Form("Custom/Self", {Sub({Pass("Broken", nullptr, false)})}, "Custom/Self"));
    EXPECT_FALSE(self.IsSupported());
    EXPECT_EQ(self.GetRuntimeShader(), Shader::GetDefaultRuntimeShader());
}

TEST_F(IntShaderTest, UnsupportedPassesTakeTheirSubShaderOrTheirPathWithThem)
{
    // A vertex-lit pass that cannot run drops the whole sub-shader.
    Shader& vertexLit = Load(Form("Custom/VertexLit", {Sub({Pass("V", "Vertex", false), Pass("A", "Always")}, 100),
                                                       Sub({Pass("Second", "Always")}, 200)}));
    ASSERT_EQ(vertexLit.GetRuntimeShader()->GetSubShaderCount(), 1);
    EXPECT_EQ(vertexLit.GetRuntimeShader()->GetSubShader(0).m_LOD, 200);

    // A forward-add pass that cannot run takes every forward pass with it; the others stay.
    Shader& forward =
        Load(Form("Custom/Forward", {Sub({Pass("Base", "ForwardBase"), Pass("Add", "ForwardAdd", false),
                                          Pass("Base2", "ForwardBase"), Pass("Caster", "ShadowCaster")})}));
    const SubShader& left = forward.GetRuntimeShader()->GetSubShader(0);
    EXPECT_EQ(PassNames(left), Strings{"Caster"});
    EXPECT_EQ(left.m_ShadowCasterPass, 0);
    uint32_t index = 7;
    EXPECT_EQ(forward.GetShadowCasterPass(0, index), left.GetPass(0));
    EXPECT_EQ(index, 0u);

    // Nothing left: the default runtime shader.
    Shader& none = Load(Form("Custom/None", {Sub({Pass("Add", "ForwardAdd", false), Pass("Base", "ForwardBase")})}));
    EXPECT_FALSE(none.IsSupported());
}

TEST_F(IntShaderTest, TheMaximumLODPicksTheActiveSubShader)
{
    const int32_t saved = Shader::GetGlobalMaximumLOD();
    const struct
    {
        int32_t maximum;
        int32_t active;
    } cases[] = {{200, 1}, {INT_MAX, 0}, {100, 0}};
    for (const auto& c : cases)
    {
        Shader::SetGlobalMaximumLOD(c.maximum);
        Shader& shader =
            Load(Form("Custom/LOD", {Sub({Pass("High", "ForwardBase")}, 300), Sub({Pass("Low", "ForwardBase")}, 200)}));
        EXPECT_EQ(shader.GetActiveSubShaderIndex(), c.active) << c.maximum;
        EXPECT_EQ(shader.GetRuntimeShader()->GetPathSubShader(kRenderPathForward), c.maximum == 100 ? -1 : c.active)
            << c.maximum;
    }
    Shader::SetGlobalMaximumLOD(saved);
}

TEST_F(IntShaderTest, AlwaysPassesServeTheVertexAndForwardPathsWithoutAClassicFlag)
{
    Shader& shader = Load(Form("Custom/Always", {Sub({Pass("A", "Always")})}));
    const SubShader& sub = shader.GetRuntimeShader()->GetSubShader(0);
    EXPECT_EQ(sub.m_PathMask, 5u);
    EXPECT_FALSE(sub.m_ClassicPath);
    EXPECT_FALSE(shader.GetRuntimeShader()->m_AnyClassicPath);
}

TEST_F(IntShaderTest, UsePassNamesAShaderAndAPassAtTheLastSlash)
{
    Shader& leaves = Load(Form("Nature/Leaves", {Sub({Pass("BASE", "ForwardBase"), Pass("OTHER", "ForwardBase")})}));
    Shader& user = Load(Form("Custom/User", {Sub({UsePass("Nature/Leaves/BASE")})}));
    ASSERT_TRUE(user.IsSupported());
    const SubShader& sub = user.GetRuntimeShader()->GetSubShader(0);
    EXPECT_EQ(PassNames(sub), Strings{"BASE"});
    EXPECT_EQ(sub.GetPass(0), leaves.GetRuntimeShader()->GetSubShader(0).GetPass(0));
    EXPECT_EQ(user.m_Dependencies.size(), 1u);

    // A pass name in another letter case, a missing shader or an over-long shader name find nothing,
    // and the sub-shader goes.
    const std::string longName = std::string(300, 'N') + "/BASE";
    for (const char* useName : {"Nature/Leaves/base", "Nature/Missing/BASE", "BASE", longName.c_str()})
    {
        Shader& broken = Load(Form("Custom/Broken", {Sub({UsePass(useName)}), Sub({Pass("Kept", "Always")})}));
        ASSERT_TRUE(broken.IsSupported()) << useName;
        EXPECT_EQ(broken.GetRuntimeShader()->GetSubShaderCount(), 1) << useName;
        EXPECT_EQ(PassNames(broken.GetRuntimeShader()->GetSubShader(0)), Strings{"Kept"}) << useName;
    }
}

TEST_F(IntShaderTest, PendingUpdatesRemoveWhatFailedAndAnalyseAgain)
{
    Shader& shader = Load(Form("Custom/Pending", {Sub({Pass("Forward", "ForwardBase")}), Sub({Pass("A", "Always")})}));
    IntShader* runtime = shader.GetRuntimeShader();
    ASSERT_EQ(runtime->GetSubShaderCount(), 2);
    EXPECT_EQ(runtime->GetPathSubShader(kRenderPathVertex), 1);

    const auto breakPass = [](ShaderPass& pass)
    {
        Program* empty = shadervariantfixture::BuildProgram({}, kShaderStageVertex, kGLESProgramType, nullptr);
        pass.GetState().SetProgram(kShaderStageVertex, empty);
        empty->Release();
    };
    breakPass(*runtime->GetSubShader(0).GetPass(0));
    Shader::ScheduleRecheck(&shader);
    Shader::ProcessPendingUpdates();
    ASSERT_EQ(shader.GetRuntimeShader(), runtime);
    ASSERT_EQ(runtime->GetSubShaderCount(), 1);
    // The vertex path's sub-shader moved to the front; the forward path now has it too.
    EXPECT_EQ(runtime->GetPathSubShader(kRenderPathVertex), 0);
    EXPECT_EQ(runtime->GetPathSubShader(kRenderPathForward), 0);
    EXPECT_EQ(runtime->GetActiveSubShaderIndex(), 0);

    // The last sub-shader failing resets the shader in the same step.
    breakPass(*runtime->GetSubShader(0).GetPass(0));
    Shader::ScheduleRecheck(&shader);
    Shader::ProcessPendingUpdates();
    EXPECT_FALSE(shader.IsSupported());
    EXPECT_EQ(shader.GetRuntimeShader(), Shader::GetDefaultRuntimeShader());

    // A reset of a gone shader is skipped.
    Shader::ScheduleReset(nullptr);
    Shader::ProcessPendingUpdates();
}
} // namespace
