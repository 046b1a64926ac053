#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Serialize/Assets/TextAsset.h"
#include "Runtime/Transfer/MemoryCacheReader.h"
#include "Runtime/Transfer/MemoryCacheWriter.h"
#include "Runtime/Transfer/TransferFunctions.h"
#include "Runtime/Transfer/TypeTree.h"

namespace
{
// A registered text asset, destroyed with the test.
struct ProducedTextAsset
{
    ProducedTextAsset()
        : asset(static_cast<TextAsset*>(
              Object::Produce(FindTypeByClassID(TextAsset::kClassID), 0, kMemTextAsset, kCreateObjectDefault)))
    {
    }
    ~ProducedTextAsset() { Object::DestroyAndFree(asset); }
    TextAsset* operator->() const { return asset; }
    TextAsset* asset;
};

dynamic_array<uint8_t> Write(TextAsset& asset)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter cache(bytes);
    WriteTransfer writer;
    writer.InitWrite(cache);
    asset.TransferWrite(writer);
    writer.CompleteWriting();
    return bytes;
}

// Stored by a layout without m_PathName: only the name and the script.
struct OldTextAsset
{
    EngineString m_Name = "old";
    EngineString m_Script = "text";
    static const char* GetTypeString() { return "TextAsset"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Script, "m_Script");
    }
};

int32_t ReadInt32(const dynamic_array<uint8_t>& bytes, size_t offset)
{
    int32_t value;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}
} // namespace

TEST(TextAsset, RegistersAsClass49DerivedFromNamedObject)
{
    const ClassTypeRecord* type = FindTypeByName("TextAsset");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type, FindTypeByClassID(49));
    ProducedTextAsset asset;
    ASSERT_NE(asset.asset, nullptr);
    EXPECT_TRUE(asset->IsDerivedFrom(*NamedObject::GetStaticTypeRecord()));
    EXPECT_TRUE(asset->GetScript().empty());
    EXPECT_TRUE(asset->GetScriptClassName().empty());
}

TEST(TextAsset, BytesWithZerosSurviveWriteAndReadWithTheirPadding)
{
    ProducedTextAsset source;
    source->SetName("table");
    EXPECT_TRUE(source->SetScriptText(EngineString("a\0b\0c", 5)));
    source->SetPathName("Assets/t.bytes");
    dynamic_array<uint8_t> bytes = Write(*source.asset);

    // "table" (5) pads to 12 bytes with its length, then the 5 script bytes pad by 3 before the path.
    ASSERT_GE(bytes.size(), 28u);
    EXPECT_EQ(ReadInt32(bytes, 0), 5);
    EXPECT_EQ(ReadInt32(bytes, 12), 5);
    EXPECT_EQ(std::memcmp(bytes.data() + 16, "a\0b\0c\0\0\0", 8), 0);
    EXPECT_EQ(ReadInt32(bytes, 24), 14);
    EXPECT_EQ(bytes.size(), 28u + 16u);

    ProducedTextAsset copy;
    MemoryCacheReader cache(bytes);
    ReadTransfer reader;
    reader.GetCachedReader().InitRead(cache, 0, bytes.size());
    copy->TransferRead(reader);
    EXPECT_EQ(reader.GetCachedReader().End(), bytes.size());
    EXPECT_STREQ(copy->GetName(), "table");
    EXPECT_EQ(std::string(copy->GetScript().data(), copy->GetScript().size()), std::string("a\0b\0c", 5));
    EXPECT_STREQ(copy->GetPathName().c_str(), "Assets/t.bytes");
}

TEST(TextAsset, TypeTreeDescribesBothStrings)
{
    ProducedTextAsset asset;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, asset.asset, sizeof(TextAsset));
    asset->TransferTypeTree(transfer);
    const TypeTreeCursor root = tree.Root();
    EXPECT_STREQ(root.FieldName(), "Base");
    EXPECT_STREQ(root.TypeName(), "TextAsset");
    const char* const expected[] = {"m_Name", "m_Script", "m_PathName"};
    int index = 0;
    for (TypeTreeCursor child = root.FirstChild(); !child.IsNull(); child = child.NextSibling(), index++)
    {
        ASSERT_LT(index, 3);
        EXPECT_STREQ(child.FieldName(), expected[index]);
        EXPECT_STREQ(child.TypeName(), "string");
        EXPECT_NE(child.Node().m_MetaFlag & kMetaChildAligns, 0u);
        EXPECT_NE(child.FirstChild().Node().m_MetaFlag & kMetaAlignAfter, 0u);
    }
    EXPECT_EQ(index, 3);
}

TEST(TextAsset, ConvertingReadKeepsThePathWhenTheStoredDataHasNone)
{
    OldTextAsset old;
    TypeTree tree;
    {
        TypeTreeTransfer transfer(tree, 0, &old, sizeof(old));
        transfer.Transfer(old, "Base");
    }
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        MemoryCacheWriter cache(bytes);
        WriteTransfer writer;
        writer.InitWrite(cache);
        writer.Transfer(old, "Base");
        writer.CompleteWriting();
    }

    ProducedTextAsset asset;
    asset->SetPathName("kept");
    MemoryCacheReader cache(bytes);
    SafeReadTransfer reader;
    reader.SetStoredType(tree);
    reader.InitRead(cache, 0, bytes.size());
    asset->TransferSafeRead(reader);
    reader.End();
    EXPECT_STREQ(asset->GetName(), "old");
    EXPECT_STREQ(asset->GetScript().c_str(), "text");
    EXPECT_STREQ(asset->GetPathName().c_str(), "kept");
}
