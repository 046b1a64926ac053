#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GpuProgramType.h"
#include "Runtime/Shaders/KeywordBitSet.h"

class GpuProgram;
class Shader;
struct SerializedSubProgram;

namespace Glintwork
{
// One compiled variant of a pass stage: its parameters, vertex input bindings and keywords, and the GPU
// program the device makes from its code. The code and the shader's name are kept only until that program
// exists. Loaded on the main thread; the GPU program may be created on any thread that renders, render
// jobs included: one creator builds it while the others wait, and the pass's property ids are merged
// under a lock of their own.
class SubProgram
{
public:
    static constexpr int kAttributeSlotCount = 8;
    // Vertex input targets from here on are generic attributes: slot = target - kFirstAttributeTarget.
    static constexpr int32_t kFirstAttributeTarget = 12;
    static constexpr int32_t kLastAttributeTarget = 27;

    using PropertyIds = GpuProgramParameters::UsedNames;

    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;
    ~SubProgram();

    // Null for a variant this device does not run (tier, program type, too many textures or random-write
    // targets). A record that names a blob entry loads that entry of the shader's program blob instead; a
    // missing or unreadable entry is reported and gives a sub-program without code.
    static std::unique_ptr<SubProgram> Load(const SerializedSubProgram& record, PropertyIds* passPropertyIds,
                                            const Shader* shader);

    // Creates the GPU program when there is none.
    void CreateGpuProgram();
    void ReleaseGpuProgram();

    const GpuProgramParameters& GetParameters() const { return *m_Parameters; }
    uint32_t GetChannelMask() const { return m_ChannelMask; }
    GpuProgram* GetGpuProgram() const { return m_GpuProgram.load(std::memory_order_acquire); }
    const int32_t* GetAttributeSlots() const { return m_AttributeSlots; }
    const KeywordBitSet& GetKeywords() const { return m_Keywords; }
    GpuProgramType GetProgramType() const { return m_ProgramType; }
    const dynamic_array<uint8_t>& GetCode() const { return m_Code; }
    const EngineString& GetShaderName() const { return m_ShaderName; }

private:
    SubProgram(const char* shaderName, GpuProgramType type, const dynamic_array<uint8_t>& code,
               PropertyIds* passPropertyIds, const KeywordBitSet& keywords);

    std::unique_ptr<GpuProgramParameters> m_Parameters;
    uint32_t m_ChannelMask = 0;
    std::atomic<GpuProgram*> m_GpuProgram{nullptr};
    EngineMutex m_CreateLock;
    int32_t m_AttributeSlots[kAttributeSlotCount];
    KeywordBitSet m_Keywords;
    GpuProgramType m_ProgramType;
    dynamic_array<uint8_t> m_Code{kMemDynamicArray};
    EngineString m_ShaderName;
    PropertyIds* m_PassPropertyIds;
};
} // namespace Glintwork
