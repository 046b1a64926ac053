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
};

// The process-wide pool that lends render textures out for a few frames and keeps the ones given back
// for reuse. This object is only the bookkeeping: it names its textures by instance id and never owns
// them. Main thread only.
class TemporaryRenderTexturePool
{
public:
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
