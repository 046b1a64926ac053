#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Serialize/tests/SerializeTestSupport.h"
#include "Runtime/Serialize/tests/support/HandMadeFixtures.h"
#include "Runtime/Testing/LogCapture.h"

namespace
{
class SerializedFileTest : public PersistentManagerTest
{
protected:
    // The InitializeRead result of the bytes as a file.
    int Open(const dynamic_array<uint8_t>& bytes, const char* name = "fixture.assets")
    {
        const std::string path = PathFor(name);
        WriteFile(path, bytes);
        SerializedFile* file = new SerializedFile();
        const int result = file->InitializeRead(path.c_str(), PersistentManager::kCacheSize, 0, 0, -1);
        file->Release();
        return result;
    }

    SerializeTestAsset* Load(const dynamic_array<uint8_t>& bytes, int64_t pathID = 1)
    {
        const std::string path = PathFor("fixture.assets");
        WriteFile(path, bytes);
        const int32_t id = Manager().GetInstanceIDFromPathAndFileID(path.c_str(), pathID);
        return static_cast<SerializeTestAsset*>(Manager().LoadObject(id));
    }
};

struct VersionCase
{
    uint32_t version;
    bool bigEndian;
};

class SerializedFileVersionTest : public SerializedFileTest, public testing::WithParamInterface<VersionCase>
{
};

// Every layout from 2 to 17 in both byte orders yields its object through the checked read (the stored
// two-field layout differs from the class's, so fields it lacks keep their reset values).
TEST_P(SerializedFileVersionTest, HandMadeFileOpensAndYieldsItsObject)
{
    HandMadeFixture fixture;
    fixture.version = GetParam().version;
    fixture.bigEndian = GetParam().bigEndian;
    fixture.objects = {HandMadeObject{3, 0x01020304, 2.5f}, HandMadeObject{9, -5, -1.25f}};
    LogCapture log;
    SerializeTestAsset* first = Load(fixture.Build(), 3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Number, 0x01020304);
    EXPECT_FLOAT_EQ(first->m_Ratio, 2.5f);
    EXPECT_STREQ(first->m_Name.c_str(), "default");
    SerializeTestAsset* second = Load(fixture.Build(), 9);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Number, -5);
    EXPECT_FLOAT_EQ(second->m_Ratio, -1.25f);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
}

