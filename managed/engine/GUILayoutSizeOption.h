#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine
{
// TessalyEngine.GUILayoutSizeOption: one size request attached to a layout item. The value is boxed: a
// float for the size kinds, an int for the stretch and spacing kinds.
class GUILayoutSizeOption : public pravix::Object
{
    PRAVIX_OBJECT(GUILayoutSizeOption, pravix::Object)
public:
    enum Kind : int32_t
    {
        kFixedWidth = 0,
        kFixedHeight = 1,
        kMinWidth = 2,
        kMaxWidth = 3,
        kMinHeight = 4,
        kMaxHeight = 5,
        kStretchWidth = 6,
        kStretchHeight = 7,
        kSpacing = 13,
    };

    GUILayoutSizeOption() = default;
    GUILayoutSizeOption(int32_t kind, pravix::Object* value);

    static GUILayoutSizeOption* FixedWidth(float width);
    static GUILayoutSizeOption* FixedHeight(float height);

    // The value as the kind's type; InvalidCastException when it holds another.
    float FloatValue();
    int32_t IntValue();

    PRAVIX_FIELD(kind, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(value, pravix::kFieldPublic, pravix::Ref<pravix::Object>);
};

using GUILayoutSizeOptions = pravix::Array<pravix::Ref<GUILayoutSizeOption>>;
} // namespace TessalyEngine
