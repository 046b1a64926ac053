#pragma once
#include "managed/engine/AsyncOperation.h"
#include "managed/engine/Object.h"

namespace TessalyEngine
{
// TessalyEngine.Resources: the game's resources by path, every loaded object of a type, the engine's
// built-in resources, and the collection of unused assets.
class Resources : public pravix::Object
{
    PRAVIX_OBJECT(Resources, pravix::Object)
public:
    using ObjectArray = pravix::Array<pravix::Ref<TessalyEngine::Object>>;

    // A path is compared without regard to letter case, and "\" counts as "/"; null when nothing there
    // is of the type (a game object stored there answers with its component of the type).
    static TessalyEngine::Object* Load(pravix::String* path, pravix::RuntimeType* type);
    static TessalyEngine::Object* Load(pravix::String* path);
    // Everything at or below the path that is of the type; an empty path takes every resource.
    static ObjectArray* LoadAll(pravix::String* path, pravix::RuntimeType* type);
    static ObjectArray* LoadAll(pravix::String* path);
    static ObjectArray* FindObjectsOfTypeAll(pravix::RuntimeType* type);
    static TessalyEngine::Object* GetBuiltinResource(pravix::RuntimeType* type, pravix::String* path);
    // Starts collecting the assets nothing references any more; done on the main thread's load steps.
    static AsyncOperation* UnloadUnusedAssets();

    // The typed forms, cast-checked to T.
    template <class T> static T* Load(pravix::String* path)
    {
        return pravix::Cast<T>(Load(path, TessalyEngine::Object::RuntimeTypeOf<T>()));
    }
    template <class T> static pravix::Array<pravix::Ref<T>>* LoadAll(pravix::String* path)
    {
        return ConvertObjects<T>(LoadAll(path, TessalyEngine::Object::RuntimeTypeOf<T>()));
    }
    template <class T> static T* GetBuiltinResource(pravix::String* path)
    {
        return pravix::Cast<T>(GetBuiltinResource(TessalyEngine::Object::RuntimeTypeOf<T>(), path));
    }
    template <class T> static pravix::Array<pravix::Ref<T>>* ConvertObjects(ObjectArray* objects)
    {
        return TessalyEngine::Object::ConvertObjectArray<T>(objects);
    }
};

// TessalyEngine.ResourceRequest: a load by path and type whose asset is loaded again at every read.
class ResourceRequest : public AsyncOperation
{
    PRAVIX_OBJECT(ResourceRequest, AsyncOperation)
public:
    ResourceRequest() = default;
    TessalyEngine::Object* GetAsset() { return Resources::Load(m_Path, m_Type); }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    PRAVIX_FIELD(m_Path, pravix::kFieldPrivate, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(m_Type, pravix::kFieldPrivate, pravix::Ref<pravix::RuntimeType>);
};
} // namespace TessalyEngine
