#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/CommandEncoders.h"
#include "Platform/Metal/Device.h"
#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/HalfConversion.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/metal/BufferMetal.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"

namespace
{
const BufferMetal::FrameClock kBufferClock = {&MetalCurrentFrame, &MetalLastCompletedFrame};

mtl::BlendOperation BlendOperationFor(uint8_t op)
{
    return op <= 4 ? mtl::BlendOperation(op) : mtl::BlendOperation::kAdd;
}

mtl::BlendFactor BlendFactorFor(uint8_t factor)
{
    using F = mtl::BlendFactor;
    static const F table[] = {F::kZero,
                              F::kOne,
                              F::kDestinationColor,
                              F::kSourceColor,
                              F::kOneMinusDestinationColor,
                              F::kSourceAlpha,
                              F::kOneMinusSourceColor,
                              F::kDestinationAlpha,
                              F::kOneMinusDestinationAlpha,
                              F::kSourceAlphaSaturated,
                              F::kOneMinusSourceAlpha};
    return factor < std::size(table) ? table[factor] : F::kZero;
}

mtl::CompareFunction StencilCompareFor(uint8_t compare)
{
    using C = mtl::CompareFunction;
    static const C table[] = {C::kAlways,  C::kNever,    C::kLess,         C::kEqual, C::kLessEqual,
                              C::kGreater, C::kNotEqual, C::kGreaterEqual, C::kAlways};
    return compare < std::size(table) ? table[compare] : C::kAlways;
}

// Depth is stored reversed (1 near, 0 far), so the depth comparisons turn round.
mtl::CompareFunction DepthCompareFor(uint8_t compare)
{
    using C = mtl::CompareFunction;
    static const C table[] = {C::kAlways, C::kNever,    C::kGreater,   C::kEqual, C::kGreaterEqual,
                              C::kLess,   C::kNotEqual, C::kLessEqual, C::kAlways};
    return compare < std::size(table) ? table[compare] : C::kAlways;
}

mtl::StencilOperation StencilOperationFor(uint8_t op)
{
    return op <= 7 ? mtl::StencilOperation(op) : mtl::StencilOperation::kKeep;
}

mtl::VertexFormat VertexFormatFor(const ChannelInfo& channel)
{
    using V = mtl::VertexFormat;
    switch (channel.format)
    {
    case 0:
        if (channel.dimension >= 1 && channel.dimension <= 4)
            return V(uint8_t(V::kFloat) + channel.dimension - 1);
        break;
    case 1:
        if (channel.dimension >= 2 && channel.dimension <= 4)
            return V(uint8_t(V::kHalf2) + channel.dimension - 2);
        break;
    case 2:
        return V::kUChar4Normalized;
    case 3:
        if (channel.dimension >= 2 && channel.dimension <= 4)
            return V(uint8_t(V::kUChar2) + channel.dimension - 2);
        break;
    default:
        break;
    }
    return V::kInvalid;
}

mtl::PixelFormat FormatOf(const std::shared_ptr<mtl::Texture>& texture, const RenderSurfaceBase* surface)
{
    if (!texture || (surface->flags & kSurfaceCreateNoStorage))
        return mtl::PixelFormat::kInvalid;
    return texture->Format();
}

constexpr ChannelInfo kDefaultChannel = {4, 0, 0, 4};

// The blending of one colour attachment from its target in the blend state.
void DescribeAttachmentBlend(mtl::ColorAttachmentBlend& attachment, const BlendTargetMetal& t)
{
    const bool opaque = t.srcColor == kBlendOne && t.srcAlpha == kBlendOne && t.dstColor == kBlendZero &&
                        t.dstAlpha == kBlendZero && t.colorOp == 0 && t.alphaOp == 0 && t.writeMask == 15;
    if (opaque)
        return;
    // The write mask applies only through enabled blending.
    attachment.blendingEnabled = true;
    attachment.rgbBlendOperation = BlendOperationFor(t.colorOp);
    attachment.alphaBlendOperation = BlendOperationFor(t.alphaOp);
    attachment.sourceRGBBlendFactor = BlendFactorFor(t.srcColor);
    attachment.destinationRGBBlendFactor = BlendFactorFor(t.dstColor);
    attachment.sourceAlphaBlendFactor = BlendFactorFor(t.srcAlpha);
    attachment.destinationAlphaBlendFactor = BlendFactorFor(t.dstAlpha);
    attachment.writeMask = t.writeMask;
}

// The attributes the vertex program binds, each from its stream's buffer after the program's own; a
// channel the layout lacks reads the constant default stream.
void DescribeVertexInput(mtl::VertexDescriptor& vertex, const GpuProgramMetal* program,
                         const VertexDeclarationMetal* layout, uint32_t channelMask, const PipelineStateKey& key)
{
    bool streamUsed[5] = {};
    for (int i = 0; i < kVertexChannelCount && layout && program; ++i)
    {
        const int location = program->channelBindings[i];
        if (!(channelMask & (1u << i)) || location < 0 || location >= mtl::kMaxVertexAttributes)
            continue;
        const ChannelInfo channel =
            layout->layout.channels[i].dimension == 0 ? kDefaultChannel : layout->layout.channels[i];
        const int stream = std::min<int>(channel.stream, 4);
        vertex.attributes[location] = {VertexFormatFor(channel), channel.offset,
                                       uint32_t(key.vertexBufferBase + stream)};
        streamUsed[stream] = true;
    }
    for (int stream = 0; stream < 4; ++stream)
    {
        const int index = key.vertexBufferBase + stream;
        if (streamUsed[stream] && key.streamStrides[stream] != 0 && index < mtl::kMaxBufferBindings)
            vertex.layouts[index] = {key.streamStrides[stream], mtl::VertexStepFunction::kPerVertex, 1};
    }
    if (streamUsed[4] && key.vertexBufferBase + 4 < mtl::kMaxBufferBindings)
        vertex.layouts[key.vertexBufferBase + 4] = {16, mtl::VertexStepFunction::kConstant, 0};
}
} // namespace

