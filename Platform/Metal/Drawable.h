#pragma once
#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Metal/Texture.h"

namespace mtl
{
class Drawable;
template <class T> class DrawableAllocator;

// The textures a Metal layer hands out in turn, and the drawables that carry them. A texture is free
// again once no drawable refers to it and it is not the frame on screen; the pool outlives its layer
// while drawables still exist. Thread-safe: drawables are taken on the rendering thread and presented
// on the "GPU" worker.
class DrawablePool : public std::enable_shared_from_this<DrawablePool>
{
public:
    // As many drawables as a layer keeps.
    static constexpr std::uint32_t kMaxDrawableCount = 3;

    struct Lease
    {
        std::shared_ptr<Texture> texture;
        std::size_t slot = 0;
        std::uint64_t generation = 0;
    };

    // Drops the free textures when the size or format changed; textures still in use leave the pool
    // as their drawables go.
    void Configure(std::uint32_t width, std::uint32_t height, PixelFormat format, std::uint32_t count);
    // Waits up to timeoutSeconds (forever when negative) for a free texture; null when none came.
    // The pool must be owned by a shared pointer.
    std::shared_ptr<Drawable> Acquire(double timeoutSeconds);
    void Present(const Lease& lease);

    std::shared_ptr<Texture> PresentedTexture() const;
    std::uint64_t PresentedFrameCount() const;

private:
    template <class T> friend class DrawableAllocator;

    struct Slot
    {
        std::shared_ptr<Texture> texture;
        bool leased = false;
    };

    // A drawable and its shared pointer's counts live in one of these, so that a steady frame's drawable
    // allocates nothing. A slot is freed only with its drawable's storage, so only while drawables of
    // an older size live on can a new one find all of it in use; that one comes from the heap.
    static constexpr std::size_t kDrawableStorageBytes = 160;
    struct alignas(std::max_align_t) DrawableStorage
    {
        unsigned char bytes[kDrawableStorageBytes];
    };

    bool FreeSlotLocked(std::size_t* index) const;
    // Storage for one drawable, or null when all of it is in use or too small.
    void* TakeStorage(std::size_t bytes);
    // The drawable in the storage is gone: its slot is free again, and so is the storage when it is
    // the pool's (false for storage from the heap).
    bool GiveBack(std::size_t slot, std::uint64_t generation, void* storage);

    mutable std::mutex m_Mutex;
    std::condition_variable m_SlotFreed;
    std::vector<Slot> m_Slots;
    std::uint64_t m_Generation = 0;
    std::uint32_t m_Width = 0, m_Height = 0;
    PixelFormat m_Format = PixelFormat::kInvalid;
    std::shared_ptr<Texture> m_Presented;
    std::size_t m_PresentedSlot = SIZE_MAX;
    std::uint64_t m_PresentedFrames = 0;
    std::array<DrawableStorage, kMaxDrawableCount> m_Storage;
    std::array<bool, kMaxDrawableCount> m_StorageInUse{};
};

// One frame's texture from a Metal layer. Presenting it makes its pixels the layer's frame on screen;
// it presents at most once. Dropping the last reference gives the texture back to the layer. Made only
// by its pool, which takes the texture back when the drawable's storage is freed.
class Drawable
{
public:
    Drawable(std::shared_ptr<DrawablePool> pool, DrawablePool::Lease lease)
        : m_Pool(std::move(pool)), m_Lease(std::move(lease))
    {
    }
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    const std::shared_ptr<Texture>& GetTexture() const { return m_Lease.texture; }
    // Presents at once; command buffers present their drawables this way when their work is done.
    void PresentNow();

private:
    std::shared_ptr<DrawablePool> m_Pool;
    DrawablePool::Lease m_Lease;
    std::once_flag m_Presented;
};
} // namespace mtl
