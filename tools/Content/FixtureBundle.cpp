#include "tools/Content/FixtureBundle.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <vector>

#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "tools/Content/SampleBundle.h"

namespace fixturebundle
{
namespace fs = std::filesystem;

constexpr const char* kGlobalSource = "Assets/Global.tessaly";
constexpr const char* kStartScene = "Assets/Scenes/Start.tessaly";
constexpr const char* kBuiltinResources = "Library/tessaly default resources";
constexpr int64_t kFirstScriptID = 2;
constexpr int64_t kFirstSupportTextID = 80000;
constexpr int64_t kFirstClipID = 100000;
constexpr const char* kPlaceholderTable = "<texts>\n  <text key=\"placeholder\">-</text>\n</texts>\n";

// Where a line of what the tool writes comes from, for the messages of the build.
struct Origin
{
    std::string file;
    size_t line = 0;
};

std::string Where(const Origin& origin)
{
    return origin.file + ":" + std::to_string(origin.line);
}

bool ReadFile(const std::string& path, std::string& text, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "Could not read '" + path + "'.";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteFile(const std::string& path, const std::string& text, std::string& error)
{
    std::error_code failed;
    fs::create_directories(fs::path(path).parent_path(), failed);
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
    {
        error = "Could not write '" + path + "'.";
        return false;
    }
    return true;
}

bool Copy(const std::string& from, const std::string& to, std::string& error)
{
    std::error_code failed;
    fs::create_directories(fs::path(to).parent_path(), failed);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, failed);
    if (failed)
    {
        error = "Could not copy '" + from + "' to '" + to + "': " + failed.message();
        return false;
    }
    return true;
}

std::string JsonString(const std::string& text)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.data(), rapidjson::SizeType(text.size()));
    return buffer.GetString();
}

