#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Threads/ReadWriteSpinLock.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/Glintwork/PassRenderState.h"
#include "Runtime/Shaders/KeywordBitSet.h"

class GlobalShaderState;
class Shader;

namespace Glintwork
{
class Program;
class SubProgram;

enum ShaderStage : int32_t
{
    kShaderStageVertex = 1,
    kShaderStageFragment = 2,
    kShaderStageGeometry = 3,
    kShaderStageHull = 4,
    kShaderStageDomain = 5,
};

// The programs and fixed-function state of one runtime pass: a program per stage (slot 0 stays empty),
// the keyword sets found unsupported in them, the declared render state with the property ids it reads,
// and the device state objects resolved from it, cached by key. Built and released on the main thread;
// applied on the thread that renders, which changes only the locked unsupported lists and, while
// rendering does not run as jobs, removes unsupported variants.
class PassState
{
public:
    // Variants found unsupported within one choice before the error shader's programs draw instead.
    static constexpr int kMaxVariantFailures = 10;

    PassState() = default;
    PassState(const PassState&) = delete;
    PassState& operator=(const PassState&) = delete;
    ~PassState();

    // The pass whose programs draw when a choice finds nothing usable: the error shader's first pass,
    // set by whoever builds the error shader; null until then.
    static void SetErrorShaderPass(const PassState* pass);
    static const PassState* GetErrorShaderPass();

    // Stores the program with a reference of its own unless it is null, empty or never filled (then the
    // stage counts as missing).
    void SetProgram(int32_t stage, Program* program);
    Program* GetProgram(int32_t stage) const { return m_Programs[stage]; }
    void CollectUnsupported(const Program& program);
    bool AnyUnsupportedVariant() const;
    void RemoveUnsupportedVariants();
    // One sub-program or null per stage for the context's keywords. A variant that does not run marks its
    // keys unsupported and the stages start over, at most ten times; the unsupported variants are then
    // removed unless rendering runs as jobs. A choice that met its tenth failure or still lacks a stage
    // draws with the error shader's pass and queues shader (may be null) for repair.
    void ChooseSubPrograms(Shader* shader, SubProgram* out[kShaderStageCount], const GlobalShaderState& context);

    bool IsMissingStage() const { return m_MissingStage; }
    size_t GetUnsupportedKeyCount() const;

    RenderStateValues& GetRenderState() { return m_RenderState; }
    const RenderStateValues& GetRenderState() const { return m_RenderState; }
    dynamic_array<int32_t>& GetStatePropertyIds() { return m_StatePropertyIds; }
    const dynamic_array<int32_t>& GetStatePropertyIds() const { return m_StatePropertyIds; }
    bool DependsOnUndeclaredProperties() const { return m_DependsOnUndeclared; }
    void SetDependsOnUndeclaredProperties(bool value) { m_DependsOnUndeclared = value; }
    int32_t GetProgramId() const { return m_ProgramId; }
    void SetProgramId(int32_t id) { m_ProgramId = id; }

    // Appends an entry resolved against the sheets with key 0 and returns it.
    DeviceStateEntry& AppendDeviceState(GfxDevice& device, const ShaderPropertySheet* local,
                                        const ShaderPropertySheet* global);
    // Null when no entry has the key.
    const DeviceStateEntry* FindDeviceState(int32_t key) const;
    const dynamic_array<DeviceStateEntry>& GetDeviceStates() const { return m_DeviceStates; }

    int32_t lightMode = 0;
    uint32_t lightModeFlags = 0;

private:
    bool HasRetryableFailure(int failures) const { return failures < kMaxVariantFailures; }
    void ChooseFallback(SubProgram* out[kShaderStageCount]) const;

    Program* m_Programs[kShaderStageCount] = {};
    bool m_MissingStage = false;
    dynamic_array<KeywordBitSet> m_UnsupportedKeys{kMemDynamicArray};
    mutable ReadWriteSpinLock m_UnsupportedLock;

    RenderStateValues m_RenderState;
    dynamic_array<int32_t> m_StatePropertyIds{kMemDynamicArray};
    bool m_DependsOnUndeclared = false;
    int32_t m_ProgramId = -1;
    dynamic_array<DeviceStateEntry> m_DeviceStates{kMemDynamicArray};
};
} // namespace Glintwork
