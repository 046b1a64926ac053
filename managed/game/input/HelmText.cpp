#include "managed/game/input/HelmText.h"

#include <string_view>

#include "Platform/Pravix/StringView.h"

namespace Game
{
pravix::String* HelmUpperCase(pravix::String* text)
{
    pravix::String* upper = pravix::String::Allocate(text->Length());
    char16_t* units = upper->Chars();
    const std::u16string_view source = text->View();
    for (size_t i = 0; i < source.size(); i++)
        units[i] = source[i] >= u'a' && source[i] <= u'z' ? static_cast<char16_t>(source[i] - u'a' + u'A') : source[i];
    return upper;
}
} // namespace Game
