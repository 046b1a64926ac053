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

// Places a drawable and its shared pointer's counts in the pool's storage. Its slot is freed with the
// storage, once the last reference is gone and the counts are no longer touched, so a slot that is free
// again always finds storage free too.
template <class T> class DrawableAllocator
{
public:
    using value_type = T;

    DrawableAllocator(std::shared_ptr<DrawablePool> pool, std::size_t slot, std::uint64_t generation)
        : m_Pool(std::move(pool)), m_Slot(slot), m_Generation(generation)
    {
    }
    template <class U>
    DrawableAllocator(const DrawableAllocator<U>& other)
        : m_Pool(other.m_Pool), m_Slot(other.m_Slot), m_Generation(other.m_Generation)
    {
    }

    T* allocate(std::size_t count)
    {
        static_assert(sizeof(T) <= DrawablePool::kDrawableStorageBytes && alignof(T) <= alignof(std::max_align_t),
                      "a drawable with its counts must fit the pool's storage");
        void* storage = m_Pool->TakeStorage(count * sizeof(T));
        return static_cast<T*>(storage != nullptr ? storage : ::operator new(count * sizeof(T)));
    }
    void deallocate(T* object, std::size_t)
    {
        if (!m_Pool->GiveBack(m_Slot, m_Generation, object))
            ::operator delete(object);
    }

    template <class U> bool operator==(const DrawableAllocator<U>& other) const { return m_Pool == other.m_Pool; }

private:
    template <class U> friend class DrawableAllocator;

    std::shared_ptr<DrawablePool> m_Pool;
    std::size_t m_Slot;
    std::uint64_t m_Generation;
};

std::shared_ptr<Drawable> DrawablePool::Acquire(double timeoutSeconds)
{
    Lease lease;
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        std::size_t index = 0;
        const auto free = [&] { return FreeSlotLocked(&index); };
        if (timeoutSeconds < 0.0)
            m_SlotFreed.wait(lock, free);
        else if (!m_SlotFreed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), free))
            return nullptr;
        Slot& slot = m_Slots[index];
        // Every slot gets its texture with the first, so the frame that first needs the last drawable,
        // once the GPU falls behind, allocates nothing.
        if (!slot.texture)
        {
            TextureDescriptor descriptor = TextureDescriptor::Texture2D(m_Format, m_Width, m_Height, false);
            descriptor.usage = kTextureUsageRenderTarget | kTextureUsageShaderRead;
            for (Slot& each : m_Slots)
            {
                if (!each.texture)
                    each.texture = std::make_shared<Texture>(descriptor);
            }
        }
        slot.leased = true;
        lease = {slot.texture, index, m_Generation};
    }
    std::shared_ptr<DrawablePool> self = shared_from_this();
    const DrawableAllocator<Drawable> allocator(self, lease.slot, lease.generation);
    return std::allocate_shared<Drawable>(allocator, std::move(self), std::move(lease));
}

void* DrawablePool::TakeStorage(std::size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (std::size_t i = 0; i < m_Storage.size() && bytes <= kDrawableStorageBytes; ++i)
    {
        if (!m_StorageInUse[i])
        {
            m_StorageInUse[i] = true;
            return m_Storage[i].bytes;
        }
    }
    return nullptr;
}

bool DrawablePool::GiveBack(std::size_t slot, std::uint64_t generation, void* storage)
{
    bool own = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (std::size_t i = 0; i < m_Storage.size(); ++i)
        {
            if (storage == m_Storage[i].bytes)
            {
                m_StorageInUse[i] = false;
                own = true;
            }
        }
        if (generation == m_Generation && slot < m_Slots.size())
            m_Slots[slot].leased = false;
    }
    m_SlotFreed.notify_all();
    return own;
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

void Drawable::PresentNow()
{
    std::call_once(m_Presented, [this] { m_Pool->Present(m_Lease); });
}
} // namespace mtl
