#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"
#include "Runtime/Scenes/PreloadManagerOperation.h"

// Unloads the serialized files that hold nothing loaded on the loading thread, then collects the
// unused assets on the main thread; the loading thread waits until the collection has run.
class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    explicit UnloadUnusedAssetsOperation(bool includeManagedReferences)
        : m_IncludeManagedReferences(includeManagedReferences)
    {
    }

    void Perform() override;
    void IntegrateMainThread() override;
    bool CompletesWithoutSignal() const override { return false; }

private:
    bool m_IncludeManagedReferences;
};

// Creates and queues the operation; the caller holds the returned reference.
UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation(bool includeManagedReferences);

// The unused-asset collection, which marks from the roots and unloads what is unreached (following
// references held by managed objects when asked); the scenes registration unit sets it, and while none
// is set nothing is collected.
using UnusedAssetCollector = void (*)(bool includeManagedReferences);
struct UnusedAssetCollectorSlot;
inline void SetUnusedAssetCollector(UnusedAssetCollector collector)
{
    ModuleServiceSlot<UnusedAssetCollectorSlot, UnusedAssetCollector>::Set(collector);
}
inline UnusedAssetCollector GetUnusedAssetCollector()
{
    return ModuleServiceSlot<UnusedAssetCollectorSlot, UnusedAssetCollector>::Get();
}
