#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzLog.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/String.h"
#include "Runtime/Bindings/tests/support/ManagedEngineEnvironment.h"
#include "Runtime/Bindings/tests/support/ManagedEngineWorld.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"

// The game's readers log through the managed engine and the data store is a behaviour: the game's
// targets read their inputs on the managed engine world, started once for the whole run.
namespace fuzzgame
{
// The world is answered for targets that set it up further (preferences, system texts).
inline ManagedEngineWorld* StartWorld()
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    InitCleanupRegistry::Global().ExecuteInitializations();
    pravix::InitializeRuntime();
    static testing::Environment* environment = NewManagedEngineEnvironment();
    environment->SetUp();
    fuzzlog::DropEngineLog();
    static ManagedEngineWorld* world = new ManagedEngineWorld();
    return world;
}

// The input as UTF-8 text, ill-formed sequences as U+FFFD.
inline pravix::String* Text(const uint8_t* data, size_t size)
{
    return pravix::String::FromUTF8(reinterpret_cast<const char*>(data), size);
}

inline pravix::Array<uint8_t>* Bytes(const uint8_t* data, size_t size)
{
    auto* bytes = pravix::Array<uint8_t>::New(static_cast<int64_t>(size));
    for (size_t i = 0; i < size; i++)
        bytes->Data()[i] = data[i];
    return bytes;
}
} // namespace fuzzgame
