#pragma once
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/Memory/MemoryFileSystem.h"

// A fresh "mem:/" file system mounted over the root for each test (the root is made when no
// other test left one behind).
class MemoryFileSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (FileSystemRootInstance() == nullptr)
        {
            CreateFileSystemRoot();
            m_CreatedRoot = true;
        }
        ASSERT_TRUE(FileSystemRootInstance()->Mount(&m_FileSystem));
    }

    void TearDown() override
    {
        FileSystemRootInstance()->Unmount(&m_FileSystem);
        if (m_CreatedRoot)
            DestroyFileSystemRoot();
    }

    static bool WriteFile(const char* path, const std::string& text, FileOpenMode mode = kFileModeWrite)
    {
        FileAccessor file;
        uint64_t written = 0;
        return file.Open(path, mode) && file.Write(text.size(), text.data(), written) && written == text.size() &&
               file.Close();
    }

    // The whole file, or "<missing>" when it cannot be opened for reading.
    static std::string ReadFile(const char* path)
    {
        FileAccessor file;
        if (!file.Open(path, kFileModeRead))
            return "<missing>";
        std::string text(file.Size(), '\0');
        uint64_t read = 0;
        EXPECT_TRUE(file.Read(text.size(), text.data(), read));
        EXPECT_EQ(read, text.size());
        return text;
    }

    MemoryFileSystem m_FileSystem{"mem:/"};
    bool m_CreatedRoot = false;
};