std::string LowerAscii(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

// A parsed JSON file that keeps its text, so that what the tool changes in it keeps every line where it was.
struct Source
{
    std::string path;
    std::string text;
    JsonSourceDocument document;

    std::string At(const JsonValue& value, const std::string& reason) const
    {
        return path + ":" + std::to_string(document.LineOf(value)) + ": " + reason;
    }
    Origin OriginOf(const JsonValue& value) const { return Origin{path, document.LineOf(value)}; }
};

bool ReadSource(const std::string& path, Source& source, std::string& error)
{
    source.path = path;
    if (!ReadFile(path, source.text, error))
        return false;
    if (!source.document.Parse(source.text.data(), source.text.size()))
    {
        error = path + ":" + std::to_string(source.document.ErrorLine()) + ": " + source.document.ErrorReason();
        return false;
    }
    return true;
}

// A text of the manifest with the line it stands on.
struct Named
{
    std::string value;
    Origin origin;
};

bool ReadName(const Source& source, const JsonValue& value, const char* member, Named& named, std::string& error)
{
    if (!value.IsString())
    {
        error = source.At(value, FormatToString("\"%s\" must be a text", member));
        return false;
    }
    named = Named{std::string(value.GetString(), value.GetStringLength()), source.OriginOf(value)};
    return true;
}

bool ReadNames(const Source& source, const JsonValue& value, const char* member, std::vector<Named>& names,
               std::string& error)
{
    if (!value.IsArray())
    {
        error = source.At(value, FormatToString("\"%s\" must be a list of texts", member));
        return false;
    }
    for (const JsonValue& entry : value.GetArray())
    {
        Named named;
        if (!ReadName(source, entry, member, named, error))
            return false;
        names.push_back(std::move(named));
    }
    return true;
}

struct Manifest
{
    Source source;
    std::string folder;
    std::string sources;
    std::vector<Named> support, scenes, scripts, shaders, languages;
    std::optional<Named> globals, clipSource, clipNames;
    bool guiSkin = false;
};

bool ReadManifest(const std::string& path, Manifest& manifest, std::string& error)
{
    if (!ReadSource(path, manifest.source, error))
        return false;
    const Source& source = manifest.source;
    const JsonValue& root = source.document.Root();
    if (!root.IsObject())
    {
        error = source.At(root, "a manifest is an object");
        return false;
    }
    const fs::path folder = fs::path(path).parent_path();
    manifest.folder = folder.empty() ? std::string(".") : folder.string();
    manifest.sources = manifest.folder + "/fixtures";
    const std::map<std::string, std::vector<Named>*> lists = {{"support", &manifest.support},
                                                              {"scenes", &manifest.scenes},
                                                              {"scripts", &manifest.scripts},
                                                              {"shaders", &manifest.shaders},
                                                              {"languages", &manifest.languages}};
    for (const auto& member : root.GetObject())
    {
        const std::string key = member.name.GetString();
        const auto list = lists.find(key);
        Named named;
        if (list != lists.end())
        {
            if (!ReadNames(source, member.value, key.c_str(), *list->second, error))
                return false;
        }
        else if (key == "globals")
        {
            if (!ReadName(source, member.value, "globals", named, error))
                return false;
            manifest.globals = named;
        }
        else if (key == "guiSkin" && member.value.IsBool())
            manifest.guiSkin = member.value.GetBool();
        else if (key == "clips" && member.value.IsObject() && member.value.HasMember("source") &&
                 member.value.HasMember("names") && member.value.MemberCount() == 2)
        {
            Named names;
            if (!ReadName(source, member.value["source"], "source", named, error) ||
                !ReadName(source, member.value["names"], "names", names, error))
                return false;
            manifest.clipSource = named;
            manifest.clipNames = names;
        }
        else
        {
            error = source.At(member.value, "\"" + key + "\" is not a member of a manifest, or not of its form");
            return false;
        }
    }
    return true;
}

// The scripts of the global assets, each at its local id.
class Scripts
{
public:
    void Add(const Named& name) { m_Names.push_back(name); }
    std::optional<int64_t> Find(const std::string& name) const
    {
        for (size_t i = 0; i < m_Names.size(); i++)
        {
            if (m_Names[i].value == name)
                return kFirstScriptID + int64_t(i);
        }
        return std::nullopt;
    }
    const std::vector<Named>& Names() const { return m_Names; }

private:
    std::vector<Named> m_Names;
};

// A path Resources.Load finds a global object by.
struct ResourceEntry
{
    std::string path;
    int64_t pathID;
};

struct ShaderName
{
    int64_t pathID;
    std::string name;
};

// What a source gives the global assets besides its objects.
struct GlobalEntries
{
    std::vector<ResourceEntry> resources;
    std::vector<ShaderName> shaders;
};

const JsonValue* ObjectsOf(const JsonValue& root)
{
    if (root.IsArray())
        return &root;
    return root.IsObject() ? FindJsonMember(&root, "objects") : nullptr;
}

// The script names of every {"script": name} in the value, in the order the text has them.
void CollectScriptReferences(const JsonValue& value, std::vector<const JsonValue*>& references)
{
    if (value.IsObject())
    {
        if (value.MemberCount() == 1 && value.HasMember("script") && value["script"].IsString())
        {
            references.push_back(&value["script"]);
            return;
        }
        for (const auto& member : value.GetObject())
            CollectScriptReferences(member.value, references);
    }
    else if (value.IsArray())
    {
        for (const JsonValue& element : value.GetArray())
            CollectScriptReferences(element, references);
    }
}

// Replaces each match of the pattern in the text by what replace gives for its index, keeping the
// lines the match spanned; the count of matches.
template <class Replace> size_t ReplaceKeepingLines(std::string& text, const std::regex& pattern, Replace replace)
{
    std::string result;
    size_t count = 0;
    auto last = text.cbegin();
    for (std::sregex_iterator match(text.begin(), text.end(), pattern), end; match != end; ++match)
    {
        result.append(last, (*match)[0].first);
        std::string replacement = replace(count++, *match);
        replacement.append(size_t(std::count((*match)[0].first, (*match)[0].second, '\n')), '\n');
        result += replacement;
        last = (*match)[0].second;
    }
    result.append(last, text.cend());
    text = std::move(result);
    return count;
}

// The ids of the scripts the references name, a script the table lacks joining it when addsScripts; every
// reference needs a source that names the global assets among its externals.
bool ScriptIDsOf(const Source& source, const std::vector<const JsonValue*>& references, Scripts& scripts,
                 bool addsScripts, int scriptFile, std::vector<int64_t>& ids, std::string& error)
{
    for (const JsonValue* reference : references)
    {
        const std::string name(reference->GetString(), reference->GetStringLength());
        if (scriptFile < 0)
        {
            error = source.At(*reference, FormatToString("the script \"%s\" is named from a source whose "
                                                         "externals lack \"%s\"",
                                                         name.c_str(), kGlobalSource));
            return false;
        }
        if (!scripts.Find(name) && addsScripts && name.find('.') != std::string::npos)
            scripts.Add(Named{name, source.OriginOf(*reference)});
        const std::optional<int64_t> id = scripts.Find(name);
        if (!id)
        {
            error = source.At(
                *reference, FormatToString("the script \"%s\" is not among the manifest's \"scripts\"", name.c_str()));
            return false;
        }
        ids.push_back(*id);
    }
    return true;
}

// Puts the tool's numbers into a source: each {"script": name} becomes a reference to the script in the file
// of index scriptFile of the source (none when that is -1), a script the table lacks joining it when
// addsScripts; and, in a global source, takes each object's "resources" and "shaderName" out into entries.
bool ResolveSource(Source& source, Scripts& scripts, bool addsScripts, int scriptFile, GlobalEntries* entries,
                   std::string& error)
{
    const JsonValue& root = source.document.Root();
    const JsonValue* objects = ObjectsOf(root);
    if (objects == nullptr || !objects->IsArray())
    {
        error = source.At(root, "a source is a list of objects or {\"externals\", \"objects\"}");
        return false;
    }
    if (entries != nullptr && !root.IsArray())
    {
        error = source.At(root, "a source of global objects is a list of objects");
        return false;
    }
    std::vector<const JsonValue*> references;
    CollectScriptReferences(root, references);
    std::vector<int64_t> ids;
    if (!ScriptIDsOf(source, references, scripts, addsScripts, scriptFile, ids, error))
        return false;
    const std::regex scriptPattern(R"(\{\s*"script"\s*:\s*"[^"\\]*"\s*\})");
    const size_t replaced =
        ReplaceKeepingLines(source.text, scriptPattern,
                            [&](size_t index, const std::smatch&)
                            {
                                return index < ids.size()
                                           ? FormatToString("{\"m_FileID\": %d, \"m_PathID\": %lld}", scriptFile,
                                                            static_cast<long long>(ids[index]))
                                           : std::string();
                            });
    if (replaced != ids.size())
    {
        error = source.path + ": a script is named as {\"script\": \"Namespace.Class\"} and nothing else";
        return false;
    }

    size_t resourceMembers = 0;
    size_t shaderMembers = 0;
    for (const JsonValue& object : objects->GetArray())
    {
        const JsonValue* resources = FindJsonMember(&object, "resources");
        const JsonValue* shaderName = FindJsonMember(&object, "shaderName");
        if (resources == nullptr && shaderName == nullptr)
            continue;
        const JsonValue* id = FindJsonMember(&object, "id");
        if (entries == nullptr)
        {
            error = source.At(object, "only an object of the global assets is found by \"resources\" or "
                                      "\"shaderName\"");
            return false;
        }
        if (id == nullptr || !id->IsInt64())
        {
            error = source.At(object, "an object found by \"resources\" or \"shaderName\" needs its \"id\"");
            return false;
        }
        if (resources != nullptr)
        {
            std::vector<Named> paths;
            if (!ReadNames(source, *resources, "resources", paths, error))
                return false;
            for (const Named& path : paths)
                entries->resources.push_back(ResourceEntry{path.value, id->GetInt64()});
            resourceMembers++;
        }
        if (shaderName != nullptr)
        {
            Named name;
            if (!ReadName(source, *shaderName, "shaderName", name, error))
                return false;
            entries->shaders.push_back(ShaderName{id->GetInt64(), name.value});
            shaderMembers++;
        }
    }
    const auto removed = [](size_t, const std::smatch&) { return std::string(); };
    const std::regex resourcesPattern(R"((,\s*"resources"\s*:\s*\[[^\]]*\])|("resources"\s*:\s*\[[^\]]*\]\s*,))");
    const std::regex shaderPattern(R"((,\s*"shaderName"\s*:\s*"[^"\\]*")|("shaderName"\s*:\s*"[^"\\]*"\s*,))");
    if (ReplaceKeepingLines(source.text, resourcesPattern, removed) != resourceMembers ||
        ReplaceKeepingLines(source.text, shaderPattern, removed) != shaderMembers)
    {
        error = source.path + ": \"resources\" and \"shaderName\" are members of the list's objects alone";
        return false;
    }
    return true;
}

// A text asset of the global assets: its path below "Resources/", and the file its text is read from
// (none for a placeholder table).
struct Text
{
    std::string path;
    std::optional<std::string> file;
    Origin origin;
};

bool HasText(const std::vector<Text>& texts, const std::string& path)
{
    return std::any_of(texts.begin(), texts.end(), [&](const Text& text) { return text.path == path; });
}

// A placeholder table for every table of the text table settings that the texts lack in each language.
void AddPlaceholderTables(const std::vector<std::string>& languages, const std::vector<std::string>& tables,
                          const Origin& origin, std::vector<Text>& texts)
{
    for (const std::string& language : languages)
    {
        for (const std::string& table : tables)
        {
            const std::string path = "Languages/" + language + "_" + table + ".xml";
            if (!HasText(texts, path))
                texts.push_back(Text{path, std::nullopt, origin});
        }
    }
}

// The table names of the first text table settings among the objects.
std::vector<std::string> TableNamesOf(const JsonValue* objects)
{
    std::vector<std::string> names;
    if (objects == nullptr || !objects->IsArray())
        return names;
    for (const JsonValue& object : objects->GetArray())
    {
        const JsonValue* tables = FindJsonMember(FindJsonMember(&object, "fields"), "tableNames");
        if (tables == nullptr || !tables->IsArray())
            continue;
        for (const JsonValue& name : tables->GetArray())
        {
            if (name.IsString())
                names.emplace_back(name.GetString(), name.GetStringLength());
        }
        break;
    }
    return names;
}

// Every file below the folder, as paths relative to it, in order.
std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code failed;
    if (!fs::is_directory(folder, failed))
        return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, failed))
    {
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), folder).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The global assets' source, put together from pieces, with the origin of each of its lines.
class GlobalText
{
public:
    explicit GlobalText(const Origin& origin) : m_Text("["), m_Origins{origin} {}

