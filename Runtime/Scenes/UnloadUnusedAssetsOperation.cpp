#include "Runtime/Scenes/UnloadUnusedAssetsOperation.h"

#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/Serialize/PersistentManager.h"

void UnloadUnusedAssetsOperation::Perform()
{
    PersistentManagerInstance()->UnloadUnusedStreams();
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    if (GetUnusedAssetCollector() != nullptr)
        GetUnusedAssetCollector()(m_IncludeManagedReferences);
    SetProgress(1.0f);
}

UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation(bool includeManagedReferences)
{
    auto* operation = PreloadManagerOperation::Create<UnloadUnusedAssetsOperation>(includeManagedReferences);
    PreloadManagerInstance().AddToQueue(*operation);
    return operation;
}
