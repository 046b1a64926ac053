#include "Platform/Metal/CommandEncoders.h"

#include <algorithm>

namespace mtl
{
RenderCommandEncoder::RenderCommandEncoder(CommandBuffer& buffer, const RenderPassDescriptor& pass) : m_Buffer(&buffer)
{
    m_Pass.pass = pass;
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

void RenderCommandEncoder::SetFragmentTexture(std::shared_ptr<Texture> texture, int index)
{
    if (index >= 0 && index < kMaxFragmentTextures)
        m_State.fragmentTextures[index] = std::move(texture);
}

void RenderCommandEncoder::SetFragmentSamplerState(std::shared_ptr<SamplerState> sampler, int index)
{
    if (index >= 0 && index < kMaxFragmentTextures)
        m_State.fragmentSamplers[index] = std::move(sampler);
}

void RenderCommandEncoder::DrawPrimitives(PrimitiveType type, std::uint32_t vertexStart, std::uint32_t vertexCount)
{
    if (!m_Buffer)
        return;
    DrawCommand draw = m_State;
    draw.primitiveType = type;
    draw.vertexStart = vertexStart;
    draw.vertexCount = vertexCount;
    m_Pass.draws.push_back(std::move(draw));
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
        m_Copies.push_back({std::move(source), sourceLevel, sourceOrigin, width, height, std::move(destination),
                            destinationLevel, destinationOrigin});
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