    void AddObject(const std::string& object, const Origin& origin)
    {
        Separate();
        m_Text += "  " + object;
        m_Origins.back() = origin;
    }
    // The objects of a source's list, each line where the source has it.
    void AddList(const Source& source)
    {
        const size_t open = source.text.find('[');
        const size_t close = source.text.rfind(']');
        const JsonValue* objects = ObjectsOf(source.document.Root());
        if (open == std::string::npos || close == std::string::npos || objects == nullptr || objects->Empty())
            return;
        std::string list = source.text;
        list[open] = ' ';
        list[close] = ' ';
        Separate();
        m_Origins.pop_back();
        m_Text += list;
        const size_t lines = size_t(std::count(list.begin(), list.end(), '\n')) + 1;
        for (size_t line = 1; line <= lines; line++)
            m_Origins.push_back(Origin{source.path, line});
    }
    std::string Finish() const { return m_Text + "\n]\n"; }
    // The origin of the line, from 1.
    const Origin* OriginOf(size_t line) const
    {
        return line >= 1 && line <= m_Origins.size() ? &m_Origins[line - 1] : nullptr;
    }

private:
    void Separate()
    {
        if (m_Started)
            m_Text += ",";
        m_Started = true;
        m_Text += "\n";
        m_Origins.push_back(m_Origins.back());
    }

