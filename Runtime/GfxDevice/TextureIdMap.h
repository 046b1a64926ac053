#pragma once
#include <cstdint>

// The process-wide table from texture id to the executing device's record for it. Touched only by the
// thread that executes device commands; no lock. Ids -1 and -2 are the table's own markers and are
// never stored.
class TextureIdMap
{
public:
    static void* Find(int32_t id);
    // Inserts the id, or replaces the stored pointer when the id is present.
    static void Update(int32_t id, void* value);
    // Whether the id was present.
    static bool Remove(int32_t id);
};

// Created by the device factory once the main device and its capabilities are in place; destroyed after
// the device, freeing only the table, never the stored pointers.
void CreateTextureIdMap();
void DestroyTextureIdMap();
bool HasTextureIdMap();

// Robert Jenkins' 32-bit integer hash, the table's bucket hash.
uint32_t TextureIdHash(uint32_t id);
