#pragma once
#include <cstdint>

#include "Runtime/Graphics/Procedural/SubstanceTextureResult.h"

namespace substance
{
struct Handle;
}
struct ProceduralMaterialData;

// What passes between the main thread and the Substance worker. The values are those of the stored
// command codes.
enum SubstanceCommandKind : int32_t
{
    kSubstanceRegisterHandleUser = 0,
    kSubstanceDisposeJob = 1,
    kSubstanceReportError = 2,
    kSubstanceLinkPending = 3,
    // Known to the command table; does nothing.
    kSubstanceNoOperation = 4,
    kSubstanceSetReady = 5,
    kSubstanceComputeJob = 6,
    kSubstanceRequeueMaterial = 7,
    kSubstanceLinkJob = 8,
    kSubstanceJobLinked = 9,
    kSubstanceReleaseHandle = 10,
    kSubstanceJobDone = 11,
    kSubstanceOutputResult = 12,
    kSubstanceWaitFence = 13,
    kSubstanceJobEmpty = 14,
};

struct SubstanceCommand
{
    SubstanceCommandKind kind = kSubstanceNoOperation;
    // Owned by the command while it travels.
    ProceduralMaterialData* job = nullptr;
    substance::Handle* handle = nullptr;
    int32_t materialInstanceID = 0;
    int32_t textureInstanceID = 0;
    // The kit's error code, or the fence of WaitFence.
    uint32_t code = 0;
    const char* text = nullptr;
    SubstanceTextureResult result;
};
