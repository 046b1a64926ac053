#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

class GfxDeviceClient;
class ShaderPropertySheet;

// What a run of commands leaves on the client besides its bytes: the shader stages it bound and the
// stencil reference it set.
struct DisplayListState
{
    bool shadersSet = false;
    bool stageActive[kShaderStageCount] = {};
    int32_t stencilReferenceBits = 0;
};

// A captured run of client commands, in the command stream's format and ending with the list's end
// command, that the render thread can replay any number of times. The shader values the capture wrote
// are refreshed at each replay from the replay's property sheet and the device's built-in values: the
// client resolves them into the call, the render thread patches them into the bytes just before it
// replays them. Each recorded replay holds one reference until the worker has executed the list's end.
class ThreadedDisplayList : public ThreadSharedObject
{
public:
    // Placed in GfxDevice memory with one reference, the caller's.
    // Nesting: 1 for a list that calls no list, else one more than the deepest list it calls.
    // The list keeps one reference on each list it calls (children) for as long as it lives.
    static ThreadedDisplayList* Create(const void* bytes, uint32_t size, int32_t nesting,
                                       std::vector<ThreadedDisplayList*> children, const ParameterPatchInfo& patches,
                                       const DisplayListState& state);
    void Release() { DropReference(kMemGfxDevice); }

    // Records a call of the list into the client's current stream (the ring, or a capture, which then
    // nests the list) with the values of the sheet (null: no properties). The call holds a reference of
    // its own.
    void Replay(GfxDeviceClient& client, const ShaderPropertySheet* properties);

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }
    int32_t Nesting() const { return m_Nesting; }
    const DisplayListState& State() const { return m_State; }
    const ParameterPatchInfo& Patches() const { return m_Patches; }

    // The bytes of one kind's values in a call: the elements of float, vector and matrix patches,
    // 12-byte bindings for textures, 4-byte handles for buffers.
    uint32_t PatchGroupBytes(ParameterPatchKind kind) const { return m_GroupBytes[kind]; }
    // The kind's values for a replay with the sheet, in patch order, into PatchGroupBytes(kind) bytes.
    void ResolvePatchGroup(ParameterPatchKind kind, const ShaderPropertySheet* properties,
                           const BuiltinShaderParamValues& builtins, uint8_t* out) const;
    // Render thread: writes a call's values of the kind into the captured bytes.
    void ApplyPatchGroup(ParameterPatchKind kind, const uint8_t* values);

private:
    ThreadedDisplayList(const void* bytes, uint32_t size, int32_t nesting, std::vector<ThreadedDisplayList*> children,
                        const ParameterPatchInfo& patches, const DisplayListState& state);
    ~ThreadedDisplayList() override;

    std::vector<uint8_t> m_Bytes;
    int32_t m_Nesting;
    std::vector<ThreadedDisplayList*> m_Children;
    ParameterPatchInfo m_Patches;
    DisplayListState m_State;
    // PatchGroupBytes of each kind: every replay asks on both threads, and the patches never change.
    uint32_t m_GroupBytes[kPatchKindCount] = {};
};
