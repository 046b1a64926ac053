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
    PRAVIX_VIRTUAL_MESSAGE(void, OnBeforeSerialize) = 0;
    PRAVIX_VIRTUAL_MESSAGE(void, OnAfterDeserialize) = 0;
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

// Inside a class's declaration: a member that is serialized though it is not public, PRAVIX_FIELD's
// declaration with the SerializeField attribute on its entry. Followed by the member's initialiser, if any:
//   SERIALIZED_FIELD(m_Value, pravix::kFieldPrivate, float) = 0.0f;
#define SERIALIZED_FIELD(Name, Flags, ...) PRAVIX_FIELD_DESCRIBED(Name, Flags, FIELD_SERIALIZED, __VA_ARGS__)
// The same for a member whose data is stored under a name of its own.
#define SERIALIZED_FIELD_AS(Name, storedName, Flags, ...)                                                              \
    PRAVIX_FIELD_DESCRIBED_AS(Name, storedName, Flags, FIELD_SERIALIZED, __VA_ARGS__)
// The same for a member whose data was once written under another name.
#define SERIALIZED_FIELD_WAS(Name, formerName, Flags, ...)                                                             \
    PRAVIX_FIELD_DESCRIBED(Name, Flags, FIELD_SERIALIZED FIELD_FORMERLY(formerName), __VA_ARGS__)

// The attributes of a PRAVIX_FIELD_DESCRIBED entry, one after the other:
//   PRAVIX_FIELD_DESCRIBED(m_Graphic, pravix::kFieldPrivate, FIELD_SERIALIZED FIELD_FORMERLY("graphic")
//                          FIELD_FORMERLY("m_HighlightGraphic"), pravix::Ref<Graphic>);
#define FIELD_SERIALIZED .template Attribute<::TessalyEngine::SerializeField>()
#define FIELD_FORMERLY(formerName)                                                                                     \
    .template Attribute<::TessalyEngine::Serialization::FormerlySerializedAsAttribute>(formerName)
