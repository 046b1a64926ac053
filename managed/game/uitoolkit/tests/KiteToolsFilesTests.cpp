#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"

namespace Game
{
namespace
{
// The persistent data folder inside a temporary folder.
class KiteToolsFilesTest : public UiToolkitTest
{
protected:
    // Preferences kept in memory for the test.
    KiteToolsFilesTest() { world.SetSystemTexts("", ""); }

    // The player's file-system root over fake platform folders, for the test's life.
    struct FileRoot : filesystemtest::FileSystemRootTest
    {
        void TestBody() override {}
        using FileSystemRootTest::m_Folder;
        using FileSystemRootTest::m_Platform;
    };

    static pravix::Array<uint8_t>* Bytes(const std::string& text)
    {
        auto* bytes = pravix::Array<uint8_t>::New(static_cast<int32_t>(text.size()));
        for (size_t i = 0; i < text.size(); i++)
            bytes->Data()[i] = static_cast<uint8_t>(text[i]);
        return bytes;
    }
    static std::string Text(pravix::Array<uint8_t>* bytes)
    {
        return bytes == nullptr ? "<null>" : std::string(reinterpret_cast<const char*>(bytes->Data()), bytes->Length());
    }
    std::string Documents(const std::string& name) const { return m_Root.m_Platform.m_Documents + "/" + name; }
    std::string Outside(const std::string& name) const { return m_Root.m_Folder / name; }

