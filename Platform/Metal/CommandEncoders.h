#pragma once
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

    void SetRenderPipelineState(std::shared_ptr<RenderPipelineState> pipeline)
    {
        m_State.pipeline = std::move(pipeline);
    }
    void SetViewport(const Viewport& viewport) { m_State.viewport = viewport; }
    void SetScissorRect(const ScissorRect& scissor);
    // Indices outside the table are ignored.
    void SetFragmentTexture(std::shared_ptr<Texture> texture, int index);
    void SetFragmentSamplerState(std::shared_ptr<SamplerState> sampler, int index);
    void DrawPrimitives(PrimitiveType type, std::uint32_t vertexStart, std::uint32_t vertexCount);
    void EndEncoding();

private:
    CommandBuffer* m_Buffer;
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

    // Copies a region between textures of the same pixel format and sample count; a mismatch or a
    // region outside either texture fails the command buffer when it runs.
    void CopyFromTexture(std::shared_ptr<Texture> source, std::uint32_t sourceLevel, Origin sourceOrigin,
                         std::uint32_t width, std::uint32_t height, std::shared_ptr<Texture> destination,
                         std::uint32_t destinationLevel, Origin destinationOrigin);
    void EndEncoding();

private:
    CommandBuffer* m_Buffer;
    std::vector<CopyTextureCommand> m_Copies;
};
} // namespace mtl
