#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DataBufferPoolGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"

namespace
{
bool HasCompute()
{
    return GraphicsCapsInstance()->hasComputeShaders;
}

GLuint ProgramName(ComputeProgram* program)
{
    return program != nullptr ? static_cast<ComputeProgramGLES*>(program)->program : 0;
}

// Vectors count as one column of rowCount components.
ComputeUniform UniformOf(const ValueParameter& value)
{
    const bool matrix = value.IsMatrix();
    return ComputeUniform{value.name,
                          value.dataType,
                          value.index,
                          int32_t(value.ElementCount()),
                          matrix ? value.rowCount : value.colCount,
                          matrix ? value.colCount : 1};
}

void AddOrUpdate(std::vector<ComputeResourceBinding>& list, const ComputeResourceBinding& entry, bool merge)
{
    if (merge)
    {
        for (ComputeResourceBinding& existing : list)
        {
            if (existing.name == entry.name)
            {
                existing.binding = entry.binding;
                existing.samplerBinding = entry.samplerBinding;
                return;
            }
        }
    }
    list.push_back(entry);
}

void SetUniform(GLEntryPointsGLES& gl, GLuint program, const ComputeUniform& uniform, const void* data)
{
    const GLint location = uniform.location;
    const GLsizei count = uniform.arraySize;
    const int rows = uniform.rowCount;
    const int columns = uniform.columnCount;
    if (uniform.dataType == 0 && columns >= 2)
    {
        using MatrixSetter = void (*)(GLuint, GLint, GLsizei, GLboolean, const GLfloat*);
        const MatrixSetter setters[3][3] = {
            {gl.glProgramUniformMatrix2fv, gl.glProgramUniformMatrix2x3fv, gl.glProgramUniformMatrix2x4fv},
            {gl.glProgramUniformMatrix3x2fv, gl.glProgramUniformMatrix3fv, gl.glProgramUniformMatrix3x4fv},
            {gl.glProgramUniformMatrix4x2fv, gl.glProgramUniformMatrix4x3fv, gl.glProgramUniformMatrix4fv}};
        if (columns <= 4 && rows >= 2 && rows <= 4)
            setters[columns - 2][rows - 2](program, location, count, GL_FALSE, static_cast<const GLfloat*>(data));
        return;
    }
    if (rows < 1 || rows > 4)
        return;
    const int i = rows - 1;
    if (uniform.dataType == 0)
    {
        using Setter = void (*)(GLuint, GLint, GLsizei, const GLfloat*);
        const Setter setters[4] = {gl.glProgramUniform1fv, gl.glProgramUniform2fv, gl.glProgramUniform3fv,
                                   gl.glProgramUniform4fv};
        setters[i](program, location, count, static_cast<const GLfloat*>(data));
    }
    else if (uniform.dataType == 1)
    {
        using Setter = void (*)(GLuint, GLint, GLsizei, const GLint*);
        const Setter setters[4] = {gl.glProgramUniform1iv, gl.glProgramUniform2iv, gl.glProgramUniform3iv,
                                   gl.glProgramUniform4iv};
        setters[i](program, location, count, static_cast<const GLint*>(data));
    }
    else
    {
        using Setter = void (*)(GLuint, GLint, GLsizei, const GLuint*);
        const Setter setters[4] = {gl.glProgramUniform1uiv, gl.glProgramUniform2uiv, gl.glProgramUniform3uiv,
                                   gl.glProgramUniform4uiv};
        setters[i](program, location, count, static_cast<const GLuint*>(data));
    }
}
} // namespace

ComputeProgram* GfxDeviceGLES::CreateComputeProgram(const GfxBulkData& bulk)
{
    const GfxBulkDataReleaser release(bulk);
    const auto* code = static_cast<const uint8_t*>(bulk.bytes);
    const auto size = size_t(bulk.ByteCount());
    if (!HasCompute() || code == nullptr)
        return nullptr;
    const std::string source(reinterpret_cast<const char*>(code), size);
    GLuint shader = m_GL.CreateShader(kGLStageCompute, source.c_str());
    if (!m_GL.CheckShader(shader))
        return nullptr;
    GLuint program = m_GL.CreateComputeProgram(shader);
    m_GL.DeleteShader(shader);
    if (!m_GL.CheckProgram(program))
    {
        ReportMessage("ERROR: Unable to link compute shader!", 0, __FILE__, __LINE__, kLogError, 0);
        return nullptr;
    }
    auto* result = new ComputeProgramGLES();
    result->program = program;
    return result;
}

