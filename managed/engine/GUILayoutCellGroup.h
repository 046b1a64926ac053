#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "managed/engine/GUILayoutCell.h"

namespace TessalyEngine
{
// TessalyEngine.GUILayoutCellGroup: a cell that arranges child cells in a column or a row. Its width
// calculation, which runs before any placement, leaves the children's summed stretch and the row's
// minimum and maximum width.
class GUILayoutCellGroup : public GUILayoutCell
{
    PRAVIX_OBJECT(GUILayoutCellGroup, GUILayoutCell)
public:
    GUILayoutCellGroup();

    // Gives each child its x and width: a column spans the width inside the style's padding (or the
    // group's margins under the empty style), a row shares it out between the minimum and maximum widths
    // of its children, gives the extra to those that stretch, and keeps margins and spacing between them.
    // Children place their own children.
    void PlaceHorizontally(float x, float width) override;

    pravix::Ref<pravix::List<pravix::Ref<GUILayoutCell>>> children;
    bool isVertical = true;
    bool placesAtOrigin = false;
    float childSpacing = 0.0f;
    int32_t totalWidthStretch = 100;
    float childrenMinWidth = 100.0f;
    float childrenMaxWidth = 100.0f;

private:
    void PlaceColumn(float origin, float width);
    void PlaceRow(float origin, float width);
};
} // namespace TessalyEngine