mtl::PrimitiveType MetalPrimitiveFor(GfxPrimitiveType topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip:
        return mtl::PrimitiveType::kTriangleStrip;
    case kPrimitiveLines:
        return mtl::PrimitiveType::kLine;
    case kPrimitiveLineStrip:
        return mtl::PrimitiveType::kLineStrip;
    case kPrimitivePoints:
        return mtl::PrimitiveType::kPoint;
    default:
        return mtl::PrimitiveType::kTriangle;
    }
}

// Buffers.

GfxBuffer* GfxDeviceMetal::CreateIndexBuffer()
{
    auto* buffer = new BufferMetal(*m_Device, kGfxBufferTargetIndex, kBufferClock);
    LinkBuffer(buffer);
    return buffer;
}

GfxBuffer* GfxDeviceMetal::CreateVertexBuffer()
{
    auto* buffer = new BufferMetal(*m_Device, kGfxBufferTargetVertex, kBufferClock);
    LinkBuffer(buffer);
    return buffer;
}

void GfxDeviceMetal::UpdateBufferData(GfxBuffer* buffer, int32_t usage, int32_t option, int64_t size, const void* data,
                                      uint32_t /*flags*/)
{
    if (!buffer || !static_cast<BufferMetal*>(buffer)->Update(usage, option, size, data))
        return;
    if (buffer->target == kGfxBufferTargetIndex)
    {
        ++m_FrameStats.current.indexBufferUploads;
        m_FrameStats.current.indexBufferUploadBytes += int32_t(size);
    }
    else
    {
        ++m_FrameStats.current.vertexBufferUploads;
        m_FrameStats.current.vertexBufferUploadBytes += int32_t(size);
    }
}

void* GfxDeviceMetal::BeginBufferWrite(GfxBuffer* buffer, int64_t offset, int64_t size)
{
    if (!buffer)
        return nullptr;
    if (buffer->target == kGfxBufferTargetIndex)
    {
        ++m_FrameStats.current.indexBufferUploads;
        m_FrameStats.current.indexBufferUploadBytes += int32_t(buffer->size);
    }
    else
    {
        ++m_FrameStats.current.vertexBufferUploads;
        m_FrameStats.current.vertexBufferUploadBytes += int32_t(buffer->size);
    }
    return static_cast<BufferMetal*>(buffer)->BeginWrite(offset, size);
}

