#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/GUILayoutSizeOption.h"
#include "managed/engine/Rect.h"

namespace TessalyEngine
{
class GUIStyle;
class RectOffset;

// TessalyEngine.GUILayoutCell: one rectangle of the GUI layout: the sizes it may take (a maximum of 0
// sets none), what it was given, how much extra room it takes (its share; 0 takes none) and the style it
// is drawn with.
class GUILayoutCell : public pravix::Object
{
    PRAVIX_OBJECT(GUILayoutCell, pravix::Object)
public:
    // Under the shared empty style when none is given; stretches where the style stretches without a
    // fixed size.
    explicit GUILayoutCell(GUIStyle* style = nullptr);
    GUILayoutCell(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style);
    // The style is taken as given, then the options apply over it.
    GUILayoutCell(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                  GUILayoutSizeOptions* options);

    void SetStyle(GUIStyle* style);

    // The cell style's margin.
    PRAVIX_VIRTUAL_GETTER(RectOffset*, margin, GetMargin);
    // A plain cell's sizes are fixed when it is made; groups and wrapped texts measure here.
    PRAVIX_VIRTUAL_MESSAGE(void, MeasureWidth) {}
    PRAVIX_VIRTUAL_MESSAGE(void, MeasureHeight) {}
    PRAVIX_VIRTUAL_MESSAGE(void, PlaceHorizontally, float x, float width);
    PRAVIX_VIRTUAL_MESSAGE(void, PlaceVertically, float y, float height);
    PRAVIX_VIRTUAL_MESSAGE(void, TakeStyleSettings, GUIStyle* style);
    // Options apply in order, later ones over earlier; a maximum left below the minimum meets it.
    PRAVIX_VIRTUAL_MESSAGE(void, TakeOptions, GUILayoutSizeOptions* options);
    // One line: the indentation, the style's name, the class, the rectangle as x-right, y-bottom, and the
    // width and height ranges, each marked when it stretches.
    pravix::String* ToString() override;

    PRAVIX_FIELD(minimumWidth, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(maximumWidth, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(minimumHeight, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(maximumHeight, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(placedRect, pravix::kFieldPublic, Rect);
    PRAVIX_FIELD(widthStretch, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(heightStretch, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(cellStyle, pravix::kFieldPublic, pravix::Ref<GUIStyle>);

    // How many spaces the text forms indent their lines by; a group's children are indented 4 further.
    static inline int32_t s_TextIndent = 0;
};
} // namespace TessalyEngine
