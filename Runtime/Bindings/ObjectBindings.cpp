#include "Runtime/Bindings/ObjectBindings.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/ObjectCloning.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scenes/RuntimeSceneManager.h"
#include "Runtime/Scripting/ComponentQueries.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/ScriptDestroy.h"
#include "Runtime/Transform/Transform.h"

pravix::String* ObjectGetName(pravix::Object* self)
{
    return NewManagedString(NativeObjectOrThrow(&self)->GetName());
}

void ObjectSetName(pravix::Object* self, pravix::String* name)
{
    Object* native = NativeObjectOrThrow(&self);
    native->SetName(StringArgumentToUTF8(name).c_str());
}

int32_t ObjectGetHideFlags(pravix::Object* self)
{
    return static_cast<int32_t>(NativeObjectOrThrow(&self)->GetHideFlags());
}

void ObjectSetHideFlags(pravix::Object* self, int32_t flags)
{
    NativeObjectOrThrow(&self)->SetHideFlags(static_cast<uint32_t>(flags));
}

pravix::String* ObjectToString(pravix::Object* self)
{
    return NewManagedString(DescribeObject(ManagedObjectGetNative(self)).c_str());
}

int32_t ObjectGetOffsetOfInstanceIDInCPlusPlusObject()
{
    return GetOffsetOfInstanceIDInCPlusPlusObject();
}

void ObjectEnsureRunningOnMainThread()
{
    if (!CurrentThreadIsMainThread())
        RaiseTessalyException("EnsureRunningOnMainThread can only be called from the main thread");
}

bool ObjectDoesObjectWithInstanceIDExist(int32_t instanceID)
{
    return instanceID != 0 && IsInstanceIDAvailable(instanceID);
}

void ObjectDestroy(pravix::Object* object, float delay)
{
    const int32_t instanceID = ManagedObjectInstanceID(object);
    if (instanceID != 0)
        DestroyObjectFromScript(instanceID, delay);
}

void ObjectDestroyObject(pravix::Object* object, float delay)
{
    ObjectDestroy(object, delay);
}

void ObjectDestroyImmediate(pravix::Object* object, bool allowDestroyingAssets)
{
    if (Object* native = ManagedObjectGetNative(object))
        DestroyObjectImmediateFromScript(native, allowDestroyingAssets);
}

void ObjectDontDestroyOnLoad(pravix::Object* object)
{
    Object* native = ManagedObjectGetNative(object);
    RuntimeSceneManager* scenes = RuntimeSceneManagerInstance();
    if (native != nullptr && scenes != nullptr)
        scenes->DontDestroyOnLoad(native);
}

pravix::Object* ObjectFindObjectsOfType(pravix::Object* type)
{
    return FindAllObjectsOfType(type, kFindSceneObjects);
}

pravix::Object* ObjectFindSceneObjectsOfType(pravix::Object* type)
{
    return FindAllObjectsOfType(type, kFindSceneObjects);
}

pravix::Object* ObjectFindObjectsOfTypeIncludingAssets(pravix::Object* type)
{
    return FindAllObjectsOfType(type, kFindObjectsIncludingAssets);
}

pravix::Object* ObjectInternalCloneSingle(pravix::Object* source)
{
    return ManagedObjectOfEngineObject(CloneObject(*NativeObjectOrThrow(&source)));
}

pravix::Object* ObjectInternalCloneSingleWithParent(pravix::Object* source, pravix::Object* parent,
                                                    bool keepWorldPosition)
{
    Object& original = *NativeObjectOrThrow(&source);
    Transform& newParent = *NativeObjectOrThrow<Transform>(&parent);
    return ManagedObjectOfEngineObject(CloneObjectWithParent(original, newParent, keepWorldPosition));
}

pravix::Object* ObjectInternalInstantiateSingle(pravix::Object* source, TessalyEngine::Vector3* position,
                                                TessalyEngine::Quaternion* rotation)
{
    Object& original = *NativeObjectOrThrow(&source);
    return ManagedObjectOfEngineObject(
        InstantiateObject(original, Vector3f(position->x, position->y, position->z),
                          Quaternionf(rotation->x, rotation->y, rotation->z, rotation->w)));
}

pravix::Object* ObjectInternalInstantiateSingleWithParent(pravix::Object* source, pravix::Object* parent,
                                                          TessalyEngine::Vector3* position,
                                                          TessalyEngine::Quaternion* rotation)
{
    Object& original = *NativeObjectOrThrow(&source);
    Transform& newParent = *NativeObjectOrThrow<Transform>(&parent);
    return ManagedObjectOfEngineObject(
        InstantiateObjectWithParent(original, newParent, Vector3f(position->x, position->y, position->z),
                                    Quaternionf(rotation->x, rotation->y, rotation->z, rotation->w)));
}