void GfxDeviceMetal::EndBufferWrite(GfxBuffer* buffer, int64_t /*bytesWritten*/)
{
    if (buffer)
        static_cast<BufferMetal*>(buffer)->EndWrite();
}

void GfxDeviceMetal::DeleteBuffer(GfxBuffer* buffer)
{
    if (!buffer)
        return;
    UnlinkBuffer(buffer);
    delete static_cast<BufferMetal*>(buffer);
}

DynamicVBO* GfxDeviceMetal::CreateDynamicVertexBuffer()
{
    return new GenericDynamicVBO(*this, GenericDynamicVBO::kSubAllocatedMode, 0x400000, 0x10000);
}

void GfxDeviceMetal::SetBufferDebugLabel(GfxBuffer* buffer, const char* label)
{
    if (buffer && label && static_cast<BufferMetal*>(buffer)->Current())
        static_cast<BufferMetal*>(buffer)->Current()->SetLabel(label);
}

void* GfxDeviceMetal::GetNativeBufferPointer(GfxBuffer* buffer) const
{
    return buffer ? static_cast<BufferMetal*>(buffer)->Current().get() : nullptr;
}

VertexDeclaration* GfxDeviceMetal::LookupVertexDeclaration(const VertexDeclarationKey& layout)
{
    return m_VertexDeclarations.GetVertexDeclaration(layout);
}

void GfxDeviceMetal::BindBuffer(int stage, const std::shared_ptr<mtl::Buffer>& buffer, int32_t offset, int index)
{
    if (stage < 0 || stage >= kBufferBindStages || index < 0 || index >= mtl::kMaxBufferBindings || !m_RenderEncoder)
        return;
    if (stage == 1)
        m_RenderEncoder->SetVertexBuffer(buffer, size_t(offset), index);
    else if (stage == 2)
        m_RenderEncoder->SetFragmentBuffer(buffer, size_t(offset), index);
    else
        return;
    m_BufferBindings[stage][index] = {buffer.get(), offset};
}

// Pipelines and state.

