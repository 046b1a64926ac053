#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <utility>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/PoolNodeAllocator.h"
#include "Runtime/Graphics/RenderTexture.h"

// What a temporary render texture was asked for; two requests share a texture only when every field
// is equal.
struct TemporaryRenderTextureDesc
{
    int32_t depthFormat = 0;
    int32_t format = 0;
    int32_t dimension = 2;
    uint8_t sRGB = 0;
    int32_t vrUsage = 0;
    int32_t antiAliasing = 1;
    uint8_t depthSurfaceFlag = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const TemporaryRenderTextureDesc&) const = default;
};

// The process-wide pool that lends render textures out for a few frames and keeps the ones given back
// for reuse, exact matches only; textures given back and not asked for again are destroyed once they
// are older than the age the maintenance step passes. Entries name their textures by instance id, so a
// texture destroyed elsewhere is skipped. Main thread only.
class TemporaryRenderTexturePool
{
public:
    // Flags of Acquire.
    enum AcquireFlags : uint32_t
    {
        kCube = 0x1,
        // Not created at once, and its contents are discarded when it is lent out again.
        kDiscardable = 0x2,
        kDepthSurfaceFlag = 0x4,
    };
    // The read-write mode that keeps a texture out of sRGB.
    static constexpr int32_t kReadWriteLinear = 1;
    // The age the player loop's step passes each frame.
    static constexpr int32_t kMaxFreeAge = 15;

    // A texture given back, with the tick it was given back at.
    struct ReleasedEntry
    {
        TemporaryRenderTextureDesc desc;
        PPtr<RenderTexture> texture;
        int32_t stamp = 0;
    };
    using ReleasedList = std::list<ReleasedEntry, PoolNodeAllocator<ReleasedEntry>>;
    // The textures lent out, by instance id.
    using LentMap = std::map<int32_t, TemporaryRenderTextureDesc, std::less<int32_t>,
                             PoolNodeAllocator<std::pair<const int32_t, TemporaryRenderTextureDesc>>>;

    // The filter Acquire samples with unless asked for another.
    static constexpr int32_t kBilinearFilter = 1;

    // A width or height below 1 takes the current camera's: negative ones divide it. Null for an
    // invalid request: no current camera for a size to take from it, samples other than 1, 2, 4 or 8,
    // a cube that is not square and a power of two. A texture lent again samples with the filter asked
    // for, clamped, without repeat and without anisotropy; its settings reach the device only when they
    // differ from what it was given back with, so a requester that asks for the filter it keeps costs
    // the device nothing.
    RenderTexture* Acquire(int32_t width, int32_t height, int32_t depthFormat, int32_t format, uint32_t flags,
                           int32_t readWriteMode, int32_t vrUsage, int32_t antiAliasing,
                           int32_t filterMode = kBilinearFilter);
    // The texture keeps its surfaces for the next request of its description.
    void Release(RenderTexture* texture);
    // One frame: textures free for more than maxAge frames are destroyed.
    void Update(int32_t maxAge);
    // Destroys every texture, lent or free.
    void Clear();

    ReleasedList& GetReleased() { return m_Released; }
    LentMap& GetLent() { return m_Lent; }
    // Numbers the textures the pool creates, for their names.
    int32_t& CreatedCount() { return m_CreatedCount; }
    int32_t& Tick() { return m_Tick; }

private:
    // Declared before the map, so destruction frees the map's nodes first, then the list's entries.
    ReleasedList m_Released;
    LentMap m_Lent;
    int32_t m_CreatedCount = 0;
    int32_t m_Tick = 0;
};

// Called once by the engine's start-up without graphics: the pool, empty, becomes the instance.
TemporaryRenderTexturePool* CreateTemporaryRenderTexturePool();
// Called once at shut-down: frees the pool's entries and the pool, never the textures they name; the
// instance is null afterwards, also when there was no pool.
void DestroyTemporaryRenderTexturePool();
// Null before creation and after destruction.
TemporaryRenderTexturePool* TemporaryRenderTexturePoolInstance();
// The player loop's frame of the pool: Update with kMaxFreeAge; nothing while there is no pool.
void UpdateTemporaryRenderTexturePool();
