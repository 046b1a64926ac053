#include "Runtime/Archive/AssetBundleRegistryService.h"

namespace
{
AssetBundleRegistryService* s_AssetBundleRegistryService = nullptr;
}

void SetAssetBundleRegistryService(AssetBundleRegistryService* service)
{
    s_AssetBundleRegistryService = service;
}

AssetBundleRegistryService* GetAssetBundleRegistryService()
{
    return s_AssetBundleRegistryService;
}
