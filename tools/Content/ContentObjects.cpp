#include "tools/Content/ContentObjects.h"

#include <filesystem>

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <optional>

#include "Runtime/Audio/clip/AudioClip.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Scripting/PravixScript.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/TypeTreeJson.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "tools/Content/MaterialPropertyCheck.h"
#include "tools/Content/MeshGeometryCheck.h"
#include "tools/Content/PngImage.h"
#include "tools/Content/PngTextureImport.h"
#include "tools/Content/ShaderAsset.h"
#include "tools/Content/SpriteGeometry.h"
#include "tools/Content/WavClipImport.h"

namespace contentobjects
{
// A "source" names a file below the content folder: relative, and with no ".." step out of it.
bool StaysInFolder(const std::string& path)
{
    const std::filesystem::path relative(path);
    if (relative.is_absolute() || relative.has_root_name())
        return false;
    for (const std::filesystem::path& step : relative.lexically_normal())
    {
        if (step == "..")
            return false;
    }
    return true;
}

struct Source
{
    const JsonSourceDocument& document;
    const std::string& fileName;

    std::string At(const JsonValue& value, const std::string& reason) const
    {
        return FormatToString("%s:%zu: %s", fileName.c_str(), document.LineOf(value), reason.c_str());
    }
};

std::string ObjectName(int64_t pathID, const ClassTypeRecord& type)
{
    return FormatToString("object %" PRId64 " (%s)", pathID, type.name);
}

// The class a stored reference type names: "PPtr<Transform>" names Transform.
const ClassTypeRecord* ReferencedClass(const std::string& typeName)
{
    if (typeName.size() < 6 || typeName.compare(0, 5, "PPtr<") != 0 || typeName.back() != '>')
        return nullptr;
    const std::string name = typeName.substr(5, typeName.size() - 6);
    return FindTypeByName(name.c_str());
}

// The member's string, or "" when the fields do not give it.
std::string StringField(const JsonValue* fields, const char* name)
{
    if (fields == nullptr || !fields->IsObject())
        return {};
    const auto member = fields->FindMember(name);
    return member != fields->MemberEnd() && member->value.IsString()
               ? std::string(member->value.GetString(), member->value.GetStringLength())
               : std::string();
}

// The file index and local id a script component's "m_Script" names; a path id of 0 when it names none.
std::pair<int32_t, int64_t> ScriptReferenceOf(const JsonValue* fields)
{
    if (fields == nullptr || !fields->IsObject())
        return {0, 0};
    const auto script = fields->FindMember("m_Script");
    if (script == fields->MemberEnd() || !script->value.IsObject())
        return {0, 0};
    const auto fileID = script->value.FindMember("m_FileID");
    const auto pathID = script->value.FindMember("m_PathID");
    if (pathID == script->value.MemberEnd() || !pathID->value.IsInt64())
        return {0, 0};
    const bool hasFile = fileID != script->value.MemberEnd() && fileID->value.IsInt();
    return {hasFile ? fileID->value.GetInt() : 0, pathID->value.GetInt64()};
}
} // namespace contentobjects

