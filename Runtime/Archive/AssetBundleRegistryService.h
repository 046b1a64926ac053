#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class Object;

// The registry of loaded asset bundles, kept by the asset-bundle layer, which registers it at
// start-up. Until then no bundle is registered, so there is nothing to withdraw.
class AssetBundleRegistryService
{
public:
    virtual ~AssetBundleRegistryService() = default;
    // Removes the bundle and the paths of its contents; nothing for null.
    virtual void Unregister(Object* bundle) = 0;
};

inline void SetAssetBundleRegistryService(AssetBundleRegistryService* service)
{
    ModuleServiceSlot<AssetBundleRegistryService>::Set(service);
}
inline AssetBundleRegistryService* GetAssetBundleRegistryService()
{
    return ModuleServiceSlot<AssetBundleRegistryService>::Get();
}
