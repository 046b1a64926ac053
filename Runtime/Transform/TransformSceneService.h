#pragma once
#include "Runtime/Core/Modules/ModuleServiceSlot.h"

class TessalyScene;
class Transform;

// What transforms need of the scene manager, which is built above them and registers itself at
// start-up. Until then there are no scenes and no transform is listed as a scene root.
class TransformSceneService
{
public:
    virtual ~TransformSceneService() = default;
    // The scene that new roots join, or null.
    virtual TessalyScene* GetSceneForNewRoots() = 0;
    // The top of the loading stack, or null when nothing is loading.
    virtual TessalyScene* GetLoadingScene() = 0;
    // Links a root into the scene's root list unless it is already linked.
    virtual void AddSceneRoot(TessalyScene& scene, Transform& transform) = 0;
};

// Null unregisters. The service must outlive its registration.
inline void SetTransformSceneService(TransformSceneService* service)
{
    ModuleServiceSlot<TransformSceneService>::Set(service);
}
inline TransformSceneService* GetTransformSceneService()
{
    return ModuleServiceSlot<TransformSceneService>::Get();
}

// Unlinks the transform from its root list when it is in one, and always clears its scene.
void RemoveSceneRoot(Transform& transform);
