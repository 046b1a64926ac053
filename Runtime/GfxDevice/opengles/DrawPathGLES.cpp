#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/ReportMessageOnce.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GLESSurfaceFunctions.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/VertexAttributesGLES.h"

namespace
{
// Positions in the six-entry program arrays of a pass: a GLSL program serves vertex and fragment from one.
constexpr int kVertexStagePosition = 1;

// Write access of mapped buffer writes: the whole buffer is given up, or only the range is written; both
// never wait for the GPU and flush only what was written.
constexpr GLbitfield kMapDynamicAccess =
    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
constexpr GLbitfield kMapStreamAccess = GL_MAP_WRITE_BIT | GL_MAP_FLUSH_EXPLICIT_BIT | GL_MAP_UNSYNCHRONIZED_BIT;
constexpr int32_t kBufferModeDynamic = 1;
constexpr int32_t kBufferModeStream = 2;

void SetBufferMode(GfxBuffer& buffer, int32_t mode)
{
    if (buffer.target == kGfxBufferTargetIndex)
        static_cast<IndexBufferGLES&>(buffer).SetMode(mode);
    else
        static_cast<VertexBufferGLES&>(buffer).SetMode(mode);
}

template <class Fn> auto WithDrawBuffer(GfxBuffer& buffer, Fn&& fn)
{
    if (buffer.target == kGfxBufferTargetIndex)
        return fn(static_cast<IndexBufferGLES&>(buffer));
    return fn(static_cast<VertexBufferGLES&>(buffer));
}

DataBufferGLES* DataOf(GfxBuffer* buffer)
{
    if (!buffer)
        return nullptr;
    return WithDrawBuffer(*buffer, [](auto& drawBuffer) { return drawBuffer.Data(); });
}

int32_t PrimitivesOf(GfxPrimitiveType topology, uint32_t count)
{
    switch (topology)
    {
    case kPrimitiveTriangles:
        return int32_t(count / 3);
    case kPrimitiveTriangleStrip:
        return count >= 2 ? int32_t(count - 2) : 0;
    case kPrimitiveQuads:
        return int32_t(count / 4 * 2);
    case kPrimitiveLines:
        return int32_t(count / 2);
    case kPrimitiveLineStrip:
        return count >= 1 ? int32_t(count - 1) : 0;
    case kPrimitivePoints:
        return int32_t(count);
    default:
        return 0;
    }
}

void ChannelsOf(const VertexDeclarationKey& key, VertexChannelGLES (&channels)[kVertexChannelCount])
{
    for (int i = 0; i < kVertexChannelCount; ++i)
        channels[i] = VertexChannelGLES{key.channels[i].stream, key.channels[i].offset, key.channels[i].format,
                                        key.channels[i].dimension};
}
} // namespace

// Programs and properties ---------------------------------------------------------------------------------

void GfxDeviceGLES::SetShadersThreadable(GpuProgram* const* programs, const GpuProgramParameters* const* parameters,
                                         const uint8_t* const* values)
{
    GpuProgram* program = programs ? programs[kVertexStagePosition] : nullptr;
    if (!program || program->stage != kGpuProgramStageVertexFragment || !parameters[kVertexStagePosition])
    {
        m_State.program = nullptr;
        m_State.parameters = nullptr;
        return;
    }
    auto* glsl = static_cast<GlslGpuProgramGLES*>(program);
    // Built-in matrices are uniforms of the program: a program applied gets all of them again.
    m_State.matrixDirty = kMatrixDirtyAll;
    m_State.program = glsl;
    m_State.parameters = parameters[kVertexStagePosition];
    if (values && values[kVertexStagePosition])
        glsl->ApplyValues(*m_State.parameters, values[kVertexStagePosition], m_ConstantBuffers);
}

bool GfxDeviceGLES::HasActiveShaderStage(int32_t stage) const
{
    return m_State.program && m_State.program->HasStage(stage);
}

void GfxDeviceGLES::DestroyGpuProgram(GpuProgram* program)
{
    if (program && program == m_State.program)
    {
        m_State.program = nullptr;
        m_State.parameters = nullptr;
    }
    GfxDeviceBase::DestroyGpuProgram(program);
}

void GfxDeviceGLES::ApplyShaderPropertiesCopy(const ShaderPropertySheet& properties)
{
    if (properties.IsEmpty() || !m_State.program)
        return;
    m_ScratchValues.clear();
    m_State.parameters->PrepareOverridingValues(properties, m_ScratchValues);
    m_State.program->ApplyValues(*m_State.parameters, m_ScratchValues.data(), m_ConstantBuffers);
}

