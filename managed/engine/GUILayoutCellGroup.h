#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/GUILayoutCell.h"

namespace TessalyEngine
{
class RectOffset;

// TessalyEngine.GUILayoutCellGroup: a cell that arranges child cells in a column or a row. Measuring
// (width first, then height, each after the previous placement) leaves the children's summed stretch and
// the block's minimum and maximum size; placing hands each child its rectangle.
class GUILayoutCellGroup : public GUILayoutCell
{
    PRAVIX_OBJECT(GUILayoutCellGroup, GUILayoutCell)
public:
    GUILayoutCellGroup();

    // The group's own margin, which measuring under the empty style takes from its children.
    RectOffset* GetMargin() override;
    void MeasureWidth() override;
    void MeasureHeight() override;
    // A column spans the width inside the style's padding (or the group's margins under the empty style),
    // a row shares it out between the minimum and maximum widths of its children, gives the extra to those
    // that stretch, and keeps margins and spacing between them. Children place their own children.
    void PlaceHorizontally(float x, float width) override;
    // The same along the height, where a column stacks and a row spans.
    void PlaceVertically(float y, float height) override;
    // The style's margin becomes the group's own.
    void TakeStyleSettings(GUIStyle* style) override;
    // The cell's line with the children's minimum height, then each child's text indented further, then a
    // closing line.
    pravix::String* ToString() override;
    // Size options on either axis are noted; a spacing option sets the gap between children.
    void TakeOptions(GUILayoutSizeOptions* options) override;

    void AddItem(GUILayoutCell* item);
    void ResetCursor() { cursor = 0; }
    // The next child in request order; ArgumentException once every child was handed out.
    GUILayoutCell* NextItem();

    PRAVIX_FIELD(children, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GUILayoutCell>>>);
    PRAVIX_FIELD(isVertical, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(placesAtOrigin, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(childSpacing, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(totalWidthStretch, pravix::kFieldPublic, int32_t) = 100;
    PRAVIX_FIELD(childrenMinWidth, pravix::kFieldPublic, float) = 100.0f;
    PRAVIX_FIELD(childrenMaxWidth, pravix::kFieldPublic, float) = 100.0f;
    PRAVIX_FIELD(windowID, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(cursor, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(totalHeightStretch, pravix::kFieldPublic, int32_t) = 100;
    PRAVIX_FIELD(heightOptionSet, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(widthOptionSet, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(childrenMinHeight, pravix::kFieldPublic, float) = 100.0f;
    PRAVIX_FIELD(childrenMaxHeight, pravix::kFieldPublic, float) = 100.0f;
    PRAVIX_FIELD(ownMargin, pravix::kFieldPublic, pravix::Ref<RectOffset>);

private:
    void Measure(bool vertical);
    void Place(bool vertical, float position, float size);
    void PlaceSpanning(bool vertical, float origin, float size);
    void PlaceStacked(bool vertical, float origin, float size);
};
} // namespace TessalyEngine
