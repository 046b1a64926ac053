#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

// What start-up needs of the meshes module. Without one registered there are no built-in meshes. Main
// thread only.
class MeshService
{
public:
    virtual ~MeshService() = default;

    // The built-in meshes named by the built-in resource list.
    virtual void CreateBuiltinMeshes() = 0;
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

// The player loop's skinning pass over the skinned renderers; filled by the renderers' unit. Main thread.
using SkinnedMeshUpdater = void (*)();
struct SkinnedMeshUpdaterSlot;
inline void SetSkinnedMeshUpdater(SkinnedMeshUpdater updater)
{
    ModuleServiceSlot<SkinnedMeshUpdaterSlot, SkinnedMeshUpdater>::Set(updater);
}
inline SkinnedMeshUpdater GetSkinnedMeshUpdater()
{
    return ModuleServiceSlot<SkinnedMeshUpdaterSlot, SkinnedMeshUpdater>::Get();
}
