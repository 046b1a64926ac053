#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What start-up and the player loop need of the meshes module. Without one registered there are no
// built-in meshes and no skinned meshes to update. Main thread only.
class MeshService
{
public:
    virtual ~MeshService() = default;

    // The built-in meshes named by the built-in resource list.
    virtual void CreateBuiltinMeshes() = 0;
    virtual void UpdateSkinnedMeshes() = 0;
};

// Filled by the meshes module's unit; that module is not built yet.
inline void SetMeshService(MeshService* service)
{
    ModuleServiceSlot<MeshService>::Set(service);
}
inline MeshService* GetMeshService()
{
    return ModuleServiceSlot<MeshService>::Get();
}
