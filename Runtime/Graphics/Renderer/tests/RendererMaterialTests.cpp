#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Graphics/Renderer/tests/TestRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
using namespace objecttransfertests;

// A renderer whose one slot holds the material "Stone"; the shader registry knows a "Standard" shader, so
// slots without a material instantiate the standard material.
class RendererMaterialTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Shader = NewTestObject<Shader>();
        m_Shader->SetName("Standard");
        m_Mapper = NewTestObject<ScriptMapper>();
        StoredBytes stored(false);
        stored.U32(1).PPtr(m_Shader->GetInstanceID()).String("Standard").Value(0, 4);
        ASSERT_EQ(Read(*m_Mapper, stored.Get(), false), stored.Get().size());
        SetGameManagerByIndex(kScriptMapperManager, m_Mapper);

        m_GameObject = NewGameObject("Drawn");
        m_Renderer = AddTestComponent<TestRenderer>(*m_GameObject);
        m_Stone = Keep(Material::CreateFromShader(*m_Shader, 0));
        m_Stone->SetName("Stone");
        m_Renderer->SetMaterialCount(1);
        m_Renderer->SetMaterialID(m_Stone->GetInstanceID(), 0);
    }
    void TearDown() override
    {
        DestroyGameObject(m_GameObject);
        Keep(ScriptMapper::GetStandardMaterial());
        for (auto it = m_Materials.rbegin(); it != m_Materials.rend(); ++it)
            Object::DestroyAndFree(*it);
        // Forgets the standard material just destroyed; the plain material's creation stays registered.
        ScriptMapper::CleanupBuiltinMaterials();
        ScriptMapper::InitializeBuiltinMaterials();
        SetGameManagerByIndex(kScriptMapperManager, nullptr);
        Object::DestroyAndFree(m_Mapper);
        Object::DestroyAndFree(m_Shader);
    }

    Material* Keep(Material* material)
    {
        if (material != nullptr)
            m_Materials.push_back(material);
        return material;
    }

    Shader* m_Shader = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    GameObject* m_GameObject = nullptr;
    TestRenderer* m_Renderer = nullptr;
    Material* m_Stone = nullptr;
    std::vector<Material*> m_Materials;
};

TEST_F(RendererMaterialTest, ASlotPastTheListGrowsItWithEmptySlotsBeforeTheInstance)
{
    Material* instance = Keep(m_Renderer->GetInstantiatedMaterial(3, kMaterialInstanceQuietOutsidePlayMode));
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(m_Renderer->GetMaterialCount(), 4);
    EXPECT_EQ(m_Renderer->GetMaterialID(0), m_Stone->GetInstanceID());
    EXPECT_EQ(m_Renderer->GetMaterialID(1), 0);
    EXPECT_EQ(m_Renderer->GetMaterialID(2), 0);
    EXPECT_EQ(m_Renderer->GetMaterialID(3), instance->GetInstanceID());
    EXPECT_EQ(instance->GetOwnerRendererInstanceID(), m_Renderer->GetInstanceID());
    EXPECT_STREQ(instance->GetName(), "Standard (Instance)");
}

TEST_F(RendererMaterialTest, ASlotsInstanceIsMadeOnceAndReplacesTheSharedMaterial)
{
    Material* instance = Keep(m_Renderer->GetInstantiatedMaterial(0, kMaterialInstanceQuietOutsidePlayMode));
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, m_Stone);
    EXPECT_STREQ(instance->GetName(), "Stone (Instance)");
    EXPECT_EQ(m_Renderer->GetMaterialID(0), instance->GetInstanceID());
    EXPECT_EQ(m_Renderer->GetInstantiatedMaterial(0, kMaterialInstanceNone), instance);
    EXPECT_EQ(m_Renderer->GetMaterialCount(), 1);
    EXPECT_EQ(m_Renderer->GetInstantiatedMaterial(-1, kMaterialInstanceNone), nullptr);
}
} // namespace
