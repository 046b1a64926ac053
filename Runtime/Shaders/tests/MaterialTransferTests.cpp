#include <gtest/gtest.h>

#include <type_traits>

#include "Runtime/Shaders/MaterialTransfer.h"
#include "Runtime/Shaders/tests/MaterialFixture.h"
#include "Runtime/Shaders/tests/SerializedValueTransfer.h"
#include "Runtime/Shaders/tests/ShaderFixture.h"

using namespace objecttransfertests;

namespace
{
using materialtransfer::StoredPropertyName;
using materialtransfer::TextureReference;
using shaderfixture::F32;

// Materials as older writers stored them: without the tags, without the saved properties, or with
// saved elements that lack their values.
struct NameOnlyPair
{
    static constexpr size_t kMinimumStoredSize = 4;
    StoredPropertyName first;
    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(first, "first"); }
};

struct TexEnvWithoutScale
{
    TextureReference m_Texture;
    Vector2f m_Offset{0, 0};
    static const char* GetTypeString() { return "TessalyTexEnv"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_Offset, "m_Offset");
    }
};

struct TexEnvPairWithoutScale
{
    static constexpr size_t kMinimumStoredSize = 4;
    StoredPropertyName first;
    TexEnvWithoutScale second;
    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};

struct SheetWithoutValues
{
    std::vector<TexEnvPairWithoutScale> texEnvs;
    std::vector<NameOnlyPair> floats, colors;
    static const char* GetTypeString() { return "TessalyPropertySheet"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferMap(transfer, texEnvs, "m_TexEnvs");
        TransferMap(transfer, floats, "m_Floats");
        TransferMap(transfer, colors, "m_Colors");
    }
};

struct NoSheet
{
};

template <bool kWithTags, class Sheet> struct OldMaterial
{
    EngineString m_Name{"Old"};
    PPtr<Shader> m_Shader;
    EngineString m_ShaderKeywords;
    uint32_t m_LightmapFlags = 1;
    int32_t m_CustomRenderQueue = 2500;
    std::vector<SerializedTagMap::StringPair> tags;
    Sheet m_SavedProperties;

    static const char* GetTypeString() { return "Material"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Shader, "m_Shader");
        transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
        transfer.Transfer(m_LightmapFlags, "m_LightmapFlags");
        transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
        if constexpr (kWithTags)
            TransferMap(transfer, tags, "stringTagMap");
        if constexpr (!std::is_same_v<Sheet, NoSheet>)
            transfer.Transfer(m_SavedProperties, "m_SavedProperties");
    }
};

class MaterialTransfer : public MaterialTest
{
protected:
    struct Saved
    {
        float glossiness = 0.75f;
        const char* extraFloat = nullptr;
        bool duplicateAlpha = false;
        bool empty = false;
    };

    // The material as stored, by hand: names in byte order, tags by their names.
    Bytes MaterialBytes(bool bigEndian, int32_t shaderID, Saved saved)
    {
        StoredBytes b(bigEndian);
        b.String("Mat").PPtr(shaderID).String("MATERIAL_KW_A").U32(5).U32(0xFFFFFFFFu);
        b.U32(2).String("MaterialTagA").String("One").String("MaterialTagZ").String("Two");
        if (saved.empty)
        {
            b.U32(0).U32(0).U32(0);
            return b.Get();
        }
        b.U32(1).String("_MainTex").PPtr(0);
        for (float v : {1.0f, 1.0f, 0.0f, 0.0f})
            F32(b, v);
        b.U32(3 + (saved.extraFloat != nullptr) + saved.duplicateAlpha);
        F32(b.String("_Alpha"), 1.0f);
        if (saved.duplicateAlpha)
            F32(b.String("_Alpha"), 7.0f);
        F32(b.String("_Cull"), 2.0f);
        F32(b.String("_Glossiness"), saved.glossiness);
        if (saved.extraFloat != nullptr)
            F32(b.String(saved.extraFloat), 4.0f);
        b.U32(1).String("_Color");
        for (float v : {1.0f, 0.5f, 0.25f, 1.0f})
            F32(b, v);
        return b.Get();
    }

