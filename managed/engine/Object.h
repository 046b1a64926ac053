#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/ScriptMessageNames.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
class Transform;

// TessalyEngine.HideFlags: bits 13 to 19 of the native flags word.
enum HideFlags : int32_t
{
    kHideFlagsNone = 0,
    kHideInHierarchy = 1,
    kHideInInspector = 2,
    kDontSaveInEditor = 4,
    kNotEditable = 8,
    kDontSaveInBuild = 16,
    kDontUnloadUnusedAsset = 32,
};

// TessalyEngine.Object: the managed side of every engine object scripts see. Its one field is the native
// object's address, which native code clears when the object is destroyed; from then on the object
// compares equal to null. Equality, inequality and truth read that field only, never native code.
class Object : public pravix::Object
{
    PRAVIX_OBJECT(Object, pravix::Object)
public:
    Object() = default;

    // 0 once the native object is gone. The offset is asked of native code once per run.
    int32_t GetInstanceID();
    bool Equals(pravix::Object* other) override;
    PRAVIX_VIRTUAL_MESSAGE(pravix::String*, ToString) override;

    // Null references and destroyed objects are equal; two distinct objects never are, destroyed or not.
    static bool CompareObjects(Object* a, Object* b);
    static bool AreSame(Object* a, Object* b) { return CompareObjects(a, b); }
    static bool AreDifferent(Object* a, Object* b) { return !CompareObjects(a, b); }
    static bool IsAlive(Object* object) { return !CompareObjects(object, nullptr); }
    bool HasNativeObject() const { return nativePtr != nullptr; }
    void* GetCachedPtr() const { return nativePtr; }

    PRAVIX_GETTER(pravix::String*, name, GetName);
    PRAVIX_SETTER(name, SetName, pravix::String* name);
    HideFlags GetHideFlags();
    void SetHideFlags(HideFlags flags);

    static void Destroy(Object* object, float delay = 0.0f);
    static void DestroyObject(Object* object, float delay = 0.0f);
    static void DestroyImmediate(Object* object, bool allowDestroyingAssets = false);
    static void DontDestroyOnLoad(Object* object);
    static pravix::Array<pravix::Ref<Object>>* FindObjectsOfType(pravix::RuntimeType* type);
    static pravix::Array<pravix::Ref<Object>>* FindSceneObjectsOfType(pravix::RuntimeType* type);
    static pravix::Array<pravix::Ref<Object>>* FindObjectsOfTypeIncludingAssets(pravix::RuntimeType* type);
    // Element 0 of the search, or null when nothing was found.
    static Object* FindObjectOfType(pravix::RuntimeType* type);

    static Object* Instantiate(Object* original);
    // A null parent clones without one and without checking the source.
    static Object* Instantiate(Object* original, Transform* parent, bool instantiateInWorldSpace = false);
    // Scriptable objects have no place in the world and are refused.
    static Object* Instantiate(Object* original, Vector3 position, Quaternion rotation);
    // A null parent places the copy without one and without checking the source.
    static Object* Instantiate(Object* original, Vector3 position, Quaternion rotation, Transform* parent);

    // The typed forms: the clone or the object found, cast-checked to T.
    template <class T> static T* Instantiate(T* original);
    template <class T> static T* Instantiate(T* original, Transform* parent)
    {
        return Instantiate<T>(original, parent, true);
    }
    template <class T> static T* Instantiate(T* original, Transform* parent, bool instantiateInWorldSpace)
    {
        return pravix::Cast<T>(Instantiate(static_cast<Object*>(original), parent, instantiateInWorldSpace));
    }
    template <class T> static T* Instantiate(T* original, Vector3 position, Quaternion rotation)
    {
        return pravix::Cast<T>(Instantiate(static_cast<Object*>(original), position, rotation));
    }
    template <class T> static T* Instantiate(T* original, Vector3 position, Quaternion rotation, Transform* parent)
    {
        return pravix::Cast<T>(Instantiate(static_cast<Object*>(original), position, rotation, parent));
    }
    template <class T> static T* FindOneOfType() { return pravix::Cast<T>(FindObjectOfType(RuntimeTypeOf<T>())); }
    template <class T> static pravix::Array<pravix::Ref<T>>* FindAllOfType()
    {
        return ConvertObjectArray<T>(FindObjectsOfType(RuntimeTypeOf<T>()));
    }

    // A null array stays null; otherwise a new array of T, each element cast-checked in index order.
    template <class T>
    static pravix::Array<pravix::Ref<T>>* ConvertObjectArray(pravix::Array<pravix::Ref<Object>>* objects)
    {
        if (objects == nullptr)
            return nullptr;
        auto* result = pravix::Array<pravix::Ref<T>>::New(objects->Length());
        for (int32_t i = 0; i < objects->Length(); i++)
            result->Data()[i] = pravix::Cast<T>(objects->Data()[i].Get());
        return result;
    }

    template <class T> static pravix::RuntimeType* RuntimeTypeOf()
    {
        return static_cast<pravix::RuntimeType*>(pravix::ClassOf<T>()->SystemType());
    }

    // ArgumentException with the message for a null reference; a destroyed object passes.
    static void RequireArgument(Object* object, const char* message);

    static int32_t ReadInstanceIDOffset();

    // Never initialised by a constructor: native code binds a script's object before its constructor runs,
    // and the collector hands out zeroed memory.
    void* nativePtr;

private:
    static inline int32_t s_InstanceIDOffset = -1;
    static constexpr const char kNullSourceMessage[] = "The Object you want to instantiate is null.";
};

template <class T> T* Object::Instantiate(T* original)
{
    RequireArgument(original, kNullSourceMessage);
    return pravix::Cast<T>(Instantiate(static_cast<Object*>(original)));
}

// A managed reference to an engine object is true only while its native object lives, as in managed code.
template <class T>
requires std::is_base_of_v<Object, T>
bool IsTrue(const T* object) noexcept
{
    return object != nullptr && static_cast<const Object*>(object)->HasNativeObject();
}

// Engine-object equality for references: a destroyed object equals null.
template <class A, class B>
requires std::is_base_of_v<Object, A> && std::is_base_of_v<Object, B>
bool operator==(const pravix::Ref<A>& a, const pravix::Ref<B>& b)
{
    return Object::CompareObjects(a.Get(), b.Get());
}
template <class A>
requires std::is_base_of_v<Object, A>
bool operator==(const pravix::Ref<A>& a, std::nullptr_t)
{
    return Object::CompareObjects(a.Get(), nullptr);
}
} // namespace TessalyEngine
