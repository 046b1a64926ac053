#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Shaders/Glintwork/IntShader.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Shaders/tests/MaterialFixture.h"

namespace
{
Shader* s_ErrorShader = nullptr;

Object* FindErrorShader(const ClassTypeRecord& type, const char* name)
{
    return &type == Shader::GetStaticTypeRecord() && std::strcmp(name, Shader::kErrorShaderName) == 0 ? s_ErrorShader
                                                                                                      : nullptr;
}

class LinearColorSpace : public ActiveColorSpaceProvider
{
public:
    LinearColorSpace() { SetActiveColorSpaceProvider(this); }
    ~LinearColorSpace() override { SetActiveColorSpaceProvider(nullptr); }
    bool HasPlayerSettings() const override { return true; }
    int ActiveColorSpace() const override { return 1; }
};

class MaterialOperations : public MaterialTest
{
protected:
    // Materials, then shaders, then the default runtime shader they may hold.
    void TearDown() override
    {
        for (auto it = m_Materials.rbegin(); it != m_Materials.rend(); ++it)
            Object::DestroyAndFree(*it);
        m_Materials.clear();
        for (auto it = m_Shaders.rbegin(); it != m_Shaders.rend(); ++it)
            Object::DestroyAndFree(*it);
        m_Shaders.clear();
        Shader::DeleteDefaultRuntimeShader();
        Shader::SetBuiltinAssetLookup(nullptr);
        s_ErrorShader = nullptr;
        MaterialTest::TearDown();
    }

    Shader& LoadErrorShader()
    {
        Shader& error = Load(Form("Hidden/InternalErrorShader", {Sub({Pass("Error", "Always")})}));
        s_ErrorShader = &error;
        Shader::SetBuiltinAssetLookup(&FindErrorShader);
        EXPECT_EQ(Shader::GetErrorShader(), &error);
        return error;
    }
};

TEST_F(MaterialOperations, ANewMaterialSavesEveryDeclaredPropertyAtItsDefault)
{
    Material& material = Create(Load(LitForm()));
    EXPECT_STREQ(material.GetName(), "Lit");
    dynamic_array<int32_t> registered(kMemTempAlloc);
    Object::FindInstanceIDsOfType(Material::GetStaticTypeRecord(), registered, false);
    ASSERT_EQ(registered.size(), 1u) << "registered once, under its own id";
    EXPECT_EQ(registered[0], material.GetInstanceID());
    const TessalyPropertySheet& saved = material.GetSavedProperties();
    ASSERT_EQ(saved.m_Colors.count(Id("_Color")), 1u);
    EXPECT_EQ(saved.m_Colors.at(Id("_Color")), ColorRGBAf(1.0f, 0.5f, 0.25f, 1.0f));
    ASSERT_EQ(saved.m_TexEnvs.count(Id("_MainTex")), 1u);
    EXPECT_EQ(saved.m_TexEnvs.at(Id("_MainTex")), (TessalyTexEnv{{1, 1}, {0, 0}, 0}));
    EXPECT_EQ(saved.m_Floats.at(Id("_Glossiness")), 0.5f);
    EXPECT_EQ(saved.m_Floats.at(Id("_Cull")), 2.0f);
    EXPECT_EQ(saved.m_Colors.size(), 1u) << "the texture's derived vectors are not saved";

    const SharedMaterialData* data = material.GetSharedData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsBuilt());
    EXPECT_FALSE(data->IsDirty());
    EXPECT_EQ(data->ownerInstanceID, material.GetInstanceID());
    EXPECT_EQ(material.GetRenderQueue(), Glintwork::IntShader::kDefaultQueue);
    EXPECT_EQ(material.PassCount(), 2);
}

