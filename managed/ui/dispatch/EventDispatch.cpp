#include "managed/ui/dispatch/EventDispatch.h"

#include <string>

#include "Platform/Pravix/Class.h"

namespace TessalyEngine::UI
{
namespace
{
void ClearComponents(EventDispatch::ComponentList* list)
{
    list->Clear();
}
} // namespace

UiObjectPool<EventDispatch::ComponentList>* EventDispatch::HandlerListPool()
{
    if (!s_HandlerListPool)
        s_HandlerListPool = pravix::NewObject<UiObjectPool<ComponentList>>(nullptr, &ClearComponents);
    return s_HandlerListPool;
}

void EventDispatch::CollectEventChain(GameObject* root, TransformList* chain)
{
    chain->Clear();
    if (!TessalyEngine::Object::IsAlive(root))
        return;
    for (Transform* at = root->GetTransform(); TessalyEngine::Object::IsAlive(at); at = at->GetParent())
        chain->Add(at);
}

void EventDispatch::ThrowInvalidRecord(pravix::Class* actual, pravix::Class* expected)
{
    const std::string message =
        std::string("Invalid type: ") + actual->name + " passed to event expecting " + expected->name;
    pravix::Throw(pravix::NewObject<pravix::ArgumentException>(pravix::Str(message.c_str())));
}
} // namespace TessalyEngine::UI
