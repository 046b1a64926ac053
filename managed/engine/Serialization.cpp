#include "managed/engine/Serialization.h"
#include "managed/engine/EngineClass.h"

ENGINE_CLASS(SerializeField, pravix::Attribute) {}
ENGINE_CLASS(ISerializationCallbackReceiver, void)
{
    c.Method("OnBeforeSerialize", &TessalyEngine::ISerializationCallbackReceiver::OnBeforeSerialize);
    c.Method("OnAfterDeserialize", &TessalyEngine::ISerializationCallbackReceiver::OnAfterDeserialize);
}
ENGINE_CLASS_NAMED(TessalyEngine::Serialization::FormerlySerializedAsAttribute, pravix::Attribute,
                   "TessalyEngine.Serialization", "FormerlySerializedAsAttribute")
{
    c.Constructor<pravix::String*>();
}
