#pragma once
#include <cstdint>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/Object.h"

namespace pravix
{
// Reachability over the managed heap, for native code that must know which of its objects managed
// code still reaches (the engine's unused-asset collection). From each root the walk follows every
// reference an object holds, including those in coroutine frames and other collected memory, and
// reports each object whose class is or derives from the filter class, once per walk, in batches of at
// most the maximum count. References are found conservatively: a word that looks like a reference
// counts, so the walk may report too much, never too little. Handles are not roots.
//
// Between Begin and End no collection runs, so every address the walk meets stays valid; the world-
// stop callback runs at Begin, the world-start callback at End. One thread drives a walk.
using LivenessBatchCallback = void (*)(Object** objects, int32_t count, void* userData);
using LivenessWorldCallback = void (*)();

class LivenessState;

LivenessState* LivenessBegin(Class* filter, int32_t maxCount, LivenessBatchCallback callback, void* userData,
                             LivenessWorldCallback onWorldStop, LivenessWorldCallback onWorldStart);
// The root itself and everything it reaches.
void LivenessFromRoot(Object* root, LivenessState* state);
// Everything the static fields of the loaded classes reach.
void LivenessFromStatics(LivenessState* state);
void LivenessEnd(LivenessState* state);
} // namespace pravix
