#pragma once

#include "Runtime/Animation/Director/PlayableHandlePool.h"
#include "Runtime/Animation/Director/PlayablePortPool.h"

// The pools every node of the director's graphs draws from.
struct PlayablePools
{
    PlayablePortPool ports;
    PlayableHandlePool handles;
};