    Material& Fresh() { return Adopt(ProduceNew<Material>()); }
    static TypeTree MaterialTree()
    {
        Material* material = ProduceNew<Material>();
        TypeTree tree;
        GenerateTypeTree(*material, tree, 0);
        Object::DestroyAndFree(material);
        return tree;
    }
    Material& Edited(Shader& shader, bool tagsFirst)
    {
        Material& material = Create(shader);
        material.SetName("Mat");
        const auto tags = [&]
        {
            material.SetTagOverride(tagsFirst ? "MaterialTagZ" : "MaterialTagA", tagsFirst ? "Two" : "One");
            material.SetTagOverride(tagsFirst ? "MaterialTagA" : "MaterialTagZ", tagsFirst ? "One" : "Two");
        };
        if (tagsFirst)
            tags();
        material.SetFloatProperty(Id("_Glossiness"), 0.75f);
        material.EnableKeyword("MATERIAL_KW_A");
        if (!tagsFirst)
            tags();
        return material;
    }
};

TEST_F(MaterialTransfer, AWrittenMaterialIsTheSameBytesWhateverOrderItWasEditedIn)
{
    Shader& shader = Load(LitForm());
    const Bytes fixture = MaterialBytes(false, shader.GetInstanceID(), {});
    Material& first = Edited(shader, true);
    EXPECT_EQ(Write(first), fixture);
    EXPECT_EQ(Write(first), fixture);
    EXPECT_EQ(Write(Edited(shader, false)), fixture);
}

TEST_F(MaterialTransfer, EveryReadOfEitherByteOrderBringsBackTheSameMaterial)
{
    Shader& shader = Load(LitForm());
    const Bytes fixture = MaterialBytes(false, shader.GetInstanceID(), {});
    const TypeTree tree = MaterialTree();
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        const Bytes stored = MaterialBytes(bigEndian, shader.GetInstanceID(), {});
        Material& plain = Fresh();
        EXPECT_EQ(Read(plain, stored, bigEndian), stored.size());
        EXPECT_EQ(Write(plain), fixture);
        EXPECT_EQ(plain.GetSavedProperties().m_Floats.at(Id("_Glossiness")), 0.75f);
        EXPECT_EQ(plain.GetSharedData()->tagOverrides.size(), 2u);

        Material& converted = Fresh();
        EXPECT_EQ(SafeRead(converted, tree, stored, bigEndian ? kTransferOptionReadSwapped : 0), stored.size());
        EXPECT_EQ(Write(converted), fixture);

        converted.AwakeAfterLoad(kDidLoadFromCode);
        EXPECT_EQ(converted.GetFloatProperty(Id("_Glossiness")), 0.75f);
        EXPECT_STREQ(converted.GetShaderKeywordString().c_str(), "MATERIAL_KW_A");
        EXPECT_EQ(converted.GetSharedData()->GetTagOverride(ShaderTagRegistry::GetOrRegister("MaterialTagZ")),
                  ShaderTagRegistry::GetOrRegister("Two"));
    }
}

TEST_F(MaterialTransfer, SavedValuesTheShaderDoesNotDeclareSurviveWithoutReachingTheSheet)
{
    Shader& shader = Load(LitForm());
    Saved saved;
    saved.extraFloat = "_MaterialSavedOnly";
    const Bytes stored = MaterialBytes(false, shader.GetInstanceID(), saved);
    Material& material = Fresh();
    Read(material, stored, false);
    material.AwakeAfterLoad(kDidLoadFromCode);
    EXPECT_FALSE(material.HasPropertyId(Id("_MaterialSavedOnly")));
    EXPECT_EQ(Write(material), stored);
}

TEST_F(MaterialTransfer, ARepeatedNameKeepsItsFirstValue)
{
    Shader& shader = Load(LitForm());
    Saved saved;
    saved.duplicateAlpha = true;
    Material& material = Fresh();
    Read(material, MaterialBytes(false, shader.GetInstanceID(), saved), false);
    EXPECT_EQ(material.GetSavedProperties().m_Floats.at(Id("_Alpha")), 1.0f);
    EXPECT_EQ(Write(material), MaterialBytes(false, shader.GetInstanceID(), {}));
}