void GfxDeviceGLES::DestroyComputeProgram(ComputeProgram*& program)
{
    if (program == nullptr)
        return;
    auto* own = static_cast<ComputeProgramGLES*>(program);
    m_GL.DeleteProgram(own->program);
    delete own;
    program = nullptr;
}

void GfxDeviceGLES::ResolveComputeProgramResources(ComputeProgram* program, ComputeProgramResources& resources,
                                                   std::vector<ComputeConstantBufferDesc>& constantBuffers,
                                                   std::vector<ComputeUniform>& uniforms, uint32_t flags)
{
    if (program == nullptr)
        return;
    const bool merge = (flags & kComputeResolveMerge) != 0;
    if (!merge)
    {
        // The constant-buffer bindings are rebuilt with the rest, so a second resolve does not repeat them.
        resources.constantBuffers.clear();
        resources.textures.clear();
        resources.images.clear();
        resources.buffers.clear();
    }
    const GLuint name = ProgramName(program);
    ApplyProgram(m_GL, m_State.matrixDirty, name, false, 0);
    GpuProgramParameters parameters;
    GlslGpuProgramGLES::IntrospectProgram(name, parameters, nullptr);

    GLint groupSize[3] = {0, 0, 0};
    m_GL.gl.glGetProgramiv(name, GL_COMPUTE_WORK_GROUP_SIZE, groupSize);
    std::copy(groupSize, groupSize + 3, resources.threadGroupSize);

    for (const ValueParameter& value : parameters.GetValueParams())
        uniforms.push_back(UniformOf(value));
    for (const ConstantBuffer& buffer : parameters.GetConstantBuffers())
    {
        auto desc = std::find_if(constantBuffers.begin(), constantBuffers.end(),
                                 [&](const ComputeConstantBufferDesc& d) { return d.name == buffer.name; });
        if (desc == constantBuffers.end())
        {
            constantBuffers.push_back(ComputeConstantBufferDesc{buffer.name, {}});
            desc = constantBuffers.end() - 1;
        }
        if (desc->uniforms.empty())
        {
            for (const ValueParameter& value : buffer.values)
                desc->uniforms.push_back(UniformOf(value));
        }
        AddOrUpdate(resources.constantBuffers, {buffer.name, -1, buffer.bindIndex, -1}, merge);
    }
    for (const TextureParameter& texture : parameters.GetTextureParams())
    {
        const int32_t sampler = texture.samplerIndex < 0 ? -1 : texture.samplerIndex;
        AddOrUpdate(resources.textures, {texture.name, -1, texture.index, sampler}, merge);
    }
    for (const ImageParameter& image : parameters.GetImageParams())
        AddOrUpdate(resources.images, {image.name, -1, image.imageUnit, -1}, merge);
    const auto& programBuffers = parameters.GetBufferParams();
    if (merge)
    {
        const auto gone = [&](const ComputeResourceBinding& entry)
        {
            return std::none_of(programBuffers.begin(), programBuffers.end(),
                                [&](const BufferParameter& buffer) { return buffer.name == entry.name; });
        };
        resources.buffers.erase(std::remove_if(resources.buffers.begin(), resources.buffers.end(), gone),
                                resources.buffers.end());
    }
    for (const BufferParameter& buffer : programBuffers)
        AddOrUpdate(resources.buffers, {buffer.name, -1, buffer.index, -1}, merge);
}

void GfxDeviceGLES::UpdateComputeConstantBuffer(ComputeProgram* program, const ComputeUniform& uniform,
                                                int32_t byteSize, const void* data)
{
    if (program == nullptr || data == nullptr)
        return;
    const int32_t elements = byteSize / 4;
    const int32_t expected = uniform.columnCount * uniform.rowCount * uniform.arraySize;
    if (elements > expected)
    {
        ReportMessage(FormatToString("ComputeShader: Trying to set uniform with %i elements whereas only %i were "
                                     "expected. The excess data is being discarded.",
                                     elements, expected)
                          .c_str(),
                      0, __FILE__, __LINE__, kLogScriptingWarning, 0);
    }
    else if (elements < expected)
    {
        ReportMessage(FormatToString("ComputeShader: Trying to set uniform with %i elements whereas %i were expected. "
                                     "Could not set uniform.",
                                     elements, expected)
                          .c_str(),
                      0, __FILE__, __LINE__, kLogError, 0);
        return;
    }
    SetUniform(m_GL.gl, ProgramName(program), uniform, data);
}

