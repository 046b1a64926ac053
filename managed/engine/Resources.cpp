#include "managed/engine/Resources.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/ResourcesCalls.h"

ENGINE_CLASS(Resources, pravix::Object)
{
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
}
ENGINE_CLASS(ResourceRequest, TessalyEngine::AsyncOperation) {}

namespace TessalyEngine
{
namespace
{
// An array of engine objects of any element class as the array of engine objects it is to managed code:
// arrays are covariant there, C++ array types are not, so the references are copied into one.
Resources::ObjectArray* AsEngineObjectArray(pravix::Object* result)
{
    if (result == nullptr)
        return nullptr;
    if (!pravix::IsInstanceOf(result, Resources::ObjectArray::StaticClass()))
        pravix::ThrowInvalidCast(result->GetClass(), Resources::ObjectArray::StaticClass());
    auto* found = static_cast<pravix::ArrayBase*>(result);
    auto* objects = Resources::ObjectArray::New(found->Length());
    for (int32_t i = 0; i < found->Length(); i++)
        objects->Data()[i] = static_cast<TessalyEngine::Object*>(found->GetReference(i));
    return objects;
}
} // namespace

TessalyEngine::Object* Resources::Load(pravix::String* path, pravix::RuntimeType* type)
{
    return static_cast<TessalyEngine::Object*>(InternalCalls::ResourcesLoad(path, type));
}

TessalyEngine::Object* Resources::Load(pravix::String* path)
{
    return Load(path, TessalyEngine::Object::RuntimeTypeOf<TessalyEngine::Object>());
}

Resources::ObjectArray* Resources::LoadAll(pravix::String* path, pravix::RuntimeType* type)
{
    return AsEngineObjectArray(InternalCalls::ResourcesLoadAll(path, type));
}

Resources::ObjectArray* Resources::LoadAll(pravix::String* path)
{
    return LoadAll(path, TessalyEngine::Object::RuntimeTypeOf<TessalyEngine::Object>());
}

Resources::ObjectArray* Resources::FindObjectsOfTypeAll(pravix::RuntimeType* type)
{
    return AsEngineObjectArray(InternalCalls::ResourcesFindObjectsOfTypeAll(type));
}

TessalyEngine::Object* Resources::GetBuiltinResource(pravix::RuntimeType* type, pravix::String* path)
{
    return static_cast<TessalyEngine::Object*>(InternalCalls::ResourcesGetBuiltinResource(type, path));
}

AsyncOperation* Resources::UnloadUnusedAssets()
{
    return static_cast<AsyncOperation*>(InternalCalls::ResourcesUnloadUnusedAssets());
}
} // namespace TessalyEngine
