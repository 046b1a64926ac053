#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(ComponentMenuAttribute, pravix::Attribute)
{
    c.Constructor<pravix::String*>();
    c.Constructor<pravix::String*, int32_t>();
}
