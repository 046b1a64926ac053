#include "managed/engine/Serialization.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(SerializeField, pravix::Attribute) {}
ENGINE_CLASS(ISerializationCallbackReceiver, void) {}
ENGINE_CLASS_NAMED(TessalyEngine::Serialization::FormerlySerializedAsAttribute, pravix::Attribute,
                   "TessalyEngine.Serialization", "FormerlySerializedAsAttribute")
{
    c.Constructor<pravix::String*>();
}