TEST_F(MaterialOperations, SettersWriteSavedValuesOnlyForNamesAlreadySaved)
{
    Shader& other = Load(OtherForm());
    Material& material = Create(Load(LitForm()));
    material.SetFloatProperty(Id("_Glossiness"), 0.75f);
    material.SetFloatProperty(Id("_MaterialUndeclared"), 3.0f);
    EXPECT_EQ(material.GetSavedProperties().m_Floats.at(Id("_Glossiness")), 0.75f);
    EXPECT_EQ(material.GetFloatProperty(Id("_Glossiness")), 0.75f);
    EXPECT_EQ(material.GetFloatProperty(Id("_MaterialUndeclared")), 3.0f) << "the sheet takes it";
    EXPECT_EQ(material.GetSavedProperties().m_Floats.count(Id("_MaterialUndeclared")), 0u);

    material.SetTextureProperty(Id("_MaterialSheetTexture"), nullptr);
    EXPECT_TRUE(material.HasPropertyId(Id("_MaterialSheetTexture")));
    EXPECT_EQ(material.GetTextureProperty(Id("_MaterialSheetTexture")), nullptr);
    EXPECT_EQ(material.GetSavedProperties().m_TexEnvs.count(Id("_MaterialSheetTexture")), 0u);

    material.SetTextureScaleAndOffset(Id("_MainTex"), Vector2f(2, 3), Vector2f(0.5f, 0));
    const Vector4f st = material.GetTextureScaleAndOffset(Id("_MainTex"));
    EXPECT_EQ(st.x, 2.0f);
    EXPECT_EQ(st.y, 3.0f);
    EXPECT_EQ(st.z, 0.5f);
    EXPECT_EQ(material.GetSavedProperties().m_TexEnvs.at(Id("_MainTex")), (TessalyTexEnv{{2, 3}, {0.5f, 0}, 0}));
    const Vector4f none = material.GetTextureScaleAndOffset(Id("_MaterialNoTexture"));
    EXPECT_EQ((std::vector<float>{none.x, none.y, none.z, none.w}), (std::vector<float>{1, 1, 0, 0}));
    const ColorRGBAf absent = material.GetColorProperty(Id("_MaterialNoColor"));
    EXPECT_EQ(absent, ColorRGBAf(0, 0, 0, 0));

    material.SetCustomRenderQueue(3000);
    EXPECT_EQ(material.GetRenderQueue(), 3000);
    material.SetShader(&other);
    EXPECT_FALSE(material.HasPropertyId(Id("_MaterialUndeclared"))) << "a rebuild drops what only the sheet had";
    EXPECT_EQ(material.GetRenderQueue(), 2450) << "the shader change resets the custom queue";
    EXPECT_EQ(material.GetSavedProperties().m_Floats.at(Id("_Glossiness")), 0.75f) << "saved values survive";
    EXPECT_EQ(material.PassCount(), 2);
}

TEST_F(MaterialOperations, KeywordsAreKeptAsSortedNamesAndDisablingAnAbsentOneChangesNothing)
{
    Material& material = Create(Load(LitForm()));
    material.EnableKeyword("MATERIAL_KW_B");
    material.EnableKeyword("MATERIAL_KW_A");
    material.EnableKeyword("MATERIAL_KW_A");
    EXPECT_STREQ(material.GetShaderKeywordString().c_str(), "MATERIAL_KW_A MATERIAL_KW_B");
    ASSERT_EQ(material.GetShaderKeywords().size(), 2u);
    EXPECT_STREQ(material.GetShaderKeywords()[0].c_str(), "MATERIAL_KW_A");

    material.UpdateStateHashes();
    material.DisableKeyword("MATERIAL_KW_NEVER_SEEN");
    EXPECT_STREQ(material.GetShaderKeywordString().c_str(), "MATERIAL_KW_A MATERIAL_KW_B");
    EXPECT_FALSE(material.GetSharedData()->IsDirty());
    material.DisableKeyword("MATERIAL_KW_B");
    EXPECT_STREQ(material.GetShaderKeywordString().c_str(), "MATERIAL_KW_A");
    EXPECT_TRUE(material.GetSharedData()->IsDirty());
}