void GfxDeviceGLES::RecordWorldMatrix(const Matrix4x4f& matrix)
{
    GfxDeviceBase::RecordWorldMatrix(matrix);
    m_State.matrixDirty |= kMatrixDirtyWorld;
}

void GfxDeviceGLES::RecordViewMatrix(const Matrix4x4f& matrix)
{
    GfxDeviceBase::RecordViewMatrix(matrix);
    // A new view also resets the world matrix.
    m_State.matrixDirty |= kMatrixDirtyWorld | kMatrixDirtyView;
}

void GfxDeviceGLES::RecordProjectionMatrix(const Matrix4x4f& matrix)
{
    GfxDeviceBase::RecordProjectionMatrix(matrix);
    m_State.matrixDirty |= kMatrixDirtyProjection;
}

// Buffers -------------------------------------------------------------------------------------------------

GfxBuffer* GfxDeviceGLES::CreateIndexBuffer()
{
    auto* buffer = new IndexBufferGLES(kGfxBufferTargetIndex);
    LinkBuffer(buffer);
    return buffer;
}

GfxBuffer* GfxDeviceGLES::CreateVertexBuffer()
{
    auto* buffer = new VertexBufferGLES(kGfxBufferTargetVertex);
    LinkBuffer(buffer);
    return buffer;
}

void GfxDeviceGLES::UpdateBufferData(GfxBuffer* buffer, int32_t usage, int32_t option, int64_t size, const void* data,
                                     uint32_t /*flags*/)
{
    if (!buffer)
        return;
    if (size < 0 || size > INT32_MAX)
    {
        ErrorString(FormatToString("Buffer data of %lld bytes cannot be stored", static_cast<long long>(size)).c_str());
        return;
    }
    buffer->option = option;
    SetBufferMode(*buffer, usage);
    buffer->size = size;
    WithDrawBuffer(*buffer,
                   [&](auto& drawBuffer)
                   {
                       drawBuffer.EnsureDataBuffer(int32_t(size));
                       if (data)
                           drawBuffer.Data()->Upload(0, int32_t(size), data);
                       else
                           drawBuffer.Data()->Reserve(int32_t(size));
                   });
}

void* GfxDeviceGLES::BeginBufferWrite(GfxBuffer* buffer, int64_t offset, int64_t size)
{
    if (!buffer)
        return nullptr;
    if (size == 0)
        size = buffer->size - offset;
    // A range outside the buffer would write past the storage behind it.
    if (offset < 0 || size <= 0 || offset > buffer->size || size > buffer->size - offset)
    {
        ErrorString(FormatToString("Buffer write of %lld bytes at %lld is outside the buffer of %lld bytes",
                                   static_cast<long long>(size), static_cast<long long>(offset),
                                   static_cast<long long>(buffer->size))
                        .c_str());
        return nullptr;
    }
    return WithDrawBuffer(*buffer,
                          [&](auto& drawBuffer) -> void*
                          {
                              auto& write = drawBuffer.PendingWrite();
                              write = {offset, size, false, false};
                              if (GetGraphicsCapsGLES().hasMapBufferRange)
                              {
                                  GLbitfield access = 0;
                                  if (buffer->usage == kBufferModeDynamic)
                                  {
                                      drawBuffer.EnsureDataBuffer(int32_t(offset + size));
                                      access = kMapDynamicAccess;
                                  }
                                  else if (buffer->usage == kBufferModeStream)
                                  {
                                      if (offset == 0 || !drawBuffer.Data())
                                          drawBuffer.EnsureDataBuffer(int32_t(buffer->size));
                                      access = kMapStreamAccess;
                                  }
                                  else
                                      return nullptr;
                                  void* mapped = drawBuffer.Data()->Map(int32_t(offset), int32_t(size), access);
                                  write.open = mapped != nullptr;
                                  write.mapped = true;
                                  return mapped;
                              }
                              std::vector<uint8_t>& copy = drawBuffer.CPUCopy();
                              if (copy.size() < size_t(buffer->size))
                                  copy.resize(size_t(buffer->size));
                              write.open = true;
                              return copy.data() + offset;
                          });
}

void GfxDeviceGLES::EndBufferWrite(GfxBuffer* buffer, int64_t bytesWritten)
{
    if (!buffer)
        return;
    WithDrawBuffer(*buffer,
                   [&](auto& drawBuffer)
                   {
                       auto& write = drawBuffer.PendingWrite();
                       if (!write.open)
                           return;
                       write.open = false;
                       // More than the write was given room for was not written by the caller.
                       const int64_t written = std::clamp<int64_t>(bytesWritten, 0, write.size);
                       if (write.mapped)
                       {
                           if (written > 0)
                               drawBuffer.Data()->FlushMapped(0, int32_t(written));
                           drawBuffer.Data()->Unmap();
                           return;
                       }
                       drawBuffer.EnsureDataBuffer(int32_t(write.offset + written));
                       if (written > 0)
                           drawBuffer.Data()->Upload(int32_t(write.offset), int32_t(written),
                                                     drawBuffer.CPUCopy().data() + write.offset);
                       if (buffer->usage == 0)
                           std::vector<uint8_t>().swap(drawBuffer.CPUCopy());
                   });
}

