#include "tools/Content/SerializedFileRelayout.h"

#include <cinttypes>
#include <deque>
#include <map>
#include <tuple>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "tools/Content/ClassLayout.h"
#include "tools/Content/ContentDump.h"

namespace serializedfilerelayout
{
struct Relaid
{
    int64_t pathID;
    int32_t classID;
    TypeTree tree;
    dynamic_array<uint8_t> data;
};

std::string ObjectName(const char* path, int64_t pathID, const ClassTypeRecord& type)
{
    return FormatToString("%s: object %" PRId64 " (%s)", path, pathID, type.name);
}

bool NamedByPathOnly(const FileIdentifier& external)
{
    return external.type == 0 && external.guid[0] == 0 && external.guid[1] == 0 && external.guid[2] == 0 &&
           external.guid[3] == 0;
}

// Every object of the file in host byte order with the layout it was stored with.
bool ReadObjects(const char* path, SerializedFile& file, bool layoutNeeded, std::deque<Relaid>& objects,
                 std::string& error)
{
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    file.CollectPathIDs(pathIDs);
    // The writer keeps one layout per class, and per script for script components.
    std::map<std::tuple<int32_t, int32_t, int64_t>, const Relaid*> firstOfType;
    for (int64_t pathID : pathIDs)
    {
        const ClassTypeRecord& type = *file.GetTypeOfObject(pathID);
        Relaid& object = objects.emplace_back(Relaid{pathID, type.classID, TypeTree(kMemTypeTree), {}});
        const TypeTree* stored = nullptr;
        if (!file.ReadObjectData(pathID, object.data, &stored))
        {
            error = ObjectName(path, pathID, type) + ": could not be read";
            return false;
        }
        if (stored == nullptr && layoutNeeded && IsDerivedFrom(type, *PravixBehaviour::GetStaticTypeRecord()))
        {
            error = ObjectName(path, pathID, type) +
                    ": a script component stored without type trees can only be copied as it is (the same byte "
                    "order, no type trees): its layout is its script's";
            return false;
        }
        // Without type trees the data follow this build's layout of the class. A script component copied as it
        // is goes through the same layout twice, swapped there and back.
        if (stored != nullptr)
            object.tree = *stored;
        else if (!GenerateClassLayout(type, object.tree))
        {
            error = ObjectName(path, pathID, type) + ": this build makes no objects of its class";
            return false;
        }
        if (file.IsBigEndian())
            SwapObjectDataToHostOrder(object.tree, object.data.data(), object.data.size());
        SerializedObjectIdentifier script;
        if (IsDerivedFrom(type, *PravixBehaviour::GetStaticTypeRecord()))
        {
            int32_t classID = 0;
            MemLabel label = kMemBaseObject;
            file.GetObjectInfo(pathID, classID, script, label);
        }
        const auto [first, added] = firstOfType.emplace(
            std::make_tuple(type.classID, script.serializedFileIndex, script.localIdentifierInFile), &object);
        if (!added && !TypeTree::Equal(first->second->tree.Root(), object.tree.Root()))
        {
            error = FormatToString("%s: objects %" PRId64 " and %" PRId64
                                   " of class %s are stored with different layouts; a written file holds one "
                                   "layout per class, and per script for script components",
                                   path, first->second->pathID, pathID, type.name);
            return false;
        }
    }
    return true;
}
} // namespace serializedfilerelayout

bool RelayoutSerializedFile(const char* input, const char* output, SerializedFileWriter::Options options,
                            size_t& written, std::string& error)
{
    using namespace serializedfilerelayout;
    SerializedFile* file = OpenSerializedFile(input, error);
    if (file == nullptr)
        return false;
    for (const SerializedType& type : file->GetTypes())
    {
        if (type.type == nullptr || type.type->factory == nullptr)
        {
            error = FormatToString("%s: holds objects of class %d, which this build does not know", input,
                                   type.persistentClassID);
            return false;
        }
    }
    options.externals.clear();
    for (const FileIdentifier& external : file->GetExternals())
    {
        if (!NamedByPathOnly(external))
        {
            error = FormatToString("%s: the external \"%s\" is named by more than its path, which a written file "
                                   "does not keep",
                                   input, external.pathName.c_str());
            return false;
        }
        options.externals.emplace_back(external.pathName.c_str(), external.pathName.size());
    }
    std::deque<Relaid> objects;
    const bool layoutNeeded = options.typeTrees || options.bigEndian != file->IsBigEndian();
    if (!ReadObjects(input, *file, layoutNeeded, objects, error))
        return false;
    SerializedFileWriter writer(options);
    for (const Relaid& object : objects)
        writer.AddObjectData(object.pathID, object.classID, object.tree, object.data);
    const dynamic_array<uint8_t> bytes = writer.Write();
    if (bytes.empty() || !WriteBytesToFile(bytes.data(), bytes.size(), output))
    {
        error = FormatToString("Could not write '%s'.", output);
        return false;
    }
    written = objects.size();
    return true;
}
