#include "Runtime/Graphics/Renderer/SceneRenderers.h"

#include "Runtime/Graphics/Renderer/Renderer.h"

void CollectSceneRenderers(dynamic_array<Renderer*>& renderers)
{
    dynamic_array<Object*> objects(kMemTempAlloc);
    Object::FindObjectsOfType(Renderer::GetStaticTypeRecord(), objects, false);
    for (Object* object : objects)
    {
        if (!object->IsPersistent())
            renderers.push_back(static_cast<Renderer*>(object));
    }
}
