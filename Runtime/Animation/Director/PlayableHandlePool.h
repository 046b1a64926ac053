#pragma once
#include <cstdint>

#include "Runtime/Pravix/PlayableHandle.h"

class AtomicStack;

// Free list of handle records, safe from any thread. It starts with a stock of records; one made once
// the stock is used up starts at the null handle's version.
class PlayableHandlePool
{
public:
    static constexpr uint32_t kInitialRecordCount = 128;
    static constexpr uint32_t kInitialVersion = 11;

    PlayableHandlePool();
    ~PlayableHandlePool();
    PlayableHandlePool(const PlayableHandlePool&) = delete;
    PlayableHandlePool& operator=(const PlayableHandlePool&) = delete;

    PlayableHandleRecord* Take(Playable* node);
    // The record's version moves on first: no handle to its old node stays valid.
    void Return(PlayableHandleRecord* record);

private:
    AtomicStack* m_Free;
};