GfxDeviceMetal::PipelineLookup GfxDeviceMetal::LookupPipeline(const VertexDeclarationMetal* layout,
                                                              uint32_t channelMask, const VertexStreamSource* streams,
                                                              int streamCount)
{
    PipelineStateKey key;
    std::memset(&key, 0, sizeof key);
    key.vertexProgram = m_Programs[1];
    key.fragmentProgram = m_Programs[2];
    key.vertexLayout = layout;
    key.blendState = m_BlendState;
    key.channelMask = channelMask;
    for (int i = 0; i < std::min(streamCount, 4); ++i)
        key.streamStrides[i] = uint8_t(std::min<uint32_t>(streams[i].stride, 255));
    const int colorCount = std::clamp(m_Targets.colorCount, 0, mtl::kMaxColorAttachments);
    for (int i = 0; i < colorCount; ++i)
    {
        if (const RenderSurfaceBase* surface = m_Targets.color[i])
            key.colorFormats[i] = uint64_t(FormatOf(AsMetalSurface(surface)->texture, surface));
    }
    const RenderSurfaceMetal* depth = m_Targets.depth ? AsMetalSurface(m_Targets.depth) : nullptr;
    const bool hasDepth = depth && depth->texture && !(depth->flags & kSurfaceCreateNoStorage);
    const bool hasStencil = depth && depth->stencilTexture && !(depth->flags & kSurfaceCreateNoStorage);
    key.depthFormat = hasDepth ? uint64_t(depth->texture->Format()) : 0;
    key.stencilFormat = hasStencil ? uint64_t(depth->stencilTexture->Format()) : 0;
    const RenderSurfaceMetal* color0 =
        colorCount > 0 && m_Targets.color[0] ? AsMetalSurface(m_Targets.color[0]) : nullptr;
    key.sampleCount = !color0                                                 ? 1
                      : (color0->metalFlags & kMetalSurfaceRenderIntoResolve) ? 1
                                                                              : std::max(1, color0->samples);
    key.depthWrite = hasDepth && m_DepthState ? m_DepthState->depthWrite : 0;
    key.hasStencil = hasStencil ? 1 : 0;
    for (int i = 0; i < kVertexChannelCount && layout; ++i)
    {
        if ((channelMask & (1u << i)) && layout->layout.channels[i].dimension == 0)
            key.missingChannel = 1;
    }
    if (const GpuProgramParameters* vp = m_Parameters[1])
        key.vertexBufferBase = int32_t(vp->GetConstantBuffers().size() + vp->GetBufferParams().size());

    PipelineLookup result{nullptr, key.missingChannel != 0, key.vertexBufferBase};
    if (auto it = m_Pipelines.find(key); it != m_Pipelines.end())
    {
        result.state = it->second;
        return result;
    }

    mtl::RenderPipelineDescriptor d;
    d.depthAttachmentPixelFormat = mtl::PixelFormat(key.depthFormat);
    d.stencilAttachmentPixelFormat = mtl::PixelFormat(key.stencilFormat);
    d.sampleCount = uint32_t(key.sampleCount);
    d.alphaToCoverageEnabled = m_BlendState && (m_BlendState->flags & kBlendAlphaToCoverage) && key.sampleCount > 1;
    for (int i = 0; i < colorCount; ++i)
    {
        mtl::ColorAttachmentBlend& attachment = d.colorAttachments[i];
        attachment.pixelFormat = mtl::PixelFormat(key.colorFormats[i]);
        if (attachment.pixelFormat == mtl::PixelFormat::kInvalid || !m_BlendState)
            continue;
        const BlendTargetMetal& t = m_BlendState->targets[(m_BlendState->flags & kBlendPerTarget) ? i : 0];
        DescribeAttachmentBlend(attachment, t);
    }
    if (m_Programs[1])
        d.vertexFunction = m_Programs[1]->function;
    if (m_Programs[2])
    {
        d.fragmentFunction = m_Programs[2]->function;
        d.label = m_Programs[2]->label;
    }
    DescribeVertexInput(d.vertexDescriptor, m_Programs[1], layout, channelMask, key);

    std::string error;
    result.state = m_Device->NewRenderPipelineState(d, &error);
    if (result.state)
        m_Pipelines.emplace(key, result.state);
    else if (m_ReportedPipelineFailures.insert(key).second)
        // Not cached: the next draw with these pieces tries again, but says so only once.
        PrintToConsole("Metal: Error creating pipeline state: %s\n%s\n", error.c_str(), "");
    return result;
}

