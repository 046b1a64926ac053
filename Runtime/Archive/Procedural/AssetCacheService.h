#pragma once
#include <cstdint>
#include <ctime>

#include "Runtime/Archive/Procedural/ProceduralCacheTypes.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// The asset cache registry of the scene-loading layer, as the procedural texture cache and bundle
// unloading use it: the current cache's folders, their info files, the space accounting and the cache
// files in use. The scene-loading layer registers the real registry at start-up; without one the
// procedural cache stays off and no cache file is ever in use.
class AssetCacheService
{
public:
    virtual ~AssetCacheService() = default;
    // Absolute path of the named folder in the current cache, created when create is set; empty when
    // there is none.
    virtual EngineString GetFolderPath(const char* folderName, bool create) = 0;
    // True when the folder's info file was read; either out argument may be null.
    virtual bool ReadFolderInfo(const char* folder, time_t* timeStamp, ProceduralCacheFileList* files) = 0;
    // Rewrites the info file; a null time stamp writes the current time.
    virtual bool WriteFolderInfo(const char* folder, const ProceduralCacheFileList& files, const time_t* timeStamp) = 0;
    // True when the cache has room for the bytes, after evicting least recently used folders.
    virtual bool ReserveSpace(uint64_t bytes) = 0;
    virtual void TouchFolder(const char* folder, time_t time) = 0;
    virtual void AddUsedBytes(const char* filePath, uint64_t size) = 0;
    // Lets the cache delete or replace the file again; nothing when it is not in use. A registry that
    // never hands out cache files for bundles has none to release.
    virtual void ReleasePath(const char* path) { (void)path; }
};

inline void SetAssetCacheService(AssetCacheService* service)
{
    ModuleServiceSlot<AssetCacheService>::Set(service);
}
inline AssetCacheService* GetAssetCacheService()
{
    return ModuleServiceSlot<AssetCacheService>::Get();
}
