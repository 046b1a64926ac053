#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"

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
    };

    explicit SerializedFileWriter(const Options& options);

    // Objects are stored in ascending path id order whatever the order they are added in.
    void AddObject(int64_t pathID, Object& object);
    // The whole file; empty when two objects share a path id.
    dynamic_array<uint8_t> Write();
    bool WriteToFile(const char* path);

private:
    struct Entry
    {
        int64_t pathID;
        Object* object;
    };

    Options m_Options;
    std::vector<Entry> m_Objects;
};

// Reverses every value of the object data in place, walking the layout the data was written with.
void SwapObjectDataByTypeTree(const class TypeTree& tree, uint8_t* data, size_t size);
