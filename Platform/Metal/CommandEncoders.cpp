#include "Platform/Metal/CommandEncoders.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace mtl
{
namespace
{
// A binding at an index outside the table is ignored.
template <class T, std::size_t N> void BindSlot(std::array<T, N>& slots, int index, T binding)
{
    if (index >= 0 && static_cast<std::size_t>(index) < N)
        slots[static_cast<std::size_t>(index)] = std::move(binding);
}

// The freed blocks of one encoder class, for any thread; never freed itself, so an encoder dropped
// during the process's exit still finds it.
template <class Encoder> struct EncoderBlocks
{
    std::mutex mutex;
    std::vector<void*> free;

    static EncoderBlocks& Instance()
    {
        static EncoderBlocks* blocks = new EncoderBlocks();
        return *blocks;
    }

    void* Take(std::size_t size)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!free.empty())
            {
                void* block = free.back();
                free.pop_back();
                return block;
            }
        }
        return ::operator new(size);
    }

    void Keep(void* block)
    {
        if (block == nullptr)
            return;
        std::lock_guard<std::mutex> lock(mutex);
        free.push_back(block);
    }
};
} // namespace

void* RenderCommandEncoder::operator new(std::size_t size)
{
    return EncoderBlocks<RenderCommandEncoder>::Instance().Take(size);
}

void RenderCommandEncoder::operator delete(void* block)
{
    EncoderBlocks<RenderCommandEncoder>::Instance().Keep(block);
}

void* BlitCommandEncoder::operator new(std::size_t size)
{
    return EncoderBlocks<BlitCommandEncoder>::Instance().Take(size);
}

void BlitCommandEncoder::operator delete(void* block)
{
    EncoderBlocks<BlitCommandEncoder>::Instance().Keep(block);
}

RenderCommandEncoder::RenderCommandEncoder(CommandBuffer& buffer, const RenderPassDescriptor& pass) : m_Buffer(&buffer)
{
    m_Pass.pass = pass;
    m_Pass.draws = buffer.TakeDrawList();
    // The viewport starts as the whole first attachment, as on the device.
    for (const auto& attachment : pass.colorAttachments)
    {
        if (attachment.texture)
        {
            m_State.viewport.width = attachment.texture->LevelWidth(attachment.level);
            m_State.viewport.height = attachment.texture->LevelHeight(attachment.level);
            break;
        }
    }
}

RenderCommandEncoder::~RenderCommandEncoder()
{
    EndEncoding();
}

void RenderCommandEncoder::SetScissorRect(const ScissorRect& scissor)
{
    m_State.scissor = scissor;
    m_State.scissorSet = true;
}

void RenderCommandEncoder::SetDepthBias(float bias, float slopeScale, float clamp)
{
    m_State.depthBias = bias;
    m_State.depthSlopeScale = slopeScale;
    m_State.depthBiasClamp = clamp;
}

void RenderCommandEncoder::SetVertexBuffer(std::shared_ptr<Buffer> buffer, std::size_t offset, int index)
{
    BindSlot(m_State.vertexBuffers, index, BufferBinding{std::move(buffer), offset});
}

void RenderCommandEncoder::SetFragmentBuffer(std::shared_ptr<Buffer> buffer, std::size_t offset, int index)
{
    BindSlot(m_State.fragmentBuffers, index, BufferBinding{std::move(buffer), offset});
}

void RenderCommandEncoder::SetVertexTexture(std::shared_ptr<Texture> texture, int index)
{
    BindSlot(m_State.vertexTextures, index, std::move(texture));
}

void RenderCommandEncoder::SetVertexSamplerState(std::shared_ptr<SamplerState> sampler, int index)
{
    BindSlot(m_State.vertexSamplers, index, std::move(sampler));
}

void RenderCommandEncoder::SetFragmentTexture(std::shared_ptr<Texture> texture, int index)
{
    BindSlot(m_State.fragmentTextures, index, std::move(texture));
}

void RenderCommandEncoder::SetFragmentSamplerState(std::shared_ptr<SamplerState> sampler, int index)
{
    BindSlot(m_State.fragmentSamplers, index, std::move(sampler));
}

void RenderCommandEncoder::Record(DrawCommand draw)
{
    if (m_Buffer)
        m_Pass.draws.push_back(std::move(draw));
}

