#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/game/services/JsonValue.h"

namespace Game
{
// A JSON object: values by text key, enumerated in the order the keys were first stored.
class JsonObject : public pravix::Object
{
    PRAVIX_OBJECT(JsonObject, pravix::Object)
public:
    JsonObject();
    // A deep copy of every entry; null gives an empty object.
    explicit JsonObject(JsonObject* source);

    bool ContainsKey(pravix::String* key) const;
    // Null for a missing key.
    JsonValue* GetValue(pravix::String* key) const;
    // The member of the value under the key, without checking its type. A missing key is logged and gives
    // the empty text, NaN, null, false and null.
    pravix::String* GetString(pravix::String* key) const;
    double GetNumber(pravix::String* key) const;
    JsonObject* GetObject(pravix::String* key) const;
    bool GetBoolean(pravix::String* key) const;
    JsonArray* GetArray(pravix::String* key) const;

    // Stores the value under the key; a key already there keeps its place and takes the new value.
    void Add(pravix::String* key, JsonValue* value);
    void Remove(pravix::String* key);
    void Clear();
    int32_t Count() const { return m_Keys->Count(); }
    // The keys in enumeration order.
    pravix::List<pravix::Ref<pravix::String>>* GetKeys() const { return m_Keys; }

    // The reader: the document's top-level object, or null after logging the first problem with its
    // position. An empty or null text gives null without a log.
    static JsonObject* Parse(pravix::String* text);
    pravix::String* ToString() override;

private:
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> m_Keys;
    pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<JsonValue>>> m_Values;
};
} // namespace Game
