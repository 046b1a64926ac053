#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Core/Services/UUIDService.h"
#include "Runtime/Files/EngineFile.h"
#include "Runtime/Files/FileEntryRecord.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Testing/LogCapture.h"

using namespace filesystemtest;

namespace
{
class UtilitiesTest : public FileSystemRootTest
{
};

// Always the same UUID, so a second temporary folder collides with the first.
class FixedUUID : public UUIDService
{
public:
    void GenerateRandomUUID(uint8_t (&uuid)[16]) const override
    {
        for (int i = 0; i < 16; i++)
            uuid[i] = static_cast<uint8_t>(i);
    }
};
// The console lines printed while alive, kept from the output stream.
class ConsoleLines
{
public:
    ConsoleLines()
    {
        s_Text.clear();
        SetConsoleOutputHook(&Capture);
    }
    ~ConsoleLines() { SetConsoleOutputHook(nullptr); }
    const std::string& Text() const { return s_Text; }

private:
    static int Capture(int, const char* format, va_list args)
    {
        char line[4096];
        std::vsnprintf(line, sizeof(line), format, args);
        s_Text += line;
        return 0;
    }
    static inline std::string s_Text;
};

// The process's working directory for a while, restored afterwards.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const std::string& folder)
    {
        char previous[4096];
        if (getcwd(previous, sizeof(previous)) != nullptr)
            m_Previous = previous;
        EXPECT_EQ(chdir(folder.c_str()), 0);
    }
    ~WorkingDirectory()
    {
        if (!m_Previous.empty())
        {
            EXPECT_EQ(chdir(m_Previous.c_str()), 0);
        }
    }

private:
    std::string m_Previous;
};
} // namespace

TEST_F(UtilitiesTest, ExistenceAndCreation)
{
    WriteFileBytes(m_Folder / "file", "abc");
    MakeFolder(m_Folder / "folder");
    EXPECT_TRUE(FileExists("file"));
    EXPECT_FALSE(FileExists("folder"));
    EXPECT_TRUE(DirectoryExists("folder"));
    EXPECT_FALSE(DirectoryExists("file"));
    EXPECT_FALSE(PathExists(""));
    EXPECT_TRUE(PathExists("folder"));
    EXPECT_EQ(GetFileLength("file"), 3u);

    EXPECT_TRUE(CreateFileIfMissing("file"));
    EXPECT_EQ(ReadFileBytes(m_Folder / "file"), "abc");
    EXPECT_FALSE(CreateFileIfMissing("folder"));
    EXPECT_TRUE(CreateFileIfMissing("new"));
    EXPECT_TRUE(FileExists("new"));

    EXPECT_TRUE(CreateDirectoryRecursive("a/b/c"));
    EXPECT_TRUE(DirectoryExists("a/b/c"));
    LogCapture log;
    EXPECT_FALSE(CreateDirectoryRecursive("file/below"));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(EnsureDirectory("folder", false));
    EXPECT_FALSE(EnsureDirectory("file", true));
    EXPECT_TRUE(EnsureDirectory("x/y", true));

    EXPECT_FALSE(DeletePath("missing", true));
    EXPECT_TRUE(DeletePath("a", true));
    EXPECT_FALSE(DirectoryExists("a"));
    EXPECT_TRUE(RemovePathRecursively("x"));
    EXPECT_FALSE(DirectoryExists("x"));
}

