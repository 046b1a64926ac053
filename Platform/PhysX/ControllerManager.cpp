#include "Platform/PhysX/ControllerManager.h"

#include "Platform/PhysX/Allocator.h"
#include "Platform/PhysX/Foundation.h"
#include "Platform/PhysX/Scene.h"

namespace physx
{
ControllerManager* ControllerManager::Create(Scene& scene)
{
    if (scene.m_ControllerManager != nullptr)
    {
        PHYSX_REPORT(kInvalidOperation, "ControllerManager::Create: the scene has a controller manager already");
        return nullptr;
    }
    scene.m_ControllerManager = New<ControllerManager>("ControllerManager", scene);
    return scene.m_ControllerManager;
}

void ControllerManager::Release()
{
    m_Scene.m_ControllerManager = nullptr;
    Delete(this);
}
} // namespace physx
