#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Transfer/GenerateIDFunctor.h"
#include "Runtime/Transfer/PPtrRemapVisitor.h"

using namespace objecttransfertests;

namespace
{
constexpr uint32_t kHiddenBuiltin = 61;

class ScriptMapperTest : public testing::Test
{
protected:
    void SetUp() override { m_Mapper = ProduceNew<ScriptMapper>(); }
    void TearDown() override
    {
        Object::DestroyAndFree(m_Mapper);
        for (Shader* shader : m_Shaders)
            Object::DestroyAndFree(shader);
    }
    Shader* NewShader()
    {
        m_Shaders.push_back(ProduceNew<Shader>());
        return m_Shaders.back();
    }
    // New shaders, in ascending instance-id order: the order the registry keeps references in.
    std::vector<Shader*> NewShadersInIdOrder(int count)
    {
        std::vector<Shader*> shaders;
        for (int i = 0; i < count; i++)
            shaders.push_back(NewShader());
        std::sort(shaders.begin(), shaders.end(),
                  [](Shader* a, Shader* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        return shaders;
    }
    // Registers the pairs through the stored form, as the registry is only ever filled.
    void Register(const std::vector<std::pair<Shader*, std::string>>& entries)
    {
        ScriptMapper* source = ProduceNew<ScriptMapper>();
        std::vector<NameToObjectMap::StoredPair> pairs;
        for (const auto& [shader, name] : entries)
            pairs.push_back({PPtr<Shader>(shader), EngineString(name.c_str())});
        const_cast<NameToObjectMap&>(source->GetShaders()).Assign(pairs);
        const Bytes bytes = Write(*source);
        Object::DestroyAndFree(source);
        Read(*m_Mapper, bytes, false);
    }
    static std::vector<std::string> IndexNames(const ScriptMapper& mapper)
    {
        std::vector<std::string> names;
        for (const auto& [name, shader] : mapper.GetShaders().m_NameToObject)
            names.push_back(std::string(name.c_str()) + "#" + std::to_string(shader.GetInstanceID()));
        return names;
    }

    ScriptMapper* m_Mapper = nullptr;
    std::vector<Shader*> m_Shaders;
};

TEST_F(ScriptMapperTest, HiddenSecondShaderDoesNotReplaceTheFirst)
{
    const std::vector<Shader*> shaders = NewShadersInIdOrder(2);
    Shader* first = shaders[0];
    Shader* second = shaders[1];
    Register({{first, "Custom/Same"}, {second, "Custom/Same"}});

    EXPECT_EQ(m_Mapper->FindShaderByName("Custom/Same"), second);
    second->SetHideFlags(kHiddenBuiltin);
    EXPECT_EQ(m_Mapper->FindShaderByName("Custom/Same"), first);
    // A hidden shader alone is still found.
    Object::DestroyAndFree(first);
    m_Shaders.erase(std::find(m_Shaders.begin(), m_Shaders.end(), first));
    EXPECT_EQ(m_Mapper->FindShaderByName("Custom/Same"), second);
}

TEST_F(ScriptMapperTest, NamesResolveThroughTheAliasesOnlyWhenExactNamesFail)
{
    Shader* legacy = NewShader();
    Shader* skybox = NewShader();
    Register({{legacy, "Legacy Shaders/Diffuse"}, {skybox, "Skybox/Cubemap"}});
    const struct
    {
        const char* name;
        Shader* expected;
    } cases[] = {
        {"Diffuse", legacy},
        {" Diffuse", legacy},
        {"diffuse", nullptr},
        {"Diffuse ", nullptr},
        {"RenderFX/Skybox Cubed", skybox},
        {"Legacy Shaders/Diffuse", legacy},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_Mapper->FindShaderByName(c.name), c.expected) << '"' << c.name << '"';

    Shader* own = NewShader();
    Register({{legacy, "Legacy Shaders/Diffuse"}, {own, "Diffuse"}});
    EXPECT_EQ(m_Mapper->FindShaderByName("Diffuse"), own);
    EXPECT_EQ(ScriptMapper::GetAlias("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"),
              std::string("Hidden/TerrainEngine/Splatmap/Diffuse-AddPass"));
}

TEST_F(ScriptMapperTest, ReadsKeepTheFirstNameOfAShaderAndSkipGoneShaders)
{
    Shader* shader = NewShader();
    const int32_t gone = shader->GetInstanceID() + 1000;
    ScriptMapper* source = ProduceNew<ScriptMapper>();
    const_cast<NameToObjectMap&>(source->GetShaders()).Assign({{PPtr<Shader>(shader), "A"}, {PPtr<Shader>(gone), "A"}});
    source->m_PreloadShaders = true;
    const Bytes bytes = Write(*source);
    Object::DestroyAndFree(source);

    Read(*m_Mapper, bytes, false);
    EXPECT_TRUE(m_Mapper->m_PreloadShaders);
    EXPECT_EQ(m_Mapper->GetShaders().m_ObjectToName.size(), 2u);
    EXPECT_EQ(m_Mapper->FindShaderByName("A"), shader);
    ScriptMapper* converted = ProduceNew<ScriptMapper>();
    TypeTree tree;
    GenerateTypeTree(*converted, tree, 0);
    EXPECT_EQ(SafeRead(*converted, tree, bytes), bytes.size());
    EXPECT_EQ(converted->FindShaderByName("A"), shader);
    Object::DestroyAndFree(converted);

    ScriptMapper* twice = ProduceNew<ScriptMapper>();
    // A stored duplicate of one reference: hand-made, since the writer cannot produce one.
    StoredBytes b(false);
    const uint32_t id = uint32_t(shader->GetInstanceID());
    b.U32(2).U32(id).U32(0).U32(0).String("First");
    b.U32(id).U32(0).U32(0).String("Second");
    b.Value(0, 1).Value(0, 3);
    Read(*twice, b.Get(), false);
    EXPECT_EQ(twice->FindShaderByName("First"), shader);
    EXPECT_EQ(twice->FindShaderByName("Second"), nullptr);
    Object::DestroyAndFree(twice);
}

TEST_F(ScriptMapperTest, PreloadOnlyReadLeavesTheRegistryWhenShadersAreNotPreloaded)
{
    Shader* shader = NewShader();
    Register({{shader, "Kept"}});
    ScriptMapper* other = ProduceNew<ScriptMapper>();
    const_cast<NameToObjectMap&>(other->GetShaders()).Assign({{PPtr<Shader>(shader), "Replaced"}});
    const Bytes withRegistry = Write(*other);
    Object::DestroyAndFree(other);

    // The stored form holds the registry, but the flag says to read only the preload flag.
    StoredBytes flagOnly(false);
    flagOnly.Value(1, 1).Value(0, 3);
    Read(*m_Mapper, flagOnly.Get(), false, ScriptMapper::kTransferPreloadedOnly);
    EXPECT_EQ(m_Mapper->FindShaderByName("Kept"), shader);
    EXPECT_TRUE(m_Mapper->m_PreloadShaders);
    // Now preloaded: the same flag reads the registry.
    Read(*m_Mapper, withRegistry, false, ScriptMapper::kTransferPreloadedOnly);
    EXPECT_EQ(m_Mapper->FindShaderByName("Replaced"), shader);
    EXPECT_EQ(m_Mapper->FindShaderByName("Kept"), nullptr);
}

TEST_F(ScriptMapperTest, RemapRebuildsBothMapsInTheNewReferenceOrder)
{
    const std::vector<Shader*> shaders = NewShadersInIdOrder(3);
    Shader* a = shaders[0];
    Shader* b = shaders[1];
    Shader* c = shaders[2];
    Register({{a, "Same"}, {b, "Same"}});
    // a moves past b: left in place, the keys would be out of order and the index would still list a.
    RemapFunctorTempRemapTable::RemapTable table = {{a->GetInstanceID(), c->GetInstanceID()}};
    RemapFunctorTempRemapTable functor(table);
    PPtrRemapVisitor visitor(functor, true);
    m_Mapper->TransferRemapPPtrs(visitor);

    const auto& objectToName = m_Mapper->GetShaders().m_ObjectToName;
    EXPECT_EQ(objectToName.count(PPtr<Shader>(a)), 0u);
    ASSERT_EQ(objectToName.count(PPtr<Shader>(c)), 1u);
    EXPECT_EQ(objectToName.begin()->first, PPtr<Shader>(b));
    EXPECT_EQ(IndexNames(*m_Mapper), (std::vector<std::string>{"Same#" + std::to_string(b->GetInstanceID()),
                                                               "Same#" + std::to_string(c->GetInstanceID())}));
    EXPECT_EQ(m_Mapper->FindShaderByName("Same"), c);
}
} // namespace
