#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Shaders/KeywordBitSet.h"

class GlobalShaderState;
class PreparedGrabSet;
class Shader;
class ShaderPass;

namespace Glintwork
{
class SubProgram;
}

// What rendering needs of a material: the built sheet, keywords, tag overrides and state hashes, with the
// shader they were built for. Copy-on-write: the owning material writes a record only while it holds the
// sole reference, so every reference handed to the render thread or jobs stays an immutable snapshot.
// Readers on any thread; the writer is the main thread.
class SharedMaterialData : private ThreadSharedObject
{
public:
    enum Flags : uint8_t
    {
        kBuilt = 1,
        // The two hashes must be recomputed; meaningful only while built.
        kDirty = 2,
    };
    struct TagOverride
    {
        int32_t tag;
        int32_t value;
        bool operator==(const TagOverride&) const = default;
    };

    // Allocated under the material label, with count 1.
    static SharedMaterialData* Create();
    static SharedMaterialData* CreateCopy(const SharedMaterialData& source);

    // Holders give their reference back under kMemMaterial; the last one destroys the record.
    using ThreadSharedObject::AddReference;
    using ThreadSharedObject::DropReference;
    using ThreadSharedObject::GetRefCount;
    using ThreadSharedObject::IsSoleReference;

    bool IsBuilt() const { return (flags & kBuilt) != 0; }
    bool IsDirty() const { return (flags & kDirty) != 0; }

    // A negative value removes the tag's override; otherwise it is inserted at its place or replaced.
    void SetTagOverride(int32_t tag, int32_t value);
    // -1 when the tag has no override.
    int32_t GetTagOverride(int32_t tag) const;

    // Applies the pass with the snapshot's keywords, sheet and state key. The state's keyword set is
    // restored whatever the application does, so state must be the calling thread's own.
    static const Glintwork::SubProgram* ApplyPass(const SharedMaterialData& data, GlobalShaderState& state,
                                                  Shader* shader, ShaderPass& pass, PreparedGrabSet* preparedGrabs,
                                                  Glintwork::SubProgram* outChosen[kShaderStageCount]);

    Shader* shader = nullptr;
    ShaderPropertySheet properties{kMemMaterial};
    KeywordBitSet keywords;
    int32_t shadowStateHash = 0;
    int32_t stateHash = 0;
    uint8_t flags = 0;
    int32_t ownerInstanceID = 0;
    // Ordered by tag, unique.
    dynamic_array<TagOverride> tagOverrides{kMemMaterial};

private:
    SharedMaterialData() = default;
    SharedMaterialData(const SharedMaterialData& source);
    ~SharedMaterialData() override = default;
};
