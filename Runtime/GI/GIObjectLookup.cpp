#include "Runtime/GI/GIObjectLookup.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/Graphics/Renderer/MeshRenderer.h"

namespace
{
template <class T> T* FindExactly(int32_t instanceID)
{
    Object* object = InstanceIDToObjectThreadSafe(instanceID, 0);
    return object != nullptr && object->GetTypeRecord() == T::GetStaticTypeRecord() ? static_cast<T*>(object) : nullptr;
}
} // namespace

MeshRenderer* FindRendererForGI(int32_t instanceID)
{
    return FindExactly<MeshRenderer>(instanceID);
}

Light* FindLightForGI(int32_t instanceID)
{
    return FindExactly<Light>(instanceID);
}
