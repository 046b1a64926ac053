#include <gtest/gtest.h>

#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/tests/SerializeTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
struct WriterCase
{
    bool bigEndian;
    bool typeTrees;
};

class ContentWriterTest : public PersistentManagerTest, public testing::WithParamInterface<WriterCase>
{
protected:
    template <class T> T* NewObject()
    {
        T* object = static_cast<T*>(Object::Produce(T::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(object);
        return object;
    }
    void TearDown() override
    {
        for (Object* object : m_Made)
            Object::DestroyAndFree(object);
        PersistentManagerTest::TearDown();
    }

    std::vector<Object*> m_Made;
};

// Objects written by the writer in each byte order, with and without type trees, read back through
// the persistent manager with their references resolved; matching trees mean the plain or swapped
// read, never the checked one.
TEST_P(ContentWriterTest, WrittenFileReadsBackWithReferences)
{
    SerializeTestAsset* asset = NewObject<SerializeTestAsset>();
    asset->m_Number = -123456;
    asset->m_Ratio = 0.75f;
    asset->m_Name = "crate";
    for (int32_t value : {1, -2, 70000})
        asset->m_Values.push_back(value);
    SerializeTestTexture2D* texture = NewObject<SerializeTestTexture2D>();
    texture->m_Width = 512;
    asset->m_Other.m_InstanceID = texture->GetInstanceID();

    SerializedFileWriter::Options options;
    options.bigEndian = GetParam().bigEndian;
    options.typeTrees = GetParam().typeTrees;
    SerializedFileWriter writer(options);
    writer.AddObject(7, *texture);
    writer.AddObject(2, *asset);
    const std::string path = PathFor("written.assets");
    ASSERT_TRUE(writer.WriteToFile(path.c_str()));

    LogCapture log;
    SerializedFile* file = Manager().GetSerializedFile(path.c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->IsBigEndian(), GetParam().bigEndian);
    EXPECT_EQ(file->HasTypeTrees(), GetParam().typeTrees);
    EXPECT_EQ(file->GetHighestPathID(), 7);

    const int32_t assetID = Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 2);
    auto* loaded = static_cast<SerializeTestAsset*>(DereferencePPtr(assetID));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_Number, -123456);
    EXPECT_FLOAT_EQ(loaded->m_Ratio, 0.75f);
    EXPECT_STREQ(loaded->m_Name.c_str(), "crate");
    ASSERT_EQ(loaded->m_Values.size(), 3u);
    EXPECT_EQ(loaded->m_Values[2], 70000);
    EXPECT_NE(loaded->m_Name, "default");
    auto* loadedTexture = static_cast<SerializeTestTexture2D*>(DereferencePPtr(loaded->m_Other.m_InstanceID));
    ASSERT_NE(loadedTexture, nullptr);
    EXPECT_EQ(loadedTexture->m_Width, 512);
    EXPECT_EQ(loaded->m_Other.m_InstanceID, Manager().GetInstanceIDFromPathAndFileID(path.c_str(), 7));
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
}

INSTANTIATE_TEST_SUITE_P(Layouts, ContentWriterTest,
                         testing::Values(WriterCase{false, true}, WriterCase{true, true}, WriterCase{false, false},
                                         WriterCase{true, false}),
                         [](const testing::TestParamInfo<WriterCase>& info)
                         {
                             return std::string(info.param.bigEndian ? "BigEndian" : "LittleEndian") +
                                    (info.param.typeTrees ? "WithTrees" : "WithoutTrees");
                         });

TEST(ContentWriter, DuplicatePathIDsWriteNothing)
{
    Object* object =
        Object::Produce(SerializeTestAsset::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault);
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    writer.AddObject(1, *object);
    writer.AddObject(1, *object);
    EXPECT_TRUE(writer.Write().empty());
    Object::DestroyAndFree(object);
}
} // namespace
