#include "managed/engine/GUILayoutSizeOption.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Box.h"

ENGINE_CLASS(GUILayoutSizeOption, pravix::Object) {}

namespace TessalyEngine
{
GUILayoutSizeOption::GUILayoutSizeOption(int32_t inKind, pravix::Object* inValue) : kind(inKind), value(inValue) {}

GUILayoutSizeOption* GUILayoutSizeOption::FixedWidth(float width)
{
    return pravix::NewObject<GUILayoutSizeOption>(kFixedWidth, pravix::BoxValue(width));
}

GUILayoutSizeOption* GUILayoutSizeOption::FixedHeight(float height)
{
    return pravix::NewObject<GUILayoutSizeOption>(kFixedHeight, pravix::BoxValue(height));
}

float GUILayoutSizeOption::FloatValue()
{
    return pravix::Unbox<float>(value.Get());
}

int32_t GUILayoutSizeOption::IntValue()
{
    return pravix::Unbox<int32_t>(value.Get());
}
} // namespace TessalyEngine
