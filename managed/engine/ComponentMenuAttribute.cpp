#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(ComponentMenuAttribute, pravix::Attribute)
{
    c.Method("get_componentMenu", &TessalyEngine::ComponentMenuAttribute::GetMenuPath);
    c.Method("get_componentOrder", &TessalyEngine::ComponentMenuAttribute::GetOrder);
    c.Constructor<pravix::String*>();
    c.Constructor<pravix::String*, int32_t>();
}
