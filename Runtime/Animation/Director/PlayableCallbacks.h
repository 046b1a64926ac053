#pragma once
#include <cstdint>
#include <unordered_map>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Pravix/ScriptingTypes.h"

// The methods a script playable's class may define, in the order the table keeps them.
enum PlayableCallback : int32_t
{
    kPlayableCallbackPrepareFrame = 0,
    kPlayableCallbackProcessFrame = 1,
    kPlayableCallbackOnSetTime = 2,
    kPlayableCallbackOnSetPlayState = 3,
    kPlayableCallbackOnDestroy = 4,
};
constexpr int kPlayableCallbackCount = 5;

// A node's index into the table: not looked up yet, or its class has none of the callbacks.
constexpr uint16_t kPlayableCallbacksUnresolved = 0;
constexpr uint16_t kPlayableCallbacksNone = 0xFFFF;

struct PlayableCallbacks
{
    ManagedMethodHandle methods[kPlayableCallbackCount];
};

// The callbacks of every managed class that script playables were made of, each class looked up once.
// Main thread only: only nodes with managed counterparts use it, and those are visited there.
class PlayableCallbackTable
{
public:
    PlayableCallbackTable() = default;
    PlayableCallbackTable(const PlayableCallbackTable&) = delete;
    PlayableCallbackTable& operator=(const PlayableCallbackTable&) = delete;

    // The 1-based index of the class's entry, or kPlayableCallbacksNone.
    uint16_t Resolve(ManagedClassHandle klass);
    // Null for an index that names no entry.
    const PlayableCallbacks* Get(uint16_t index) const;

private:
    dynamic_array<PlayableCallbacks> m_Entries{kMemDirector};
    std::unordered_map<ManagedClassHandle, uint16_t> m_Indices;
};
