#pragma once
#include <cstdint>

#include "Runtime/Core/Jobs/AtomicTaggedPointer.h"

class Playable;

// The record a playable graph node keeps for its whole life once a handle to it is asked for. The
// version changes when the node is destroyed, which invalidates every handle to it at once.
struct PlayableHandleRecord : AtomicNode
{
    uint32_t version = 0;
    Playable* node = nullptr;
};

// Records made when the director's pool has run dry start at this version, which is also the null
// handle's.
inline constexpr uint32_t kPlayableHandleNullVersion = 10;

// What managed code holds for a node; a managed value type carrying one has these two fields first.
struct PlayableHandle
{
    PlayableHandleRecord* record;
    uint32_t version;

    static PlayableHandle Null() { return {nullptr, kPlayableHandleNullVersion}; }
    bool IsValid() const { return record != nullptr && record->version == version; }
};
