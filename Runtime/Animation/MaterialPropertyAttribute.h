#pragma once
#include <cstdint>
#include <string_view>

#include "Runtime/Animation/BoundCurveKind.h"

// A legacy curve attribute on a renderer's material, such as "[1]._Color.a" or "_MainTex.offset.y".
struct MaterialPropertyAttribute
{
    BoundCurveKind kind = kBoundCurveUnbound;
    int32_t materialIndex = 0;
    // The component of the property's vector the curve drives; 0 for float properties.
    int32_t component = 0;
    // Points into the parsed attribute.
    std::string_view propertyName;
};

// An attribute that names no material property parses as unbound.
MaterialPropertyAttribute ParseMaterialPropertyAttribute(std::string_view attribute);

// The kind word of a material property slot: bits 0-3 the kind, 4-27 the shader property id, 28-29
// the component.
int32_t PackMaterialPropertyKind(BoundCurveKind kind, int32_t propertyID, int32_t component);
inline BoundCurveKind UnpackBoundCurveKind(int32_t word)
{
    return static_cast<BoundCurveKind>(word & 0xF);
}
inline int32_t UnpackMaterialPropertyID(int32_t word)
{
    return (word >> 4) & 0xFFFFFF;
}
inline int32_t UnpackMaterialComponent(int32_t word)
{
    return (word >> 28) & 0x3;
}
