#include "Runtime/Animation/MaterialPropertyAttribute.h"

namespace
{
constexpr MaterialPropertyAttribute kUnbound{};

// The material index of a "[n]." prefix; the attribute is left at what follows it.
bool TakeMaterialIndex(std::string_view& attribute, int32_t& index)
{
    index = 0;
    if (attribute.empty() || attribute[0] != '[')
        return true;
    const size_t dot = attribute.find('.');
    if (dot == std::string_view::npos)
        return false;
    for (size_t i = 1; i < dot && attribute[i] >= '0' && attribute[i] <= '9'; ++i)
        index = index * 10 + (attribute[i] - '0');
    attribute.remove_prefix(dot + 1);
    return true;
}

// Which component a ".x", ".g", ".a" … suffix names; −1 for none. A lone "r" is red, but "rgb" is not
// one component.
int32_t VectorComponent(char selector, bool last)
{
    switch (selector)
    {
    case 'a':
    case 'w':
        return 3;
    case 'b':
    case 'z':
        return 2;
    case 'g':
    case 'y':
        return 1;
    case 'x':
        return 0;
    case 'r':
        return last ? 0 : -1;
    default:
        return -1;
    }
}
} // namespace

MaterialPropertyAttribute ParseMaterialPropertyAttribute(std::string_view attribute)
{
    MaterialPropertyAttribute parsed;
    if (!TakeMaterialIndex(attribute, parsed.materialIndex))
        return kUnbound;
    const size_t dot = attribute.find('.');
    parsed.propertyName = attribute.substr(0, dot);
    if (dot == std::string_view::npos)
    {
        parsed.kind = kBoundCurveMaterialFloat;
        return parsed;
    }
    if (dot + 1 == attribute.size())
        return kUnbound;
    const char selector = attribute[dot + 1];
    const bool endsInX = attribute.back() == 'x';
    if (selector == 's' || selector == 'o')
    {
        parsed.kind = kBoundCurveMaterialScaleOffset;
        parsed.component = (selector == 'o' ? 2 : 0) + (endsInX ? 0 : 1);
        return parsed;
    }
    parsed.component = VectorComponent(selector, dot + 2 == attribute.size());
    if (parsed.component < 0)
        return kUnbound;
    parsed.kind = kBoundCurveMaterialVectorComponent;
    return parsed;
}

int32_t PackMaterialPropertyKind(BoundCurveKind kind, int32_t propertyID, int32_t component)
{
    return int32_t(uint32_t(kind) & 0xF) | int32_t((uint32_t(propertyID) & 0xFFFFFF) << 4) |
           int32_t((uint32_t(component) & 0x3) << 28);
}