TEST_F(MaterialOperations, InLinearSpaceADeclaredColourReadsBackAsSetWhileTheSheetHoldsItLinear)
{
    const LinearColorSpace linear;
    Material& material = Create(Load(LitForm()));
    material.SetColorProperty(Id("_Color"), ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    const ColorRGBAf back = material.GetColorProperty(Id("_Color"));
    EXPECT_NEAR(back.r, 0.5f, 1e-5f);
    EXPECT_NEAR(back.b, 0.5f, 1e-5f);
    EXPECT_EQ(back.a, 1.0f);
    const ShaderPropertySheet& sheet = material.GetSharedData()->properties;
    const float* stored =
        reinterpret_cast<const float*>(sheet.ValueAt(kShaderPropVector, sheet.Find(kShaderPropVector, Id("_Color"))));
    EXPECT_NEAR(stored[0], 0.214f, 0.001f);
    EXPECT_NEAR(stored[2], 0.214f, 0.001f);
    EXPECT_EQ(stored[3], 1.0f);
}

TEST_F(MaterialOperations, ARendererGetsItsOwnNamedInstanceOnceAndAnotherRendererAnother)
{
    Material& shared = Create(Load(LitForm()));
    shared.SetName("Crate");
    shared.EnableKeyword("MATERIAL_KW_A");
    shared.SetFloatProperty(Id("_Glossiness"), 0.25f);

    Material& instance = Adopt(Material::GetInstanceForRenderer(&shared, 77, kMaterialInstanceQuietOutsidePlayMode));
    EXPECT_NE(&instance, &shared);
    EXPECT_STREQ(instance.GetName(), "Crate (Instance)");
    EXPECT_EQ(instance.GetOwnerRendererInstanceID(), 77);
    EXPECT_EQ(instance.GetShaderInstanceID(), shared.GetShaderInstanceID());
    EXPECT_STREQ(instance.GetShaderKeywordString().c_str(), "MATERIAL_KW_A");
    EXPECT_EQ(instance.GetFloatProperty(Id("_Glossiness")), 0.25f);
    EXPECT_EQ(instance.GetSharedData()->ownerInstanceID, instance.GetInstanceID());
    EXPECT_NE(instance.GetSharedData(), shared.GetSharedData());

    EXPECT_EQ(Material::GetInstanceForRenderer(&instance, 77, 0), &instance) << "already that renderer's";
    Material& second = Adopt(Material::GetInstanceForRenderer(&instance, 78, 0));
    EXPECT_NE(&second, &instance);
    EXPECT_STREQ(second.GetName(), "Crate (Instance) (Instance)");
}

TEST_F(MaterialOperations, WithNeitherItsShaderNorTheErrorShaderAMaterialHasNoPassesAndAppliesNone)
{
    Material& material = Adopt(Material::CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject));
    EXPECT_EQ(material.GetShaderOrDefault(), nullptr);
    EXPECT_EQ(material.PassCount(), 0);
    EXPECT_EQ(material.GetRenderQueue(), 2000);
    EXPECT_EQ(material.ApplyPass(0, Global()), nullptr);
    EXPECT_EQ(device->boundPrograms[Glintwork::kShaderStageVertex], nullptr);
    EXPECT_EQ(material.GetFloatProperty(Id("_Glossiness")), 0.0f);
}

TEST_F(MaterialOperations, WithoutItsShaderAMaterialDrawsWithTheErrorShader)
{
    Shader& error = LoadErrorShader();
    Material& material = Adopt(Material::CreateNew(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject));
    EXPECT_EQ(material.GetShaderOrDefault(), &error);
    EXPECT_EQ(material.PassCount(), 1);
    EXPECT_EQ(material.GetSharedData()->shader, &error);
    EXPECT_NE(material.ApplyPass(0, Global()), nullptr);
    EXPECT_NE(device->boundPrograms[Glintwork::kShaderStageVertex], nullptr);
}