const ContentObjects::ClassDefaults* ContentObjects::DefaultsOf(const ClassTypeRecord& type, const ScriptName* script,
                                                                std::string& error)
{
    const auto key = std::make_pair(&type, script != nullptr ? *script : ScriptName{});
    const auto found = m_Defaults.find(key);
    if (found != m_Defaults.end())
        return &found->second;
    PravixScript* scriptObject = nullptr;
    if (script != nullptr)
    {
        scriptObject = static_cast<PravixScript*>(
            Object::Produce(PravixScript::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
        scriptObject->ResetToDefaults();
        scriptObject->SetClassName(script->assembly.c_str(), script->nameSpace.c_str(), script->className.c_str());
        scriptObject->RebuildCache();
        if (scriptObject->GetScriptClass() == nullptr)
        {
            error = FormatToString("the script class \"%s\" is not in the managed assembly \"%s\"",
                                   scriptObject->GetFullClassName().c_str(), script->assembly.c_str());
            Object::DestroyAndFree(scriptObject);
            return nullptr;
        }
    }
    Object* object = Object::Produce(&type, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
    {
        error = FormatToString("Could not create an object of the class \"%s\".", type.name);
        if (scriptObject != nullptr)
            Object::DestroyAndFree(scriptObject);
        return nullptr;
    }
    object->ResetToDefaults();
    if (scriptObject != nullptr)
    {
        auto* behaviour = static_cast<PravixBehaviour*>(object);
        behaviour->SetScript(scriptObject->GetInstanceID(), nullptr, scriptObject);
        if (behaviour->GetInstance() == nullptr)
        {
            error = FormatToString("the script class \"%s\" is not a class of script components",
                                   scriptObject->GetFullClassName().c_str());
            Object::DestroyAndFree(object);
            Object::DestroyAndFree(scriptObject);
            return nullptr;
        }
    }
    ClassDefaults& defaults = m_Defaults.emplace(key, ClassDefaults{TypeTree(kMemTypeTree), {}}).first->second;
    GenerateTypeTree(*object, defaults.tree, 0);
    WriteObjectToBytes(*object, defaults.data, 0);
    Object::DestroyAndFree(object);
    if (scriptObject != nullptr)
        Object::DestroyAndFree(scriptObject);
    return &defaults;
}

bool ContentObjects::Declare(const JsonSourceDocument& document, const JsonValue& objects, const std::string& fileName,
                             const std::string& contentFolder, std::vector<Declared>& declared, std::string& error)
{
    using namespace contentobjects;
    const Source source{document, fileName};
    if (!objects.IsArray())
    {
        error = source.At(objects, "the objects must be an array");
        return false;
    }
    std::map<int64_t, const ClassTypeRecord*> classOfID;
    for (const JsonValue& entry : objects.GetArray())
    {
        if (!entry.IsObject())
        {
            error = source.At(entry, "each object must be {\"class\", \"id\", \"fields\"}");
            return false;
        }
        for (const auto& member : entry.GetObject())
        {
            const char* key = member.name.GetString();
            if (std::strcmp(key, "class") != 0 && std::strcmp(key, "id") != 0 && std::strcmp(key, "fields") != 0 &&
                std::strcmp(key, "source") != 0)
            {
                error = source.At(member.value, FormatToString("unknown key \"%s\" of an object", key));
                return false;
            }
        }
        const auto className = entry.FindMember("class");
        const auto id = entry.FindMember("id");
        if (className == entry.MemberEnd() || !className->value.IsString())
        {
            error = source.At(entry, "the object's \"class\" must be a class name");
            return false;
        }
        const ClassTypeRecord* type = FindTypeByName(className->value.GetString());
        if (type == nullptr || type->isAbstract)
        {
            error = source.At(className->value, FormatToString("\"%s\" is not a class this build can create",
                                                               className->value.GetString()));
            return false;
        }
        if (id == entry.MemberEnd() || !id->value.IsInt64() || id->value.GetInt64() <= 0)
        {
            error = source.At(id != entry.MemberEnd() ? id->value : entry,
                              "the object's \"id\" must be a local id above 0");
            return false;
        }
        if (!classOfID.emplace(id->value.GetInt64(), type).second)
        {
            error = source.At(id->value, FormatToString("two objects have the id %" PRId64, id->value.GetInt64()));
            return false;
        }
        const auto fields = entry.FindMember("fields");
        const JsonValue* fieldsValue = fields != entry.MemberEnd() ? &fields->value : nullptr;
        const auto sourceMember = entry.FindMember("source");
        if (sourceMember == entry.MemberEnd())
        {
            declared.push_back(Declared{id->value.GetInt64(), type, fieldsValue, nullptr, std::string()});
            continue;
        }
        const std::string name = ObjectName(id->value.GetInt64(), *type);
        if (type != Shader::GetStaticTypeRecord() && type != Texture2D::GetStaticTypeRecord() &&
            type != AudioClip::GetStaticTypeRecord())
        {
            error =
                source.At(sourceMember->value,
                          name + ": only a Shader, a Texture2D or an AudioClip takes its content from a \"source\"");
            return false;
        }
        if (!sourceMember->value.IsString() || sourceMember->value.GetStringLength() == 0 ||
            !contentobjects::StaysInFolder(sourceMember->value.GetString()))
        {
            error = source.At(sourceMember->value,
                              name + ": \"source\" is a path relative to the content folder, inside it");
            return false;
        }
        if (type == Shader::GetStaticTypeRecord() && fieldsValue != nullptr)
        {
            error = source.At(*fieldsValue, name + ": a shader from a \"source\" takes its fields from that file");
            return false;
        }
        declared.push_back(Declared{id->value.GetInt64(), type, fieldsValue, &sourceMember->value,
                                    contentFolder + "/" + sourceMember->value.GetString()});
    }
    return true;
}

namespace contentobjects
{
// Every declared object by file and path id, so that references may name objects further down. Index 0 is
// this file, index k its k-th external.
class DeclaredIndex
{
public:
    DeclaredIndex(const std::vector<ContentObjects::Declared>& declared,
                  const std::vector<ContentObjects::External>& externals)
        : m_Files(externals.size() + 1)
    {
        for (const ContentObjects::Declared& object : declared)
            m_Files[0][object.pathID] = &object;
        for (size_t file = 0; file < externals.size(); file++)
        {
            for (const ContentObjects::Declared& object : *externals[file].declared)
                m_Files[file + 1][object.pathID] = &object;
        }
    }

    const ContentObjects::Declared* Find(int32_t fileID, int64_t pathID) const
    {
        if (fileID < 0 || static_cast<size_t>(fileID) >= m_Files.size())
            return nullptr;
        const auto found = m_Files[static_cast<size_t>(fileID)].find(pathID);
        return found != m_Files[static_cast<size_t>(fileID)].end() ? found->second : nullptr;
    }

private:
    std::vector<std::map<int64_t, const ContentObjects::Declared*>> m_Files;
};

// Each reference names a file in the list, an object that file has, of the class the field takes; a
// material's shader built from its source has the properties the material sets.
bool CheckReferences(const JsonSourceDocument& document, const ContentObjects::Declared& object,
                     const std::string& fileName, const std::string& objectName,
                     const std::vector<ContentObjects::External>& externals, const DeclaredIndex& index,
                     const std::vector<TypeTreeJsonReference>& references, std::string& error)
{
    for (const TypeTreeJsonReference& reference : references)
    {
        const std::string prefix = FormatToString("%s:%zu: %s: \"%s\"", fileName.c_str(), reference.line,
                                                  objectName.c_str(), reference.member.c_str());
        if (reference.fileID < 0 || static_cast<size_t>(reference.fileID) > externals.size())
        {
            error = prefix + FormatToString(" names file %d, which is not in the list of %zu \"externals\"",
                                            reference.fileID, externals.size());
            return false;
        }
        const std::string& targetFile =
            reference.fileID == 0 ? fileName : externals[static_cast<size_t>(reference.fileID - 1)].fileName;
        const ContentObjects::Declared* target = index.Find(reference.fileID, reference.pathID);
        if (target == nullptr)
        {
            error = prefix + FormatToString(" names object %" PRId64 ", which %s does not have", reference.pathID,
                                            targetFile.c_str());
            return false;
        }
        const ClassTypeRecord* expected = ReferencedClass(reference.typeName);
        if (expected != nullptr && !IsDerivedFrom(*target->type, *expected))
        {
            const std::string where =
                reference.fileID == 0 ? std::string() : FormatToString(" of %s", targetFile.c_str());
            error = prefix + FormatToString(" names %s%s, which is not a %s",
                                            ObjectName(reference.pathID, *target->type).c_str(), where.c_str(),
                                            expected->name);
            return false;
        }
        // Only a shader the tool builds from its source is known here; any other is not checked.
        if (IsDerivedFrom(*object.type, *Material::GetStaticTypeRecord()) && reference.member == "m_Shader" &&
            !target->sourcePath.empty() &&
            !CheckMaterialProperties(document, *object.fields, fileName, objectName, target->sourcePath, error))
            return false;
    }
    return true;
}
} // namespace contentobjects

bool ContentObjects::Convert(const JsonSourceDocument& document, const std::vector<Declared>& declared,
                             const std::string& fileName, const std::vector<External>& externals, std::string& error)
{
    using namespace contentobjects;
    const DeclaredIndex index(declared, externals);
    const JsonValue empty(rapidjson::kObjectType);
    for (const Declared& object : declared)
    {
        const int64_t pathID = object.pathID;
        const ClassTypeRecord& type = *object.type;
        if (object.source != nullptr)
        {
            Converted converted{pathID, &type, TypeTree(kMemTypeTree), dynamic_array<uint8_t>(kMemTempAlloc)};
            if (!ConvertSourced(document, object, fileName, converted, error))
                return false;
            m_Objects.push_back(std::move(converted));
            continue;
        }
        // A script component's layout depends on its script: the script object it names gives the class.
        std::optional<ScriptName> script;
        if (IsDerivedFrom(type, *PravixBehaviour::GetStaticTypeRecord()))
        {
            const auto [fileID, scriptID] = contentobjects::ScriptReferenceOf(object.fields);
            const Declared* target = index.Find(fileID, scriptID);
            if (target != nullptr && target->type == PravixScript::GetStaticTypeRecord())
                script =
                    ScriptName{StringField(target->fields, "m_AssemblyName"),
                               StringField(target->fields, "m_Namespace"), StringField(target->fields, "m_ClassName")};
        }
        const ClassDefaults* defaults = DefaultsOf(type, script ? &*script : nullptr, error);
        if (defaults == nullptr)
        {
            if (script)
                error = FormatToString("%s:%zu: %s: ", fileName.c_str(), document.LineOf(*object.fields),
                                       ObjectName(pathID, type).c_str()) +
                        error;
            return false;
        }
        TypeTreeJsonSource where{&document, fileName, ObjectName(pathID, type)};
        std::vector<TypeTreeJsonReference> references;
        Converted converted{pathID, &type, defaults->tree, dynamic_array<uint8_t>(kMemTempAlloc)};
        if (!TypeTreeJsonToData(defaults->tree, defaults->data.data(), defaults->data.size(),
                                object.fields != nullptr ? *object.fields : empty, where, converted.data, &references,
                                error) ||
            !CheckReferences(document, object, fileName, where.objectName, externals, index, references, error))
            return false;
        std::string reason;
        if (IsDerivedFrom(type, *Mesh::GetStaticTypeRecord()) &&
            !CheckStoredMeshGeometry(converted.tree, converted.data, reason))
        {
            error = FormatToString("%s:%zu: %s: its stored geometry does not read back whole: %s", fileName.c_str(),
                                   object.fields != nullptr ? document.LineOf(*object.fields) : 0,
                                   where.objectName.c_str(), reason.c_str());
            return false;
        }
        if (IsDerivedFrom(type, *Sprite::GetStaticTypeRecord()) &&
            FindJsonMember(FindJsonMember(object.fields, "m_RD"), "vertices") == nullptr)
        {
            const auto texture =
                std::find_if(references.begin(), references.end(),
                             [](const TypeTreeJsonReference& r) { return r.member == "m_RD.texture"; });
            const Declared* picture =
                texture != references.end() ? index.Find(texture->fileID, texture->pathID) : nullptr;
            if (!FillSpriteQuad(document, object, fileName, picture, converted, error))
                return false;
        }
        m_Objects.push_back(std::move(converted));
    }
    return true;
}

bool ContentObjects::FillSpriteQuad(const JsonSourceDocument& document, const Declared& object,
                                    const std::string& fileName, const Declared* texture, Converted& converted,
                                    std::string& error)
{
    const std::string name = contentobjects::ObjectName(object.pathID, *object.type);
    const size_t line = object.fields != nullptr ? document.LineOf(*object.fields) : 0;
    if (texture == nullptr || texture->type != Texture2D::GetStaticTypeRecord() || texture->sourcePath.empty())
    {
        error = FormatToString("%s:%zu: %s: a sprite without its geometry needs a texture made from a \"source\" in "
                               "\"m_RD\".\"texture\"",
                               fileName.c_str(), line, name.c_str());
        return false;
    }
    PngImage picture;
    std::string reason;
    JsonDocument generated;
    if (!DecodePngFile(texture->sourcePath.c_str(), Texture2D::kMaxSize, picture, reason) ||
        !BuildSpriteQuadFields(object.fields, picture.width, picture.height, generated, reason))
    {
        error = FormatToString("%s:%zu: %s: %s", fileName.c_str(), line, name.c_str(), reason.c_str());
        return false;
    }
    dynamic_array<uint8_t> filled(kMemTempAlloc);
    const TypeTreeJsonSource where{nullptr, fileName, name};
    if (!TypeTreeJsonToData(converted.tree, converted.data.data(), converted.data.size(), generated, where, filled,
                            nullptr, error))
        return false;
    converted.data = std::move(filled);
    return true;
}

bool ContentObjects::ConvertSourced(const JsonSourceDocument& document, const Declared& object,
                                    const std::string& fileName, Converted& converted, std::string& error)
{
    const std::string name = contentobjects::ObjectName(object.pathID, *object.type);
    if (object.type == Shader::GetStaticTypeRecord())
    {
        if (BuildShaderAsset(object.sourcePath.c_str(), &m_Glsl, converted.tree, converted.data, error))
            return true;
        error = FormatToString("%s:%zu: %s: ", fileName.c_str(), document.LineOf(*object.source), name.c_str()) + error;
        return false;
    }
    const ClassDefaults* defaults = DefaultsOf(*object.type, nullptr, error);
    if (defaults == nullptr)
        return false;
    converted.tree = defaults->tree;
    const TypeTreeJsonSource where{&document, fileName, name};
    if (object.type == AudioClip::GetStaticTypeRecord())
        return ImportWavClip(object.sourcePath, *object.source, object.fields, where, defaults->tree, defaults->data,
                             m_ResourceFileName, m_ResourceBytes, converted.data, error);
    return ImportPngTexture(object.sourcePath, *object.source, object.fields, where, defaults->tree, defaults->data,
                            converted.data, error);
}

std::pair<int32_t, int64_t> ContentObjects::ScriptReferenceOf(const Declared& object)
{
    if (!IsDerivedFrom(*object.type, *PravixBehaviour::GetStaticTypeRecord()))
        return {0, 0};
    return contentobjects::ScriptReferenceOf(object.fields);
}

bool ContentObjects::AddDefault(const ClassTypeRecord& type, int64_t pathID, std::string& error)
{
    const ClassDefaults* defaults = DefaultsOf(type, nullptr, error);
    if (defaults == nullptr)
        return false;
    m_Objects.push_back(Converted{pathID, &type, defaults->tree, defaults->data});
    return true;
}

void ContentObjects::AddTo(SerializedFileWriter& writer) const
{
    for (const Converted& object : m_Objects)
        writer.AddObjectData(object.pathID, object.type->classID, object.tree, object.data);
}
