#include "managed/engine/GUIStateObjects.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/SystemType.h"

namespace TessalyEngine
{
namespace
{
pravix::Ref<pravix::Dictionary<int32_t, pravix::Ref<pravix::Object>>> s_StateCache;

// The platform's activator: a missing class or one without a parameterless constructor is refused.
pravix::Object* CreateInstance(pravix::Object* type)
{
    pravix::Class* klass = pravix::ClassFromSystemType(type);
    if (klass == nullptr)
        pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>(pravix::Str("type")));
    if (klass->createUninitialized == nullptr || klass->construct == nullptr)
        pravix::Throw(pravix::NewObject<pravix::MissingMethodException>(
            pravix::Str("No parameterless constructor defined for this object.")));
    pravix::Object* object = klass->createUninitialized();
    klass->construct(object);
    return object;
}
} // namespace

pravix::Dictionary<int32_t, pravix::Ref<pravix::Object>>* GUIStateObjects::StateCache()
{
    if (s_StateCache.Get() == nullptr)
        s_StateCache = pravix::New<pravix::Dictionary<int32_t, pravix::Ref<pravix::Object>>>();
    return s_StateCache.Get();
}

pravix::Object* GUIStateObjects::GetStateObject(pravix::Object* type, int32_t controlID)
{
    pravix::Dictionary<int32_t, pravix::Ref<pravix::Object>>* cache = StateCache();
    pravix::Ref<pravix::Object> kept;
    if (cache->TryGetValue(controlID, kept) && kept.Get() != nullptr &&
        kept->GetClass() == pravix::ClassFromSystemType(type))
        return kept.Get();
    pravix::Object* made = CreateInstance(type);
    cache->Set(controlID, made);
    return made;
}
} // namespace TessalyEngine