TEST_F(MaterialOperations, ADestroyedShaderLeavesItsMaterialsOnTheErrorShader)
{
    Shader& error = LoadErrorShader();
    Shader& lit = Load(LitForm());
    Material& material = Create(lit);
    SharedMaterialData* snapshot = material.RetainSharedData();
    m_Shaders.erase(std::find(m_Shaders.begin(), m_Shaders.end(), &lit));
    Object::DestroyAndFree(&lit);
    EXPECT_EQ(material.GetSharedData()->shader, &error);
    EXPECT_NE(material.GetSharedData(), snapshot) << "the snapshot another holder reads is not written";
    EXPECT_EQ(material.GetShaderOrDefault(), &error);
    snapshot->DropReference(kMemMaterial);
}

TEST_F(MaterialOperations, CopyingPropertiesTakesTheSourcesSheetSavedValuesAndSettings)
{
    Material& source = Create(Load(LitForm()));
    source.SetFloatProperty(Id("_Alpha"), 0.125f);
    source.SetFloatProperty(Id("_MaterialUndeclared"), 9.0f);
    source.EnableKeyword("MATERIAL_KW_A");
    source.SetTagOverride("MaterialTag", "On");
    source.SetCustomRenderQueue(2100);

    Material& copy = Create(Load(OtherForm()));
    copy.CopyPropertiesFromMaterial(source);
    EXPECT_EQ(copy.GetFloatProperty(Id("_Alpha")), 0.125f);
    EXPECT_EQ(copy.GetFloatProperty(Id("_MaterialUndeclared")), 9.0f);
    EXPECT_EQ(copy.GetSavedProperties().m_Floats, source.GetSavedProperties().m_Floats);
    EXPECT_STREQ(copy.GetShaderKeywordString().c_str(), "MATERIAL_KW_A");
    EXPECT_EQ(copy.GetRenderQueue(), 2100);
    ASSERT_EQ(copy.GetSharedData()->tagOverrides.size(), 1u);
    EXPECT_EQ(copy.GetSharedData()->tagOverrides[0], source.GetSharedData()->tagOverrides[0]);
    EXPECT_TRUE(copy.GetSharedData()->IsDirty());

    Material& made = Adopt(Material::CreateFromMaterial(source, 0));
    EXPECT_STREQ(made.GetName(), source.GetName());
    EXPECT_EQ(made.GetFloatProperty(Id("_Alpha")), 0.125f);
    EXPECT_EQ(made.GetShaderInstanceID(), source.GetShaderInstanceID());
}

TEST_F(MaterialOperations, TheEnginesOwnMaterialsAreMadeOnceAndHidden)
{
    Shader& standard = Load(Form("Standard", {Sub({Pass("FORWARD", "ForwardBase")})}));
    Material* material = ScriptMapper::GetStandardMaterial();
    ASSERT_NE(material, nullptr);
    Adopt(material);
    EXPECT_EQ(ScriptMapper::GetStandardMaterial(), material);
    EXPECT_EQ(material->GetShaderOrDefault(), &standard);
    EXPECT_EQ(material->GetHideFlags(), Material::kBuiltinHideFlags);
    EXPECT_EQ(ScriptMapper::GetStencilWriteMaterial(), nullptr) << "its shader is not there";

    Material& instance = Adopt(Material::GetInstanceForRenderer(nullptr, 5, kMaterialInstanceQuietOutsidePlayMode));
    EXPECT_STREQ(instance.GetName(), "Standard (Instance)");

    EXPECT_EQ(ScriptMapper::GetDefaultMaterial(), nullptr);
    EngineCallbacks::Get().initializedEngineGraphics.Invoke();
    Material* plain = ScriptMapper::GetDefaultMaterial();
    ASSERT_NE(plain, nullptr);
    Adopt(plain);
    EXPECT_EQ(plain->GetShaderInstanceID(), 0);
    EXPECT_EQ(plain->GetHideFlags(), Material::kBuiltinHideFlags);

    // This test destroys them: the next starts without.
    ScriptMapper::CleanupBuiltinMaterials();
    ScriptMapper::InitializeBuiltinMaterials();
}
} // namespace
