#include <gtest/gtest.h>

#include <string>

#include "Runtime/Files/AssetCatalog/AssetCatalogFileSystemHandler.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"

namespace
{
const std::string kAssetText = "named data asset";

class AssetCatalogTest : public filesystemtest::FileSystemRootTest
{
protected:
    AssetCatalogTest()
    {
        const std::string assets = m_Platform.m_Bundle + "/Assets";
        filesystemtest::MakeFolder(assets);
        filesystemtest::MakeFolder(assets + "/sub");
        filesystemtest::WriteFileBytes(assets + "/greeting", kAssetText);
        filesystemtest::WriteFileBytes(assets + "/empty", "");
        filesystemtest::WriteFileBytes(assets + "/sub/inner", "inner");
        filesystemtest::WriteFileBytes(m_Platform.m_Bundle + "/secret", "outside the assets");
        EXPECT_TRUE(FileSystemRootInstance()->Mount(&m_Handler));
    }
    ~AssetCatalogTest() override { FileSystemRootInstance()->Unmount(&m_Handler); }

    AssetCatalogFileSystemHandler m_Handler{"res:"};
};
} // namespace

TEST_F(AssetCatalogTest, ReadsANamedAssetWithOrWithoutASeparator)
{
    for (const char* path : {"res:greeting", "res:/greeting", "res://greeting"})
    {
        SCOPED_TRACE(path);
        FileEntryRecord entry(path);
        EXPECT_EQ(entry.handler, &m_Handler);
        EXPECT_TRUE(entry.Exists());
        EXPECT_EQ(entry.Size(), kAssetText.size());

        FileAccessor file;
        ASSERT_TRUE(file.Open(path, kFileModeRead));
        std::string text(kAssetText.size(), '\0');
        uint64_t read = 0;
        ASSERT_TRUE(file.Read(text.size(), text.data(), read));
        EXPECT_EQ(text, kAssetText);
    }
    EXPECT_TRUE(FileEntryRecord("res:empty").Exists());
}

TEST_F(AssetCatalogTest, SeeksAndReadsLikeAReadOnlyFile)
{
    FileAccessor file;
    ASSERT_TRUE(file.Open("res:greeting", kFileModeRead));
    char buffer[8];
    uint64_t read = 99;
    ASSERT_TRUE(file.ReadAt(kAssetText.size() + 5, sizeof(buffer), buffer, read));
    EXPECT_EQ(read, 0u);
    ASSERT_TRUE(file.Seek(0, kFileSeekEnd));
    EXPECT_EQ(file.Position(), kAssetText.size());
    ASSERT_TRUE(file.Seek(5, kFileSeekEnd));
    ASSERT_TRUE(file.Read(sizeof(buffer), buffer, read));
    EXPECT_EQ(std::string(buffer, read), "asset");
    EXPECT_FALSE(file.Seek(1, kFileSeekCurrent));
    EXPECT_FALSE(file.Seek(-1, kFileSeekBegin));
    ASSERT_TRUE(file.Seek(3, static_cast<FileSeekOrigin>(0)));
    EXPECT_EQ(file.Position(), 0u);
    uint64_t written = 0;
    EXPECT_FALSE(file.Write(1, "x", written));
    EXPECT_FALSE(file.SetLength(0));

    FileEntryRecord entry("res:greeting");
    EXPECT_TRUE(m_Handler.Lock(entry, kFileLockExclusive));
    EXPECT_TRUE(m_Handler.Close(entry));
    EXPECT_FALSE(entry.IsDirectory());
    EXPECT_FALSE(entry.Delete(false));

    FileEntryRecord fresh("res:fresh");
    EXPECT_FALSE(m_Handler.Open(entry, kFileModeWrite, 0));
    EXPECT_FALSE(m_Handler.Open(entry, kFileModeReadWrite, 0));
    EXPECT_FALSE(m_Handler.Open(fresh, kFileModeAppend, 0));
    EXPECT_EQ(entry.file, nullptr);
}

TEST_F(AssetCatalogTest, NamesThatLeaveTheAssetsOrAreNotNamesAreNotFound)
{
    for (const char* path :
         {"res:", "res:/", "res:../secret", "res:..", "res:.", "res:sub", "res:sub/inner", "res:a..b", "res:missing"})
    {
        SCOPED_TRACE(path);
        FileEntryRecord entry(path);
        EXPECT_FALSE(entry.Exists());
        EXPECT_EQ(entry.Size(), 0u);
        EXPECT_FALSE(m_Handler.Open(entry, kFileModeRead, 0));
        EXPECT_EQ(entry.file, nullptr);
    }
}

TEST_F(AssetCatalogTest, NothingIsFoundWithoutABundle)
{
    SetPlatformFoldersService(nullptr);
    FileEntryRecord entry("res:greeting");
    EXPECT_FALSE(entry.Exists());
    EXPECT_FALSE(m_Handler.Open(entry, kFileModeRead, 0));
    SetPlatformFoldersService(&m_Platform);
}
