#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Metal/Texture.h"

namespace mtl
{
// The textures a Metal layer hands out in turn. A texture is free again once no drawable refers to it
// and it is not the frame on screen; the pool outlives its layer while drawables still exist.
// Thread-safe: drawables are taken on the rendering thread and presented on the "GPU" worker.
class DrawablePool
{
public:
    struct Lease
    {
        std::shared_ptr<Texture> texture;
        std::size_t slot = 0;
        std::uint64_t generation = 0;
    };

    // Drops the free textures when the size or format changed; textures still in use leave the pool
    // as their drawables go.
    void Configure(std::uint32_t width, std::uint32_t height, PixelFormat format, std::uint32_t count);
    // Waits up to timeoutSeconds (forever when negative) for a free texture; false when none came.
    bool Acquire(double timeoutSeconds, Lease* lease);
    void Release(const Lease& lease);
    void Present(const Lease& lease);

    std::shared_ptr<Texture> PresentedTexture() const;
    std::uint64_t PresentedFrameCount() const;

private:
    struct Slot
    {
        std::shared_ptr<Texture> texture;
        bool leased = false;
    };

    bool FreeSlotLocked(std::size_t* index) const;

    mutable std::mutex m_Mutex;
    std::condition_variable m_SlotFreed;
    std::vector<Slot> m_Slots;
    std::uint64_t m_Generation = 0;
    std::uint32_t m_Width = 0, m_Height = 0;
    PixelFormat m_Format = PixelFormat::kInvalid;
    std::shared_ptr<Texture> m_Presented;
    std::size_t m_PresentedSlot = SIZE_MAX;
    std::uint64_t m_PresentedFrames = 0;
};

// One frame's texture from a Metal layer. Presenting it makes its pixels the layer's frame on screen;
// it presents at most once. Dropping the last reference gives the texture back to the layer.
class Drawable
{
public:
    Drawable(std::shared_ptr<DrawablePool> pool, DrawablePool::Lease lease)
        : m_Pool(std::move(pool)), m_Lease(std::move(lease))
    {
    }
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;
    ~Drawable();

    const std::shared_ptr<Texture>& GetTexture() const { return m_Lease.texture; }
    // Presents at once; command buffers present their drawables this way when their work is done.
    void PresentNow();

private:
    std::shared_ptr<DrawablePool> m_Pool;
    DrawablePool::Lease m_Lease;
    std::once_flag m_Presented;
};
} // namespace mtl
