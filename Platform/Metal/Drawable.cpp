#include "Platform/Metal/Drawable.h"

#include <chrono>

namespace mtl
{
void DrawablePool::Configure(std::uint32_t width, std::uint32_t height, PixelFormat format, std::uint32_t count)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (width == m_Width && height == m_Height && format == m_Format && count == m_Slots.size())
        return;
    m_Width = width;
    m_Height = height;
    m_Format = format;
    ++m_Generation;
    m_Slots.assign(count, Slot{});
    m_PresentedSlot = SIZE_MAX;
    m_SlotFreed.notify_all();
}

bool DrawablePool::FreeSlotLocked(std::size_t* index) const
{
    for (std::size_t i = 0; i < m_Slots.size(); ++i)
    {
        if (!m_Slots[i].leased && i != m_PresentedSlot)
        {
            *index = i;
            return true;
        }
    }
    return false;
}

bool DrawablePool::Acquire(double timeoutSeconds, Lease* lease)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    std::size_t index = 0;
    const auto free = [&] { return FreeSlotLocked(&index); };
    if (timeoutSeconds < 0.0)
        m_SlotFreed.wait(lock, free);
    else if (!m_SlotFreed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), free))
        return false;
    Slot& slot = m_Slots[index];
    if (!slot.texture)
    {
        TextureDescriptor descriptor = TextureDescriptor::Texture2D(m_Format, m_Width, m_Height, false);
        descriptor.usage = kTextureUsageRenderTarget | kTextureUsageShaderRead;
        slot.texture = std::make_shared<Texture>(descriptor);
    }
    slot.leased = true;
    *lease = {slot.texture, index, m_Generation};
    return true;
}

void DrawablePool::Release(const Lease& lease)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (lease.generation != m_Generation || lease.slot >= m_Slots.size())
            return;
        m_Slots[lease.slot].leased = false;
    }
    m_SlotFreed.notify_all();
}

void DrawablePool::Present(const Lease& lease)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Presented = lease.texture;
        ++m_PresentedFrames;
        // The frame on screen keeps its texture until the next one replaces it.
        m_PresentedSlot = lease.generation == m_Generation ? lease.slot : SIZE_MAX;
    }
    m_SlotFreed.notify_all();
}

std::shared_ptr<Texture> DrawablePool::PresentedTexture() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Presented;
}

std::uint64_t DrawablePool::PresentedFrameCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_PresentedFrames;
}

Drawable::~Drawable()
{
    m_Pool->Release(m_Lease);
}

void Drawable::PresentNow()
{
    std::call_once(m_Presented, [this] { m_Pool->Present(m_Lease); });
}
} // namespace mtl
