#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Pravix/SystemType.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"

namespace TessalyEngine::testsupport
{
using FieldNames = std::vector<std::string>;

// The fields the serializer writes for the class, its bases' first, as the content tool and the player's
// loader see them (callbacks left out).
FieldNames SerializedFieldNames(pravix::Class* klass);

// Those the class adds to its base's.
FieldNames OwnSerializedFieldNames(pravix::Class* klass);

// The names of a field table's row, written as one text with spaces between them.
FieldNames SplitFieldNames(const char* text);

struct ScriptFieldWalk
{
    // "file:line: Script.field" for each field a source sets that its script's class does not store.
    std::vector<std::string> unstored;
    // The objects of each script the sources hold, by the script's name.
    std::map<std::string, size_t> objectsByScript;
};

// Walks every source under `assets` (the folder of the shared source) and under each of `moreFolders` for
// the objects of the scripts of `assembly` that the shared source or the object's own source declares,
// naming each script from its declaration's fields and finding its class by that name.
ScriptFieldWalk WalkScriptFields(const std::filesystem::path& assets, const std::string& assembly,
                                 const std::function<std::string(const JsonValue& fields)>& scriptName,
                                 const std::function<pravix::Class*(const std::string& name)>& findClass,
                                 const std::vector<std::filesystem::path>& moreFolders = {});
} // namespace TessalyEngine::testsupport
