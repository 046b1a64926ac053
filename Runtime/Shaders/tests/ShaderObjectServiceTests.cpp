#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Runtime/Shaders/Glintwork/PassState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderObjectService.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/tests/IntShaderFixture.h"

namespace
{
Shader* s_BuiltinErrorShader = nullptr;
int s_Lookups = 0;

// The resource manager's look-up as start-up hands it over: only the error shader is there.
Object* FindBuiltin(const ClassTypeRecord& type, const char* name)
{
    ++s_Lookups;
    if (&type != Shader::GetStaticTypeRecord() || std::strcmp(name, "Internal-ErrorShader.shader") != 0)
        return nullptr;
    return s_BuiltinErrorShader;
}

class ShaderObjectServiceTest : public IntShaderTest
{
protected:
    // As at shut-down: the shaders go before the default runtime shader they may hold.
    void TearDown() override
    {
        for (auto it = m_Shaders.rbegin(); it != m_Shaders.rend(); ++it)
            Object::DestroyAndFree(*it);
        m_Shaders.clear();
        Shader::DeleteDefaultRuntimeShader();
        Shader::SetBuiltinAssetLookup(nullptr);
        s_BuiltinErrorShader = nullptr;
        IntShaderTest::TearDown();
    }
};

TEST_F(ShaderObjectServiceTest, StartUpFindsTheErrorShaderAndShadersThatCannotRunEndOnIt)
{
    ShaderObjectService* service = GetShaderObjectService();
    ASSERT_NE(service, nullptr) << "the shaders module's unit fills the slot";

    Shader& error = Load(Form("Hidden/InternalErrorShader", {Sub({Pass("Error", "Always")})}));
    ShaderPass* errorPass = error.GetRuntimeShader()->GetSubShader(0).GetPass(0);
    s_BuiltinErrorShader = &error;
    s_Lookups = 0;
    service->LoadBuiltinShaders(&FindBuiltin);
    EXPECT_EQ(Shader::GetErrorShader(), &error);
    EXPECT_EQ(s_Lookups, 1) << "found once, then cached";
    EXPECT_EQ(Shader::GetDefaultRuntimeShader(), error.GetRuntimeShader());
    EXPECT_FALSE(error.IsSupported()) << "its runtime shader is the shared default now";
    EXPECT_EQ(Glintwork::PassState::GetErrorShaderPass(), &errorPass->GetState());
    EXPECT_EQ(Shader::GetClearShader(), nullptr);

    // A new shader starts on the default; one that cannot run falls back to it, and so does one whose
    // last sub-shader fails while drawing, through the pending-update step of the player loop.
    Shader* fresh = objecttransfertests::ProduceNew<Shader>();
    EXPECT_EQ(fresh->GetRuntimeShader(), error.GetRuntimeShader());
    Object::DestroyAndFree(fresh);
    Shader& broken = Load(Form("Custom/Broken", {Sub({Pass("Broken", nullptr, false)})}));
    EXPECT_EQ(broken.GetRuntimeShader(), error.GetRuntimeShader());

    Shader& failing = Load(Form("Custom/Failing", {Sub({Pass("P", "ForwardBase")})}));
    ShaderPass& pass = *failing.GetRuntimeShader()->GetSubShader(0).GetPass(0);
    Glintwork::Program* empty =
        shadervariantfixture::BuildProgram({}, Glintwork::kShaderStageVertex, kGLESProgramType, nullptr);
    pass.GetState().SetProgram(Glintwork::kShaderStageVertex, empty);
    empty->Release();
    Shader::ScheduleRecheck(&failing);
    service->ApplyPendingUpdates();
    EXPECT_EQ(failing.GetRuntimeShader(), error.GetRuntimeShader());
}
// A shader goes with the object registry locked: the error shader is not looked up (and so not loaded)
// from there, and its materials find it once they draw.
TEST_F(ShaderObjectServiceTest, AShaderDestroyedBeforeTheErrorShaderIsNeededLooksNothingUp)
{
    Shader& error = Load(Form("Hidden/InternalErrorShader", {Sub({Pass("Error", "Always")})}));
    s_BuiltinErrorShader = &error;
    Shader::SetBuiltinAssetLookup(&FindBuiltin);
    Shader& doomed = Load(Form("Custom/Doomed", {Sub({Pass("P", "Always")})}));
    auto* material = objecttransfertests::ProduceNew<Material>();
    material->SetShader(&doomed);
    m_Shaders.erase(std::find(m_Shaders.begin(), m_Shaders.end(), &doomed));
    s_Lookups = 0;
    Object::DestroyAndFree(&doomed);
    EXPECT_EQ(s_Lookups, 0);
    EXPECT_EQ(material->GetShaderOrDefault(), &error);
    Object::DestroyAndFree(material);
}
} // namespace
