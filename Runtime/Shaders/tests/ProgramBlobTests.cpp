#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Shaders/ProgramBlob.h"
#include "Runtime/Shaders/ShaderKeywordRegistry.h"
#include "Runtime/Shaders/tests/ProgramBlobFixture.h"

using namespace programblobfixture;

namespace
{
EntryBytes FullEntry()
{
    EntryBytes e;
    e.Header(7).Word(2).String("SPOT").String("TESSALY_HDR_ON");
    e.String("void main() {}");
    e.Word(0x4).Word(2).Word(0).Word(12).Word(1).Word(12);
    e.Word(2);
    e.String("").Word(0).Word(2);
    e.Parameter("_Color", 0, 1, 4, 0, 0, 16).Parameter("_World", 0, 4, 4, 1, 2, 32);
    e.String("CB").Word(36).Word(1).Parameter("_Tint", 1, 1, 3, 0, 0, 8);
    e.Word(7);
    e.Resource("_MainTex", 0, 2, 0x0305).Resource("_Cube", 0, 3, 0xFFFFFF04).Resource("CB", 1, 4, 0);
    e.Resource("_Buf", 2, 5, 0).Resource("_Out", 3, 6, 9).Resource("_Other", 9, 7, 0).Resource("CB", 1, 8, 0);
    return e;
}

TEST(ProgramBlobEntry, AnEntryParsesIntoAFreshSubProgramRecord)
{
    const std::vector<uint8_t> bytes = FullEntry().Get();
    EXPECT_EQ(ProgramBlob::ReadEntryType(bytes.data(), bytes.size()), 7);
    const auto record = ProgramBlob::ParseEntry(bytes.data(), bytes.size());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_GpuProgramType, 7);
    EXPECT_EQ(record->m_ShaderHardwareTier, 3);
    EXPECT_EQ(record->m_BlobIndex, 0xFFFFFFFFu);
    EXPECT_TRUE(record->m_KeywordSet.Test(ShaderKeywordRegistry::GetOrRegister("SPOT")));
    EXPECT_TRUE(record->m_KeywordSet.Test(ShaderKeywordRegistry::GetOrRegister("TESSALY_HDR_ON")));
    EXPECT_EQ(std::string(record->m_Code.begin(), record->m_Code.end()), "void main() {}");

    ASSERT_EQ(record->m_Channels.m_Channels.size(), 1u) << "(0, 12) then (1, 12): one binding";
    EXPECT_EQ(record->m_Channels.m_Channels[0], (ShaderBindChannel{1, 12}));
    EXPECT_EQ(record->m_Channels.m_SourceMap, 0x7u) << "bits 0 and 1, then the mask";

    ASSERT_EQ(record->m_VectorParams.size(), 1u) << "the first block's parameters are loose";
    EXPECT_EQ(record->m_VectorParams[0].m_Name, "_Color");
    EXPECT_EQ(record->m_VectorParams[0].m_Index, 16);
    EXPECT_EQ(record->m_VectorParams[0].m_Dim, 4);
    EXPECT_EQ(record->m_VectorParams[0].m_NameIndex, -1);
    ASSERT_EQ(record->m_MatrixParams.size(), 1u);
    EXPECT_EQ(record->m_MatrixParams[0].m_RowCount, 4);
    EXPECT_EQ(record->m_MatrixParams[0].m_ArraySize, 2);
    ASSERT_EQ(record->m_ConstantBuffers.size(), 1u);
    EXPECT_EQ(record->m_ConstantBuffers[0].m_Name, "CB");
    EXPECT_EQ(record->m_ConstantBuffers[0].m_Size, 36);
    ASSERT_EQ(record->m_ConstantBuffers[0].m_VectorParams.size(), 1u);
    EXPECT_EQ(record->m_ConstantBuffers[0].m_VectorParams[0].m_Type, 1);

    ASSERT_EQ(record->m_TextureParams.size(), 2u);
    EXPECT_EQ(record->m_TextureParams[0].m_SamplerIndex, 3);
    EXPECT_EQ(record->m_TextureParams[0].m_Dim, 5);
    EXPECT_EQ(record->m_TextureParams[1].m_SamplerIndex, -1);
    EXPECT_EQ(record->m_TextureParams[1].m_Dim, 4);
    ASSERT_EQ(record->m_ConstantBufferBindings.size(), 2u);
    EXPECT_EQ(record->m_ConstantBufferBindings[1].m_Index, 8);
    ASSERT_EQ(record->m_BufferParams.size(), 1u);
    EXPECT_EQ(record->m_BufferParams[0].m_Index, 5);
    ASSERT_EQ(record->m_UAVParams.size(), 1u);
    EXPECT_EQ(record->m_UAVParams[0].m_OriginalIndex, 9);
}