void GfxDeviceGLES::CreateComputeBuffer(int32_t id, int32_t count, int32_t stride, uint32_t flags)
{
    if (!HasCompute() || m_Compute.buffers.count(id) != 0)
        return;
    const int64_t bytes = int64_t(count) * int64_t(stride);
    if (count < 0 || stride < 0 || bytes > INT32_MAX)
    {
        ErrorString(
            FormatToString("Compute buffer %d: %d elements of %d bytes cannot be made", id, count, stride).c_str());
        return;
    }
    auto record = std::make_unique<ComputeBufferGLES>();
    DataBufferPoolGLES& pool = DataBufferPoolGLES::Get();
    record->data = pool.AcquireBuffer(int32_t(bytes), kBufferCompute, true);
    record->count = count;
    record->stride = stride;
    record->flags = flags;
    if ((flags & (kComputeBufferAppend | kComputeBufferCounter)) != 0)
        record->counter = pool.AcquireBuffer(4, kBufferCompute, true);
    m_Compute.buffers.emplace(id, std::move(record));
}

void GfxDeviceGLES::DestroyComputeBuffer(int32_t id)
{
    const auto found = m_Compute.buffers.find(id);
    if (found == m_Compute.buffers.end())
        return;
    ComputeBufferGLES& record = *found->second;
    record.data->Release();
    if (record.counter != nullptr)
        record.counter->Release();
    if (record.counterSlot >= 0 && m_Compute.counterOwners[record.counterSlot] == &record)
        m_Compute.counterOwners[record.counterSlot] = nullptr;
    m_Compute.buffers.erase(found);
}

void GfxDeviceGLES::SetComputeBufferData(int32_t id, const GfxBulkData& data)
{
    const GfxBulkDataReleaser release(data);
    ComputeBufferGLES* record = m_Compute.FindBuffer(id);
    // The data pool's buffers are measured in 32-bit sizes.
    if (record == nullptr || data.bytes == nullptr || data.size == 0 || data.size > INT32_MAX)
        return;
    const auto size = static_cast<int32_t>(data.size);
    MemoryBarriersGLES& barriers = m_Compute.barriers;
    if (record->data->IsInUse() || record->data->Size() < size)
    {
        record->data->Release();
        record->data = DataBufferPoolGLES::Get().AcquireBuffer(size, kBufferCompute, false);
    }
    else
    {
        barriers.IssueIfStale(m_GL, record->writeStamp, kBarrierBufferUpdate);
    }
    record->data->Upload(0, size, data.bytes);
    record->writeStamp = barriers.Counter();
    barriers.RequireBefore(record->writeStamp, kBarrierBufferUpdate);
}

void GfxDeviceGLES::GetComputeBufferData(int32_t id, void* destination, int32_t size)
{
    ComputeBufferGLES* record = m_Compute.FindBuffer(id);
    if (record == nullptr || destination == nullptr || size <= 0)
        return;
    m_Compute.barriers.IssueIfStale(m_GL, record->writeStamp, kBarrierBufferUpdate);
    // Only what the buffer holds is read: a larger request leaves the rest of the destination alone.
    const int32_t bytes = std::min(size, record->data->Size());
    if (bytes <= 0)
        return;
    if (void* mapped = record->data->Map(0, bytes, GL_MAP_READ_BIT))
    {
        std::memcpy(destination, mapped, size_t(bytes));
        record->data->Unmap();
    }
}

void GfxDeviceGLES::SetComputeBufferCounterValue(int32_t id, uint32_t value)
{
    ComputeBufferGLES* record = m_Compute.FindBuffer(id);
    if (record == nullptr)
        return;
    if (record->counter != nullptr)
        record->counter->Upload(0, 4, &value);
    if (record->counterSlot >= 0 && m_Compute.counterOwners[record->counterSlot] == record)
        m_Compute.sharedCounters->Upload(record->counterSlot * 4, 4, &value);
}

