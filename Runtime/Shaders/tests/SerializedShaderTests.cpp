#include <gtest/gtest.h>

#include <string>

#include "Runtime/Shaders/Serialized/SerializedShader.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/ShaderTagRegistry.h"
#include "Runtime/Shaders/tests/SerializedValueTransfer.h"
#include "Runtime/Shaders/tests/ShaderFixture.h"

using namespace objecttransfertests;
using namespace serializedvaluetransfer;

namespace
{
// A state as the first version stored it: one set of blend fields directly under the state.
struct FirstVersionState
{
    EngineString m_Name{"OLD"};
    SerializedShaderRTBlendState blend;
    bool rtSeparateBlend = true;
    int32_t m_LOD = 300;

    static const char* GetTypeString() { return "SerializedShaderState"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(1);
        transfer.Transfer(m_Name, "m_Name");
        blend.Transfer(transfer);
        transfer.Transfer(rtSeparateBlend, "rtSeparateBlend");
        transfer.Align();
        transfer.Transfer(m_LOD, "m_LOD");
    }
};

TEST(SerializedShaderState, TheTreeListsVersionTwoWithThirtyOneFieldsAndPadsAfterTheTwoFlags)
{
    SerializedShaderState state;
    const TypeTree tree = TreeOf(state);
    EXPECT_EQ(tree.Root().Node().m_Version, 2);
    EXPECT_EQ(tree.Root().CountChildren(), 31);
    EXPECT_EQ(tree.Root().FindByPath("rtBlend7").TypeName(), std::string("SerializedShaderRTBlendState"));
    for (const char* padded : {"rtSeparateBlend", "lighting"})
        EXPECT_NE(tree.Root().FindByPath(padded).Node().m_MetaFlag & kMetaAlignAfter, 0u) << padded;
    EXPECT_EQ(tree.Root().FindByPath("rtBlend0").Node().m_MetaFlag & kMetaAlignAfter, 0u);

    SerializedSubProgram sub;
    EXPECT_EQ(TreeOf(sub).Root().Node().m_Version, 2);
}

TEST(SerializedShaderState, AFirstVersionStateFillsOnlyTheFirstTargetAndNeverSeparateBlend)
{
    FirstVersionState old;
    old.blend.srcBlend.val = 5.0f;
    old.blend.colMask.val = 7.0f;
    const TypeTree stored = TreeOf(old);
    SerializedShaderState state;
    SafeReadValue(state, stored, WriteValue(old));
    EXPECT_EQ(state.m_Name, "OLD");
    EXPECT_EQ(state.rtBlend[0].srcBlend.val, 5.0f);
    EXPECT_EQ(state.rtBlend[0].colMask.val, 7.0f);
    for (int target = 1; target < 8; target++)
    {
        EXPECT_EQ(state.rtBlend[target].srcBlend.val, 1.0f);
        EXPECT_EQ(state.rtBlend[target].destBlend.val, 0.0f);
        EXPECT_EQ(state.rtBlend[target].colMask.val, 15.0f);
        EXPECT_EQ(state.rtBlend[target].srcBlend.name.index, -1);
    }
    EXPECT_FALSE(state.rtSeparateBlend);
    EXPECT_EQ(state.m_LOD, 300);
    EXPECT_EQ(state.gpuProgramID, -1) << "absent: the default";
}

TEST(SerializedShaderState, AStateReadsBackUnchangedAfterAWrite)
{
    SerializedShaderState state;
    state.m_Name = "P";
    state.rtBlend[3].blendOp.val = 2.0f;
    state.rtSeparateBlend = true;
    state.lighting = true;
    state.fogMode = 3;
    const Bytes bytes = WriteValue(state);
    SerializedShaderState copy;
    ReadValue(copy, bytes);
    EXPECT_EQ(WriteValue(copy), bytes);
    EXPECT_TRUE(copy.rtSeparateBlend);
    EXPECT_EQ(copy.rtBlend[3].blendOp.val, 2.0f);
    EXPECT_EQ(copy.zTest.name.index, -1) << "\"<noninit>\" leaves the name unset";
}

// A pass with the programs of slots 1 and 2 and the given stored name map.
SerializedPass PassWithNames()
{
    SerializedPass pass;
    pass.m_ProgramMask = 6;
    SerializedSubProgram vertex;
    vertex.m_VectorParams.resize(2);
    vertex.m_VectorParams[0].m_Name = "_B";
    vertex.m_VectorParams[1].m_Name = "_A";
    vertex.m_KeywordSet.Set(ShaderKeywordRegistry::GetOrRegister("FOG_EXP"));
    vertex.m_KeywordSet.Set(ShaderKeywordRegistry::GetOrRegister("SPOT"));
    pass.m_Programs[1].m_SubPrograms.push_back(vertex);
    SerializedSubProgram fragment;
    fragment.m_TextureParams.resize(1);
    fragment.m_TextureParams[0].m_Name = "_B";
    fragment.m_ConstantBuffers.resize(1);
    fragment.m_ConstantBuffers[0].m_Name = "CB";
    fragment.m_ConstantBuffers[0].m_VectorParams.resize(1);
    pass.m_Programs[2].m_SubPrograms.push_back(fragment);
    // Slot 3 is not in the mask: its names are not visited.
    pass.m_Programs[3].m_SubPrograms.push_back(fragment);
    pass.m_Programs[3].m_SubPrograms[0].m_TextureParams[0].m_Name = "_Hidden";
    return pass;
}

TEST(SerializedPass, WrittenNamesTakeIndicesInVisitingOrderAndKeywordsInBitOrder)
{
    SerializedPass pass = PassWithNames();
    const Bytes bytes = WriteValue(pass);
    // Each sub-program's keywords come after its parameters.
    const std::map<EngineString, int32_t> expected = {{"_B", 0},      {"_A", 1}, {"SPOT", 2},
                                                      {"FOG_EXP", 3}, {"CB", 4}, {"", 5}};
    EXPECT_EQ(pass.m_NameIndices, expected);
    const SerializedSubProgram& vertex = pass.m_Programs[1].m_SubPrograms[0];
    ASSERT_EQ(vertex.m_KeywordIndices.size(), 2u);
    EXPECT_EQ(vertex.m_KeywordIndices[0], 2) << "SPOT's bit is below FOG_EXP's";
    EXPECT_EQ(vertex.m_KeywordIndices[1], 3);
    EXPECT_EQ(pass.m_Programs[2].m_SubPrograms[0].m_TextureParams[0].m_NameIndex, 0);
    EXPECT_EQ(pass.m_Programs[3].m_SubPrograms[0].m_TextureParams[0].m_NameIndex, -1);

    // The map is stored in ascending name order.
    StoredBytes head(false);
    head.U32(6).String("").U32(5).String("CB").U32(4).String("FOG_EXP").U32(3);
    ASSERT_GE(bytes.size(), head.Get().size());
    EXPECT_TRUE(std::equal(head.Get().begin(), head.Get().end(), bytes.begin()));

    SerializedPass copy;
    ReadValue(copy, bytes);
    EXPECT_EQ(copy.m_Programs[1].m_SubPrograms[0].m_VectorParams[1].m_Name, "_A");
    EXPECT_EQ(copy.m_Programs[2].m_SubPrograms[0].m_ConstantBuffers[0].m_Name, "CB");
    EXPECT_EQ(copy.m_Programs[1].m_SubPrograms[0].m_KeywordSet, vertex.m_KeywordSet);
    EXPECT_EQ(WriteValue(copy), bytes);
}

TEST(SerializedPass, ADuplicateStoredNameKeepsItsFirstIndexAndUnknownIndicesKeepTheirNames)
{
    SerializedPass pass = PassWithNames();
    const Bytes written = WriteValue(pass);
    // The same pass with its name map replaced: "_B" twice (7 first, then 0), "_C" for the buffer's index
    // and no entry for the other indices.
    StoredBytes map(false);
    map.U32(3).String("_B").U32(7).String("_B").U32(0).String("_C").U32(4);
    size_t mapBytes = 4;
    for (const auto& [name, index] : pass.m_NameIndices)
        mapBytes += 4 + (name.size() + 3) / 4 * 4 + 4;
    Bytes stored = map.Get();
    stored.insert(stored.end(), written.begin() + static_cast<std::ptrdiff_t>(mapBytes), written.end());

    SerializedPass copy;
    copy.m_Programs[1].m_SubPrograms.resize(1);
    ReadValue(copy, stored);
    EXPECT_EQ(copy.m_NameIndices.at("_B"), 7);
    const SerializedSubProgram& vertex = copy.m_Programs[1].m_SubPrograms[0];
    EXPECT_EQ(vertex.m_VectorParams[0].m_Name, "") << "index 0 is named by no entry";
    EXPECT_EQ(vertex.m_VectorParams[1].m_Name, "") << "index 1 is named by no entry";
    EXPECT_EQ(copy.m_Programs[2].m_SubPrograms[0].m_ConstantBuffers[0].m_Name, "_C");
    EXPECT_TRUE(vertex.m_KeywordSet.IsEmpty()) << "no keyword index is named";
}

struct TagCase
{
    const char* name;
    const char* value;
    const char* writtenName;
};

TEST(SerializedTagMap, StoredTagsBecomeIdsAndWriteBackSortedInTheRegistrySpelling)
{
    // From the start of the module: the fixed tags only.
    ShaderTagRegistry::Destroy();
    ShaderTagRegistry::Create();
    EXPECT_EQ(ShaderTagRegistry::GetOrRegister("lightmode"), kShaderTagLightMode);
    EXPECT_EQ(ShaderTagRegistry::GetOrRegister("VERTEX"), kShaderTagVertex);
    EXPECT_EQ(ShaderTagRegistry::GetName(kShaderTagVertex), std::string("Vertex"));
    EXPECT_EQ(ShaderTagRegistry::GetName(100000), std::string(ShaderTagRegistry::kUnknownTagName));

    StoredBytes b(false);
    b.U32(3)
        .String("RenderType")
        .String("Opaque")
        .String("Queue")
        .String("Geometry")
        .String("Queue")
        .String("Transparent");
    SerializedTagMap map;
    ReadValue(map, b.Get());
    ASSERT_EQ(map.tags.size(), 2u);
    EXPECT_EQ(map.tags.at(kShaderTagQueue), kShaderTagFirstFree) << "a repeated name keeps its first value";
    // In ascending name order, each value before its name.
    EXPECT_EQ(ShaderTagRegistry::GetOrRegister("GEOMETRY"), kShaderTagFirstFree);
    EXPECT_EQ(ShaderTagRegistry::GetOrRegister("opaque"), kShaderTagFirstFree + 1);
    EXPECT_EQ(ShaderTagRegistry::GetOrRegister("rendertype"), kShaderTagFirstFree + 2);
    EXPECT_EQ(map.tags.at(kShaderTagFirstFree + 2), kShaderTagFirstFree + 1);

    StoredBytes expected(false);
    expected.U32(2).String("QUEUE").String("Geometry").String("RenderType").String("Opaque");
    EXPECT_EQ(WriteValue(map), expected.Get());
}

// A property stored without its default texture.
struct OldProperty
{
    EngineString m_Name{"_P"};
    static const char* GetTypeString() { return "SerializedProperty"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(m_Name, "m_Name"); }
};

// A sub-program stored without its blob index, tier and program type.
struct OldSubProgram
{
    dynamic_array<uint16_t> m_KeywordIndices;
    static const char* GetTypeString() { return "SerializedSubProgram"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_KeywordIndices, "m_KeywordIndices");
    }
};

TEST(SerializedShader, AbsentFieldsKeepTheirDefaults)
{
    OldProperty old;
    SerializedProperty property;
    property.m_DefTexture.m_TexDim = 1;
    SafeReadValue(property, TreeOf(old), WriteValue(old));
    EXPECT_EQ(property.m_Name, "_P");
    EXPECT_EQ(property.m_DefTexture.m_TexDim, 1);
    EXPECT_TRUE(property.m_DefTexture.m_DefaultName.empty());

    OldSubProgram oldSub;
    SerializedSubProgram sub;
    SafeReadValue(sub, TreeOf(oldSub), WriteValue(oldSub));
    EXPECT_EQ(sub.m_BlobIndex, 0xFFFFFFFFu);
    EXPECT_EQ(sub.m_ShaderHardwareTier, 3);
    EXPECT_EQ(sub.m_GpuProgramType, 0);
}
} // namespace
