#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Graphics/Procedural/ProceduralOutputDesc.h"
#include "Runtime/Graphics/Procedural/SubstanceInput.h"
#include "Runtime/Transfer/Hash128.h"

// The state bits of a procedural material (its stored m_Flags).
enum SubstanceMaterialFlags : uint32_t
{
    // Older data's "generate at load"; read into the loading behaviour and cleared.
    kSubstanceFlagLegacyGenerateAtLoad = 0x1,
    kSubstanceFlagAnimated = 0x4,
    // A clone whose textures are still those of the material it was cloned from.
    kSubstanceFlagCloneSharesTextures = 0x8,
    // "$outputsize" and "$randomseed" are constants of the linked data.
    kSubstanceFlagConstantSizeAndSeed = 0x20,
    kSubstanceFlagGenerationRequested = 0x40,
    kSubstanceFlagLinkedDataInPackage = 0x80,
    kSubstanceFlagDeviceReloaded = 0x200,
    kSubstanceFlagBroken = 0x800,
    kSubstanceFlagReadable = 0x1000,
    kSubstanceFlagAwaitingFirstResults = 0x8000,
    kSubstanceFlagOutputsSavedToCache = 0x10000,
    kSubstanceFlagCacheDisabled = 0x20000,
    kSubstanceFlagFrozen = 0x40000,
    kSubstanceFlagRegenerateAll = 0x80000,
};

// Loading behaviours of a procedural material (its m_LoadingBehavior).
enum ProceduralLoadingBehavior : int32_t
{
    kProceduralLoadingNothing = 0,
    kProceduralLoadingGenerate = 1,
    kProceduralLoadingGenerateAfterLink = 2,
    kProceduralLoadingBakeAndDiscard = 3,
    kProceduralLoadingGenerateCached = 4,
    kProceduralLoadingCachedOnRequest = 5,
};

// The run-time state of a procedural material that the Substance system works on; embedded in every
// material and copied as a job.
struct ProceduralMaterialData
{
    int32_t materialInstanceID = 0;
    EngineString prototypeName;
    uint32_t flags = 0;
    std::vector<SubstanceInput> inputs;
    // One per entry of the material's textures, in the same order.
    std::vector<ProceduralOutputDesc> outputs;
    Hash128 hash;
    int32_t loadingBehavior = kProceduralLoadingGenerate;

    bool HasFlag(uint32_t flag) const { return (flags & flag) != 0; }
    bool IsBroken() const { return HasFlag(kSubstanceFlagBroken); }
};