void GfxDeviceGLES::CopyComputeBufferCount(int32_t sourceId, int32_t destinationId, uint32_t offset)
{
    ComputeBufferGLES* source = m_Compute.FindBuffer(sourceId);
    ComputeBufferGLES* destination = m_Compute.FindBuffer(destinationId);
    if (source == nullptr || destination == nullptr || source->counterBinding.bindIndex < 0 ||
        m_Compute.sharedCounters == nullptr)
        return;
    // A copy past the destination's end would write outside the buffer.
    if (int64_t(offset) + 4 > destination->data->Size())
    {
        ErrorString(FormatToString("CopyCount: offset %u is outside compute buffer %d", offset, destinationId).c_str());
        return;
    }
    MemoryBarriersGLES& barriers = m_Compute.barriers;
    barriers.IssueIfStale(m_GL, source->writeStamp, kBarrierBufferUpdate);
    barriers.IssueIfStale(m_GL, source->writeStamp, kBarrierAtomicCounter);
    barriers.IssueIfStale(m_GL, destination->writeStamp, kBarrierBufferUpdate);
    const bool ownsSlot = source->counterSlot >= 0 && m_Compute.counterOwners[source->counterSlot] == source;
    if (ownsSlot)
        destination->data->CopyFrom(*m_Compute.sharedCounters, source->counterBinding.byteOffset, int32_t(offset), 4);
    else if (source->counter != nullptr)
        destination->data->CopyFrom(*source->counter, 0, int32_t(offset), 4);
}

void* GfxDeviceGLES::GetNativeComputeBufferPointer(int32_t id) const
{
    const ComputeBufferGLES* record = m_Compute.FindBuffer(id);
    return record != nullptr ? reinterpret_cast<void*>(uintptr_t(record->data->Name())) : nullptr;
}

void GfxDeviceGLES::CreateComputeConstantBuffers(int32_t count, const int32_t* sizes, ComputeConstantBufferId* out)
{
    for (int32_t i = 0; i < count; ++i)
    {
        out[i] = 0;
        if (!HasCompute())
            continue;
        const ComputeConstantBufferId id = NextUniqueId();
        m_Compute.constantBuffers[id] =
            DataBufferPoolGLES::Get().AcquireBuffer(std::max(sizes[i], 0), kBufferConstant, false);
        out[i] = id;
    }
}

void GfxDeviceGLES::DestroyComputeConstantBuffers(int32_t count, ComputeConstantBufferId* buffers)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const auto found = m_Compute.constantBuffers.find(buffers[i]);
        if (found == m_Compute.constantBuffers.end())
            continue;
        found->second->Release();
        m_Compute.constantBuffers.erase(found);
        buffers[i] = 0;
    }
}

void GfxDeviceGLES::UpdateComputeResources(int32_t count, const ComputeConstantBufferId* buffers, uint32_t dirtyMask,
                                           const uint8_t* data, const int32_t* sizes, const int32_t* offsets,
                                           const int32_t* bindIndices)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const auto found =
            bindIndices[i] >= 0 ? m_Compute.constantBuffers.find(buffers[i]) : m_Compute.constantBuffers.end();
        if (found == m_Compute.constantBuffers.end())
            continue;
        DataBufferGLES*& buffer = found->second;
        if (i < 32 && (dirtyMask & (1u << i)) != 0 && data != nullptr && sizes[i] > 0)
        {
            // A buffer the GPU still reads is replaced rather than waited for.
            if (buffer->IsInUse() || buffer->Size() < sizes[i])
            {
                buffer->Release();
                buffer = DataBufferPoolGLES::Get().AcquireBuffer(sizes[i], kBufferConstant, false);
            }
            buffer->Upload(0, sizes[i], data + offsets[i]);
        }
        m_GL.BindUniformBuffer(bindIndices[i], buffer->Name());
        buffer->MarkUsed();
    }
}

