#pragma once
#include "Platform/Pravix/Attribute.h"
#include "Platform/Pravix/ClassTraits.h"
#include "Platform/Pravix/String.h"

namespace TessalyEngine
{
// TessalyEngine.SerializeField: a private field marked with it is serialized.
class SerializeField : public pravix::Attribute
{
    PRAVIX_OBJECT(SerializeField, pravix::Attribute)
public:
    SerializeField() = default;
};

// TessalyEngine.ISerializationCallbackReceiver: told before its fields are written and after they were read.
class ISerializationCallbackReceiver : public pravix::Interface
{
    PRAVIX_INTERFACE(ISerializationCallbackReceiver)
public:
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;
};

namespace Serialization
{
// TessalyEngine.Serialization.FormerlySerializedAsAttribute: data written under the old name reads into
// the field that carries it.
class FormerlySerializedAsAttribute : public pravix::Attribute
{
    PRAVIX_OBJECT(FormerlySerializedAsAttribute, pravix::Attribute)
public:
    FormerlySerializedAsAttribute() = default;
    explicit FormerlySerializedAsAttribute(pravix::String* oldName) : m_OldName(oldName) {}
    pravix::String* GetOldName() const { return m_OldName; }

private:
    pravix::Ref<pravix::String> m_OldName;
};
} // namespace Serialization
} // namespace TessalyEngine