    std::string m_Text;
    std::vector<Origin> m_Origins;
    bool m_Started = false;
};

// A support set as its folder holds it.
struct SupportSet
{
    std::string folder;
    std::vector<std::string> languages;
    Origin languagesOrigin;
    std::unique_ptr<Source> objects;
};

bool ReadSupportSet(const std::string& folder, SupportSet& set, std::string& error)
{
    set.folder = folder;
    const std::string description = folder + "/set.json";
    if (fs::exists(description))
    {
        Source source;
        if (!ReadSource(description, source, error))
            return false;
        const JsonValue& root = source.document.Root();
        const JsonValue* languages = FindJsonMember(&root, "languages");
        if (!root.IsObject() || root.MemberCount() != (languages != nullptr ? 1u : 0u))
        {
            error = source.At(root, "a set's description is {\"languages\": [codes]}");
            return false;
        }
        if (languages != nullptr)
        {
            std::vector<Named> names;
            if (!ReadNames(source, *languages, "languages", names, error))
                return false;
            for (const Named& name : names)
                set.languages.push_back(name.value);
            set.languagesOrigin = source.OriginOf(*languages);
        }
    }
    const std::string objects = folder + "/objects.tessaly";
    if (fs::exists(objects))
    {
        set.objects = std::make_unique<Source>();
        if (!ReadSource(objects, *set.objects, error))
            return false;
    }
    return true;
}

// An object of a global source may not take an id the tool gives something it makes.
bool CheckIDsFree(const Source& source, const std::map<int64_t, std::string>& made, std::string& error)
{
    for (const JsonValue& object : ObjectsOf(source.document.Root())->GetArray())
    {
        const JsonValue* id = FindJsonMember(&object, "id");
        const auto taken = id != nullptr && id->IsInt64() ? made.find(id->GetInt64()) : made.end();
        if (taken != made.end())
        {
            error = source.At(*id, FormatToString("the id %lld is the one the tool gives %s",
                                                  static_cast<long long>(taken->first), taken->second.c_str()));
            return false;
        }
    }
    return true;
}

// The source paths of a source's "externals".
std::vector<std::string> ExternalsOf(const Source& source)
{
    std::vector<std::string> externals;
    const JsonValue* list = FindJsonMember(&source.document.Root(), "externals");
    if (list == nullptr || !list->IsArray())
        return externals;
    for (const JsonValue& external : list->GetArray())
    {
        if (external.IsString())
            externals.emplace_back(external.GetString(), external.GetStringLength());
    }
    return externals;
}

// The file index the source's references name the global assets by, or -1.
int GlobalFileIndexOf(const Source& source)
{
    const std::vector<std::string> externals = ExternalsOf(source);
    const auto found = std::find(externals.begin(), externals.end(), kGlobalSource);
    return found == externals.end() ? -1 : int(found - externals.begin()) + 1;
}

