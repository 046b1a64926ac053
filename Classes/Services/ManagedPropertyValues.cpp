#include "Classes/Services/ManagedPropertyValues.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "Runtime/Pravix/ManagedExceptions.h"

namespace
{
using CommonDictionary = pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::Object>>;
using CommonList = pravix::List<pravix::Ref<pravix::Object>>;

[[noreturn]] void RaiseInvalidType()
{
    RaiseTessalyException("Invalid key/value type.");
}

template <class T> bool IsBoxOf(pravix::Object* object)
{
    return object->GetClass() == pravix::ClassOf<T>();
}
} // namespace

ManagedObjectPtr ManagedValueFromObject(const ios::PropertyValue& value)
{
    using Kind = ios::PropertyValue::Kind;
    switch (value.GetKind())
    {
    case Kind::kDictionary:
    {
        pravix::Ref<CommonDictionary> dictionary = pravix::New<CommonDictionary>();
        for (const auto& [key, element] : value.DictionaryEntries())
        {
            pravix::Ref<pravix::Object> converted = ManagedValueFromObject(element);
            if (converted)
                dictionary->Add(pravix::Str(key.c_str()), converted);
        }
        return dictionary.Get();
    }
    case Kind::kArray:
    {
        pravix::Ref<CommonList> list = pravix::New<CommonList>();
        for (const ios::PropertyValue& element : value.ArrayElements())
        {
            pravix::Ref<pravix::Object> converted = ManagedValueFromObject(element);
            if (converted)
                list->Add(converted);
        }
        return list.Get();
    }
    case Kind::kString:
        return pravix::Str(value.Text().c_str());
    case Kind::kData:
    {
        pravix::Ref<CommonList> list = pravix::New<CommonList>();
        for (uint8_t byte : value.Bytes())
            list->Add(pravix::BoxValue(byte));
        return list.Get();
    }
    case Kind::kNumber:
        switch (value.ObjCType())
        {
        case 'c':
            return pravix::BoxValue(value.BoolValue());
        case 'd':
            return pravix::BoxValue(value.DoubleValue());
        case 'f':
            return pravix::BoxValue(static_cast<float>(value.DoubleValue()));
        case 'i':
            return pravix::BoxValue(static_cast<int32_t>(value.IntegerValue()));
        case 'q':
            return pravix::BoxValue(value.IntegerValue());
        default:
            return nullptr;
        }
    case Kind::kDate:
        // The managed class library here has no date-time type to carry it.
        break;
    }
    RaiseInvalidType();
}

std::optional<ios::PropertyValue> ObjectFromManagedValue(ManagedObjectPtr object)
{
    if (object == nullptr)
        return std::nullopt;
    if (auto* dictionary = dynamic_cast<CommonDictionary*>(object))
    {
        ios::PropertyValue result = ios::PropertyValue::Dictionary();
        dictionary->ForEach(
            [&](const pravix::Ref<pravix::String>& key, const pravix::Ref<pravix::Object>& element)
            {
                std::optional<ios::PropertyValue> converted = ObjectFromManagedValue(element.Get());
                if (converted)
                    result.SetValueForKey(key->ToUTF8(), std::move(*converted));
            });
        return result;
    }
    if (auto* list = dynamic_cast<CommonList*>(object))
    {
        const int32_t count = list->Count();
        if (count > 0 && (*list)[0] && IsBoxOf<uint8_t>((*list)[0].Get()))
        {
            std::vector<uint8_t> bytes;
            for (int32_t i = 0; i < count; i++)
            {
                pravix::Object* element = (*list)[i].Get();
                if (element == nullptr || !IsBoxOf<uint8_t>(element))
                    RaiseInvalidType();
                bytes.push_back(pravix::Unbox<uint8_t>(element));
            }
            return ios::PropertyValue::Data(std::move(bytes));
        }
        std::vector<ios::PropertyValue> elements;
        for (int32_t i = 0; i < count; i++)
        {
            std::optional<ios::PropertyValue> converted = ObjectFromManagedValue((*list)[i].Get());
            if (converted)
                elements.push_back(std::move(*converted));
        }
        return ios::PropertyValue::Array(std::move(elements));
    }
    if (auto* string = dynamic_cast<pravix::String*>(object))
        return ios::PropertyValue::String(string->ToUTF8());
    if (IsBoxOf<int32_t>(object))
        return ios::PropertyValue::Int(pravix::Unbox<int32_t>(object));
    if (IsBoxOf<int64_t>(object))
        return ios::PropertyValue::Int64(pravix::Unbox<int64_t>(object));
    if (IsBoxOf<float>(object))
        return ios::PropertyValue::Float(pravix::Unbox<float>(object));
    if (IsBoxOf<double>(object))
        return ios::PropertyValue::Double(pravix::Unbox<double>(object));
    if (IsBoxOf<bool>(object))
        return ios::PropertyValue::Bool(pravix::Unbox<bool>(object));
    RaiseInvalidType();
}
