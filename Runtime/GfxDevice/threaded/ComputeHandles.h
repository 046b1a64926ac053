#pragma once
#include "Runtime/GfxDevice/ComputeProgramTypes.h"

// The client's stand-ins for compute objects, handed out at once and filled in by the worker when it
// performs the creating command. Only the worker reads or writes the concrete values; it frees them.

// One pointer-sized cell holding the concrete compute program.
struct ComputeProgramHandle : ComputeProgram
{
    ComputeProgram* real = nullptr;
};
static_assert(sizeof(ComputeProgramHandle) == 8);

// The concrete constant buffer and its size. Callers hold its address as their buffer id.
struct ComputeConstantBufferHandle
{
    ComputeConstantBufferId real = 0;
    int32_t size = 0;
};
static_assert(sizeof(ComputeConstantBufferHandle) == 16);

inline ComputeConstantBufferHandle* AsConstantBufferHandle(ComputeConstantBufferId id)
{
    return reinterpret_cast<ComputeConstantBufferHandle*>(id);
}

// The most entries of one kind a compute command carries: the worker gathers them into arrays this long.
constexpr int32_t kMaxComputeCommandEntries = 16;
