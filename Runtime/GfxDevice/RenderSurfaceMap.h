#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include <sparsehash/dense_hash_map>

#include "Runtime/Core/Containers/HashMapAllocator.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class RenderTexture;

// Which render texture owns a device surface, so that the active target can be named by its
// texture. Open addressing over buckets under kMemRenderer, grown past half full and shrunk below a
// fifth; the all-ones and all-ones-but-one pointers stand for empty and deleted buckets. It lives
// from the device's creation to its destruction. Main thread.
class RenderSurfaceMap : public google::dense_hash_map<
                             const RenderSurfaceBase*, RenderTexture*, std::hash<const RenderSurfaceBase*>,
                             std::equal_to<const RenderSurfaceBase*>,
                             HashMapAllocator<std::pair<const RenderSurfaceBase* const, RenderTexture*>, kMemRenderer>>
{
public:
    // The map's own starting size, 32 buckets, with the empty and deleted keys set.
    RenderSurfaceMap();

    static const RenderSurfaceBase* EmptyKey() { return reinterpret_cast<const RenderSurfaceBase*>(~uintptr_t(0)); }
    static const RenderSurfaceBase* DeletedKey()
    {
        return reinterpret_cast<const RenderSurfaceBase*>(~uintptr_t(0) - 1);
    }

    // The device factory makes the map with the device and frees it with the device.
    static void Create();
    static void Destroy();
    // Null while no device exists.
    static RenderSurfaceMap* Instance();
};
