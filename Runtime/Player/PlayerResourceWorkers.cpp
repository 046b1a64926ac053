#include "Runtime/Player/PlayerResourceWorkers.h"

#include "Runtime/AssetBundles/BackgroundWorkers.h"
#include "Runtime/Player/ResourceWorkerService.h"
#include "Runtime/Scenes/BuiltinResourceList.h"

namespace playerresourceworkersdetail
{
class PlayerResourceWorkers final : public ResourceWorkerService
{
public:
    void LoadBuiltinResources() override { InitializeBuiltinResources(); }
    void CreateBackgroundWorkers() override { GetBackgroundWorkers().Start(); }
    void RunBackgroundWorkerCompletions() override { GetBackgroundWorkers().RunMainThreadCallbacks(); }
    void ShutdownBackgroundWorkers() override { GetBackgroundWorkers().Stop(); }
};

PlayerResourceWorkers s_Service;
} // namespace playerresourceworkersdetail

void RegisterPlayerResourceWorkers()
{
    SetResourceWorkerService(&playerresourceworkersdetail::s_Service);
}