void RenderCommandEncoder::DrawPrimitives(PrimitiveType type, std::uint32_t vertexStart, std::uint32_t vertexCount,
                                          std::uint32_t instanceCount)
{
    DrawCommand draw = m_State;
    draw.primitiveType = type;
    draw.vertexStart = vertexStart;
    draw.vertexCount = vertexCount;
    draw.instanceCount = instanceCount;
    Record(std::move(draw));
}

void RenderCommandEncoder::DrawIndexedPrimitives(PrimitiveType type, std::uint32_t indexCount, IndexType indexType,
                                                 std::shared_ptr<Buffer> indexBuffer, std::size_t indexBufferOffset,
                                                 std::uint32_t instanceCount)
{
    DrawCommand draw = m_State;
    draw.primitiveType = type;
    draw.indexed = true;
    draw.indexType = indexType;
    draw.indexBuffer = std::move(indexBuffer);
    draw.indexBufferOffset = indexBufferOffset;
    draw.indexCount = indexCount;
    draw.instanceCount = instanceCount;
    Record(std::move(draw));
}

void RenderCommandEncoder::DrawPrimitivesIndirect(PrimitiveType type, std::shared_ptr<Buffer> indirectBuffer,
                                                  std::size_t offset)
{
    DrawCommand draw = m_State;
    draw.primitiveType = type;
    draw.indirectBuffer = std::move(indirectBuffer);
    draw.indirectBufferOffset = offset;
    Record(std::move(draw));
}

void RenderCommandEncoder::DrawIndexedPrimitivesIndirect(PrimitiveType type, IndexType indexType,
                                                         std::shared_ptr<Buffer> indexBuffer,
                                                         std::size_t indexBufferOffset,
                                                         std::shared_ptr<Buffer> indirectBuffer,
                                                         std::size_t indirectBufferOffset)
{
    DrawCommand draw = m_State;
    draw.primitiveType = type;
    draw.indexed = true;
    draw.indexType = indexType;
    draw.indexBuffer = std::move(indexBuffer);
    draw.indexBufferOffset = indexBufferOffset;
    draw.indirectBuffer = std::move(indirectBuffer);
    draw.indirectBufferOffset = indirectBufferOffset;
    Record(std::move(draw));
}

void RenderCommandEncoder::EndEncoding()
{
    if (!m_Buffer)
        return;
    m_Buffer->EndEncoder(std::move(m_Pass));
    m_Buffer = nullptr;
}

BlitCommandEncoder::~BlitCommandEncoder()
{
    EndEncoding();
}

void BlitCommandEncoder::CopyFromTexture(std::shared_ptr<Texture> source, std::uint32_t sourceLevel,
                                         Origin sourceOrigin, std::uint32_t width, std::uint32_t height,
                                         std::shared_ptr<Texture> destination, std::uint32_t destinationLevel,
                                         Origin destinationOrigin)
{
    if (m_Buffer)
        m_Copies.push_back(CopyTextureCommand{std::move(source), sourceLevel, sourceOrigin, width, height,
                                              std::move(destination), destinationLevel, destinationOrigin});
}

void BlitCommandEncoder::CopyFromBuffer(std::shared_ptr<Buffer> source, std::size_t sourceOffset,
                                        std::shared_ptr<Buffer> destination, std::size_t destinationOffset,
                                        std::size_t size)
{
    if (m_Buffer)
        m_Copies.push_back(
            CopyBufferCommand{std::move(source), sourceOffset, std::move(destination), destinationOffset, size});
}

void BlitCommandEncoder::GenerateMipmaps(std::shared_ptr<Texture> texture)
{
    if (m_Buffer)
        m_Copies.push_back(GenerateMipmapsCommand{std::move(texture)});
}

void BlitCommandEncoder::EndEncoding()
{
    if (!m_Buffer)
        return;
    CommandBuffer* buffer = m_Buffer;
    m_Buffer = nullptr;
    if (m_Copies.empty())
    {
        buffer->m_EncoderOpen = false;
        return;
    }
    // Each copy is its own command; the encoder is open until the last.
    for (std::size_t i = 0; i + 1 < m_Copies.size(); ++i)
        buffer->m_Commands.push_back(std::move(m_Copies[i]));
    buffer->EndEncoder(std::move(m_Copies.back()));
}
} // namespace mtl