// The build's messages name the staged files; they are told as the files the fixture was written in.
class StageNames
{
public:
    StageNames(std::string stage, const GlobalText& global, const Manifest& manifest, std::vector<std::string> folders)
        : m_Stage(std::move(stage)), m_Global(global), m_Manifest(manifest.source.path), m_Folders(std::move(folders))
    {
    }

    std::string Tell(const std::string& message) const
    {
        const std::regex staged(std::regex_replace(m_Stage, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                                R"(/([^:'" ]+)(:(\d+))?)");
        std::string told;
        auto last = message.cbegin();
        for (std::sregex_iterator match(message.begin(), message.end(), staged), end; match != end; ++match)
        {
            told.append(last, (*match)[0].first);
            told += Original((*match)[1].str(), (*match)[3].matched ? std::stoul((*match)[3].str()) : 0);
            last = (*match)[0].second;
        }
        told.append(last, message.cend());
        return told;
    }

private:
    std::string Original(const std::string& path, size_t line) const
    {
        const std::string suffix = line > 0 ? ":" + std::to_string(line) : std::string();
        if (path == kGlobalSource)
        {
            const Origin* origin = m_Global.OriginOf(line);
            return origin != nullptr ? Where(*origin) : "the global assets of " + m_Manifest;
        }
        if (path == "bundle.json")
            return m_Manifest;
        for (const std::string& folder : m_Folders)
        {
            if (fs::exists(folder + "/" + path))
                return folder + "/" + path + suffix;
        }
        return m_Stage + "/" + path + suffix;
    }

    std::string m_Stage;
    const GlobalText& m_Global;
    std::string m_Manifest;
    std::vector<std::string> m_Folders;
};

std::string ScriptObject(const std::string& name, int64_t id)
{
    const size_t dot = name.rfind('.');
    const std::string className = name.substr(dot + 1);
    return FormatToString(
        "{\"class\": \"PravixScript\", \"id\": %lld, \"fields\": {\"m_Name\": %s, \"m_ClassName\": %s, "
        "\"m_Namespace\": %s, \"m_AssemblyName\": \"Game.dll\"}}",
        static_cast<long long>(id), JsonString(className).c_str(), JsonString(className).c_str(),
        JsonString(name.substr(0, dot)).c_str());
}

std::string ResourceEntryText(const std::string& key, int64_t id)
{
    return "{\"first\": " + JsonString(LowerAscii(key)) +
           ", \"second\": {\"m_FileID\": 1, \"m_PathID\": " + std::to_string(id) + "}}";
}

// The bundle's managers: those every fixture shares, with the fixture's scenes, scripts, resources and
// the shaders found by name.
bool WriteManagers(const std::string& sharedManagers, const std::vector<std::string>& scenes, const Scripts& scripts,
                   const std::vector<std::string>& resources, const std::vector<ShaderName>& shaders,
                   const std::string& path, std::string& error)
{
    std::string text;
    if (!ReadFile(sharedManagers, text, error))
        return false;
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("managers") ||
        !document["managers"].IsObject())
    {
        error = sharedManagers + ": the shared managers are {\"externals\", \"managers\": {...}}";
        return false;
    }
    auto& allocator = document.GetAllocator();
    rapidjson::Value& managers = document["managers"];
    const auto manager = [&](const char* name) -> rapidjson::Value&
    {
        if (!managers.HasMember(name))
            managers.AddMember(rapidjson::Value(name, allocator), rapidjson::Value(rapidjson::kObjectType), allocator);
        return managers[name];
    };
    const auto parsed = [&](const std::string& json)
    {
        rapidjson::Document value(&allocator);
        value.Parse(json.c_str(), json.size());
        return rapidjson::Value(value, allocator);
    };
    rapidjson::Value sceneList(rapidjson::kArrayType);
    for (const std::string& scene : scenes)
        sceneList.PushBack(rapidjson::Value(scene.c_str(), allocator), allocator);
    manager("BuildSettings").AddMember("scenes", sceneList, allocator);
    rapidjson::Value container(rapidjson::kArrayType);
    for (const std::string& entry : resources)
        container.PushBack(parsed(entry), allocator);
    manager("ResourceManager").AddMember("m_Container", container, allocator);
    rapidjson::Value scriptList(rapidjson::kArrayType);
    for (size_t i = 0; i < scripts.Names().size(); i++)
        scriptList.PushBack(parsed(FormatToString("{\"m_FileID\": 1, \"m_PathID\": %lld}",
                                                  static_cast<long long>(kFirstScriptID + int64_t(i)))),
                            allocator);
    manager("PravixManager").AddMember("m_Scripts", scriptList, allocator);
    if (!shaders.empty())
    {
        rapidjson::Value names(rapidjson::kArrayType);
        for (const ShaderName& shader : shaders)
            names.PushBack(
                parsed(FormatToString("{\"first\": {\"m_FileID\": 1, \"m_PathID\": %lld}, \"second\": %s}",
                                      static_cast<long long>(shader.pathID), JsonString(shader.name).c_str())),
                allocator);
        rapidjson::Value mapper(rapidjson::kObjectType);
        mapper.AddMember("m_ObjectToName", names, allocator);
        manager("ScriptMapper").AddMember("m_Shaders", mapper, allocator);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return WriteFile(path, std::string(buffer.GetString()) + "\n", error);
}

