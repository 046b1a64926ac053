#include "managed/engine/Object.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/InternalCalls/ObjectCalls.h"
#include "managed/engine/ScriptableObject.h"
#include "managed/engine/Transform.h"

ENGINE_CLASS(Object, pravix::Object)
{
    using TessalyEngine::Object;
    c.Method("GetInstanceID", &Object::GetInstanceID);
    c.Method("CompareObjects", &Object::CompareObjects);
    c.Method("FindObjectOfType", &Object::FindObjectOfType);
}

namespace TessalyEngine
{
namespace
{
constexpr const char kScriptableSourceMessage[] = "Cannot instantiate a ScriptableObject with a position and rotation.";

// The array the internal calls return has the requested element class, an engine-object class.
pravix::Array<pravix::Ref<Object>>* AsObjectArray(pravix::Object* array)
{
    return pravix::Cast<pravix::Array<pravix::Ref<Object>>>(array);
}
} // namespace

int32_t Object::ReadInstanceIDOffset()
{
    if (s_InstanceIDOffset == -1)
        s_InstanceIDOffset = InternalCalls::ObjectGetOffsetOfInstanceIDInCPlusPlusObject();
    return s_InstanceIDOffset;
}

int32_t Object::GetInstanceID()
{
    if (nativePtr == nullptr)
        return 0;
    return *reinterpret_cast<const int32_t*>(static_cast<const char*>(nativePtr) + ReadInstanceIDOffset());
}

bool Object::CompareObjects(Object* a, Object* b)
{
    if (a == nullptr && b == nullptr)
        return true;
    if (a == nullptr)
        return !b->HasNativeObject();
    if (b == nullptr)
        return !a->HasNativeObject();
    return a == b;
}

bool Object::Equals(pravix::Object* other)
{
    Object* object = pravix::As<Object>(other);
    // Only another engine object (or null) can equal a destroyed one.
    if (CompareObjects(object, nullptr) && other != nullptr && object == nullptr)
        return false;
    return CompareObjects(this, object);
}

pravix::String* Object::ToString()
{
    return InternalCalls::ObjectToString(this);
}

pravix::String* Object::GetName()
{
    return InternalCalls::ObjectGetName(this);
}

void Object::SetName(pravix::String* name)
{
    InternalCalls::ObjectSetName(this, name);
}

HideFlags Object::GetHideFlags()
{
    return static_cast<HideFlags>(InternalCalls::ObjectGetHideFlags(this));
}

void Object::SetHideFlags(HideFlags flags)
{
    InternalCalls::ObjectSetHideFlags(this, flags);
}

void Object::Destroy(Object* object, float delay)
{
    InternalCalls::ObjectDestroy(object, delay);
}

void Object::DestroyObject(Object* object, float delay)
{
    InternalCalls::ObjectDestroyObject(object, delay);
}

void Object::DestroyImmediate(Object* object, bool allowDestroyingAssets)
{
    InternalCalls::ObjectDestroyImmediate(object, allowDestroyingAssets);
}

void Object::DontDestroyOnLoad(Object* object)
{
    InternalCalls::ObjectDontDestroyOnLoad(object);
}

pravix::Array<pravix::Ref<Object>>* Object::FindObjectsOfType(pravix::RuntimeType* type)
{
    return AsObjectArray(InternalCalls::ObjectFindObjectsOfType(type));
}

pravix::Array<pravix::Ref<Object>>* Object::FindSceneObjectsOfType(pravix::RuntimeType* type)
{
    return AsObjectArray(InternalCalls::ObjectFindSceneObjectsOfType(type));
}

pravix::Array<pravix::Ref<Object>>* Object::FindObjectsOfTypeIncludingAssets(pravix::RuntimeType* type)
{
    return AsObjectArray(InternalCalls::ObjectFindObjectsOfTypeIncludingAssets(type));
}

Object* Object::FindObjectOfType(pravix::RuntimeType* type)
{
    pravix::Ref<pravix::Array<pravix::Ref<Object>>> found = FindObjectsOfType(type);
    if (found->Length() == 0)
        return nullptr;
    return (*found)[0];
}

void Object::RequireArgument(Object* object, const char* message)
{
    if (object == nullptr)
        pravix::RaiseException("System", "ArgumentException", message);
}

Object* Object::Instantiate(Object* original)
{
    RequireArgument(original, kNullSourceMessage);
    return static_cast<Object*>(InternalCalls::ObjectInternalCloneSingle(original));
}

Object* Object::Instantiate(Object* original, Transform* parent, bool instantiateInWorldSpace)
{
    if (CompareObjects(parent, nullptr))
        return static_cast<Object*>(InternalCalls::ObjectInternalCloneSingle(original));
    RequireArgument(original, kNullSourceMessage);
    return static_cast<Object*>(
        InternalCalls::ObjectInternalCloneSingleWithParent(original, parent, instantiateInWorldSpace));
}

Object* Object::Instantiate(Object* original, Vector3 position, Quaternion rotation)
{
    RequireArgument(original, kNullSourceMessage);
    if (pravix::As<ScriptableObject>(original) != nullptr)
        pravix::RaiseException("System", "ArgumentException", kScriptableSourceMessage);
    return static_cast<Object*>(InternalCalls::ObjectInternalInstantiateSingle(original, &position, &rotation));
}

Object* Object::Instantiate(Object* original, Vector3 position, Quaternion rotation, Transform* parent)
{
    if (CompareObjects(parent, nullptr))
        return static_cast<Object*>(InternalCalls::ObjectInternalInstantiateSingle(original, &position, &rotation));
    RequireArgument(original, kNullSourceMessage);
    return static_cast<Object*>(
        InternalCalls::ObjectInternalInstantiateSingleWithParent(original, parent, &position, &rotation));
}
} // namespace TessalyEngine
