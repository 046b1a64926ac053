#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Guid.h"
#include "managed/engine/Debug.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenMessage.h"

namespace Game
{
namespace
{

pravix::Object* AsFloatWhenNumber(pravix::Object* value)
{
    if (value == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    pravix::Class* type = value->GetClass();
    if (type == pravix::ClassOf<int32_t>())
        return pravix::BoxValue(static_cast<float>(pravix::Unbox<int32_t>(value)));
    if (type == pravix::ClassOf<double>())
        return pravix::BoxValue(static_cast<float>(pravix::Unbox<double>(value)));
    return nullptr;
}
} // namespace

pravix::Hashtable* TweenEngine::MakeArgs(std::initializer_list<pravix::Object*> pairs)
{
    auto* elements = pravix::Array<pravix::Ref<pravix::Object>>::New(static_cast<int32_t>(pairs.size()));
    int32_t i = 0;
    for (pravix::Object* element : pairs)
        elements->Data()[i++] = element;
    return MakeArgs(elements);
}

pravix::Hashtable* TweenEngine::MakeArgs(pravix::Array<pravix::Ref<pravix::Object>>* elements)
{
    if (elements == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    const int32_t count = elements->Length();
    pravix::Hashtable* args = pravix::NewObject<pravix::Hashtable>(count / 2);
    if (count % 2 != 0)
    {
        TessalyEngine::Debug::WriteError(TweenMessage::OddArgumentCount());
        return nullptr;
    }
    for (int32_t i = 0; i < count - 1; i += 2)
        args->Add(elements->Data()[i].Get(), elements->Data()[i + 1].Get());
    return args;
}

pravix::Hashtable* TweenEngine::NormalizeArgs(pravix::Hashtable* args)
{
    if (args == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    pravix::Hashtable* snapshot = pravix::NewObject<pravix::Hashtable>(args->GetCount());
    pravix::Hashtable* normalized = pravix::NewObject<pravix::Hashtable>(args->GetCount());
    args->ForEach([&](const pravix::Ref<pravix::Object>& key, const pravix::Ref<pravix::Object>& value)
                  { snapshot->Add(key.Get(), value.Get()); });
    snapshot->ForEach(
        [&](const pravix::Ref<pravix::Object>& key, const pravix::Ref<pravix::Object>& value)
        {
            if (pravix::Object* converted = AsFloatWhenNumber(value.Get()))
                args->SetItem(key.Get(), converted);
        });
    args->ForEach([&](const pravix::Ref<pravix::Object>& key, const pravix::Ref<pravix::Object>& value)
                  { normalized->Add(key->ToString()->ToLowerInvariant(), value.Get()); });
    return normalized;
}

pravix::String* TweenEngine::NewTweenId()
{
    return pravix::Guid::NewGuid().ToString();
}
} // namespace Game
