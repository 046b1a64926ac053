#pragma once
#include <cstdint>

#include "managed/engine/RectTransform.h"
#include "managed/ui/layout/LayoutRoles.h"

namespace TessalyEngine::UI
{
// The sizes the automatic layout uses for a rectangle: among its active providers that set a value, the
// highest layout priority wins and ties go to the larger value. Main thread.
class LayoutQueries
{
public:
    LayoutQueries() = delete;
    using Selector = float (*)(LayoutSizeProvider*);

    static float GetMinWidth(RectTransform* rect);
    static float GetPreferredWidth(RectTransform* rect);
    static float GetFlexibleWidth(RectTransform* rect);
    static float GetMinHeight(RectTransform* rect);
    static float GetPreferredHeight(RectTransform* rect);
    static float GetFlexibleHeight(RectTransform* rect);
    // Axis 0 asks the width query, any other value the height query.
    static float GetMinSize(RectTransform* rect, int32_t axis);
    static float GetPreferredSize(RectTransform* rect, int32_t axis);
    static float GetFlexibleSize(RectTransform* rect, int32_t axis);

    // 0, not the default, for a missing rectangle; source receives the provider whose value won, or null.
    static float GetLayoutProperty(RectTransform* rect, Selector selector, float defaultValue);
    static float GetLayoutProperty(RectTransform* rect, Selector selector, float defaultValue,
                                   LayoutSizeProvider*& source);
};
} // namespace TessalyEngine::UI
