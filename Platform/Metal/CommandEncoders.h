#pragma once
#include <cstddef>
#include <memory>

#include "Platform/Metal/CommandBuffer.h"

namespace mtl
{
// Records one render pass: its attachments and every draw with the state current at the draw.
// An encoder dropped without EndEncoding ends itself, so recorded work is never lost.
class RenderCommandEncoder
{
public:
    RenderCommandEncoder(CommandBuffer& buffer, const RenderPassDescriptor& pass);
    RenderCommandEncoder(const RenderCommandEncoder&) = delete;
    RenderCommandEncoder& operator=(const RenderCommandEncoder&) = delete;
    ~RenderCommandEncoder();
    // Encoders come and go every frame: their blocks are kept for the next ones.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    void SetRenderPipelineState(std::shared_ptr<RenderPipelineState> pipeline)
    {
        m_State.pipeline = std::move(pipeline);
    }
    void SetDepthStencilState(std::shared_ptr<DepthStencilState> state) { m_State.depthStencil = std::move(state); }
    void SetStencilReferenceValue(std::uint32_t value) { m_State.stencilReference = value; }
    void SetViewport(const Viewport& viewport) { m_State.viewport = viewport; }
    void SetScissorRect(const ScissorRect& scissor);
    void SetCullMode(CullMode mode) { m_State.cullMode = mode; }
    void SetFrontFacingWinding(Winding winding) { m_State.frontFacing = winding; }
    void SetDepthBias(float bias, float slopeScale, float clamp);
    void SetTriangleFillMode(TriangleFillMode mode) { m_State.fillMode = mode; }
    // Indices outside the tables are ignored.
    void SetVertexBuffer(std::shared_ptr<Buffer> buffer, std::size_t offset, int index);
    void SetFragmentBuffer(std::shared_ptr<Buffer> buffer, std::size_t offset, int index);
    void SetVertexTexture(std::shared_ptr<Texture> texture, int index);
    void SetVertexSamplerState(std::shared_ptr<SamplerState> sampler, int index);
    void SetFragmentTexture(std::shared_ptr<Texture> texture, int index);
    void SetFragmentSamplerState(std::shared_ptr<SamplerState> sampler, int index);
    void DrawPrimitives(PrimitiveType type, std::uint32_t vertexStart, std::uint32_t vertexCount,
                        std::uint32_t instanceCount = 1);
    void DrawIndexedPrimitives(PrimitiveType type, std::uint32_t indexCount, IndexType indexType,
                               std::shared_ptr<Buffer> indexBuffer, std::size_t indexBufferOffset,
                               std::uint32_t instanceCount = 1);
    void DrawPrimitivesIndirect(PrimitiveType type, std::shared_ptr<Buffer> indirectBuffer, std::size_t offset);
    void DrawIndexedPrimitivesIndirect(PrimitiveType type, IndexType indexType, std::shared_ptr<Buffer> indexBuffer,
                                       std::size_t indexBufferOffset, std::shared_ptr<Buffer> indirectBuffer,
                                       std::size_t indirectBufferOffset);
    void EndEncoding();

private:
    CommandBuffer* m_Buffer;
    void Record(DrawCommand draw);

    RenderPassCommand m_Pass;
    DrawCommand m_State;
};

class BlitCommandEncoder
{
public:
    explicit BlitCommandEncoder(CommandBuffer& buffer) : m_Buffer(&buffer) {}
    BlitCommandEncoder(const BlitCommandEncoder&) = delete;
    BlitCommandEncoder& operator=(const BlitCommandEncoder&) = delete;
    ~BlitCommandEncoder();
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    // Copies a region between textures of the same pixel format and sample count; a mismatch or a
    // region outside either texture fails the command buffer when it runs.
    void CopyFromTexture(std::shared_ptr<Texture> source, std::uint32_t sourceLevel, Origin sourceOrigin,
                         std::uint32_t width, std::uint32_t height, std::shared_ptr<Texture> destination,
                         std::uint32_t destinationLevel, Origin destinationOrigin);
    // A range outside either buffer fails the command buffer when it runs.
    void CopyFromBuffer(std::shared_ptr<Buffer> source, std::size_t sourceOffset, std::shared_ptr<Buffer> destination,
                        std::size_t destinationOffset, std::size_t size);
    // Colour textures of the 8-bit formats only; others keep their levels.
    void GenerateMipmaps(std::shared_ptr<Texture> texture);
    void EndEncoding();

private:
    CommandBuffer* m_Buffer;
    std::vector<Command> m_Copies;
};
} // namespace mtl