bool GfxDeviceMetal::ApplyState(const VertexDeclarationMetal* layout, uint32_t channelMask,
                                const VertexStreamSource* streams, int streamCount, PipelineLookup& lookup)
{
    lookup = LookupPipeline(layout, channelMask, streams, streamCount);
    if (!lookup.state)
        return false;
    BeforeDrawCall();
    if (!m_RenderEncoder)
        return false;
    if (lookup.state.get() != m_LastPipeline)
    {
        m_RenderEncoder->SetRenderPipelineState(lookup.state);
        m_LastPipeline = lookup.state.get();
    }
    const RenderSurfaceMetal* depth = m_Targets.depth ? AsMetalSurface(m_Targets.depth) : nullptr;
    const bool hasDepth = depth && depth->texture;
    const bool hasStencil = depth && depth->stencilTexture;
    if (m_DepthStencilDirty)
    {
        m_DepthStencilDirty = false;
        DepthStencilKey key;
        std::memset(&key, 0, sizeof key);
        key.depthState = m_DepthState;
        key.stencilState = m_StencilState;
        key.projectionFlipped = IsProjectionFlipped() ? 1 : 0;
        key.hasDepth = hasDepth ? 1 : 0;
        key.hasStencil = hasStencil ? 1 : 0;
        auto it = m_DepthStencils.find(key);
        if (it == m_DepthStencils.end())
        {
            mtl::DepthStencilDescriptor d;
            if (m_StencilState && hasStencil && m_StencilState->enabled)
            {
                const auto face = [&](const StencilFaceMetal& f)
                {
                    mtl::StencilDescriptor s;
                    s.stencilCompareFunction = StencilCompareFor(f.compare);
                    s.stencilFailureOperation = StencilOperationFor(f.failOp);
                    s.depthFailureOperation = StencilOperationFor(f.depthFailOp);
                    s.depthStencilPassOperation = StencilOperationFor(f.passOp);
                    s.readMask = m_StencilState->readMask;
                    s.writeMask = m_StencilState->writeMask;
                    return s;
                };
                d.hasFrontFaceStencil = m_StencilState->front.compare != kCompareDisabled;
                d.frontFaceStencil = face(m_StencilState->front);
                d.hasBackFaceStencil = m_StencilState->back.compare != kCompareDisabled;
                d.backFaceStencil = face(m_StencilState->back);
            }
            d.depthCompareFunction = DepthCompareFor(m_DepthState ? m_DepthState->compare : uint8_t(kCompareAlways));
            d.depthWriteEnabled = hasDepth && m_DepthState && m_DepthState->depthWrite;
            char label[32];
            std::snprintf(label, sizeof label, "DepthState_#%i", int(m_DepthStencils.size()));
            d.label = label;
            it = m_DepthStencils.emplace(key, m_Device->NewDepthStencilState(d)).first;
        }
        if (hasDepth)
            m_RenderEncoder->SetDepthStencilState(it->second);
        m_RenderEncoder->SetStencilReferenceValue(uint32_t(m_StencilReference));
    }
    if (m_RasterDirty && m_RasterState)
    {
        m_RasterDirty = false;
        const int32_t cull = m_ForcedCullMode != -1 ? m_ForcedCullMode : m_RasterState->cullMode;
        const bool counterClockwise =
            cull != 0 && (IsProjectionFlipped() == ((m_UserCullFlip != 0) == m_InvertedCulling));
        m_RenderEncoder->SetCullMode(cull == 1   ? mtl::CullMode::kFront
                                     : cull == 2 ? mtl::CullMode::kBack
                                                 : mtl::CullMode::kNone);
        m_RenderEncoder->SetFrontFacingWinding(counterClockwise ? mtl::Winding::kCounterClockwise
                                                                : mtl::Winding::kClockwise);
        m_RenderEncoder->SetDepthBias(-(float(m_RasterState->depthBias) + GetDepthBiasUnitsOffset()),
                                      -(m_RasterState->slopeScaledDepthBias + GetDepthBiasFactorOffset()), 0.0f);
        m_RenderEncoder->SetTriangleFillMode(m_FillMode ? mtl::TriangleFillMode::kLines : mtl::TriangleFillMode::kFill);
    }
    if (m_TextureBindingsDirty)
    {
        for (int stage = 1; stage < kShaderStages; ++stage)
            for (int unit = 0; unit < kTextureUnits; ++unit)
                if (m_TextureBindings[stage][unit] != -1)
                    BindTexture(stage, unit, TextureID(m_TextureBindings[stage][unit]));
        m_TextureBindingsDirty = false;
    }
    return true;
}

