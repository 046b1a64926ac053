#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "tools/Content/ContentDump.h"
#include "tools/Content/FixtureBundle.h"
#include "tools/tests/ContentTestSupport.h"

namespace
{
// A game test's manifest beside its sources, a support folder with one set, and the content's error shader.
// Every object stands on a line of its own, so that a message's line names it.
class FixtureBundleTest : public ContentFolderTest
{
protected:
    FixtureBundleTest() : ContentFolderTest("fixture") {}

    void SetUp() override
    {
        ContentFolderTest::SetUp();
        WriteSources();
    }

    void WriteSources()
    {
        m_Folders = FixtureFolders{m_Folder + "/tests/fixture.json", m_Folder + "/support", m_Folder + "/content",
                                   m_Folder + "/stage", m_Folder + "/bundle/Data"};
        std::ifstream shader(TESSALY_CONTENT_DIR "/Shaders/Internal-ErrorShader.shader.json", std::ios::binary);
        WriteFile("content/Shaders/Internal-ErrorShader.shader.json",
                  std::string(std::istreambuf_iterator<char>(shader), std::istreambuf_iterator<char>()));
        WriteFile("support/FixtureBundle.json", R"({"externals": ["Assets/Global.tessaly"], "managers": {
            "PlayerSettings": {}, "InputManager": {}, "GraphicsSettings": {}, "QualitySettings": {},
            "RuntimeInitializeOnLoadManager": {}, "PravixManager": {"m_AssemblyNames": ["TessalyEngine.dll", "Game.dll"]}}})");
        WriteFile("support/FixtureStart.tessaly", "[]\n");
        WriteFile("support/sets/words/set.json", R"({"languages": ["de"]})");
        WriteFile("support/sets/words/objects.tessaly", R"([
  {"class": "GameObject", "id": 90000, "resources": ["Labels/Caption", "Items/Cap"], "fields": {"m_Name": "Cap", "m_Component": [{"component": {"m_FileID": 0, "m_PathID": 90001}}, {"component": {"m_FileID": 0, "m_PathID": 90002}}]}},
  {"class": "Transform", "id": 90001, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 90000}}},
  {"class": "PravixBehaviour", "id": 90002, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 90000}, "m_Script": {"script": "Game.KiteSprite"}}}
]
)");
        WriteFile("tests/fixture.json", R"({
  "support": ["words"],
  "scenes": ["Assets/Scenes/A.tessaly"],
  "scripts": ["Game.UILabel", "Game.TextTableSettings"],
  "globals": "Assets/Objects.globals",
  "languages": ["fr"]
}
)");
        WriteFile("tests/fixtures/Resources/Languages/en_General.xml",
                  "<texts>\n  <text key=\"hello\">Hello</text>\n</texts>\n");
        WriteFile("tests/fixtures/Assets/Objects.globals", R"([
  {"class": "PravixBehaviour", "id": 300, "resources": ["Languages/TextTables"], "fields": {"m_Name": "TextTables", "m_Script": {"script": "Game.TextTableSettings"}, "tableNames": ["General"]}},
  {"class": "GameObject", "id": 400, "resources": ["Labels/Caption", "Labels/Again"], "fields": {"m_Name": "Caption", "m_Component": [{"component": {"m_FileID": 0, "m_PathID": 401}}, {"component": {"m_FileID": 0, "m_PathID": 402}}]}},
  {"class": "Transform", "id": 401, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 400}}},
  {"class": "PravixBehaviour", "id": 402, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 400}, "m_Script": {"script": "Game.UILabel"}}}
]
)");
        WriteFile("tests/fixtures/Assets/Scenes/A.tessaly", R"({"externals": ["Assets/Global.tessaly"], "objects": [
  {"class": "GameObject", "id": 1, "fields": {"m_Name": "Label", "m_Component": [{"component": {"m_FileID": 0, "m_PathID": 2}}, {"component": {"m_FileID": 0, "m_PathID": 3}}]}},
  {"class": "Transform", "id": 2, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}}},
  {"class": "PravixBehaviour", "id": 3, "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Script": {"script": "Game.UILabel"}}}
]}
)");
    }

    std::string Path(const std::string& name) const { return m_Folder + "/" + name; }

    void WriteFile(const std::string& name, const std::string& text) const
    {
        const std::string path = Path(name);
        ASSERT_TRUE(CreateDirectoryRecursive(path.substr(0, path.rfind('/')).c_str()));
        ASSERT_TRUE(WriteBytesToFile(text.data(), text.size(), path.c_str()));
    }

    // The file's one line that holds the text, replaced by the other.
    void Replace(const std::string& name, const std::string& from, const std::string& to) const
    {
        EngineString text;
        ASSERT_TRUE(ReadTextFile(text, Path(name).c_str()));
        std::string edited(text.c_str(), text.size());
        const size_t at = edited.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        edited.replace(at, from.size(), to);
        WriteFile(name, edited);
    }

    // The objects of a written file, by local id.
    std::map<int64_t, std::string> Objects(const char* file, JsonSourceDocument& document) const
    {
        EngineString text;
        std::string error;
        EXPECT_TRUE(SerializedFileToJson((m_Folders.data + "/" + file).c_str(), text, error)) << error;
        EXPECT_TRUE(document.Parse(text.c_str(), text.size()));
        std::map<int64_t, std::string> objects;
        const JsonValue& root = document.Root();
        const JsonValue& list = root.IsObject() ? root["objects"] : root;
        for (const JsonValue& object : list.GetArray())
            objects[object["id"].GetInt64()] = object["class"].GetString();
        return objects;
    }

    FixtureFolders m_Folders;
};