void GfxDeviceGLES::DeleteBuffer(GfxBuffer* buffer)
{
    if (!buffer)
        return;
    // A pooled buffer goes back mapped otherwise, and its next user could not map it.
    WithDrawBuffer(*buffer,
                   [](auto& drawBuffer)
                   {
                       if (drawBuffer.PendingWrite().open && drawBuffer.PendingWrite().mapped)
                           drawBuffer.Data()->Unmap();
                   });
    UnlinkBuffer(buffer);
    delete buffer;
}

DynamicVBO* GfxDeviceGLES::CreateDynamicVertexBuffer()
{
    return new GenericDynamicVBO(*this, 1, 0, 0);
}

VertexDeclaration* GfxDeviceGLES::LookupVertexDeclaration(const VertexDeclarationKey& layout)
{
    return m_VertexDeclarations.GetVertexDeclaration(layout);
}

// Draws ---------------------------------------------------------------------------------------------------

void GfxDeviceGLES::UploadBuiltinMatrices()
{
    const uint32_t dirty = m_State.matrixDirty;
    if (!m_State.parameters || dirty == 0)
        return;
    const BuiltinMatrixBindingTable& table = m_State.parameters->GetBuiltinMatrixParams();
    const Matrix4x4f& worldView = GetWorldViewMatrix();
    const auto upload = [&](int entryIndex, const Matrix4x4f& matrix)
    {
        const BuiltinMatrixParam& entry = table.entries[entryIndex];
        if (entry.index < 0)
            return;
        if (entry.bufferKey != 0)
        {
            for (const ConstantBuffer& buffer : m_State.parameters->GetConstantBuffers())
            {
                if (int32_t((uint32_t(buffer.size) << 16) | (uint32_t(buffer.name) & 0xFFFFu)) != entry.bufferKey)
                    continue;
                const int32_t index = m_ConstantBuffers.BindBuffer(buffer.name, -1, buffer.size);
                if (index >= 0)
                    m_ConstantBuffers.SetValue(index, entry.index, matrix.GetPtr(), int32_t(sizeof(Matrix4x4f)));
                return;
            }
            return;
        }
        if (m_State.program->HoldsBuiltinMatrix(entryIndex, matrix.GetPtr(), m_BuiltinMatrixGeneration))
            return;
        if (entry.packedAsVectors)
            m_GL.gl.glUniform4fv(entry.index, 4, matrix.GetPtr());
        else
            m_GL.gl.glUniformMatrix4fv(entry.index, 1, GL_FALSE, matrix.GetPtr());
    };
    enum
    {
        kMVP,
        kModelView,
        kObjectToWorld,
        kWorldToObject,
        kTransposeModelView,
        kInverseTransposeModelView
    };
    if ((dirty & kMatrixDirtyAll) != 0 && table.entries[kMVP].index >= 0)
    {
        Matrix4x4f mvp = GetDeviceProjectionMatrix();
        mvp.MultiplyInPlace(worldView);
        upload(kMVP, mvp);
    }
    if ((dirty & (kMatrixDirtyWorld | kMatrixDirtyView)) != 0)
    {
        upload(kModelView, worldView);
        Matrix4x4f transposed = worldView;
        upload(kTransposeModelView, transposed.Transpose());
        Matrix4x4f inverse;
        Matrix4x4f::InvertAffine(worldView, inverse);
        upload(kInverseTransposeModelView, inverse.Transpose());
    }
    if ((dirty & kMatrixDirtyWorld) != 0)
    {
        upload(kObjectToWorld, GetWorldMatrix());
        Matrix4x4f inverse;
        Matrix4x4f::InvertAffine(GetWorldMatrix(), inverse);
        upload(kWorldToObject, inverse);
    }
}