void GfxDeviceMetal::DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                 const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                                 uint32_t channelMask)
{
    if (!declaration || rangeCount <= 0 || !ranges)
        return;
    streamCount = std::clamp(streamCount, 0, 4);
    PipelineLookup lookup;
    if (!ApplyState(static_cast<VertexDeclarationMetal*>(declaration), channelMask, streams, streamCount, lookup))
        return;
    const std::shared_ptr<mtl::Buffer> indices =
        indexBuffer ? static_cast<BufferMetal*>(indexBuffer)->Current() : nullptr;
    bool first = true;
    uint32_t previousBase = 0;
    for (int r = 0; r < rangeCount; ++r)
    {
        const DrawBuffersRange& range = ranges[r];
        if ((first || range.baseVertex != previousBase) && streamCount > 0)
        {
            for (int s = 0; s < streamCount; ++s)
            {
                const auto& buffer =
                    streams[s].buffer ? static_cast<BufferMetal*>(streams[s].buffer)->Current() : nullptr;
                BindBuffer(1, buffer, int32_t(range.baseVertex * streams[s].stride), lookup.vertexBufferBase + s);
            }
            if (lookup.missingChannel)
                BindBuffer(1, m_DefaultAttributeBuffer, 0, lookup.vertexBufferBase + 4);
        }
        first = false;
        previousBase = range.baseVertex;
        const uint32_t instances = std::max(range.instanceCount, 1u);
        if (indexBuffer)
            m_RenderEncoder->DrawIndexedPrimitives(MetalPrimitiveFor(range.topology), range.indexCount,
                                                   mtl::IndexType::kUInt16, indices, range.firstIndexByte, instances);
        else
            m_RenderEncoder->DrawPrimitives(MetalPrimitiveFor(range.topology), range.firstVertex, range.vertexCount,
                                            instances);
        if (r == 0)
            ++m_FrameStats.current.drawCalls;
        m_FrameStats.current.AddDrawRange(range.topology,
                                          indexBuffer ? int32_t(range.indexCount) : int32_t(range.vertexCount),
                                          int32_t(range.vertexCount), int32_t(range.instanceCount));
    }
}

void GfxDeviceMetal::DrawProcedural(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount)
{
    PipelineLookup lookup;
    if (!ApplyState(nullptr, 0, nullptr, 0, lookup))
        return;
    m_RenderEncoder->DrawPrimitives(MetalPrimitiveFor(topology), 0, uint32_t(std::max(0, vertexCount)),
                                    uint32_t(std::max(1, instanceCount)));
    ++m_FrameStats.current.drawCalls;
    m_FrameStats.current.AddDrawRange(topology, vertexCount, vertexCount, instanceCount);
}

void GfxDeviceMetal::DrawProceduralIndexed(GfxPrimitiveType topology, GfxBuffer* indexBuffer, int32_t indexCount,
                                           int32_t instanceCount, int32_t firstIndex)
{
    if (!indexBuffer)
        return;
    PipelineLookup lookup;
    if (!ApplyState(nullptr, 0, nullptr, 0, lookup))
        return;
    m_RenderEncoder->DrawIndexedPrimitives(MetalPrimitiveFor(topology), uint32_t(std::max(0, indexCount)),
                                           mtl::IndexType::kUInt16, static_cast<BufferMetal*>(indexBuffer)->Current(),
                                           size_t(std::max(0, firstIndex)) * 2, uint32_t(std::max(1, instanceCount)));
    ++m_FrameStats.current.drawCalls;
    m_FrameStats.current.AddDrawRange(topology, indexCount, indexCount, instanceCount);
}

// Programs and constants.

bool GfxDeviceMetal::HasActiveShaderStage(int32_t stage) const
{
    return stage >= 0 && stage < kShaderStages && m_Programs[stage] != nullptr;
}

void GfxDeviceMetal::SetResourceDebugLabel(GpuProgram* program, const char* label)
{
    if (auto* metal = dynamic_cast<GpuProgramMetal*>(program))
        metal->label = label != nullptr ? label : "";
}

void GfxDeviceMetal::DestroyGpuProgram(GpuProgram* program)
{
    for (auto it = m_Pipelines.begin(); it != m_Pipelines.end();)
    {
        const bool uses = it->first.vertexProgram == program || it->first.fragmentProgram == program;
        it = uses ? m_Pipelines.erase(it) : std::next(it);
    }
    for (auto it = m_ReportedPipelineFailures.begin(); it != m_ReportedPipelineFailures.end();)
    {
        const bool uses = it->vertexProgram == program || it->fragmentProgram == program;
        it = uses ? m_ReportedPipelineFailures.erase(it) : std::next(it);
    }
    for (int stage = 0; stage < kShaderStages; ++stage)
    {
        if (program && m_Programs[stage] == program)
        {
            m_Programs[stage] = nullptr;
            m_Parameters[stage] = nullptr;
        }
    }
    delete program;
}