const JsonValue* ObjectOfID(const JsonSourceDocument& document, int64_t id)
{
    const JsonValue& root = document.Root();
    const JsonValue& list = root.IsObject() ? root["objects"] : root;
    for (const JsonValue& object : list.GetArray())
    {
        if (object["id"].GetInt64() == id)
            return &object["fields"];
    }
    return nullptr;
}

std::string ReferenceText(const JsonValue& reference)
{
    return std::to_string(reference["m_FileID"].GetInt()) + ":" + std::to_string(reference["m_PathID"].GetInt64());
}

// The tool numbers the scripts (the manifest's, then the one only the set names), the texts (the fixture's own
// after the scripts, the placeholder tables of the manifest's and the set's languages from 80000), and lists
// each path a global object gives, the fixture's own winning over the set's.
TEST_F(FixtureBundleTest, TheToolNumbersWhatItMakesAndFindsEachObjectByThePathsItGives)
{
    std::string error;
    ASSERT_TRUE(WriteFixtureBundle(m_Folders, error)) << error;

    JsonSourceDocument assets;
    const std::map<int64_t, std::string> expected = {
        {1, "PreloadData"},       {2, "PravixScript"},       {3, "PravixScript"},  {4, "PravixScript"},
        {5, "TextAsset"},         {300, "PravixBehaviour"},  {400, "GameObject"},  {401, "Transform"},
        {402, "PravixBehaviour"}, {80000, "TextAsset"},      {80001, "TextAsset"}, {90000, "GameObject"},
        {90001, "Transform"},     {90002, "PravixBehaviour"}};
    EXPECT_EQ(Objects("globalgamemanagers.assets", assets), expected);
    const struct
    {
        int64_t id;
        const char* member;
        const char* value;
    } named[] = {{2, "m_ClassName", "UILabel"},    {3, "m_ClassName", "TextTableSettings"},
                 {4, "m_ClassName", "KiteSprite"}, {5, "m_Name", "en_General"},
                 {80000, "m_Name", "fr_General"},  {80001, "m_Name", "de_General"}};
    for (const auto& entry : named)
    {
        const JsonValue* fields = ObjectOfID(assets, entry.id);
        ASSERT_NE(fields, nullptr) << entry.id;
        EXPECT_STREQ((*fields)[entry.member].GetString(), entry.value) << entry.id;
    }
    EXPECT_EQ(ReferenceText((*ObjectOfID(assets, 300))["m_Script"]), "0:3");
    EXPECT_EQ(ReferenceText((*ObjectOfID(assets, 402))["m_Script"]), "0:2");
    EXPECT_EQ(ReferenceText((*ObjectOfID(assets, 90002))["m_Script"]), "0:4");
    EXPECT_STREQ((*ObjectOfID(assets, 80000))["m_Script"].GetString(),
                 "<texts>\n  <text key=\"placeholder\">-</text>\n</texts>\n");

    JsonSourceDocument level;
    Objects("level1", level);
    EXPECT_EQ(ReferenceText((*ObjectOfID(level, 3))["m_Script"]), "1:2");

    JsonSourceDocument managers;
    Objects("globalgamemanagers", managers);
    std::multimap<std::string, std::string> container;
    std::string scripts;
    for (const JsonValue& object :
         managers.Root().IsObject() ? managers.Root()["objects"].GetArray() : managers.Root().GetArray())
    {
        if (std::string(object["class"].GetString()) == "ResourceManager")
        {
            for (const JsonValue& entry : object["fields"]["m_Container"].GetArray())
                container.emplace(entry["first"].GetString(), ReferenceText(entry["second"]));
        }
        if (std::string(object["class"].GetString()) == "PravixManager")
        {
            for (const JsonValue& script : object["fields"]["m_Scripts"].GetArray())
                scripts += ReferenceText(script) + " ";
        }
    }
    const std::multimap<std::string, std::string> paths = {
        {"languages/en_general", "1:5"},   {"languages/fr_general", "1:80000"}, {"languages/de_general", "1:80001"},
        {"languages/texttables", "1:300"}, {"labels/caption", "1:400"},         {"labels/again", "1:400"},
        {"items/cap", "1:90000"}};
    EXPECT_EQ(container, paths);
    EXPECT_EQ(scripts, "1:2 1:3 1:4 ");
}

