#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Gizmos.h"
#include "managed/engine/Graphics.h"
#include "managed/engine/Material.h"
#include "managed/engine/Renderer.h"
#include "managed/engine/Shader.h"

namespace
{
using ManagedMaterial = TessalyEngine::Material;
using ManagedRenderer = TessalyEngine::Renderer;
using ManagedShader = TessalyEngine::Shader;
using MaterialArray = pravix::Array<pravix::Ref<ManagedMaterial>>;
using TessalyEngine::Color;

// A mesh renderer on a game object, a shader "Tint" the script mapper finds by name, and a material on
// it called "Stone".
class RendererMaterialApi : public EngineApiTest
{
protected:
    void SetUp() override
    {
        EngineApiTest::SetUp();
        m_Mapper = static_cast<ScriptMapper*>(
            Object::Produce(ScriptMapper::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        SetGameManagerByIndex(kScriptMapperManager, m_Mapper);
        m_Shader = static_cast<Shader*>(
            Object::Produce(Shader::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Shader->SetName("Tint");
        const_cast<NameToObjectMap&>(m_Mapper->GetShaders()).Assign({{PPtr<Shader>(m_Shader), EngineString("Tint")}});
        m_GameObject = CreateGameObjectWithComponents("Drawn", "Transform", "MeshRenderer", nullptr);
        m_Renderer = pravix::Cast<ManagedRenderer>(static_cast<pravix::Object*>(
            GetOrCreateManagedWrapper(m_GameObject->GetComponentOfType(*MeshRenderer::GetStaticTypeRecord()))));
        m_Stone = NewMaterial("Stone");
    }
    void TearDown() override
    {
        DestroyObjectChecked(m_GameObject, false);
        // Those a test destroyed are gone from the registry.
        for (auto it = m_Materials.rbegin(); it != m_Materials.rend(); ++it)
        {
            if (Object* material = DereferencePPtr(*it))
                DestroyObjectChecked(material, false);
        }
        SetGameManagerByIndex(kScriptMapperManager, nullptr);
        Object::DestroyAndFree(m_Mapper);
        Object::DestroyAndFree(m_Shader);
        EngineApiTest::TearDown();
    }

    ManagedMaterial* NewMaterial(const char* name)
    {
        ManagedMaterial* material = pravix::NewObject<ManagedMaterial>(ManagedShader::Find(pravix::Str("Tint")));
        material->SetName(pravix::Str(name));
        Keep(material);
        return material;
    }
    void Keep(ManagedMaterial* material)
    {
        if (material != nullptr && material->HasNativeObject())
            m_Materials.push_back(static_cast<Object*>(material->GetCachedPtr())->GetInstanceID());
    }
    Renderer& NativeRenderer() { return *static_cast<Renderer*>(m_Renderer->GetCachedPtr()); }
    static Material& NativeMaterial(ManagedMaterial* material)
    {
        return *static_cast<Material*>(material->GetCachedPtr());
    }

    ScriptMapper* m_Mapper = nullptr;
    Shader* m_Shader = nullptr;
    GameObject* m_GameObject = nullptr;
    ManagedRenderer* m_Renderer = nullptr;
    ManagedMaterial* m_Stone = nullptr;
    std::vector<int32_t> m_Materials;
};

std::string Text(pravix::String* text)
{
    return text != nullptr ? text->ToUTF8() : "(null)";
}

void ExpectColor(const Color& actual, const Color& expected)
{
    EXPECT_EQ(actual.r, expected.r);
    EXPECT_EQ(actual.g, expected.g);
    EXPECT_EQ(actual.b, expected.b);
    EXPECT_EQ(actual.a, expected.a);
}
} // namespace

TEST_F(RendererMaterialApi, SharedMaterialSlotsFollowTheScriptsArrays)
{
    ASSERT_NE(m_Renderer, nullptr);
    EXPECT_EQ(m_Renderer->GetSharedMaterial(), nullptr);
    m_Renderer->SetSharedMaterial(nullptr);
    EXPECT_EQ(NativeRenderer().GetMaterialCount(), 1);
    EXPECT_EQ(NativeRenderer().GetMaterialID(0), 0);
    m_Renderer->SetSharedMaterial(m_Stone);
    EXPECT_EQ(m_Renderer->GetSharedMaterial(), m_Stone);

    // A destroyed element leaves its slot empty; an empty array leaves no slot.
    ManagedMaterial* gone = NewMaterial("Gone");
    TessalyEngine::Object::DestroyImmediate(gone);
    MaterialArray* materials = MaterialArray::New(3);
    materials->Data()[0] = m_Stone;
    materials->Data()[1] = gone;
    m_Renderer->SetSharedMaterials(materials);
    ASSERT_EQ(NativeRenderer().GetMaterialCount(), 3);
    EXPECT_EQ(NativeRenderer().GetMaterialID(0), NativeMaterial(m_Stone).GetInstanceID());
    EXPECT_EQ(NativeRenderer().GetMaterialID(1), 0);
    EXPECT_EQ(NativeRenderer().GetMaterialID(2), 0);
    m_Renderer->SetSharedMaterials(MaterialArray::New(0));
    EXPECT_EQ(NativeRenderer().GetMaterialCount(), 0);
    EXPECT_EQ(m_Renderer->GetSharedMaterial(), nullptr);

    EXPECT_EQ("NullReferenceException: material array is null", ManagedOutcome(
                                                                    [&]
                                                                    {
                                                                        m_Renderer->SetSharedMaterials(nullptr);
                                                                        return std::string("no exception");
                                                                    }));
}

TEST_F(RendererMaterialApi, TheRenderersOwnMaterialIsMadeOnceAndBecomesItsSharedOne)
{
    m_Renderer->SetSharedMaterial(m_Stone);
    ManagedMaterial* instance = m_Renderer->GetMaterial();
    Keep(instance);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, m_Stone);
    EXPECT_EQ(Text(instance->GetName()), "Stone (Instance)");
    EXPECT_EQ(m_Renderer->GetMaterial(), instance);
    EXPECT_EQ(m_Renderer->GetSharedMaterial(), instance);
    EXPECT_EQ(Text(m_Stone->GetName()), "Stone");

    MaterialArray* all = m_Renderer->GetMaterials();
    ASSERT_EQ(all->Length(), 1);
    EXPECT_EQ(all->Data()[0].Get(), instance);
}

TEST_F(RendererMaterialApi, SortingTakesKnownLayersAndSixteenBitOrders)
{
    m_Renderer->SetSortingLayerName(pravix::Str("No Such Layer"));
    EXPECT_EQ(m_Renderer->GetSortingLayerID(), 0);
    EXPECT_EQ(Text(m_Renderer->GetSortingLayerName()), "Default");

    struct Case
    {
        int32_t set;
        int32_t read;
    };
    for (const Case& c : {Case{40000, -25536}, Case{-5, -5}, Case{32767, 32767}, Case{65536, 0}})
    {
        m_Renderer->SetSortingOrder(c.set);
        EXPECT_EQ(m_Renderer->GetSortingOrder(), c.read) << c.set;
    }
}

TEST_F(RendererMaterialApi, PropertiesByNameAndByIdReachTheSameValues)
{
    EXPECT_EQ(ManagedShader::PropertyToID(nullptr), -1);
    const int32_t tint = ManagedShader::PropertyToID(pravix::Str("_Tint"));
    EXPECT_NE(tint, -1);
    EXPECT_EQ(ManagedShader::PropertyToID(pravix::Str("_Tint")), tint);
    EXPECT_EQ(ManagedShader::Find(pravix::Str("No Such Shader")), nullptr);

    ManagedMaterial* other = NewMaterial("Other");
    m_Stone->SetInt(pravix::Str("_Cutoff"), 3);
    other->SetFloat(pravix::Str("_Cutoff"), 3.0f);
    const int32_t cutoff = FastPropertyName::IdFromName("_Cutoff");
    EXPECT_EQ(NativeMaterial(m_Stone).GetFloatProperty(cutoff), 3.0f);
    EXPECT_EQ(NativeMaterial(other).GetFloatProperty(cutoff), 3.0f);
    EXPECT_EQ(m_Stone->HasProperty(pravix::Str("_Cutoff")), other->HasProperty(cutoff));

    m_Stone->SetVector(pravix::Str("_Tint"), TessalyEngine::Vector4(1, 2, 3, 4));
    ExpectColor(m_Stone->GetColor(tint), Color(1, 2, 3, 4));
    ExpectColor(m_Stone->GetColor(pravix::Str("_Missing")), Color(0, 0, 0, 0));
    ExpectColor(m_Stone->GetMainColor(), Color(0, 0, 0, 0));

    // Offset and scale each keep the other half of a saved texture.
    const int32_t mainTexture = FastPropertyName::IdFromName("_MainTex");
    NativeMaterial(m_Stone).GetSavedProperties().m_TexEnvs[mainTexture] = TessalyTexEnv{};
    m_Stone->SetMainTextureScale(TessalyEngine::Vector2(2, 3));
    m_Stone->SetMainTextureOffset(TessalyEngine::Vector2(0.5f, 0.25f));
    const Vector4f both = NativeMaterial(m_Stone).GetTextureScaleAndOffset(mainTexture);
    EXPECT_EQ((std::vector<float>{both.x, both.y, both.z, both.w}), (std::vector<float>{2, 3, 0.5f, 0.25f}));
    m_Stone->SetTextureScale(pravix::Str("_MainTex"), TessalyEngine::Vector2(1, 1));
    const Vector4f scaled = NativeMaterial(m_Stone).GetTextureScaleAndOffset(mainTexture);
    EXPECT_EQ((std::vector<float>{scaled.x, scaled.y, scaled.z, scaled.w}), (std::vector<float>{1, 1, 0.5f, 0.25f}));

    m_Stone->SetRenderQueue(-7);
    EXPECT_EQ(NativeMaterial(m_Stone).GetCustomRenderQueue(), -7);
    m_Stone->SetRenderQueue(3100);
    EXPECT_EQ(m_Stone->GetRenderQueue(), 3100);
    EXPECT_EQ(m_Stone->GetShader(), ManagedShader::Find(pravix::Str("Tint")));
}

TEST_F(RendererMaterialApi, CopyingAMaterialOrFromNothing)
{
    ExpectLoggedLine("Trying to copy properties from null material.");
    const int32_t tint = FastPropertyName::IdFromName("_Tint");
    NativeMaterial(m_Stone).GetSavedProperties().m_Colors[tint] = ColorRGBAf(0.5f, 0.25f, 1, 1);
    ManagedMaterial* copy = pravix::NewObject<ManagedMaterial>(m_Stone);
    Keep(copy);
    ASSERT_TRUE(copy->HasNativeObject());
    EXPECT_NE(copy->GetCachedPtr(), m_Stone->GetCachedPtr());
    EXPECT_EQ(Text(copy->GetName()), "Stone");
    EXPECT_EQ(copy->GetShader(), m_Stone->GetShader());
    EXPECT_EQ(NativeMaterial(copy).GetSavedProperties().m_Colors.at(tint), ColorRGBAf(0.5f, 0.25f, 1, 1));
    {
        LogCapture log;
        copy->SetFloat(pravix::Str("_Cutoff"), 2.0f);
        copy->CopyPropertiesFromMaterial(nullptr);
        EXPECT_EQ(log.Count("Trying to copy properties from null material."), 1);
    }
    EXPECT_EQ(NativeMaterial(copy).GetFloatProperty(FastPropertyName::IdFromName("_Cutoff")), 2.0f);

    EXPECT_EQ("NullReferenceException: ",
              ManagedOutcome(
                  [&]
                  {
                      pravix::NewObject<ManagedMaterial>(static_cast<ManagedShader*>(nullptr));
                      return std::string("no exception");
                  }));
    EXPECT_EQ("NullReferenceException: ",
              ManagedOutcome(
                  [&]
                  {
                      pravix::NewObject<ManagedMaterial>(static_cast<ManagedMaterial*>(nullptr));
                      return std::string("no exception");
                  }));
}

TEST_F(RendererMaterialApi, KeywordsPastTheRegistrysRoomChangeNothing)
{
    m_Stone->EnableKeyword(pravix::Str("RIM_ON"));
    m_Stone->EnableKeyword(pravix::Str("BLOOM_ON"));
    m_Stone->DisableKeyword(pravix::Str("NEVER_SET"));
    auto keywords = [&]
    {
        std::vector<std::string> names;
        for (pravix::String* name : *m_Stone->GetShaderKeywords())
            names.push_back(Text(name));
        return names;
    };
    EXPECT_EQ(keywords(), (std::vector<std::string>{"BLOOM_ON", "RIM_ON"}));

    for (int i = 0; ShaderKeywordRegistry::GetName(ShaderKeywordRegistry::kMaxKeywords - 1)[0] == 0; i++)
        ShaderKeywordRegistry::GetOrRegister(("FILLER_" + std::to_string(i)).c_str());
    std::vector<std::string> registered;
    for (int i = 0; i < ShaderKeywordRegistry::kMaxKeywords; i++)
        registered.emplace_back(ShaderKeywordRegistry::GetName(i));
    std::sort(registered.begin(), registered.end());
    std::string refusal =
        "Maximum number (256) of shader keywords exceeded, keyword ONE_TOO_MANY will be ignored.\nYou "
        "will have to delete some shaders or make them use less keywords.\nKeywords used in project "
        "now:";
    for (const std::string& name : registered)
        refusal += " " + name;
    ExpectLoggedLine(refusal);
    {
        LogCapture log;
        m_Stone->EnableKeyword(pravix::Str("ONE_TOO_MANY"));
        EXPECT_EQ(log.Count("Maximum number (256) of shader keywords exceeded, keyword ONE_TOO_MANY will be ignored."),
                  1);
    }
    m_Stone->DisableKeyword(pravix::Str("ONE_TOO_MANY"));
    EXPECT_EQ(keywords(), (std::vector<std::string>{"BLOOM_ON", "RIM_ON"}));
    // The next tests start from the engine's own keywords again.
    ShaderKeywordRegistry::Destroy();
    ShaderKeywordRegistry::Create();
}

TEST_F(RendererMaterialApi, GraphicsAndGizmosAskNothingOfTheEngine)
{
    EXPECT_EQ(TessalyEngine::Graphics::GetMaxDrawMeshInstanceCount(), 1023);
    TessalyEngine::Gizmos::SetColor(Color(1, 0, 0, 1));
    TessalyEngine::Gizmos::DrawLine(TessalyEngine::Vector3(0, 0, 0), TessalyEngine::Vector3(1, 1, 1));
    TessalyEngine::Gizmos::DrawSphere(TessalyEngine::Vector3(0, 0, 0), 1);
    TessalyEngine::Gizmos::DrawWireSphere(TessalyEngine::Vector3(0, 0, 0), 1);
}

TEST_F(RendererMaterialApi, ABlitWithoutAMaterialRaisesAnArgumentError)
{
    EXPECT_EQ("ArgumentException: material is null", ManagedOutcome(
                                                         []
                                                         {
                                                             TessalyEngine::Graphics::Blit(nullptr, nullptr, nullptr);
                                                             return std::string("no exception");
                                                         }));
}