TEST(ProgramBlobEntry, EveryShortenedEntryIsRefused)
{
    const std::vector<uint8_t> bytes = FullEntry().Get();
    for (size_t size = 0; size < bytes.size(); size++)
        EXPECT_EQ(ProgramBlob::ParseEntry(bytes.data(), size), nullptr) << size << " bytes";
}

struct MalformedCase
{
    const char* what;
    EntryBytes entry;
    int32_t type;
};

TEST(ProgramBlobEntry, MalformedEntriesAreRefused)
{
    const MalformedCase cases[] = {
        {"magic and type only", EntryBytes().Word(0x0C044BEA).Word(6), 6},
        {"another magic", EntryBytes().Header(5, 0x0C044BEB).Word(0), 0},
        {"code size that wraps when padded", EntryBytes().Header(5).Word(0).Word(0xFFFFFFFF).Word(0).Word(0), 5},
        {"code size just below wrapping", EntryBytes().Header(5).Word(0).Word(0xFFFFFFFD).Word(0).Word(0), 5},
        {"keyword past the entry", EntryBytes().Header(5).Word(1).Word(64).Word(0), 5},
        {"more keywords than bytes", EntryBytes().Header(5).Word(0x40000000).Word(0), 5},
        {"more bindings than bytes", EntryBytes().Header(5).Word(0).String("c").Word(0).Word(0x20000000), 5},
    };
    for (const MalformedCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t>& bytes = c.entry.Get();
        EXPECT_EQ(ProgramBlob::ReadEntryType(bytes.data(), bytes.size()), c.type);
        EXPECT_EQ(ProgramBlob::ParseEntry(bytes.data(), bytes.size()), nullptr);
    }
}

TEST(ProgramBlobEntry, ChannelsFromDataSetABitWhateverTheirSource)
{
    EntryBytes e;
    e.Header(5).Word(0).String("c").Word(0).Word(2).Word(200).Word(13).Word(0xFFFFFFFF).Word(14).Word(0).Word(0);
    const auto record = ProgramBlob::ParseEntry(e.Get().data(), e.Get().size());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_Channels.m_SourceMap, (1u << (200 % 32)) | (1u << 31));
    ASSERT_EQ(record->m_Channels.m_Channels.size(), 2u);
    EXPECT_EQ(record->m_Channels.m_Channels[0].source, 200);
}

TEST(ProgramBlobEntry, ValidatedBindingsRecordInvalidPairsOnce)
{
    ChannelBindings bindings;
    ShaderErrors errors;
    bindings.Add(9, 2, true, &errors);
    bindings.Add(9, 2, true, &errors);
    bindings.Add(3, 11, true, &errors);
    bindings.Add(1, 2, true, &errors);
    ASSERT_EQ(errors.GetRecords().size(), 1u);
    EXPECT_EQ(errors.GetRecords().begin()->message, "Invalid channel binding (9 to 2)");
    EXPECT_EQ(bindings.m_Channels.size(), 2u);
    EXPECT_EQ(bindings.m_SourceMap, (1u << 3) | (1u << 1));

    ShaderErrorRecord a;
    a.message = "m";
    ShaderErrorRecord b = a;
    b.messageDetails = "other";
    errors.Add(a);
    errors.Add(b);
    EXPECT_EQ(errors.GetRecords().size(), 2u) << "b differs from a only in its details";
}

TEST(ProgramBlobIndex, AnEntryIsTakenOnlyWhereTheTableAndTheBlobHoldIt)
{
    const std::vector<uint8_t> first = MinimalEntry("a").Get();
    dynamic_array<uint8_t> blob = Blob({first, MinimalEntry("bb").Get()});
    const uint8_t* entry = nullptr;
    size_t size = 0;
    EXPECT_EQ(ProgramBlob::EntryCount(blob), 2u);
    ASSERT_TRUE(ProgramBlob::GetEntry(blob, 0, entry, size));
    EXPECT_EQ(size, first.size());
    EXPECT_EQ(entry, blob.data() + 20);
    EXPECT_TRUE(ProgramBlob::GetEntry(blob, 1, entry, size));
    EXPECT_FALSE(ProgramBlob::GetEntry(blob, 2, entry, size));

    // A count beyond the index table, and a pair that reaches past the blob.
    dynamic_array<uint8_t> bad(kMemTempAlloc);
    for (uint8_t b : {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF})
        bad.push_back(b);
    EXPECT_FALSE(ProgramBlob::GetEntry(bad, 1, entry, size)) << "no pair for index 1";
    EXPECT_FALSE(ProgramBlob::GetEntry(bad, 0, entry, size)) << "length past the blob";
    dynamic_array<uint8_t> empty(kMemTempAlloc);
    EXPECT_EQ(ProgramBlob::EntryCount(empty), 0u);
}
} // namespace