namespace
{
uint32_t ReadU32(const uint8_t* p)
{
    uint32_t value;
    std::memcpy(&value, p, 4);
    return value;
}

// Values of one element as the parameter's data type, at the destination.
void ConvertElement(const ValueParameter& parameter, const float* values, uint8_t* destination, size_t room)
{
    const size_t count = parameter.IsMatrix() ? 16 : parameter.colCount == 1 ? 1 : parameter.colCount == 2 ? 2 : 4;
    size_t width = 4;
    if (parameter.dataType == 2)
        width = 1;
    else if (parameter.dataType == 3 || parameter.dataType == 4)
        width = 2;
    for (size_t i = 0; i < count && (i + 1) * width <= room; ++i)
    {
        uint8_t* out = destination + i * width;
        switch (parameter.dataType)
        {
        case 0:
            std::memcpy(out, &values[i], 4);
            break;
        case 2:
            *out = values[i] != 0.0f ? 1 : 0;
            break;
        case 3:
        {
            uint32_t bits;
            std::memcpy(&bits, &values[i], 4);
            const uint16_t half = FloatToHalf(bits);
            std::memcpy(out, &half, 2);
            break;
        }
        case 4:
        {
            const auto value = int16_t(int32_t(values[i]));
            std::memcpy(out, &value, 2);
            break;
        }
        default:
        {
            const auto value = int32_t(values[i]);
            std::memcpy(out, &value, 4);
            break;
        }
        }
    }
}

size_t ConvertedElementBytes(const ValueParameter& parameter)
{
    const size_t count = parameter.IsMatrix() ? 16 : parameter.colCount == 1 ? 1 : parameter.colCount == 2 ? 2 : 4;
    return count * (parameter.dataType == 2 ? 1 : parameter.dataType == 3 || parameter.dataType == 4 ? 2 : 4);
}

// Skips one value block; returns the position after its end marker.
const uint8_t* SkipValueBlock(const uint8_t* p, const dynamic_array<ValueParameter>& values)
{
    for (uint32_t header = ReadU32(p); header != kValueBlockEnd; header = ReadU32(p))
    {
        const uint32_t position = header & 0xFFFF, count = header >> 16;
        p += 4;
        if (position < values.size())
            p += size_t(values[position].ElementBytes()) * count;
    }
    return p + 4;
}
} // namespace

void GfxDeviceMetal::WriteValues(int stage, const GpuProgramParameters& parameters, const uint8_t* values)
{
    const uint8_t* p = SkipValueBlock(values, parameters.GetValueParams());
    for (const ConstantBuffer& buffer : parameters.GetConstantBuffers())
    {
        uint8_t* block = buffer.bindIndex >= 0 && buffer.bindIndex < ConstantBufferRing::kBindSlots
                             ? m_Ring.BufferContents(stage, buffer.bindIndex)
                             : nullptr;
        for (uint32_t header = ReadU32(p); header != kValueBlockEnd; header = ReadU32(p))
        {
            p += 4;
            const uint32_t position = header & 0xFFFF, count = header >> 16;
            if (position >= buffer.values.size())
                continue;
            const ValueParameter& parameter = buffer.values[position];
            const size_t sourceBytes = parameter.ElementBytes();
            const size_t targetBytes = ConvertedElementBytes(parameter);
            // Matrices and vectors of an array sit 16 bytes apart per vector in the constant buffer.
            const size_t stride =
                parameter.IsMatrix() ? 64 : std::max<size_t>(targetBytes, parameter.ElementCount() > 1 ? 16 : 0);
            for (uint32_t e = 0; e < count && block; ++e)
            {
                const size_t at = size_t(parameter.index) + e * stride;
                if (parameter.index < 0 || at + targetBytes > size_t(buffer.size))
                    break;
                float element[16];
                std::memcpy(element, p + e * sourceBytes, std::min(sourceBytes, sizeof element));
                ConvertElement(parameter, element, block + at, size_t(buffer.size) - at);
            }
            p += sourceBytes * count;
        }
        p += 4;
    }
    p = ReadTextureBlock(p, *this, stage);
    const auto& bufferParameters = parameters.GetBufferParams();
    for (int32_t position = int32_t(ReadU32(p)); position != kBufferBlockEnd; position = int32_t(ReadU32(p)))
    {
        const auto handle = int32_t(ReadU32(p + 4));
        p += 8;
        if (handle != 0 && position >= 0 && size_t(position) < bufferParameters.size())
            BindComputeBuffer(stage, handle, bufferParameters[size_t(position)].index);
    }
}

