#include "Runtime/Archive/Procedural/AssetCacheService.h"

namespace
{
AssetCacheService* s_AssetCacheService = nullptr;
}

void SetAssetCacheService(AssetCacheService* service)
{
    s_AssetCacheService = service;
}

AssetCacheService* GetAssetCacheService()
{
    return s_AssetCacheService;
}