// A broken reference, or an id the tool gives, in any source is named with the file it was written in and its
// line, not the staged copy the build reads; the bundle is not written.
TEST_F(FixtureBundleTest, EachMistakeIsNamedWithTheFileAndLineItWasWrittenIn)
{
    const struct
    {
        const char* file;
        const char* from;
        const char* to;
        std::string named;
        const char* reason;
    } cases[] = {
        {"tests/fixtures/Assets/Scenes/A.tessaly", "\"Game.UILabel\"", "\"Game.Missing\"",
         "tests/fixtures/Assets/Scenes/A.tessaly:4: ", "the script \"Game.Missing\" is not among the manifest's"},
        {"tests/fixtures/Assets/Scenes/A.tessaly", "{\"m_FileID\": 0, \"m_PathID\": 2}",
         "{\"m_FileID\": 1, \"m_PathID\": 999}",
         "tests/fixtures/Assets/Scenes/A.tessaly:2: ", "names object 999, which the global assets of "},
        {"tests/fixtures/Assets/Objects.globals", "\"m_PathID\": 401", "\"m_PathID\": 499",
         "tests/fixtures/Assets/Objects.globals:3: ", "names object 499"},
        {"support/sets/words/objects.tessaly", "{\"m_FileID\": 0, \"m_PathID\": 90000}}}",
         "{\"m_FileID\": 0, \"m_PathID\": 90009}}}", "support/sets/words/objects.tessaly:3: ", "names object 90009"},
        {"tests/fixture.json", "\"words\"", "\"phrases\"", "tests/fixture.json:2: ", "there is no support set"},
        {"support/sets/words/objects.tessaly", "\"id\": 90001", "\"id\": 80000",
         "support/sets/words/objects.tessaly:3: ",
         "the id 80000 is the one the tool gives the text \"Languages/fr_General.xml\""},
        {"tests/fixture.json", "\"Assets/Scenes/A.tessaly\"", "\"Assets/Scenes/B.tessaly\"",
         "tests/fixture.json:3: ", "the sources have no scene \"Assets/Scenes/B.tessaly\""},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.named);
        RemovePathRecursively(m_Folder.c_str());
        WriteSources();
        Replace(entry.file, entry.from, entry.to);
        std::string error;
        EXPECT_FALSE(WriteFixtureBundle(m_Folders, error));
        EXPECT_EQ(error.rfind(Path(entry.named), 0), 0u) << error;
        EXPECT_NE(error.find(entry.reason), std::string::npos) << error;
        EXPECT_FALSE(FileExists((m_Folders.data + "/globalgamemanagers").c_str()));
    }
}
} // namespace
