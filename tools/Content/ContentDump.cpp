#include "tools/Content/ContentDump.h"

#include <cinttypes>

#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/TypeTreeJson.h"
#include "tools/Content/ClassLayout.h"

SerializedFile* OpenSerializedFile(const char* path, std::string& error)
{
    PersistentManager& manager = *PersistentManagerInstance();
    SerializedFile* file = manager.GetSerializedFile(path);
    if (file == nullptr)
    {
        const std::string reason = manager.GetLoadError(path);
        error = reason.empty() ? FormatToString("Could not open '%s'.", path) : reason;
    }
    return file;
}

bool SerializedFileToJson(const char* path, EngineString& text, std::string& error)
{
    SerializedFile* file = OpenSerializedFile(path, error);
    if (file == nullptr)
        return false;
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    file->CollectPathIDs(pathIDs);
    JsonDocument document;
    document.SetArray();
    JsonDocumentAllocator& allocator = document.GetAllocator();
    for (int64_t pathID : pathIDs)
    {
        const ClassTypeRecord* type = file->GetTypeOfObject(pathID);
        const std::string name =
            FormatToString("%s: object %" PRId64 " (%s)", path, pathID, type != nullptr ? type->name : "?");
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        const TypeTree* stored = nullptr;
        TypeTree generated(kMemTypeTree);
        if (type == nullptr || !file->ReadObjectData(pathID, bytes, &stored) ||
            (stored == nullptr && !GenerateClassLayout(*type, generated)))
        {
            error = name + ": could not be read";
            return false;
        }
        const TypeTree& tree = stored != nullptr ? *stored : generated;
        if (file->IsBigEndian())
            SwapObjectDataToHostOrder(tree, bytes.data(), bytes.size());
        JsonValue fields;
        std::string reason;
        if (!TypeTreeDataToJson(tree, bytes.data(), bytes.size(), fields, allocator, reason))
        {
            error = name + ": " + reason;
            return false;
        }
        JsonValue entry(rapidjson::kObjectType);
        entry.AddMember("class", JsonValue(type->name, allocator), allocator);
        entry.AddMember("id", JsonValue(static_cast<int64_t>(pathID)), allocator);
        entry.AddMember("fields", fields, allocator);
        document.PushBack(entry, allocator);
    }
    // A file that references others names them as a source does, by their place in the list.
    if (!file->GetExternals().empty())
    {
        JsonValue objects(rapidjson::kArrayType);
        objects.Swap(document);
        document.SetObject();
        JsonValue externals(rapidjson::kArrayType);
        for (const FileIdentifier& external : file->GetExternals())
            externals.PushBack(JsonValue(external.pathName.c_str(), allocator), allocator);
        document.AddMember("externals", externals, allocator);
        document.AddMember("objects", objects, allocator);
    }
    JsonValueToText(document, text, 1);
    return true;
}