TEST_F(UtilitiesTest, RecursiveFoldersAreMadeParentsFirst)
{
    WriteFileBytes(m_Folder / "file", "abc");
    MakeFolder(m_Folder / "there");
    const std::string longName(300, 'n');
    struct Case
    {
        const char* what;
        std::string path;
        // Relative paths from the root's current directory, or from the process's when the root names none.
        bool rootHasCurrentDirectory;
        bool made;
        // Folders below the temporary folder that must be there afterwards.
        std::vector<std::string> folders;
        // Text the console line must hold; empty: no line at all.
        std::string printed;
    };
    const Case cases[] = {
        {"relative, below the root's current directory", "a/b/c", true, true, {"a/b/c"}, ""},
        {"relative, with no current directory in the root", "out/nested/Data", false, true, {"out/nested/Data"}, ""},
        {"absolute", m_Folder / "abs/x/y", true, true, {"abs/x/y"}, ""},
        {"with a trailing separator", "trail/ing/", true, true, {"trail/ing"}, ""},
        {"through a parent that is there", "there/new", true, true, {"there/new"}, ""},
        {"already there", "there", true, true, {"there"}, ""},
        {"the current directory", "", true, true, {}, ""},
        {"a file as the parent", "file/below", true, false, {}, ""},
        {"a file further up", "file/below/deeper", false, false, {}, ""},
        {"a name the system refuses", "long/" + longName, true, false, {"long"}, "File name too long"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const EngineString previous =
            FileSystemRootInstance()->SetCurrentDirectory(c.rootHasCurrentDirectory ? m_Folder.Path().c_str() : "");
        bool made = false;
        ConsoleLines console;
        {
            WorkingDirectory working(m_Folder.Path());
            made = CreateDirectoryRecursive(c.path.c_str());
        }
        FileSystemRootInstance()->SetCurrentDirectory(previous.c_str());
        EXPECT_EQ(made, c.made);
        for (const std::string& folder : c.folders)
            EXPECT_TRUE(DirectoryExists((m_Folder / folder).c_str())) << folder;
        if (c.printed.empty())
        {
            EXPECT_EQ(console.Text(), "");
        }
        else
        {
            EXPECT_NE(console.Text().find(c.printed), std::string::npos) << console.Text();
        }
    }
    EXPECT_EQ(ReadFileBytes(m_Folder / "file"), "abc");
}

TEST_F(UtilitiesTest, WholeFileReadsAndWrites)
{
    EXPECT_TRUE(WriteBytesToFile("payload", 7, "out"));
    EngineString read("stale");
    ASSERT_TRUE(ReadTextFile(read, "out"));
    EXPECT_EQ(read, "payload");
    WriteFileBytes(m_Folder / "empty", "");
    EXPECT_TRUE(ReadTextFile(read, "empty"));
    EXPECT_EQ(read, "");
    read = "kept";
    EXPECT_FALSE(ReadTextFile(read, "missing"));
    EXPECT_EQ(read, "kept");

    char buffer[4] = {};
    EXPECT_TRUE(ReadFromFile((m_Folder / "out").c_str(), buffer, 3, 4));
    EXPECT_EQ(std::string(buffer, 4), "load");
    EXPECT_FALSE(ReadFromFile((m_Folder / "out").c_str(), buffer, 5, 4)) << "a short read is a failure";

    // The bytes only fail to land when the buffered data is flushed at close.
    EXPECT_FALSE(WriteBytesToFile("payload", 7, "/dev/full"));
}

TEST_F(UtilitiesTest, FolderContentsNames)
{
    MakeFolder(m_Folder / "assets/sub");
    WriteFileBytes(m_Folder / "assets/a.txt", "x");
    std::set<EngineString> names;
    ASSERT_TRUE(GetFolderContentsAtPath("assets", names));
    EXPECT_EQ(names, (std::set<EngineString>{"assets/a.txt", "assets/sub"}));

    names.clear();
    GetFolderContentsAtPath("assets", names, kFolderContentsRelativeToBase, (m_Folder / "assets").c_str());
    EXPECT_EQ(names, (std::set<EngineString>{"a.txt", "sub"}));

    names.clear();
    GetFolderContentsAtPath("assets", names, kFolderContentsFullPath);
    EXPECT_EQ(names, (std::set<EngineString>{(m_Folder / "assets/a.txt").c_str(), (m_Folder / "assets/sub").c_str()}));

    // Outside the current directory, or beside a folder whose name starts the same, a path stays whole.
    names.clear();
    FileSystemRootInstance()->SetCurrentDirectory((m_Folder / "ass").c_str());
    GetFolderContentsAtPath((m_Folder / "assets").c_str(), names);
    EXPECT_EQ(names, (std::set<EngineString>{(m_Folder / "assets/a.txt").c_str(), (m_Folder / "assets/sub").c_str()}));

    names.clear();
    GetFolderContents((m_Folder / "assets").c_str(), kEnumerationSkipVisibleDirectories, names,
                      kFolderContentsRelativeToBase, m_Folder.Path().c_str());
    EXPECT_EQ(names, (std::set<EngineString>{"assets/a.txt"}));
}

TEST_F(UtilitiesTest, TemporaryCacheFolders)
{
    FixedUUID uuid;
    SetUUIDService(&uuid);
    const std::string base = m_Folder / "cache-";
    const EngineString first = CreateTemporaryCacheDirectory(base.c_str(), 3);
    EXPECT_EQ(first, (base + "03020100070605040b0a09080f0e0d0c").c_str());
    EXPECT_TRUE(DirectoryExists(first.c_str()));

    LogCapture log;
    EXPECT_EQ(CreateTemporaryCacheDirectory(base.c_str(), 3), "");
    EXPECT_EQ(log.Count("exists"), 3);
    SetUUIDService(nullptr);
}

TEST_F(UtilitiesTest, EngineFileKeepsItsPosition)
{
    EngineFile file;
    ASSERT_TRUE(file.Open("data.bin", kFileModeWrite));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Write("0123456789", 10));
    EXPECT_EQ(file.GetPosition(), 10u);
    file.SetOwnerWord(7);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.GetOwnerWord(), 0u);
    EXPECT_FALSE(file.IsOpen());

    ASSERT_TRUE(file.Open("data.bin", kFileModeRead));
    EXPECT_EQ(file.Size(), 10u);
    char buffer[8] = {};
    EXPECT_EQ(file.ReadAt(6, buffer, 8), 4u);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.ReadAt(2, buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "234");
    EXPECT_EQ(file.Read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "56");
    EXPECT_EQ(file.GetPosition(), 7u);

    EXPECT_FALSE(file.Open("missing", kFileModeRead));
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(UtilitiesTest, EngineFileRetriesTheOpenOnlyWhenAsked)
{
    FaultyLocalHandler handler(m_Folder / "slow");
    MakeFolder(m_Folder / "slow");
    WriteFileBytes(m_Folder / "slow/file", "ready");
    ASSERT_TRUE(FileSystemRootInstance()->Mount(&handler));

    handler.openFailuresLeft = 3;
    EngineFile once;
    EXPECT_FALSE(once.Open((m_Folder / "slow/file").c_str(), kFileModeRead));
    EXPECT_EQ(handler.openCalls, 1);

    handler.openCalls = 0;
    handler.openFailuresLeft = 3;
    EngineFile retried;
    EXPECT_TRUE(retried.Open((m_Folder / "slow/file").c_str(), kFileModeRead, kEngineFileRetryOpen));
    EXPECT_EQ(handler.openCalls, 4);
    retried.Close();

    handler.openCalls = 0;
    handler.openFailuresLeft = 10;
    EXPECT_FALSE(retried.Open((m_Folder / "slow/file").c_str(), kFileModeRead, kEngineFileRetryOpen));
    EXPECT_EQ(handler.openCalls, 5);

    // A close that fails is reported and still leaves the file closed.
    handler.openFailuresLeft = 0;
    handler.failClose = true;
    LogCapture log;
    ASSERT_TRUE(retried.Open((m_Folder / "slow/file").c_str(), kFileModeRead));
    EXPECT_FALSE(retried.Close());
    EXPECT_FALSE(retried.IsOpen());
    EXPECT_EQ(log.Count("Closing file"), 1);
    FileSystemRootInstance()->Unmount(&handler);
}
