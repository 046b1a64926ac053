#include "Runtime/BaseClasses/GameManagerLoopSteps.h"

#include "Runtime/BaseClasses/GameManager.h"

namespace gamemanagerloopstepsdetail
{
void UpdateManagerAt(ManagerIndex index)
{
    if (Object* manager = GameManagerByIndex(index))
        static_cast<GameManager*>(manager)->Update();
}
} // namespace gamemanagerloopstepsdetail

void NetworkManagerUpdate()
{
    gamemanagerloopstepsdetail::UpdateManagerAt(kNetworkManager);
}

void MasterServerInterfaceUpdate()
{
    gamemanagerloopstepsdetail::UpdateManagerAt(kMasterServerInterfaceManager);
}
