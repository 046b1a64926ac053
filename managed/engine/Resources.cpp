#include "managed/engine/Resources.h"

#include "managed/engine/InternalCallWrappers.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::Resources, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "Resources")
{
    c.Flags(pravix::kTypeAbstract | pravix::kTypeSealed);
}
PRAVIX_DEFINE_CLASS(TessalyEngine::ResourceRequest, TessalyEngine::AsyncOperation, "TessalyEngine.dll", "TessalyEngine",
                    "ResourceRequest")
{
    c.Field("m_Path", &TessalyEngine::ResourceRequest::m_Path, pravix::kFieldPrivate);
    c.Field("m_Type", &TessalyEngine::ResourceRequest::m_Type, pravix::kFieldPrivate);
}

namespace TessalyEngine
{
namespace
{
Resources::ObjectArray* CheckedObjectArray(pravix::Object* array)
{
    return pravix::Cast<Resources::ObjectArray>(array);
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
    return CheckedObjectArray(InternalCalls::ResourcesLoadAll(path, type));
}

Resources::ObjectArray* Resources::LoadAll(pravix::String* path)
{
    return LoadAll(path, TessalyEngine::Object::RuntimeTypeOf<TessalyEngine::Object>());
}

Resources::ObjectArray* Resources::FindObjectsOfTypeAll(pravix::RuntimeType* type)
{
    return CheckedObjectArray(InternalCalls::ResourcesFindObjectsOfTypeAll(type));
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
