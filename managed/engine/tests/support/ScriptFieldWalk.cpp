#include "managed/engine/tests/support/ScriptFieldWalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "Platform/Pravix/Class.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandBuilder.h"
#include "Runtime/Scripting/Serialization/ScriptFieldCommandCache.h"

namespace TessalyEngine::testsupport
{
namespace
{
// The engine's own fields of every behaviour, which the content writes beside the script's.
const std::set<std::string> kBehaviourFields = {"m_GameObject", "m_Enabled", "m_Script", "m_Name", "m_EditorHideFlags"};
const std::map<int64_t, std::string> kNoScripts;

std::string ReadSource(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A source's objects: its root, or the root's "objects" beside its externals.
const JsonValue& ObjectsOf(const JsonSourceDocument& document)
{
    const JsonValue& root = document.Root();
    return root.IsArray() ? root : *FindJsonMember(&root, "objects");
}

// The scripts of the assembly a source declares, by their id there.
std::map<int64_t, std::string> DeclaredScripts(const JsonSourceDocument& document, const std::string& assembly,
                                               const std::function<std::string(const JsonValue& fields)>& scriptName)
{
    std::map<int64_t, std::string> scripts;
    for (const JsonValue& object : ObjectsOf(document).GetArray())
    {
        const JsonValue* fields = FindJsonMember(&object, "fields");
        const JsonValue* declared = FindJsonMember(fields, "m_AssemblyName");
        if (std::string(FindJsonMember(&object, "class")->GetString()) == "PravixScript" && declared != nullptr &&
            assembly == declared->GetString())
            scripts[FindJsonMember(&object, "id")->GetInt64()] = scriptName(*fields);
    }
    return scripts;
}
} // namespace

FieldNames SerializedFieldNames(pravix::Class* klass)
{
    ScriptFieldCommandList list(kMemTempAlloc);
    bool warned = false;
    BuildScriptFieldCommandList(klass, *GetBuiltInScriptFieldRoutines(kWriteCommandList), list, warned);
    FieldNames names;
    for (size_t i = 0; i < list.size(); i += 1 + list[i].nestedCount)
    {
        if (list[i].field.name != nullptr && list[i].field.name[0] != '\0')
            names.push_back(list[i].field.name);
    }
    return names;
}

FieldNames OwnSerializedFieldNames(pravix::Class* klass)
{
    const FieldNames all = SerializedFieldNames(klass);
    const FieldNames inherited = klass->parent != nullptr ? SerializedFieldNames(klass->parent) : FieldNames{};
    if (inherited.size() > all.size() || !std::equal(inherited.begin(), inherited.end(), all.begin()))
        return {"(not after its base's: " + ::testing::PrintToString(all) + ")"};
    return FieldNames(all.begin() + static_cast<std::ptrdiff_t>(inherited.size()), all.end());
}

FieldNames SplitFieldNames(const char* text)
{
    std::istringstream words(text);
    FieldNames names;
    for (std::string word; words >> word;)
        names.push_back(word);
    return names;
}

ScriptFieldWalk WalkScriptFields(const std::filesystem::path& assets, const std::string& assembly,
                                 const std::function<std::string(const JsonValue& fields)>& scriptName,
                                 const std::function<pravix::Class*(const std::string& name)>& findClass,
                                 const std::vector<std::filesystem::path>& moreFolders)
{
    ScriptFieldWalk walk;
    const std::string sharedName = "Assets/Shared.tessaly";
    JsonSourceDocument shared;
    const std::string sharedText = ReadSource(assets / "Shared.tessaly");
    if (!shared.Parse(sharedText.data(), sharedText.size()))
    {
        ADD_FAILURE() << "Shared.tessaly: " << shared.ErrorReason();
        return walk;
    }

    const std::map<int64_t, std::string> sharedScripts = DeclaredScripts(shared, assembly, scriptName);
    EXPECT_FALSE(sharedScripts.empty()) << assembly;

    std::vector<std::filesystem::path> folders = {assets};
    folders.insert(folders.end(), moreFolders.begin(), moreFolders.end());
    std::vector<std::filesystem::path> sources;
    for (const std::filesystem::path& folder : folders)
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        {
            if (entry.path().extension() == ".tessaly" || entry.path().extension() == ".prefab")
                sources.push_back(entry.path());
        }
    }
    std::sort(sources.begin(), sources.end());
    std::map<std::string, FieldNames> stored;
    for (const std::filesystem::path& path : sources)
    {
        JsonSourceDocument document;
        const std::string text = ReadSource(path);
        if (!document.Parse(text.data(), text.size()))
        {
            ADD_FAILURE() << path << ": " << document.ErrorReason();
            continue;
        }
        const bool isShared = path == assets / "Shared.tessaly";
        const std::map<int64_t, std::string> ownScripts = DeclaredScripts(document, assembly, scriptName);
        // The file id of the shared source in this one: 0 in itself, else its place among the externals.
        int64_t sharedFile = isShared ? 0 : -1;
        if (const JsonValue* externals =
                document.Root().IsObject() ? FindJsonMember(&document.Root(), "externals") : nullptr)
        {
            for (rapidjson::SizeType i = 0; i < externals->Size() && !isShared; ++i)
            {
                if (sharedName == (*externals)[i].GetString())
                    sharedFile = static_cast<int64_t>(i) + 1;
            }
        }
        for (const JsonValue& object : ObjectsOf(document).GetArray())
        {
            const JsonValue* fields = FindJsonMember(&object, "fields");
            const JsonValue* script = FindJsonMember(fields, "m_Script");
            // A text asset's m_Script is its text, not a script.
            if (script == nullptr || !script->IsObject())
                continue;
            const int64_t file = FindJsonMember(script, "m_FileID")->GetInt64();
            const std::map<int64_t, std::string>& scripts =
                file == sharedFile ? sharedScripts : (file == 0 ? ownScripts : kNoScripts);
            const auto found = scripts.find(FindJsonMember(script, "m_PathID")->GetInt64());
            if (found == scripts.end())
                continue;
            ++walk.objectsByScript[found->second];
            if (stored.count(found->second) == 0)
            {
                pravix::Class* klass = findClass(found->second);
                if (klass == nullptr)
                {
                    ADD_FAILURE() << "no class for " << found->second;
                    continue;
                }
                stored[found->second] = SerializedFieldNames(klass);
            }
            const FieldNames& names = stored[found->second];
            for (auto member = fields->MemberBegin(); member != fields->MemberEnd(); ++member)
            {
                const std::string field = member->name.GetString();
                if (kBehaviourFields.count(field) == 0 && std::find(names.begin(), names.end(), field) == names.end())
                    walk.unstored.push_back(path.filename().string() + ":" +
                                            std::to_string(document.LineOf(member->value)) + ": " + found->second +
                                            "." + field);
            }
        }
    }
    return walk;
}
} // namespace TessalyEngine::testsupport
