#include "managed/engine/Color32.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Box.h"

ENGINE_VALUE_TYPE(Color32) {}

namespace TessalyEngine
{
namespace
{
uint8_t ComponentToByte(float component)
{
    // Clamped first, so the product lies in [0, 255] and the truncation is defined; NaN fails the
    // comparisons inside ClampUnit and is tested here.
    const float scaled = Mathf::ClampUnit(component) * 255.0f;
    return scaled == scaled ? static_cast<uint8_t>(static_cast<int32_t>(scaled)) : 0;
}
} // namespace

Color32 Color32::FromColor(Color c)
{
    return Color32(ComponentToByte(c.r), ComponentToByte(c.g), ComponentToByte(c.b), ComponentToByte(c.a));
}

pravix::String* Color32::ToString() const
{
    return valuetypes::FormatObjects("RGBA({0}, {1}, {2}, {3})", {pravix::BoxValue(r), pravix::BoxValue(g),
                                                                  pravix::BoxValue(b), pravix::BoxValue(a)});
}
} // namespace TessalyEngine