void GfxDeviceGLES::BindComputeBuffer(int32_t id, int32_t storageIndex, ComputeCounterBinding counter, bool markUsed,
                                      bool markWritten)
{
    ComputeBufferGLES* record = m_Compute.FindBuffer(id);
    if (record == nullptr)
        return;
    MemoryBarriersGLES& barriers = m_Compute.barriers;
    if (storageIndex != kNoStorageBufferBinding)
        m_GL.BindStorageBuffer(storageIndex, record->data->Name());
    if (markUsed)
        record->data->MarkUsed();
    barriers.RequireBefore(record->writeStamp, kBarrierShaderStorage);
    if ((record->flags & kComputeBufferIndirectArguments) != 0)
        barriers.RequireBefore(record->writeStamp, kBarrierCommand);
    if (markWritten)
    {
        record->writeStamp = barriers.StampShaderWrite();
        record->data->MarkWritten();
    }
    if (counter.bindIndex < 0 || counter.byteOffset < 0)
        return;
    const int32_t slot = counter.byteOffset / 4;
    if (slot >= ComputeStateGLES::kSharedCounterSlots)
    {
        ErrorString(
            FormatToString("Counter offset %d is outside the shared counter buffer", counter.byteOffset).c_str());
        return;
    }
    record->counterBinding = counter;
    if (m_Compute.sharedCounters == nullptr)
        m_Compute.sharedCounters = DataBufferPoolGLES::Get().AcquireBuffer(ComputeStateGLES::kSharedCounterSlots * 4,
                                                                           kBufferComputeBindingOffsets, true);
    DataBufferGLES& shared = *m_Compute.sharedCounters;
    ComputeBufferGLES*& owner = m_Compute.counterOwners[slot];
    if (owner != nullptr && owner != record)
    {
        // The slot's previous counter goes home before this one moves in.
        barriers.IssueIfStale(m_GL, owner->counterStamp, kBarrierAtomicCounter);
        if (owner->counter != nullptr)
            owner->counter->CopyFrom(shared, slot * 4, 0, 4);
        owner->counterSlot = -1;
        owner = nullptr;
    }
    if (owner != record)
    {
        barriers.IssueIfStale(m_GL, record->counterStamp, kBarrierAtomicCounter);
        const bool ownsPrevious = record->counterSlot >= 0 && m_Compute.counterOwners[record->counterSlot] == record;
        if (ownsPrevious)
            shared.CopyFrom(shared, record->counterSlot * 4, slot * 4, 4);
        else if (record->counter != nullptr)
            shared.CopyFrom(*record->counter, 0, slot * 4, 4);
        if (ownsPrevious)
            m_Compute.counterOwners[record->counterSlot] = nullptr;
    }
    else
    {
        barriers.RequireBefore(record->counterStamp, kBarrierAtomicCounter);
    }
    record->counterStamp = barriers.Counter();
    owner = record;
    record->counterSlot = slot;
    m_GL.BindAtomicCounterBuffer(counter.bindIndex, shared.Name());
}

void GfxDeviceGLES::BindImageTarget(TextureID texture, int unit)
{
    if (texture == 0)
        return;
    TextureRecordGLES* record = FindTextureRecord(texture);
    if (record == nullptr)
        return;
    MemoryBarriersGLES& barriers = m_Compute.barriers;
    barriers.RequireBefore(record->writeStamp, kBarrierShaderImageAccess);
    record->writeStamp = barriers.StampShaderWrite();
    m_GL.gl.glBindImageTexture(GLuint(unit), record->name, 0, GL_TRUE, 0, GL_WRITE_ONLY, record->internalFormat);
}

void GfxDeviceGLES::DispatchComputeProgram(int32_t textureCount, const ComputeTextureInput* textures,
                                           int32_t bufferCount, const ComputeBufferInput* buffers,
                                           int32_t randomWriteCount, const ComputeRandomWriteInput* randomWrites)
{
    for (int32_t i = 0; i < textureCount; ++i)
    {
        const ComputeTextureInput& input = textures[i];
        TextureRecordGLES* record = FindTextureRecord(input.texture);
        if (record == nullptr)
            continue;
        m_Compute.barriers.RequireBefore(record->writeStamp, kBarrierTextureFetch);
        ApplyTexture(m_GL, m_TextureUnits, record->name, input.dimension, input.unit, input.samplerKind);
    }
    for (int32_t i = 0; i < bufferCount; ++i)
        BindComputeBuffer(buffers[i].buffer, buffers[i].storageIndex, buffers[i].counter, true, false);
    for (int32_t i = 0; i < randomWriteCount; ++i)
    {
        const ComputeRandomWriteInput& target = randomWrites[i];
        if ((target.unit & kComputeImageUnitBit) != 0)
            BindImageTarget(target.texture, int(target.unit & ~kComputeImageUnitBit));
        else
            BindComputeBuffer(target.buffer, int32_t(target.unit), target.counter, false, true);
    }
}