    FileRoot m_Root;
};

TEST_F(KiteToolsFilesTest, SavedBytesLoadBackAndNullDeletes)
{
    ASSERT_TRUE(KiteTools::FileAccessAllowed());
    EXPECT_TRUE(KiteTools::SaveBytes(pravix::Str("slot"), nullptr)) << "no file yet";
    EXPECT_EQ(Text(KiteTools::LoadBytes(pravix::Str("slot"))), "<null>");
    ASSERT_TRUE(KiteTools::SaveBytes(pravix::Str("slot"), Bytes(std::string("a\0b\xff", 4))));
    EXPECT_EQ(Text(KiteTools::LoadBytes(pravix::Str("slot"))), std::string("a\0b\xff", 4));
    ASSERT_TRUE(KiteTools::SaveBytes(pravix::Str("slot"), Bytes("x")));
    EXPECT_EQ(filesystemtest::ReadFileBytes(Documents("slot")), "x");
    EXPECT_FALSE(filesystemtest::PathIsThere(Documents("slot.partial")));
    EXPECT_TRUE(KiteTools::SaveBytes(pravix::Str("slot"), nullptr));
    EXPECT_FALSE(filesystemtest::PathIsThere(Documents("slot")));
}

TEST_F(KiteToolsFilesTest, NamesThatLeaveThePersistentFolderAreRefused)
{
    filesystemtest::WriteFileBytes(Outside("outside"), "kept");
    for (const char* name : {"../outside", "..", "a/b", "a\\b", ""})
    {
        ExpectLoggedLine(std::string("Not a plain file name: ") + name);
        EXPECT_FALSE(KiteTools::SaveBytes(pravix::Str(name), Bytes("new"))) << name;
        EXPECT_FALSE(KiteTools::SaveBytes(pravix::Str(name), nullptr)) << name;
        EXPECT_EQ(KiteTools::LoadBytes(pravix::Str(name)), nullptr) << name;
    }
    EXPECT_EQ(filesystemtest::ReadFileBytes(Outside("outside")), "kept");
}

TEST_F(KiteToolsFilesTest, AFileThatCannotBeWrittenIsAnErrorAndLeavesTheOldOne)
{
    ASSERT_TRUE(KiteTools::SaveBytes(pravix::Str("slot"), Bytes("old")));
    // A folder in the staging file's place makes its creation fail.
    filesystemtest::MakeFolder(Documents("slot.partial"));
    ExpectLoggedLine("Could not open \"" + Documents("slot.partial") + "\": Is a directory");
    LogCapture log;
    EXPECT_FALSE(KiteTools::SaveBytes(pravix::Str("slot"), Bytes("new")));
    EXPECT_EQ(Text(KiteTools::LoadBytes(pravix::Str("slot"))), "old");
    EXPECT_EQ(log.Count("slot.partial"), 1) << "the error names the file";
}

TEST_F(KiteToolsFilesTest, TheSoundVolumeIsReadOnceAndWrittenOnlyWhenItChanges)
{
    TessalyEngine::PlayerPrefs::DeleteKey(pravix::Str("Sound"));
    KiteTools::SetSoundVolume(1.0f);
    EXPECT_FALSE(TessalyEngine::PlayerPrefs::HasKey(pravix::Str("Sound"))) << "1.0 is the cached value";
    KiteTools::SetSoundVolume(0.25f);
    EXPECT_EQ(TessalyEngine::PlayerPrefs::GetFloat(pravix::Str("Sound"), 1.0f), 0.25f);
    TessalyEngine::PlayerPrefs::SetFloat(pravix::Str("Sound"), 0.75f);
    EXPECT_EQ(KiteTools::GetSoundVolume(), 0.25f) << "read once";
    KiteTools::SetSoundVolume(1.0f);
    EXPECT_EQ(TessalyEngine::PlayerPrefs::GetFloat(pravix::Str("Sound"), 0.0f), 1.0f);
}

TEST_F(KiteToolsFilesTest, RandomRangeInclusiveReachesBothBounds)
{
    EXPECT_EQ(KiteTools::RandomRangeInclusive(4, 4), 4);
    bool seen[4] = {};
    for (int i = 0; i < 200; i++)
    {
        const int32_t value = KiteTools::RandomRangeInclusive(1, 3);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 3);
        seen[value] = true;
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST_F(KiteToolsFilesTest, KeyCaptionsCoverTheTableAndKeypadKeysShareTheirMainKeys)
{
    for (int32_t key : {37, 65, 90, 123, 126, 297, 299, 7, 350})
        EXPECT_EQ(KiteTools::KeyCaption(key), nullptr) << key;
    const std::pair<int32_t, int32_t> shared[] = {{13, 271}, {42, 268}, {43, 270}, {45, 269},
                                                  {46, 266}, {47, 267}, {61, 272}};
    for (auto [main, keypad] : shared)
    {
        ASSERT_NE(KiteTools::KeyCaption(main), nullptr) << main;
        EXPECT_EQ(KiteTools::KeyCaption(main)->ToUTF8(), KiteTools::KeyCaption(keypad)->ToUTF8()) << main;
    }
    EXPECT_EQ(KiteTools::KeyCaption(47)->ToUTF8(), "/");
    EXPECT_EQ(KiteTools::KeyCaption(92)->ToUTF8(), "\\");
    EXPECT_EQ(KiteTools::KeyCaption('a')->ToUTF8(), "A");
    // Apart from the seven pairs every caption is its key's own.
    std::map<std::string, int32_t> owners;
    int32_t captioned = 0;
    for (int32_t key = 0; key < 400; key++)
    {
        if (pravix::String* caption = KiteTools::KeyCaption(key))
        {
            captioned++;
            auto [at, fresh] = owners.emplace(caption->ToUTF8(), key);
            const bool pair =
                std::find(std::begin(shared), std::end(shared), std::make_pair(at->second, key)) != std::end(shared);
            EXPECT_TRUE(fresh || pair) << key << " repeats " << at->second;
        }
    }
    EXPECT_EQ(captioned, 6 + 5 + 27 + 32 + 1 + 41 + 9 + 27);
}

TEST_F(KiteToolsFilesTest, TextSetOnTheClipboardComesBack)
{
    KiteTools::SetClipboardText(pravix::Str("copied text"));
    EXPECT_EQ(KiteTools::GetClipboardText()->ToUTF8(), "copied text");
    KiteTools::SetClipboardText(pravix::Str(""));
    EXPECT_EQ(KiteTools::GetClipboardText()->ToUTF8(), "copied text") << "an empty text copies nothing";
}
} // namespace
} // namespace Game
