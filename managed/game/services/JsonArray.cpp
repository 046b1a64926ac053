#include "managed/game/services/JsonArray.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/JsonObject.h"

GAME_CLASS(JsonArray, pravix::Object) {}

namespace Game
{
JsonArray::JsonArray() : m_Values(pravix::NewObject<pravix::List<pravix::Ref<JsonValue>>>()) {}

JsonArray::JsonArray(JsonArray* source) : JsonArray()
{
    if (source == nullptr)
        pravix::Throw(pravix::NewObject<pravix::ArgumentNullException>(pravix::Str("array")));
    for (int32_t i = 0; i < source->Length(); i++)
        Add(JsonValue::Copy(source->Get(i)));
}

void JsonArray::Remove(int32_t index)
{
    if (index >= 0 && index < Length())
    {
        m_Values->RemoveAt(index);
        return;
    }
    auto* message = pravix::NewObject<pravix::StringBuilder>();
    message->Append(pravix::Literal<"JSON array index ">())->Append(pravix::Int32::ToString(index));
    message->Append(pravix::Literal<" is outside the array of length ">())->Append(pravix::Int32::ToString(Length()));
    message->Append(pravix::Literal<"; nothing removed.">());
    TessalyEngine::Debug::WriteError(message->ToString());
}

JsonArray* JsonArray::Concat(JsonArray* first, JsonArray* second)
{
    auto* result = pravix::NewObject<JsonArray>(first);
    for (int32_t i = 0; i < second->Length(); i++)
        result->Add(second->Get(i));
    return result;
}

JsonArray* JsonArray::Parse(pravix::String* text)
{
    pravix::String* key = pravix::Literal<"array">();
    pravix::String* wrapped =
        pravix::String::Concat(pravix::String::Concat(pravix::Literal<"{\"array\":">(), text), pravix::Literal<"}">());
    JsonObject* document = JsonObject::Parse(wrapped);
    if (document == nullptr)
        return nullptr;
    JsonValue* value = document->GetValue(key);
    if (value == nullptr)
        pravix::Throw(pravix::NewObject<pravix::KeyNotFoundException>());
    return value->GetArray();
}

pravix::String* JsonArray::ToString()
{
    auto* out = pravix::NewObject<pravix::StringBuilder>();
    out->Append(u'[');
    for (int32_t i = 0; i < Length(); i++)
    {
        if (i > 0)
            out->Append(u',');
        out->Append(Get(i)->ToString());
    }
    out->Append(u']');
    return out->ToString();
}
} // namespace Game
