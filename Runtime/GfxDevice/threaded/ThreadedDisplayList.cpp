#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

namespace
{
constexpr uint32_t kTextureBindingBytes = 12;
constexpr uint32_t kBufferHandleBytes = 4;

uint32_t ElementBytes(ParameterPatchKind kind)
{
    return kind == kPatchFloats ? 4u : kind == kPatchVectors ? 16u : 64u;
}

uint32_t ElementCount(const ParameterPatch& patch)
{
    return patch.elementCount > 0 ? uint32_t(patch.elementCount) : 0u;
}

// The bytes of one patch's values in a call.
uint32_t PatchBytes(ParameterPatchKind kind, const ParameterPatch& patch)
{
    if (kind == kPatchTextures)
        return kTextureBindingBytes;
    if (kind == kPatchBuffers)
        return kBufferHandleBytes;
    return ElementCount(patch) * ElementBytes(kind);
}

ShaderPropertyType PropertyTypeOf(ParameterPatchKind kind)
{
    return kind == kPatchFloats ? kShaderPropFloat : kind == kPatchVectors ? kShaderPropVector : kShaderPropMatrix;
}

// Elements nothing supplies: zeros, identity matrices.
void WriteDefaults(ParameterPatchKind kind, uint8_t* out, uint32_t count)
{
    if (kind != kPatchMatrices)
    {
        std::memset(out, 0, size_t(count) * ElementBytes(kind));
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(out + size_t(i) * 64, Matrix4x4f::identity.GetPtr(), 64);
}

// Copies at most count elements of the source and fills the rest with defaults.
void WriteElements(ParameterPatchKind kind, uint8_t* out, uint32_t count, const void* source, uint32_t available)
{
    const uint32_t copied = source != nullptr ? std::min(count, available) : 0u;
    if (copied != 0)
        std::memcpy(out, source, size_t(copied) * ElementBytes(kind));
    WriteDefaults(kind, out + size_t(copied) * ElementBytes(kind), count - copied);
}

void ResolveValuePatch(ParameterPatchKind kind, const ParameterPatch& patch, const ShaderPropertySheet* sheet,
                       const BuiltinShaderParamValues& builtins, uint8_t* out)
{
    const uint32_t count = ElementCount(patch);
    if (IsBuiltinPropertyName(patch.name))
    {
        const int32_t index = int32_t(uint32_t(patch.name) & ~FastPropertyName::kBuiltinTagMask);
        if (kind == kPatchMatrices)
            WriteElements(kind, out, count, index < kBuiltinMatrixCount ? &builtins.matrices[index] : nullptr,
                          uint32_t(std::max(0, kBuiltinMatrixCount - index)));
        else if (kind == kPatchVectors)
            WriteElements(kind, out, count, index < kBuiltinVectorCount ? &builtins.vectors[index] : nullptr,
                          uint32_t(std::max(0, kBuiltinVectorCount - index)));
        else
            // A built-in float is one value: the first component of its vector.
            WriteElements(kind, out, count, index < kBuiltinVectorCount ? &builtins.vectors[index].x : nullptr, 1);
        return;
    }
    const ShaderPropertyType type = PropertyTypeOf(kind);
    int32_t position = -1;
    if (sheet != nullptr)
        position = patch.sourceIndex >= 0 ? (patch.sourceIndex < sheet->Count(type) ? patch.sourceIndex : -1)
                                          : sheet->Find(type, patch.name);
    if (position < 0)
    {
        WriteDefaults(kind, out, count);
        return;
    }
    const auto stored = uint32_t(std::max(1, sheet->ArraySizeAt(type, position)));
    WriteElements(kind, out, count, sheet->ValueAt(type, position), stored);
}

void ResolveTexturePatch(const ParameterPatch& patch, const ShaderPropertySheet* sheet,
                         const BuiltinShaderParamValues& builtins, uint8_t* out)
{
    const ShaderPropertySheet::TextureEntry* entry = nullptr;
    if (IsBuiltinPropertyName(patch.name))
    {
        const int32_t index = int32_t(uint32_t(patch.name) & ~FastPropertyName::kBuiltinTagMask);
        if (index < kBuiltinTextureCount)
            entry = &builtins.textures[index];
    }
    else if (sheet != nullptr && patch.sourceIndex >= 0 &&
             size_t(patch.sourceIndex) + sizeof(ShaderPropertySheet::TextureEntry) <= sheet->ValueByteCount())
        entry = reinterpret_cast<const ShaderPropertySheet::TextureEntry*>(sheet->ValueBytes() + patch.sourceIndex);
    int32_t binding[3] = {0, 0, 0};
    if (entry != nullptr)
    {
        binding[0] = patch.unitIndex;
        binding[1] = patch.samplerIndex;
        binding[2] = entry->words[0] != 0 ? entry->words[0] : int32_t(DefaultTextureIdForDimension(entry->words[1]));
    }
    std::memcpy(out, binding, sizeof(binding));
}

void ResolveBufferPatch(const ParameterPatch& patch, const ShaderPropertySheet* sheet, uint8_t* out)
{
    int32_t handle = 0;
    if (sheet != nullptr && patch.sourceIndex >= 0 &&
        size_t(patch.sourceIndex) + sizeof(handle) <= sheet->ValueByteCount())
        std::memcpy(&handle, sheet->ValueBytes() + patch.sourceIndex, sizeof(handle));
    else if (sheet != nullptr && patch.sourceIndex < 0)
    {
        const int32_t position = sheet->Find(kShaderPropBuffer, patch.name);
        if (position >= 0)
            handle = sheet->BufferAt(position);
    }
    std::memcpy(out, &handle, sizeof(handle));
}
} // namespace

ThreadedDisplayList* ThreadedDisplayList::Create(const void* bytes, uint32_t size, int32_t nesting,
                                                 std::vector<ThreadedDisplayList*> children,
                                                 const ParameterPatchInfo& patches, const DisplayListState& state)
{
    void* memory = AllocateWithLabelOrExit(sizeof(ThreadedDisplayList), alignof(ThreadedDisplayList), kMemGfxDevice,
                                           __FILE__, __LINE__);
    return new (memory) ThreadedDisplayList(bytes, size, nesting, std::move(children), patches, state);
}

ThreadedDisplayList::ThreadedDisplayList(const void* bytes, uint32_t size, int32_t nesting,
                                         std::vector<ThreadedDisplayList*> children, const ParameterPatchInfo& patches,
                                         const DisplayListState& state)
    : m_Bytes(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + size), m_Nesting(nesting),
      m_Children(std::move(children)), m_Patches(patches), m_State(state)
{
    for (int kind = 0; kind < kPatchKindCount; ++kind)
        for (const ParameterPatch& patch : m_Patches.patches[kind])
            m_GroupBytes[kind] += PatchBytes(ParameterPatchKind(kind), patch);
}

ThreadedDisplayList::~ThreadedDisplayList()
{
    for (ThreadedDisplayList* child : m_Children)
        child->Release();
}

void ThreadedDisplayList::Replay(GfxDeviceClient& client, const ShaderPropertySheet* properties)
{
    client.RecordDisplayListCall(this, properties);
}

void ThreadedDisplayList::ResolvePatchGroup(ParameterPatchKind kind, const ShaderPropertySheet* properties,
                                            const BuiltinShaderParamValues& builtins, uint8_t* out) const
{
    for (const ParameterPatch& patch : m_Patches.patches[kind])
    {
        if (kind == kPatchTextures)
            ResolveTexturePatch(patch, properties, builtins, out);
        else if (kind == kPatchBuffers)
            ResolveBufferPatch(patch, properties, out);
        else
            ResolveValuePatch(kind, patch, properties, builtins, out);
        out += PatchBytes(kind, patch);
    }
}

void ThreadedDisplayList::ApplyPatchGroup(ParameterPatchKind kind, const uint8_t* values)
{
    for (const ParameterPatch& patch : m_Patches.patches[kind])
    {
        const uint32_t bytes = PatchBytes(kind, patch);
        if (patch.offset >= 0 && uint64_t(patch.offset) + bytes <= m_Bytes.size())
            std::memcpy(m_Bytes.data() + patch.offset, values, bytes);
        values += bytes;
    }
}
