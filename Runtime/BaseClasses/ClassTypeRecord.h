#pragma once
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"

class Object;
enum ObjectCreationMode : int;

// Builds an object of one class under the given label; abstract classes produce nothing.
using ObjectFactory = Object* (*)(MemLabel label, ObjectCreationMode creationMode);
using ClassHook = void (*)();

constexpr int32_t kUnnumberedRuntimeTypeIndex = static_cast<int32_t>(0x80000000u);

// The one static record of an engine class. Filled by the class's registration, numbered by the type
// registry; afterwards only read, from any thread.
struct ClassTypeRecord
{
    const ClassTypeRecord* base = nullptr;
    ObjectFactory factory = nullptr;
    const char* name = "";
    const char* nameSpace = "";
    int32_t classID = -1;
    int32_t size = 0;
    int32_t runtimeTypeIndex = kUnnumberedRuntimeTypeIndex;
    int32_t descendantCount = 0;
    uint8_t isAbstract = 0;
    // 1 for the classes the engine class table lists as sealed: no engine class derives from them.
    uint8_t isSealed = 0;
    // Set through TypeRegistry::SetClassFlag by the networking module; no reader is built yet.
    uint8_t secondClassFlag = 0;
    // 0 for every class.
    uint8_t thirdClassFlag = 0;
    uint8_t notIndexed = 0;
};

// What a class's registration function hands to TypeRegistry::RegisterClass: the record's fields, the
// static record they are copied into, and the three optional class hooks.
struct ClassRegistration : ClassTypeRecord
{
    ClassTypeRecord* staticRecord = nullptr;
    ClassHook staticInitialize = nullptr;
    ClassHook postInitialize = nullptr;
    ClassHook staticCleanup = nullptr;
};

// A class's subtree occupies [index, index + descendantCount), so derivation is one unsigned compare.
// Unnumbered records and placeholders have count 0 and match nothing.
inline bool IsDerivedFromIndex(int32_t runtimeTypeIndex, const ClassTypeRecord& type)
{
    return static_cast<uint32_t>(runtimeTypeIndex) - static_cast<uint32_t>(type.runtimeTypeIndex) <
           static_cast<uint32_t>(type.descendantCount);
}

inline bool IsDerivedFrom(const ClassTypeRecord& derived, const ClassTypeRecord& type)
{
    return IsDerivedFromIndex(derived.runtimeTypeIndex, type);
}