TEST_F(MaterialTransfer, AMaterialNeverBuiltWritesItsShadersDeclaredProperties)
{
    Shader& shader = Load(LitForm());
    Saved empty;
    empty.empty = true;
    Material& material = Fresh();
    Read(material, MaterialBytes(false, shader.GetInstanceID(), empty), false);
    Saved defaults;
    defaults.glossiness = 0.5f;
    EXPECT_EQ(Write(material), MaterialBytes(false, shader.GetInstanceID(), defaults));
}

TEST_F(MaterialTransfer, ACheckedReadWithoutTagsDropsTheOverridesAndWithoutSavedPropertiesKeepsThem)
{
    Material& material = Create(Load(LitForm()));
    material.SetTagOverride("MaterialTagA", "One");
    const TessalyPropertySheet before = material.GetSavedProperties();

    OldMaterial<false, TessalyPropertySheet> withoutTags;
    SafeRead(material, serializedvaluetransfer::TreeOf(withoutTags), serializedvaluetransfer::WriteValue(withoutTags));
    EXPECT_STREQ(material.GetName(), "Old");
    EXPECT_EQ(material.GetCustomRenderQueue(), 2500);
    EXPECT_TRUE(material.GetSharedData()->tagOverrides.empty());
    EXPECT_TRUE(material.GetSavedProperties().m_Floats.empty()) << "the stored maps were empty";

    material.GetSavedProperties() = before;
    OldMaterial<true, NoSheet> withoutSaved;
    withoutSaved.tags.push_back({"MaterialTagZ", "Two"});
    SafeRead(material, serializedvaluetransfer::TreeOf(withoutSaved),
             serializedvaluetransfer::WriteValue(withoutSaved));
    EXPECT_EQ(material.GetSavedProperties().m_Floats, before.m_Floats);
    EXPECT_EQ(material.GetSavedProperties().m_TexEnvs, before.m_TexEnvs);
    EXPECT_EQ(material.GetSharedData()->tagOverrides.size(), 1u);
}

TEST_F(MaterialTransfer, ACheckedReadOfElementsWithoutValuesStartsFromZeroAndTheDefaultScale)
{
    OldMaterial<true, SheetWithoutValues> old;
    old.m_SavedProperties.floats.push_back({StoredPropertyName{"_Alpha"}});
    old.m_SavedProperties.colors.push_back({StoredPropertyName{"_Color"}});
    TexEnvPairWithoutScale env;
    env.first.name = "_MainTex";
    env.second.m_Offset = Vector2f(0.25f, 0);
    old.m_SavedProperties.texEnvs.push_back(env);
    Material& material = Fresh();
    SafeRead(material, serializedvaluetransfer::TreeOf(old), serializedvaluetransfer::WriteValue(old));
    const TessalyPropertySheet& saved = material.GetSavedProperties();
    EXPECT_EQ(saved.m_Floats.at(Id("_Alpha")), 0.0f);
    EXPECT_EQ(saved.m_Colors.at(Id("_Color")), ColorRGBAf(0, 0, 0, 0));
    EXPECT_EQ(saved.m_TexEnvs.at(Id("_MainTex")), (TessalyTexEnv{{1, 1}, {0.25f, 0}, 0}));
}

TEST_F(MaterialTransfer, TheTypeTreeCarriesTheVersionsAndTheVectorFlags)
{
    const std::string dump = Dump(MaterialTree());
    for (const char* node :
         {"Base (Material) size=-1 index=0 version=6 ",
          "m_SavedProperties (TessalyPropertySheet) size=-1 index=26 version=2 ",
          "stringTagMap (map) size=-1 index=14 flags=0x8000\n    Array (Array) size=-1 index=15 array flags=0x8000",
          "m_Scale (Vector2f) size=8 index=40 flags=0x200000", "m_Offset (Vector2f) size=8 index=43 flags=0x200000"})
        EXPECT_NE(dump.find(node), std::string::npos) << node << "\n" << dump;
}
} // namespace
