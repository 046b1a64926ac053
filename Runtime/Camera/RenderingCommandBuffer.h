#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"

class GfxDevice;
class GlobalShaderState;
class Material;
class PageBumpAllocator;
class RenderNodeQueue;
class RenderTexture;
class ShaderPropertySheet;
class SharedMaterialData;
class Texture;

// A recorded list of rendering commands that a camera or a light runs at one of its events, every time
// the event is reached: Prepare resolves the stream's references and reserves render nodes, Execute
// performs the commands, and after the frame ReleaseFrameResources gives back the temporaries and the
// material data the frame held. The stream comes from a recorder outside the engine and is read through
// RenderingCommandReader, which stops at anything unreadable. Shared by reference count; main thread.
class RenderingCommandBuffer : public ThreadSharedObject
{
public:
    static constexpr int kBuiltinTargetCount = 16;

    // The buffer holds the one reference; Release drops it.
    static RenderingCommandBuffer* Create(const char* name, MemLabel label = kMemRenderer);
    // A deep copy under the source's label, for a light's render-thread data.
    static RenderingCommandBuffer* CreateCopy(const RenderingCommandBuffer& source);
    void Release() { DropReference(m_Label); }

    RenderingCommandBuffer(const char* name, MemLabel label);
    // Name, commands, counts and a fresh copy of every per-draw sheet; no temporaries or retained data.
    RenderingCommandBuffer(const RenderingCommandBuffer& source);
    RenderingCommandBuffer& operator=(const RenderingCommandBuffer&) = delete;
    ~RenderingCommandBuffer() override;

    // What the recorder appends: command bytes laid out as the reader expects, the counts it keeps, and
    // the per-draw sheets that draw commands name by index (the buffer takes one reference).
    void AppendCommandBytes(const void* bytes, size_t length);
    void SetRenderNodeCount(uint32_t count) { m_RenderNodeCount = count; }
    void SetGlobalStateCount(uint32_t count) { m_GlobalStateCount = count; }
    void AddPropertySheet(ShaderPropertySheet& sheet);
    // Length and counts 0; every per-draw sheet released.
    void ClearCommands();

    const EngineString& GetName() const { return m_Name; }
    size_t GetCommandLength() const { return m_Length; }
    const uint8_t* GetCommandBytes() const { return StreamBytes(); }
    uint32_t GetRenderNodeCount() const { return m_RenderNodeCount; }
    uint32_t GetGlobalStateCount() const { return m_GlobalStateCount; }
    uint32_t GetPropertySheetCount() const { return static_cast<uint32_t>(m_PropertySheets.size()); }
    size_t GetTemporaryCount() const { return m_Temporaries.size(); }
    size_t GetRetainedCount() const { return m_Retained.size(); }

    void Prepare(GlobalShaderState& context, RenderNodeQueue& queue);
    void Execute(GlobalShaderState& context, RenderNodeQueue& queue);
    // Only the commands that set global values, into the context.
    void ApplyGlobalState(GlobalShaderState& context);
    void ReleaseFrameResources();

    // Texture holds the explicit texture on entry and the resolved one on return. Built-in type 1 is the
    // active target, 2-15 the current camera's built-in targets (2 may be null: the back buffer); any
    // other type is the explicit texture for name -1, else the temporary taken under the name.
    bool ResolveRenderTarget(int32_t builtinType, const int32_t* name, const char* context, Texture*& texture);
    // The material's shared data, retained until ReleaseFrameResources; null for no material.
    SharedMaterialData* RetainMaterial(Material* material);

private:
    struct alignas(64) StreamBlock
    {
        uint8_t bytes[64];
    };
    struct Temporary
    {
        int32_t name;
        RenderTexture* texture;
    };
    struct CapturedTargets;

    uint8_t* StreamBytes() { return m_Stream.empty() ? nullptr : m_Stream.data()->bytes; }
    const uint8_t* StreamBytes() const { return m_Stream.empty() ? nullptr : m_Stream.data()->bytes; }
    RenderTexture* FindTemporary(int32_t name) const;

    // A draw command's node, or none when the stream asks for more draws than it reserved.
    static constexpr uint32_t kNoNode = ~0u;

    void PrepareBlit(uint8_t* record);
    void PrepareTemporary(const uint8_t* record);
    // The draw commands (RenderingCommandBufferDraws.cpp). Prepare makes the command's node, when it
    // takes one, at that index; Execute answers false for a kind that is no draw.
    void PrepareDraw(uint32_t kind, uint8_t* record, RenderNodeQueue& queue, PageBumpAllocator& allocator,
                     uint32_t node);
    bool ExecuteDraw(GlobalShaderState& context, uint32_t kind, const uint8_t* record, RenderNodeQueue& queue);
    void ExecuteDrawMeshInstanced(GlobalShaderState& context, const uint8_t* record, RenderNodeQueue& queue);
    // The draw's own property sheet, when it names one; the reader has checked the index.
    void ApplyDrawProperties(GfxDevice& device, int32_t sheet) const;
    bool ExecuteSetRenderTargets(uint8_t* record);
    bool ExecuteBlit(GlobalShaderState& context, uint8_t* record);
    void ExecuteSetGlobalTexture(GlobalShaderState& context, uint8_t* record);
    // The commands both Execute and ApplyGlobalState run the same way; false for any other kind.
    bool ApplyGlobalCommand(GlobalShaderState& context, uint32_t kind, uint8_t* record);

    MemLabel m_Label;
    EngineString m_Name;
    dynamic_array<StreamBlock> m_Stream;
    size_t m_Length = 0;
    uint32_t m_RenderNodeCount = 0;
    uint32_t m_GlobalStateCount = 0;
    dynamic_array<ShaderPropertySheet*> m_PropertySheets;
    dynamic_array<Temporary> m_Temporaries;
    dynamic_array<SharedMaterialData*> m_Retained;
    RenderTexture* m_BuiltinTargets[kBuiltinTargetCount] = {};
};
