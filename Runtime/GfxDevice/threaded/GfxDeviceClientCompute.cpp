#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/threaded/ComputeHandles.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

bool GfxDeviceClient::RefusedAsTooMany(const char* call, int32_t count)
{
    if (count <= kMaxComputeCommandEntries)
        return false;
    ErrorString(FormatToString("%s takes at most %d entries of a kind, not %d", call, kMaxComputeCommandEntries, count)
                    .c_str());
    return true;
}

void GfxDeviceClient::DestroyComputeProgram(ComputeProgram*& program)
{
    if (program == nullptr)
        return;
    // The worker frees the cell: a second replay would free it twice.
    m_CaptureOneShot |= m_Capturing;
    EncodeDestroyComputeProgram(program);
    program = nullptr;
}

void GfxDeviceClient::ResolveComputeProgramResources(ComputeProgram* program, ComputeProgramResources& resources,
                                                     std::vector<ComputeConstantBufferDesc>& constantBuffers,
                                                     std::vector<ComputeUniform>& uniforms, uint32_t flags)
{
    if (program != nullptr)
        EncodeResolveComputeProgramResources(program, resources, constantBuffers, uniforms, flags);
}

void GfxDeviceClient::CreateComputeConstantBuffers(int32_t count, const int32_t* sizes, ComputeConstantBufferId* out)
{
    if (count <= 0)
        return;
    if (RefusedAsTooMany("CreateComputeConstantBuffers", count))
    {
        std::fill(out, out + count, ComputeConstantBufferId(0));
        return;
    }
    m_CaptureOneShot |= m_Capturing;
    WriteCommand(WorkerCommand::CreateComputeConstantBuffers);
    m_Writer.Write(count);
    for (int32_t i = 0; i < count; ++i)
    {
        auto* record = new ComputeConstantBufferHandle{0, sizes[i]};
        out[i] = reinterpret_cast<ComputeConstantBufferId>(record);
        m_Writer.Write(record);
    }
}

void GfxDeviceClient::DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferId* buffers)
{
    if (count <= 0 || RefusedAsTooMany("DestroyComputeConstantBuffers", count))
        return;
    // The worker frees the records: a second replay would free them twice.
    m_CaptureOneShot |= m_Capturing;
    EncodeDestroyComputeConstantBuffers(count, buffers);
    std::fill(buffers, buffers + count, ComputeConstantBufferId(0));
}

void GfxDeviceClient::UpdateComputeResources(int32_t count, const ComputeConstantBufferId* buffers, uint32_t dirtyMask,
                                             const uint8_t* data, const int32_t* sizes, const int32_t* offsets,
                                             const int32_t* bindIndices)
{
    if (count <= 0 || RefusedAsTooMany("UpdateComputeResources", count))
        return;
    // Only the bytes the device reads travel: those of the dirty entries it binds.
    int64_t dataSize = 0;
    if (data == nullptr)
        dirtyMask = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if ((dirtyMask & (1u << i)) != 0 && bindIndices[i] >= 0)
            dataSize = std::max(dataSize, int64_t(std::max(offsets[i], 0)) + std::max(sizes[i], 0));
    }
    WriteCommand(WorkerCommand::UpdateComputeResources);
    m_Writer.Write(count);
    m_Writer.Write(static_cast<int32_t>(dirtyMask));
    for (int32_t i = 0; i < count; ++i)
    {
        m_Writer.Write(AsConstantBufferHandle(buffers[i]));
        m_Writer.Write(sizes[i]);
        m_Writer.Write(offsets[i]);
        m_Writer.Write(bindIndices[i]);
    }
    const GfxBulkData bytes{data, static_cast<uint64_t>(dataSize)};
    GfxStreamCodec<GfxBulkData>::Write(m_Writer, bytes);
    GfxStreamCodec<GfxBulkData>::WriteAfterFields(m_Writer, bytes);
}

void GfxDeviceClient::SetComputeProgram(ComputeProgram* program)
{
    if (program == nullptr)
        return;
    EncodeSetComputeProgram(program);
}

void GfxDeviceClient::DispatchCompute(ComputeProgram* program, int32_t x, int32_t y, int32_t z)
{
    if (program == nullptr)
        return;
    EncodeDispatchCompute(program, x, y, z);
}

void GfxDeviceClient::DispatchComputeIndirect(ComputeProgram* program, int32_t buffer, uint32_t offset)
{
    if (program == nullptr)
        return;
    EncodeDispatchComputeIndirect(program, buffer, offset);
}
