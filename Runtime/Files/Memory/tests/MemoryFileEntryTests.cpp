#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/Memory/MakeMemoryFileEntry.h"
#include "Runtime/Files/Memory/MemoryFile.h"
#include "Runtime/Files/Memory/SingleBlockMemoryFileData.h"

TEST(MakeMemoryFileEntry, ABlockOfMemoryReadsLikeAFile)
{
    char* bytes = static_cast<char*>(AllocateWithLabel(11, 16, kMemFile, 0, __FILE__, __LINE__));
    std::memcpy(bytes, "hello world", 11);
    FileEntryRecord entry = MakeMemoryFileEntry(kMemFile, kFileModeRead, bytes, 11, true);
    EXPECT_EQ(entry.handler, nullptr);
    ASSERT_NE(entry.accessorHandler, nullptr);

    FileAccessor file;
    ASSERT_TRUE(file.Open(entry, kFileModeRead));
    EXPECT_EQ(file.Size(), 11u);
    char text[16] = {};
    uint64_t read = 0;
    ASSERT_TRUE(file.Seek(5, kFileSeekEnd));
    ASSERT_TRUE(file.Read(sizeof(text), text, read));
    EXPECT_EQ(std::string(text, read), "world");
    ASSERT_TRUE(file.ReadAt(20, 4, text, read));
    EXPECT_EQ(read, 0u);
    uint64_t written = 0;
    EXPECT_FALSE(file.Write(1, "x", written));
    // Closing retires the adapter together with the file and the owned bytes.
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.GetEntry().accessorHandler, nullptr);
}

TEST(MakeMemoryFileEntry, WritesLandInTheCallersMemory)
{
    char bytes[8] = "aaaaaaa";
    FileEntryRecord entry = MakeMemoryFileEntry(kMemFile, kFileModeReadWrite, bytes, 8, false);
    {
        FileAccessor file;
        ASSERT_TRUE(file.Open(entry, kFileModeReadWrite));
        uint64_t written = 0;
        ASSERT_TRUE(file.WriteAt(6, 4, "XYZW", written));
        EXPECT_EQ(written, 2u);
    }
    EXPECT_EQ(std::string(bytes, 8), std::string("aaaaaaXY", 8));
}

TEST(MemoryFile, ModesGateReadingAndWriting)
{
    MemoryFileData* data = NewMemoryFileData<SingleBlockMemoryFileData>(kMemFile, nullptr, 0, false);
    MemoryFile writeOnly(kMemFile, data, kFileModeWrite);
    data->Release();
    uint64_t count = 0;
    char byte = 0;
    EXPECT_TRUE(writeOnly.Write(3, "abc", count));
    EXPECT_FALSE(writeOnly.ReadAt(0, 1, &byte, count));

    MemoryFile readOnly(kMemFile, writeOnly.GetData(), kFileModeRead);
    EXPECT_TRUE(readOnly.ReadAt(2, 1, &byte, count));
    EXPECT_EQ(byte, 'c');
    EXPECT_FALSE(readOnly.SetLength(0));
    EXPECT_TRUE(readOnly.Close());
    EXPECT_FALSE(readOnly.IsValid());
    EXPECT_FALSE(readOnly.ReadAt(0, 1, &byte, count));
}
