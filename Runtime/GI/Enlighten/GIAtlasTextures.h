#pragma once
#include <atomic>
#include <cstdint>
#include <map>

#include "Runtime/GI/Enlighten/GIDataStore.h"
#include "Runtime/Transfer/Hash128.h"

namespace Enlighten
{
class IGpuTexture;
}
namespace Geo
{
class GeoRGBXTexture;
}
class EnlightenSceneMapping;

// The textures every system of one atlas writes its own rectangle of.
struct GIAtlasTextureRecord
{
    enum Slot
    {
        kFirstOutput = 0,
        kSecondOutput = 1,
        kDirectionality = 2,
        kSlotCount = 3
    };

    GIAtlasTextureRecord() { m_PendingCount.fetch_sub(1); }

    // Instance IDs, 0 for none.
    int32_t m_TextureIDs[kSlotCount] = {};
    // Set when the texture's pixels changed and wait for their upload.
    uint8_t m_Changed[kSlotCount] = {};
    // System outputs bound to the record.
    std::atomic<int32_t> m_RefCount{1};
    std::atomic<int32_t> m_PendingCount{1};
};

// The atlas texture records by atlas hash. Main thread; the reference counts may drop elsewhere.
class GIAtlasTextures
{
public:
    GIAtlasTextures() = default;
    ~GIAtlasTextures() { ReleaseAll(); }
    GIAtlasTextures(const GIAtlasTextures&) = delete;
    GIAtlasTextures& operator=(const GIAtlasTextures&) = delete;

    // The address the solver writes the system's output of that index to, in the textures of the atlas
    // the mapping gives the system (by its GUID); the record is set to the atlas's. Null, with no
    // record, when the mapping has no entry or atlas for the system, or when the system's output or its
    // RGBX texture does not fit the atlas at its offset.
    uint8_t* BindSystemOutput(const EnlightenSceneMapping& mapping, const Hash128& systemGuid, const GISystemData& data,
                              int32_t outputIndex, GIAtlasTextureRecord*& record);
    // False when the mapping places the system in an atlas its output or RGBX texture does not fit at
    // its offset (sizes and offsets come from files); true without a place.
    static bool SystemFitsAtlas(const EnlightenSceneMapping& mapping, const Hash128& systemGuid,
                                const GISystemData& data);
    static bool RectangleFitsAtlas(int32_t atlasSize, int32_t x, int32_t y, int32_t width, int32_t height);
    // Copies the RGBX texels in at (x, y) of the atlas's pixels (4 bytes each); the caller has checked
    // that they fit.
    static void CopyRGBXToAtlas(const Geo::GeoRGBXTexture& rgbx, uint8_t* atlasPixels, int32_t atlasRowBytes, int32_t x,
                                int32_t y);
    // Null when the kit's allocator refuses.
    static Enlighten::IGpuTexture* CreateSystemOutputTexture(int32_t outputIndex, uint8_t* pixels, int32_t atlasSize,
                                                             int32_t width, int32_t height);
    // Destroys the record's textures unless it is still referenced, which is an error.
    static void ReleaseAtlasRecord(GIAtlasTextureRecord& record);

    // Sets the changed bytes of both output textures of every record.
    void MarkOutputsChanged();
    // Uploads each changed texture and clears its byte; true when any was uploaded.
    bool UploadChanged();
    // Releases and forgets the records no system refers to.
    void ReleaseUnreferenced();
    void ReleaseAll();

    const GIAtlasTextureRecord* Find(const Hash128& atlasHash) const;
    size_t GetRecordCount() const { return m_Records.size(); }

private:
    std::map<Hash128, GIAtlasTextureRecord*, GIDataStore::HashOrder> m_Records;
};
