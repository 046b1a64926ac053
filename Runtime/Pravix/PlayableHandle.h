#pragma once
#include <cstdint>

// What the playable checks read of a playable graph node: its version counter, which changes when the
// playable is destroyed. The animation module's nodes start with it.
struct PlayableNodeHeader
{
    uint32_t version;
};

struct PlayableHandle
{
    PlayableNodeHeader* node;
    uint32_t version;
};
