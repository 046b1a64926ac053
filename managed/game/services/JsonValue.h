#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

namespace Game
{
class JsonArray;
class JsonObject;

enum class JsonValueType : int32_t
{
    String = 0,
    Number = 1,
    Object = 2,
    Array = 3,
    Boolean = 4,
    Null = 5,
};

// One value of the game's JSON document model. Only the member of its type is meaningful.
class JsonValue : public pravix::Object
{
    PRAVIX_OBJECT(JsonValue, pravix::Object)
public:
    explicit JsonValue(JsonValueType type) : m_Type(type) {}
    explicit JsonValue(pravix::String* str) : m_Type(JsonValueType::String), m_Str(str) {}
    explicit JsonValue(double number) : m_Type(JsonValueType::Number), m_Number(number) {}
    // A null object gives a Null value; a null array still gives an Array value.
    explicit JsonValue(JsonObject* obj);
    explicit JsonValue(JsonArray* array);
    explicit JsonValue(bool boolean) : m_Type(JsonValueType::Boolean), m_Boolean(boolean) {}

    // A deep copy of the value's type and member, without its parent.
    static JsonValue* Copy(JsonValue* source);
    // A string as the reader found it between its quotes, escape sequences and all: written back as it
    // stands, where a text set in code is escaped on writing.
    static JsonValue* FromRawText(pravix::String* text);

    JsonValueType GetType() const { return m_Type; }
    void SetType(JsonValueType type) { m_Type = type; }
    pravix::String* GetStr() const { return m_Str; }
    void SetStr(pravix::String* str);
    double GetNumber() const { return m_Number; }
    void SetNumber(double number) { m_Number = number; }
    JsonObject* GetObj() const { return m_Obj; }
    void SetObj(JsonObject* obj) { m_Obj = obj; }
    JsonArray* GetArray() const { return m_Array; }
    void SetArray(JsonArray* array) { m_Array = array; }
    bool GetBoolean() const { return m_Boolean; }
    void SetBoolean(bool boolean) { m_Boolean = boolean; }
    JsonValue* GetParent() const { return m_Parent; }
    void SetParent(JsonValue* parent) { m_Parent = parent; }

    // Compact JSON text: numbers in the invariant general format of 15 digits, Null as null.
    pravix::String* ToString() override;

private:
    JsonValueType m_Type;
    pravix::Ref<pravix::String> m_Str;
    double m_Number = 0;
    pravix::Ref<JsonObject> m_Obj;
    pravix::Ref<JsonArray> m_Array;
    bool m_Boolean = false;
    pravix::Ref<JsonValue> m_Parent;
    bool m_RawText = false;
};
} // namespace Game
