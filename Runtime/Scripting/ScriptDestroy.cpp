#include "Runtime/Scripting/ScriptDestroy.h"

#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/Scripting/HierarchySnapshot.h"

namespace scriptdestroydetail
{
// Switches off the game object's behaviours, re-reading the count after each: a script's OnDisable may
// remove components or destroy the object.
void DisableBehavioursOf(int32_t gameObjectID)
{
    for (size_t i = 0;; i++)
    {
        GameObject* gameObject = ResolveGameObject(gameObjectID);
        if (gameObject == nullptr || i >= gameObject->GetComponentCount())
            return;
        Tessaly::Component& component = gameObject->GetComponentAtIndex(i);
        if (component.IsDerivedFrom(*Behaviour::GetStaticTypeRecord()))
            static_cast<Behaviour&>(component).SetEnabled(false);
    }
}
} // namespace scriptdestroydetail

void DestroyObjectFromScript(int32_t instanceID, float delay)
{
    if (!GetPlayModeFlag())
    {
        ErrorString("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you "
                    "really want to destroy something in edit mode. Since this will destroy objects permanently.");
        return;
    }
    if (FindLiveObject(instanceID) == nullptr)
        return;
    if (delay <= 0.0f)
        DisableBehavioursForDestroy(instanceID);
    // The behaviours' OnDisable may have destroyed it already.
    if (Object* object = FindLiveObject(instanceID))
        DestroyDelayed(object, delay);
}

void DisableBehavioursForDestroy(int32_t instanceID)
{
    using namespace scriptdestroydetail;
    Object* object = FindLiveObject(instanceID);
    if (object == nullptr)
        return;
    if (object->IsDerivedFrom(*Behaviour::GetStaticTypeRecord()))
    {
        static_cast<Behaviour*>(object)->SetEnabled(false);
        return;
    }
    if (!object->IsDerivedFrom(*GameObject::GetStaticTypeRecord()))
        return;
    const std::vector<int32_t> children = ChildGameObjectIDs(*static_cast<GameObject*>(object));
    DisableBehavioursOf(instanceID);
    for (int32_t child : children)
        DisableBehavioursOf(child);
}

void DestroyObjectImmediateFromScript(Object* object, bool)
{
    DestroyObjectChecked(object, false);
}
