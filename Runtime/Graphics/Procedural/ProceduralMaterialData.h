#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Graphics/Procedural/ProceduralOutputDesc.h"
#include "Runtime/Graphics/Procedural/SubstanceInput.h"
#include "Runtime/Graphics/Procedural/SubstanceRecords.h"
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

// Awake modes with this bit leave references unresolved.
constexpr int kProceduralAwakeWithoutReferences = 0x2;
// Linked bytes are kept at this alignment; the kit wants at least 8.
constexpr int kSubstanceLinkedDataAlignment = 32;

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

// The kit's description of an image input, which the kit holds while the image is its input; laid out
// as the kit's own record.
struct SubstanceImageDescription
{
    void* userData = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* pixels = nullptr;
};

// One input of internal type 5: the texture it shows and the pixels handed to the kit.
struct ProceduralImageInput
{
    int32_t textureInstanceID = 0;
    SubstanceImageDescription description;
    std::vector<uint8_t> pixels;
};

// The run-time state of a procedural material that the Substance system works on; embedded in every
// material and copied as a job. Holds one reference on its linked data and on its package data.
struct ProceduralMaterialData
{
    int32_t materialInstanceID = 0;
    SubstanceLinkedData* linkedData = nullptr;
    SubstanceArchiveData* archiveData = nullptr;
    EngineString prototypeName;
    uint32_t flags = 0;
    std::vector<SubstanceInput> inputs;
    std::vector<ProceduralImageInput> imageInputs;
    // One per entry of the material's textures, in the same order.
    std::vector<ProceduralOutputDesc> outputs;
    Hash128 hash;
    int32_t loadingBehavior = kProceduralLoadingGenerate;

    ProceduralMaterialData() = default;
    ProceduralMaterialData(const ProceduralMaterialData&) = delete;
    ProceduralMaterialData& operator=(const ProceduralMaterialData&) = delete;
    ~ProceduralMaterialData();

    // Takes references on the source's linked and package data and drops its own.
    void CopyFrom(const ProceduralMaterialData& source);
    void SetLinkedData(SubstanceLinkedData* data);
    void SetArchiveData(SubstanceArchiveData* data);

    bool HasFlag(uint32_t flag) const { return (flags & flag) != 0; }
    bool IsBroken() const { return HasFlag(kSubstanceFlagBroken); }
    bool HasKitHandle() const { return linkedData != nullptr && linkedData->handle != nullptr; }
    bool UsesOutputCache() const
    {
        return loadingBehavior == kProceduralLoadingGenerateCached ||
               loadingBehavior == kProceduralLoadingCachedOnRequest;
    }
    bool GeneratesOnRequestOnly() const
    {
        return loadingBehavior == kProceduralLoadingNothing || loadingBehavior == kProceduralLoadingCachedOnRequest;
    }
};

// "$outputsize" and "$randomseed", which flag 0x20 makes constants of the linked data.
bool IsSubstanceSizeOrSeedInput(const SubstanceInput& input);
