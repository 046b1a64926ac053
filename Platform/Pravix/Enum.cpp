#include "Platform/Pravix/Enum.h"

#include <string>

#include "Platform/Pravix/Class.h"

namespace pravix
{
namespace
{
int64_t LiteralValue(const Field& field)
{
    switch (field.size)
    {
    case 1:
        return *static_cast<const int8_t*>(field.staticAddress);
    case 2:
        return *static_cast<const int16_t*>(field.staticAddress);
    case 4:
        return *static_cast<const int32_t*>(field.staticAddress);
    default:
        return *static_cast<const int64_t*>(field.staticAddress);
    }
}

template <class Visit> bool ForEachLiteral(Class* enumType, Visit visit)
{
    for (const Field& field : enumType->fields)
    {
        if ((field.flags & kFieldLiteral) != 0 && visit(field))
            return true;
    }
    return false;
}
} // namespace

String* Enum::GetName(Class* enumType, int64_t value)
{
    const char* name = nullptr;
    ForEachLiteral(enumType,
                   [&](const Field& field)
                   {
                       if (LiteralValue(field) != value)
                           return false;
                       name = field.name;
                       return true;
                   });
    return name == nullptr ? nullptr : String::FromUTF8(name);
}

bool Enum::TryParse(Class* enumType, String* name, int64_t& value)
{
    if (name == nullptr)
        return false;
    const std::string text = name->ToUTF8();
    return ForEachLiteral(enumType,
                          [&](const Field& field)
                          {
                              if (text != field.name)
                                  return false;
                              value = LiteralValue(field);
                              return true;
                          });
}
} // namespace pravix
