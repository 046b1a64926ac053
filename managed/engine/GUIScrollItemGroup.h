#pragma once
#include "managed/engine/GUILayoutCellGroup.h"

namespace TessalyEngine
{
// TessalyEngine.GUIScrollItemGroup: the group of an automatic-layout scroll view. It keeps what its
// content measured, shows as much of it as it is given room for, and turns a scroll bar on when the
// content does not fit across.
class GUIScrollItemGroup : public GUILayoutCellGroup
{
    PRAVIX_OBJECT(GUIScrollItemGroup, GUILayoutCellGroup)
public:
    GUIScrollItemGroup() = default;

    void MeasureWidth() override;
    void PlaceHorizontally(float x, float width) override;
    void MeasureHeight() override;
    void PlaceVertically(float y, float height) override;

    float calcMinWidth = 0.0f;
    float calcMaxWidth = 0.0f;
    float calcMinHeight = 0.0f;
    float calcMaxHeight = 0.0f;
    float clientWidth = 0.0f;
    float clientHeight = 0.0f;
    bool allowHorizontalScroll = true;
    bool allowVerticalScroll = true;
    bool needsHorizontalScrollbar = false;
    bool needsVerticalScrollbar = false;
    pravix::Ref<GUIStyle> horizontalScrollbar;
    pravix::Ref<GUIStyle> verticalScrollbar;
};
} // namespace TessalyEngine