void GfxDeviceGLES::DispatchCompute(ComputeProgram* program, int32_t x, int32_t y, int32_t z)
{
    if (program == nullptr)
        return;
    ApplyProgram(m_GL, m_State.matrixDirty, ProgramName(program), false, 0);
    m_Compute.barriers.SetMask(kBarrierMaskDispatch);
    m_Compute.barriers.Flush(m_GL);
    m_GL.DispatchCompute(x, y, z);
}

void GfxDeviceGLES::DispatchComputeIndirect(ComputeProgram* program, int32_t id, uint32_t offset)
{
    ComputeBufferGLES* record = m_Compute.FindBuffer(id);
    if (program == nullptr || record == nullptr)
        return;
    ApplyProgram(m_GL, m_State.matrixDirty, ProgramName(program), false, 0);
    // The dispatch mask leaves out command barriers, yet the arguments may come from a shader's writes.
    m_Compute.barriers.IssueIfStale(m_GL, record->writeStamp, kBarrierCommand);
    m_Compute.barriers.SetMask(kBarrierMaskDispatch);
    m_Compute.barriers.Flush(m_GL);
    m_GL.DispatchComputeIndirect(record->data->Name(), offset);
}

void GfxDeviceGLES::StoreRandomWriteTarget(int32_t index, const ComputeStateGLES::RandomWriteTarget& target)
{
    if (index < 0 || index >= ComputeStateGLES::kRandomWriteTargetCount)
    {
        WarningString("Random write target index out of bounds");
        return;
    }
    m_Compute.highestRandomWrite = std::max(m_Compute.highestRandomWrite, index);
    m_Compute.randomWrites[index] = target;
}

void GfxDeviceGLES::SetRandomWriteTargetTexture(int32_t index, TextureID texture)
{
    StoreRandomWriteTarget(index, {texture, 0});
}

void GfxDeviceGLES::SetRandomWriteTargetBuffer(int32_t index, int32_t buffer)
{
    StoreRandomWriteTarget(index, {0, buffer});
}

void GfxDeviceGLES::ClearRandomWriteTargets()
{
    for (int32_t i = 0; i <= m_Compute.highestRandomWrite; ++i)
        m_Compute.randomWrites[i] = {};
    m_Compute.highestRandomWrite = -1;
}

void GfxDeviceGLES::BindRandomWriteTargets()
{
    const int32_t bufferCount =
        m_State.parameters != nullptr ? int32_t(m_State.parameters->GetBufferParams().size()) : 0;
    for (int32_t i = 0; i <= m_Compute.highestRandomWrite; ++i)
    {
        const ComputeStateGLES::RandomWriteTarget& target = m_Compute.randomWrites[i];
        if (target.texture != 0)
            BindImageTarget(target.texture, i);
        else if (i < bufferCount)
        {
            const BufferParameter& entry = m_State.parameters->GetBufferParams()[size_t(i)];
            BindComputeBuffer(target.buffer, i, {entry.counterIndex, entry.counterOffset}, false, true);
        }
    }
    m_Compute.barriers.Flush(m_GL);
}

void GfxDeviceGLES::ReleaseComputeResources()
{
    while (!m_Compute.buffers.empty())
        DestroyComputeBuffer(m_Compute.buffers.begin()->first);
    for (auto& [id, buffer] : m_Compute.constantBuffers)
        buffer->Release();
    m_Compute.constantBuffers.clear();
    if (m_Compute.sharedCounters != nullptr)
        m_Compute.sharedCounters->Release();
    m_Compute.sharedCounters = nullptr;
    std::fill(std::begin(m_Compute.counterOwners), std::end(m_Compute.counterOwners), nullptr);
}
