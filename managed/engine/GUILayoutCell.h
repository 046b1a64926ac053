#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Rect.h"

namespace TessalyEngine
{
class GUIStyle;
class RectOffset;

// TessalyEngine.GUILayoutCell: one rectangle of the GUI layout: the sizes it may take, what it was given,
// how much extra room it takes (its share; 0 takes none) and the style it is drawn with.
class GUILayoutCell : public pravix::Object
{
    PRAVIX_OBJECT(GUILayoutCell, pravix::Object)
public:
    // Under the shared empty style when none is given; stretches where the style stretches without a
    // fixed size.
    explicit GUILayoutCell(GUIStyle* style = nullptr);

    // The cell style's margin.
    virtual RectOffset* GetMargin();
    virtual void PlaceHorizontally(float x, float width);

    float minimumWidth = 0.0f;
    float maximumWidth = 0.0f;
    float minimumHeight = 0.0f;
    float maximumHeight = 0.0f;
    Rect placedRect;
    int32_t widthStretch = 0;
    int32_t heightStretch = 0;
    pravix::Ref<GUIStyle> cellStyle;
};
} // namespace TessalyEngine
