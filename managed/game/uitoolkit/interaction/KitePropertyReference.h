#pragma once
#include <cstdint>

#include "Platform/Pravix/Class.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/FieldInfo.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Component.h"

namespace Game
{
// A public field or property of a component, named by its member name and read or written through
// reflection, with simple values converted to the member's type: anything to text, text or a float to an
// integer, text to a float.
class KitePropertyReference : public pravix::Object
{
    PRAVIX_OBJECT(KitePropertyReference, pravix::Object)
public:
    KitePropertyReference() = default;
    KitePropertyReference(TessalyEngine::Component* target, pravix::String* name);

    static constexpr pravix::TextConstant<"<null>"> NullText{};
    static constexpr pravix::TextConstant<"."> Separator{};
    static constexpr pravix::TextConstant<"[property]"> NoNamePlaceholder{};
    static constexpr pravix::TextConstant<"KitePropertyReference cannot convert "> ConversionPrefix{};
    static constexpr pravix::TextConstant<" to "> ConversionJoin{};

    TessalyEngine::Component* GetTarget() { return target.Get(); }
    // Both setters forget what was looked up.
    void SetTarget(TessalyEngine::Component* value);
    pravix::String* GetName() { return name.Get(); }
    void SetName(pravix::String* value);
    // Target and name, the look-ups kept.
    void Reset(TessalyEngine::Component* newTarget, pravix::String* newName);
    void Clear();

    bool IsValid();
    // A component that is not a behaviour counts as enabled.
    bool IsEnabled();
    // Looks up the public field and property of the name; true when either exists.
    bool Cache();
    // None when the member does not resolve or cannot be read.
    pravix::Object* Get();
    // False when the member does not resolve, cannot be written or the value does not convert (logged
    // while playing).
    bool Set(pravix::Object* value);
    // The member's type; void when it does not resolve.
    pravix::Class* GetPropertyType();
    // To the member's type, in place.
    bool Convert(pravix::Ref<pravix::Object>& value);
    static bool Convert(pravix::Ref<pravix::Object>& value, pravix::Class* from, pravix::Class* to);
    static bool Convert(pravix::Class* from, pravix::Class* to);
    static bool Convert(pravix::Ref<pravix::Object>& value, pravix::Class* to);

    bool Equals(pravix::Object* other) override;
    int32_t GetHashCode() override;
    pravix::String* ToString() override;
    static pravix::String* ToString(TessalyEngine::Component* component, pravix::String* memberName);

    void ClearCaches();

    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(name, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(cachedField, pravix::kFieldPrivate | pravix::kFieldNotSerialized, pravix::Ref<pravix::FieldInfo>);
    PRAVIX_FIELD(cachedProperty, pravix::kFieldPrivate | pravix::kFieldNotSerialized,
                 pravix::Ref<pravix::PropertyInfo>);

private:
    // Looks the member up when neither is known yet.
    void Resolve();
};
} // namespace Game