void GfxDeviceGLES::BeforeDrawCall()
{
    // A draw that passes every fragment whatever the depth and stencil hold, and writes neither, leaves
    // a held depth clear held: a 2D frame drawn over a camera's depth clear then never fills the buffer.
    const DepthStateGLES* depth = m_RenderState.CurrentDepth();
    const StencilStateGLES* stencil = m_RenderState.CurrentStencil();
    const bool touchesDepthOrStencil =
        !depth || depth->write || depth->glFunction != GL_ALWAYS || !stencil || stencil->desc.enabled;
    BeginTargetPass(!touchesDepthOrStencil);
    if (m_State.program)
        m_GL.UseProgram(m_State.program->Program(), m_State.program->HasTessellation());
    // World-view follows world and view even without a program that reads it.
    GetWorldViewMatrix();
    UploadBuiltinMatrices();
    m_State.matrixDirty = 0;
    m_ConstantBuffers.Commit();
    BindRandomWriteTargets();
}

void GfxDeviceGLES::DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                                uint32_t channelMask)
{
    if (!declaration || rangeCount <= 0)
        return;
    VertexChannelGLES channels[kVertexChannelCount];
    ChannelsOf(static_cast<VertexDeclarationGLES*>(declaration)->layout, channels);
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    uint32_t maxVertices = 0;
    for (int i = 0; i < rangeCount; ++i)
        maxVertices = std::max(maxVertices, ranges[i].vertexCount);

    const bool baseVertexDraws = gles.hasDrawBaseVertex;
    if (baseVertexDraws)
        SetVertexAttributesGLES(m_GL, *this, channelMask, channels, streams, 0, streamCount, int(maxVertices));
    BeforeDrawCall();

    DataBufferGLES* indexData = DataOf(indexBuffer);
    bool attributesSet = baseVertexDraws;
    uint32_t attributesBaseVertex = 0;
    for (int i = 0; i < rangeCount; ++i)
    {
        const DrawBuffersRange& range = ranges[i];
        if (!baseVertexDraws && (!attributesSet || range.baseVertex != attributesBaseVertex))
        {
            SetVertexAttributesGLES(m_GL, *this, channelMask, channels, streams, int(range.baseVertex), streamCount,
                                    int(maxVertices));
            attributesSet = true;
            attributesBaseVertex = range.baseVertex;
        }
        // OpenGL ES always takes the point size from the program and has no capability to enable: asking
        // for it there is a GL error on every points draw.
        // The draw still happens: the driver decides what a mismatched input gives.
        if (m_State.program && m_State.program->HasGeometryStage() &&
            int32_t(range.topology) != m_State.program->GeometryInputTopology())
            ReportMessageOnce("The given primitive topology does not match with the topology expected by the "
                              "geometry shader",
                              kLogScriptingError, 0);
        const bool pointSize = gles.enablePointSizeForPoints && gles.isDesktop && range.topology == kPrimitivePoints;
        if (pointSize)
            m_GL.Enable(kGLCapProgramPointSize);
        const int instances = int(std::max<uint32_t>(range.instanceCount, 1));
        if (indexBuffer)
        {
            m_GL.BindElementArrayBuffer(indexData ? indexData->Name() : 0);
            m_GL.DrawElements(range.topology, range.firstIndexByte, int(range.indexCount),
                              baseVertexDraws ? int(range.baseVertex) : 0, int(range.instanceCount));
        }
        else
            m_GL.DrawArrays(range.topology, int(range.firstVertex), int(range.vertexCount), int(range.instanceCount));
        if (pointSize)
            m_GL.Disable(kGLCapProgramPointSize);

        const uint32_t count = indexBuffer ? range.indexCount : range.vertexCount;
        m_FrameStats.current.drawRanges += 1;
        m_FrameStats.current.primitives += instances * PrimitivesOf(range.topology, count);
        m_FrameStats.current.primitivesCopy += instances * PrimitivesOf(range.topology, count);
        m_FrameStats.current.vertices += instances * int32_t(range.vertexCount);
        if (i == 0)
            m_FrameStats.current.drawCalls += 1;
    }

    if (indexData)
        indexData->MarkUsed();
    m_ConstantBuffers.MarkBoundUsed();
    for (int i = 0; i < streamCount; ++i)
        if (DataBufferGLES* data = DataOf(streams[i].buffer))
            data->MarkUsed();
}

void GfxDeviceGLES::DrawProcedural(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount)
{
    BeforeDrawCall();
    m_GL.DrawArrays(topology, 0, vertexCount, instanceCount);
}

void GfxDeviceGLES::DrawProceduralIndexed(GfxPrimitiveType topology, GfxBuffer* indexBuffer, int32_t indexCount,
                                          int32_t instanceCount, int32_t firstIndex)
{
    DataBufferGLES* indexData = DataOf(indexBuffer);
    if (!indexData)
        return;
    BeforeDrawCall();
    m_GL.BindElementArrayBuffer(indexData->Name());
    m_GL.DrawElements(topology, uintptr_t(firstIndex) * 2, indexCount, 0, instanceCount);
}
