#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Transfer/TypeTree.h"

class Object;

// Lays out a serialized file of the newest version from live objects, with the engine's own write
// backend and type-tree generation. References between the listed objects are stored file-locally;
// references to anything else are stored as null. The content tool and the tests write with it; the
// player only reads.
class SerializedFileWriter
{
public:
    struct Options
    {
        bool bigEndian = false;
        bool typeTrees = true;
        std::string versionText;
        // Other files this one refers into, by path; file ID n names the n-th.
        std::vector<std::string> externals;
    };

    explicit SerializedFileWriter(const Options& options);

    // Objects are stored in ascending path id order whatever the order they are added in.
    void AddObject(int64_t pathID, Object& object);
    // An object given as its stored data (file-local references already) and the layout they follow,
    // for writers that have the data without a live object. The tree and the data are copied.
    void AddObjectData(int64_t pathID, int32_t classID, const TypeTree& tree, const dynamic_array<uint8_t>& data);
    // The whole file; empty when two objects share a path id, or when two objects of one type (one class,
    // and one script for script components) follow different layouts, of which a file keeps one.
    dynamic_array<uint8_t> Write();
    bool WriteToFile(const char* path);

private:
    struct Entry
    {
        int64_t pathID;
        Object* object;
        // Into m_Stored when the object is given as data.
        size_t stored;
    };
    struct StoredObject
    {
        int32_t classID;
        TypeTree tree;
        dynamic_array<uint8_t> data;
    };

    struct FileTypes;

    // Write's parts: the objects' bytes, their type entries (false when two layouts clash), and the
    // metadata that lists both with the bytes the objects take after it.
    std::vector<dynamic_array<uint8_t>> WriteObjectBytes(const std::map<int32_t, int64_t>& paths);
    bool CollectTypes(const std::vector<dynamic_array<uint8_t>>& data, FileTypes& types) const;
    dynamic_array<uint8_t> WriteMetadata(const FileTypes& types, const std::vector<dynamic_array<uint8_t>>& data,
                                         uint32_t& dataBytes) const;

    Options m_Options;
    std::vector<Entry> m_Objects;
    std::vector<StoredObject> m_Stored;
};

// Reverses every value of the object data in place, walking the layout the data was written with.
void SwapObjectDataByTypeTree(const class TypeTree& tree, uint8_t* data, size_t size);
// The same for data stored in the other byte order: their counts are read once swapped.
void SwapObjectDataToHostOrder(const TypeTree& tree, uint8_t* data, size_t size);
