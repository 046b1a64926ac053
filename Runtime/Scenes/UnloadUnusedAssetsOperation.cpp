#include "Runtime/Scenes/UnloadUnusedAssetsOperation.h"

#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace unloadunuseddetail
{
UnusedAssetCollector s_Collector = nullptr;
} // namespace unloadunuseddetail

void SetUnusedAssetCollector(UnusedAssetCollector collector)
{
    unloadunuseddetail::s_Collector = collector;
}

void UnloadUnusedAssetsOperation::Perform()
{
    PersistentManagerInstance()->UnloadUnusedStreams();
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    if (unloadunuseddetail::s_Collector != nullptr)
        unloadunuseddetail::s_Collector(m_IncludeManagedReferences);
    SetProgress(1.0f);
}

UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation(bool includeManagedReferences)
{
    auto* operation = PreloadManagerOperation::Create<UnloadUnusedAssetsOperation>(includeManagedReferences);
    PreloadManagerInstance().AddToQueue(*operation);
    return operation;
}
