#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

#include <algorithm>
#include <iterator>

#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

// Shader passes, programs, constant buffers and shared property sheets.

void GfxDeviceClient::SetStencilReferenceBits(int32_t bits)
{
    GfxDeviceBase::SetStencilReferenceBits(bits);
    CurrentSlot().state.stencilReferenceBits = bits;
}

bool GfxDeviceClient::HasActiveShaderStage(int32_t stage) const
{
    return stage >= 0 && stage < kShaderStageCount && CurrentSlot().state.stageActive[stage];
}

void GfxDeviceClient::SetShadersMainThread(const ShaderStagePrograms& stages,
                                           const ShaderPropertySheet* localProperties,
                                           const ShaderPropertySheet* globalProperties)
{
    StreamSlot& slot = CurrentSlot();
    std::fill(std::begin(slot.state.stageActive), std::end(slot.state.stageActive), false);
    for (int stage = 0; stage < kShaderStageCount; ++stage)
    {
        const GpuProgram* program = stages.programs[stage];
        if (program == nullptr)
            continue;
        if (program->stage == stage)
            slot.state.stageActive[stage] = true;
        else if (program->stage == kGpuProgramStageVertexFragment)
            slot.state.stageActive[kGpuProgramStageVertex] = slot.state.stageActive[kGpuProgramStageFragment] = true;
    }
    slot.state.shadersSet = true;

    ShaderStagesArgs args{};
    std::copy(std::begin(stages.programs), std::end(stages.programs), std::begin(args.programs));
    std::copy(std::begin(stages.parameters), std::end(stages.parameters), std::begin(args.parameters));
    WriteCommand(WorkerCommand::SetShadersThreadable);
    m_Writer.Write(args);
    // Kept by the thread: every pass a frame applies prepares its values again.
    ThreadScratchLease<dynamic_array<uint8_t>> lease;
    dynamic_array<uint8_t>& values = *lease;
    for (int stage = 0; stage < kShaderStageCount; ++stage)
    {
        if (stages.programs[stage] == nullptr)
            continue;
        values.clear();
        if (const GpuProgramParameters* parameters = stages.parameters[stage])
        {
            // While capturing, the values land right after their size word in the capture stream, which
            // is where their patches point.
            bool usedDefaultTexture = false;
            const int64_t valuesOffset = m_Capturing ? int64_t(m_CaptureStream.GetCurrentSize()) + 4 : 0;
            parameters->PrepareValues(localProperties, globalProperties, values, valuesOffset,
                                      m_Capturing ? &slot.patches : nullptr, &usedDefaultTexture);
            // A default texture stands in for a missing one, and no patch brings the real one later.
            m_CaptureOneShot |= m_Capturing && usedDefaultTexture;
        }
        m_Writer.Write(static_cast<uint32_t>(values.size()));
        m_Writer.WriteInline(values.data(), static_cast<uint32_t>(values.size()));
    }
}

void GfxDeviceClient::ApplyShaderPropertiesShared(const ShaderPropertySheet* properties)
{
    if (properties == nullptr || properties->IsEmpty())
        return;
    // A list is replayed any number of times, and each replay would drop the one reference the capture
    // took: it keeps the values, which the caller may not change while they are shared anyway.
    if (m_Capturing)
    {
        ApplyShaderPropertiesCopy(*properties);
        return;
    }
    const_cast<ShaderPropertySheet*>(properties)->AddReference();
    EncodeApplyShaderPropertiesShared(properties);
}

GpuProgram* GfxDeviceClient::CreateGpuProgram(GpuProgramType type, const GpuProgramSource& source,
                                              GpuProgramCreateOutput& output)
{
    if (IsExecutingDeviceThread())
        return m_Concrete->CreateGpuProgram(type, source, output);
    ProgramRequest request;
    request.type = type;
    if (source.code != nullptr)
        request.source.assign(source.code, source.code + source.size);
    request.output = &output;
    request.done.Create();
    if (!m_Worker->EnqueueProgramRequest(&request))
        return nullptr;
    // Always through the ring, also while a display list is captured: the program is needed now.
    GfxCommandWriter ring(m_Ring);
    ring.WriteCommand(WorkerCommand::CreateGpuPrograms);
    ring.Publish();
    request.done.WaitForSignal();
    return request.result;
}

void GfxDeviceClient::DestroyGpuProgram(GpuProgram* program)
{
    if (program == nullptr)
        return;
    if (IsExecutingDeviceThread())
    {
        m_Concrete->DestroyGpuProgram(program);
        return;
    }
    m_CaptureOneShot |= m_Capturing;
    EncodeDestroyGpuProgram(program);
}

void GfxDeviceClient::ApplyShaderPropertiesCopy(const ShaderPropertySheet& properties)
{
    if (properties.IsEmpty())
        return;
    const size_t size = properties.GetTransferSize();
    if (!FitsOnePiece(size))
    {
        ErrorString("ApplyShaderPropertiesCopy: the property sheet does not fit the command ring");
        return;
    }
    EncodeApplyShaderPropertiesCopy(properties);
}
