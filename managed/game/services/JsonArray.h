#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/game/services/JsonValue.h"

namespace Game
{
// A JSON array: values in order.
class JsonArray : public pravix::Object
{
    PRAVIX_OBJECT(JsonArray, pravix::Object)
public:
    JsonArray();
    // A deep copy of every value; null raises ArgumentNullException.
    explicit JsonArray(JsonArray* source);

    void Add(JsonValue* value) { m_Values->Add(value); }
    // Out of range raises ArgumentOutOfRangeException.
    JsonValue* Get(int32_t index) const { return (*m_Values)[index]; }
    void Set(int32_t index, JsonValue* value) { (*m_Values)[index] = value; }
    int32_t Length() const { return m_Values->Count(); }
    void Clear() { m_Values->Clear(); }
    // An index outside the array is logged and removes nothing.
    void Remove(int32_t index);

    // A deep copy of the first array followed by the second's values themselves.
    static JsonArray* Concat(JsonArray* first, JsonArray* second);
    // Reads the text as the value of one key of a wrapping object; null when that read fails.
    static JsonArray* Parse(pravix::String* text);
    pravix::String* ToString() override;

private:
    pravix::Ref<pravix::List<pravix::Ref<JsonValue>>> m_Values;
};
} // namespace Game