// A scene, or an asset source a scene names, with its scripts numbered, written into the stage.
bool StageObjectSource(const Manifest& manifest, const std::string& name, const std::string& stage, Scripts& scripts,
                       std::set<std::string>& staged, std::vector<std::string>& pending, std::string& error)
{
    if (!staged.insert(name).second)
        return true;
    Source source;
    if (!ReadSource(manifest.sources + "/" + name, source, error) ||
        !ResolveSource(source, scripts, false, GlobalFileIndexOf(source), nullptr, error))
        return false;
    for (const std::string& external : ExternalsOf(source))
    {
        if (external != kGlobalSource && external != kBuiltinResources)
            pending.push_back(external);
    }
    return WriteFile(stage + "/" + name, source.text, error);
}

bool ReadScripts(const Manifest& manifest, Scripts& scripts, std::string& error)
{
    for (const Named& script : manifest.scripts)
    {
        if (script.value.find('.') == std::string::npos)
        {
            error = Where(script.origin) + ": the script \"" + script.value + "\" is not \"Namespace.Class\"";
            return false;
        }
        if (scripts.Find(script.value))
        {
            error = Where(script.origin) + ": the script \"" + script.value + "\" is listed twice";
            return false;
        }
        scripts.Add(script);
    }
    return true;
}

// The fixture's own texts; the languages its tables are in.
std::vector<std::string> AddOwnTexts(const Manifest& manifest, std::vector<Text>& texts)
{
    std::vector<std::string> ownLanguages;
    const std::regex languageTable(R"(^Languages/([a-z]+)_[^/]+\.xml$)");
    for (const std::string& path : FilesBelow(manifest.sources + "/Resources"))
    {
        const std::string file = manifest.sources + "/Resources/" + path;
        texts.push_back(Text{path, file, Origin{file, 1}});
        std::smatch match;
        if (std::regex_match(path, match, languageTable) &&
            std::find(ownLanguages.begin(), ownLanguages.end(), match[1].str()) == ownLanguages.end())
            ownLanguages.push_back(match[1].str());
    }
    return ownLanguages;
}

// The support sets, in the manifest's order, with the texts they add, their languages' placeholder tables
// and their objects resolved.
bool ReadSets(const FixtureFolders& folders, const Manifest& manifest, const std::vector<std::string>& ownLanguages,
              const std::vector<std::string>& tables, std::vector<Text>& texts, Scripts& scripts,
              std::vector<SupportSet>& sets, GlobalEntries& setEntries, std::string& error)
{
    sets.resize(manifest.support.size());
    for (size_t i = 0; i < sets.size(); i++)
    {
        const std::string folder = folders.support + "/sets/" + manifest.support[i].value;
        if (!fs::is_directory(folder))
        {
            error = Where(manifest.support[i].origin) + ": there is no support set \"" + folder + "\"";
            return false;
        }
        SupportSet& set = sets[i];
        if (!ReadSupportSet(folder, set, error))
            return false;
        for (const std::string& path : FilesBelow(folder + "/Resources"))
        {
            if (!HasText(texts, path))
                texts.push_back(Text{path, folder + "/Resources/" + path, Origin{folder + "/Resources/" + path, 1}});
        }
        if (!set.languages.empty())
        {
            std::vector<std::string> setLanguages = set.languages;
            for (const std::string& language : ownLanguages)
            {
                if (std::find(setLanguages.begin(), setLanguages.end(), language) == setLanguages.end())
                    setLanguages.push_back(language);
            }
            AddPlaceholderTables(setLanguages, tables, set.languagesOrigin, texts);
        }
        if (set.objects && !ResolveSource(*set.objects, scripts, true, 0, &setEntries, error))
            return false;
    }
    return true;
}

