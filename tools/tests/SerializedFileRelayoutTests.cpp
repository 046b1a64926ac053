#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "tools/Content/ClassLayout.h"
#include "tools/Content/ContentDump.h"
#include "tools/Content/SampleBundle.h"
#include "tools/Content/SerializedFileRelayout.h"
#include "tools/tests/ContentTestSupport.h"

namespace
{
// The sample's first scene as the fixture: it references the global assets and the scene's shared
// assets, and holds a script component with fields of its script's, one of them a reference into
// another file.
class RelayoutTest : public ContentFolderTest
{
protected:
    RelayoutTest() : ContentFolderTest("relayout") {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ContentFolderTest::SetUp());
        std::string error;
        ASSERT_TRUE(WriteSampleBundle((std::string(TESSALY_CONTENT_DIR) + "/bundle.json").c_str(),
                                      (m_Folder + "/Data").c_str(), error))
            << error;
        m_Level = m_Folder + "/Data/level0";
    }
    std::string Path(const std::string& name) const { return m_Folder + "/" + name; }

    std::string m_Level;
};

SerializedFile& Open(const std::string& path)
{
    SerializedFile* file = PersistentManagerInstance()->GetSerializedFile(path.c_str());
    EXPECT_NE(file, nullptr) << PersistentManagerInstance()->GetLoadError(path.c_str());
    return *file;
}

std::vector<std::string> ExternalsOf(SerializedFile& file)
{
    std::vector<std::string> paths;
    for (const FileIdentifier& external : file.GetExternals())
        paths.emplace_back(external.pathName.c_str());
    return paths;
}

// An object's bytes in host order, swapped with the layout the fixture stored them with.
std::vector<uint8_t> HostBytes(SerializedFile& file, int64_t pathID, const TypeTree& layout)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    EXPECT_TRUE(file.ReadObjectData(pathID, bytes, nullptr));
    if (file.IsBigEndian())
        SwapObjectDataToHostOrder(layout, bytes.data(), bytes.size());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string ReadText(const std::string& path)
{
    EngineString text;
    EXPECT_TRUE(ReadTextFile(text, path.c_str())) << path;
    return std::string(text.c_str(), text.size());
}

TEST_F(RelayoutTest, ARewriteKeepsEveryObjectItsDataAndTheFilesItReferences)
{
    SerializedFile& level = Open(m_Level);
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    level.CollectPathIDs(pathIDs);
    ASSERT_FALSE(level.GetExternals().empty());
    // The traveller's script component is stored with its script's fields.
    ASSERT_EQ(level.GetTypeOfObject(11), PravixBehaviour::GetStaticTypeRecord());
    std::string error;
    EngineString levelForm;
    ASSERT_TRUE(SerializedFileToJson(m_Level.c_str(), levelForm, error)) << error;

    const struct
    {
        const char* name;
        bool bigEndian;
        bool typeTrees;
    } layouts[] = {{"little-endian", false, true},
                   {"big-endian", true, true},
                   {"little-endian-bare", false, false},
                   {"big-endian-bare", true, false}};
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE(layout.name);
        SerializedFileWriter::Options options;
        options.bigEndian = layout.bigEndian;
        options.typeTrees = layout.typeTrees;
        const std::string out = Path(layout.name);
        size_t written = 0;
        ASSERT_TRUE(RelayoutSerializedFile(m_Level.c_str(), out.c_str(), options, written, error)) << error;
        EXPECT_EQ(written, pathIDs.size());

        SerializedFile& relaid = Open(out);
        EXPECT_EQ(relaid.IsBigEndian(), layout.bigEndian);
        EXPECT_EQ(relaid.HasTypeTrees(), layout.typeTrees);
        EXPECT_EQ(ExternalsOf(relaid), ExternalsOf(level));
        dynamic_array<int64_t> relaidIDs(kMemTempAlloc);
        relaid.CollectPathIDs(relaidIDs);
        ASSERT_EQ(std::vector<int64_t>(relaidIDs.begin(), relaidIDs.end()),
                  std::vector<int64_t>(pathIDs.begin(), pathIDs.end()));
        for (int64_t pathID : pathIDs)
        {
            EXPECT_EQ(relaid.GetTypeOfObject(pathID), level.GetTypeOfObject(pathID)) << pathID;
            dynamic_array<uint8_t> unused(kMemTempAlloc);
            const TypeTree* stored = nullptr;
            ASSERT_TRUE(level.ReadObjectData(pathID, unused, &stored));
            EXPECT_EQ(HostBytes(relaid, pathID, *stored), HostBytes(level, pathID, *stored)) << pathID;
        }
        // With type trees the file reads as the same objects, references and fields.
        if (layout.typeTrees)
        {
            EngineString form;
            ASSERT_TRUE(SerializedFileToJson(out.c_str(), form, error)) << error;
            EXPECT_EQ(std::string(form.c_str()), std::string(levelForm.c_str()));
        }
    }
}

