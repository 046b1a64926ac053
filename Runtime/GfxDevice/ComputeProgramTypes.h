#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// What the device interface's compute slots take. Devices know their own programs and constant
// buffers; callers only pass them back.

// A device's compute program. Each device derives its own record from it, and the device client its
// handle cell, so one set of slot signatures serves all of them.
struct ComputeProgram
{
};

// A compute constant buffer as the device that made it names it; 0 is none.
using ComputeConstantBufferId = uintptr_t;

// The atomic-counter binding of a buffer's counter: binding index and byte offset, -1 each for none.
struct ComputeCounterBinding
{
    int32_t bindIndex;
    int32_t byteOffset;
};
static_assert(sizeof(ComputeCounterBinding) == 8);

// The inputs of one dispatch (or draw) with random-write targets.
struct ComputeTextureInput
{
    TextureID texture;
    int32_t dimension;
    int32_t unit;
    int32_t samplerKind;
};
struct ComputeBufferInput
{
    int32_t buffer;
    int32_t storageIndex;
    ComputeCounterBinding counter;
};
// A unit with kComputeImageUnitBit set binds the texture as an image at the unit's other bits; any
// other unit binds the buffer for shader writes.
constexpr uint32_t kComputeImageUnitBit = 0x80000000u;
struct ComputeRandomWriteInput
{
    TextureID texture;
    int32_t buffer;
    uint32_t unit;
    ComputeCounterBinding counter;
};

// The values a compute program reads outside constant buffers, and the members of one constant
// buffer, as the program's introspection gives them (data type 0 float, 1 integer, other unsigned).
struct ComputeUniform
{
    int32_t name;
    int32_t dataType;
    int32_t location;
    int32_t arraySize;
    int32_t rowCount;
    int32_t columnCount;
};

// One binding of a program's resource: its name, the slot the compute shader system keeps for itself
// (-1 from the devices), the binding and, for textures, the sampler binding (-1 none).
struct ComputeResourceBinding
{
    int32_t name;
    int32_t systemSlot;
    int32_t binding;
    int32_t samplerBinding;
};

struct ComputeConstantBufferDesc
{
    int32_t name = -1;
    std::vector<ComputeUniform> uniforms;
};

// What a device resolves of a compute program for the compute shader system.
struct ComputeProgramResources
{
    int32_t threadGroupSize[3] = {0, 0, 0};
    std::vector<ComputeResourceBinding> constantBuffers;
    std::vector<ComputeResourceBinding> textures;
    std::vector<ComputeResourceBinding> buffers;
    std::vector<ComputeResourceBinding> images;
};

// Flags of ResolveComputeProgramResources.
enum ComputeResolveFlags : uint32_t
{
    // Keep the record's lists and update the entries of the names the program has.
    kComputeResolveMerge = 1,
};