// The global assets' scripts and texts; the texts of the support sets from their own id range.
bool AddScriptsAndTexts(const Scripts& scripts, const std::vector<Text>& texts, size_t ownTextCount, GlobalText& global,
                        std::vector<std::string>& resources, std::map<int64_t, std::string>& made, std::string& error)
{
    for (size_t i = 0; i < scripts.Names().size(); i++)
    {
        global.AddObject(ScriptObject(scripts.Names()[i].value, kFirstScriptID + int64_t(i)),
                         scripts.Names()[i].origin);
        made[kFirstScriptID + int64_t(i)] = "the script \"" + scripts.Names()[i].value + "\"";
    }
    int64_t id = kFirstScriptID + int64_t(scripts.Names().size());
    for (size_t i = 0; i < texts.size(); i++)
    {
        if (i == ownTextCount)
            id = kFirstSupportTextID;
        const Text& text = texts[i];
        std::string content = kPlaceholderTable;
        if (text.file && !ReadFile(*text.file, content, error))
        {
            error = Where(text.origin) + ": " + error;
            return false;
        }
        const std::string fileName = fs::path(text.path).filename().string();
        const std::string name = fileName.substr(0, fileName.find('.'));
        global.AddObject("{\"class\": \"TextAsset\", \"id\": " + std::to_string(id) + ", \"fields\": {\"m_Name\": " +
                             JsonString(name) + ", \"m_Script\": " + JsonString(content) + "}}",
                         text.origin);
        resources.push_back(ResourceEntryText(std::regex_replace(text.path, std::regex(R"(\.[^./]*$)"), ""), id));
        made[id++] = "the text \"" + text.path + "\"";
    }
    return true;
}

// One audio clip per line of the clip names, each from the manifest's clip source.
bool AddClips(const Manifest& manifest, GlobalText& global, std::vector<std::string>& resources,
              std::map<int64_t, std::string>& made, std::string& error)
{
    std::string names;
    if (!ReadFile(manifest.sources + "/" + manifest.clipNames->value, names, error))
    {
        error = Where(manifest.clipNames->origin) + ": " + error;
        return false;
    }
    int64_t clipID = kFirstClipID;
    size_t start = 0;
    for (size_t line = 1; start < names.size(); line++)
    {
        size_t end = names.find('\n', start);
        if (end == std::string::npos)
            end = names.size();
        std::string clip = names.substr(start, end - start);
        start = end + 1;
        if (!clip.empty() && clip.back() == '\r')
            clip.pop_back();
        if (clip.empty())
            continue;
        global.AddObject("{\"class\": \"AudioClip\", \"id\": " + std::to_string(clipID) +
                             ", \"source\": " + JsonString(manifest.clipSource->value) +
                             ", \"fields\": {\"m_Name\": " + JsonString(clip) + "}}",
                         Origin{manifest.sources + "/" + manifest.clipNames->value, line});
        resources.push_back(ResourceEntryText("Sounds/" + clip, clipID));
        made[clipID++] = "the clip \"" + clip + "\"";
    }
    return true;
}

// The stage's sources: the sets' folders, the fixture's sources, and the object sources its scenes refer to,
// following their references; the folders copied are added to originals and the scenes to scenes.
bool StageSources(const FixtureFolders& folders, const Manifest& manifest, const std::vector<SupportSet>& sets,
                  Scripts& scripts, std::vector<std::string>& originals, std::vector<std::string>& scenes,
                  std::string& error)
{
    const std::string& stage = folders.stage;
    std::error_code failed;
    fs::remove_all(stage, failed);
    for (const SupportSet& set : sets)
    {
        for (const fs::directory_entry& child : fs::directory_iterator(set.folder, failed))
        {
            if (child.is_directory() && child.path().filename() != "Resources")
            {
                if (!Copy(child.path().string(), stage + "/" + child.path().filename().string(), error))
                    return false;
            }
        }
        originals.push_back(set.folder);
    }
    if (fs::is_directory(manifest.sources) && !Copy(manifest.sources, stage, error))
        return false;
    std::set<std::string> staged;
    std::vector<std::string> pending;
    for (const Named& scene : manifest.scenes)
    {
        scenes.push_back(scene.value);
        if (!fs::exists(manifest.sources + "/" + scene.value))
        {
            error = Where(scene.origin) + ": the sources have no scene \"" + scene.value + "\"";
            return false;
        }
        if (!StageObjectSource(manifest, scene.value, stage, scripts, staged, pending, error))
            return false;
    }
    while (!pending.empty())
    {
        const std::string name = pending.back();
        pending.pop_back();
        if (fs::exists(manifest.sources + "/" + name) &&
            !StageObjectSource(manifest, name, stage, scripts, staged, pending, error))
            return false;
    }
    return true;
}

// The content the manifest names: its shaders and the game skin with its images.
bool StageContent(const FixtureFolders& folders, const Manifest& manifest, std::string& error)
{
    const std::string& stage = folders.stage;
    const std::string content = folders.content;
    for (const Named& shader : manifest.shaders)
    {
        if (!fs::exists(content + "/Shaders/" + shader.value))
        {
            error = Where(shader.origin) + ": the content has no shader source \"" + shader.value + "\"";
            return false;
        }
        if (!Copy(content + "/Shaders/" + shader.value, stage + "/Shaders/" + shader.value, error))
            return false;
    }
    if (!manifest.guiSkin)
        return true;
    if (!Copy(content + "/Builtin/GameSkin.tessaly", stage + "/Builtin/GameSkin.tessaly", error))
        return false;
    for (const std::string& image : FilesBelow(content + "/Textures/GameSkin"))
    {
        if (fs::path(image).extension() == ".png" &&
            !Copy(content + "/Textures/GameSkin/" + image, stage + "/Textures/GameSkin/" + image, error))
            return false;
    }
    return true;
}

