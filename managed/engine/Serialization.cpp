#include "managed/engine/Serialization.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::SerializeField, pravix::Attribute, "TessalyEngine.dll", "TessalyEngine",
                    "SerializeField")
{
}
PRAVIX_DEFINE_CLASS(TessalyEngine::ISerializationCallbackReceiver, void, "TessalyEngine.dll", "TessalyEngine",
                    "ISerializationCallbackReceiver")
{
    c.Method("OnBeforeSerialize", &TessalyEngine::ISerializationCallbackReceiver::OnBeforeSerialize);
    c.Method("OnAfterDeserialize", &TessalyEngine::ISerializationCallbackReceiver::OnAfterDeserialize);
}
PRAVIX_DEFINE_CLASS(TessalyEngine::Serialization::FormerlySerializedAsAttribute, pravix::Attribute, "TessalyEngine.dll",
                    "TessalyEngine.Serialization", "FormerlySerializedAsAttribute")
{
    c.Constructor<pravix::String*>();
}
