#include "tools/Content/ContentObjects.h"

#include <cinttypes>
#include <cstring>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/TypeTreeJson.h"

namespace contentobjects
{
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
} // namespace contentobjects

const ContentObjects::ClassDefaults* ContentObjects::DefaultsOf(const ClassTypeRecord& type, std::string& error)
{
    const auto found = m_Defaults.find(&type);
    if (found != m_Defaults.end())
        return &found->second;
    Object* object = Object::Produce(&type, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
    {
        error = FormatToString("Could not create an object of the class \"%s\".", type.name);
        return nullptr;
    }
    object->ResetToDefaults();
    ClassDefaults& defaults = m_Defaults.emplace(&type, ClassDefaults{TypeTree(kMemTypeTree), {}}).first->second;
    GenerateTypeTree(*object, defaults.tree, 0);
    WriteObjectToBytes(*object, defaults.data, 0);
    Object::DestroyAndFree(object);
    return &defaults;
}

bool ContentObjects::Declare(const JsonSourceDocument& document, const JsonValue& objects, const std::string& fileName,
                             std::vector<Declared>& declared, std::string& error)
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
            if (std::strcmp(key, "class") != 0 && std::strcmp(key, "id") != 0 && std::strcmp(key, "fields") != 0)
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
        declared.push_back(
            Declared{id->value.GetInt64(), type, fields != entry.MemberEnd() ? &fields->value : nullptr});
    }
    return true;
}

bool ContentObjects::Convert(const JsonSourceDocument& document, const std::vector<Declared>& declared,
                             const std::string& fileName, std::string& error)
{
    using namespace contentobjects;
    // Every id known first, so that references may name objects further down.
    std::map<int64_t, const ClassTypeRecord*> classOfID;
    for (const Declared& object : declared)
        classOfID[object.pathID] = object.type;
    const JsonValue empty(rapidjson::kObjectType);
    for (const Declared& object : declared)
    {
        const int64_t pathID = object.pathID;
        const ClassTypeRecord& type = *object.type;
        const ClassDefaults* defaults = DefaultsOf(type, error);
        if (defaults == nullptr)
            return false;
        TypeTreeJsonSource where{&document, fileName, ObjectName(pathID, type)};
        std::vector<TypeTreeJsonReference> references;
        Converted converted{pathID, &type, defaults->tree, dynamic_array<uint8_t>(kMemTempAlloc)};
        if (!TypeTreeJsonToData(defaults->tree, defaults->data.data(), defaults->data.size(),
                                object.fields != nullptr ? *object.fields : empty, where, converted.data, &references,
                                error))
            return false;
        for (const TypeTreeJsonReference& reference : references)
        {
            const std::string prefix = FormatToString("%s:%zu: %s: \"%s\"", fileName.c_str(), reference.line,
                                                      where.objectName.c_str(), reference.member.c_str());
            if (reference.fileID != 0)
            {
                error = prefix + " names another file; references reach only objects of the same file";
                return false;
            }
            const auto target = classOfID.find(reference.pathID);
            if (target == classOfID.end())
            {
                error = prefix + FormatToString(" names object %" PRId64 ", which %s does not have", reference.pathID,
                                                fileName.c_str());
                return false;
            }
            const ClassTypeRecord* expected = ReferencedClass(reference.typeName);
            if (expected != nullptr && !IsDerivedFrom(*target->second, *expected))
            {
                error = prefix + FormatToString(" names %s, which is not a %s",
                                                ObjectName(reference.pathID, *target->second).c_str(), expected->name);
                return false;
            }
        }
        m_Objects.push_back(std::move(converted));
    }
    return true;
}

bool ContentObjects::AddDefault(const ClassTypeRecord& type, int64_t pathID, std::string& error)
{
    const ClassDefaults* defaults = DefaultsOf(type, error);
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