bool Build(const FixtureFolders& folders, const Manifest& manifest, std::string& error)
{
    const Origin manifestOrigin{manifest.source.path, 1};
    Scripts scripts;
    if (!ReadScripts(manifest, scripts, error))
        return false;

    // The fixture's own texts, then its languages' placeholder tables.
    std::vector<Text> texts;
    const std::vector<std::string> ownLanguages = AddOwnTexts(manifest, texts);
    const size_t ownTextCount = texts.size();
    std::unique_ptr<Source> globals;
    std::vector<std::string> tables;
    if (manifest.globals)
    {
        globals = std::make_unique<Source>();
        if (!ReadSource(manifest.sources + "/" + manifest.globals->value, *globals, error))
            return false;
        tables = TableNamesOf(ObjectsOf(globals->document.Root()));
    }
    std::vector<std::string> languages;
    for (const Named& language : manifest.languages)
        languages.push_back(language.value);
    AddPlaceholderTables(languages, tables,
                         manifest.languages.empty() ? manifestOrigin : manifest.languages.front().origin, texts);

    std::vector<SupportSet> sets;
    GlobalEntries setEntries;
    if (!ReadSets(folders, manifest, ownLanguages, tables, texts, scripts, sets, setEntries, error))
        return false;
    GlobalEntries ownEntries;
    if (globals && !ResolveSource(*globals, scripts, false, 0, &ownEntries, error))
        return false;

    // The global assets: scripts, texts, the fixture's objects, the sets' objects, clips.
    GlobalText global(manifestOrigin);
    std::vector<std::string> resources;
    std::map<int64_t, std::string> made;
    if (!AddScriptsAndTexts(scripts, texts, ownTextCount, global, resources, made, error))
        return false;
    if (globals)
        global.AddList(*globals);
    for (const SupportSet& set : sets)
    {
        if (set.objects)
            global.AddList(*set.objects);
    }
    if (manifest.clipNames && !AddClips(manifest, global, resources, made, error))
        return false;
    if (globals && !CheckIDsFree(*globals, made, error))
        return false;
    for (const SupportSet& set : sets)
    {
        if (set.objects && !CheckIDsFree(*set.objects, made, error))
            return false;
    }
    for (const ResourceEntry& entry : ownEntries.resources)
        resources.push_back(ResourceEntryText(entry.path, entry.pathID));
    for (const ResourceEntry& entry : setEntries.resources)
    {
        const bool own = std::any_of(ownEntries.resources.begin(), ownEntries.resources.end(),
                                     [&](const ResourceEntry& mine) { return mine.path == entry.path; });
        if (!own)
            resources.push_back(ResourceEntryText(entry.path, entry.pathID));
    }
    std::vector<ShaderName> shaders = ownEntries.shaders;
    shaders.insert(shaders.end(), setEntries.shaders.begin(), setEntries.shaders.end());

    // The stage: the sets' folders, the fixture's sources, then what the tool writes.
    const std::string& stage = folders.stage;
    std::vector<std::string> originals{manifest.sources};
    std::vector<std::string> scenes{kStartScene};
    if (!StageSources(folders, manifest, sets, scripts, originals, scenes, error))
        return false;
    originals.push_back(folders.content);
    if (!Copy(folders.support + "/FixtureStart.tessaly", stage + "/" + kStartScene, error) ||
        !Copy(folders.content + "/Shaders/Internal-ErrorShader.shader.json",
              stage + "/Shaders/Internal-ErrorShader.shader.json", error) ||
        !WriteFile(stage + "/" + kGlobalSource, global.Finish(), error) ||
        !WriteManagers(folders.support + "/FixtureBundle.json", scenes, scripts, resources, shaders,
                       stage + "/bundle.json", error) ||
        !StageContent(folders, manifest, error))
        return false;

    if (!WriteSampleBundle((stage + "/bundle.json").c_str(), folders.data.c_str(), error))
    {
        error = StageNames(stage, global, manifest, originals).Tell(error);
        return false;
    }
    return true;
}
} // namespace fixturebundle

bool WriteFixtureBundle(const FixtureFolders& folders, std::string& error)
{
    using namespace fixturebundle;
    Manifest manifest;
    return ReadManifest(folders.manifest, manifest, error) && Build(folders, manifest, error);
}