std::vector<VersionCase> AllVersions()
{
    std::vector<VersionCase> cases;
    for (uint32_t version = 2; version <= 17; version++)
    {
        cases.push_back({version, false});
        cases.push_back({version, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, SerializedFileVersionTest, testing::ValuesIn(AllVersions()),
                         [](const testing::TestParamInfo<VersionCase>& info) {
                             return "V" + std::to_string(info.param.version) +
                                    (info.param.bigEndian ? "BigEndian" : "LittleEndian");
                         });

TEST_F(SerializedFileTest, HeaderVersionGates)
{
    HandMadeFixture fixture;
    dynamic_array<uint8_t> bytes = fixture.Build();
    EXPECT_EQ(Open(bytes), serializedfile::kReadSuccess);
    for (const auto& [version, expected] : std::vector<std::pair<uint8_t, int>>{{1, -1}, {0, -1}, {18, 1}, {200, 1}})
    {
        bytes[11] = version;
        EXPECT_EQ(Open(bytes), expected) << int(version);
    }
}

TEST_F(SerializedFileTest, VersionTooNewGivesTheLoadErrorText)
{
    HandMadeFixture fixture;
    dynamic_array<uint8_t> bytes = fixture.Build();
    bytes[11] = 18;
    const std::string path = PathFor("new.assets");
    WriteFile(path, bytes);
    EXPECT_EQ(Manager().GetLoadError(path.c_str()),
              "Failed to load '" + path +
                  "' because its serialized file version is higher than what this version of Tessaly supports.");
    bytes[11] = 1;
    WriteFile(path, bytes);
    EXPECT_EQ(Manager().GetLoadError(path.c_str()), "Unknown error occurred while loading '" + path + "'.");
    const std::string missing = PathFor("missing.assets");
    EXPECT_EQ(Manager().GetLoadError(missing.c_str()),
              "Failed to load '" + missing + "' because it cannot be opened: " + std::strerror(ENOENT) + ".");
}

TEST_F(SerializedFileTest, OtherBuildTargetIsRefusedWithItsNumber)
{
    HandMadeFixture fixture;
    fixture.version = 8;
    fixture.targetPlatform = 2;
    LogCapture log;
    EXPECT_EQ(Open(fixture.Build()), serializedfile::kReadInvalid);
    EXPECT_TRUE(log.Contains("The file can not be loaded because it was created for another build target that is not "
                             "compatible with this platform.\n"
                             "Please make sure to build AssetBundles using the build target platform that it is used "
                             "by.\nFile's Build target is: 2\n"));
}

TEST_F(SerializedFileTest, OldLayoutWithTooManyChildrenOrTooDeepIsRefused)
{
    const char* const invalid = "Fatal error while reading file. Header is invalid!";
    HandMadeFixture wide;
    wide.version = 9;
    wide.rootChildCount = 5001;
    {
        LogCapture log;
        EXPECT_EQ(Open(wide.Build()), serializedfile::kReadInvalid);
        EXPECT_EQ(log.Count(invalid), 1);
    }
    HandMadeFixture deep;
    deep.version = 11;
    deep.extraDepth = 48;
    EXPECT_EQ(Open(deep.Build()), serializedfile::kReadSuccess);
    deep.extraDepth = 49;
    LogCapture log;
    EXPECT_EQ(Open(deep.Build()), serializedfile::kReadInvalid);
    EXPECT_EQ(log.Count(invalid), 1);
}

TEST_F(SerializedFileTest, DifferentStrippedFlagsOfOneTypeAreRefused)
{
    HandMadeFixture fixture;
    fixture.version = 16;
    fixture.objects = {HandMadeObject{1}, HandMadeObject{2}};
    fixture.objects[1].stripped = 1;
    LogCapture log;
    const std::string path = PathFor("fixture.assets");
    EXPECT_EQ(Open(fixture.Build()), serializedfile::kReadInvalid);
    EXPECT_TRUE(log.Contains("Invalid serialized file. File: \"" + path + "\""));
}

TEST_F(SerializedFileTest, VersionTextIsCheckedOnlyWithoutTypeTrees)
{
    struct Case
    {
        bool typeTrees;
        const char* text;
        int expected;
    } cases[] = {
        {false, "anything at all\n2", 0},
        {false, "anything at all\n3", -1},
        {false, GetBuildVersionText(), 0},
        {false, "9.4.1f1", -1},
        {true, "9.4.1f1", 0},
    };
    for (const Case& c : cases)
    {
        HandMadeFixture fixture;
        fixture.typeTrees = c.typeTrees;
        fixture.versionText = c.text;
        LogCapture log;
        EXPECT_EQ(Open(fixture.Build()), c.expected) << c.text;
        if (c.expected != 0)
        {
            EXPECT_TRUE(log.Contains(std::string("Invalid serialized file version. File: \"") +
                                     PathFor("fixture.assets") + "\". Expected version: " + GetBuildVersionText() +
                                     ". Actual version: " + c.text + "."));
        }
    }
    HandMadeFixture empty;
    empty.typeTrees = false;
    empty.versionText = "other";
    empty.objects.clear();
    EXPECT_EQ(Open(empty.Build()), 0);
}

// Sizes, counts and offsets that the file cannot hold: refused, never read past.
TEST_F(SerializedFileTest, HeaderAndTablesAreCheckedAgainstTheFile)
{
    HandMadeFixture fixture;
    const dynamic_array<uint8_t> good = fixture.Build();
    auto patched = [&good](size_t at, std::initializer_list<uint8_t> bytes)
    {
        dynamic_array<uint8_t> copy = good;
        size_t i = at;
        for (uint8_t byte : bytes)
            copy[i++] = byte;
        return copy;
    };
    // After the header: the version text and its zero byte, platform, trees byte, then the type count.
    const size_t typeCount = 20 + fixture.versionText.size() + 1 + 4 + 1;
    struct Case
    {
        const char* what;
        dynamic_array<uint8_t> bytes;
    } cases[] = {
        {"metadata size past the file", patched(0, {0x00, 0x01, 0x00, 0x00})},
        {"file size past the bytes there", patched(4, {0x00, 0x10, 0x00, 0x00})},
        {"data offset past the file size", patched(12, {0x7F, 0x00, 0x00, 0x00})},
        {"endianness 2", patched(16, {2})},
        {"negative type count", patched(typeCount, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"huge type count", patched(typeCount, {0x00, 0x00, 0x00, 0x10})},
        {"huge tree node count", patched(typeCount + 4 + 4 + 1 + 2 + 16, {0x00, 0x00, 0x00, 0x40})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Open(c.bytes), serializedfile::kReadInvalid) << c.what;
    dynamic_array<uint8_t> truncated = good;
    truncated.resize(good.size() - 4);
    EXPECT_EQ(Open(truncated), serializedfile::kReadInvalid) << "file shorter than its header says";
}

TEST_F(SerializedFileTest, ObjectDataPastTheFileIsRefused)
{
    HandMadeFixture fixture;
    fixture.version = 8;
    dynamic_array<uint8_t> bytes = fixture.Build();
    // Version 8 keeps its data before the metadata block: an object may not reach into it.
    const size_t byteSizeOffset = bytes.size() - 1 - 4 - 2 - 2 - 4 - 4;
    EXPECT_EQ(Open(bytes), serializedfile::kReadSuccess);
    bytes[byteSizeOffset] = 9;
    EXPECT_EQ(Open(bytes), serializedfile::kReadInvalid);
}
} // namespace