// A file whose one external is also named by a GUID: the writer's file with a byte of the external's
// GUID set, which sits between its empty first text and its type.
std::string WithExternalGuid(const std::string& text, const std::string& externalPath)
{
    std::string bytes = text;
    const size_t at = bytes.find(std::string(1, '\0') + externalPath + std::string(1, '\0'));
    EXPECT_NE(at, std::string::npos);
    bytes[at + 1 - 4 - 16] = 1;
    return bytes;
}

TEST_F(RelayoutTest, ARewriteThatWouldLoseSomethingIsRefusedAndWritesNothing)
{
    std::string error;
    size_t written = 0;
    SerializedFileWriter::Options bare;
    bare.typeTrees = false;
    const std::string bareLevel = Path("bare");
    ASSERT_TRUE(RelayoutSerializedFile(m_Level.c_str(), bareLevel.c_str(), bare, written, error)) << error;

    // An object of a class this build does not know, stored with the layout of one it does.
    TypeTree layout(kMemTypeTree);
    ASSERT_TRUE(GenerateClassLayout(*GameObject::GetStaticTypeRecord(), layout));
    SerializedFileWriter unknownWriter(SerializedFileWriter::Options{});
    dynamic_array<uint8_t> data(kMemTempAlloc);
    data.resize_fill(64, 0);
    unknownWriter.AddObjectData(1, 99999, layout, data);
    const std::string unknown = Path("unknown-class");
    ASSERT_TRUE(unknownWriter.WriteToFile(unknown.c_str()));

    SerializedFileWriter::Options onePath;
    onePath.externals = {"globalgamemanagers.assets"};
    SerializedFileWriter guidWriter(onePath);
    guidWriter.AddObjectData(1, GameObject::GetStaticTypeRecord()->classID, layout, data);
    const dynamic_array<uint8_t> guidFile = guidWriter.Write();
    const std::string guid = Path("external-guid");
    const std::string guidBytes = WithExternalGuid(
        std::string(reinterpret_cast<const char*>(guidFile.data()), guidFile.size()), "globalgamemanagers.assets");
    ASSERT_TRUE(WriteBytesToFile(guidBytes.data(), guidBytes.size(), guid.c_str()));

    SerializedFileWriter::Options bigEndian;
    bigEndian.bigEndian = true;
    SerializedFileWriter::Options trees;
    const struct
    {
        const char* what;
        std::string input;
        SerializedFileWriter::Options options;
        const char* reason;
    } cases[] = {
        {"a script component without its layout, into the other byte order", bareLevel, bigEndian,
         "object 11 (PravixBehaviour): a script component stored without type trees can only be copied as it is"},
        {"a script component without its layout, with type trees", bareLevel, trees,
         "object 11 (PravixBehaviour): a script component stored without type trees"},
        {"an object of an unknown class", unknown, trees,
         "holds objects of class 99999, which this build does not know"},
        {"an external named by a GUID", guid, trees, "the external \"globalgamemanagers.assets\" is named by more"},
    };
    const std::string out = Path("out");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytesToFile("untouched", 9, out.c_str()));
        error.clear();
        EXPECT_FALSE(RelayoutSerializedFile(c.input.c_str(), out.c_str(), c.options, written, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.input), std::string::npos) << error;
        EXPECT_EQ(ReadText(out), "untouched");
    }

    // Copied as it is, the script component's data need no layout.
    ASSERT_TRUE(RelayoutSerializedFile(bareLevel.c_str(), out.c_str(), bare, written, error)) << error;
    EXPECT_EQ(ReadText(out), ReadText(bareLevel));
}
} // namespace