void GfxDeviceMetal::SetShadersThreadable(GpuProgram* const* programs, const GpuProgramParameters* const* parameters,
                                          const uint8_t* const* values)
{
    BeginPassIfNeeded();
    m_Ring.BeginLayout();
    for (int stage = 1; stage < kShaderStages; ++stage)
    {
        GpuProgram* program = programs ? programs[stage] : nullptr;
        m_Programs[stage] =
            program && program->programKind == kGpuProgramKindMetal ? static_cast<GpuProgramMetal*>(program) : nullptr;
        m_Parameters[stage] = parameters ? parameters[stage] : nullptr;
        if (!m_Programs[stage] || !m_Parameters[stage])
            continue;
        for (const ConstantBuffer& buffer : m_Parameters[stage]->GetConstantBuffers())
            m_Ring.AddBuffer(stage, buffer.size, buffer.bindIndex);
    }
    m_Ring.EndLayout();
    for (int stage = 1; stage < kShaderStages; ++stage)
    {
        if (m_Programs[stage] && m_Parameters[stage] && values && values[stage])
            WriteValues(stage, *m_Parameters[stage], values[stage]);
    }
}

void GfxDeviceMetal::ApplyShaderPropertiesCopy(const ShaderPropertySheet& properties)
{
    if (properties.IsEmpty())
        return;
    BeginPassIfNeeded();
    // Kept by the thread: every frame's draws apply their properties again.
    ThreadScratchLease<dynamic_array<uint8_t>> lease;
    dynamic_array<uint8_t>& values = *lease;
    for (int stage = 1; stage < kShaderStages; ++stage)
    {
        if (!m_Programs[stage] || !m_Parameters[stage])
            continue;
        values.clear();
        m_Parameters[stage]->PrepareOverridingValues(properties, values);
        if (!values.empty())
            WriteValues(stage, *m_Parameters[stage], values.data());
    }
}

void GfxDeviceMetal::BeforeDrawCall()
{
    const Matrix4x4f& modelView = GetWorldViewMatrix();
    BeginPassIfNeeded();
    for (int stage = 1; stage < kShaderStages; ++stage)
    {
        const GpuProgramParameters* parameters = m_Parameters[stage];
        if (!m_Programs[stage] || !parameters)
            continue;
        const BuiltinMatrixBindingTable& builtins = parameters->GetBuiltinMatrixParams();
        for (const ConstantBuffer& buffer : parameters->GetConstantBuffers())
        {
            if (buffer.bindIndex < 0 || buffer.bindIndex >= ConstantBufferRing::kBindSlots)
                continue;
            uint8_t* block = m_Ring.BufferContents(stage, buffer.bindIndex);
            const int32_t key = buffer.name | (buffer.size << 16);
            for (int m = 0; m < kBuiltinInstanceMatrixCount && block; ++m)
            {
                const BuiltinMatrixParam& entry = builtins.entries[m];
                if (entry.index < 0 || entry.bufferKey != key || entry.index + 64 > buffer.size)
                    continue;
                Matrix4x4f value;
                switch (m)
                {
                case 0:
                    value = GetDeviceProjectionMatrix();
                    value.MultiplyInPlace(modelView);
                    break;
                case 1:
                    value = modelView;
                    break;
                case 2:
                    value = GetWorldMatrix();
                    break;
                case 3:
                    Matrix4x4f::InvertGeneral(GetWorldMatrix(), value);
                    break;
                case 4:
                    value = modelView;
                    value.Transpose();
                    break;
                default:
                    Matrix4x4f::InvertGeneral(modelView, value);
                    value.Transpose();
                    break;
                }
                std::memcpy(block + entry.index, value.GetPtr(), 64);
            }
            BindBuffer(stage, m_Ring.CurrentBuffer(), m_Ring.BufferOffset(stage, buffer.bindIndex), buffer.bindIndex);
        }
    }
    m_Ring.CommitBlock();
}
